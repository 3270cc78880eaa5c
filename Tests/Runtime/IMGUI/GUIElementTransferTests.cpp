// The stored forms of the GUI layer, texts and textures, byte for byte and as type trees, and what
// a file's wild values read as; the fuzz entry over its corpus.
#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/GUIElementFuzzTargets.h"
#include "IMGUITestSupport.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/IMGUI/GUITexture.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

using namespace RecordTransferTest;

namespace
{
// Starts the object model before asking for the object, then resets it, so a test begins from the
// state Reset leaves and not from a bare allocation. The cast is unchecked and relies on
// T::kClassID naming T itself. The caller owns the result and ends it with DestroyObjectNow.
template<class T>
T* Make()
{
    StartIMGUIObjectModelForTests();
    T* object = static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// Appends the value low byte first: 4 becomes 04 00 and -1 becomes FF FF. Going through uint16_t
// keeps the shift on an unsigned value, so negative anchors and alignments can be written too.
Layout& I16(Layout& layout, int16_t v) { return layout.U8(uint8_t(uint16_t(v))).U8(uint8_t(uint16_t(v) >> 8)); }

// No game object, enabled.
Layout BehaviourPart() { return Layout().I32(0).I32(0).U8(1).Align(); }

// Builds the stored form of a GUIText field by field, in stream order. The parameters are not in
// that order: lineSpacing comes before pixelOffsetX here, but the offset is written first. Values
// without a parameter are fixed, such as -2 for the offset's y and 8 for the tab size.
Layout TextStream(int16_t anchor, int16_t alignment, float lineSpacing, float pixelOffsetX, int fontSize, int fontStyle)
{
    Layout l = BehaviourPart();
    l.String("Hi");
    // The two 16-bit fields fill four bytes together, so the floats follow without padding.
    I16(l, anchor);
    I16(l, alignment);
    l.F32(pixelOffsetX).F32(-2.0f).F32(lineSpacing).F32(8.0f);
    l.I32(0).I32(0).I32(0).I32(0); // font, material
    l.I32(fontSize).I32(fontStyle).U32(0x80FF4020u).U8(0).U8(1);
    return l;
}

// Only the first value of each group can be set: red, the inset's x and the left border. The rest
// are fixed and distinct within their group, so a swapped pair of fields shows up in the checks.
Layout TextureStream(float red, float insetX, int leftBorder)
{
    Layout l = BehaviourPart();
    l.I32(0).I32(0); // texture
    l.F32(red).F32(0.25f).F32(0.5f).F32(1.0f);
    l.F32(insetX).F32(2.0f).F32(30.0f).F32(40.0f);
    l.I32(leftBorder).I32(2).I32(3).I32(4);
    return l;
}
} // namespace

TEST(GUIElementTransfer, TextsRoundTripByteForByte)
{
    GUIText* text = Make<GUIText>();
    const Layout stored = TextStream(4, 1, 1.5f, 3.0f, 24, 2);
    // Equality with the stream's size shows that the reader took every byte; a field read too
    // narrow or left out would give a smaller number.
    EXPECT_EQ(Read(stored.bytes, *text), stored.bytes.size());
    EXPECT_EQ(text->m_Text, "Hi");
    EXPECT_EQ(text->m_Anchor, 4);
    EXPECT_EQ(text->m_Alignment, 1);
    EXPECT_EQ(text->m_PixelOffset.y, -2.0f);
    EXPECT_EQ(text->m_TabSize, 8.0f);
    EXPECT_EQ(text->m_Color, ColorRGBA32(0x20, 0x40, 0xFF, 0x80)) << "one UInt32, red in its low byte";
    EXPECT_FALSE(text->m_PixelCorrect);
    EXPECT_TRUE(text->m_RichText);
    EXPECT_EQ(Write(*text), stored.bytes) << "no alignment after the last field";

    // Each search string holds whole lines of the tree. Where several lines are joined in one
    // string, the test also pins that those fields are neighbours in that order; a string of one
    // line pins only its presence and its numbers.
    const std::string tree = DescribeTypeTree(*text, sizeof(GUIText));
    EXPECT_NE(tree.find("GUIText Base -1 0x8000 v3\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("  string m_Text -1 0x8800\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("  SInt16 m_Anchor 2 0x800\n  SInt16 m_Alignment 2 0x800\n  Vector2f m_PixelOffset 8 0x200000\n"), std::string::npos)
        << tree;
    EXPECT_NE(tree.find("  float m_LineSpacing 4 0x0\n  float m_TabSize 4 0x0\n  PPtr<Font> m_Font 8 0x0\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("  PPtr<Material> m_Material 8 0x0\n    SInt32 m_FileID 4 0x1\n    SInt32 m_PathID 4 0x1\n  int m_FontSize"), std::string::npos) << tree;
    EXPECT_NE(tree.find("  ColorRGBA m_Color 4 0x0\n    UInt32 rgba 4 0x0\n  bool m_PixelCorrect 1 0x0\n  bool m_RichText 1 0x0\n"),
              std::string::npos)
        << tree;
    DestroyObjectNow(text);
}

TEST(GUIElementTransfer, TexturesAndLayersRoundTripByteForByte)
{
    GUITexture* texture = Make<GUITexture>();
    const Layout stored = TextureStream(0.75f, 10.0f, 1);
    EXPECT_EQ(Read(stored.bytes, *texture), stored.bytes.size());
    EXPECT_EQ(texture->m_Color.r, 0.75f);
    EXPECT_EQ(texture->m_PixelInset.height, 40.0f);
    EXPECT_EQ(texture->m_BottomBorder, 4);
    EXPECT_EQ(Write(*texture), stored.bytes);
    // The texture's colour is stored as four floats, 16 bytes, while the text's colour is one
    // packed UInt32 of 4 bytes. The two trees must keep that difference although both fields are
    // called m_Color.
    const std::string tree = DescribeTypeTree(*texture, sizeof(GUITexture));
    EXPECT_NE(tree.find("  PPtr<Texture> m_Texture 8 0x800\n    SInt32 m_FileID 4 0x801\n    SInt32 m_PathID 4 0x801\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("  ColorRGBA m_Color 16 0x200800\n    float r 4 0x200801\n    float g 4 0x200801\n    float b 4 0x200801\n    float a 4 0x200801\n"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("  Rectf m_PixelInset 16 0x0 v2\n    float x 4 0x0\n    float y 4 0x0\n    float width 4 0x0\n    float height 4 0x0\n"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("  int m_LeftBorder 4 0x0\n  int m_RightBorder 4 0x0\n  int m_TopBorder 4 0x0\n  int m_BottomBorder 4 0x0\n"),
              std::string::npos)
        << tree;
    DestroyObjectNow(texture);

    // The layer is written straight after Make, so this also pins the values Reset leaves: no game
    // object, and enabled.
    GUILayer* layer = Make<GUILayer>();
    EXPECT_EQ(Write(*layer), BehaviourPart().bytes) << "a layer stores only its Behaviour fields";
    DestroyObjectNow(layer);
}

TEST(GUIElementTransfer, WildValuesReadAsTheirDefaultsWithAnError)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case spoils one field and keeps the others valid, so the expected message can only come
    // from the field named in what.
    struct TextCase
    {
        const char* what;
        Layout stream;
        const char* message;
    };
    // Infinity is rejected like NaN and reported with the same words. One bad component replaces
    // the whole vector: the offset's y is a valid -2 in the stream, yet the message promises (0,
    // 0).
    const TextCase texts[] = {
        {"anchor", TextStream(12, 0, 1, 0, 0, 0), "The GUIText's stored anchor 12 is not 0 to 8; 0 is used instead"},
        {"alignment", TextStream(0, -1, 1, 0, 0, 0), "The GUIText's stored alignment -1 is not 0 to 2; 0 is used instead"},
        {"line spacing", TextStream(0, 0, nan, 0, 0, 0), "The GUIText's stored line spacing is not a number; 1 is used instead"},
        {"pixel offset", TextStream(0, 0, 1, INFINITY, 0, 0), "The GUIText's stored pixel offset is not a number; (0, 0) is used instead"},
        {"font size", TextStream(0, 0, 1, 0, -5, 0), "The GUIText's stored font size -5 is negative; 0 (the font's own size) is used instead"},
        {"font style", TextStream(0, 0, 1, 0, 0, 0x7FFFFFFF), "The GUIText's stored font style 2147483647 is not 0 to 3; 0 is used instead"},
    };
    for (const TextCase& c : texts)
    {
        GUIText* text = Make<GUIText>();
        // Created before the read so that it catches the message, and anew for each case so that
        // an earlier case's text cannot satisfy this check.
        ConsoleOutput output;
        // A rejected value must not stop the reader: the whole stream is still consumed, so the
        // fields after the bad one keep their places.
        EXPECT_EQ(Read(c.stream.bytes, *text), c.stream.bytes.size()) << c.what;
        EXPECT_TRUE(output.Contains(c.message)) << c.what << ": " << output.Text();
        // The ranges are checked in every case, not just for the spoiled field. A reader that
        // logged the error but kept the wild value would fail here.
        EXPECT_TRUE(text->m_Anchor >= 0 && text->m_Anchor <= 8 && text->m_Alignment >= 0 && text->m_Alignment <= 2) << c.what;
        EXPECT_TRUE(std::isfinite(text->m_LineSpacing) && std::isfinite(text->m_PixelOffset.x) && text->m_FontSize >= 0 && text->m_FontStyle <= 3)
            << c.what;
        DestroyObjectNow(text);
    }
    struct TextureCase
    {
        const char* what;
        Layout stream;
        const char* message;
    };
    // As with the texts, one bad component resets its whole group: green 0.25 and inset width 30
    // are valid in the stream but give way to the defaults. A border is replaced alone.
    const TextureCase textures[] = {
        {"colour", TextureStream(nan, 0, 0), "The GUITexture's stored colour is not a number; (0.5, 0.5, 0.5, 0.5) is used instead"},
        {"inset", TextureStream(0, -INFINITY, 0), "The GUITexture's stored pixel inset is not a number; (0, 0, 0, 0) is used instead"},
        {"border", TextureStream(0, 0, -7), "The GUITexture's stored left border -7 is negative; 0 is used instead"},
    };
    for (const TextureCase& c : textures)
    {
        GUITexture* texture = Make<GUITexture>();
        ConsoleOutput output;
        EXPECT_EQ(Read(c.stream.bytes, *texture), c.stream.bytes.size()) << c.what;
        EXPECT_TRUE(output.Contains(c.message)) << c.what << ": " << output.Text();
        EXPECT_TRUE(std::isfinite(texture->m_Color.r) && std::isfinite(texture->m_PixelInset.x) && texture->m_LeftBorder >= 0) << c.what;
        DestroyObjectNow(texture);
    }
    // A text longer than the stream: read as far as it goes, no crash.
    Layout cut = BehaviourPart();
    // The length claims 2147483632 characters while a single byte follows. The Behaviour part
    // before it is well formed, so the reader does get as far as the text.
    cut.U32(0x7FFFFFF0u).U8('x');
    GUIText* text = Make<GUIText>();
    {
        ConsoleOutput quiet;
        Read(cut.bytes, *text);
    }
    // The bound is the whole stream, not the one byte present: the test asks only that the length
    // prefix is not taken at its word.
    EXPECT_LE(text->m_Text.size(), cut.bytes.size());
    DestroyObjectNow(text);
}

TEST(GUIElementFuzz, CorporaAndMutationsNeverCrash)
{
    // Lives for the whole replay, since mutated input may log many errors. A crash in the target
    // would end the test program itself, so the only value compared is what the replay returns.
    ConsoleOutput quiet;
    EXPECT_EQ(2, FuzzReplay::ReplayEachFileAndMutations("gui_element_read", &GUIElementFuzz::FuzzGUIElementRead, 8, 300));
}
