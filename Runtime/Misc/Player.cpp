#include "Runtime/Misc/Player.h"

#include <cmath>
#include <cstdlib>
#include <pthread.h>
#include <utility>
#include <vector>

#include "Classes/PlayerPrefs.h"
#include "Platform/AbsoluteTime.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/BehaviourManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/JobScheduler.h"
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
// Calling the installed hooks

template<class Hooks, class Function, class... Args>
void CallHook(Function Hooks::*member, Args&&... args)
{
    const Hooks* hooks = GetPlayerHooks<Hooks>();
    if (hooks != nullptr && hooks->*member != nullptr)
        (hooks->*member)(std::forward<Args>(args)...);
}

template<class Hooks, class Function, class Result, class... Args>
Result AskHook(Function Hooks::*member, Result fallback, Args&&... args)
{
    const Hooks* hooks = GetPlayerHooks<Hooks>();
    if (hooks != nullptr && hooks->*member != nullptr)
        return Result((hooks->*member)(std::forward<Args>(args)...));
    return fallback;
}

template<class Hooks, class Function>
bool HasHook(Function Hooks::*member)
{
    const Hooks* hooks = GetPlayerHooks<Hooks>();
    return hooks != nullptr && hooks->*member != nullptr;
}

// ---------------------------------------------------------------------------------------------
// State

constexpr int kPausedState = 2;
constexpr int kFirstLevelLoadMode = 2;

struct PlayerState
{
    bool inLoop = false;
    bool presentedOnce = false;
    bool presentPending = false;
    HardwareStatsRequest* statsRequest = nullptr;
    int pauseState = 0;
};

struct LoadedLevelRecord
{
    int levelIndex = -1;
    dynamic_array<int> keptObjects{kMemDynamicArray};
    bool streamedLevel = false;
    std::string loadedStreamedLevelName;
    std::string requestedStreamedLevelName;

    void Reset(int index)
    {
        levelIndex = index;
        keptObjects.clear();
        streamedLevel = false;
        loadedStreamedLevelName.clear();
        requestedStreamedLevelName.clear();
    }
};

PlayerState gPlayer;
LoadedLevelRecord gLevel;
FrameTimers gFrameTimers = {};
int gGlobalFrameStamp = 0;
int gTargetFrameRate = -1;
FrameCallback* gCrowdProfiler = nullptr;
ITerrainManager* gTerrainManager = nullptr;
int gActiveColorSpace = -1;
uintptr_t gMainThreadHandle = 0;
bool gEngineStaticsInitialized = false;
bool gEngineStaticsShutDown = false;
bool gDefaultGraphicsInitialized = false;
bool gDefaultJobScheduler = false;

// The kept-object array lives in the engine's memory: it goes with the engine statics.
StaticInitAndCleanupRegistration s_PlayerStaticsRegistration(nullptr, [] { gLevel.keptObjects.clear(); });

// A section of the frame timed into one accumulator.
class TimedSection
{
public:
    explicit TimedSection(FrameTimers::Section section) : m_Section(section), m_Start(GetAbsoluteTimeTicks()) {}
    ~TimedSection() { gFrameTimers.ticks[m_Section] += GetAbsoluteTimeTicks() - m_Start; }
    TimedSection(const TimedSection&) = delete;
    TimedSection& operator=(const TimedSection&) = delete;

private:
    FrameTimers::Section m_Section;
    uint64_t m_Start;
};

GameManager* ManagerInSlot(int slot) { return static_cast<GameManager*>(GetManagerInSlot(slot)); }

void RunDelayedCalls(int mask)
{
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->Update(mask);
}

// ---------------------------------------------------------------------------------------------
// What the player does while a subsystem has not installed its hooks

bool DefaultInitializeEngine()
{
    CurrentThread::RecordMainThread();
    RegisterEngineClasses();
    RunClassRegistration();
    CreateMessageRegistry();
    InitializeManagerClassIDs();
    RunClassInitialize();
    return true;
}

bool DefaultInitializeEngineGraphics()
{
    if (gDefaultGraphicsInitialized)
        return true;
    gDefaultGraphicsInitialized = true;
    CreateJobScheduler();
    gDefaultJobScheduler = true;
    RunClassPostInitialize();
    BuildClassMessageTables();
    return true;
}

// Every empty slot whose class is registered with a factory gets a new manager.
void DefaultAwakeLoadedManagers()
{
    ManagerSlots& slots = GetManagerSlots();
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        const int classID = slots.classIDs[slot];
        if (classID == -1 || slots.managers[slot] != nullptr)
            continue;
        const ClassRecord* record = GetClassRecord(classID);
        if (record == nullptr || record->factory == nullptr)
            continue;
        Object* manager = CreateObjectOfClass(classID, 0, kMemManager, kCreateObjectDefault);
        if (manager == nullptr)
            continue;
        manager->Reset();
        manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        manager->SetName(ClassNameOfID(classID).c_str());
        SetManagerInSlot(slot, manager);
    }
}

// The managers go in reverse slot order, then the class clean-ups and what the default start made.
void DefaultShutdownEngineManagers()
{
    for (int slot = kManagerSlotCount - 1; slot >= 0; --slot)
        if (Object* manager = GetManagerInSlot(slot))
            DestroyObjectNow(manager);
    RunClassCleanup();
    if (gDefaultJobScheduler)
    {
        DestroyJobScheduler();
        gDefaultJobScheduler = false;
    }
}

void CollectGameObjectTree(GameObject& gameObject, std::set<int>& ids)
{
    if (!ids.insert(gameObject.GetInstanceID()).second)
        return;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentAtIndex(i))
            ids.insert(component->GetInstanceID());
    auto* transform = static_cast<Transform*>(GetComponentExact(gameObject, kClassTransform));
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            if (GameObject* childObject = child->GetGameObjectPtr())
                CollectGameObjectTree(*childObject, ids);
}

void CollectReferencedIds(int instanceID, std::set<int>& ids)
{
    if (HasHook(&LoadingHooks::collectReferencedIds))
    {
        CallHook(&LoadingHooks::collectReferencedIds, instanceID, ids);
        return;
    }
    Object* object = FindObjectByInstanceIDNoLock(instanceID);
    if (GameObject* gameObject = DynamicObjectCast<GameObject>(object))
        CollectGameObjectTree(*gameObject, ids);
    else if (Component* component = DynamicObjectCast<Component>(object))
    {
        ids.insert(instanceID);
        if (GameObject* owner = component->GetGameObjectPtr())
            CollectGameObjectTree(*owner, ids);
    }
}

// ---------------------------------------------------------------------------------------------
// Frame steps

bool DevicePresentsImmediately() { return AskHook(&GfxDeviceHooks::presentsImmediately, true); }
bool DeviceIsValid() { return AskHook(&GfxDeviceHooks::isValidState, true); }

void UpdateCursorInsideWindow()
{
    if (!HasHook(&ScreenManagerHooks::setCursorInsideWindow))
        return;
    float x = 0.0f;
    float y = 0.0f;
    CallHook(&InputHooks::getMousePosition, x, y);
    const float width = float(AskHook(&ScreenManagerHooks::getWidth, 0));
    const float height = float(AskHook(&ScreenManagerHooks::getHeight, 0));
    const bool inside = x >= 0.0f && x <= width && y >= 0.0f && y <= height;
    CallHook(&ScreenManagerHooks::setCursorInsideWindow, inside);
}

void PresentFrame()
{
    CallHook(&GfxDeviceHooks::presentFrame);
    gPlayer.presentPending = false;
    gFrameTimers = FrameTimers{};
}

void RenderFrame()
{
    if (!AskHook(&GfxDeviceHooks::isInsideFrame, false))
        CallHook(&GfxDeviceHooks::beginFrame);
    if (!DeviceIsValid())
    {
        LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0, "", 1494, kLogLog, 0);
        CallHook(&GfxDeviceHooks::handleInvalidState);
        return;
    }
    CallHook(&RenderLoopHooks::renderOffscreenCameras);
    CallHook(&RenderLoopHooks::renderCameras);
    CallHook(&GUIHooks::repaintGUI);
    gPlayer.presentPending = true;
}

// The very first frame is presented at once even on a device that presents at the start of the
// next frame.
void PresentAfterDrawIfNeeded(bool presentImmediately)
{
    if (presentImmediately || !gPlayer.presentedOnce)
        PresentFrame();
    gPlayer.presentedOnce = true;
}

bool PrepareApplicationQuit(bool forced)
{
    if (GetManagerInSlotRaw(kPlayerSettingsSlot) == nullptr)
        return true;
    CallHook(&InputHooks::setQuitRequested, true);
    SendMessageToAllGameObjects(kOnApplicationQuit, kMessageParamNone, 0);
    if (!forced && !AskHook(&InputHooks::getQuitRequested, true))
        return false;
    CallHook(&VideoTextureHooks::reloadVideoTextures);
    if (GameManager* network = ManagerInSlot(kNetworkManagerSlot))
        network->OnQuit();
    if (GameManager* masterServer = ManagerInSlot(kMasterServerInterfaceSlot))
        masterServer->OnQuit();
    CallHook(&ScreenManagerHooks::setCursorInsideWindow, false);
    CallHook(&ScreenManagerHooks::setAllowCursorLock, false);
    CallHook(&LoadingHooks::preloadStop);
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
    CurrentThread::RecordMainThread();
    gMainThreadHandle = uintptr_t(CurrentThread::Handle());
    SetUpCurrentThreadMemory();
    RunStaticInits();
    std::atexit(ShutdownEngineStatics);
}

void ShutdownEngineStatics()
{
    if (!gEngineStaticsInitialized || gEngineStaticsShutDown)
        return;
    gEngineStaticsShutDown = true;
    RunStaticCleanups();
    ClearCurrentDirectory();
    MemoryManagerInstance().ReleaseDeferredFreeQueue();
    TearDownCurrentThreadMemory();
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder)
{
    if (!IsRegularFile(JoinPath(dataFolder, "mainData")))
    {
        ConsolePrintf("No mainData file was found, quitting player!\n");
        return false;
    }
    CallHook(&LoadingHooks::createPathNamePersistentManager);
    SetCurrentDirectory(dataFolder);
    CallHook(&LoadingHooks::setPathRemap, std::string("library/vezer default resources"), JoinPath(applicationFolder, "Data/vezer default resources"));
    CallHook(&LoadingHooks::setPathRemap, ToLowerCopy("Resources/vezer_builtin_extra"), std::string("Resources/vezer_builtin_extra"));

    const bool initialized = HasHook(&LoadingHooks::initializeEngine) ? AskHook(&LoadingHooks::initializeEngine, false) : DefaultInitializeEngine();
    if (!initialized)
    {
        ConsolePrintf("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    const std::string error = AskHook(&LoadingHooks::preloadGlobalManagers, std::string(), "mainData");
    if (!error.empty())
    {
        ConsolePrintf("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool PlayerInitEngineGraphics(bool)
{
    const bool initialized =
        HasHook(&LoadingHooks::initializeEngineGraphics) ? AskHook(&LoadingHooks::initializeEngineGraphics, false) : DefaultInitializeEngineGraphics();
    if (!initialized)
    {
        ConsolePrintf("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    CallHook(&ShellHooks::sendHardwareStats, &gPlayer.statsRequest);
    const std::string error = AskHook(&LoadingHooks::playerLoadGlobalManagers, std::string(), "mainData");
    if (!error.empty())
    {
        ConsolePrintf("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    return true;
}

void PlayerLoadFirstLevel()
{
    gLevel.Reset(0);
    if (HasHook(&LoadingHooks::awakeLoadedManagers))
        CallHook(&LoadingHooks::awakeLoadedManagers);
    else
        DefaultAwakeLoadedManagers();

    AsyncOperation* operation = AskHook(&LoadingHooks::loadLevelAsync, static_cast<AsyncOperation*>(nullptr), std::string("mainData"),
                                        std::string("sharedassets0.assets"), 0, kFirstLevelLoadMode, true);
    // The level is loaded and PlayerFinishLoadingLevel has run once this returns.
    CallHook(&LoadingHooks::preloadWaitForAll);
    if (operation != nullptr)
        operation->Release();
    if (TimeManager* timeManager = GetTimeManagerPtr())
        timeManager->ResetTime();
}

bool PlayerLoop(bool noDrawing, bool rendering, FrameCallback* frameHook)
{
    if (gPlayer.inLoop)
    {
        LogString("PlayerLoop called recursively!", 0, "", 1583, kLogError, 0);
        return true;
    }
    gPlayer.inLoop = true;
    const bool playing = IsPlayMode();

    if (void* substance = AskHook(&ProceduralMaterialHooks::getSubstanceSystem, static_cast<void*>(nullptr)))
        CallHook(&ProceduralMaterialHooks::substanceSystemUpdate, substance, 0);

    if (!noDrawing)
        UpdateCursorInsideWindow();

    // Whether the frame is presented right after drawing or at the start of the next frame.
    const bool presentImmediately = DevicePresentsImmediately();
    if (!presentImmediately)
    {
        if (!noDrawing && gPlayer.presentPending)
            PresentFrame();
        CallHook(&GfxDeviceHooks::resetFrameStats);
    }

    TimeManager* timeManager = GetTimeManagerPtr();
    if (timeManager != nullptr)
        timeManager->Update();

    CallHook(&LoadingHooks::updateAllWebStreams);
    CallHook(&LoadingHooks::preloadUpdateMainThread);
    // A level load integrated above may have replaced the managers.
    timeManager = GetTimeManagerPtr();

    if (rendering)
        CallHook(&RenderLoopHooks::applyPendingRendererChanges);
    CallHook(&GfxDeviceHooks::updateTemporaryRenderTextures);
    CallHook(&GUIHooks::pruneTextGeneratorCache);

    if (playing)
        CallHook(&InputHooks::processInput);

    {
        TimedSection timed(FrameTimers::kDelayedCalls);
        RunDelayedCalls(kRunStartupFrame);
    }

    GameManager* physics = ManagerInSlot(kPhysicsManagerSlot);
    if (timeManager != nullptr && std::fabs(timeManager->GetTimeScale()) < 1e-6f && physics != nullptr)
        physics->UpdateWithoutTime();

    int fixedSteps = 0;
    while (timeManager != nullptr && timeManager->StepFixedTime())
    {
        if (playing)
        {
            if (fixedSteps == 0 && physics != nullptr)
                physics->BeforeFixedSteps();
            CallHook(&AudioHooks::fixedUpdate);
            {
                TimedSection timed(FrameTimers::kFixedBehaviourManager);
                GetFixedBehaviourManager().Update();
            }
            const bool animator = AskHook(&AnimatorHooks::animatorManagerExists, false);
            if (animator)
                CallHook(&AnimatorHooks::fixedPrePhysics);
            {
                TimedSection timed(FrameTimers::kAnimation);
                CallHook(&AnimationHooks::animationManagerUpdate);
            }
            if (physics != nullptr)
            {
                TimedSection timed(FrameTimers::kPhysicsStep);
                physics->FixedStep();
            }
            if (animator)
                CallHook(&AnimatorHooks::fixedPostPhysics);
            {
                TimedSection timed(FrameTimers::kDelayedCalls);
                RunDelayedCalls(kRunFixedFrameRate);
            }
        }
        ++fixedSteps;
    }
    gFrameTimers.fixedStepCount = fixedSteps;

    if (playing && physics != nullptr)
        physics->AfterFixedSteps();

    const bool textFieldInputBefore = AskHook(&InputHooks::getTextFieldInput, false);
    CallHook(&GUIHooks::processEventQueue);

    const BuildSettings* buildSettings = GetBuildSettingsPtr();
    if (playing && buildSettings != nullptr && buildSettings->usesOnMouseEvents)
        CallHook(&ScriptingHooks::sendMouseEvents, AskHook(&GUIHooks::mouseUsedByGUI, false) ? 1 : 0, 1);

    if (gCrowdProfiler != nullptr)
        gCrowdProfiler->Run();

    {
        TimedSection timed(FrameTimers::kBehaviourManager);
        GetBehaviourManager().Update();
    }
    {
        TimedSection timed(FrameTimers::kDelayedCalls);
        RunDelayedCalls(kRunDynamicFrameRate);
    }

    if (playing)
    {
        const bool animator = AskHook(&AnimatorHooks::animatorManagerExists, false);
        {
            TimedSection timed(FrameTimers::kAnimation);
            if (animator)
                CallHook(&AnimatorHooks::framePrePass);
            CallHook(&AnimationHooks::animationManagerUpdate);
        }
        if (animator)
            CallHook(&AnimatorHooks::framePostPass);
        if (GameManager* network = ManagerInSlot(kNetworkManagerSlot))
            network->AfterUpdate();
        if (GameManager* masterServer = ManagerInSlot(kMasterServerInterfaceSlot))
            masterServer->AfterUpdate();
    }

    CallHook(&ParticleHooks::beginUpdateAll);
    {
        TimedSection timed(FrameTimers::kBehaviourManager);
        GetLateBehaviourManager().Update();
    }
    {
        TimedSection timed(FrameTimers::kDelayedCalls);
        RunDelayedCalls(kRunDynamicFrameRate);
    }
    CallHook(&AudioHooks::update);
    CallHook(&ParticleHooks::updateAllParticleEmitters);
    if (rendering && playing && DeviceIsValid())
        if (GameManager* physicsAfterParticles = ManagerInSlot(kPhysicsManagerSlot))
            physicsAfterParticles->AfterParticles();
    CallHook(&ParticleHooks::endUpdateAll);
    CallHook(&RenderLoopHooks::updateRenderersBeforeCull);

    if (frameHook != nullptr)
        frameHook->Run();
    {
        TimedSection timed(FrameTimers::kSkinnedMeshes);
        if (rendering && DeviceIsValid())
            CallHook(&SkinnedMeshHooks::updateVisibleSkinnedMeshes);
    }
    CallHook(&ShellHooks::sendQueuedMessages);
    GetUpdateManager().Update();
    if (frameHook != nullptr)
        frameHook->Run();

    if (rendering)
    {
        if (DeviceIsValid())
            CallHook(&VideoTextureHooks::updateVideoTextures);
        TimedSection timed(FrameTimers::kRendering);
        if (!noDrawing)
        {
            RenderFrame();
            RunDelayedCalls(kEndOfFrame);
            CallHook(&GfxDeviceHooks::endFrame);
            PresentAfterDrawIfNeeded(presentImmediately);
        }
        else
            RunDelayedCalls(kEndOfFrame);
    }

    CallHook(&RenderLoopHooks::deleteIntermediateRenderers);
    CallHook(&ScreenManagerHooks::update);
    CallHook(&InputHooks::inputEndFrame);
    ++gGlobalFrameStamp;
    // Keys pressed while a text field takes focus must not move the axes.
    if (!textFieldInputBefore && AskHook(&InputHooks::getTextFieldInput, false))
        CallHook(&InputHooks::resetInputAxes);
    CallHook(&ShellHooks::gameCenterCallbackPump);
    if (presentImmediately)
        CallHook(&GfxDeviceHooks::resetFrameStats);

    gPlayer.inLoop = false;
    return true;
}

void SetPlayerPause(int pauseState)
{
    if (pauseState == gPlayer.pauseState || GetBuildSettingsPtr() == nullptr)
        return;
    CallHook(&AudioHooks::setAudioPaused, pauseState != 0);
    if (TimeManager* timeManager = GetTimeManagerPtr())
        timeManager->SetNominalNextFrame();
    if (pauseState == kPausedState)
    {
        CallHook(&ScreenManagerHooks::setCursorInsideWindow, false);
        CallHook(&ScreenManagerHooks::setAllowCursorLock, false);
    }
    gPlayer.pauseState = pauseState;
    SendMessageToAllGameObjects(kOnApplicationPause, kMessageParamBool, pauseState == kPausedState ? 1 : 0);
}

int GetPlayerPauseState() { return gPlayer.pauseState; }

bool QuitEngine(int shutDownRuntime, int forced)
{
    gPlayer.pauseState = kPausedState;
    if (!PrepareApplicationQuit(forced != 0))
    {
        gPlayer.pauseState = 0;
        return false;
    }
    CallHook(&LoadingHooks::preloadDestroy);
    if (HasHook(&ShellHooks::playerPrefsSync))
        CallHook(&ShellHooks::playerPrefsSync);
    else
        PlayerPrefs::Sync();
    if (shutDownRuntime == 1)
    {
        if (HasHook(&LoadingHooks::shutdownEngineManagers))
            CallHook(&LoadingHooks::shutdownEngineManagers);
        else
            DefaultShutdownEngineManagers();
        CallHook(&ScriptingHooks::shutdownScriptingRuntime);
    }
    CallHook(&ShellHooks::resetTouchesAndAcceleration);
    CallHook(&LoadingHooks::destroyPersistentManager);
    CallHook(&ShellHooks::releaseStatsRequest, &gPlayer.statsRequest);
    return true;
}

FrameTimers* GetFrameTimers() { return &gFrameTimers; }

int GetGlobalFrameStamp() { return gGlobalFrameStamp; }

// ---------------------------------------------------------------------------------------------
// Levels

bool ApplicationCanStreamedLevelBeLoadedByName(const std::string& levelName)
{
    return AskHook(&LoadingHooks::isFileLoaded, false, Format("BuildPlayer-%s", levelName.c_str()));
}

bool GetLevelPathAndAssetPath(const std::string& levelName, int levelIndex, std::string& levelPath, std::string& assetPath, int& resolvedIndex)
{
    levelPath.clear();
    assetPath.clear();
    resolvedIndex = -1;
    if (levelIndex == -1 && ApplicationCanStreamedLevelBeLoadedByName(levelName))
    {
        levelPath = Format("BuildPlayer-%s", levelName.c_str());
        assetPath = Format("BuildPlayer-%s.sharedAssets", levelName.c_str());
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
        assetPath = Format("sharedassets%d.assets", levelIndex);
        return true;
    }
    LogString(Format("Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\n"
                     "To add a level to the build settings use the menu File->Build Settings...",
                     levelName.c_str(), levelIndex)
                  .c_str(),
              0, "", 288, kLogError, 0);
    return false;
}

void PlayerFinishLoadingLevel(int levelIndex, void* loadFirst, void* loadSecond)
{
    CallHook(&ShellHooks::hideTouchScreenKeyboard);

    // Drop kept objects that are gone (the last one takes the place), then gather what the live
    // ones reference.
    dynamic_array<int>& kept = gLevel.keptObjects;
    std::set<int> keep;
    for (size_t i = 0; i < kept.size();)
    {
        if (FindObjectByInstanceIDNoLock(kept[i]) == nullptr)
        {
            kept[i] = kept.back();
            kept.pop_back();
            continue;
        }
        keep.insert(kept[i]);
        CollectReferencedIds(kept[i], keep);
        ++i;
    }

    // The unload spares objects flagged don't-save; the flag is lent to the kept ones meanwhile.
    std::vector<int> lent;
    for (int instanceID : keep)
    {
        Object* object = FindObjectByInstanceIDNoLock(instanceID);
        if (object == nullptr || (object->GetHideFlags() & kDontSave) != 0)
            continue;
        lent.push_back(instanceID);
        object->SetHideFlags(object->GetHideFlags() | kDontSave);
    }

    CallHook(&VideoTextureHooks::pauseVideoTextures);
    CallHook(&LoadingHooks::unloadUnusedAssetsAndTime);

    for (int instanceID : lent)
        if (Object* object = FindObjectByInstanceIDNoLock(instanceID))
            object->SetHideFlags(object->GetHideFlags() & ~kDontSave);

    gLevel.levelIndex = levelIndex;
    gLevel.streamedLevel = false;
    if (levelIndex < 0)
    {
        gLevel.streamedLevel = true;
        gLevel.loadedStreamedLevelName = gLevel.requestedStreamedLevelName;
        gLevel.requestedStreamedLevelName.clear();
    }

    CallHook(&LoadingHooks::loadLevelObjects, loadFirst, loadSecond);

    SendMessageToAllGameObjects(kOnLevelWasLoaded, kMessageParamInt, levelIndex);

    CallHook(&PhysicsHooks::setClothRandomState, SeededXorshiftState(1));
    for (int generator = 0; generator < 4; ++generator)
        CallHook(&ParticleHooks::setEmitterRandomState, generator, SeededXorshiftState(uint32_t(2 + generator)));

    if (TimeManager* timeManager = GetTimeManagerPtr())
        timeManager->DidFinishLoadingLevel();
}

void DontDestroyOnLoad(Object* object) { gLevel.keptObjects.push_back(object != nullptr ? object->GetInstanceID() : 0); }

int ApplicationGetLoadedLevel() { return gLevel.levelIndex; }

std::string ApplicationGetLoadedLevelName()
{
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

bool ApplicationGetIsLoadingLevel() { return AskHook(&LoadingHooks::preloadIsBusy, false); }

void PlayerSleep() { Thread::SleepSeconds(0.02); }

int GetKeptObjectCount() { return int(gLevel.keptObjects.size()); }

int GetKeptObjectAt(int index) { return gLevel.keptObjects[index]; }

// ---------------------------------------------------------------------------------------------
// Application settings and registration points

int ApplicationGetTargetFrameRate() { return gTargetFrameRate; }
int GetTargetFrameRate() { return gTargetFrameRate; }

void ApplicationSetTargetFrameRate(int rate)
{
    gTargetFrameRate = rate;
    CallHook(&ShellHooks::setFrameIntervalFromTargetFPS, rate);
}

bool ApplicationGetRunInBackground()
{
    if (GetManagerInSlot(kPlayerSettingsSlot) == nullptr)
        return false;
    return AskHook(&PlayerSettingsHooks::getRunInBackground, false);
}

void ApplicationSetRunInBackground(bool value)
{
    if (value == ApplicationGetRunInBackground())
        return;
    CallHook(&PlayerSettingsHooks::setRunInBackground, value);
    if (value)
        SetPlayerPause(0);
}

FrameCallback* GetCrowdProfilerInstance() { return gCrowdProfiler; }
void SetCrowdProfilerInstance(FrameCallback* profiler) { gCrowdProfiler = profiler; }
ITerrainManager* GetTerrainManager() { return gTerrainManager; }
void SetTerrainManager(ITerrainManager* manager) { gTerrainManager = manager; }
int GetActiveColorSpace() { return gActiveColorSpace; }
void SetActiveColorSpace(int colorSpace) { gActiveColorSpace = colorSpace; }
uintptr_t GetMainThreadHandle() { return gMainThreadHandle; }

void ResetPlayerStateForTests()
{
    gPlayer = PlayerState{};
    gLevel.Reset(-1);
    gFrameTimers = FrameTimers{};
    gGlobalFrameStamp = 0;
    gTargetFrameRate = -1;
    gCrowdProfiler = nullptr;
    gTerrainManager = nullptr;
    gActiveColorSpace = -1;
}

void ClearAllPlayerHooks()
{
    SetPlayerHooks<LoadingHooks>(nullptr);
    SetPlayerHooks<ScriptingHooks>(nullptr);
    SetPlayerHooks<GfxDeviceHooks>(nullptr);
    SetPlayerHooks<ScreenManagerHooks>(nullptr);
    SetPlayerHooks<RenderLoopHooks>(nullptr);
    SetPlayerHooks<VideoTextureHooks>(nullptr);
    SetPlayerHooks<SkinnedMeshHooks>(nullptr);
    SetPlayerHooks<PhysicsHooks>(nullptr);
    SetPlayerHooks<AudioHooks>(nullptr);
    SetPlayerHooks<AnimationHooks>(nullptr);
    SetPlayerHooks<AnimatorHooks>(nullptr);
    SetPlayerHooks<ParticleHooks>(nullptr);
    SetPlayerHooks<GUIHooks>(nullptr);
    SetPlayerHooks<ProceduralMaterialHooks>(nullptr);
    SetPlayerHooks<InputHooks>(nullptr);
    SetPlayerHooks<PlayerSettingsHooks>(nullptr);
    SetPlayerHooks<ShellHooks>(nullptr);
}
