/*
 * Checks how a font is read, written and queried, mostly with static fonts that need no
 * rasteriser. StaticFontBytes builds a stored record by hand, which the transfer tests read into a
 * Font and compare with what is written back. The lookup tests fill the font's fields directly;
 * after changing the glyph list or the start offset they must call FontRebuildGlyphLookup, because
 * width queries go through tables built from those fields. The last test converts an old pixel
 * scale through AwakeAfterLoad.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Runtime/Filters/Misc/Font.h"

using RecordTransferTest::Layout;

namespace
{
// An object reference is stored as two 32-bit values, both zero for none. Like Rect below, this
// returns the layout so that calls can be chained.
Layout& PPtrZero(Layout& layout) { return layout.I32(0).I32(0); }

Layout& Rect(Layout& layout, float x, float y, float w, float h) { return layout.F32(x).F32(y).F32(w).F32(h); }

// A static font of version 4, written field by field: one glyph, two kerning pairs stored out of
// order, three font bytes, a fractional size.
Layout StaticFontBytes(float fontSize, bool sortedKerning)
{
    Layout l;
    // The name takes 8 bytes, its length and one letter padded to four. Five 4-byte fields follow
    // before m_ConvertCase, the last zero here, at offset 28.
    l.String("F").I32(32).F32(1.5f).F32(18.0f).I32(1).I32(0).I32(0);
    PPtrZero(l);
    l.I32(1).U32(33);
    // The UV rectangle comes first, then the vertex rectangle.
    Rect(l, 0.25f, 0.5f, 0.125f, -0.25f);
    Rect(l, 1.0f, 9.0f, 7.0f, -9.0f);
    // The flipped flag is a single byte, so padding is needed before the next 4-byte field.
    l.F32(9.0f).U8(1).Align();
    PPtrZero(l);
    l.I32(2);
    // A pair's first code sits in the low 16 bits and its second in the high 16. Sorted means by
    // first code: (65, 86) precedes (0x141, 65), although its packed number 0x00560041 is the
    // larger of the two.
    if (sortedKerning)
        l.U32(65 | 86u << 16).F32(-2.0f).U32(0x141 | 65u << 16).F32(-1.0f);
    else
        l.U32(0x141 | 65u << 16).F32(-1.0f).U32(65 | 86u << 16).F32(-2.0f);
    l.F32(0.1f).Align();
    l.I32(3).U8('a').U8('b').U8('c').Align();
    l.F32(fontSize).F32(11.0f).U32(0);
    l.I32(1).String("A");
    l.I32(0).Align();
    l.I32(1);
    return l;
}
} // namespace

TEST(Font, HandWrittenVersion4ReadsAndWritesBackWithSortedKerningAndWholeSize)
{
    Font* font = TextTest::Make<Font>(kClassFont);
    const Layout stored = StaticFontBytes(12.7f, false);
    // Equal sizes mean that the reader used the whole record; a field skipped or read twice would
    // show up here.
    EXPECT_EQ(stored.bytes.size(), RecordTransferTest::Read(stored.bytes, *font));
    EXPECT_EQ(32, font->m_AsciiStartOffset);
    EXPECT_FLOAT_EQ(1.5f, font->m_Kerning);
    // The fraction is cut off, not rounded: 12.7 gives 12, not 13.
    EXPECT_EQ(12, font->m_FontSize);
    EXPECT_FLOAT_EQ(11.0f, font->m_Ascent);
    ASSERT_EQ(1u, font->m_CharacterRects.size());
    EXPECT_EQ(33, font->m_CharacterRects[0].index);
    EXPECT_TRUE(font->m_CharacterRects[0].flipped);
    EXPECT_FLOAT_EQ(-9.0f, font->m_CharacterRects[0].vert.height);
    EXPECT_EQ(3u, font->m_FontData.size());
    EXPECT_EQ(std::vector<std::string>{"A"}, font->m_FontNames);
    EXPECT_EQ(1, font->m_FontRenderingMode);
    // The full 16-bit codes key the pairs: U+0141 is not 'A'.
    float k = 0.0f;
    EXPECT_TRUE(FontFindKerning(*font, 0x141, 'A', k));
    EXPECT_FLOAT_EQ(-1.0f, k);
    // A key cut to 8 bits would turn 0x141 into 0x41, which is 'A', and this pair would wrongly be
    // found.
    EXPECT_FALSE(FontFindKerning(*font, 'A', 'A', k));
    // The output differs from the input in two ways only, the pair order and the size.
    EXPECT_EQ(StaticFontBytes(12.0f, true).bytes, RecordTransferTest::Write(*font));
}

TEST(Font, DynamicFontDropsStoredGlyphsAndWritesNone)
{
    Layout stored = StaticFontBytes(16.0f, true);
    // 4 + 4 + 4 * 5 = 28 skips the name's length, its padded letter and five 4-byte fields.
    stored.bytes[4 + 4 + 4 * 5 + 0] = 0xFE; // m_ConvertCase -2 (little-endian 0xFFFFFFFE)
    stored.bytes[4 + 4 + 4 * 5 + 1] = 0xFF;
    stored.bytes[4 + 4 + 4 * 5 + 2] = 0xFF;
    stored.bytes[4 + 4 + 4 * 5 + 3] = 0xFF;
    Font* font = TextTest::Make<Font>(kClassFont);
    RecordTransferTest::Read(stored.bytes, *font);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_TRUE(font->m_CharacterRects.empty());
    // The record shrinks because the stored glyph is left out.
    EXPECT_LT(RecordTransferTest::Write(*font).size(), stored.bytes.size());
}

TEST(Font, WildCountsAndTruncationsReadWithoutCrashing)
{
    const Layout stored = StaticFontBytes(16.0f, true);
    // A step of 7 is no multiple of 4, so cuts fall inside fields as well as between them.
    for (size_t cut = 0; cut < stored.bytes.size(); cut += 7)
    {
        Font* font = TextTest::Make<Font>(kClassFont);
        RecordTransferTest::ReadObjectFromBytes(stored.bytes.data(), cut, *font);
        // The rebuild has to cope with whatever part of the glyph list was read before the cut.
        FontRebuildGlyphLookup(*font);
    }
    // A glyph count of two billion with a few bytes behind it.
    Layout wild;
    // Only four bytes follow the count, not enough for one whole glyph, so the count must not
    // decide how many are made.
    wild.String("F").I32(0).F32(1).F32(1).I32(1).I32(0).I32(0).I32(0).I32(0).I32(0x7FFFFFFF).U32(1);
    Font* font = TextTest::Make<Font>(kClassFont);
    RecordTransferTest::Read(wild.bytes, *font);
    EXPECT_LE(font->m_CharacterRects.size(), 1u);
}

TEST(Font, FastTableAndKeyedListFollowTheirOverwriteRules)
{
    Font* font = TextTest::Make<Font>(kClassFont);
    font->m_AsciiStartOffset = 32;
    auto glyph = [](int index, float width, int size = 0) {
        CharacterInfo info;
        info.index = index;
        info.width = width;
        info.size = size;
        return info;
    };
    // Slot 33 twice (the later stays), index 268 (code 300) twice in the keyed list (the earlier stays).
    font->m_CharacterRects = {glyph(33, 5.0f), glyph(33, 7.0f), glyph(268, 3.0f), glyph(268, 4.0f), glyph(-1, 2.0f)};
    // The list was replaced directly, so the lookup tables have to be built again before any
    // query.
    FontRebuildGlyphLookup(*font);
    // Code 65 less the offset 32 is slot 33, where the later width of 7 replaced 5.
    EXPECT_FLOAT_EQ(7.0f, FontGetCharacterWidth(*font, 65, 0, 0));
    EXPECT_FLOAT_EQ(3.0f, FontGetCharacterWidth(*font, 300, 0, 0));
    // An index of -1 takes its position in the list (4 = code 36).
    EXPECT_FLOAT_EQ(2.0f, FontGetCharacterWidth(*font, 36, 0, 0));
    EXPECT_TRUE(FontHasCharacterInTexture(*font, 300, 0, 0));
    EXPECT_FALSE(FontHasCharacterInTexture(*font, 301, 0, 0));
    // The two misses take different paths: 301 is not in the keyed list, and 66 falls on the empty
    // slot 34.
    EXPECT_FALSE(FontHasCharacterInTexture(*font, 66, 0, 0));
    // The value multiplies the width, 7 * 2 = 14, and takes effect without a rebuild.
    font->m_Kerning = 2.0f;
    EXPECT_FLOAT_EQ(14.0f, FontGetCharacterWidth(*font, 65, 0, 0));
}

// A stored offset far from every code (a damaged file) finds no glyph and computes no overflow.
TEST(Font, AnOffsetFarFromTheCodesFindsNoGlyph)
{
    Font* font = TextTest::Make<Font>(kClassFont);
    CharacterInfo info;
    info.index = 33;
    info.width = 5.0f;
    font->m_CharacterRects = {info};
    // Both ends overflow a plain int subtraction: 0 - INT32_MIN is one above the largest int, and
    // -5 - INT32_MAX falls below the smallest. Signed overflow is undefined in C++.
    for (int offset : {INT32_MIN, INT32_MAX})
    {
        font->m_AsciiStartOffset = offset;
        FontRebuildGlyphLookup(*font);
        EXPECT_FLOAT_EQ(0.0f, FontGetCharacterWidth(*font, 0, 0, 0)) << offset;
        EXPECT_FLOAT_EQ(0.0f, FontGetCharacterWidth(*font, -5, 0, 0)) << offset;
        EXPECT_FALSE(FontHasCharacterInTexture(*font, 65, 0, 0)) << offset;
    }
}

TEST(Font, CaseConversionTouchesLatinOneOnly)
{
    Font* font = TextTest::Make<Font>(kClassFont);
    font->m_ConvertCase = 1;
    // Mode 1 folds to upper case and mode 2, below, to lower case.
    EXPECT_EQ(FontGlyphIndex(*font, 'A'), FontGlyphIndex(*font, 'a'));
    // An accented letter keeps its code: 233 does not become its capital, 201.
    EXPECT_EQ(233, FontGlyphIndex(*font, 233));
    EXPECT_EQ(0x141, FontGlyphIndex(*font, 0x141));
    font->m_ConvertCase = 2;
    EXPECT_EQ('a', FontGlyphIndex(*font, 'A'));
}

TEST(Font, LineSpacingScalesWithSize)
{
    Font* font = TextTest::Make<Font>(kClassFont);
    font->m_LineSpacing = 10.0f;
    font->m_FontSize = 16;
    EXPECT_FLOAT_EQ(10.0f, FontGetLineSpacing(*font, 0));
    // 10 * 32 / 16 = 20; a size of 0 above means the font's own.
    EXPECT_FLOAT_EQ(20.0f, FontGetLineSpacing(*font, 32));
}

TEST(Font, StaticFontIgnoresOverridesWithAMessage)
{
    Font* font = TextTest::MakeBoxFont();
    ConsoleOutput output;
    // The override is reported and then dropped: the width is the one for the font's own size.
    EXPECT_FLOAT_EQ(10.0f, FontGetCharacterWidth(*font, 'A', 30, 1));
    EXPECT_TRUE(output.Contains("Font size and style overrides are only supported for dynamic fonts."));
}

// The layout's one look-up for a character's rects and advance answers what the two separate
// look-ups answer, and logs the static font's override error as often as they do together.
TEST(Font, RectsAndWidthInOneLookUpEqualTheTwoLookUpsAndTheirMessages)
{
    const char kMessage[] = "Font size and style overrides are only supported for dynamic fonts.";
    Font* font = TextTest::MakeBoxFont();
    // A factor other than 1 exposes a combined lookup that forgets to apply it to the advance.
    font->m_Kerning = 1.5f;
    font->m_FontSize = 16;
    struct Case
    {
        int code;
        int size;
        unsigned style;
    };
    const Case cases[] = {{'A', 0, 0}, {' ', 0, 0}, {'A', 30, 1}, {'A', 0, 2}, {'A', 16, 0}, {0x2603, 0, 0}, {0x2603, 30, 0}};
    for (const Case& c : cases)
    {
        // The rectangles start at 1 here and at 2 for the combined call, so one that neither call
        // writes would fail the comparison.
        Rectf vert(1, 1, 1, 1), uv(1, 1, 1, 1);
        bool flipped = true;
        int separateMessages = 0;
        float width = 0.0f;
        {
            // The inner block ends this capture before the next one starts, so each count covers
            // its own calls only.
            ConsoleOutput output;
            FontGetCharacterRects(*font, c.code, c.size, c.style, vert, uv, flipped);
            width = FontGetCharacterWidth(*font, c.code, c.size, c.style);
            separateMessages = output.Count(kMessage);
        }
        Rectf oneVert(2, 2, 2, 2), oneUV(2, 2, 2, 2);
        bool oneFlipped = true;
        ConsoleOutput output;
        // Compared exactly, not within a tolerance: both ways must do the same arithmetic.
        EXPECT_EQ(width, FontGetCharacterRectsAndWidth(*font, c.code, c.size, c.style, oneVert, oneUV, oneFlipped)) << c.code << " " << c.size;
        EXPECT_EQ(separateMessages, output.Count(kMessage)) << c.code << " " << c.size;
        EXPECT_TRUE(vert == oneVert && uv == oneUV && flipped == oneFlipped) << c.code << " " << c.size;
    }
}

TEST(Font, LegacyPixelScaleComesFromTheTextureWidth)
{
    Font* font = TextTest::Make<Font>(kClassFont);
    Texture2D* texture = TextTest::Make<Texture2D>(kClassTexture2D);
    texture->InitTexture(256, 64, kTexFormatAlpha8, 0, 1);
    font->m_Texture = PPtr<Texture>(texture->GetInstanceID());
    // A negative value marks the old form, which is measured against the texture's width: 512 /
    // 256 = 2. The height of 64 would give 8.
    font->m_PixelScale = -512.0f;
    font->m_LineSpacing = 4.0f;
    CharacterInfo glyph;
    glyph.index = 65;
    glyph.width = 6.0f;
    font->m_CharacterRects = {glyph};
    // The texture must be set by now, since the conversion reads its width.
    font->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_FLOAT_EQ(2.0f, font->m_PixelScale);
    // Stored sizes are divided by the new scale: 6 / 2 = 3 here, and the line spacing goes from 4
    // to 2.
    EXPECT_FLOAT_EQ(3.0f, font->m_CharacterRects[0].width);
    EXPECT_FLOAT_EQ(-0.5f, font->m_CharacterRects[0].vert.height);
    EXPECT_FLOAT_EQ(2.0f, font->m_LineSpacing);
}
