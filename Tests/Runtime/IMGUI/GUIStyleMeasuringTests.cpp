// Style measuring in the layouts drawing uses, with a static font of boxes (advance 10, space 5,
// line height 20): sizes with padding, fixed sizes and images, the width range of wrapped text,
// the characters that fit a width, and where a text field's cursor sits.
#include "IMGUITestSupport.h"

#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"

namespace
{
// Measures one style with a fixed font and image, so that each expectation can be worked out by
// hand: 10 per letter, 20 per line, a 64 x 40 image, and padding that adds 7 across and 11 down.
// Style changes carry over from one expectation to the next within a test, so their order matters.
class GUIStyleMeasureTest : public IMGUITest
{
protected:
    void SetUp() override
    {
        IMGUITest::SetUp();
        m_Font = TextTest::MakeBoxFont();
        GUIStyleConstruct(style);
        style.font = m_Font->GetInstanceID();
        // The order is left, right, top, bottom: 3 + 4 = 7 across, 5 + 6 = 11 down, and a text
        // starts at (3, 5).
        style.padding = RectOffset{3, 4, 5, 6};
        m_Image = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        m_Image->Reset();
        ASSERT_TRUE(m_Image->InitTexture(64, 40, kTexFormatRGBA32, 0, 1));
    }
    void TearDown() override
    {
        DestroyObjectNow(m_Image);
        DestroyObjectNow(m_Font);
        IMGUITest::TearDown();
    }
    // The content of a text (and the test image).
    GUIContent& Content(const char* text, bool withImage = false)
    {
        const UTF16String units(text);
        m_Content.text.CopyFrom(units);
        m_Content.image = withImage ? m_Image->GetInstanceID() : 0;
        // The one content object is filled again at each call, so a reference from an earlier call
        // shows the newest text.
        return m_Content;
    }
    Vector2f Size(const char* text, bool withImage = false) { return GUIStyleCalcSize(style, GetIMGUIState(), Content(text, withImage)); }

    GUIStyle style;
    Font* m_Font = nullptr;
    Texture2D* m_Image = nullptr;
    GUIContent m_Content;
};
} // namespace

TEST_F(GUIStyleMeasureTest, SizesAddThePaddingAndKeepTheFixedOnes)
{
    EXPECT_EQ(Size("Hello"), Vector2f(50 + 7, 20 + 11));
    EXPECT_EQ(Size(""), Vector2f(7, 20 + 11)) << "no text and no image: a line high";
    // Side by side, the widths add up and the taller part gives the height. Above the text it is
    // the other way round.
    EXPECT_EQ(Size("Hi", true), Vector2f(20 + 64 + 7, 40 + 11)) << "image left of the text";
    style.imagePosition = 1;
    EXPECT_EQ(Size("Hi", true), Vector2f(64 + 7, 20 + 40 + 11)) << "image above the text";
    style.imagePosition = 2;
    EXPECT_EQ(Size("Hi", true), Vector2f(64 + 7, 40 + 11));
    EXPECT_EQ(Size(""), Vector2f(7, 11)) << "image only, none given";
    style.imagePosition = 3;
    EXPECT_EQ(Size("Hi", true), Vector2f(20 + 7, 20 + 11));
    style.imagePosition = 0;
    style.wordWrap = 1;
    EXPECT_EQ(Size("Hello there"), Vector2f(105 + 7, 20 + 11)) << "word wrap does not narrow a size: one line";
    style.fixedWidth = 80;
    // The fixed width replaces text and padding together, so the result is 80 and not 87. The
    // height stays one line although the text is 105 wide.
    EXPECT_EQ(Size("Hello there"), Vector2f(80, 20 + 11)) << "a fixed width alone: the height is measured";
    style.fixedHeight = 9;
    EXPECT_EQ(Size("Hello there"), Vector2f(80, 9));
}

TEST_F(GUIStyleMeasureTest, HeightsWrapAtTheWidthLessPadding)
{
    IMGUIState& state = GetIMGUIState();
    EXPECT_EQ(GUIStyleCalcHeight(style, state, Content("aaaa aaaa"), 200), 20 + 11);
    style.wordWrap = 1;
    // The width passed in includes the padding, so 67 leaves 60 for the text. The words need 40 +
    // 5 + 40 = 85 and break into two lines of 20.
    EXPECT_EQ(GUIStyleCalcHeight(style, state, Content("aaaa aaaa"), 60 + 7), 40 + 11) << "two lines of 40 in 60";
    EXPECT_EQ(GUIStyleCalcHeight(style, state, Content("aaaa", true), 200), 40 + 11) << "the image is taller";
    style.imagePosition = 1;
    EXPECT_EQ(GUIStyleCalcHeight(style, state, Content("aaaa", true), 200), 40 + 20 + 11);
    style.fixedHeight = 12;
    EXPECT_EQ(GUIStyleCalcHeight(style, state, Content("aaaa"), 200), 12);
}

// Wrapped text may shrink to 32 plus padding, while its maximum is the unwrapped width. Text
// narrower than 32 keeps its own width at both ends: two letters give 27 and 27. An image on the
// left adds 64 to both ends, and a fixed width replaces everything, padding included.
TEST_F(GUIStyleMeasureTest, WidthRangesOfWrappedTextStartAt32)
{
    struct Case
    {
        const char* text;
        bool wrap;
        bool image;
        int imagePosition;
        float fixedWidth;
        float minimum, maximum;
    } const kCases[] = {
        {"aaaaaaaaaaaaaaaaaaaa", true, false, 0, 0, 32 + 7, 200 + 7},
        {"aaaaaaaaaaaaaaaaaaaa", false, false, 0, 0, 200 + 7, 200 + 7},
        {"aa", true, false, 0, 0, 20 + 7, 20 + 7},
        {"aaaaaaaaaaaaaaaaaaaa", true, true, 0, 0, 32 + 64 + 7, 200 + 64 + 7},
        {"aa", false, true, 1, 0, 64 + 7, 64 + 7},
        {"aa", false, true, 2, 0, 64 + 7, 64 + 7},
        {"aa", false, true, 3, 0, 20 + 7, 20 + 7},
        {"aaaaaaaaaaaaaaaaaaaa", true, false, 0, 50, 50, 50},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " wrap " << c.wrap << " image " << c.image << " at " << c.imagePosition);
        style.wordWrap = c.wrap;
        style.imagePosition = c.imagePosition;
        style.fixedWidth = c.fixedWidth;
        // No width is negative, so a result left unwritten fails the comparison.
        float minimum = -1, maximum = -1;
        GUIStyleCalcMinMaxWidth(style, Content(c.text, c.image), minimum, maximum);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
    }
}

TEST_F(GUIStyleMeasureTest, CharactersThatFitAndTheLineHeight)
{
    EXPECT_EQ(GUIStyleGetLineHeight(style), 20.0f);
    style.padding = RectOffset{5, 5, 0, 0};
    EXPECT_EQ(GUIStyleGetNumCharactersThatFitWithinWidth(style, UTF16String("abc"), 35), 2) << "three of 10 in 25";
    EXPECT_EQ(GUIStyleGetNumCharactersThatFitWithinWidth(style, UTF16String("abc"), 40), 3) << "exactly the width fits";
    EXPECT_EQ(GUIStyleGetNumCharactersThatFitWithinWidth(style, UTF16String("a b"), 35), 3) << "a space is 5";
    // One missing glyph makes the whole answer -1, although the letter before it would fit.
    EXPECT_EQ(GUIStyleGetNumCharactersThatFitWithinWidth(style, UTF16String("a\xc3\xa9"), 100), -1) << "the font has no glyph for it";
}

TEST_F(GUIStyleMeasureTest, CursorPositionsAndIndexesMoveWithTheOffsets)
{
    IMGUIState& state = GetIMGUIState();
    const Rectf rect(10, 20, 200, 50);
    GUIContent& content = Content("abcd");
    EXPECT_EQ(GUIStyleGetCursorPixelPosition(style, state, rect, content, 2), Vector2f(10 + 3 + 20, 20 + 5));
    // 22 into the text lies between the character edges at 20 and 30, nearer to 20, so the index
    // is 2.
    EXPECT_EQ(GUIStyleGetCursorStringIndex(style, state, rect, content, Vector2f(10 + 3 + 22, 20 + 5 + 4)), 2);
    style.contentOffset = Vector2f(-8, 0);
    style.clipOffset = Vector2f(1, 2);
    // The two offsets add up: -8 + 1 = -7 across and 0 + 2 = 2 down, which moves the cursor from
    // (33, 25) to (26, 27). The point tested next moves along and gives the same index.
    EXPECT_EQ(GUIStyleGetCursorPixelPosition(style, state, rect, content, 2), Vector2f(33 - 7, 25 + 2));
    EXPECT_EQ(GUIStyleGetCursorStringIndex(style, state, rect, content, Vector2f(33 - 7 + 1, 25 + 2 + 4)), 2);
    EXPECT_EQ(GUIStyleGetCursorPixelPosition(style, state, rect, content, 99), Vector2f(10 + 3 + 40 - 7, 25 + 2)) << "past the end: after the last";
}
