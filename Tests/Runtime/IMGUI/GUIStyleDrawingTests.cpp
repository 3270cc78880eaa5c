// Style drawing without a device: the state shown for hover, focus, active, on and disabled, and
// where content of given sizes is placed.
#include "IMGUITestSupport.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIStyle.h"

namespace
{
class GUIStyleStateTest : public IMGUITest
{
protected:
    void SetUp() override
    {
        IMGUITest::SetUp();
        GUIStyleConstruct(style);
        for (int i = 0; i < 2; ++i)
        {
            m_Textures[i] = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
            m_Textures[i]->Reset();
        }
    }
    void TearDown() override
    {
        for (Texture2D* texture : m_Textures)
            DestroyObjectNow(texture);
        IMGUITest::TearDown();
    }
    // Index of the state shown.
    int Shown(bool hover, bool active, bool on, bool focus)
    {
        return int(&GUIStyleSelectState(style, GetIMGUIState(), hover, active, on, focus) - style.states);
    }
    void Give(int index, int texture = 0) { style.states[index].background = m_Textures[texture]->GetInstanceID(); }

    GUIStyle style;
    Texture2D* m_Textures[2] = {};
};
} // namespace

TEST_F(GUIStyleStateTest, TheShownStateNeedsABackground)
{
    EXPECT_EQ(Shown(true, false, false, false), 0) << "no hover background: normal";
    Give(0);
    Give(1);
    EXPECT_EQ(Shown(true, false, false, false), 1);
    EXPECT_EQ(Shown(false, false, false, true), 1) << "focused without its own background shows hover";
    Give(3);
    Give(2);
    EXPECT_EQ(Shown(false, false, false, true), 3);
    EXPECT_EQ(Shown(true, true, false, true), 2) << "active wins while hovered";
    EXPECT_EQ(Shown(false, true, false, false), 0) << "active only while hovered";
    EXPECT_EQ(Shown(false, false, true, false), 0) << "an on-normal without background draws normal";
    Give(4, 1);
    Give(5, 1);
    EXPECT_EQ(Shown(true, false, true, false), 5);
    GetIMGUIState().enabled = false;
    EXPECT_EQ(Shown(true, true, false, true), 0) << "disabled and off: normal";
    EXPECT_EQ(Shown(true, false, true, false), 4) << "disabled and on: on-normal";
    GetIMGUIState().enabled = true;
    DestroyObjectNow(m_Textures[1]);
    m_Textures[1] = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(Shown(true, false, true, false), 0) << "a destroyed background does not count";
}

TEST(GUIStyleLayoutTest, ContentIsScaledAndPlaced)
{
    // Image left of a 20-wide text in a 40 x 40 rect: the 64 x 64 image scales to 20 x 20.
    GUIContentLayout left = GUIStyleLayoutContent(Rectf(0, 0, 40, 40), Vector2f(64, 64), Vector2f(20, 10), 0, 0, Vector2f(0, 0));
    EXPECT_EQ(left.imageRect.width, 20.0f);
    EXPECT_EQ(left.imageRect.height, 20.0f);
    EXPECT_EQ(left.textRect.x, 21.0f) << "the text starts one pixel after the image";
    EXPECT_EQ(left.textRect.y, 5.0f);
    // Middle centre: 10 x 10 of text in (0, 0, 100, 50) at (45, 20).
    GUIContentLayout centred = GUIStyleLayoutContent(Rectf(0, 0, 100, 50), Vector2f(0, 0), Vector2f(10, 10), 3, 4, Vector2f(0, 0));
    EXPECT_EQ(centred.textRect.x, 45.0f);
    EXPECT_EQ(centred.textRect.y, 20.0f);
    EXPECT_EQ(centred.imageRect.width, 0.0f);
    // Image above text, lower right, moved by the content offset.
    GUIContentLayout above = GUIStyleLayoutContent(Rectf(0, 0, 100, 100), Vector2f(20, 20), Vector2f(30, 10), 1, 8, Vector2f(-2, 0));
    EXPECT_EQ(above.size, Vector2f(30, 30));
    EXPECT_EQ(above.imageRect.x, 73.0f);
    EXPECT_EQ(above.imageRect.y, 70.0f);
    EXPECT_EQ(above.textRect.y, 90.0f);
    // Image only never grows beyond its size.
    GUIContentLayout only = GUIStyleLayoutContent(Rectf(0, 0, 100, 100), Vector2f(20, 40), Vector2f(30, 10), 2, 0, Vector2f(0, 0));
    EXPECT_EQ(only.imageRect.width, 20.0f);
    EXPECT_EQ(only.textRect.width, 0.0f);
}

// Each way of placing an image, at the edge between fitting its room and being scaled down: the
// room beside or above a text is what the text leaves, both sides must fit, and a fitting image
// of fractional size is rounded as a scaled one is.
TEST(GUIStyleLayoutTest, AnImageKeepsItsSizeOnlyWhereItFitsItsRoom)
{
    struct Case
    {
        const char* what;
        Rectf content;
        Vector2f image, text;
        int imagePosition, alignment;
        Rectf imageRect, textRect;
    };
    const Case cases[] = {
        {"left of a text, wider than the room the text leaves", Rectf(0, 0, 30, 40), Vector2f(16, 16), Vector2f(20, 10), 0, 0,
         Rectf(0, 0, 10, 10), Rectf(11, 0, 20, 10)},
        {"left of a text, exactly its room", Rectf(0, 0, 36, 16), Vector2f(16, 16), Vector2f(20, 10), 0, 0, Rectf(0, 0, 16, 16),
         Rectf(17, 3, 20, 10)},
        {"above a text, taller than the room the text leaves", Rectf(0, 0, 16, 20), Vector2f(16, 16), Vector2f(10, 10), 1, 0,
         Rectf(0, 0, 10, 10), Rectf(0, 10, 10, 10)},
        {"alone, fractional size, fitting", Rectf(0, 0, 20, 20), Vector2f(4.4f, 4.6f), Vector2f(0, 0), 2, 4, Rectf(8, 8, 4, 5),
         Rectf(0, 0, 0, 0)},
        {"alone, narrow enough but too tall", Rectf(0, 0, 20, 10), Vector2f(4, 20), Vector2f(0, 0), 2, 0, Rectf(0, 0, 2, 10),
         Rectf(0, 0, 0, 0)},
        {"alone, no height", Rectf(0, 0, 20, 20), Vector2f(4, 0), Vector2f(0, 0), 2, 0, Rectf(0, 0, 4, 0), Rectf(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        const GUIContentLayout placed = GUIStyleLayoutContent(c.content, c.image, c.text, c.imagePosition, c.alignment, Vector2f(0, 0));
        EXPECT_EQ(placed.imageRect, c.imageRect) << c.what;
        EXPECT_EQ(placed.textRect, c.textRect) << c.what;
    }
}
