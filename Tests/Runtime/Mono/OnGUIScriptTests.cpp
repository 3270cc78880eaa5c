// C# "OnGUI" through the real dispatcher and player loop: called once per pass of a frame (layout,
// then input or repaint), a behaviour destroyed by another's handler skipped, the authorization
// dialog alone receiving events while it exists; and managed GUIContent read natively.
#include <gtest/gtest.h>

#include <string>

#include "ScriptHostTestSupport.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIWindowList.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ConvertManagedGUIContent.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Common/ConsoleOutput.h"

namespace
{
// Gives scripts the type of the event that is current at the moment of the call, so a journal
// entry can name its pass. The answer is -1 when there is no IMGUI state.
int NativeEventType()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? state->currentEvent->type : -1;
}

std::string Narrow(const UTF16String& text)
{
    std::string out;
    for (int i = 0; i < text.length; ++i)
        out += char(text.text[i]);
    return out;
}

// "text|tooltip|image ID|ID of the texture the GUI draws for the image (0 for none)".
MonoString* NativeConvert(MonoObject* content)
{
    const GUIContent& converted = ConvertManagedGUIContent(content);
    // The ID comes from the content and the texture from a lookup, so the two can differ: once a
    // texture with ID 12 is destroyed, the string ends in "12|0".
    const Texture* drawn = GUIContentImage(converted);
    return NewManagedString((Narrow(converted.text) + "|" + Narrow(converted.tooltip) + "|" + std::to_string(converted.image) + "|" +
                             std::to_string(drawn != nullptr ? drawn->GetInstanceID() : 0))
                                .c_str());
}

const InternalCallEntry kGUITestCalls[] = {
    {"VezerTests.GUINatives::EventType", VEZER_ICALL(NativeEventType)},
    {"VezerTests.GUINatives::Convert", VEZER_ICALL(NativeConvert)},
};

class OnGUIScriptTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the check is
        // needed before anything here uses the script host.
        if (HasFatalFailure())
            return;
        // The initialiser of a function-local static runs once, so the table is registered a
        // single time per process however many tests use the fixture.
        static const bool registered = [] {
            RegisterInternalCallTable(kGUITestCalls);
            return true;
        }();
        (void)registered;
        m_MadeDispatcher = GetGUIEventDispatcherPtr() == nullptr;
        CreateGUIEventDispatcher();
        TakeJournal();
    }
    void TearDown() override
    {
        // A test that stops early can leave a request pending. It is answered as refused and the
        // manager reset while the script host is still installed; the base TearDown removes the
        // host.
        GetUserAuthorizationManager().FinishUserAuthorization(false);
        GetUserAuthorizationManager().ShowUserAuthorizationDialog();
        GetUserAuthorizationManager().Reset();
        if (m_MadeDispatcher)
            DestroyGUIEventDispatcher();
        ScriptHostTest::TearDown();
    }
    // The label serves as the object's name and as the prefix of the script's journal entries:
    // "a(8)" is the recorder labelled a, called with event type 8.
    MonoBehaviour& Recorder(const char* label)
    {
        MonoBehaviour* behaviour = AddScript(NewGameObject(label), Script("GUIRecorder"));
        SetLabel(*behaviour, label);
        return *behaviour;
    }

    // Stays false when SetUp gives up early or finds a dispatcher already there; TearDown then
    // leaves the dispatcher alone.
    bool m_MadeDispatcher = false;
};
} // namespace

TEST_F(OnGUIScriptTest, EachPassOfAFrameCallsOnGUIOnceAndADestroyedBehaviourIsSkipped)
{
    MonoBehaviour& a = Recorder("a");
    MonoBehaviour& b = Recorder("b");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "a(8)|b(8)|b(7)|a(7)") << "layout in ring order, repaint from the back";
    GUIEventRecord press;
    press.type = GUIEventRecord::kMouseDown;
    // The queued press adds two passes to the next frame, a layout of its own and the press (type
    // 0); the layout and repaint pair of a frame without input follows.
    QueueGUIEvent(press);
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "a(8)|b(8)|a(0)|b(0)|a(8)|b(8)|b(7)|a(7)") << "the press's passes, then the repaint's";

    MonoObject* instance = a.GetInstance();
    MonoClassField* victim = mono_class_get_field_from_name(mono_object_get_class(instance), "victim");
    ASSERT_NE(victim, nullptr);
    // A reference field takes the object pointer itself, not the address of a variable holding it.
    mono_field_set_value(instance, victim, ObjectToManagedWrapper(&b));
    // Read now, because the reference b must not be used once the frame has destroyed the object.
    const int bID = b.GetInstanceID();
    RunFrames(1);
    EXPECT_EQ(DereferencePPtr(bID), nullptr) << "a destroyed b in its layout call";
    EXPECT_EQ(TakeJournal(), "a(8)|a(7)") << "b is called no more, in that event or after";
}

TEST_F(OnGUIScriptTest, WhileTheAuthorizationDialogIsShownItAloneGetsTheEvents)
{
    // Called for its effect: the script asset exists, but the test adds no behaviour from it. The
    // one that writes "dialog" to the journal appears only after the request.
    Script("UserAuthorizationDialog");
    Recorder("a");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "a(8)|a(7)");
    UserAuthorizationManager& authorization = GetUserAuthorizationManager();
    AsyncOperation* request = authorization.RequestUserAuthorization(4);
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "dialog(8)|dialog(7)") << "the dialog object exists: only it is called";
    authorization.FinishUserAuthorization(true);
    request->Release();
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "a(8)|a(7)") << "answered: the dialog is gone";
}

TEST_F(OnGUIScriptTest, AManagedContentIsReadByPositionAndANullOneIsLoggedAsEmpty)
{
    MonoString* text = NewManagedString("Press");
    MonoString* tooltip = NewManagedString("Starts");
    Object* texture = CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault);
    texture->Reset();
    MonoObject* wrapper = ObjectToManagedWrapper(texture);
    const std::string id = std::to_string(texture->GetInstanceID());
    // In this order: each conversion starts afresh, so an image never outlives its content.
    struct Case
    {
        const char* what;
        const char* method;
        MonoObject* image;
        MonoString* tooltip;
        std::string expected;
    } cases[] = {
        {"no image", "Converted", nullptr, tooltip, "Press|Starts|0|0"},
        {"an image; a null tooltip reads as empty", "Converted", wrapper, nullptr, "Press||" + id + "|" + id},
        {"no image after one", "Converted", nullptr, tooltip, "Press|Starts|0|0"},
        {"a content of a class derived from GUIContent", "ConvertedDerived", wrapper, tooltip, "Press|Starts|" + id + "|" + id},
    };
    for (const Case& c : cases)
    {
        // Strings and objects are passed as the pointers themselves, and a null pointer arrives as
        // a C# null.
        void* arguments[] = {text, c.image, c.tooltip};
        const std::string method = std::string("VezerTests.GUIContentCalls:") + c.method + "(string,VezerEngine.Texture,string)";
        EXPECT_EQ(InvokeForString(method.c_str(), arguments), c.expected) << c.what;
    }
    {
        ConsoleOutput console;
        EXPECT_EQ(InvokeForString("VezerTests.GUIContentCalls:ConvertedNull()", nullptr), "||0|0") << "after a content with an image";
        EXPECT_TRUE(console.Contains("GUIContent is null. Use GUIContent.none.")) << console.Text();
    }
    DestroyObjectNow(texture);
    void* destroyed[] = {text, wrapper, nullptr};
    EXPECT_EQ(InvokeForString("VezerTests.GUIContentCalls:Converted(string,VezerEngine.Texture,string)", destroyed), "Press||" + id + "|0")
        << "a destroyed image keeps its ID and draws nothing";
}

// A window function that throws: the exception is logged, and the event's end still releases the
// pinned function, skin and style of the declaration.
TEST_F(OnGUIScriptTest, AThrowingWindowFunctionStillHasItsHandlesReleased)
{
    // A reference into the manager's table, so the assignment below replaces the method the engine
    // calls for window functions until the saved one is put back at the end.
    ScriptingMethod*& callWindow = manager->GetWellKnownClasses().callGUIWindowDelegate;
    ScriptingMethod* saved = callWindow;
    callWindow = FindWellKnownMethod("VezerTests", "GUIWindowThrower", "CallWindowDelegate");
    ASSERT_NE(callWindow, nullptr);
    IMGUIState& state = GetIMGUIState();
    ScriptingHost& host = GetScriptingHost();
    // Three pinned strings stand in for the function, skin and style. The test does not free them
    // itself: the window has to.
    uint32_t pinned[3];
    for (uint32_t& handle : pinned)
        handle = host.NewPinnedGCHandle(ScriptingObjectOf(reinterpret_cast<MonoObject*>(NewManagedString("pinned"))));
    // The window is declared during layout and its function runs in GUIEndWindows under repaint,
    // so the event type is switched between the two steps.
    state.GetCurrentEvent().type = GUIEventRecord::kLayout;
    GUIDoWindow(state, 3, Rectf(0, 0, 10, 10), pinned[0], GUIWindowTitle(), pinned[2], pinned[1], false, false);
    {
        ConsoleOutput console;
        state.GetCurrentEvent().type = GUIEventRecord::kRepaint;
        GUIClipBeginOnGUI(state.clipState, state.GetCurrentEvent());
        GUIEndWindows(state, true);
        GUIClipEndOnGUI(state.clipState, state.GetCurrentEvent());
        EXPECT_TRUE(console.Contains("the window function failed")) << console.Text();
    }
    // The entry shows that the function was entered with window ID 3 and the object behind
    // pinned[0] before it threw.
    EXPECT_EQ(TakeJournal(), "window 3 pinned");
    const GUIWindow* window = state.windows->Find(3);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowFunction, 0u);
    EXPECT_EQ(window->skin, 0u);
    EXPECT_EQ(window->style, 0u);
    // Drops the window list so that window 3 does not stay behind; the pointer window leads into
    // that list and is invalid from here on.
    state.windows.reset();
    callWindow = saved;
}

// On a screen narrower than 385 pixels the engine's dialog refuses the pending request as it
// starts: the request completes, nothing is granted, and an error says why.
TEST_F(OnGUIScriptTest, TheAuthorizationDialogRefusesOnAScreenTooSmall)
{
    const bool madeScreen = GetScreenManagerPtr() == nullptr;
    if (madeScreen)
        InstallScreenManager(new ScreenManager);
    // 384 is one pixel under the limit, the widest screen that is still refused.
    GetScreenManager().SetScreenSize(384, 320);
    UserAuthorizationManager& authorization = GetUserAuthorizationManager();
    // With the grants cleared first, the HasUserAuthorization check at the end can only reflect
    // this request.
    authorization.SetGrantedModes(0);
    AsyncOperation* request = authorization.RequestUserAuthorization(2);
    // The engine's own class; the earlier dialog test uses the VezerTests class of the same name.
    MonoClass* dialogClass = EngineClass("UserAuthorizationDialog");
    ASSERT_NE(dialogClass, nullptr);
    MonoScript* dialog = CreateMonoScriptForClass(dialogClass);
    ASSERT_NE(dialog, nullptr);
    bool logged = false;
    {
        ConsoleOutput console;
        AddScript(NewGameObject("dialog"), dialog);
        RunFrames(2);
        logged = console.Contains("too small");
    }
    EXPECT_TRUE(logged);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(authorization.GetAuthorizationRequest(), 0);
    EXPECT_FALSE(authorization.HasUserAuthorization(2));
    request->Release();
    // CreateMonoScriptForClass was called directly, so the fixture has no record of this script
    // asset and the test destroys it.
    DestroyObjectNow(dialog);
    if (madeScreen)
        ReleaseScreenManager();
}
