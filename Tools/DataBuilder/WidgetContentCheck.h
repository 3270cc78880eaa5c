#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class DataBuilder;
class ResourcesBuilder;
class SpriteAtlasBuilder;

// What the builder checks of the widget toolkit's content: that a text's characters are in the
// bitmap font that draws it, and the entries of the game's language tables (a text asset of
// <table> holding <entry key="...">text</entry> elements, the texts with the five XML entities).

// A character for a message: 'ß' (U+00DF).
std::string DescribeCharacter(uint32_t code);

// The character codes of a bitmap font's glyph table (its "glyphs" records' "charCode").
std::set<uint32_t> FontGlyphCodes(const nlohmann::json& fontData);

// The UTF-16 units of the UTF-8 text that are not among the codes, each once, in the text's order;
// line breaks and tabs need no glyph.
std::vector<uint32_t> MissingGlyphCodes(const std::string& text, const std::set<uint32_t>& codes);

// The entries of a language table text, key and text (entities decoded), in their order; false
// when the text holds no <table> element.
bool ReadLanguageTableEntries(const std::string& text, std::vector<std::pair<std::string, std::string>>& entries);

// Bad widget content fails the build naming where it is: a sprite name (or a flipbook's name
// prefix) that the widget's atlas lacks, a label's text or a language table's entry holding a
// character that its bitmap font has no glyph for. Once the field values are applied.
void CheckWidgetContent(DataBuilder& builder, const SpriteAtlasBuilder& atlases, const ResourcesBuilder& resources);
