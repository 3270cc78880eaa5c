/*
 * Replaces the player's subsystem calls with tables of captureless lambdas that turn each command
 * into a line of text passed to Record, so a test can compare the order of calls. Queries mostly
 * record nothing and answer from World(), the one mutable state that the tables and the tests
 * share. InstallRecordingHooks resets that state and then registers every table;
 * InstallRecordingManagers is a separate step that swaps two manager objects in their slots.
 */
#include "RecordingHooks.h"

namespace
{
// Entries bind to the struct's fields by position, so their order must follow its declaration.
// Swapping two entries of the same signature would still compile and record the wrong name. Both
// initialise steps report success, LoadLevelAsync hands back no operation, and the two lambdas
// that return false leave no line.
const LoadingHooks kLoading = {
    [] { Record("PathNamePersistentManager"); },
    [](const std::string& from, const std::string& to) { Record("SetPathRemap(" + from + " -> " + to + ")"); },
    [] { Record("InitializeEngine"); return true; },
    [] { Record("InitializeEngineGraphics"); return true; },
    [](const char* file) { Record(std::string("PreloadGlobalManagers(") + file + ")"); return std::string(); },
    [](const char* file) { Record(std::string("PlayerLoadGlobalManagers(") + file + ")"); return std::string(); },
    [] { Record("AwakeLoadedManagers"); },
    [](const std::string&, const std::string&, int, int, bool) -> AsyncOperation* { Record("LoadLevelAsync"); return nullptr; },
    [](void*, void*) { Record("LoadLevelObjects"); },
    [] { Record("UnloadUnusedAssetsAndTime"); },
    nullptr,
    [](const std::string&) { return false; },
    [] { Record("VezerWebStream::UpdateAll"); },
    [] { Record("PreloadScheduler::UpdateMainThread"); },
    [] { Record("PreloadScheduler::WaitForAll"); },
    [] { return false; },
    [] { Record("PreloadScheduler::Stop"); },
    [] { Record("PreloadScheduler::Destroy"); },
    [] { Record("ShutdownEngineManagers"); },
    [] { Record("PersistentManager::Destroy"); },
};

const ScriptingHooks kScripting = {
    [](int mouseUsed, int one) { Record("DoSendMouseEvents(" + std::to_string(mouseUsed) + ", " + std::to_string(one) + ")"); },
    [] { Record("ShutdownScriptingRuntime"); },
};

// The three queries read World() at the time of the call, so a test can change an answer in the
// middle of a frame, for instance from onPresentFrame.
const GfxDeviceHooks kGfxDevice = {
    [] { return World().presentsImmediately; },
    [] { return World().deviceValid; },
    [] { return World().insideFrame; },
    [] { Record("GfxDevice::BeginFrame"); },
    [] { Record("GfxDevice::EndFrame"); },
    [] {
        Record("GfxDevice::PresentFrame");
        // Runs after the line is recorded, so whatever the callback records follows it. The test
        // is needed because calling an empty std::function throws.
        if (World().onPresentFrame)
            World().onPresentFrame();
    },
    [] { Record("GfxDevice::ResetFrameStats"); },
    [] { Record("GfxDevice::HandleInvalidState"); },
    [] { Record("RenderTexture::UpdateTemporaryTextures"); },
};

// Flags are written as digits: an inside value of true records
// "ScreenManager::SetCursorInsideWindow(1)".
const ScreenManagerHooks kScreen = {
    [] { return World().screenWidth; },
    [] { return World().screenHeight; },
    [](bool inside) { Record(std::string("ScreenManager::SetCursorInsideWindow(") + (inside ? "1" : "0") + ")"); },
    [](bool allow) { Record(std::string("ScreenManager::SetAllowCursorLock(") + (allow ? "1" : "0") + ")"); },
    [] { Record("ScreenManager::Update"); },
};

const RenderLoopHooks kRenderLoop = {
    [] { Record("RendererScene::ApplyPendingChanges"); },
    [] { Record("CameraManager::RenderOffscreenCameras"); },
    [] { Record("CameraManager::RenderCameras"); },
    [] { Record("UpdateRenderersBeforeCull"); },
    [] { Record("RendererScene::DeleteIntermediateRenderers"); },
};

const VideoTextureHooks kVideo = {
    [] { Record("UpdateVideoTextures"); },
    [] { Record("PauseVideoTextures"); },
    [] { Record("ReloadVideoTextures"); },
};

const SkinnedMeshHooks kSkinned = {
    [] { Record("UpdateVisibleSkinnedMeshes"); },
};

// Only x and w reach the line, so two states that differ just in y or z record the same text.
const PhysicsHooks kPhysics = {
    [](const XorshiftState& state) { Record("Cloth seed " + std::to_string(state.x) + " " + std::to_string(state.w)); },
};

const AudioHooks kAudio = {
    [] { Record("AudioManager::FixedUpdate"); },
    [] { Record("AudioManager::Update"); },
    [](bool paused) { Record(std::string("SetAudioPaused(") + (paused ? "1" : "0") + ")"); },
};

const AnimationHooks kAnimation = {
    [] {
        Record("AnimationManager::Update");
        if (World().onAnimationUpdate)
            World().onAnimationUpdate();
    },
};

const AnimatorHooks kAnimator = {
    [] { return World().animatorExists; },
    [] { Record("AnimatorManager::FixedPrePhysics"); },
    [] { Record("AnimatorManager::FixedPostPhysics"); },
    [] { Record("AnimatorManager::FramePrePass"); },
    [] { Record("AnimatorManager::FramePostPass"); },
};

const ParticleHooks kParticles = {
    [] { Record("ParticleSystemBeginUpdateAll"); },
    [] { Record("ParticleSystemEndUpdateAll"); },
    [] { Record("UpdateAllParticleEmitters"); },
    [](int index, const XorshiftState& state) {
        // Index 2 with x = 5 and w = 9 records "Emitter seed 2: 5 9".
        Record("Emitter seed " + std::to_string(index) + ": " + std::to_string(state.x) + " " + std::to_string(state.w));
    },
};

const GUIHooks kGUI = {
    [] { Record("GUIEventDispatcherProcessQueue"); },
    [] { return World().mouseUsedByGUI; },
    [] { Record("PruneTextGeneratorCache"); },
    [] { Record("RepaintGUI"); },
};

// Only the address is used, as a non-null handle for a present system; the value is never read. It
// is not const because the hook returns a plain void*.
int gSubstance = 0;
const ProceduralMaterialHooks kSubstance = {
    []() -> void* { return World().substanceSystem ? &gSubstance : nullptr; },
    [](void* system, int flags) { Record("SubstanceSystemUpdate(" + std::to_string(flags) + ")"); },
};

const InputHooks kInput = {
    [](float& x, float& y) {
        x = World().mouseX;
        y = World().mouseY;
    },
    [] { Record("InputManager::ProcessInput"); },
    [] { Record("InputManager::InputEndFrame"); },
    [] { return World().textFieldInput; },
    [] { Record("InputManager::ResetInputAxes"); },
    [](bool requested) {
        // Stored as well as recorded, so the query at the end of this table returns the last
        // requested value.
        World().quitRequested = requested;
        Record(std::string("InputManager::SetQuitRequested(") + (requested ? "1" : "0") + ")");
    },
    [] { return World().quitRequested; },
};

// The two stats hooks leave the caller's request pointer untouched.
const ShellHooks kShell = {
    [] { Record("HideTouchScreenKeyboard"); },
    [] {
        Record("SendMessage(QueuedSendMessages)");
        if (World().onSendQueuedMessages)
            World().onSendQueuedMessages();
    },
    [] { Record("GameCenterCallbackPump"); },
    [] { Record("ResetTouchesAndAcceleration"); },
    [] { Record("PlayerPrefs::Sync"); },
    [](HardwareStatsRequest**) { Record("SendHardwareStats"); },
    [](HardwareStatsRequest**) { Record("ReleaseStatsRequest"); },
    [](int rate) { Record("SetFrameIntervalFromTargetFPS(" + std::to_string(rate) + ")"); },
};
}

RecordingWorld& World()
{
    // Built on the first call and shared by reference from then on, so changes last until the next
    // install.
    static RecordingWorld world;
    return world;
}

void InstallRecordingHooks()
{
    // Drops the previous test's answers and callbacks. Settings made before this call are lost, so
    // a test must set World() after it.
    World() = RecordingWorld{};
    // The calls differ only in the pointer's type, which tells the tables apart. The tables have
    // static storage, so these pointers stay valid while the program runs.
    SetPlayerHooks(&kLoading);
    SetPlayerHooks(&kScripting);
    SetPlayerHooks(&kGfxDevice);
    SetPlayerHooks(&kScreen);
    SetPlayerHooks(&kRenderLoop);
    SetPlayerHooks(&kVideo);
    SetPlayerHooks(&kSkinned);
    SetPlayerHooks(&kPhysics);
    SetPlayerHooks(&kAudio);
    SetPlayerHooks(&kAnimation);
    SetPlayerHooks(&kAnimator);
    SetPlayerHooks(&kParticles);
    SetPlayerHooks(&kGUI);
    SetPlayerHooks(&kSubstance);
    SetPlayerHooks(&kInput);
    SetPlayerHooks(&kShell);
}

void InstallRecordingManagers()
{
    // The old managers are reached through their slots, so they are destroyed before the slots are
    // overwritten below.
    DestroyObjectNow(GetManagerInSlot(kTimeManagerSlot));
    DestroyObjectNow(GetManagerInSlot(kDelayedCallManagerSlot));
    SetManagerInSlot(kTimeManagerSlot, NewObject<RecordingTimeManager>());
    SetManagerInSlot(kDelayedCallManagerSlot, NewObject<RecordingDelayedCallManager>());
}
