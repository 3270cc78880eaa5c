#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "Runtime/Math/Random.h"

// What the player (Player.h) calls in the subsystems around it. Each subsystem fills one struct of
// function pointers and installs it at start-up with SetPlayerHooks(&itsHooks), before
// PlayerInitEngineNoGraphics; the struct must outlive its installation. A struct that is not
// installed, or a null member, skips the call: queries then answer the fallback named beside them.
// Subsystems that are game managers with the GameManager hooks (physics in slot 10, networking in
// slots 14 and 15) are reached through their manager slots instead, as are the build settings
// (slot 11). Main thread only.

class Object;

// Serialized files and asset loading: engine start, level loading and the loading thread.
class AsyncOperation;  // the loading code's reference-counted operation
struct LoadingHooks
{
    void (*createPathNamePersistentManager)();
    void (*setPathRemap)(const std::string& from, const std::string& to);
    // Null: the object-model start of this tree (class registration, message registry, manager
    // class IDs, class initialise functions); answers true.
    bool (*initializeEngine)();
    // Null: once per process, the job scheduler, the classes' post-initialise functions and the
    // message tables; answers true.
    bool (*initializeEngineGraphics)();
    // Error texts, empty on success. Null: "".
    std::string (*preloadGlobalManagers)(const char* fileName);
    std::string (*playerLoadGlobalManagers)(const char* fileName);
    // Puts every loaded manager into its slot, creates the missing ones and awakens them; the awake
    // queue is the loader's. Null: every empty slot whose class can be made gets a new manager.
    void (*awakeLoadedManagers)();
    // Queues a level load; the operation starts with one reference, the caller's, which it releases.
    AsyncOperation* (*loadLevelAsync)(const std::string& levelPath, const std::string& sharedAssetsPath, int levelIndex, int loadMode,
                                      bool mustCompleteNextFrame);
    // Integrates and awakens a loaded level's objects (the two values PlayerFinishLoadingLevel got).
    void (*loadLevelObjects)(void* first, void* second);
    // Destroys the previous level's objects that lack the don't-save flag and unloads unused assets.
    void (*unloadUnusedAssetsAndTime)();
    // Adds the IDs of every object the object references through persistent pointers, transitively.
    // Null: a game object's components and child game objects, a component's game object.
    void (*collectReferencedIds)(int instanceID, std::set<int>& ids);
    bool (*isFileLoaded)(const std::string& pathName);  // null: false
    void (*updateAllWebStreams)();
    // Per frame: integrates finished loads (where PlayerFinishLoadingLevel runs for background loads).
    void (*preloadUpdateMainThread)();
    // Integrates and sleeps until the loading thread has nothing left.
    void (*preloadWaitForAll)();
    bool (*preloadIsBusy)();  // null: false
    void (*preloadStop)();
    void (*preloadDestroy)();
    void (*shutdownEngineManagers)();
    void (*destroyPersistentManager)();
};

// The scripting host.
struct ScriptingHooks
{
    // "DoSendMouseEvents" of the script class SendMouseEvents, exceptions discarded.
    void (*sendMouseEvents)(int mouseUsedByGUI, int one);
    void (*shutdownScriptingRuntime)();
};

// The graphics device. Without it the player behaves as with a device that draws nothing.
struct GfxDeviceHooks
{
    bool (*presentsImmediately)();  // null: true (presented right after drawing)
    bool (*isValidState)();         // null: true
    bool (*isInsideFrame)();        // null: false
    void (*beginFrame)();
    void (*endFrame)();
    void (*presentFrame)();
    void (*resetFrameStats)();
    void (*handleInvalidState)();
    // The temporary render-texture pool ages its textures and destroys those unused for 15 frames.
    void (*updateTemporaryRenderTextures)();
};

// The screen manager.
struct ScreenManagerHooks
{
    int (*getWidth)();   // null: 0
    int (*getHeight)();  // null: 0
    void (*setCursorInsideWindow)(bool inside);
    void (*setAllowCursorLock)(bool allow);
    // Applies requested resolution and cursor-lock changes.
    void (*update)();
};

// Cameras and the render loop.
struct RenderLoopHooks
{
    void (*applyPendingRendererChanges)();
    // Every enabled camera with a target texture: cull, then render.
    void (*renderOffscreenCameras)();
    // CameraManager::RenderCameras: the other cameras in depth order.
    void (*renderCameras)();
    void (*updateRenderersBeforeCull)();
    // The meshes scripts drew for this frame only.
    void (*deleteIntermediateRenderers)();
};

// Video and camera textures.
struct VideoTextureHooks
{
    void (*updateVideoTextures)();
    void (*pauseVideoTextures)();
    void (*reloadVideoTextures)();
};

// Meshes and renderers.
struct SkinnedMeshHooks
{
    void (*updateVisibleSkinnedMeshes)();
};

// Physics beyond the physics manager's GameManager hooks.
struct PhysicsHooks
{
    void (*setClothRandomState)(const XorshiftState& state);
};

// Audio (the audio manager, slot 3).
struct AudioHooks
{
    void (*fixedUpdate)();
    void (*update)();
    void (*setAudioPaused)(bool paused);
};

// Legacy animation (the animation manager, slot 8): inside a fixed step it updates the animations
// that animate physics, otherwise the others.
struct AnimationHooks
{
    void (*animationManagerUpdate)();
};

// Animator state machines; their passes run only while the animator manager exists.
struct AnimatorHooks
{
    bool (*animatorManagerExists)();  // null: false
    void (*fixedPrePhysics)();
    void (*fixedPostPhysics)();
    void (*framePrePass)();
    void (*framePostPass)();
};

// Particle systems.
struct ParticleHooks
{
    void (*beginUpdateAll)();  // ParticleSystemBeginUpdateAll: the update jobs start
    void (*endUpdateAll)();    // ParticleSystemEndUpdateAll
    void (*updateAllParticleEmitters)();
    // Generators 0..3 of the legacy particle emitters.
    void (*setEmitterRandomState)(int index, const XorshiftState& state);
};

// Text, fonts and the immediate-mode GUI.
struct GUIHooks
{
    void (*processEventQueue)();   // GUIEventDispatcherProcessQueue
    bool (*mouseUsedByGUI)();      // the dispatcher's mouse-used flag; null: false
    void (*pruneTextGeneratorCache)();
    void (*repaintGUI)();
};

// Procedural materials.
struct ProceduralMaterialHooks
{
    void* (*getSubstanceSystem)();  // null: none
    void (*substanceSystemUpdate)(void* system, int flags);
};

// The input manager.
struct InputHooks
{
    void (*getMousePosition)(float& x, float& y);  // null: (0, 0)
    void (*processInput)();
    void (*inputEndFrame)();
    bool (*getTextFieldInput)();  // null: false
    void (*resetInputAxes)();
    // m_QuitRequested: set by a script's quit request, cleared by a cancel.
    void (*setQuitRequested)(bool requested);
    bool (*getQuitRequested)();   // null: true (a quit is never cancelled)
};

// The player settings (manager slot 0).
struct PlayerSettingsHooks
{
    bool (*getRunInBackground)();  // null: false
    void (*setRunInBackground)(bool value);
};

// The application shell and its platform services.
struct HardwareStatsRequest;  // the shell's report record
struct ShellHooks
{
    void (*hideTouchScreenKeyboard)();
    // Delivers the queued plug-in messages (SendMessage over QueuedSendMessages).
    void (*sendQueuedMessages)();
    // Delivers one queued Game Center callback.
    void (*gameCenterCallbackPump)();
    void (*resetTouchesAndAcceleration)();
    void (*playerPrefsSync)();  // null: PlayerPrefs::Sync
    void (*sendHardwareStats)(HardwareStatsRequest** request);
    void (*releaseStatsRequest)(HardwareStatsRequest** request);
    void (*setFrameIntervalFromTargetFPS)(int targetFrameRate);
};

template<class Hooks>
inline const Hooks* gInstalledPlayerHooks = nullptr;

// Installs (null: removes) a subsystem's hooks.
template<class Hooks>
void SetPlayerHooks(const Hooks* hooks)
{
    gInstalledPlayerHooks<Hooks> = hooks;
}

template<class Hooks>
const Hooks* GetPlayerHooks()
{
    return gInstalledPlayerHooks<Hooks>;
}

// Removes every subsystem's hooks.
void ClearAllPlayerHooks();
