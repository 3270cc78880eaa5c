/*
 * Runs a player from start-up to quit: it opens the data folder, brings the engine up in two
 * stages, loads levels, turns the main loop and tears everything down. The expected order is
 * InitEngineStatics, the stage without graphics, the graphics stage, PlayerLoadFirstLevel, then
 * PlayerLoop per frame until QuitEngine answers true. Level loads are queued on the preload
 * scheduler and come back through the finisher object here, which leads a replacing load to
 * PlayerFinishLoadingLevel. Managers are fetched again after steps that may replace them, and
 * tested for null. Frame, level and timing state sits in file-level globals without locks.
 */
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Misc/Player.h"

#include <cmath>
#include <cstdlib>
#include <pthread.h>
#include <sys/stat.h>
#include <set>
#include <utility>
#include <vector>

#include "Platform/AbsoluteTime.h"
#include "Platform/DeviceInfo.h"
#include "Platform/PlayerPrefs.h"
#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectModelStart.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/GameCenterBindings.h"
#include "Runtime/ExportGenerated/WWWBindings.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "Runtime/Misc/BehaviourManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/EngineStartAndShutdown.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/KeptObjects.h"
#include "Runtime/NavMesh/INavMeshManager.h"
#include "Runtime/Misc/PlayerControl.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Mono/GarbageCollectSharedAssets.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/SendMouseEvents.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"
#include "Runtime/Dynamics/ClothRandom.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Procedural/SubstanceSystem.h"
#include "Runtime/Serialize/LevelLoadFinisher.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Serialize/SaveAndLoadHelper.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"
#include "Runtime/Utilities/Word.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// ---------------------------------------------------------------------------------------------
// State

constexpr int kPausedState = 2;
// The persistent manager of a player: files are found by path name.
constexpr int kPathNamePersistentManager = 2;
// The same name GetLevelPathAndAssetPath builds for level index 0.
constexpr const char* kFirstLevelSharedAssets = "sharedassets0.assets";
// Twenty milliseconds, so a caller that does nothing but PlayerSleep turns at most about 50 times
// a second.
constexpr double kPlayerSleepSeconds = 0.02;

struct PlayerState
{
    // Set for the length of PlayerLoop; a nested call sees it and returns before touching any
    // frame state.
    bool inLoop = false;
    bool presentedOnce = false;
    // A frame has been drawn but not shown yet: RenderFrame sets this, PresentFrame clears it.
    bool presentPending = false;
    // 0 while running. A non-zero value pauses the audio; kPausedState also releases the cursor
    // and is the value scripts are told of as paused.
    int pauseState = 0;
};

// Three states are possible: an index of 0 or more for a level of the build settings, a negative
// index with streamedLevel set for a streamed level, and a negative index without it for no level.
struct LoadedLevelRecord
{
    int levelIndex = -1;
    bool streamedLevel = false;
    std::string loadedStreamedLevelName;
    // Noted when the name is resolved and moved to loadedStreamedLevelName when the load finishes,
    // because the finisher receives an index and a path but not the level's name.
    std::string requestedStreamedLevelName;

    // Also empties the global list of kept objects, so a call in the middle of a game would let
    // those objects go with the next replacing load.
    void Reset(int index)
    {
        levelIndex = index;
        GetKeptObjects().clear();
        streamedLevel = false;
        loadedStreamedLevelName.clear();
        requestedStreamedLevelName.clear();
    }
};

PlayerState gPlayer;
LoadedLevelRecord gLevel;
// Sums since the last PresentFrame, which zeroes them.
FrameTimers gFrameTimers = {};
int gGlobalFrameStamp = 0;
int gTargetFrameRate = -1;
uintptr_t gMainThreadHandle = 0;
// Together these two flags make start and shutdown one-time: InitEngineStatics does nothing after
// a shutdown, as the first flag stays set.
bool gEngineStaticsInitialized = false;
bool gEngineStaticsShutDown = false;


// A section of the frame timed into one accumulator, from its start to End() or its scope's end.
// A section that begins where another ends starts from that one's end reading, so two adjacent
// sections read the clock three times, not four (a reading costs tens of nanoseconds here).
class TimedSection
{
public:
    explicit TimedSection(FrameTimers::Section section) : TimedSection(section, GetAbsoluteTimeTicks()) {}
    // Starts from a reading already taken. If behaviours start at 100 and End() reads 250, they
    // get 150 ticks; the next section starts at 250 and, ending at 300, gets 50, with no gap
    // between the two.
    TimedSection(FrameTimers::Section section, uint64_t startTicks) : m_Section(section), m_Start(startTicks) {}
    ~TimedSection()
    {
        // Without this test a section ended by hand would be added a second time.
        if (!m_Ended)
            End();
    }
    // A copy would have its own m_Ended and add the same stretch again.
    TimedSection(const TimedSection&) = delete;
    TimedSection& operator=(const TimedSection&) = delete;

    // Ends the section now; answers the reading taken, the start of the section right after.
    uint64_t End()
    {
        const uint64_t now = GetAbsoluteTimeTicks();
        // Adds rather than assigns, as some sections run more than once per frame: kAnimation, for
        // example, in the fixed steps and again in the dynamic update.
        gFrameTimers.ticks[m_Section] += now - m_Start;
        m_Ended = true;
        return now;
    }

private:
    FrameTimers::Section m_Section;
    uint64_t m_Start;
    bool m_Ended = false;
};

// The cast is unchecked, so the slot must hold a GameManager. Callers test the result for null.
GameManager* ManagerInSlot(int slot) { return static_cast<GameManager*>(GetManagerInSlot(slot)); }

void RunDelayedCalls(int mask)
{
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->Update(mask);
}

// ---------------------------------------------------------------------------------------------
// Levels

// A game object with its components and, depth first, its children's game objects, and everything
// these reference.
void CollectHierarchyIds(GameObject& gameObject, std::set<int>& ids)
{
    CollectReferencedIds(gameObject, ids);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentAtIndex(i))
            CollectReferencedIds(*component, ids);
    // Without a Transform the walk ends at this game object. A child is followed only when it has
    // a game object, since GetGameObject() returns a reference.
    if (Transform* transform = static_cast<Transform*>(GetComponentExact(gameObject, kClassTransform)))
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i); child != nullptr && child->GetGameObjectPtr() != nullptr)
                CollectHierarchyIds(child->GetGameObject(), ids);
}

// What a kept object takes along through a level load: for a game object (or a component) its
// whole hierarchy, and everything these reference.
void CollectKeptObjectIds(int instanceID, std::set<int>& ids)
{
    Object* object = DereferencePPtr(instanceID);
    if (object == nullptr)
        return;
    // A component stands for its game object, so keeping one component keeps the hierarchy below
    // it. An asset, or a component without a game object, contributes itself through the caller
    // and its references through the last line.
    GameObject* gameObject = DynamicObjectCast<GameObject>(object);
    if (gameObject == nullptr && object->IsDerivedFrom(kClassComponent))
        gameObject = static_cast<Component*>(object)->GetGameObjectPtr();
    if (gameObject != nullptr)
        CollectHierarchyIds(*gameObject, ids);
    // The set drops duplicates, so whatever the hierarchy walk has already gathered does no harm
    // here.
    CollectReferencedIds(*object, ids);
}

// The generators that every level load re-seeds, so that a level runs from the same random state
// however it was reached.
void ReseedLevelGenerators()
{
    // The seed is a constant, which is what makes the state the same after each call.
    SetClothRandomState(SeededXorshiftState(1));
    ReseedLegacyParticleGenerators();
}

// The player's end of the loads it queues.
class PlayerLevelLoadFinisher : public LevelLoadFinisher
{
public:
    void FinishReplacingLevelLoad(int levelIndex, const std::string& levelPath, LoadedObjectQueue& queue) override
    {
        PlayerFinishLoadingLevel(levelIndex, levelPath, queue);
    }
    // The level record is not touched here, so the loaded level's index and name stay what they
    // were.
    void FinishAdditiveLevelLoad(const std::string& levelPath, LoadedObjectQueue& queue) override { LoadLevelAdditiveObjects(levelPath, queue); }
    // No "OnLevelWasLoaded" for the first level; the player resets the time once it is loaded.
    void FinishFirstLevelLoad(LoadedObjectQueue& queue) override
    {
        LoadFirstLevelObjects(queue);
        ReseedLevelGenerators();
    }
    void UnloadUnusedAssets() override { CollectUnusedAssets(true); }
};

// Queued loads are handed a reference to this object, so it must outlive them; static storage sees
// to that.
PlayerLevelLoadFinisher gLevelLoadFinisher;

// The player as the scripting API reaches it.
class ScriptedPlayerControl final : public PlayerControl
{
public:
    AsyncOperation* LoadLevelAsync(const std::string& levelName, int levelIndex, bool additive, bool mustCompleteNextFrame) override
    {
        std::string levelPath;
        std::string assetPath;
        int resolvedIndex = -1;
        // The failure is already logged by then; the caller gets null and nothing is queued.
        if (!GetLevelPathAndAssetPath(levelName, levelIndex, levelPath, assetPath, resolvedIndex))
            return nullptr;
        // For a streamed level resolvedIndex is -1, and PlayerFinishLoadingLevel takes a negative
        // index to mean just that.
        return ::LoadLevelAsync(levelPath, assetPath, resolvedIndex, additive ? kLoadLevelAdditive : kLoadLevelReplacing, mustCompleteNextFrame,
                                gLevelLoadFinisher);
    }
    AsyncOperation* UnloadUnusedAssets() override { return CreateUnloadUnusedAssetsOperation(gLevelLoadFinisher); }
    int GetLoadedLevel() override { return ApplicationGetLoadedLevel(); }
    std::string GetLoadedLevelName() override { return ApplicationGetLoadedLevelName(); }
    int GetLevelCount() override { return ApplicationGetLevelCount(); }
    bool IsLoadingLevel() override { return ApplicationGetIsLoadingLevel(); }
    bool CanStreamedLevelBeLoadedByName(const std::string& levelName) override { return ApplicationCanStreamedLevelBeLoadedByName(levelName); }
    int GetTargetFrameRate() override { return ApplicationGetTargetFrameRate(); }
    void SetTargetFrameRate(int rate) override { ApplicationSetTargetFrameRate(rate); }
    bool GetRunInBackground() override { return ApplicationGetRunInBackground(); }
    void SetRunInBackground(bool value) override { ApplicationSetRunInBackground(value); }
};

ScriptedPlayerControl gPlayerControl;

// ---------------------------------------------------------------------------------------------
// Frame steps

bool DevicePresentsImmediately()
{
    // No device counts as one that presents at once, so PlayerLoop then looks for no pending
    // frame.
    GfxDevice* device = GetGfxDevicePtr();
    return device == nullptr || device->PresentsImmediately();
}

// No device counts as valid. An answer of false therefore means that a device exists, which
// RenderFrame relies on.
bool DeviceIsValid()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device == nullptr || device->IsValidState();
}

void ResetDeviceFrameStats()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ResetFrameStats();
}

void UpdateCursorInsideWindow()
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr)
        return;
    const InputManager* input = GetInputManagerPtr();
    // Without an input manager the position is (0, 0), which counts as inside. Both edges belong
    // to the window: at a width of 800, x = 800 is inside and 801 is not.
    const float x = input != nullptr ? input->GetMousePosition().x : 0.0f;
    const float y = input != nullptr ? input->GetMousePosition().y : 0.0f;
    const float width = float(screen->GetWidth());
    const float height = float(screen->GetHeight());
    const bool inside = x >= 0.0f && x <= width && y >= 0.0f && y <= height;
    screen->SetCursorInsideWindow(inside);
}

// Called when the player pauses and when it quits: the cursor then counts as outside the window
// and may no longer be locked.
void ReleaseCursor()
{
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        screen->SetCursorInsideWindow(false);
        screen->SetAllowCursorLock(false);
    }
}

bool TextFieldInput()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetTextFieldInput();
}

// Zeroing the timers here makes the present the boundary between two measured frames. Flag and
// timers are cleared even without a device.
void PresentFrame()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->PresentFrame();
    gPlayer.presentPending = false;
    gFrameTimers = FrameTimers{};
}

// Draws a frame without showing it; that is left to PresentAfterDrawIfNeeded or to the start of
// the next PlayerLoop.
void RenderFrame()
{
    GfxDevice* device = GetGfxDevicePtr();
    // A frame that is already open is carried on with. The matching EndFrame is in PlayerLoop,
    // after the end-of-frame calls.
    if (device != nullptr && !device->IsInsideFrame())
        device->BeginFrame();
    if (!DeviceIsValid())
    {
        LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0, "", 1494, kLogLog, 0);
        // The device is not null here, as DeviceIsValid answers true without one. The early return
        // leaves presentPending as it was.
        device->HandleInvalidState();
        return;
    }
    if (CameraManager* cameras = GetCameraManagerPtr())
    {
        // Offscreen cameras go first, so that their pictures are ready when the other cameras
        // draw; the GUI is painted last, over the result.
        cameras->RenderOffscreenCameras();
        cameras->RenderCameras();
    }
    RepaintGUI();
    gPlayer.presentPending = true;
}

// The very first frame is presented at once even on a device that presents at the start of the
// next frame.
void PresentAfterDrawIfNeeded(bool presentImmediately)
{
    // On a device that presents late, showing the first frame here also clears presentPending, so
    // the next PlayerLoop does not show it again.
    if (presentImmediately || !gPlayer.presentedOnce)
        PresentFrame();
    gPlayer.presentedOnce = true;
}

// Tells the scripts that the player is about to quit and lets them object. Answers false when one
// cancelled; a forced quit sends the same message but ignores the objection.
bool PrepareApplicationQuit(bool forced)
{
    // Without player settings the quit is granted at once, with no message to scripts and none of
    // the steps below.
    if (GetManagerInSlotRaw(kPlayerSettingsSlot) == nullptr)
        return true;
    InputManager* input = GetInputManagerPtr();
    // Raised before the message, so that a handler can lower it to cancel the quit; it is read
    // back afterwards.
    if (input != nullptr)
        input->SetShouldQuit(true);
    SendMessageToAllGameObjects(kOnApplicationQuit, kMessageParamNone, 0);
    // Without an input manager a quit is never cancelled.
    input = GetInputManagerPtr();
    if (!forced && input != nullptr && !input->GetShouldQuit())
        return false;
    ReloadVideoTextures();
    if (GameManager* network = ManagerInSlot(kNetworkManagerSlot))
        network->NetworkOnApplicationQuit();
    if (GameManager* masterServer = ManagerInSlot(kMasterServerInterfaceSlot))
        masterServer->NetworkOnApplicationQuit();
    ReleaseCursor();
    // Reached only when the quit goes ahead, so a cancelled quit does not stop the scheduler.
    PreloadScheduler::Stop();
    return true;
}
}

// ---------------------------------------------------------------------------------------------
// Engine life cycle

void InitEngineStatics()
{
    if (gEngineStaticsInitialized)
        return;
    gEngineStaticsInitialized = true;
    // The thread that makes the first call is recorded as the main thread, so that call must come
    // from it.
    CurrentThread::RecordMainThread();
    gMainThreadHandle = uintptr_t(CurrentThread::Handle());
    SetUpCurrentThreadMemory();
    StartObjectModelStatics();
    // Runs the shutdown at process exit as well; if it was called by hand before, its flag turns
    // this second run into nothing.
    std::atexit(ShutdownEngineStatics);
}

void ShutdownEngineStatics()
{
    if (!gEngineStaticsInitialized || gEngineStaticsShutDown)
        return;
    // Set before the cleanups, so that a shutdown reached from one of them returns at once.
    gEngineStaticsShutDown = true;
    RunStaticCleanups();
    ClearCurrentDirectory();
    MemoryManagerInstance().ReleaseDeferredFreeQueue();
    // Comes last, after the steps that may still free memory on this thread.
    TearDownCurrentThreadMemory();
}

// The first stage, for what needs no graphics device. Answers false when mainData is missing, the
// engine's thread state cannot be set up or the settings fail to load, with the reason printed to
// the console.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder)
{
    const std::string mainDataPath = JoinPath(dataFolder, kMainDataFileName);
    if (!IsRegularFile(mainDataPath))
    {
        ConsolePrintf("No mainData file was found, quitting player!\n");
        if (const char* found = NonRegularFileKind(mainDataPath))
            ConsolePrintf("'%s' is %s, not a data file\n", mainDataPath.c_str(), found);
        else
            ConsolePrintf("'%s' cannot be read: %s\n", mainDataPath.c_str(), FileReadProblem(mainDataPath).c_str());
        return false;
    }
    if (GetPersistentManagerPtr() == nullptr)
        InitPersistentManager(kPathNamePersistentManager);
    // Must precede the loads below, which pass mainData and the built-in extra file as relative
    // names.
    SetCurrentDirectory(dataFolder);
    PersistentManager& persistentManager = GetPersistentManager();
    // The keys are in lower case, while the targets keep their real case, which matters on a
    // case-sensitive file system.
    persistentManager.SetPathRemap("library/vezer default resources", JoinPath(applicationFolder, "Data/vezer default resources"));
    persistentManager.SetPathRemap(ToLowerCopy("Resources/vezer_builtin_extra"), "Resources/vezer_builtin_extra");
    // Loads from these files fail one object at a time, later and without naming the file: a file
    // that is not there or cannot be read is named now, once.
    const std::pair<std::string, const char*> builtinFiles[] = {
        {JoinPath(applicationFolder, "Data/vezer default resources"), "the engine's built-in resources"},
        {JoinPath(dataFolder, "Resources/vezer_builtin_extra"), "the standard shaders"},
    };
    // A problem found here is logged and the start goes on, unlike a missing mainData, which ends
    // it.
    for (const auto& [path, holds] : builtinFiles)
    {
        const std::string problem = FileReadProblem(path);
        if (!problem.empty())
            ErrorString(Format("The built-in resource file '%s' cannot be read: %s; %s are missing", path.c_str(), problem.c_str(), holds).c_str());
    }

    if (!InitEngineThreadState())
    {
        ConsolePrintf("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    std::string error;
    PreloadGlobalManagers(error, kMainDataFileName);
    if (!error.empty())
    {
        ConsolePrintf("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

// The second stage, after PlayerInitEngineNoGraphics has set up the persistent manager and the
// settings. The graphics state must exist before the global managers are loaded.
bool PlayerInitEngineGraphics(bool)
{
    if (!InitEngineGraphicsState())
    {
        ConsolePrintf("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    if (ApplicationShell* shell = GetApplicationShell())
        shell->SendHardwareStats();
    std::string error;
    PlayerLoadGlobalManagers(error, kMainDataFileName);
    if (!error.empty())
    {
        ConsolePrintf("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    return true;
}

void PlayerLoadFirstLevel()
{
    // Comes before the managers wake, so code that asks during their awake already gets level 0.
    gLevel.Reset(0);
    {
        // The inner scope ends this queue's life before the level load begins.
        LoadedObjectQueue managers(kMemSerialization);
        AwakeLoadedManagers(managers);
    }

    AsyncOperation* operation = LoadLevelAsync(kMainDataFileName, kFirstLevelSharedAssets, 0, kLoadFirstLevel, true, gLevelLoadFinisher);
    // The level is loaded and its objects are live once this returns.
    PreloadScheduler::Get().WaitForAll();
    // The load is complete, so the caller's reference to the operation can be given back.
    operation->Release();
    // Comes after the wait, so that game time starts from the loaded level and not from before the
    // load.
    if (TimeManager* timeManager = GetTimeManagerPtr())
        timeManager->ResetTime();
}

// Advances the game by one frame in a fixed order: pending present, time, loads, input, fixed
// steps, behaviours, animation, late behaviours, audio and particles, skinning, drawing. With
// noDrawing the simulation goes on without a picture; with rendering off, skinning, video textures
// and end-of-frame calls are left out too. The answer is true on every path, a recursive call
// included.
bool PlayerLoop(bool noDrawing, bool rendering, FrameCallback* frameHook)
{
    if (gPlayer.inLoop)
    {
        LogString("PlayerLoop called recursively!", 0, "", 1583, kLogError, 0);
        return true;
    }
    // There is no early return from here to the end. One added later must clear this flag, or the
    // following calls would be refused as recursive.
    gPlayer.inLoop = true;
    const bool playing = IsPlayMode();

    SubstanceSystemUpdate(GetSubstanceSystem(), false);

    if (!noDrawing)
        UpdateCursorInsideWindow();

    // Whether the frame is presented right after drawing or at the start of the next frame.
    const bool presentImmediately = DevicePresentsImmediately();
    // A late-presenting device shows the previous frame now, before time advances, and has its
    // statistics reset after that. For the other kind the reset comes at the end of the loop.
    if (!presentImmediately)
    {
        if (!noDrawing && gPlayer.presentPending)
            PresentFrame();
        ResetDeviceFrameStats();
    }

    TimeManager* timeManager = GetTimeManagerPtr();
    if (timeManager != nullptr)
        timeManager->Update();

    VezerWebStream::UpdateAll();
    // Finished loads are integrated before input and simulation, so a new level's objects take
    // part in this whole frame.
    PreloadScheduler::Get().UpdateMainThread();
    // A level load integrated above may have replaced the managers.
    timeManager = GetTimeManagerPtr();

    if (rendering)
        if (RendererScene* scene = GetRendererScenePtr())
            scene->EndFrame();
    if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
        pool->AgeBuffers();
    PruneTextGeneratorCache();

    InputManager* input = GetInputManagerPtr();
    if (playing && input != nullptr)
        input->ProcessInput();

    {
        TimedSection timed(FrameTimers::kDelayedCalls);
        RunDelayedCalls(kRunStartupFrame);
    }

    PhysicsManager* physics = GetPhysicsManagerPtr();
    // Compared with a tolerance because the scale is a float: 0.0000005 counts as stopped, 0.001
    // does not.
    if (timeManager != nullptr && std::fabs(timeManager->GetTimeScale()) < 1e-6f && physics != nullptr)
        physics->ZeroTimeStep();

    int fixedSteps = 0;
    // Runs zero or more times per frame, as the time manager decides how many steps are due.
    // Outside play mode the steps are still used up and counted but simulate nothing.
    while (timeManager != nullptr && timeManager->StepFixedTime())
    {
        if (playing)
        {
            // Once per frame, before the first step: physics must go on from the simulated poses,
            // not from those Interpolate left for drawing.
            if (fixedSteps == 0 && physics != nullptr)
                physics->RestoreSimulatedTransforms();
            if (AudioManager* audio = GetAudioManagerPtr())
                audio->FixedUpdate();
            {
                TimedSection timed(FrameTimers::kFixedBehaviourManager);
                GetFixedBehaviourManager().Update();
            }
            AnimatorFixedEvaluatePass();
            {
                TimedSection animationTimed(FrameTimers::kAnimation);
                if (AnimationManager* animation = GetAnimationManagerPtr())
                    animation->Update();
                if (physics != nullptr)
                {
                    // Ends the animation section early and starts physics from the same reading.
                    // Without physics the animation section ends with its scope.
                    TimedSection timed(FrameTimers::kPhysicsStep, animationTimed.End());
                    physics->SimulateFixedStep();
                }
            }
            AnimatorFixedPosePass();
            {
                TimedSection timed(FrameTimers::kDelayedCalls);
                RunDelayedCalls(kRunFixedFrameRate);
            }
        }
        ++fixedSteps;
    }
    gFrameTimers.fixedStepCount = fixedSteps;

    if (playing && physics != nullptr)
        physics->Interpolate();

    // Sampled before the GUI events are processed, since these can move the focus into a text
    // field; the end of the frame compares against it.
    const bool textFieldInputBefore = TextFieldInput();
    GUIEventDispatcherProcessQueue();

    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    // Follows the GUI queue, because the mouse messages depend on whether the GUI used the last
    // event.
    if (playing && buildSettings != nullptr && buildSettings->usesOnMouseEvents)
        SendMouseEventsToScripts(GUIEventDispatcherUsedLastEvent());

    if (INavMeshManager* navigation = GetNavMeshManagerInterface())
        navigation->Update();

    {
        TimedSection behavioursTimed(FrameTimers::kBehaviourManager);
        GetBehaviourManager().Update();
        TimedSection timed(FrameTimers::kDelayedCalls, behavioursTimed.End());
        // The same calls are run again after the late behaviours, so one that falls due in between
        // can still run in this frame.
        RunDelayedCalls(kRunDynamicFrameRate);
    }

    if (playing)
    {
        {
            TimedSection timed(FrameTimers::kAnimation);
            AnimatorEvaluatePass();
            if (AnimationManager* animation = GetAnimationManagerPtr())
                animation->Update();
        }
        AnimatorPosePass();
        if (GameManager* network = ManagerInSlot(kNetworkManagerSlot))
            network->NetworkUpdate();
        if (GameManager* masterServer = ManagerInSlot(kMasterServerInterfaceSlot))
            masterServer->NetworkUpdate();
    }

    // Opens the particle update that ParticleSystemEndUpdateAll closes below; the two must stay
    // paired, with late behaviours, audio and cloth in between.
    ParticleSystemBeginUpdateAll();
    {
        TimedSection behavioursTimed(FrameTimers::kBehaviourManager);
        GetLateBehaviourManager().Update();
        TimedSection timed(FrameTimers::kDelayedCalls, behavioursTimed.End());
        RunDelayedCalls(kRunDynamicFrameRate);
    }
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->Update();
    UpdateAllParticleEmitters();
    if (rendering && playing && DeviceIsValid())
        if (PhysicsManager* clothPhysics = GetPhysicsManagerPtr())
            clothPhysics->UpdateSkinnedClothScenes();
    ParticleSystemEndUpdateAll();
    UpdatePendingRenderers();

    // The hook runs twice per frame: here, before skinning, and again after the update manager.
    if (frameHook != nullptr)
        frameHook->Run();
    {
        TimedSection timed(FrameTimers::kSkinnedMeshes);
        // Skinning has to follow the animation and late behaviours, which can still move bones,
        // and precede the drawing.
        if (rendering && DeviceIsValid())
            UpdateVisibleSkinnedMeshes(true, nullptr);
    }
    if (ApplicationShell* shell = GetApplicationShell())
        shell->SendQueuedMessages();
    GetUpdateManager().Update();
    if (frameHook != nullptr)
        frameHook->Run();

    if (rendering)
    {
        if (DeviceIsValid())
            UpdateVideoTextures();
        TimedSection timed(FrameTimers::kRendering);
        if (!noDrawing)
        {
            RenderFrame();
            // These calls run when the picture is drawn but the frame is still open and not yet
            // presented, so they can still read or add to it.
            RunDelayedCalls(kEndOfFrame);
            if (GfxDevice* device = GetGfxDevicePtr())
                device->EndFrame();
            PresentAfterDrawIfNeeded(presentImmediately);
        }
        else
            RunDelayedCalls(kEndOfFrame);
    }

    if (RendererScene* scene = GetRendererScenePtr())
        scene->ClearIntermediateRenderers();
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->Update();
    // A level load integrated above may have replaced the input manager.
    input = GetInputManagerPtr();
    if (input != nullptr)
        input->InputEndFrame();
    StepFontFrameCounter();
    // Counts completed loops, drawn or not; a recursive call does not reach it.
    ++gGlobalFrameStamp;
    // Keys pressed while a text field takes focus must not move the axes.
    if (!textFieldInputBefore && input != nullptr && input->GetTextFieldInput())
        input->ResetInputAxes();
    GameCenterCallbackPump();
    if (presentImmediately)
        ResetDeviceFrameStats();

    gPlayer.inLoop = false;
    return true;
}

// Does nothing when the state is unchanged or there are no build settings. State 1 pauses the
// audio but tells scripts "not paused"; state 2 pauses it, releases the cursor and tells them
// "paused".
void SetPlayerPause(int pauseState)
{
    if (pauseState == gPlayer.pauseState || GetBuildSettingsPtr() == nullptr)
        return;
    SetAudioPaused(pauseState != 0);
    // Gives the next frame a nominal length, so that the time spent paused does not arrive as one
    // long step.
    if (TimeManager* timeManager = GetTimeManagerPtr())
        timeManager->SetNominalNextFrame();
    if (pauseState == kPausedState)
        ReleaseCursor();
    // Stored before the message, so a handler that asks sees the new state, and one that sets the
    // same state again returns at once.
    gPlayer.pauseState = pauseState;
    SendMessageToAllGameObjects(kOnApplicationPause, kMessageParamBool, pauseState == kPausedState ? 1 : 0);
}

int GetPlayerPauseState() { return gPlayer.pauseState; }

// Answers false when a script cancels the quit. Otherwise users go before what they use: the loads
// first, then managers and scripts, and the persistent manager after them.
bool QuitEngine(int shutDownRuntime, int forced)
{
    // Set directly and not through SetPlayerPause, so scripts get no pause message on the way out.
    gPlayer.pauseState = kPausedState;
    if (!PrepareApplicationQuit(forced != 0))
    {
        gPlayer.pauseState = 0;
        return false;
    }
    PreloadScheduler::Destroy();
    PlayerPrefs::Sync();
    // With another value the engine managers and the scripting runtime are left standing.
    if (shutDownRuntime == 1)
    {
        ShutdownEngineManagers();
        // The scripts' last downloads: what the scene's end left unreachable is finalised, and the
        // releases its finalisers posted run now, as the main loop does not turn again.
        CollectManagedGarbageAndWaitForFinalizers();
        ReleaseFinalizedDownloads();
        ShutdownScriptingRuntime();
    }
    if (ApplicationShell* shell = GetApplicationShell())
        shell->ResetTouchesAndAcceleration();
    PersistentManager::Destroy();
    if (ApplicationShell* shell = GetApplicationShell())
        shell->ReleaseHardwareStats();
    return true;
}

// For a start that broke off: scripts get no quit message. Loads end before the objects go, and
// the objects before the persistent manager.
void CleanUpAfterFailedStart()
{
    PreloadScheduler::Destroy();
    DestroyAllObjects();
    PersistentManager::Destroy();
}

// Points at the live sums, which the next PresentFrame zeroes; a caller that wants to keep a
// frame's numbers must copy them.
FrameTimers* GetFrameTimers() { return &gFrameTimers; }

int GetGlobalFrameStamp() { return gGlobalFrameStamp; }

// ---------------------------------------------------------------------------------------------
// Levels

bool ApplicationCanStreamedLevelBeLoadedByName(const std::string& levelName)
{
    // Only a streamed level whose file is already loaded qualifies: "Arena" is looked up as
    // "BuildPlayer-Arena".
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr && manager->IsFileLoaded(Format("BuildPlayer-%s", levelName.c_str()));
}

// An index of -1 means "look up by name", and a loaded streamed level then wins over one of that
// name in the build settings. With another index the name serves the error message alone. On
// failure both paths are empty and resolvedIndex is -1.
bool GetLevelPathAndAssetPath(const std::string& levelName, int levelIndex, std::string& levelPath, std::string& assetPath, int& resolvedIndex)
{
    levelPath.clear();
    assetPath.clear();
    resolvedIndex = -1;
    if (levelIndex == -1 && ApplicationCanStreamedLevelBeLoadedByName(levelName))
    {
        levelPath = Format("BuildPlayer-%s", levelName.c_str());
        assetPath = Format("BuildPlayer-%s.sharedAssets", levelName.c_str());
        // resolvedIndex stays -1 on this path, so the name must be remembered for when the load
        // finishes.
        gLevel.requestedStreamedLevelName = levelName;
        return true;
    }
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    if (levelIndex == -1)
        levelIndex = buildSettings != nullptr ? buildSettings->FindLevelIndex(levelName) : -1;

    const std::string path = buildSettings != nullptr ? buildSettings->GetLevelPath(levelIndex) : std::string();
    if (!path.empty() && IsRegularFile(path))
    {
        levelPath = path;
        resolvedIndex = levelIndex;
        // Index 3, for example, gives "sharedassets3.assets".
        assetPath = Format("sharedassets%d.assets", levelIndex);
        return true;
    }
    std::string message = Format("Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\n"
                                 "To add a level to the build settings use the menu File->Build Settings...",
                                 levelName.c_str(), levelIndex);
    // A level the build settings do list, whose file is not there or cannot be read.
    if (!path.empty())
        message += Format("\nThe build settings list it as '%s', which cannot be read: %s", path.c_str(), FileReadProblem(path).c_str());
    LogString(message.c_str(), 0, "", 288, kLogError, 0);
    return false;
}

// Swaps the current level for the new one. The order matters: flag the kept objects, unload, take
// the flag back, record the new level, load it, tell the scripts, re-seed.
void PlayerFinishLoadingLevel(int levelIndex, const std::string& levelPath, LoadedObjectQueue& queue)
{
    if (ApplicationShell* shell = GetApplicationShell())
        shell->HideTouchScreenKeyboard();

    // Drop kept objects that are gone (the last one takes the place), then gather what the live
    // ones reference.
    dynamic_array<int>& kept = GetKeptObjects();
    std::set<int> keep;
    for (size_t i = 0; i < kept.size();)
    {
        if (FindObjectByInstanceIDNoLock(kept[i]) == nullptr)
        {
            // The index stays put after a removal, so the ID moved here is tested too: with 5
            // gone, {5, 7, 9} becomes {9, 7} and slot 0 is looked at again.
            kept[i] = kept.back();
            kept.pop_back();
            continue;
        }
        keep.insert(kept[i]);
        CollectKeptObjectIds(kept[i], keep);
        ++i;
    }

    // The unload spares objects flagged don't-save; the flag is lent to the kept ones meanwhile.
    std::vector<int> lent;
    for (int instanceID : keep)
    {
        Object* object = FindObjectByInstanceIDNoLock(instanceID);
        // An object that already has the flag is not put on the list, so taking the flag back
        // later cannot strip one it had of its own.
        if (object == nullptr || (object->GetHideFlags() & kDontSave) != 0)
            continue;
        lent.push_back(instanceID);
        object->SetHideFlags(object->GetHideFlags() | kDontSave);
    }

    PauseVideoTextures();
    UnloadCurrentLevel();

    // Looked up again by ID, since a pointer from before the unload may no longer be valid.
    for (int instanceID : lent)
        if (Object* object = FindObjectByInstanceIDNoLock(instanceID))
            object->SetHideFlags(object->GetHideFlags() & ~kDontSave);

    // Recorded before the objects load, so scripts that ask during the load or in the message
    // below get the new level.
    gLevel.levelIndex = levelIndex;
    gLevel.streamedLevel = false;
    if (levelIndex < 0)
    {
        gLevel.streamedLevel = true;
        gLevel.loadedStreamedLevelName = gLevel.requestedStreamedLevelName;
        gLevel.requestedStreamedLevelName.clear();
    }

    LoadLevelObjects(levelPath, queue);
    // The old level's behaviours are gone: their GUI layout caches would only grow the table.
    GetScriptingHost().DropGUILayoutCachesOfDestroyedBehaviours();

    // The index is passed on as it came, so for a streamed level scripts receive a negative
    // number.
    SendMessageToAllGameObjects(kOnLevelWasLoaded, kMessageParamInt, levelIndex);

    // Comes after the message, so that numbers drawn by its handlers do not shift the state the
    // level starts from.
    ReseedLevelGenerators();

    if (TimeManager* timeManager = GetTimeManagerPtr())
        timeManager->DidFinishLoadingLevel();
}

int ApplicationGetLoadedLevel() { return gLevel.levelIndex; }

std::string ApplicationGetLoadedLevelName()
{
    // A level of the build settings gets its name from there, a streamed one from the record; with
    // no level loaded the name is empty.
    if (gLevel.levelIndex >= 0)
    {
        const BuildSettings* buildSettings = GetBuildSettingsPtr();
        return buildSettings != nullptr ? buildSettings->GetLevelName(gLevel.levelIndex) : std::string();
    }
    if (gLevel.streamedLevel)
        return gLevel.loadedStreamedLevelName;
    return std::string();
}

int ApplicationGetLevelCount()
{
    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    return buildSettings != nullptr ? buildSettings->GetLevelCount() : 0;
}

bool ApplicationGetIsLoadingLevel()
{
    // Asks without creating a scheduler; none at all means that nothing is loading.
    PreloadScheduler* scheduler = PreloadScheduler::GetIfExists();
    return scheduler != nullptr && scheduler->IsBusy();
}

void PlayerSleep() { Thread::SleepSeconds(kPlayerSleepSeconds); }

LevelLoadFinisher& GetPlayerLevelLoadFinisher() { return gLevelLoadFinisher; }

PlayerControl& GetScriptedPlayerControl() { return gPlayerControl; }


// ---------------------------------------------------------------------------------------------
// Application settings and registration points

int ApplicationGetTargetFrameRate() { return gTargetFrameRate; }
int GetTargetFrameRate() { return gTargetFrameRate; }

void ApplicationSetTargetFrameRate(int rate)
{
    // Kept even without a shell, so the getters report the rate in either case.
    gTargetFrameRate = rate;
    if (ApplicationShell* shell = GetApplicationShell())
        shell->SetFrameIntervalFromTargetFPS(rate);
}

bool ApplicationGetRunInBackground()
{
    const PlayerSettings* settings = GetPlayerSettingsIfExists();
    return settings != nullptr && settings->GetRunInBackground();
}

void ApplicationSetRunInBackground(bool value)
{
    if (value == ApplicationGetRunInBackground())
        return;
    if (PlayerSettings* settings = GetPlayerSettingsIfExists())
        settings->SetRunInBackground(value);
    // Turning the setting on also resumes a paused player, as it may now run without the focus.
    if (value)
        SetPlayerPause(0);
}

// 0 until InitEngineStatics has run.
uintptr_t GetMainThreadHandle() { return gMainThreadHandle; }

// Resets the per-game state. The flags of the engine statics and the main thread handle stay, as
// they belong to the process.
void ResetPlayerStateForTests()
{
    gPlayer = PlayerState{};
    // -1 leaves the record at "no level", unlike the 0 with which the first level starts.
    gLevel.Reset(-1);
    gFrameTimers = FrameTimers{};
    gGlobalFrameStamp = 0;
    gTargetFrameRate = -1;
    SetActiveColorSpace(-1);
}
