#include "RecordingSubsystems.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Procedural/ProceduralTestSupport.h"
#include "Runtime/Procedural/SubstanceLinking.h"

namespace
{
using Events_t = std::vector<std::string>;

// Holds what PlayerLoop needs for a full frame. Tests start with an empty event list and no frame
// run, so a test that depends on measured time calls WarmUp first.
class PlayerLoopTest : public PlayerFixture
{
protected:
    // The base fixture goes first, because the installs and game objects below build on it. The
    // list is emptied last, so lines logged while setting up never count as part of a frame.
    void SetUp() override
    {
        PlayerFixture::SetUp();
        InstallRecordingSubsystems();
        InstallRecordingManagers();
        InstallRecordingPhysicsManager();
        InstallManager(kNetworkManagerSlot, "NetworkManager");
        InstallManager(kMasterServerInterfaceSlot, "MasterServerInterface");
        InstallBuildSettings();
        GameObject* scripts = MakeGameObject("Scripts");
        AddBehaviour(*scripts, "script");
        // This script is driven by the update manager, so its "extra Update" comes after the
        // queued messages, well behind "script Update". That lets the tests tell the two update
        // passes apart.
        AddBehaviour(*scripts, "extra", 0, kUsesUpdateManager);
        m_GUI = AddBehaviour(*scripts, "gui", 0, kUsesGUI);
        SetNavMeshManagerInterface(&m_Navigation);
        WatchParticleFrame();
        Events().clear();
    }

    void TearDown() override
    {
        // The callback captures this fixture and reads m_Probe. It has to go before the base class
        // tears the engine down, or a line recorded during that work would run it on a probe that
        // may already be destroyed.
        SetBeforeRecord(nullptr);
        PlayerFixture::TearDown();
    }

    // The particle frame in the recorded lines: a probe system that plays with its emission stopped
    // and no particle. ParticleSystemBeginUpdateAll prepares it and starts its job (jobs pending);
    // ParticleSystemEndUpdateAll drops it from the update list, and it is armed again.
    void WatchParticleFrame()
    {
        GameObject* probe = MakeGameObject("Particle probe");
        m_Probe = static_cast<ParticleSystem*>(AddComponentToGameObject(*probe, kClassParticleSystem));
        m_Probe->Stop();
        // The particle functions log nothing themselves, so their effects are polled just before
        // another line is recorded. A particle line therefore marks the latest point at which the
        // change can have happened: begin shows up directly ahead of "script LateUpdate" because
        // that is the next line logged.
        SetBeforeRecord([this] {
            // Jobs stay pending while several more lines are logged, such as LateUpdate and the
            // audio update. The flag keeps the begin line to one per particle frame.
            if (ParticleSystemJobsPending() && !m_SawBegin)
            {
                m_SawBegin = true;
                Record("ParticleSystemBeginUpdateAll");
            }
            // An index of -1 means the probe is off the update list. Requiring that no jobs are
            // pending as well keeps the end line from being logged while the particle work is
            // still running.
            if (m_Probe->GetUpdateListIndex() == -1 && !ParticleSystemJobsPending())
            {
                m_SawBegin = false;
                Record("ParticleSystemEndUpdateAll");
                // Play puts the probe back on the update list and Stop ends its emission again at
                // once, so it stays without particles and the next frame's end drops it once more.
                // Without this pair only the first frame would show particle lines.
                m_Probe->Play();
                m_Probe->Stop();
            }
        });
    }

    // Runs one frame after moving the clock by realSeconds. The events come back by value, so a
    // test can keep one frame's list while it runs the next, which clears the shared one.
    Events_t RunFrame(double realSeconds, bool noDrawing = false, bool rendering = true)
    {
        Events().clear();
        Advance(realSeconds);
        PlayerLoop(noDrawing, rendering, &m_Hook);
        NoteGameCenterPump();
        return Events();
    }

    // Two frames after the reset: the first keeps time 0 with its one granted fixed step, the second
    // advances 0.02 with one step; the third then measures the clock.
    void WarmUp()
    {
        RunFrame(0.0);
        RunFrame(0.0);
    }

    RecordingNavMeshManager m_Navigation;
    // Logs "FrameHook" when PlayerLoop runs it, which happens twice in a full frame: before the
    // queued messages and after "extra Update".
    RecordingCallback m_Hook{"FrameHook"};
    TestBehaviour* m_GUI = nullptr;
    ParticleSystem* m_Probe = nullptr;
    // True from the logged begin of a particle frame to its logged end.
    bool m_SawBegin = false;
};

// Tells only whether the line occurs, since IndexOf gives -1 for a missing one. Order needs
// IndexOf itself.
bool Has(const Events_t& events, const std::string& line) { return IndexOf(events, line) != -1; }
}

// One frame, every subsystem present, one fixed step, a device that presents right after drawing,
// one queued GUI event.
TEST_F(PlayerLoopTest, OneFrameRunsEveryPassInTheFixedOrder)
{
    // There is no WarmUp here: the very first frame is itself granted one fixed step, so the list
    // below holds the fixed-step loop exactly once. The key event is the one that reaches the
    // script as "gui OnGUI(4)".
    GUIEventRecord key;
    key.type = GUIEventRecord::kKeyDown;
    QueueGUIEvent(key);
    // (the substance system's update, PlayerLoopTest.TheFrameStartsWithTheSubstanceSystem)
    const Events_t expected = {
        "ScreenManager::SetCursorInsideWindow(1)",
        "TimeManager::Update",
        // (the web streams' step and the preload scheduler's step)
        "RendererScene::ApplyPendingChanges",
        // (the temporary render textures age)
        "InputManager::ProcessInput",
        "DelayedCallManager::Update(4)",
        // the fixed-step loop
        "PhysicsManager::RestoreSimulatedTransforms",
        "AudioManager::FixedUpdate",
        "script FixedUpdate",
        "AnimatorFixedEvaluatePass",
        "AnimationManager::Update",
        "PhysicsManager::SimulateFixedStep",
        "AnimatorFixedPosePass",
        "DelayedCallManager::Update(1)",
        "PhysicsManager::Interpolate",
        "gui OnGUI(4)",
        // (the scripts' mouse events)
        "NavMeshManager::Update",
        "script Update",
        "DelayedCallManager::Update(2)",
        "AnimatorEvaluatePass",
        "AnimationManager::Update",
        "AnimatorPosePass",
        "NetworkManager::NetworkUpdate",
        "MasterServerInterface::NetworkUpdate",
        "ParticleSystemBeginUpdateAll",
        "script LateUpdate",
        "DelayedCallManager::Update(2)",
        "AudioManager::Update",
        "UpdateAllParticleEmitters",
        "PhysicsManager::UpdateSkinnedClothScenes",
        "ParticleSystemEndUpdateAll",
        "FrameHook",
        "SendMessage(QueuedSendMessages)",
        "extra Update",
        "FrameHook",
        "UpdateVideoTextures",
        // RenderFrame, then the end-of-frame calls and the present
        "GfxDevice::BeginFrame",
        "CameraManager::RenderOffscreenCameras",
        "CameraManager::RenderCameras",
        "gui OnGUI(7)",
        "DelayedCallManager::Update(32)",
        "GfxDevice::EndFrame",
        "GfxDevice::PresentFrame",
        // end of frame
        "RendererScene::DeleteIntermediateRenderers",
        "ScreenManager::Update",
        "InputManager::InputEndFrame",
        "GameCenterCallbackPump",
        "GfxDevice::ResetFrameStats",
    };
    // The whole lists are compared, so an extra, missing or moved line fails the test. A new pass
    // that logs something has to be added to the list at its place.
    EXPECT_EQ(expected, RunFrame(0.0));
    EXPECT_EQ(1, GetGlobalFrameStamp());
    EXPECT_NE(nullptr, PreloadScheduler::GetIfExists()) << "the frame stepped the preload scheduler";
}

TEST_F(PlayerLoopTest, EveryFrameAgesTheTemporaryRenderTexturesOnce)
{
    CreateTempRenderTexturePool();
    const int before = GetTempRenderTexturePool().GetFrame();
    RunFrame(0.0);
    // The second frame neither draws nor renders, yet it must age the pool too, which makes the
    // difference 2.
    RunFrame(0.02, true, false);
    EXPECT_EQ(before + 2, GetTempRenderTexturePool().GetFrame());
}

TEST_F(PlayerLoopTest, TheFixedLoopRunsOncePerGrantedStepWithThePrePassOnlyBeforeTheFirst)
{
    WarmUp();
    int stepsSeenAtPresent = -1;
    // The count has to be read during the present, because the timers are already zero again when
    // RunFrame returns.
    World().onPresentFrame = [&] { stepsSeenAtPresent = GetFrameTimers()->fixedStepCount; };

    // WarmUp leaves both clocks at 0.02. Adding 0.045 gives 0.065, which covers the steps at 0.04
    // and 0.06 but not the one at 0.08.
    const Events_t two = RunFrame(0.045);  // fixed steps at 0.04 and 0.06
    EXPECT_EQ(1, CountOf(two, "PhysicsManager::RestoreSimulatedTransforms"));
    EXPECT_EQ(2, CountOf(two, "script FixedUpdate"));
    EXPECT_EQ(2, CountOf(two, "PhysicsManager::SimulateFixedStep"));
    EXPECT_EQ(2, CountOf(two, "AudioManager::FixedUpdate"));
    EXPECT_EQ(2, CountOf(two, "DelayedCallManager::Update(1)"));
    EXPECT_EQ(3, CountOf(two, "AnimationManager::Update")) << "twice for physics, once per frame";
    // The inner search starts one past the first "script FixedUpdate" and so finds the second
    // step's. The first step's delayed calls must lie before it.
    EXPECT_LT(IndexOf(two, "DelayedCallManager::Update(1)"), IndexOf(two, "script FixedUpdate", IndexOf(two, "script FixedUpdate") + 1))
        << "each step ends with its delayed calls before the next step begins";
    EXPECT_EQ(2, stepsSeenAtPresent) << "the shell reads the step count when the frame is presented";
    EXPECT_EQ(0, GetFrameTimers()->fixedStepCount) << "the present zeroes the timers";

    // Time is now 0.066 and the next step is due at 0.08, so the loop body must not run at all,
    // including the pass that restores the transforms.
    const Events_t none = RunFrame(0.001);  // the fixed clock is ahead of 0.066
    for (const char* line : {"PhysicsManager::RestoreSimulatedTransforms", "AudioManager::FixedUpdate", "script FixedUpdate", "PhysicsManager::SimulateFixedStep",
                             "DelayedCallManager::Update(1)"})
        EXPECT_FALSE(Has(none, line)) << line;
    EXPECT_TRUE(Has(none, "PhysicsManager::Interpolate")) << "interpolation runs in every frame";
    // The present callback ran again in this frame and overwrote the 2 from the frame before.
    EXPECT_EQ(0, stepsSeenAtPresent);
}

TEST_F(PlayerLoopTest, AtTimeScaleZeroThePhysicsSceneIsUpdatedWithoutTimeEveryFrame)
{
    WarmUp();
    GetTimeManager().SetTimeScale(0.0f);
    // Real time moves by 0.1, but scaled time stands still and no fixed step is granted. The
    // zero-time update takes the loop's place, between the start-up delayed calls and the
    // interpolation.
    const Events_t frame = RunFrame(0.1);
    EXPECT_LT(IndexOf(frame, "DelayedCallManager::Update(4)"), IndexOf(frame, "PhysicsManager::ZeroTimeStep"));
    EXPECT_LT(IndexOf(frame, "PhysicsManager::ZeroTimeStep"), IndexOf(frame, "PhysicsManager::Interpolate"));
    EXPECT_FALSE(Has(frame, "PhysicsManager::SimulateFixedStep"));
    // A second frame shows that the update is repeated and does not happen just once when the
    // scale changes.
    EXPECT_TRUE(Has(RunFrame(0.1), "PhysicsManager::ZeroTimeStep"));
}

// The steps that depend on the loop's flags, the device and the subsystems' answers.
TEST_F(PlayerLoopTest, ConditionalStepsFollowTheirConditions)
{
    // One row of the table: a change to the world, the two PlayerLoop flags, and the lines that
    // must or must not appear. The order of the lines is not checked here.
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and reach
        // the engine through globals.
        void (*arrange)();
        bool noDrawing;
        bool rendering;
        Events_t present;
        Events_t absent;
    };
    // Some rows pin down what happens when something is absent. With no input manager, for
    // instance, the cursor still counts as inside the window, so the screen manager is told 1.
    const Case cases[] = {
        {"no drawing: the end-of-frame calls run without drawing or presenting", [] {}, true, true,
         {"DelayedCallManager::Update(32)", "UpdateVideoTextures"},
         {"ScreenManager::SetCursorInsideWindow(1)", "GfxDevice::BeginFrame", "CameraManager::RenderCameras", "gui OnGUI(7)", "GfxDevice::EndFrame",
          "GfxDevice::PresentFrame"}},
        {"not rendering", [] {}, false, false,
         {"ScreenManager::Update"},
         {"RendererScene::ApplyPendingChanges", "PhysicsManager::UpdateSkinnedClothScenes", "UpdateVideoTextures",
          "CameraManager::RenderCameras", "DelayedCallManager::Update(32)", "GfxDevice::PresentFrame"}},
        {"a device in an invalid state skips drawing but still ends and presents the frame", [] { World().deviceValid = false; }, false, true,
         {"GfxDevice::BeginFrame", "GfxDevice::HandleInvalidState", "DelayedCallManager::Update(32)", "GfxDevice::EndFrame", "GfxDevice::PresentFrame"},
         {"PhysicsManager::UpdateSkinnedClothScenes", "UpdateVideoTextures", "CameraManager::RenderCameras", "gui OnGUI(7)"}},
        {"a device already inside its frame is not begun again", [] { RecordingDevice().SetInsideFrame(true); }, false, true,
         {"CameraManager::RenderCameras"}, {"GfxDevice::BeginFrame"}},
        {"no animator manager", [] { DestroyAnimatorManager(); }, false, true, {"AnimationManager::Update"},
         {"AnimatorFixedEvaluatePass", "AnimatorFixedPosePass", "AnimatorEvaluatePass", "AnimatorPosePass"}},
        {"the cursor outside the screen", [] { GetInputManager().SetMousePosition(Vector2f(641.0f, 20.0f)); }, false, true,
         {"ScreenManager::SetCursorInsideWindow(0)"}, {}},
        {"no input manager", [] { DestroyObjectNow(GetManagerInSlot(kInputManagerSlot)); SetManagerInSlot(kInputManagerSlot, nullptr); }, false,
         true, {"ScreenManager::SetCursorInsideWindow(1)", "ScreenManager::Update"}, {"InputManager::ProcessInput", "InputManager::InputEndFrame"}},
        {"no screen manager", [] { ReleaseScreenManager(); }, false, true, {"InputManager::ProcessInput"},
         {"ScreenManager::SetCursorInsideWindow(1)", "ScreenManager::Update"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Brings back what an earlier row took away, such as the input manager that the last row
        // expects to find again. It must come before arrange, or it would undo the row's own
        // change.
        InstallRecordingSubsystems();
        GetBuildSettings().usesOnMouseEvents = true;
        c.arrange();
        ConsoleOutput console;  // the device-lost line
        const Events_t frame = RunFrame(0.0, c.noDrawing, c.rendering);
        for (const std::string& line : c.present)
            EXPECT_TRUE(Has(frame, line)) << line;
        for (const std::string& line : c.absent)
            EXPECT_FALSE(Has(frame, line)) << line;
    }
}

// The substance system's update is the frame's first step: a deferred present, the frame's
// second event, finds the input changes no rebuild followed already dropped.
TEST_F(PlayerLoopTest, TheFrameStartsWithTheSubstanceSystem)
{
    SubstanceSystem* system = GetSubstanceSystem();
    ASSERT_NE(system, nullptr);
    SubstanceArchive* archive = NewObject<SubstanceArchive>();
    archive->SetPackageData(ProceduralTest::TilesPackageBytes());
    auto* texture = NewObject<ProceduralTexture>();
    // The cast comes before the shift because moving a 32-bit value by 32 bits is undefined. The
    // identifier ends up in the upper half, with the lower half zero.
    texture->SetSubstanceTextureUID(uint64_t(ProceduralTest::kChecker) << 32);
    auto* material = NewObject<ProceduralMaterial>();
    material->SetPackage(archive);
    material->GetInputs() = ProceduralTest::TilesInputs();
    material->GetTextureReferences().push_back(PPtr<ProceduralTexture>(texture));
    material->ResolveReferences(0);
    PackSubstances({material});
    ASSERT_NE(material->GetRenderHandle(), nullptr);

    // Presents are deferred so that one falls near the start of a frame. The first frame is still
    // presented at once, so two frames are needed before a present is left waiting for the third.
    World().presentsImmediately = false;
    RunFrame(0.0); // presented at once
    RunFrame(0.0); // presented at the start of the next
    const float value[4] = {1, 1, 1, 1};
    material->SetInputVector("colourA", value);
    // The change must still be queued here, otherwise the 0 seen at the present would prove
    // nothing.
    ASSERT_EQ(system->GetPendingInputsSize(), 1);
    // Starts at a value the queue size cannot take, so the 0 expected below also shows that the
    // callback ran.
    int pendingAtPresent = -1;
    World().onPresentFrame = [&] { pendingAtPresent = system->GetPendingInputsSize(); };
    const Events_t frame = RunFrame(0.001);
    // Index 0 is the cursor line, so the present is the second event. The substance update logs
    // nothing, and the emptied queue is the evidence that it ran earlier still.
    EXPECT_EQ(IndexOf(frame, "GfxDevice::PresentFrame"), 1);
    EXPECT_EQ(pendingAtPresent, 0);
    // The callback refers to local variables, so it is taken off before the test ends.
    World().onPresentFrame = nullptr;
    // The material goes first because it refers to the texture and the archive. The list type is
    // spelled out because the three pointers have different types and none could be deduced.
    for (Object* object : std::initializer_list<Object*>{material, texture, archive})
        DestroyObjectNow(object);
}

TEST_F(PlayerLoopTest, ADeviceLostFrameLogsThatItSkippedRendering)
{
    World().deviceValid = false;
    ConsoleOutput console;
    RunFrame(0.0);
    EXPECT_TRUE(console.Contains("Skipped rendering frame because GfxDevice is in invalid state (device lost)"));
}

TEST_F(PlayerLoopTest, ADeferredPresentHappensAtTheStartOfTheNextFrame)
{
    World().presentsImmediately = false;
    const Events_t first = RunFrame(0.0);
    EXPECT_EQ(1, CountOf(first, "GfxDevice::PresentFrame")) << "the very first frame is presented at once";
    // With deferred presents the statistics are reset at the start of the frame instead of at its
    // end.
    EXPECT_LT(IndexOf(first, "GfxDevice::ResetFrameStats"), IndexOf(first, "TimeManager::Update"));
    EXPECT_GT(IndexOf(first, "GfxDevice::PresentFrame"), IndexOf(first, "GfxDevice::EndFrame"));

    const Events_t second = RunFrame(0.0);
    EXPECT_FALSE(Has(second, "GfxDevice::PresentFrame")) << "drawn now, presented next frame";

    int stepsSeen = -1;
    World().onPresentFrame = [&] { stepsSeen = GetFrameTimers()->fixedStepCount; };
    const Events_t third = RunFrame(0.001);  // no fixed step in this frame
    ASSERT_EQ(1, CountOf(third, "GfxDevice::PresentFrame"));
    EXPECT_EQ(Events_t({"ScreenManager::SetCursorInsideWindow(1)", "GfxDevice::PresentFrame", "GfxDevice::ResetFrameStats",
                        "TimeManager::Update"}),
              Events_t(third.begin(), third.begin() + 4));
    // The second frame had one fixed step and this one has none, so a 1 can only come from the
    // second frame. A 0 would mean the timers had been cleared or replaced before the present.
    EXPECT_EQ(1, stepsSeen) << "the presented frame's timers are those of the frame drawn before";
    EXPECT_EQ(1, CountOf(third, "GfxDevice::ResetFrameStats")) << "no reset at the end of the frame";
}

TEST_F(PlayerLoopTest, ScriptUpdateRunsBetweenTheGUIEventsAndTheFrameAnimation)
{
    GUIEventRecord press;
    press.type = GUIEventRecord::kMouseDown;
    QueueGUIEvent(press);
    const Events_t frame = RunFrame(0.0);
    const int update = IndexOf(frame, "script Update");
    // Checked on its own because a missing line gives -1, which would pass the less-than test that
    // follows.
    EXPECT_NE(-1, IndexOf(frame, "gui OnGUI(0)"));
    EXPECT_LT(IndexOf(frame, "gui OnGUI(0)"), update);
    EXPECT_LT(update, IndexOf(frame, "AnimatorEvaluatePass"));
    EXPECT_LT(IndexOf(frame, "ParticleSystemBeginUpdateAll"), IndexOf(frame, "script LateUpdate"));
    EXPECT_LT(IndexOf(frame, "script LateUpdate"), IndexOf(frame, "SendMessage(QueuedSendMessages)"));
    EXPECT_LT(IndexOf(frame, "SendMessage(QueuedSendMessages)"), IndexOf(frame, "CameraManager::RenderCameras"));
}

TEST_F(PlayerLoopTest, ATextFieldTakingFocusDuringTheFrameResetsTheAxesAtItsEnd)
{
    // A text field drawn in the frame's repaint (which first clears the flag) has focus.
    m_GUI->onGUI = [](TestBehaviour&) {
        // Sets the flag during the repaint, after the frame has cleared it, so the frame's end
        // sees a focus that was not there before.
        GetInputManager().SetTextFieldInput(true);
        return false;
    };
    const Events_t focused = RunFrame(0.0);
    EXPECT_EQ(IndexOf(focused, "InputManager::InputEndFrame") + 1, IndexOf(focused, "InputManager::ResetInputAxes"));
    // The handler sets the flag in this frame too, but the field had focus at the end of the last
    // one, and only the change from no focus to focus resets the axes.
    EXPECT_FALSE(Has(RunFrame(0.0), "InputManager::ResetInputAxes")) << "a field that already had focus resets nothing";
}

TEST_F(PlayerLoopTest, AFrameStartedInsideAFrameLogsAndReturnsAtOnce)
{
    bool inner = false;
    int nested = 0;
    m_Hook.onRun = [&] {
        // The hook runs twice per frame, and the counter lets only the first run start a nested
        // frame. It is not reset, so the later frame in this test starts none.
        if (nested++ == 0)
            inner = PlayerLoop(false, true, nullptr);
    };
    ConsoleOutput console;
    const Events_t frame = RunFrame(0.0);
    // The nested call returns true although it did no work, so the result does not tell a refused
    // frame from a normal one.
    EXPECT_TRUE(inner);
    EXPECT_TRUE(console.Contains("PlayerLoop called recursively!"));
    EXPECT_EQ(1, CountOf(frame, "TimeManager::Update")) << "the nested call did nothing";
    EXPECT_EQ(2, CountOf(frame, "FrameHook")) << "the outer frame went on";
    EXPECT_TRUE(Has(frame, "GameCenterCallbackPump"));
    // Shows that the mark which refuses nested frames is cleared when the outer frame ends.
    EXPECT_EQ(1, CountOf(RunFrame(0.0), "TimeManager::Update")) << "the next frame runs normally";
}

TEST_F(PlayerLoopTest, AFrameWithNoSubsystemsRunsTheScriptsAndDelayedCalls)
{
    RemoveRecordingSubsystems();
    DestroyObjectNow(GetManagerInSlot(kInputManagerSlot));
    // The slot is emptied as well, so the loop finds no manager there instead of a pointer to a
    // destroyed one.
    SetManagerInSlot(kInputManagerSlot, nullptr);
    SetNavMeshManagerInterface(nullptr);
    // The particle frame is the engine's own, always there.
    const Events_t frame = RunFrame(0.0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. No "gui" line is expected, since no event is queued and nothing is drawn.
    EXPECT_EQ((Events_t{"TimeManager::Update", "DelayedCallManager::Update(4)", "PhysicsManager::RestoreSimulatedTransforms", "script FixedUpdate",
                        "PhysicsManager::SimulateFixedStep", "DelayedCallManager::Update(1)", "PhysicsManager::Interpolate", "script Update",
                        "DelayedCallManager::Update(2)", "NetworkManager::NetworkUpdate", "MasterServerInterface::NetworkUpdate", "ParticleSystemBeginUpdateAll",
                        "script LateUpdate", "DelayedCallManager::Update(2)", "PhysicsManager::UpdateSkinnedClothScenes",
                        "ParticleSystemEndUpdateAll", "FrameHook",
                        "extra Update", "FrameHook", "DelayedCallManager::Update(32)"}),
              frame);
}

// Delayed calls of every run reach scripts at their place in the frame.
TEST_F(PlayerLoopTest, DelayedCallsOfEachModeRunAtTheirPlaceInTheFrame)
{
    WarmUp();
    GameObject* owner = MakeGameObject("Owner");
    static const char* const kNames[] = {"call mode 1", "call mode 2", "call mode 4", "call mode 32", "call mode 10"};
    // The last entry combines 2 and 8 into 10: a call for the per-frame pass that may not run in
    // the frame it was made in.
    const int modes[] = {kRunFixedFrameRate, kRunDynamicFrameRate, kRunStartupFrame, kEndOfFrame, kRunDynamicFrameRate | kWaitForNextFrame};
    for (int i = 0; i < 5; ++i)
        GetDelayedCallManager().CallDelayed([](Object*, void* name) { Record(static_cast<const char*>(name)); }, owner, 0.0f,
                                            const_cast<char*>(kNames[i]), 0.0f, nullptr, modes[i]);
    // The 0.02 grants one fixed step after WarmUp. Without a step, the call with mode 1 would have
    // no pass to run in.
    const Events_t frame = RunFrame(0.02);
    // Demands that the call is logged directly behind its pass. For mode 2, which has two passes
    // per frame, IndexOf finds the first, the one after "script Update".
    auto after = [&](const char* call, const char* run) { return IndexOf(frame, call) == IndexOf(frame, run) + 1; };
    EXPECT_TRUE(after("call mode 4", "DelayedCallManager::Update(4)"));
    EXPECT_TRUE(after("call mode 1", "DelayedCallManager::Update(1)"));
    EXPECT_TRUE(after("call mode 2", "DelayedCallManager::Update(2)"));
    EXPECT_EQ(IndexOf(frame, "call mode 2") + 1, IndexOf(frame, "call mode 10")) << "mode 8 waits for the next frame: this one";
    EXPECT_TRUE(after("call mode 32", "DelayedCallManager::Update(32)"));
    EXPECT_LT(IndexOf(frame, "gui OnGUI(7)"), IndexOf(frame, "call mode 32"));
}

// The input manager in slot 1 reads its new state at the start of the frame and ends its frame
// after rendering.
TEST_F(PlayerLoopTest, TheFrameProcessesTheInputAndEndsTheInputFrame)
{
    InputManager& input = GetInputManager();
    const int right = InputKeyNameToKeyCode("right");
    input.SetKeyState(right, true);
    int key = -1;
    // The queued messages are sent after the input is read and before the input frame ends, so the
    // key-down can be seen there. The -1 would remain if the callback never ran.
    World().onSendQueuedMessages = [&] { key = input.GetKeyDown(right) ? 1 : 0; };
    const Events_t frame = RunFrame(0.0);
    EXPECT_EQ(1, key) << "the key went down this frame";
    // The key is still held, so the axis stays at 1 after the frame, while the key-down lasts for
    // one frame only.
    EXPECT_EQ(1.0f, input.GetAxisRaw("Horizontal"));
    EXPECT_FALSE(input.GetKeyDown(right)) << "the frame's end cleared the key-down";
    EXPECT_LT(IndexOf(frame, "InputManager::ProcessInput"), IndexOf(frame, "script Update"));
    EXPECT_GT(IndexOf(frame, "InputManager::InputEndFrame"), IndexOf(frame, "GfxDevice::PresentFrame"));
}
