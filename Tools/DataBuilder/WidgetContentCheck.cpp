/*
 * Checks that what widgets refer to exists: sprite names in the atlas used on their game object,
 * and glyphs in the fonts that show their texts. CheckWidgetContent first maps game objects to
 * atlases, then walks the pending fields, and finally tests the language tables against the
 * requested fonts. The helpers read a font's character codes, list the characters it lacks, name a
 * character for a message and pull the entries out of a table's text. Problems go to the builder
 * as errors; references that cannot be resolved here are skipped without one.
 */
#include "Tools/DataBuilder/WidgetContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Utilities/UTF16String.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/PendingFields.h"
#include "Tools/DataBuilder/ResourcesBuilder.h"
#include "Tools/DataBuilder/SpriteAtlasBuilder.h"

using json = nlohmann::json;

namespace
{
// The widget fields that name a sprite of the atlas of the widget's own object, and the flipbook's
// frame name prefix.
constexpr const char* kSpriteNameFields[] = {"spriteName", "normalSpriteName", "hoverSpriteName", "pressedSpriteName", "disabledSpriteName"};
// Kept apart from the names above because it is matched against the start of sprite names, not
// against whole ones.
constexpr const char* kFramePrefixField = "namePrefix";
} // namespace

// Gives a message both the character and its code, as in 'A' (U+0041), or the code alone where
// there is nothing printable to show, as in (U+000A).
std::string DescribeCharacter(uint32_t code)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "(U+%04X)", unsigned(code));
    // Printable characters of the basic plane are shown as themselves, in UTF-8.
    std::string shown;
    // The branches cover one, two and three UTF-8 bytes: U+00E9 becomes C3 A9. Control codes,
    // surrogates and values from 0x10000 up match none of them and leave shown empty.
    if (code >= 0x20 && code < 0x7F)
        shown = std::string(1, char(code));
    else if (code >= 0xA0 && code < 0x800)
        shown = {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
    else if (code >= 0x800 && code < 0x10000 && (code < 0xD800 || code > 0xDFFF))
        shown = {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
    return shown.empty() ? std::string(hex) : "'" + shown + "' " + hex;
}

// A missing or malformed "glyphs" array yields an empty set, against which nearly any text counts
// as missing glyphs. Glyphs without an unsigned "charCode" are passed over.
std::set<uint32_t> FontGlyphCodes(const nlohmann::json& fontData)
{
    std::set<uint32_t> codes;
    if (auto glyphs = fontData.find("glyphs"); glyphs != fontData.end() && glyphs->is_array())
        for (const nlohmann::json& glyph : *glyphs)
            if (glyph.is_object() && glyph.value("charCode", nlohmann::json()).is_number_unsigned())
                codes.insert(glyph["charCode"].get<uint32_t>());
    return codes;
}

// Works on UTF-16 units, so a character outside the basic plane is looked up as its two
// surrogates. Each missing code is listed once, in order of first appearance.
std::vector<uint32_t> MissingGlyphCodes(const std::string& text, const std::set<uint32_t>& codes)
{
    std::vector<uint32_t> missing;
    UTF16String units(text);
    for (int i = 0; i < units.length; ++i)
    {
        const uint32_t code = units.text[i];
        // Line breaks and tabs control layout and need no glyph.
        if (code == '\n' || code == '\r' || code == '\t' || codes.count(code) != 0)
            continue;
        if (std::find(missing.begin(), missing.end(), code) == missing.end())
            missing.push_back(code);
    }
    return missing;
}

namespace
{
// Decodes in a single pass and never rescans its output, so "&amp;lt;" becomes "&lt;" and not "<".
// An ampersand that starts none of the five entities is copied as it stands.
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

// A plain text scan, not an XML parser: an entry is found only if it is spelled exactly as kOpen,
// with key as the first attribute. False means that the text holds no table at all; a table
// without entries gives true and an empty list. An unfinished entry ends the scan and keeps those
// already read.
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
        // npos is passed along, so one test below covers both a missing quote and a missing
        // bracket.
        const size_t textStart = keyEnd == std::string::npos ? keyEnd : text.find('>', keyEnd);
        if (textStart == std::string::npos)
            break;
        // textStart lies after keyEnd, so the index before it is in range.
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
        // For <entry key="ok">Yes</entry> at position 0, keyStart is 12, keyEnd 14, textStart 15
        // and textEnd 19, which gives the key "ok" and the 19 - 15 - 1 = 3 characters "Yes".
        entries.emplace_back(DecodeEntities(text.substr(keyStart, keyEnd - keyStart)), DecodeEntities(text.substr(textStart + 1, textEnd - textStart - 1)));
        at = textEnd + kClose.size();
    }
    return true;
}

// Needs the atlases' sprites and glyphs to be known already, since it only reads them. The pending
// fields are walked twice because the component that names the atlas may come after another one on
// the same game object that names a sprite.
void CheckWidgetContent(DataBuilder& builder, const SpriteAtlasBuilder& atlases, const ResourcesBuilder& resources)
{
    auto gameObjectOf = [](const Object* object) -> const GameObject* {
        const auto* component = dynamic_cast<const Component*>(object);
        return component != nullptr ? component->GetGameObjectPtr() : nullptr;
    };
    // Treats absent, non-string and empty fields alike as null. The pointer leads into the JSON
    // value and is valid only as long as that is unchanged.
    auto text = [](const json& fields, const char* field) -> const std::string* {
        auto value = fields.find(field);
        return value != fields.end() && value->is_string() && !value->get_ref<const std::string&>().empty() ? &value->get_ref<const std::string&>()
                                                                                                             : nullptr;
    };
    // The atlas each game object's widget draws from.
    std::map<const GameObject*, std::pair<const std::vector<std::string>*, std::string>> atlasOf;
    // emplace keeps the first atlas found for a game object. A label without a known atlas adds
    // nothing, so sprite names there go unchecked. The map points at the atlas builder's own name
    // lists.
    for (const PendingFields& pending : builder.Pending())
        if (pending.fields.is_object())
            if (const std::string* label = text(pending.fields, "atlas"))
                if (auto sprites = atlases.AtlasSprites().find(atlases.AtlasKey(*label)); sprites != atlases.AtlasSprites().end())
                    atlasOf.emplace(gameObjectOf(pending.object), std::make_pair(&sprites->second, *label));
    // A font component by its label or its game object's.
    auto glyphsOf = [&](const std::string& label) -> const json* {
        // Null for an unknown label or a font without recorded glyphs; the caller then skips the
        // glyph check.
        const Object* labelled = builder.Labelled(label);
        if (labelled == nullptr)
            return nullptr;
        for (const auto& [font, glyphs] : atlases.FontGlyphs())
            if (font == labelled || gameObjectOf(font) == labelled)
                return glyphs;
        return nullptr;
    };
    for (const PendingFields& pending : builder.Pending())
    {
        if (!pending.fields.is_object() || !pending.object->IsDerivedFrom(kClassMonoBehaviour))
            continue;
        auto atlas = atlasOf.find(gameObjectOf(pending.object));
        if (atlas != atlasOf.end())
        {
            const std::vector<std::string>& names = *atlas->second.first;
            for (const char* field : kSpriteNameFields)
                if (const std::string* name = text(pending.fields, field); name != nullptr && std::find(names.begin(), names.end(), *name) == names.end())
                    builder.Error(pending.path + "." + field, "the atlas '" + atlas->second.second + "' has no sprite '" + *name + "'");
            // rfind from position 0 can match only at the start, so "walk_01" satisfies the prefix
            // "walk_" and "sidewalk_01" does not.
            if (const std::string* prefix = text(pending.fields, kFramePrefixField);
                prefix != nullptr && std::none_of(names.begin(), names.end(), [&](const std::string& name) { return name.rfind(*prefix, 0) == 0; }))
                builder.Error(pending.path + "." + kFramePrefixField, "the atlas '" + atlas->second.second + "' has no sprite whose name starts with '" + *prefix + "'");
        }
        const std::string* font = text(pending.fields, "font");
        const std::string* shown = text(pending.fields, "text");
        if (font == nullptr || shown == nullptr)
            continue;
        // One error per distinct missing character, however often the text repeats it.
        if (const json* glyphs = glyphsOf(*font))
            for (uint32_t code : MissingGlyphCodes(*shown, FontGlyphCodes(*glyphs)))
                builder.Error(pending.path + ".text", "the font '" + *font + "' has no glyph for " + DescribeCharacter(code));
    }
    // Every font may show any text of the language tables.
    for (const ResourcesBuilder::LanguageTable& table : resources.LanguageTables())
    {
        // Text assets without a table in them are skipped here.
        std::vector<std::pair<std::string, std::string>> entries;
        if (!ReadLanguageTableEntries(static_cast<const TextAsset*>(table.asset)->GetScriptText(), entries))
            continue;
        for (const SpriteAtlasBuilder::FontRequest& request : atlases.FontRequests())
        {
            // A requested font for which no glyphs were recorded cannot be judged and is passed
            // over.
            auto glyphs = atlases.FontGlyphs().find(request.font);
            if (glyphs == atlases.FontGlyphs().end())
                continue;
            // Built once per font, outside the loop over the entries, as it does not depend on
            // them.
            const std::set<uint32_t> codes = FontGlyphCodes(*glyphs->second);
            // The entry's key becomes part of the error's location, and a character that two fonts
            // lack is reported for each of them.
            for (const auto& [key, value] : entries)
                for (uint32_t code : MissingGlyphCodes(value, codes))
                    builder.Error(table.path + ": the entry \"" + key + "\"", "the font '" + request.sprite + "' of the atlas '" + request.atlas + "' has no glyph for " +
                                                                  DescribeCharacter(code));
        }
    }
}
