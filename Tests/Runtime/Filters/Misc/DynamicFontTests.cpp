/*
 * Renders glyphs from real DejaVu files and checks their metrics, their packing into the font's
 * texture and the search for installed fonts. The rendering tests go through FontRenderGlyph and
 * look at one bitmap. The packing tests go through FontRequestCharacters and then read what it
 * left in the font: the character list, the placed rectangles and the texture. The OSFonts tests
 * work on one shared map of installed fonts, which must be cleared before a new scan, and they end
 * by scanning the system's own list again so that later tests find the usual fonts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Common/ConsoleOutput.h"
#include "Common/TemporaryFolder.h"
#include "External/FreeType/FontRasterizer.h"
#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Platform/OSFontDiscovery.h"
#include "Runtime/Filters/Misc/OSFontMap.h"
#include "Runtime/Filters/Misc/RichTextMarkup.h"

namespace
{
// A size of 0 asks for the font's own size. A failed render is recorded under the character code,
// but the caller still gets a glyph back and carries on.
RenderedGlyph Render(Font& font, int code, unsigned style = 0, int size = 0)
{
    RenderedGlyph glyph;
    EXPECT_TRUE(FontRenderGlyph(font, code, size, style, glyph)) << code;
    return glyph;
}

// Collects the distinct texel values of a bitmap. Rows are pitch bytes apart, which may exceed the
// width, so padding bytes stay out of the set.
std::set<int> Coverage(const RenderedGlyph& glyph)
{
    std::set<int> values;
    for (int row = 0; row < glyph.height; ++row)
        for (int x = 0; x < glyph.width; ++x)
            values.insert(glyph.bytes[row * glyph.pitch + x]);
    return values;
}

// The length passed on counts UTF-16 units, not characters.
bool Request(Font& font, const std::u16string& text, int size = 0, unsigned style = 0)
{
    return FontRequestCharacters(font, reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), size, style, {});
}
} // namespace

TEST(DynamicFont, EmbeddedFaceNamesItsFamilyFirst)
{
    Font* font = TextTest::MakeDynamicFont();
    ASSERT_EQ(2u, font->m_FontNames.size());
    EXPECT_EQ("DejaVu Sans", font->m_FontNames[0]);
    EXPECT_EQ(1u, font->m_FaceCache.count(FontRef("DejaVu Sans", 0)));
}

TEST(DynamicFont, SyntheticBoldWidensAndItalicShears)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 32);
    const RenderedGlyph plain = Render(*font, 'H');
    const int plainWidth = plain.width;
    const float plainAdvance = plain.advance;
    // Style 1 is bold and style 2 is italic; both are made here from the one regular face.
    const RenderedGlyph bold = Render(*font, 'H', 1);
    // 25 % wider outlines, within a texel or two of rounding.
    EXPECT_GT(bold.advance, plainAdvance);
    // A plain width of 24 texels, for example, asks for 30 and accepts 28 to 32.
    EXPECT_NEAR(plainWidth * 1.25f, float(bold.width), 2.0f);
    const RenderedGlyph italic = Render(*font, 'H', 2);
    // The shear by 0.25 moves the top right by a quarter of the height.
    EXPECT_NEAR(float(plainWidth) + 0.25f * float(italic.height), float(italic.width), 2.0f);
    // The shear moves points sideways only, so the number of rows must not change.
    EXPECT_EQ(plain.height, italic.height);
}

TEST(DynamicFont, MonochromeModeGivesOnlyEmptyAndFull)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 24);
    EXPECT_GT(Coverage(Render(*font, 'g')).size(), 2u);
    // Changed on the live font without reloading it, so the next render has to pick the mode up by
    // itself.
    font->m_FontRenderingMode = 2;
    // Both values must occur: a blank bitmap or a solid block would fail as well as a grey texel.
    EXPECT_EQ((std::set<int>{0, 255}), Coverage(Render(*font, 'g')));
}

TEST(DynamicFont, SpaceHasNoBitmapButAnAdvance)
{
    Font* font = TextTest::MakeDynamicFont();
    const RenderedGlyph space = Render(*font, ' ');
    EXPECT_EQ(0, space.width * space.height);
    // Code that copies glyph bytes has to test the area first, because there is no buffer behind
    // an empty glyph.
    EXPECT_EQ(nullptr, space.bytes);
    EXPECT_GT(space.advance, 0.0f);
}

TEST(DynamicFont, ThePlainAdvanceLoopSumsTheHintedAdvancesWithoutKerning)
{
    TextTest::MakeDynamicFont(); // starts the rasteriser's library
    RasterizerFace* face = FontRasterizer::OpenFileFace(TextTest::kDejaVuSans, 0);
    ASSERT_NE(nullptr, face);
    float sum = 0.0f;
    FontRasterizer::Bitmap glyph;
    for (uint32_t code : {'A', 'V', ' ', 'a'})
    {
        // Rendered sheared first: the loop must not inherit the transform.
        ASSERT_TRUE(FontRasterizer::RenderGlyph(face, code, 16, 1.0f, 0.2f, FontRasterizer::kRenderHinted, glyph));
        // This unsheared render overwrites the sheared one, and its advance is the one summed.
        ASSERT_TRUE(FontRasterizer::RenderGlyph(face, code, 16, 1.0f, 0.0f, FontRasterizer::kRenderHinted, glyph));
        sum += glyph.advance;
    }
    // Leaves the shear set on the face right before the run is measured. Only that side effect
    // matters, so the result is not checked.
    FontRasterizer::RenderGlyph(face, 'A', 16, 1.0f, 0.2f, FontRasterizer::kRenderHinted, glyph);
    // A and V are a pair that fonts commonly kern; applied kerning would make the run differ from
    // the sum.
    const std::u16string text = u"AV a";
    EXPECT_FLOAT_EQ(sum, FontRasterizer::AdvanceRun(face, reinterpret_cast<const uint16_t*>(text.data()), text.size(), 16));
    // A null face and a size of 0 both measure as nothing instead of failing.
    EXPECT_EQ(0.0f, FontRasterizer::AdvanceRun(nullptr, reinterpret_cast<const uint16_t*>(text.data()), text.size(), 16));
    EXPECT_EQ(0.0f, FontRasterizer::AdvanceRun(face, reinterpret_cast<const uint16_t*>(text.data()), text.size(), 0));
    FontRasterizer::CloseFace(face);
}

TEST(DynamicFont, MalformedFontBytesAreARefusalNotACrash)
{
    std::string bytes;
    ReadTextFile(bytes, TextTest::kDejaVuSans);
    // The prefixes run from no data at all, through a bare 12 bytes, to half the file, so loading
    // breaks off at different depths.
    for (size_t keep : {size_t(0), size_t(12), size_t(4000), bytes.size() / 2})
    {
        Font* font = TextTest::Make<Font>(kClassFont);
        font->m_ConvertCase = Font::kDynamicConvertCase;
        font->m_FontSize = 16;
        font->m_FontData.assign(bytes.data(), bytes.data() + keep);
        // Damages every 97th byte from offset 64 on. The 12-byte prefix is therefore only cut
        // short, while the 4000-byte one also gets 41 changed bytes.
        for (size_t i = 64; i < keep; i += 97)
            font->m_FontData[i] = char(font->m_FontData[i] ^ 0x5A);
        font->m_Texture = PPtr<Texture>(TextTest::Make<Texture2D>(kClassTexture2D)->GetInstanceID());
        ConsoleOutput output;
        font->AwakeAfterLoad(kDidLoadFromDisk);
        // The result is ignored on purpose: whether any glyph comes out is left open, and the call
        // only has to return.
        Request(*font, u"Hello");
        // Of the four lengths only 12 passes this test. With 0 there is no data to load, and for
        // the longer prefixes the message is not required.
        if (keep > 0 && keep < 4000)
        {
            EXPECT_TRUE(output.Contains("Failed to load font from memory")) << keep;
        }
    }
}

TEST(DynamicFont, FirstGlyphsPackInTheFirstCellAndWideOnesRotate)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 16);
    EXPECT_EQ(128u, font->m_CellSize);
    EXPECT_EQ(0u, font->m_CellIndex);
    ASSERT_TRUE(Request(*font, u"\u2014")); // an em dash: wider than tall
    const CharacterInfo& dash = font->m_CharacterRects.back();
    // The flag says that the glyph lies turned in the texture. UV extents can be negative, so the
    // comparison below uses their magnitudes.
    EXPECT_TRUE(dash.flipped);
    // The UV rect spans more texels down than across.
    EXPECT_GT(std::fabs(dash.uv.height) * 256.0f, std::fabs(dash.uv.width) * 256.0f);
    EXPECT_EQ(1u, font->m_PlacedRects.size());
    EXPECT_EQ(0, font->m_PlacedRects[0].x);
    EXPECT_EQ(0, font->m_PlacedRects[0].y);
}

TEST(DynamicFont, TallGlyphsPackSideBySideAlongTheTopOfTheCell)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 16);
    ASSERT_TRUE(Request(*font, u"lI"));
    ASSERT_EQ(2u, font->m_PlacedRects.size());
    // Copies, so they stay valid whatever happens to the font's list.
    const Font::PackRect first = font->m_PlacedRects[0], second = font->m_PlacedRects[1];
    EXPECT_EQ(0, first.x);
    EXPECT_EQ(0, first.y);
    // Narrower than tall: the corner to the right comes before the one below.
    EXPECT_EQ(first.width, second.x);
    EXPECT_EQ(0, second.y);
    // The glyph's bytes are in the texture's copy at its place.
    const Texture2D* texture = static_cast<Texture2D*>(font->m_Texture.Get());
    // Counts the non-zero texels inside the first rectangle. The row step of 256 is the width of a
    // texture that has not grown, which two glyphs of size 16 do not force.
    int covered = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            covered += texture->GetRawImageData()[y * 256 + x] != 0;
    EXPECT_GT(covered, 0);
}

TEST(DynamicFont, TextureGrowsWhenGlyphsDoNotFitAndKeepsThemWhenItCannot)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 40);
    // Codes 0x21 to 0xE8 without 0x7F to 0xA0, which leaves out the delete and control codes and
    // the no-break space: 94 + 72 = 166 characters.
    std::u16string many;
    for (char16_t c = 0x21; c < 0x21 + 200; ++c)
        if (c < 0x7F || c > 0xA0)
            many.push_back(c);
    ASSERT_TRUE(Request(*font, many));
    EXPECT_GT(font->m_TexWidth * font->m_TexHeight, 256u * 256u);
    for (char16_t c : many)
        EXPECT_TRUE(FontHasCharacterInTexture(*font, c, 0, 0)) << int(c);
    // The texture object has to be resized together with the font's own record of the size, or UVs
    // and texels would disagree.
    const Texture2D* texture = static_cast<Texture2D*>(font->m_Texture.Get());
    EXPECT_EQ(int(font->m_TexWidth), texture->GetDataWidth());

    // More large glyphs than the largest texture holds: refused, and the glyphs packed stay.
    Font* full = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 400);
    // 94 ASCII characters and 256 from U+0400 on, at size 400.
    std::u16string lots;
    for (char16_t c = 0x21; c < 0x7F; ++c)
        lots.push_back(c);
    for (char16_t c = 0x400; c < 0x500; ++c)
        lots.push_back(c);
    ConsoleOutput output;
    EXPECT_FALSE(Request(*full, lots));
    EXPECT_TRUE(output.Contains("all the needed characters do not fit onto a single texture"));
    // The texture went up to its limit before the request was given up.
    EXPECT_EQ(FontMaxTextureSide(), full->m_TexWidth);
    EXPECT_FALSE(full->m_CharacterRects.empty());
    // '!' heads the request, so it is among the glyphs placed before space ran out.
    EXPECT_TRUE(FontHasCharacterInTexture(*full, '!', 0, 0));
}

TEST(DynamicFont, ControlCharactersNeverEnterTheTexture)
{
    Font* font = TextTest::MakeDynamicFont();
    // The request still succeeds: skipped control characters do not count as missing.
    ASSERT_TRUE(Request(*font, u"\t\n\x01"));
    EXPECT_TRUE(font->m_CharacterRects.empty());
}

TEST(OSFonts, ListsFontExtensionsOnlyAndPrefersTheCanonicalStyleName)
{
    TemporaryFolder folder;
    namespace fs = std::filesystem;
    // The condensed bold face reports family "DejaVu Sans", bold, style "Condensed Bold".
    const std::string condensedBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    // The two bold files swap names between the passes, so the order in which they are listed
    // cannot be what decides the winner.
    for (bool boldFirst : {true, false})
    {
        // The folder is emptied because copy_file throws when its target already exists, and a.ttf
        // is used in both passes.
        fs::remove_all(folder.Path() + "/f");
        fs::create_directories(folder.Path() + "/f");
        const std::string dir = folder.Path() + "/f/";
        fs::copy_file(TextTest::kDejaVuSansBold, dir + (boldFirst ? "a.ttf" : "b.TTF"));
        fs::copy_file(condensedBold, dir + (boldFirst ? "b.ttf" : "a.ttf"));
        // A valid font under an extension that is not accepted: the list goes by the name, not the
        // content, and holds two faces instead of three.
        fs::copy_file(TextTest::kDejaVuSans, dir + "c.font");
        const std::vector<OSFontFace> faces = OSFontListFaces(dir);
        ASSERT_EQ(2u, faces.size());
        for (const OSFontFace& face : faces)
            EXPECT_TRUE(OSFontIsFontFile(face.path)) << face.path;
        // Without this the second pass would still see the paths of the first.
        OSFontClear();
        OSFontScan(faces);
        std::string path;
        int index = -1;
        ASSERT_TRUE(OSFontFind(FontRef("DejaVu Sans", 1), path, index));
        EXPECT_EQ(dir + (boldFirst ? "a.ttf" : "b.TTF"), path);
        // The regular face was present only as c.font, so the family has no plain style here, and
        // a bold face must not be handed out in its place.
        EXPECT_FALSE(OSFontFind(FontRef("DejaVu Sans", 0), path, index));
    }
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(OSFontListFaces(folder.Path() + "/missing").empty());
    const KnownFontFile* known = OSFontLookUpKnownFile("ArialBold");
    ASSERT_NE(nullptr, known);
    EXPECT_STREQ("Arial", known->family);
    OSFontClear();
    OSFontScan(OSFontListFaces());
}

TEST(OSFonts, ABoldSuffixedNameRendersFromTheBoldFaceWithoutWidening)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 32);
    // The embedded face's name is taken out, so the font has to search the map for this one.
    font->m_FontNames = {"No Such Family Bold"};
    // Faces already opened are kept by name and style, so the cache must be emptied for the new
    // name to be looked up afresh.
    font->m_FaceCache.clear();
    OSFontClear();
    OSFontFace bold;
    bold.path = TextTest::kDejaVuSansBold;
    bold.family = "No Such Family";
    bold.style = "Bold";
    // These are FreeType's face flags, where bold is 2 and italic 1, the reverse of the style
    // values passed to the render calls.
    bold.styleFlags = 2;
    bold.scalable = true;
    OSFontScan({bold});
    RenderedGlyph glyph;
    // Style 0 is asked for, so the boldness can come only from the name's suffix.
    ASSERT_TRUE(FontRenderGlyph(*font, 'H', 0, 0, glyph));
    // The same bold file loaded directly, also with style 0. Equal width and advance show that no
    // synthetic widening was laid on top.
    Font* reference = TextTest::MakeDynamicFont(TextTest::kDejaVuSansBold, 32);
    RenderedGlyph expected;
    ASSERT_TRUE(FontRenderGlyph(*reference, 'H', 0, 0, expected));
    EXPECT_EQ(expected.width, glyph.width);
    EXPECT_EQ(expected.advance, glyph.advance);
    OSFontClear();
    OSFontScan(OSFontListFaces());
}
