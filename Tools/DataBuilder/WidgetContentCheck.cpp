#include "Tools/DataBuilder/WidgetContentCheck.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "Runtime/Utilities/UTF16String.h"

std::string DescribeCharacter(uint32_t code)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "(U+%04X)", unsigned(code));
    // Printable characters of the basic plane are shown as themselves, in UTF-8.
    std::string shown;
    if (code >= 0x20 && code < 0x7F)
        shown = std::string(1, char(code));
    else if (code >= 0xA0 && code < 0x800)
        shown = {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
    else if (code >= 0x800 && code < 0x10000 && (code < 0xD800 || code > 0xDFFF))
        shown = {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
    return shown.empty() ? std::string(hex) : "'" + shown + "' " + hex;
}

std::set<uint32_t> FontGlyphCodes(const nlohmann::json& fontData)
{
    std::set<uint32_t> codes;
    if (auto glyphs = fontData.find("glyphs"); glyphs != fontData.end() && glyphs->is_array())
        for (const nlohmann::json& glyph : *glyphs)
            if (glyph.is_object() && glyph.value("charCode", nlohmann::json()).is_number_unsigned())
                codes.insert(glyph["charCode"].get<uint32_t>());
    return codes;
}

std::vector<uint32_t> MissingGlyphCodes(const std::string& text, const std::set<uint32_t>& codes)
{
    std::vector<uint32_t> missing;
    UTF16String units(text);
    for (int i = 0; i < units.length; ++i)
    {
        const uint32_t code = units.text[i];
        if (code == '\n' || code == '\r' || code == '\t' || codes.count(code) != 0)
            continue;
        if (std::find(missing.begin(), missing.end(), code) == missing.end())
            missing.push_back(code);
    }
    return missing;
}

namespace
{
std::string DecodeEntities(const std::string& text)
{
    static const std::pair<const char*, char> kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    std::string out;
    for (size_t i = 0; i < text.size();)
    {
        bool decoded = false;
        if (text[i] == '&')
            for (const auto& [entity, character] : kEntities)
                if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0)
                {
                    out.push_back(character);
                    i += std::char_traits<char>::length(entity);
                    decoded = true;
                    break;
                }
        if (!decoded)
            out.push_back(text[i++]);
    }
    return out;
}
} // namespace

bool ReadLanguageTableEntries(const std::string& text, std::vector<std::pair<std::string, std::string>>& entries)
{
    entries.clear();
    if (text.find("<table") == std::string::npos)
        return false;
    static const std::string kOpen = "<entry key=\"", kClose = "</entry>";
    for (size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, at))
    {
        const size_t keyStart = at + kOpen.size();
        const size_t keyEnd = text.find('"', keyStart);
        const size_t textStart = keyEnd == std::string::npos ? keyEnd : text.find('>', keyEnd);
        if (textStart == std::string::npos)
            break;
        if (text[textStart - 1] == '/')
        {
            // <entry key="..."/>: an empty text.
            entries.emplace_back(DecodeEntities(text.substr(keyStart, keyEnd - keyStart)), "");
            at = textStart;
            continue;
        }
        const size_t textEnd = text.find(kClose, textStart);
        if (textEnd == std::string::npos)
            break;
        entries.emplace_back(DecodeEntities(text.substr(keyStart, keyEnd - keyStart)), DecodeEntities(text.substr(textStart + 1, textEnd - textStart - 1)));
        at = textEnd + kClose.size();
    }
    return true;
}
