// The data builder's bitmap fonts: glyphs of a real face rendered into one sprite image, the glyph
// table against the rasteriser's own answers, and the refusals naming the key or the file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "External/FreeType/FontRasterizer.h"
#include "Tools/DataBuilder/BitmapFontBuilder.h"
#include "Tools/DataBuilder/SpriteAtlasPacker.h"

#include <cmath>
#include <string>
#include <vector>

using nlohmann::json;

namespace
{
const char* const kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kNoFont = VEZER_SOURCE_DIR "/README.md";

json Description(const char* characters) { return {{"name", "Sans20"}, {"file", kFace}, {"size", 20}, {"characters", characters}}; }
} // namespace

// Without a margin and with the mip-mapped atlas's: each glyph's rectangle is its bitmap with the
// margin of clear pixels around it, and its offsets keep the bitmap where the face puts it.
TEST(BitmapFontBuilder, GlyphsAreTheRasterisersBitmapsAsAlphaOverWhiteWithTheirMetricsAndKerning)
{
    ASSERT_TRUE(FontRasterizer::InitLibrary());
    RasterizerFace* face = FontRasterizer::OpenFileFace(kFace, 0);
    ASSERT_NE(face, nullptr);
    float ascent = 0.0f, lineSpacing = 0.0f;
    ASSERT_TRUE(FontRasterizer::SizeMetrics(face, 20, ascent, lineSpacing));
    for (const int margin : {0, kMipmappedGlyphMargin})
    {
        SCOPED_TRACE("margin " + std::to_string(margin));
        AtlasImage image;
        json data;
        std::vector<std::string> errors;
        ASSERT_TRUE(RenderBitmapFont(Description("AVa -\xC3\xA9"), "/", "fonts[0]", margin, image, data, errors)) << testing::PrintToString(errors);
        EXPECT_EQ(image.name, "Sans20");
        EXPECT_EQ(data["spriteName"], "Sans20");
        EXPECT_EQ(data["textureWidth"], image.width);
        EXPECT_EQ(data["textureHeight"], image.height);
        ASSERT_EQ(image.rgba.size(), size_t(image.width) * size_t(image.height) * 4);
        EXPECT_EQ(data["size"], std::lround(lineSpacing));
        EXPECT_EQ(data["baseOffset"], std::lround(ascent));

        // A, V, a, space, hyphen and e acute.
        const json& glyphs = data["glyphs"];
        ASSERT_EQ(glyphs.size(), 6u);
        const uint32_t codes[] = {'A', 'V', 'a', ' ', '-', 0xE9};
        for (size_t i = 0; i < 6; ++i)
        {
            SCOPED_TRACE(codes[i]);
            const json& g = glyphs[i];
            FontRasterizer::Bitmap bitmap;
            ASSERT_TRUE(FontRasterizer::RenderGlyph(face, codes[i], 20, 1.0f, 0.0f, FontRasterizer::kRenderHinted, bitmap));
            EXPECT_EQ(g["charCode"], codes[i]);
            EXPECT_EQ(g["advance"], std::lround(bitmap.advance));
            if (codes[i] == ' ')
            {
                EXPECT_EQ(g["width"], 0) << "a space has no pixels";
                continue;
            }
            EXPECT_EQ(g["width"], bitmap.width + 2 * margin);
            EXPECT_EQ(g["height"], bitmap.rows + 2 * margin);
            EXPECT_EQ(g["offsetX"], bitmap.left - margin);
            EXPECT_EQ(g["offsetY"], std::lround(ascent) - bitmap.top - margin);
            const int x = g["x"], y = g["y"], width = g["width"], height = g["height"];
            ASSERT_LE(x + width, image.width);
            ASSERT_LE(y + height, image.height);
            // Every texel of the rectangle: white, the bitmap's coverage as alpha inside the margin
            // and clear in it (rows of the image bottom first).
            int mismatches = 0;
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column)
                {
                    const int r = row - margin, c = column - margin;
                    const uint8_t coverage =
                        r >= 0 && r < bitmap.rows && c >= 0 && c < bitmap.width ? bitmap.buffer[size_t(r) * size_t(bitmap.pitch) + size_t(c)] : 0;
                    const uint8_t* texel = &image.rgba[(size_t(image.height - 1 - (y + row)) * size_t(image.width) + size_t(x + column)) * 4];
                    mismatches += texel[0] != 255 || texel[1] != 255 || texel[2] != 255 || texel[3] != coverage;
                }
            EXPECT_EQ(mismatches, 0);
        }

        // V after A kerns in this face; the stored pair is the rasteriser's amount.
        const long kerning = std::lround(FontRasterizer::Kerning(face, 'A', 'V', 20));
        ASSERT_NE(kerning, 0);
        const json& pairs = glyphs[1]["kerningPairs"];
        ASSERT_FALSE(pairs.empty());
        bool found = false;
        for (const json& pair : pairs)
            if (pair["previousChar"] == 'A')
                found = pair["amount"] == kerning;
        EXPECT_TRUE(found) << pairs.dump();

        // Glyphs never overlap: each rectangle with its gap is its own.
        for (size_t i = 0; i < glyphs.size(); ++i)
            for (size_t j = i + 1; j < glyphs.size(); ++j)
            {
                const json &a = glyphs[i], &b = glyphs[j];
                if (a["width"] == 0 || b["width"] == 0)
                    continue;
                const bool apart = int(a["x"]) + int(a["width"]) < int(b["x"]) || int(b["x"]) + int(b["width"]) < int(a["x"]) ||
                                   int(a["y"]) + int(a["height"]) < int(b["y"]) || int(b["y"]) + int(b["height"]) < int(a["y"]);
                EXPECT_TRUE(apart) << i << " " << j;
            }
    }
    FontRasterizer::CloseFace(face);
}

TEST(BitmapFontBuilder, BadDescriptionsAreRefusedNamingTheKeyOrTheFile)
{
    struct Case
    {
        json description;
        std::string error;
    };
    const Case cases[] = {
        {json::array(), "fonts[0]: expected an object with \"name\", \"file\" and \"size\""},
        {{{"name", "F"}, {"file", kFace}, {"size", 20}, {"colour", 1}}, "fonts[0].colour: is no key of a bitmap font description"},
        {{{"file", kFace}, {"size", 20}}, "fonts[0].name: expected the font image's sprite name"},
        {{{"name", ""}, {"file", kFace}, {"size", 20}}, "fonts[0].name: expected the font image's sprite name"},
        {{{"name", "F"}, {"size", 20}}, "fonts[0].file: expected a font file name"},
        {{{"name", "F"}, {"file", kFace}, {"size", 0}}, "fonts[0].size: expected a whole number of pixels from 1 to 200"},
        {{{"name", "F"}, {"file", kFace}, {"size", 12.5}}, "fonts[0].size: expected a whole number of pixels from 1 to 200"},
        {{{"name", "F"}, {"file", kFace}, {"size", 20}, {"characters", 5}}, "fonts[0].characters: expected a text"},
        {{{"name", "F"}, {"file", kFace}, {"size", 20}, {"characters", "a\xE4\xB8\x80"}},
         std::string("fonts[0].characters: the face '") + kFace + "' has no glyph for '\xE4\xB8\x80' (U+4E00)"},
        {{{"name", "F"}, {"file", "Missing.ttf"}, {"size", 20}}, "fonts[0].file: '/nowhere/Missing.ttf' could not be read"},
        {{{"name", "F"}, {"file", kNoFont}, {"size", 20}}, std::string("fonts[0].file: '") + kNoFont + "' is no font file the rasteriser reads"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description.dump());
        AtlasImage image;
        json data;
        std::vector<std::string> errors;
        EXPECT_FALSE(RenderBitmapFont(c.description, "/nowhere", "fonts[0]", 0, image, data, errors));
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
    }
}
