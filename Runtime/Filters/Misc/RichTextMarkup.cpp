#include "Runtime/Filters/Misc/RichTextMarkup.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Runtime/Utilities/Word.h"

namespace
{
const char* const kTagNames[] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
constexpr int kTagCount = 10;
enum
{
    kTagColor = 2,
    kTagSize = 3,
    kTagMaterial = 4,
    kTagQuad = 5,
    kTagX = 6,
};
const uint16_t kTagFlags[] = {TextFormatChange::kBold, TextFormatChange::kItalic, TextFormatChange::kColor, TextFormatChange::kSize,
                              TextFormatChange::kMaterial, TextFormatChange::kQuad, 0, 0, 0, 0};

struct NamedColor
{
    const char* name;
    uint32_t rgba; // 0xRRGGBBAA
};
const NamedColor kColors[] = {
    {"red", 0xff0000ff},     {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff}, {"lightblue", 0xadd8e6ff},
    {"purple", 0x800080ff},  {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},   {"fuchsia", 0xff00ffff},  {"white", 0xffffffff},
    {"silver", 0xc0c0c0ff},  {"grey", 0x808080ff},   {"black", 0x000000ff},  {"orange", 0xffa500ff},   {"brown", 0xa52a2aff},
    {"maroon", 0x800000ff},  {"green", 0x008000ff},  {"olive", 0x808000ff},  {"navy", 0x000080ff},     {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},    {"magenta", 0xff00ffff},
};

uint16_t Lower(uint16_t c) { return c >= 'A' && c <= 'Z' ? uint16_t(c + ('a' - 'A')) : c; }

// The name matches the text at `at` (A-Z lower-cased); the end of the text stops a match.
bool MatchesName(const uint16_t* text, int length, int at, const char* name, int& end)
{
    int i = at;
    for (const char* c = name; *c != '\0'; ++c, ++i)
        if (i >= length || Lower(text[i]) != uint16_t(*c))
            return false;
    end = i;
    return true;
}

// A value after "=" at `at`: up to ">" or the end (or a space inside quad attributes), with equal
// outer characters (quotes) removed from values of 3 or more. `stop` is the ending character.
void ReadValue(const uint16_t* text, int length, int at, bool spaceEnds, int& begin, int& count, int& stop)
{
    int i = at + 1;
    begin = i;
    while (i < length && text[i] != '>' && !(spaceEnds && text[i] == ' '))
        ++i;
    count = i - begin;
    stop = i;
    if (count >= 3 && text[begin] == text[begin + count - 1])
    {
        ++begin;
        count -= 2;
    }
}

std::string Ascii(const uint16_t* value, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out.push_back(value[i] < 128 ? char(value[i]) : '?');
    return out;
}

// The leading decimal integer (0 when none); false when it does not fit an int.
bool ReadInt(const uint16_t* value, int count, int& out)
{
    int i = 0;
    bool negative = false;
    if (i < count && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    long long number = 0;
    for (; i < count && value[i] >= '0' && value[i] <= '9'; ++i)
    {
        number = number * 10 + (value[i] - '0');
        if (number > (long long)INT_MAX + 1)
            return false;
    }
    if (negative)
        number = -number;
    if (number > INT_MAX || number < INT_MIN)
        return false;
    out = int(number);
    return true;
}

// A decimal float; no number leaves out unchanged; false when out of range.
bool ReadFloat(const uint16_t* value, int count, float& out)
{
    const std::string ascii = Ascii(value, count);
    char* end = nullptr;
    errno = 0;
    const float number = std::strtof(ascii.c_str(), &end);
    if (end == ascii.c_str())
        return true;
    if (errno == ERANGE || !std::isfinite(number))
        return false;
    out = number;
    return true;
}

int HexDigit(uint16_t c) { return std::max(0, HexDigitValue(c)); }

// One tag's change; false when a number in it is out of range (then it is no tag).
bool ReadTag(const uint16_t* text, int length, int tag, bool closing, int at, TextFormatChange& change, int& stop)
{
    change.flags = kTagFlags[tag] | (closing ? TextFormatChange::kClosing : 0);
    stop = at;
    if (closing || tag >= kTagX)
        return true;
    if (tag != kTagQuad)
    {
        if (at >= length || text[at] != '=')
            return true;
        int begin = 0, count = 0;
        ReadValue(text, length, at, false, begin, count, stop);
        if (tag == kTagColor)
            change.color = ParseRichTextColor(text + begin, count);
        else if (tag == kTagSize)
            return ReadInt(text + begin, count, change.size);
        else if (tag == kTagMaterial)
            return ReadInt(text + begin, count, change.material);
        return true;
    }
    int i = at;
    while (i < length && text[i] != '>')
    {
        int attribute = -1, end = 0;
        for (int n = 0; n < kTagCount && attribute < 0; ++n)
            if (MatchesName(text, length, i, kTagNames[n], end) && end < length && text[end] == '=')
                attribute = n;
        if (attribute < 0)
        {
            ++i;
            continue;
        }
        if (attribute <= 1 || attribute == kTagQuad)
        {
            i = end;
            continue;
        }
        int begin = 0, count = 0;
        ReadValue(text, length, end, true, begin, count, i);
        bool ok = true;
        switch (attribute)
        {
            case kTagColor: change.flags |= TextFormatChange::kColor; change.color = ParseRichTextColor(text + begin, count); break;
            case kTagSize: change.flags |= TextFormatChange::kSize; ok = ReadInt(text + begin, count, change.size); break;
            case kTagMaterial: change.flags |= TextFormatChange::kMaterial; ok = ReadInt(text + begin, count, change.material); break;
            case 6: ok = ReadFloat(text + begin, count, change.x); break;
            case 7: ok = ReadFloat(text + begin, count, change.y); break;
            case 8: ok = ReadFloat(text + begin, count, change.width); break;
            default: ok = ReadFloat(text + begin, count, change.height); break;
        }
        if (!ok)
            return false;
    }
    stop = i;
    return true;
}
} // namespace

ColorRGBA32 ParseRichTextColor(const uint16_t* value, int length)
{
    ColorRGBA32 color(255, 255, 255, 255);
    if (length > 0 && value[0] == '#')
    {
        uint16_t digits[9] = {'#'};
        int count = length;
        if (length == 4 || length == 5)
        {
            for (int i = 1; i < length; ++i)
                digits[2 * i - 1] = digits[2 * i] = value[i];
            count = 2 * length - 1;
        }
        else if (length == 7 || length == 9)
            for (int i = 1; i < length; ++i)
                digits[i] = value[i];
        if (count != 7 && count != 9)
            return color;
        uint8_t bytes[4] = {255, 255, 255, 255};
        for (int i = 0; i < (count - 1) / 2; ++i)
            bytes[i] = uint8_t(HexDigit(digits[1 + 2 * i]) * 16 + HexDigit(digits[2 + 2 * i]));
        return ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    for (const NamedColor& named : kColors)
    {
        int end = 0;
        if (int(std::char_traits<char>::length(named.name)) == length && MatchesName(value, length, 0, named.name, end))
            return ColorRGBA32(uint8_t(named.rgba >> 24), uint8_t(named.rgba >> 16), uint8_t(named.rgba >> 8), uint8_t(named.rgba));
    }
    return color;
}

int ParseRichTextTag(const uint16_t* text, int length, int position, bool& closing, int& next)
{
    closing = false;
    if (position < 0 || position + 1 >= length || text[position] != '<')
        return -1;
    int nameStart = position + 1;
    if (text[nameStart] == '/')
    {
        closing = true;
        ++nameStart;
    }
    for (int tag = 0; tag < kTagCount; ++tag)
    {
        int end = 0;
        if (!MatchesName(text, length, nameStart, kTagNames[tag], end) || end >= length)
            continue;
        if ((!closing && text[end] == '=') || (text[end] == ' ' && tag == kTagQuad) || text[end] == '>')
        {
            next = end;
            return tag;
        }
    }
    return -1;
}

std::vector<TextFormatChange> ParseRichTextTags(const uint16_t* text, int length)
{
    std::vector<TextFormatChange> changes;
    for (int a = 0; a < length;)
    {
        if (text[a] != '<')
        {
            ++a; // no tag starts here
            continue;
        }
        bool closing = false;
        int next = 0;
        const int tag = ParseRichTextTag(text, length, a, closing, next);
        TextFormatChange change;
        int stop = next;
        if (tag < 0 || !ReadTag(text, length, tag, closing, next, change, stop))
        {
            ++a;
            continue;
        }
        change.start = a;
        change.length = stop - a + 1;
        changes.push_back(change);
        if (tag == kTagQuad && !closing)
        {
            TextFormatChange closer = change;
            closer.flags |= TextFormatChange::kClosing;
            closer.length = 0;
            changes.push_back(closer);
        }
        a = stop + 1;
    }
    std::vector<uint16_t> stack;
    for (const TextFormatChange& change : changes)
    {
        if ((change.flags & TextFormatChange::kClosing) == 0)
            stack.push_back(change.flags);
        else if (stack.empty() || stack.back() != (change.flags & ~TextFormatChange::kClosing))
            return {};
        else
            stack.pop_back();
    }
    if (!stack.empty())
        return {};
    return changes;
}

void TextFormatStack::Apply(const TextFormatChange& change)
{
    if ((change.flags & TextFormatChange::kClosing) != 0)
    {
        if (!m_Pushed.empty())
            m_Pushed.pop_back();
        return;
    }
    TextFormat format = Top();
    if ((change.flags & TextFormatChange::kBold) != 0)
        format.style |= 1;
    if ((change.flags & TextFormatChange::kItalic) != 0)
        format.style |= 2;
    if ((change.flags & TextFormatChange::kColor) != 0)
        format.color = change.color;
    if ((change.flags & TextFormatChange::kSize) != 0)
        format.size = change.size;
    if ((change.flags & TextFormatChange::kMaterial) != 0)
        format.material = change.material;
    m_Pushed.push_back(format);
}
