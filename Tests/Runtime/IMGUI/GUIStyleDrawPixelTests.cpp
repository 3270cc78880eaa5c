// Style drawing on the OpenGL ES 2.0 device, read back in pixels: the background of the state the
// flags choose, the image content placed by the alignment, a text field's cursor, selection and
// composition underline at the characters of a narrow static font (advance 3, lines 5 high).
#include "GUIDrawTestSupport.h"

#include "Runtime/Math/Matrix4x4.h"

#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindowList.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/BaseClasses/ScriptingHost.h"

namespace
{
class GUIStyleDrawGLES20Test : public GUIDrawTest
{
protected:
    void SetUp() override
    {
        GUIDrawTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested for here before the device is used.
        if (HasFatalFailure())
            return;
        ASSERT_NE(nullptr, LoadBuiltinShaderForTests("Internal-GUITextureClip.shader"));
        // GUI pixels: y down from the top of the 16 x 16 surface.
        Matrix4x4f projection;
        projection.SetOrtho(0, 16, 16, 0, -1, 100);
        m_Device->SetProjectionMatrix(projection);
        m_Device->SetViewMatrix(Matrix4x4f::identity().GetPtr());
        m_Device->SetWorldMatrix(Matrix4x4f::identity().GetPtr());
        IMGUIStateCreate();
        // The persistent state outlives a single test, so focus or a cleared hoverAllowed from an
        // earlier one is wiped here.
        GetGUIPersistentState() = GUIPersistentState();
        GetIMGUIState().clipState.visibleRect = Rectf(0, 0, 16, 16);
        GUISetClipRect(Rectf(0, 0, 16, 16));
        m_Font = TextTest::MakeBoxFont();
        m_Font->m_LineSpacing = 5.0f;
        // Every glyph is made 3 wide and the line spacing 5, so a character's pixel can be worked
        // out by hand: column times 3, line times 5. The lookup is rebuilt after the glyphs
        // change, not before.
        for (CharacterInfo& glyph : m_Font->m_CharacterRects)
            glyph.width = 3.0f;
        FontRebuildGlyphLookup(*m_Font);
        GUIStyleConstruct(style);
        style.font = m_Font->GetInstanceID();
        for (const ColorRGBA32& colour : {ColorRGBA32(0, 255, 0, 255), ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 0, 255, 255)})
            m_Solid.push_back(Solid(colour));
    }
    // Runs even when SetUp stopped early, hence the null check on the font; m_Solid is then simply
    // empty. The objects go first and the base class last.
    void TearDown() override
    {
        for (Texture2D* texture : m_Solid)
            DestroyObjectNow(texture);
        if (m_Font != nullptr)
            DestroyObjectNow(m_Font);
        IMGUIStateDestroy();
        GUIDrawTest::TearDown();
    }
    // Makes a 4 x 4 texture of one colour, which the caller must destroy; the fixture keeps its
    // own in m_Solid for that.
    static Texture2D* Solid(ColorRGBA32 colour)
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
        // Copies 16 pixels of four bytes each, taking r, g, b and a as neighbours in memory; pixel
        // 5 starts at byte 20. The upload comes after the fill so that the device gets the
        // finished pixels.
        for (int i = 0; i < 16; ++i)
            std::copy(&colour.r, &colour.r + 4, texture->GetRawImageData() + 4 * i);
        texture->SetFilterMode(kTexFilterNearest);
        texture->UploadImageData();
        return texture;
    }
    void Clear() { ClearScreen(); }
    // 'R', 'G', 'B', 'g' (half green), '.' (black) or '?' at GUI pixel (x, y).
    char Colour(int x, int y) const
    {
        // Surface rows count from the bottom and GUI rows from the top, so GUI row 2 is surface
        // row 13. The packed pixel holds red in its highest byte.
        const uint32_t p = m_Surface.Pixel(x, 15 - y);
        const int r = int(p >> 24), g = int((p >> 16) & 0xFF), b = int((p >> 8) & 0xFF);
        if (r < 40 && g < 40 && b < 40)
            return '.';
        if (r > 200 && g < 60 && b < 60)
            return 'R';
        if (g > 200 && r < 60 && b < 60)
            return 'G';
        if (b > 200 && r < 60 && g < 60)
            return 'B';
        // Full green at half alpha over black gives about 128, the middle of this range. Blends
        // that fit no class become '?' and show up in the compared line.
        if (g > 100 && g < 160 && r < 40 && b < 40)
            return 'g';
        return '?';
    }
    std::string Line(int y) const
    {
        std::string row;
        for (int x = 0; x < 16; ++x)
            row += Colour(x, y);
        return row;
    }
    // There is one content object for each test. A second call replaces the text of the first, and
    // an image set on it stays.
    GUIContent& Content(const char* text)
    {
        const UTF16String units(text);
        m_Content.text.CopyFrom(units);
        return m_Content;
    }

    GUIStyle style;
    Font* m_Font = nullptr;
    std::vector<Texture2D*> m_Solid;  // green, red, blue
    GUIContent m_Content;
};
} // namespace

TEST_F(GUIStyleDrawGLES20Test, TheChosenStatesBackgroundAndTheImageAreDrawn)
{
    IMGUIState& state = GetIMGUIState();
    style.states[0].background = m_Solid[0]->GetInstanceID();
    style.states[1].background = m_Solid[1]->GetInstanceID();
    style.alignment = 4;
    style.imagePosition = 2;
    GUIContent& content = Content("");
    content.image = m_Solid[2]->GetInstanceID();
    // The rect covers pixels 2 to 13, so rows 1 and 14 lie just outside it. The image is centred:
    // 2 + (12 - 4) / 2 = 6, so blue fills columns 6 to 9.
    GUIStyleDraw(style, state, Rectf(2, 2, 12, 12), content, false, false, false, false);
    EXPECT_EQ(Line(1), "................");
    EXPECT_EQ(Line(2), "..GGGGGGGGGGGG..");
    EXPECT_EQ(Line(7), "..GGGGBBBBGGGG..") << "the 4 x 4 image in the middle of the rect";
    EXPECT_EQ(Line(14), "................");
    Clear();
    GUIStyleDraw(style, state, Rectf(2, 2, 12, 12), content, true, false, false, false);
    EXPECT_EQ(Line(2), "..RRRRRRRRRRRR..") << "hovered: the hover background";
    Clear();
    GetGUIPersistentState().hoverAllowed = false;
    GUIStyleDraw(style, state, Rectf(2, 2, 12, 12), content, true, false, false, false);
    EXPECT_EQ(Line(2), "..GGGGGGGGGGGG..") << "no hover while hovering is not allowed (a window is in front)";
    GetGUIPersistentState().hoverAllowed = true;
    Clear();
    // The hover flag is still passed as true, so this also shows that a disabled GUI ignores it
    // and falls back to the normal background.
    state.enabled = false;
    GUIStyleDraw(style, state, Rectf(2, 2, 12, 12), content, true, false, false, false);
    EXPECT_EQ(Line(2), "..gggggggggggg..") << "disabled: normal at half alpha";
    state.enabled = true;
    // Clearing matters most before a draw that should leave nothing: pixels of the previous draw
    // would otherwise still be there.
    Clear();
    // Only row 0 remains visible while the style's rect starts at row 2, so the two do not meet.
    state.clipState.visibleRect = Rectf(0, 0, 16, 1);
    GUIStyleDraw(style, state, Rectf(2, 2, 12, 12), content, false, false, false, false);
    EXPECT_EQ(Line(2), "................") << "below the visible rect: nothing drawn";
}

TEST_F(GUIStyleDrawGLES20Test, CursorSelectionAndCompositionSitAtTheCharacters)
{
    IMGUIState& state = GetIMGUIState();
    const Rectf rect(0, 0, 16, 16);
    // The indexes are a 0, b 1, the line break 2, c 3 and d 4. Index 2 therefore sits at x = 6 in
    // rows 0 to 4, and index 4 at x = 3 in rows 5 to 9.
    GUIContent& content = Content("ab\ncd");
    const ColorRGBAf red(1, 0, 0, 1), green(0, 1, 0, 1);
    // Both ends are equal, so there is no selection to fill and only the cursor is drawn, in the
    // first colour.
    GUIStyleDrawSelection(style, state, rect, content, 2, 2, red, green);
    EXPECT_EQ(Line(0), "......R.........") << "the cursor before the line break";
    EXPECT_EQ(Line(4), "......R.........");
    EXPECT_EQ(Line(5), "................");
    Clear();
    GUIStyleDrawCursor(style, state, rect, content, 4, red);
    EXPECT_EQ(Line(7), "...R............") << "before 'd' on the second line";
    Clear();
    // The ends are given backwards, 4 before 1, and the selection must still run from 'b' to 'd'.
    // The second line ends at x = 3 with that pixel included, so it is four pixels wide.
    GUIStyleDrawSelection(style, state, rect, content, 4, 1, red, green);
    EXPECT_EQ(Line(2), "...GGGGGGGGGGGGG") << "from 'b' to the right edge";
    EXPECT_EQ(Line(7), "GGGG............") << "then from the left edge up to and including the cursor's pixel";
    EXPECT_EQ(Line(10), "................");
    Clear();
    GUIStyleDrawSelection(style, state, rect, content, 0, 1, red, green);
    EXPECT_EQ(Line(2), "GGGG............") << "one line: one pixel wider than the distance";
    Clear();
    style.states[0].textColor = ColorRGBAf(0, 0, 1, 1);
    // The underline is one pixel high on the last row of each line: row 4 for the first line, row
    // 9 for the second. Its blue comes from the text colour of the state passed in.
    GUIStyleDrawComposition(style, state, rect, content, 0, 4, style.states[0]);
    EXPECT_EQ(Line(3), "................");
    EXPECT_EQ(Line(4), "BBBBBBBBBBBBBBBB") << "a bar to the right edge on the first line";
    EXPECT_EQ(Line(9), "BBBB............") << "and up to the last character's pixel on the last";
    Clear();
    state.enabled = false;
    GUIStyleDrawSelection(style, state, rect, content, 2, 2, red, green);
    EXPECT_EQ(Line(2), "................") << "a disabled GUI draws no cursor";
    state.enabled = true;
}

namespace
{
// Hands out one style record for its one handle; window functions do nothing.
class FrameStyleHost : public ScriptingHost
{
public:
    static constexpr uint32_t kStyleHandle = 7;
    void* GCHandleGUIStyleRecord(uint32_t handle) override { return handle == kStyleHandle ? style : nullptr; }
    GUIStyle* style = nullptr;
};
} // namespace

// A window's frame is its style drawn in its rect on repaint: the normal background, the on one
// while the window has focus, none for a style handle that holds no style.
TEST_F(GUIStyleDrawGLES20Test, AWindowsFrameIsItsStyleOnWhileFocused)
{
    FrameStyleHost host;
    host.style = &style;
    ScriptingHost* previous = GetInstalledScriptingHost();
    SetScriptingHost(&host);
    IMGUIState& state = GetIMGUIState();
    style.states[0].background = m_Solid[0]->GetInstanceID();
    style.states[4].background = m_Solid[1]->GetInstanceID();
    // Plays one frame by hand: the window is declared during layout, then the event becomes a
    // repaint and ending the windows draws them between the clip's begin and end. The clear at the
    // start keeps one frame's pixels out of the next.
    auto frame = [&](uint32_t styleHandle) {
        Clear();
        state.GetCurrentEvent().type = GUIEventRecord::kLayout;
        GUIDoWindow(state, 1, Rectf(4, 4, 8, 8), 9, GUIWindowTitle(), styleHandle, 0, false, false);
        state.GetCurrentEvent().type = GUIEventRecord::kRepaint;
        GUIClipBeginOnGUI(state.clipState, state.GetCurrentEvent());
        GUIEndWindows(state, true);
        GUIClipEndOnGUI(state.clipState, state.GetCurrentEvent());
    };
    frame(FrameStyleHost::kStyleHandle);
    EXPECT_EQ(Line(3), "................");
    EXPECT_EQ(Line(6), "....GGGGGGGG....");
    // Focus is given after the first frame, when window 1 has been declared. The next frame
    // declares the same ID again and so finds it focused.
    GUIFocusWindow(state, 1);
    frame(FrameStyleHost::kStyleHandle);
    EXPECT_EQ(Line(6), "....RRRRRRRR....") << "focused: on";
    // The host knows only handle 7 and returns null for 0. The window is still declared and
    // focused, but nothing is drawn for it.
    frame(0);
    EXPECT_EQ(Line(6), "................") << "no style, no frame";
    // The window list is dropped while this test's host is still installed. The previous host must
    // be back before the local one goes out of scope, or the installed pointer would dangle.
    state.windows.reset();
    SetScriptingHost(previous);
}
