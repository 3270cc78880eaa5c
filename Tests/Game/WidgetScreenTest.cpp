/*
 * Gives the script host a screen of fixed size and a physics manager of its own, and plays checks
 * over numbered frames. SetUp remembers the physics manager it displaced and whether it had to
 * create the screen manager, and TearDown puts both back before the base class takes the host
 * down. Derived fixtures load their scripts after this SetUp and then call RunStages.
 */
#include "WidgetScreenTest.h"

#include "Classes/PlayerWiring.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/GfxDevice/ScreenManager.h"

void WidgetScreenTest::SetUp()
{
    GameScriptTest::SetUp();
    if (HasFatalFailure())
        return;
    // A screen manager that already exists is reused and outlives the test; only one created here
    // is released in TearDown.
    if (GetScreenManagerPtr() == nullptr)
    {
        CreateScreenManager();
        m_OwnScreen = true;
    }
    ScreenManagerIPhone* screen = GetScreenManagerIPhone();
    ASSERT_NE(screen, nullptr) << "another screen manager is installed";
    screen->SetNativeResolution(kScreenWidth, kScreenHeight);
    SetCameraWindowRect(Rectf(0.0f, 0.0f, float(kScreenWidth), float(kScreenHeight)));
    m_SavedPhysics = GetManagerInSlot(kPhysicsManagerSlot);
    m_Physics = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
    m_Physics->Reset();
    m_Physics->AwakeAfterLoad(kDefaultAwakeFromLoad);
    SetManagerInSlot(kPhysicsManagerSlot, m_Physics);
}

void WidgetScreenTest::TearDown()
{
    if (m_Physics != nullptr)
    {
        // The saved manager returns to the slot first, so the slot never holds the destroyed one.
        SetManagerInSlot(kPhysicsManagerSlot, m_SavedPhysics);
        DestroyObjectNow(m_Physics);
        m_Physics = nullptr;
    }
    if (m_OwnScreen)
        ReleaseScreenManager();
    m_OwnScreen = false;
    GameScriptTest::TearDown();
}

void WidgetScreenTest::AddGameScripts(std::initializer_list<const char*> names)
{
    // A failed ASSERT leaves only this helper, so the calling test carries on with the failure
    // recorded.
    for (const char* name : names)
        ASSERT_NE(GameScript(name), nullptr) << name;
}

void WidgetScreenTest::AddGameTestScripts(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        ASSERT_NE(GameTestScript(name), nullptr) << name;
}

void WidgetScreenTest::RunStages(const char* start, const char* at, std::initializer_list<int> stages)
{
    // Any answer but an empty string is a failure text; here it ends the run before a frame is
    // played.
    ASSERT_EQ(RunQuietly(start), "") << lastConsole;
    int frame = 0;
    for (int stage : stages)
    {
        // Stages count frames from the start, not from each other, so they must ascend: {1, 2, 6}
        // runs 1, 1 and 4 frames.
        RunFrames(stage - frame);
        frame = stage;
        // EXPECT lets the later stages run after a failed one, so one run reports them all.
        EXPECT_EQ(RunQuietly(at, {std::to_string(stage)}), "") << "after frame " << stage << "\n" << lastConsole;
    }
}
