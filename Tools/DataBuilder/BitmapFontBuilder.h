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
// the alpha over white; glyphs sit in rows one pixel apart, each with `margin` clear pixels on every
// side. The glyph table (a bitmap font's data as script field values): per glyph its code, its
// rectangle in the image with the margin (pixels from the image's top-left corner), offsetX = the
// bitmap's left bearing - margin, offsetY = ascender - the bitmap's top - margin, its advance and
// its kerning after every other character; a glyph without pixels (a space) has an empty rectangle;
// size = the line height, baseOffset = the ascender, the texture size = the image's, spriteName =
// the name.
bool RenderBitmapFont(const nlohmann::json& description, const std::string& sourceFolder, const std::string& path, int margin, AtlasImage& image,
                      nlohmann::json& fontData, std::vector<std::string>& errors);

// The margin of the glyphs of an atlas drawn smaller than its pixels. A glyph is drawn as a quad
// over its rectangle, and a quad covering no pixel centre draws nothing: a one-pixel stroke (a
// hyphen) drawn under a screen pixel high would come and go with its place on the screen. With two
// clear pixels around it the quad always spans a pixel centre, and the filter spreads the stroke
// over the pixels it touches.
constexpr int kMipmappedGlyphMargin = 2;
