/*
 * Renders a font file's characters at one pixel size into a single image, and describes them in a
 * JSON glyph table. RenderBitmapFont validates the description, rasterizes each character, packs
 * the bitmaps into rows, then writes coverage into the image's alpha and metrics into the table.
 * Positions are worked out with y running downwards, while the image stores its bottom row first,
 * so the copy flips rows. The image and font data are assigned only after the last check that can
 * fail.
 */
#include "Tools/DataBuilder/BitmapFontBuilder.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "External/FreeType/FontRasterizer.h"
#include "Tools/DataBuilder/FontImporter.h"
#include "Tools/DataBuilder/SpriteAtlasPacker.h"
#include "Tools/DataBuilder/WidgetContentCheck.h"

using nlohmann::json;

namespace
{
constexpr int kLargestSize = 200;
// Rows of glyphs are laid out at most this wide (wider when one glyph is).
constexpr int kRowWidth = 256;

// One character between rasterizing and writing out. x and y are the top left corner of its cell,
// margin included, and stay 0 for a glyph without pixels; width and height are those of the bare
// bitmap.
struct RenderedGlyph
{
    uint32_t code = 0;
    int x = 0, y = 0, width = 0, height = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> coverage; // rows top first
};
} // namespace

bool RenderBitmapFont(const json& description, const std::string& sourceFolder, const std::string& path, int margin, AtlasImage& image,
                      json& fontData, std::vector<std::string>& errors)
{
    auto fail = [&](const std::string& key, const std::string& reason) {
        errors.push_back(path + (key.empty() ? "" : "." + key) + ": " + reason);
        return false;
    };
    if (!description.is_object())
        return fail("", "expected an object with \"name\", \"file\" and \"size\"");
    for (auto it = description.begin(); it != description.end(); ++it)
        if (it.key() != "name" && it.key() != "file" && it.key() != "size" && it.key() != "characters")
            return fail(it.key(), "is no key of a bitmap font description");
    auto name = description.find("name");
    if (name == description.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return fail("name", "expected the font image's sprite name");
    auto file = description.find("file");
    if (file == description.end() || !file->is_string() || file->get_ref<const std::string&>().empty())
        return fail("file", "expected a font file name");
    auto size = description.find("size");
    // Compared as long long before the conversion to int, so an oversized number cannot wrap into
    // the accepted range.
    if (size == description.end() || !size->is_number_integer() || size->get<long long>() < 1 || size->get<long long>() > kLargestSize)
        return fail("size", "expected a whole number of pixels from 1 to " + std::to_string(kLargestSize));
    const int pixels = int(size->get<long long>());
    std::vector<uint32_t> codes;
    if (!FontCharacterCodes(description, codes))
        return fail("characters", "expected a text");

    std::string bytes, error;
    RasterizerFace* face = OpenFontFileFace(file->get_ref<const std::string&>(), sourceFolder, bytes, error);
    if (face == nullptr)
        return fail("file", error);
    float ascentF = 0.0f, lineSpacingF = 0.0f;
    FontRasterizer::SizeMetrics(face, pixels, ascentF, lineSpacingF);
    const int ascent = int(std::lround(ascentF));
    // Keeps the line height at 1 or more, even when the face's spacing rounds to 0.
    const int lineHeight = std::max(1, int(std::lround(lineSpacingF)));

    // Render, then lay the glyphs' cells out in rows one pixel apart (and one pixel from the edges).
    std::vector<RenderedGlyph> glyphs;
    for (uint32_t code : codes)
    {
        // A character the face cannot draw would be missing from every text that uses it.
        if (FontRasterizer::GlyphIndex(face, code) == 0)
        {
            // The face is a raw pointer, so a return after it has been opened must close it.
            FontRasterizer::CloseFace(face);
            return fail("characters", "the face '" + file->get<std::string>() + "' has no glyph for " + DescribeCharacter(code));
        }
        FontRasterizer::Bitmap bitmap;
        // A character that fails to render is skipped: it gets no table entry and takes part in no
        // kerning pair.
        if (!FontRasterizer::RenderGlyph(face, code, pixels, 1.0f, 0.0f, FontRasterizer::kRenderHinted, bitmap))
            continue;
        RenderedGlyph g;
        g.code = code;
        g.width = bitmap.width;
        g.height = bitmap.rows;
        g.left = bitmap.left;
        g.top = bitmap.top;
        g.advance = int(std::lround(bitmap.advance));
        g.coverage.resize(size_t(g.width) * size_t(g.height));
        // Source rows are pitch bytes apart, which can exceed the width. With width 5 and pitch 8,
        // bytes 0 to 4 and then 8 to 12 are copied, leaving the coverage tightly packed.
        for (int row = 0; row < g.height; ++row)
            std::copy_n(bitmap.buffer + size_t(row) * size_t(bitmap.pitch), size_t(g.width), g.coverage.begin() + size_t(row) * size_t(g.width));
        glyphs.push_back(std::move(g));
    }
    // A glyph's cell is its bitmap with the clear margin around it.
    const int cell = 2 * margin;
    int rowWidth = kRowWidth;
    // The 2 stands for the clear pixel on either side, so even the widest cell passes the wrap
    // test below when it starts a row at x = 1.
    for (const RenderedGlyph& g : glyphs)
        rowWidth = std::max(rowWidth, g.width + cell + 2);
    int x = 1, y = 1, rowHeight = 0, width = 1;
    for (RenderedGlyph& g : glyphs)
    {
        if (g.width == 0 || g.height == 0)
            continue;
        // With margin 2, a glyph 10 wide placed at x = 1 moves x to 1 + 10 + 4 + 1 = 16. A glyph
        // whose cell and following gap would pass rowWidth starts a new row, one pixel below the
        // tallest cell of the last.
        if (x + g.width + cell + 1 > rowWidth)
        {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + cell + 1;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, g.height + cell);
    }
    // The extra pixel is the bottom edge. If no glyph has pixels, the image is still 1 by 2, never
    // empty.
    const int height = y + rowHeight + 1;

    image = AtlasImage();
    image.name = name->get<std::string>();
    image.source = file->get<std::string>();
    image.width = width;
    image.height = height;
    image.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    // Every texel is white with alpha 0; the glyphs differ only in alpha, so their edges blend
    // without a dark fringe.
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
    json table = json::array();
    for (const RenderedGlyph& g : glyphs)
    {
        for (int row = 0; row < g.height; ++row)
            for (int column = 0; column < g.width; ++column)
            {
                // The image's rows run bottom first.
                const size_t texel = (size_t(height - 1 - (g.y + margin + row)) * size_t(width) + size_t(g.x + margin + column)) * 4;
                image.rgba[texel + 3] = g.coverage[size_t(row) * size_t(g.width) + size_t(column)];
            }
        json kerning = json::array();
        // Each ordered pair is asked for, so the work grows with the square of the glyph count.
        // Amounts that round to 0 are left out: -0.4 is dropped, -0.6 is stored as -1. The face
        // must stay open until this is done.
        for (const RenderedGlyph& before : glyphs)
            if (const float k = FontRasterizer::Kerning(face, before.code, g.code, pixels); std::lround(k) != 0)
                kerning.push_back({{"previousChar", before.code}, {"amount", std::lround(k)}});
        // A glyph with pixels is drawn with its margin; one without (a space) stays empty.
        const int drawn = g.width > 0 && g.height > 0 ? margin : 0;
        // Offsets move back by the margin, so that the enlarged cell leaves the visible pixels in
        // place. With ascent 12, top 9 and margin 2, offsetY is 12 - 9 - 2 = 1. The advance does
        // not include the margin.
        table.push_back({{"kerningPairs", kerning},
                         {"charCode", g.code},
                         {"x", g.x},
                         {"y", g.y},
                         {"width", g.width + 2 * drawn},
                         {"height", g.height + 2 * drawn},
                         {"offsetX", g.left - drawn},
                         {"offsetY", ascent - g.top - drawn},
                         {"advance", g.advance}});
    }
    FontRasterizer::CloseFace(face);
    fontData = {{"spriteName", image.name}, {"glyphs", table},       {"size", lineHeight},
                {"baseOffset", ascent},     {"textureWidth", width}, {"textureHeight", height}};
    return true;
}
