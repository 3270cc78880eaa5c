/*
 * Formats, parses, compares and rewrites short texts, mostly over NUL-terminated C strings.
 * Nothing is kept between calls, so the functions can be called in any order. The parsers read
 * from the left and stop at the first character they cannot use, reporting no error: a text
 * without digits simply gives zero. The hexadecimal and version decoders build their results from
 * the small digit and letter helpers above them.
 */
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string VFormat(const char* format, va_list args)
{
    char buffer[kMaxFormattedLength + 1];
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (written < 0)
        return std::string();
    // vsnprintf returns the length the whole text would have had, so a cut text reports more than
    // the buffer holds; the clamp keeps the copy inside it.
    return std::string(buffer, size_t(written) < kMaxFormattedLength ? size_t(written) : kMaxFormattedLength);
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = VFormat(format, args);
    va_end(args);
    return result;
}

std::string FormatInt(int value)
{
    char buffer[255];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return std::string(buffer);
}

int ParseInt(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    // Where long is 64 bits, a plain cast would wrap: 4294967297 would become 1 instead of
    // INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "-1.5x" sums 1, adds 5 * 0.1, stops at 'x' and returns -1.5 with consumed 4. A lone sign gives 0
// but still counts as one character.
float ParseFloat(const char* text, int* consumed)
{
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    double value = 0.0;
    for (; IsDigit(*p); ++p)
        value = value * 10.0 + double(*p - '0');
    if (*p == '.')
    {
        ++p;
        double weight = 0.1;
        for (; IsDigit(*p); ++p)
        {
            value += double(*p - '0') * weight;
            weight *= 0.1;
        }
    }
    if (consumed != nullptr)
        *consumed = int(p - text);
    return float(negative ? -value : value);
}

int CompareIgnoringCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        // Signed bytes put everything from 0x80 up before ASCII: 0xE9 is -23, so against 'a' (97)
        // the result is -120.
        const signed char ca = static_cast<signed char>(ToLowerAscii(*a));
        const signed char cb = static_cast<signed char>(ToLowerAscii(*b));
        if (ca != cb)
            return int(ca) - int(cb);
        // Reached only when both bytes are equal, so a zero here ends both strings; a shorter
        // string has already differed at its terminator.
        if (ca == 0)
            return 0;
    }
}

int CompareStrings(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const signed char ca = static_cast<signed char>(*a);
        const signed char cb = static_cast<signed char>(*b);
        if (ca != cb)
            return int(ca) - int(cb);
        if (ca == 0)
            return 0;
    }
}

bool StartsWithPrefix(const char* text, const char* prefix)
{
    // strncmp stops at the end of text, so a text shorter than prefix does not match; an empty
    // prefix matches every text.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

std::string ToLowerCopy(std::string text)
{
    for (char& c : text)
        c = ToLowerAscii(c);
    return text;
}

std::string ConcatCStrings(const char* a, const char* b)
{
    std::string result(a);
    result += b;
    return result;
}

int HexDigitValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

static int HighHexDigit(char c) { return std::max(0, HexDigitValue(static_cast<unsigned char>(c))); }

static int LowHexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

void HexToBytes(const char* text, size_t byteCount, unsigned char* out)
{
    for (size_t i = 0; i < byteCount; ++i)
    {
        int high = 0;
        int low = 0;
        // text never moves past its terminator, so the bytes left over become 0. An invalid
        // character is still consumed, which keeps later pairs aligned: "1" gives 0x10, "fg" gives
        // 0xF0.
        if (*text != '\0')
        {
            high = HighHexDigit(*text++);
            if (*text != '\0')
                low = LowHexDigit(*text++);
        }
        out[i] = static_cast<unsigned char>((high << 4) | low);
    }
}

static uint32_t ReleaseLetterCode(char c)
{
    switch (c)
    {
        case 'd': case 'D': return 1;
        case 'a': case 'A': return 2;
        case 'b': case 'B': return 3;
        case 'f': case 'F': case 'r': case 'R': return 4;
        default: return 0;
    }
}

// "10.1.2b12" builds 0x10000000, 0x00100000, 0x00020000, 3 << 13 = 0x6000 and 0x012, together
// 0x10126012.
uint32_t ParseVersionString(const char* text)
{
    const char* p = text;
    uint32_t version = 0;

    // Major: one digit, or two when the second character is '0'..'8'.
    uint32_t tens = 0;
    uint32_t units = 0;
    if (IsDigit(p[0]))
    {
        if (p[1] >= '0' && p[1] <= '8')
        {
            tens = uint32_t(p[0] - '0');
            units = uint32_t(p[1] - '0');
            p += 2;
        }
        else
        {
            units = uint32_t(p[0] - '0');
            p += 1;
        }
    }
    version |= tens << 28 | units << 24;

    // Minor and fix: the digit after each '.'.
    for (int shift : {20, 16})
    {
        if (*p != '.')
            break;
        ++p;
        if (IsDigit(*p))
        {
            version |= uint32_t(*p - '0') << shift;
            ++p;
        }
    }

    // Returns before the step over the letter, which would otherwise carry p beyond the
    // terminator.
    if (*p == '\0')
        return version | 4u << 13;
    version |= ReleaseLetterCode(*p) << 13;
    ++p;

    uint32_t number = 0;
    // One digit per four bits keeps numeric order (0x012 is below 0x100), and three digits stay
    // below the letter's bits.
    for (int digits = 0; digits < 3 && IsDigit(*p); ++digits, ++p)
        number = number << 4 | uint32_t(*p - '0');
    return version | number;
}

std::vector<std::string> SplitString(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            pieces.emplace_back(text, start, end - start);
        // After the last piece this is size + 1, which ends the loop. "a,,b" gives "a" and "b"; an
        // empty text gives no pieces.
        start = end + 1;
    }
    return pieces;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // An empty pattern is found at every position, so the loop would not end.
    if (what.empty())
        return;
    // Resuming behind the inserted text lets "a" become "aa" without matching itself again. Text
    // joined by a removal is not rescanned from its start: taking "ab" out of "aabb" leaves "ab".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
