#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ScriptHostTestSupport.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Mono/SendMouseEvents.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "MonoTestSupport.h"
#include "Common/CountInText.h"

namespace
{
// The script class's method is the test assembly's recorder, which journals its arguments.
class SendMouseEventsTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_Saved = manager->GetWellKnownClasses().doSendMouseEvents;
        manager->GetWellKnownClasses().doSendMouseEvents = FindWellKnownMethod("VezerTests", "MouseEventsRecorder", "DoSendMouseEvents");
        ASSERT_NE(manager->GetWellKnownClasses().doSendMouseEvents, nullptr);
        TakeJournal();
    }
    void TearDown() override
    {
        manager->GetWellKnownClasses().doSendMouseEvents = m_Saved;
        if (m_BuildSettings != nullptr)
        {
            SetManagerInSlot(kBuildSettingsSlot, nullptr);
            DestroyObjectNow(m_BuildSettings);
        }
        ScriptHostTest::TearDown();
    }

    BuildSettings& InstallBuildSettings()
    {
        m_BuildSettings = static_cast<BuildSettings*>(CreateObjectOfClass(kClassBuildSettings, 0, kMemManager, kCreateObjectDefault));
        m_BuildSettings->AwakeAfterLoad(kDidLoadFromDisk);
        SetManagerInSlot(kBuildSettingsSlot, m_BuildSettings);
        return *m_BuildSettings;
    }

    decltype(WellKnownScriptClasses::doSendMouseEvents) m_Saved = nullptr;
    BuildSettings* m_BuildSettings = nullptr;
};
}

TEST_F(SendMouseEventsTest, TheScriptsLearnWhetherTheGUIHoldsTheMouse)
{
    SendMouseEventsToScripts(false);
    SendMouseEventsToScripts(true);
    EXPECT_EQ(TakeJournal(), "DoSendMouseEvents(0, 1)|DoSendMouseEvents(1, 1)");
}

TEST_F(SendMouseEventsTest, ThePlayerLoopSendsThemOnceAFrameWhileAScriptUsesMouseEvents)
{
    BuildSettings& settings = InstallBuildSettings();
    settings.usesOnMouseEvents = true;
    const bool madeDispatcher = GetGUIEventDispatcherPtr() == nullptr;
    CreateGUIEventDispatcher();
    // A GUI behaviour that uses every press it gets.
    auto* gui = static_cast<TestHeater*>(NewTestObject(kClassTestHeater));
    gui->onGUI = [] { return GetIMGUIState().GetCurrentEvent().type == GUIEventRecord::kMouseDown; };
    GUIEventDispatcherAddBehaviour(gui->guiNode);

    RunFrames(1);
    std::string journal = TakeJournal();
    EXPECT_EQ(CountInText(journal, "DoSendMouseEvents(0, 1)"), 1) << journal;
    GUIEventRecord press;
    press.type = GUIEventRecord::kMouseDown;
    QueueGUIEvent(press);
    RunFrames(1);
    journal = TakeJournal();
    EXPECT_EQ(CountInText(journal, "DoSendMouseEvents(1, 1)"), 1) << journal;
    DestroyObjectNow(gui);
    if (madeDispatcher)
        DestroyGUIEventDispatcher();

    settings.usesOnMouseEvents = false;
    RunFrames(1);
    journal = TakeJournal();
    EXPECT_EQ(CountInText(journal, "DoSendMouseEvents"), 0) << journal;
}

namespace
{
// The engine's SendMouseEvents over a scene of screen rectangles (VezerTests.MouseScene): camera 0
// covers 100 x 100 pixels; A covers its left half and B its right half, both on layer 0 at distance
// 1. Each frame sets the pointer and button 0, sends the messages and ends the input frame.
class MouseMessages : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        ASSERT_NE(manager->GetWellKnownClasses().doSendMouseEvents, nullptr);
        m_Previous = GetManagerInSlot(kInputManagerSlot);
        input = static_cast<InputManager*>(ProduceObject<InputManager>(kMemDefault, kCreateObjectDefault));
        SetManagerInSlot(kInputManagerSlot, input);
        for (const char* name : {"A", "B", "Body", "Child", "G", "H"})
            AddScript(NewGameObject(name), Script("MouseMessageRecorder"));
        NewScene();
    }

    void TearDown() override
    {
        InvokeStatic("VezerTests.MouseScene:Uninstall()", nullptr);
        Frame(-1.0f, -1.0f, false);  // nothing pressed or under the pointer for the next test
        SetManagerInSlot(kInputManagerSlot, m_Previous);
        DeleteObjectWithLabel(input);
        ScriptHostTest::TearDown();
    }

    // An empty scene, and a frame with the button up and nothing under the pointer.
    void NewScene()
    {
        InvokeStatic("VezerTests.MouseScene:Install()", nullptr);
        Frame(-1.0f, -1.0f, false);
    }

    int Camera(int cullingMask = -1, int eventMask = -1, float farClipPlane = 1000.0f, int clearFlags = 1, bool hasTargetTexture = false)
    {
        float width = 100.0f;
        float height = 100.0f;
        void* args[] = {&width, &height, &cullingMask, &eventMask, &farClipPlane, &clearFlags, &hasTargetTexture};
        return *static_cast<int*>(mono_object_unbox(InvokeStatic("VezerTests.MouseScene:AddCamera(single,single,int,int,single,int,bool)", args)));
    }

    void Collider(int camera, const char* name, float x, float width = 50.0f, int layer = 0, const char* body = "", float distance = 1.0f)
    {
        float y = 0.0f;
        float height = 100.0f;
        void* args[] = {&camera, Text(name), &layer, Text(body), &x, &y, &width, &height, &distance};
        InvokeStatic("VezerTests.MouseScene:AddCollider(int,string,int,string,single,single,single,single,single)", args);
    }

    void Element(int camera, const char* name, float x, float width = 50.0f)
    {
        float y = 0.0f;
        float height = 100.0f;
        void* args[] = {&camera, Text(name), &x, &y, &width, &height};
        InvokeStatic("VezerTests.MouseScene:AddElement(int,string,single,single,single,single)", args);
    }

    // The two halves of camera 0.
    void TwoColliders()
    {
        const int camera = Camera();
        Collider(camera, "A", 0.0f);
        Collider(camera, "B", 50.0f);
    }

    // The messages of one frame, "|"-joined.
    std::string Frame(float x, float y, bool held, bool mouseUsedByGUI = false)
    {
        input->SetMousePosition(Vector2f(x, y));
        input->SetKeyState(MouseButtonKey(0), held);
        SendMouseEventsToScripts(mouseUsedByGUI);
        input->InputEndFrame();
        return TakeJournal();
    }

    static MonoString* Text(const char* text) { return mono_string_new(mono_domain_get(), text); }

    InputManager* input = nullptr;

private:
    Object* m_Previous = nullptr;
};
} // namespace

TEST_F(MouseMessages, PressAndReleaseOnOneColliderSendPressAndReleaseBeforeEnterAndOver)
{
    TwoColliders();
    EXPECT_EQ(Frame(25.0f, 50.0f, true), "A.OnMouseDown|A.OnMouseEnter|A.OnMouseOver");
    EXPECT_EQ(Frame(25.0f, 50.0f, false), "A.OnMouseUpAsButton|A.OnMouseUp|A.OnMouseOver");
    EXPECT_EQ(Frame(25.0f, 50.0f, true), "A.OnMouseDown|A.OnMouseOver");
    EXPECT_EQ(Frame(25.0f, 50.0f, true), "A.OnMouseDrag|A.OnMouseOver");
    EXPECT_EQ(Frame(25.0f, 50.0f, false), "A.OnMouseUpAsButton|A.OnMouseUp|A.OnMouseOver");
    EXPECT_EQ(Frame(150.0f, 50.0f, false), "A.OnMouseExit");  // outside the camera's pixels
    EXPECT_EQ(Frame(150.0f, 50.0f, false), "");
}

TEST_F(MouseMessages, APressDragsItsObjectAndReleasesThereWhereverThePointerIs)
{
    TwoColliders();
    EXPECT_EQ(Frame(25.0f, 50.0f, true), "A.OnMouseDown|A.OnMouseEnter|A.OnMouseOver");
    EXPECT_EQ(Frame(75.0f, 50.0f, true), "A.OnMouseDrag|A.OnMouseExit|B.OnMouseEnter|B.OnMouseOver");
    EXPECT_EQ(Frame(75.0f, 50.0f, true), "A.OnMouseDrag|B.OnMouseOver");
    EXPECT_EQ(Frame(75.0f, 50.0f, false), "A.OnMouseUp|B.OnMouseOver");
    EXPECT_EQ(Frame(75.0f, 50.0f, false), "B.OnMouseOver");
}

// Layer 2 is never hit; the mask is culling AND event mask; no ray without a positive far plane;
// the ray reaches no further than the far plane.
TEST_F(MouseMessages, RaysHitOnlyTheCamerasLayersWithinTheFarPlaneAndNeverLayerTwo)
{
    const float kNaN = std::nanf("");
    const struct
    {
        int layer;
        int cullingMask;
        int eventMask;
        float farClipPlane;
        const char* messages;
    } cases[] = {
        {0, -1, -1, 1000.0f, "A.OnMouseEnter|A.OnMouseOver"},
        {2, -1, -1, 1000.0f, ""},
        {2, 1 << 2, 1 << 2, 1000.0f, ""},
        {3, 1 << 3, -1, 1000.0f, "A.OnMouseEnter|A.OnMouseOver"},
        {3, 1 << 3, 1 << 4, 1000.0f, ""},
        {3, -1, 1 << 3, 1000.0f, "A.OnMouseEnter|A.OnMouseOver"},
        {0, -1, 0, 1000.0f, ""},
        {0, -1, -1, 1.0f, "A.OnMouseEnter|A.OnMouseOver"},
        {0, -1, -1, 0.5f, ""},
        {0, -1, -1, 0.0f, ""},
        {0, -1, -1, -5.0f, ""},
        {0, -1, -1, kNaN, ""},
    };
    for (const auto& c : cases)
    {
        NewScene();
        Collider(Camera(c.cullingMask, c.eventMask, c.farClipPlane), "A", 0.0f, 50.0f, c.layer);
        EXPECT_EQ(Frame(25.0f, 50.0f, false), c.messages) << "layer " << c.layer << " masks " << c.cullingMask << "/" << c.eventMask << " far " << c.farClipPlane;
    }
}

// GUI elements are their own slot, sent first; a camera without event mask still finds them, and
// the last camera that finds one wins.
TEST_F(MouseMessages, GUIElementsAreTrackedApartAndTheLastCameraWins)
{
    const int first = Camera(-1, 0);
    Element(first, "G", 0.0f);
    Collider(first, "A", 0.0f);
    EXPECT_EQ(Frame(25.0f, 50.0f, true), "G.OnMouseDown|G.OnMouseEnter|G.OnMouseOver");
    EXPECT_EQ(Frame(25.0f, 50.0f, false), "G.OnMouseUpAsButton|G.OnMouseUp|G.OnMouseOver");

    NewScene();
    Element(Camera(), "G", 0.0f);
    const int second = Camera(-1, -1, 1000.0f, 3);
    Element(second, "H", 0.0f);
    Collider(second, "A", 0.0f);
    EXPECT_EQ(Frame(25.0f, 50.0f, false), "H.OnMouseEnter|H.OnMouseOver|A.OnMouseEnter|A.OnMouseOver");
}

// A later camera without a hit covers the earlier camera's hit when it clears colour (1 skybox, 2
// solid colour); depth-only and nothing leave it.
TEST_F(MouseMessages, ALaterCameraThatClearsColourHidesEarlierHits)
{
    const struct
    {
        int clearFlags;
        const char* messages;
    } cases[] = {{1, ""}, {2, ""}, {3, "A.OnMouseEnter|A.OnMouseOver"}, {4, "A.OnMouseEnter|A.OnMouseOver"}};
    for (const auto& c : cases)
    {
        NewScene();
        Collider(Camera(), "A", 0.0f);
        Collider(Camera(-1, -1, 1000.0f, c.clearFlags), "B", 50.0f);
        EXPECT_EQ(Frame(25.0f, 50.0f, false), c.messages) << "clear flags " << c.clearFlags;
    }
    // A later camera's own hit replaces the earlier one.
    NewScene();
    Collider(Camera(), "A", 0.0f);
    Collider(Camera(-1, -1, 1000.0f, 3), "B", 0.0f);
    EXPECT_EQ(Frame(25.0f, 50.0f, false), "B.OnMouseEnter|B.OnMouseOver");
}

TEST_F(MouseMessages, ACollidersRigidbodyTakesTheMessagesAndTextureCamerasAreSkipped)
{
    Collider(Camera(), "Child", 0.0f, 50.0f, 0, "Body");
    EXPECT_EQ(Frame(25.0f, 50.0f, true), "Body.OnMouseDown|Body.OnMouseEnter|Body.OnMouseOver");
    EXPECT_EQ(Frame(25.0f, 50.0f, false), "Body.OnMouseUpAsButton|Body.OnMouseUp|Body.OnMouseOver");

    NewScene();
    Collider(Camera(-1, -1, 1000.0f, 1, true), "A", 0.0f);
    EXPECT_EQ(Frame(25.0f, 50.0f, true), "");
}

// While the GUI holds the pointer nothing is under it: the object under it leaves, a held press
// still drags and releases, but is no click.
TEST_F(MouseMessages, WhileTheGUIHoldsThePointerAPressEndsWithoutAClick)
{
    TwoColliders();
    EXPECT_EQ(Frame(25.0f, 50.0f, true), "A.OnMouseDown|A.OnMouseEnter|A.OnMouseOver");
    EXPECT_EQ(Frame(25.0f, 50.0f, true, true), "A.OnMouseDrag|A.OnMouseExit");
    EXPECT_EQ(Frame(25.0f, 50.0f, false, true), "A.OnMouseUp");
    EXPECT_EQ(Frame(25.0f, 50.0f, false), "A.OnMouseEnter|A.OnMouseOver");
}

TEST_F(MouseMessages, APressedObjectDestroyedGetsNoDragOrRelease)
{
    TwoColliders();
    EXPECT_EQ(Frame(25.0f, 50.0f, true), "A.OnMouseDown|A.OnMouseEnter|A.OnMouseOver");
    void* args[] = {Text("A")};
    InvokeStatic("VezerTests.MouseScene:Destroy(string)", args);
    EXPECT_EQ(Frame(75.0f, 50.0f, true), "B.OnMouseEnter|B.OnMouseOver");
    EXPECT_EQ(Frame(75.0f, 50.0f, false), "B.OnMouseOver");
}
