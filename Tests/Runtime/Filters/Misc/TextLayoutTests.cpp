#include <gtest/gtest.h>

#include "Common/ConsoleOutput.h"
#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/TimeManager.h"

namespace
{
// A box-font layout of the text (the cache's own lifetime rules do not matter here).
std::unique_ptr<TextGenerator> Lay(const std::string& text, float wrap = 0.0f, int alignment = 0, bool rich = false)
{
    auto layout = std::make_unique<TextGenerator>();
    layout->font = PPtr<Font>(TextTest::MakeBoxFont()->GetInstanceID());
    layout->text.CopyFrom(TextTest::Text(text));
    layout->wordWrapWidth = wrap;
    layout->alignment = alignment;
    layout->tabSize = 4.0f;
    layout->richText = rich;
    layout->pixelCorrect = true;
    layout->Generate();
    return layout;
}

// Every printable ASCII character and the Latin letters from U+00C0 to U+017F, in UTF-8: enough
// glyphs at size 40 to grow a dynamic font's texture past 256 x 256.
std::string ManyGlyphs()
{
    std::string many;
    for (char c = 0x21; c < 0x7F; ++c)
        many.push_back(c);
    for (int code = 0xC0; code < 0x180; ++code)
    {
        const char utf8[] = {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F)), 0};
        many += utf8;
    }
    return many;
}

float Left(const TextGenerator& layout, int i) { return layout.vertices[4 * i].position.x; }
float Top(const TextGenerator& layout, int i) { return layout.vertices[4 * i].position.y; }

// Everything a layout gives its users, for comparing two layouts.
struct Snapshot
{
    std::vector<float> vertexFloats;
    std::vector<uint32_t> colors;
    std::vector<std::vector<uint16_t>> indices;
    std::vector<Vector2f> positions;
    Rectf bounds;
    bool operator==(const Snapshot&) const = default;
};
Snapshot snap(const TextGenerator& layout)
{
    Snapshot s;
    for (const TextVertex& v : layout.vertices)
    {
        s.vertexFloats.insert(s.vertexFloats.end(), {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y});
        s.colors.push_back(uint32_t(v.color.r) | uint32_t(v.color.g) << 8 | uint32_t(v.color.b) << 16 | uint32_t(v.color.a) << 24);
    }
    s.indices = layout.submeshIndices;
    s.positions = layout.positions;
    s.bounds = layout.bounds;
    return s;
}
} // namespace

TEST(TextLayout, EmptyTextIsOneLineEnd)
{
    auto layout = Lay("");
    EXPECT_EQ(4u, layout->vertices.size());
    EXPECT_EQ(1u, layout->positions.size());
    EXPECT_FLOAT_EQ(20.0f, layout->bounds.height);
    EXPECT_FLOAT_EQ(0.0f, layout->bounds.width);
}

TEST(TextLayout, PositionsTabsAndKerningFollowThePen)
{
    struct Case
    {
        const char* text;
        int index;
        float x;
    };
    const Case cases[] = {
        {"AB", 1, 10.0f},
        {"A B", 2, 15.0f},    // a space advances 5
        {"AV", 1, 7.0f},      // kerning -3
        {"A V", 2, 12.0f},    // kerning across a space
        {"A\nV", 2, -3.0f},   // and across a line end
        {"\tA", 1, 4.0f},     // a tab at 0 moves to 4
        {"AB\tC", 3, 24.0f},  // at 20 it moves to 24
    };
    for (const Case& c : cases)
    {
        auto layout = Lay(c.text);
        EXPECT_FLOAT_EQ(c.x, Left(*layout, c.index)) << c.text;
    }
}

TEST(TextLayout, WrapsAtTheLastSpaceOrInsideALongWord)
{
    // "AAA BBB" wraps at 50 before the second word; trailing spaces do not count.
    auto words = Lay("AAA BBB", 50.0f);
    EXPECT_FLOAT_EQ(0.0f, Left(*words, 4));
    EXPECT_FLOAT_EQ(20.0f, Top(*words, 4) - Top(*words, 0));
    // Right-aligned, the first line ends at its last letter, not after the space.
    auto right = Lay("AAA BBB", 50.0f, 2);
    EXPECT_FLOAT_EQ(-30.0f, Left(*right, 0));
    // One word of 8 letters (80 wide) breaks before the letter that would cross 50.
    auto word = Lay("AAAAAAAA", 50.0f);
    EXPECT_FLOAT_EQ(40.0f, Left(*word, 4));
    EXPECT_FLOAT_EQ(0.0f, Left(*word, 5));
    EXPECT_FLOAT_EQ(20.0f, Top(*word, 5) - Top(*word, 0));
    // A tab past the wrap width starts a line at the tab size.
    auto tab = Lay("AAAA\tB", 42.0f);
    EXPECT_FLOAT_EQ(4.0f, Left(*tab, 5));
    EXPECT_FLOAT_EQ(20.0f, Top(*tab, 5) - Top(*tab, 0));
}

TEST(TextLayout, CentredLinesAlignEachAroundZero)
{
    auto layout = Lay("AB\nA", 0.0f, 1);
    EXPECT_FLOAT_EQ(-10.0f, Left(*layout, 0));
    EXPECT_FLOAT_EQ(-5.0f, Left(*layout, 3));
    EXPECT_FLOAT_EQ(-10.0f, layout->bounds.x);
    EXPECT_FLOAT_EQ(20.0f, layout->bounds.width);
    auto right = Lay("AB", 0.0f, 2);
    EXPECT_FLOAT_EQ(-20.0f, Left(*right, 0));
    EXPECT_FLOAT_EQ(-20.0f, right->bounds.x);
}

TEST(TextLayout, VisibleQuadsGetIndicesAndMarkupGetsNone)
{
    auto layout = Lay("A <b>B</b>", 0.0f, 0, true);
    ASSERT_EQ(1u, layout->submeshIndices.size());
    // A and B: two quads of six indices; the tags and the space draw nothing.
    EXPECT_EQ(12u, layout->submeshIndices[0].size());
    EXPECT_EQ((std::vector<uint16_t>{1, 2, 0, 2, 3, 0}), std::vector<uint16_t>(layout->submeshIndices[0].begin(), layout->submeshIndices[0].begin() + 6));
    // B sits right after the space: the tag takes no room.
    EXPECT_FLOAT_EQ(15.0f, Left(*layout, 5));
    ConsoleOutput output;
    auto materials = Lay("<material=9>A</material>", 0.0f, 0, true);
    EXPECT_TRUE(output.Contains("Only 8 materials are allowed per TextMesh."));
    EXPECT_EQ(1u, materials->submeshIndices.size());
}

TEST(TextLayout, AtMost16382CharactersAreLaidOut)
{
    auto layout = Lay(std::string(20000, 'A'));
    EXPECT_EQ(4u * 16383u, layout->vertices.size());
    EXPECT_EQ(6u * 16382u, layout->submeshIndices[0].size());
}

TEST(TextGeneratorCache, HitsBySettingsAndPrunesUnusedLayouts)
{
    ClearTextGeneratorCache();
    Font* font = TextTest::MakeBoxFont();
    const UTF16String text = TextTest::Text("hello");
    const ColorRGBA32 white(255, 255, 255, 255);
    TextGenerator* first = TextGeneratorCache(text, font, 0, 0, 0, 16, 1, false, true, white, 0, 0);
    EXPECT_EQ(first, TextGeneratorCache(text, font, 0, 0, 0, 16, 1, false, true, white, 0, 0));
    // Anchor 9 matches any anchor and alignment.
    EXPECT_EQ(first, TextGeneratorCache(text, font, 9, 2, 0, 16, 1, false, true, white, 0, 0));
    TextGenerator* red = TextGeneratorCache(text, font, 0, 0, 0, 16, 1, false, true, ColorRGBA32(255, 0, 0, 255), 0, 0);
    EXPECT_NE(first, red);
    EXPECT_EQ(2u, TextGeneratorCacheCount());
    // Created and never used again (last use 0): pruned once 6 frames old; here the frame count
    // is 0, so nothing goes.
    PruneTextGeneratorCache();
    EXPECT_EQ(2u, TextGeneratorCacheCount());
    ClearTextGeneratorCache();
    EXPECT_EQ(0u, TextGeneratorCacheCount());
}

TEST(TextGeneratorCache, OffsetsAndCursorQueries)
{
    ClearTextGeneratorCache();
    Font* font = TextTest::MakeBoxFont();
    const UTF16String text = TextTest::Text("ABCDEFGHIJ");
    TextGenerator* upperCenter = TextGeneratorCache(text, font, 1, 0, 0, 16, 1, false, false, ColorRGBA32(255, 255, 255, 255), 0, 0);
    EXPECT_EQ(Vector2f(60, 20), TextGeneratorGetTextOffset(*upperCenter, Rectf(10, 20, 100, 50)));
    TextGenerator* lowerRight = TextGeneratorCache(text, font, 8, 0, 0, 16, 1, false, false, ColorRGBA32(255, 255, 255, 255), 0, 0);
    EXPECT_EQ(Vector2f(110, 50), TextGeneratorGetTextOffset(*lowerRight, Rectf(10, 20, 100, 50)));
    TextGenerator* layout = TextGeneratorCache(text, font, 0, 0, 0, 16, 1, false, false, ColorRGBA32(255, 255, 255, 255), 0, 0);
    const Rectf rect(0, 0, 200, 100);
    EXPECT_EQ(Vector2f(100, 0), TextGeneratorGetCursorPosition(*layout, rect, 99));
    EXPECT_EQ(Vector2f(0, 0), TextGeneratorGetCursorPosition(*layout, rect, -5));
    EXPECT_EQ(0, TextGeneratorGetCursorIndexAtPosition(*layout, rect, Vector2f(-50, 5)));
    EXPECT_EQ(3, TextGeneratorGetCursorIndexAtPosition(*layout, rect, Vector2f(31, 5)));
    EXPECT_EQ(10, TextGeneratorGetCursorIndexAtPosition(*layout, rect, Vector2f(500, 5)));
    ClearTextGeneratorCache();
}

// Run under VEZER_SANITIZE, AddressSanitizer sees any reach into freed layout memory here.
TEST(TextGeneratorCache, ALayoutHeldAcrossCallsStaysUntilATextureRebuildDropsIt)
{
    ClearTextGeneratorCache();
    Font* box = TextTest::MakeBoxFont();
    const ColorRGBA32 white(255, 255, 255, 255);
    TextGenerator* held = TextGeneratorCache(TextTest::Text("held"), box, 0, 0, 0, 16, 1, false, false, white, 0, 0);
    const Rectf bounds = held->bounds;
    const std::vector<Vector2f> positions = held->positions;
    // Misses that grow the cache's list many times over: the held record does not move.
    for (int i = 0; i < 200; ++i)
        TextGeneratorCache(TextTest::Text("other " + std::to_string(i)), box, 0, 0, 0, 16, 1, false, false, white, 0, 0);
    EXPECT_EQ(bounds, held->bounds);
    EXPECT_EQ(positions, held->positions);
    EXPECT_EQ(held, TextGeneratorCache(TextTest::Text("held"), box, 0, 0, 0, 16, 1, false, false, white, 0, 0));

    // A dynamic font's layout whose glyphs grow the texture: the rebuild drops every layout made
    // before it (the held one included; it is not touched again), and the new one is the only one.
    Font* dynamic = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 40);
    const std::string many = ManyGlyphs();
    TextGenerator* grown = TextGeneratorCache(TextTest::Text(many), dynamic, 0, 0, 0, 16, 1, false, false, white, 0, 0);
    EXPECT_GT(dynamic->m_TexWidth * dynamic->m_TexHeight, 256u * 256u);
    EXPECT_EQ(1u, TextGeneratorCacheCount());
    EXPECT_GT(grown->bounds.width, 0.0f);
    ClearTextGeneratorCache();
}

// A new layout made in a pruned layout's storage is the layout a fresh one gives: a long rich
// text with a second material and quads leaves its arrays (vertices, positions, two index lists)
// behind, a short plain text then reuses them and must carry nothing over.
TEST(TextGeneratorCache, ALayoutMadeInAPrunedLayoutsStorageEqualsAFreshOne)
{
    ClearTextGeneratorCache();
    Font* box = TextTest::MakeBoxFont();
    const ColorRGBA32 red(255, 0, 0, 255);
    const Snapshot fresh = snap(*TextGeneratorCache(TextTest::Text("ab c"), box, 0, 1, 0, 4, 1, false, true, red, 0, 0));
    ClearTextGeneratorCache();

    Object* savedTime = GetManagerInSlot(kTimeManagerSlot);
    auto* time = static_cast<TimeManager*>(CreateObjectOfClass(kClassTimeManager, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->AwakeAfterLoad(kDefaultAwakeFromLoad);
    time->SetCaptureFramerate(60);
    SetManagerInSlot(kTimeManagerSlot, time);
    const std::string rich = "<color=#00ff00>long</color> text <material=1>in two</material> <quad material=1 size=20 x=0 y=0 width=1 "
                             "height=1> materials\nand lines, wrapped at twenty";
    TextGenerator* old = TextGeneratorCache(TextTest::Text(rich), box, 0, 2, 20, 16, 1.5f, true, false, ColorRGBA32(1, 2, 3, 4), 0, 0);
    old->GetMesh();
    time->Update();
    TextGeneratorTouch(*old);
    EXPECT_EQ(2u, old->submeshIndices.size());
    for (int frame = 0; frame < 8; ++frame)
        time->Update();
    PruneTextGeneratorCache();
    EXPECT_EQ(0u, TextGeneratorCacheCount());
    TextGenerator* reused = TextGeneratorCache(TextTest::Text("ab c"), box, 0, 1, 0, 4, 1, false, true, red, 0, 0);
    EXPECT_EQ(fresh, snap(*reused));
    EXPECT_EQ(0, reused->lastUsedFrame);
    ClearTextGeneratorCache();
    SetManagerInSlot(kTimeManagerSlot, savedTime);
    DestroyObjectNow(time);
}

// A dynamic font's layout of glyphs it has not rendered yet (rendered and packed while the text is
// laid out, the texture growing and every UV moving for the largest) equals the layout of the same
// text once they are in the texture: nothing of the glyphs before their request is kept.
TEST(TextGeneratorCache, ALayoutOfNewGlyphsEqualsTheLayoutOfTheSameGlyphsInTheTexture)
{
    const std::string many = ManyGlyphs();
    struct Case
    {
        const char* name;
        int fontSize;     // the font's own
        std::string before; // laid out first, so that some glyphs are in already
        std::string text;
        bool rich;
        int size;         // the layout's override
        unsigned style;
    };
    const Case cases[] = {
        {"all new", 16, "", "Score 000123", false, 0, 0},
        {"some new", 16, "Score 000000", "Score 987654", false, 0, 0},
        {"the own size as an override", 16, "", "Own size", false, 16, 0},
        {"another size and a style", 16, "Sized", "Sized text", false, 24, 1},
        {"tags of size and style", 16, "", "<b>bold</b> <i>it</i> <size=30>big</size> <color=red>plain</color>", true, 0, 0},
        {"the texture grows", 40, "", many, false, 0, 0},
    };
    const ColorRGBA32 white(255, 255, 255, 255);
    for (const Case& c : cases)
    {
        ClearTextGeneratorCache();
        Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, c.fontSize);
        if (!c.before.empty())
            TextGeneratorCache(TextTest::Text(c.before), font, 0, 0, 0, 16, 1, c.rich, false, white, c.size, c.style);
        const unsigned texelsBefore = font->m_TexWidth * font->m_TexHeight;
        const Snapshot first = snap(*TextGeneratorCache(TextTest::Text(c.text), font, 0, 0, 0, 16, 1, c.rich, false, white, c.size, c.style));
        const size_t glyphs = font->m_CharacterRects.size();
        ClearTextGeneratorCache();
        const Snapshot again = snap(*TextGeneratorCache(TextTest::Text(c.text), font, 0, 0, 0, 16, 1, c.rich, false, white, c.size, c.style));
        EXPECT_EQ(glyphs, font->m_CharacterRects.size()) << c.name; // nothing rendered the second time
        EXPECT_TRUE(first == again) << c.name;
        if (c.text == many)
            EXPECT_GT(font->m_TexWidth * font->m_TexHeight, texelsBefore) << c.name;
        DestroyObjectNow(font);
    }
    ClearTextGeneratorCache();
}
