// The GUI scripting classes run through the embedded runtime: case tables of VezerTests.dll, inside
// GUI passes bracketed natively the way the engine brackets a behaviour's OnGUI.
#include "Runtime/Mono/MonoTestSupport.h"

#include <string>

#include "Common/ConsoleOutput.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Mono/MonoScript.h"

namespace
{
ObjectGUIState gObjectStates[2];

void BeginNativePass(int objectState)
{
    IMGUIState& state = GetIMGUIState();
    GUIClipBeginOnGUI(state.clipState, state.GetCurrentEvent());
    IMGUIStateBeginOnGUI(state, gObjectStates[objectState & 1]);
}

void EndNativePass()
{
    IMGUIState& state = GetIMGUIState();
    IMGUIStateEndOnGUI(state);
    GUIClipReset(state.clipState);
}

const InternalCallEntry kPassCalls[] = {
    {"VezerTests.GUIPass::BeginNative", VEZER_ICALL(BeginNativePass)},
    {"VezerTests.GUIPass::EndNative", VEZER_ICALL(EndNativePass)},
};

class GUIScripting : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        static const bool registered = [] {
            RegisterInternalCallTable(kPassCalls);
            return true;
        }();
        (void)registered;
        m_MadeState = GetIMGUIStatePtr() == nullptr;
        IMGUIStateCreate();
        // Skins are script assets: they are made from their script.
        MonoClass* skinClass = EngineClass("GUISkin");
        MonoScript* script = FindMonoScriptForClass(skinClass);
        if (script == nullptr)
            script = CreateMonoScriptForClass(skinClass);
        if (script != nullptr && script->GetClass() == nullptr)
            script->Rebuild(skinClass);
    }
    void TearDown() override
    {
        if (m_MadeState)
            IMGUIStateDestroy();
    }
    bool m_MadeState = false;
};
} // namespace

// The key-string parser's table, equality and hashing, the text forms, the modifier bits, the type
// filter (disabled GUI, the clip's flag, a hot control) and the record checks. An unknown key name
// logs an error naming it.
TEST_F(GUIScripting, EventTableMatches)
{
    ConsoleOutput console;
    const std::string mismatches = InvokeForString("VezerTests.GUIEventTable:Mismatches()", nullptr);
    const bool logged = console.Contains("'$x'");
    EXPECT_EQ(mismatches, "");
    EXPECT_TRUE(logged) << console.Text();
}

// Contents and their temporaries; style defaults, views against assignment, padded sizes, offsets;
// skins (case-insensitive lookup, the shared red error style, the flash speed, enumeration); the
// clip surface's round trips; wrappers without records raising NullReferenceException.
TEST_F(GUIScripting, StyleTableMatches)
{
    ConsoleOutput console;
    const std::string mismatches = InvokeForString("VezerTests.GUIStyleTable:Mismatches()", nullptr);
    const bool logged = console.Contains("Unable to find style 'nothing'");
    EXPECT_EQ(mismatches, "");
    EXPECT_TRUE(logged) << console.Text();
}

// A state or offset view holds its style: collecting everything else leaves the record it points
// into alive.
TEST_F(GUIScripting, StyleViewsKeepTheirStyleAlive)
{
    EXPECT_EQ(InvokeForString("VezerTests.GUIStyleTable:ViewsOutliveTheirStyle()", nullptr), "");
}

// GUI passes (the exit exception direct and inner, IDs stable across passes); repeat buttons;
// texture rectangles by scale mode; toolbar and grid rectangles, nearest-button selection and a
// press-drag-release; sliders and scrollbars on a controlled clock (jump to the mouse, grabbing a
// thin thumb, paging at 250 and then 30 ms, arrow repeats, reversed and empty ranges); scroll-bar
// visibility, the wheel, the rounded clip offset; the window runner's skin. A texture drawn outside
// a repaint logs nothing, even a null one.
TEST_F(GUIScripting, ControlTableMatches)
{
    ConsoleOutput console;
    const std::string mismatches = InvokeForString("VezerTests.GUIControlTable:Mismatches()", nullptr);
    const bool warned = console.Contains("null texture");
    EXPECT_EQ(mismatches, "");
    EXPECT_FALSE(warned) << console.Text();
}

// The automatic layout's sizing rules: constraint order, margin collapse, spacing with spaces,
// interpolation, flexible-space weights, half-even rounding, empty and capped groups, the replay
// cursor, scroll regions, aspect and grid items; separate caches for window 7 and behaviour 7, and
// a destroyed behaviour's cache dropped.
TEST_F(GUIScripting, LayoutTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.GUILayoutTables:Mismatches()", nullptr), "");
}

// Layout passes then replay passes on a 320 x 480 screen: the same rectangles in repaint as
// computed at the layout event's end, centring by flexible spaces, placeholders in used events; a
// replay that skips a group or begins one where the layout had a control throws.
TEST_F(GUIScripting, LayoutThenReplayTableMatches)
{
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    InstallScreenManager(new ScreenManager);
    GetScreenManager().SetScreenSize(320, 480);
    EXPECT_EQ(InvokeForString("VezerTests.GUILayoutTables:PassMismatches()", nullptr), "");
    ReleaseScreenManager();
}

// Deletion by character, word and line, word boundaries, selections, the copy buffer and its
// password guard, focus, undo and the key map (caps lock ignored); unimplemented operations log.
TEST_F(GUIScripting, TextEditorTableMatches)
{
    ConsoleOutput console;
    EXPECT_EQ(InvokeForString("VezerTests.TextEditorTable:Mismatches()", nullptr), "");
    EXPECT_TRUE(console.Contains("Unimplemented text editing operation: 46")) << console.Text();
}
