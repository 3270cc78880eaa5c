// The GUI scripting classes run through the embedded runtime: case tables of VezerTests.dll, inside
// GUI passes bracketed natively the way the engine brackets a behaviour's OnGUI.
#include "Runtime/Mono/MonoTestSupport.h"

#include <string>
#include <utility>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Common/CountInText.h"
#include "Runtime/ExportGenerated/GUIPassNatives.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "KeyboardTestShell.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
class GUIScripting : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        GUIPassNatives::Register();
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

// Controls raise outside OnGUI: the scripts' check follows the engine's nesting depth (begun, nested
// in a window, ended) and its GUI state as that state is destroyed in the middle of a pass and made
// again.
TEST_F(GUIScripting, ControlsRaiseOutsideOnGUIAsTheEngineDepthAndStateChange)
{
    const auto check = [] { return InvokeForString("VezerTests.GUIControlTable:InsideOnGUICheck()", nullptr); };
    EXPECT_EQ(check(), "outside");
    ObjectGUIState behaviour;
    ObjectGUIState window;
    IMGUIStateBeginOnGUI(GetIMGUIState(), behaviour);
    EXPECT_EQ(check(), "inside");
    IMGUIStateBeginOnGUI(GetIMGUIState(), window);
    IMGUIStateEndOnGUI(GetIMGUIState());
    EXPECT_EQ(check(), "inside");
    IMGUIStateEndOnGUI(GetIMGUIState());
    EXPECT_EQ(check(), "outside");

    IMGUIStateBeginOnGUI(GetIMGUIState(), behaviour);
    IMGUIStateDestroy();
    EXPECT_EQ(check(), "outside");
    IMGUIStateCreate();
    EXPECT_EQ(check(), "outside");
    IMGUIStateBeginOnGUI(GetIMGUIState(), behaviour);
    EXPECT_EQ(check(), "inside");
    IMGUIStateEndOnGUI(GetIMGUIState());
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
// replay that skips a group or begins one where the layout had a control throws; a toolbar's size
// from its first, middle and last styles; a window declared without a size growing to its content.
TEST_F(GUIScripting, LayoutThenReplayTableMatches)
{
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    InstallScreenManager(new ScreenManager);
    GetScreenManager().SetScreenSize(320, 480);
    EXPECT_EQ(InvokeForString("VezerTests.GUILayoutTables:PassMismatches()", nullptr), "");
    ReleaseScreenManager();
}

// A layout event after another of a different shape (groups where controls were, fewer
// controls, other styles, constraints and spacing) lays out as in a cache of its own.
TEST_F(GUIScripting, ALayoutRecordedAgainMatchesAFreshOne)
{
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    InstallScreenManager(new ScreenManager);
    GetScreenManager().SetScreenSize(320, 480);
    EXPECT_EQ(InvokeForString("VezerTests.GUILayoutTables:RecordingAgainMismatches()", nullptr), "");
    ReleaseScreenManager();
}

// The same GUI laid out again after a style's margin, padding, fixed width or stretch, a control's
// or a group's width, a space, the spacing or the number of controls changed, or nothing did: as in
// a cache of its own. So is a control stretched across a screen that changed size.
TEST_F(GUIScripting, ALayoutRepeatedAfterAChangeMatchesAFreshOne)
{
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    InstallScreenManager(new ScreenManager);
    GetScreenManager().SetScreenSize(320, 480);
    EXPECT_EQ(InvokeForString("VezerTests.GUILayoutTables:RepeatedLayoutMismatches()", nullptr), "");

    const auto control = [](bool fresh) {
        MonoBoolean flag = fresh ? 1 : 0;
        void* arguments[] = {&flag};
        return InvokeForString("VezerTests.GUILayoutTables:ScreenWideControl(bool)", arguments);
    };
    const std::string wide = control(true);
    EXPECT_EQ(control(false), wide);
    GetScreenManager().SetScreenSize(200, 480);
    const std::string narrow = control(false);
    EXPECT_EQ(narrow, control(true));
    EXPECT_NE(narrow, wide);
    ReleaseScreenManager();
}

// The same GUI laid out again after a layout event that left by the GUI's exit halfway with other
// widths, or that laid the tree out against the whole screen: as in a cache of its own; a repaint
// right after the interrupted event throws where its controls end.
TEST_F(GUIScripting, ALayoutAfterAnInterruptedOrWholeScreenLayoutMatchesAFreshOne)
{
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    InstallScreenManager(new ScreenManager);
    GetScreenManager().SetScreenSize(320, 480);
    EXPECT_EQ(InvokeForString("VezerTests.GUILayoutTables:InterruptedLayoutMismatches()", nullptr), "");
    ReleaseScreenManager();
}

// A GUI of controls measured from their contents, laid out again after an edit of a style's
// padding, fixed size or image position, of an image (resized, destroyed, replaced), of a
// content's text or of a style's font: as the same GUI made after the edit.
TEST_F(GUIScripting, ALayoutAfterAStyleImageOrFontEditMeasuresAsAFreshOne)
{
    ASSERT_EQ(GetScreenManagerPtr(), nullptr);
    InstallScreenManager(new ScreenManager);
    GetScreenManager().SetScreenSize(320, 480);
    Font* font = TextTest::MakeBoxFont();
    Font* other = TextTest::MakeDynamicFont();
    void* arguments[] = {ObjectToManagedWrapper(font), ObjectToManagedWrapper(other)};
    EXPECT_EQ(InvokeForString("VezerTests.GUILayoutTables:MeasuredLayoutMismatches(VezerEngine.Font,VezerEngine.Font)", arguments), "");
    DestroyObjectNow(other);
    DestroyObjectNow(font);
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

// Text fields over the tests' keyboard shell: a tap opens the keyboard with the field's text (cut
// to the maximum length), repaints copy the typing back, GUI.changed comes with the keyboard's done;
// a second field takes the keyboard; password fields draw masks, keep the password until done,
// refuse copying and forget it when focus leaves; the two overloads of inverted line mode.
TEST_F(GUIScripting, TextFieldTableMatches)
{
    KeyboardShell shell;
    ApplicationShell* previous = GetApplicationShell();
    SetApplicationShell(&shell);
    EXPECT_EQ(InvokeForString("VezerTests.TextFieldTable:Mismatches()", nullptr), "");
    ASSERT_GE(shell.openings.size(), 3u);
    EXPECT_EQ(shell.openings[0], "'hello' 0 autocorrect ''") << "a one-line field";
    EXPECT_EQ(shell.openings[3], "'secret' 0 autocorrect secure ''") << "the password field";
    // Destroys already handed to the main loop reach this shell.
    PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
    SetApplicationShell(previous);
}

// The built-in skin when the resources list it but cannot give it (no default resources file): the
// passes run without it and the failure is logged once, not on every pass; once the skin is there
// (as a resource loaded later) the next pass draws with it.
TEST_F(GUIScripting, AMissingBuiltinSkinIsReportedOnceAndLoadsWhenItAppears)
{
    const bool madeManager = GetPersistentManagerPtr() == nullptr;
    if (madeManager)
        InitPersistentManager(2);
    const bool filledTable = !GetBuiltinResourceTable().IsFilled();
    if (filledTable)
        InitializeBuiltinResources();
    const BuiltinResourceTable::Entry* entry = GetBuiltinResourceTable().Find(kClassMonoBehaviour, "GameSkin/GameSkin.guiskin");
    ASSERT_NE(nullptr, entry);
    ASSERT_EQ(nullptr, FindObjectByInstanceIDAs<Object>(entry->instanceID));
    const std::string remapped = "library/vezer default resources";
    GetPersistentManager().SetPathRemap(remapped, VEZER_BUILD_DIR "/no such folder/vezer default resources");
    int passes = 3;
    void* arguments[] = {&passes};
    const auto passesWithLog = [&arguments] {
        ConsoleOutput console;
        std::string skins = InvokeForString("VezerTests.BuiltinSkinCalls:SkinsOfPasses(int)", arguments);
        return std::pair(skins, console.Text());
    };
    const auto [skinsWithout, logWithout] = passesWithLog();
    EXPECT_EQ("\n\n\n", skinsWithout);
    EXPECT_EQ(1u, CountInText(logWithout, "GameSkin/GameSkin.guiskin could not be loaded from the resource file!")) << logWithout;

    // The skin appears under the resource's instance ID.
    auto* skin = static_cast<MonoBehaviour*>(CreateObjectOfClass(kClassMonoBehaviour, entry->instanceID, kMemBaseObject, kCreateObjectDefault));
    skin->SetName("GameSkin");
    skin->AssignScript(FindMonoScriptForClass(EngineClass("GUISkin"))->GetInstanceID());
    skin->Reset();
    skin->PostReset();
    skin->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const auto [skinsWith, logWith] = passesWithLog();
    EXPECT_EQ("GameSkin\nGameSkin\nGameSkin\n", skinsWith);
    EXPECT_EQ(0u, CountInText(logWith, "GameSkin/GameSkin.guiskin could not be loaded")) << logWith;

    DestroyObjectNow(skin);
    GetPersistentManager().SetPathRemap(remapped, "");
    if (filledTable)
        GetBuiltinResourceTable().Clear();
    if (madeManager)
        PersistentManager::Destroy();
}
