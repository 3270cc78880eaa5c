#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct AtlasImage;

// The widget toolkit's bitmap fonts: glyphs rendered by the font rasteriser into one image, which
// becomes a sprite of a sprite atlas, and the glyph table of the font that draws from that sprite.
//
// An atlas description lists its fonts beside its sprites:
//
//   "fonts": [ { "name": "<sprite name of the font image>",
//                "file": "<TrueType or OpenType file, relative to the description's folder (or absolute)>",
//                "size": <pixel size, 1..200>,
//                "characters": "<the characters rendered (default the printable ASCII)>" }, ... ]
//
// Every character the face has is rendered at the size with the face's hinting, its coverage as
// the alpha over white; glyphs sit in rows one pixel apart. The glyph table (a bitmap font's data
// as script field values): per glyph its code, its rectangle in the image (pixels from the image's
// top-left corner), offsetX = the bitmap's left bearing, offsetY = ascender - the bitmap's top,
// its advance and its kerning after every other character; size = the line height, baseOffset =
// the ascender, the texture size = the image's, spriteName = the name.
bool RenderBitmapFont(const nlohmann::json& description, const std::string& sourceFolder, const std::string& path, AtlasImage& image,
                      nlohmann::json& fontData, std::vector<std::string>& errors);
