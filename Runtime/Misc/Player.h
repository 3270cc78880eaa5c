#pragma once

#include <cstdint>
#include <string>

class LevelLoadFinisher;
class LoadedObjectQueue;
class Object;
class PlayerControl;

// The player: what the application shell calls to start the engine without and with graphics, load
// the first level, run one frame, pause and quit, and the level bookkeeping scripts see through the
// application's script API. PlayerLoop runs every per-frame pass of every subsystem in one fixed
// order; the subsystems are reached through their manager slots, directly, through the graphics
// device and the application shell.
// Main thread only.
//
// The shell's order: InitEngineStatics (while parsing the command line), the scripting runtime,
// PlayerInitEngineNoGraphics, the graphics device and the rendering surface, PlayerInitEngineGraphics,
// PlayerLoadFirstLevel; then PlayerLoop (false, true, null) per display-link tick while
// GetPlayerPauseState is 0. A failed start prints its line and ends the process with status 1; after
// a frame in which a script asked to quit the shell terminates the application, whose shut-down
// runs QuitEngine (1, 1); the process entry runs ShutdownEngineStatics last, before it exits with 0.

// An object the player calls through its one operation: PlayerLoop's optional frame hook.
class FrameCallback
{
public:
    virtual void Run() = 0;

protected:
    ~FrameCallback() = default;
};

// Engine life cycle -------------------------------------------------------------------------------

// Once per process (a second call does nothing): records the main thread, sets up its memory, runs
// the static initialisers and registers ShutdownEngineStatics with atexit.
void InitEngineStatics();
// Engine start without graphics: false, after its console line, when "mainData" is missing from the
// data folder or a start step fails.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder);
// Engine start with graphics (the flag is not used).
bool PlayerInitEngineGraphics(bool unused = false);
// Awakens the managers, loads level 0 and waits for it, then resets the time manager so the first
// frame starts at time 0.
void PlayerLoadFirstLevel();
// One frame. Re-entry (from inside a running frame) logs "PlayerLoop called recursively!" and
// returns at once. Always answers true.
bool PlayerLoop(bool noDrawing, bool rendering, FrameCallback* frameHook);
// 0 running, 2 paused. Nothing for the current state or before the build settings exist.
void SetPlayerPause(int pauseState);
int GetPlayerPauseState();
// Pauses, asks the scripts (OnApplicationQuit; without forced a script may cancel, which resumes and
// answers false), stops loading, saves preferences and shuts down (with shutDownRuntime 1 the
// managers and the scripting runtime too).
bool QuitEngine(int shutDownRuntime, int forced);
// After a failed start, before the process ends: stops loading, destroys every object the start
// read and the persistent manager (with its objects read but not yet integrated).
void CleanUpAfterFailedStart();
// Once, and only after InitEngineStatics: the static clean-ups, the current directory and the
// main thread's memory. Also run from atexit.
void ShutdownEngineStatics();

// Frame timers ------------------------------------------------------------------------------------

// Per-frame section times in absolute-time ticks (Platform/AbsoluteTime.h), accumulated by the loop
// and zeroed after each present.
struct FrameTimers
{
    enum Section
    {
        kFixedBehaviourManager = 0,  // every fixed step's FixedUpdate pass
        kPhysicsStep = 1,            // the physics manager's fixed steps
        kBehaviourManager = 2,       // Update and LateUpdate passes
        kDelayedCalls = 3,           // delayed-call runs with masks 4, 1, 2, 2 (not 32)
        kSkinnedMeshes = 4,          // the visible-skinned-mesh update
        kAnimation = 5,              // animation manager updates and the per-frame animator pre-pass
        kRendering = 6,              // rendering, end-of-frame delayed calls, end of frame, present
        kSectionCount = 7,
    };
    uint64_t ticks[kSectionCount];
    int32_t fixedStepCount;  // fixed steps of the last frame
};
FrameTimers* GetFrameTimers();

// The global frame stamp, + 1 at the end of every frame; fonts age their glyphs by it.
int GetGlobalFrameStamp();

// Levels ------------------------------------------------------------------------------------------

// Resolves a level by name (index -1) or index: a loaded streamed level "BuildPlayer-<name>", else a
// level file of the build settings. False (with the build-settings error) for neither.
bool GetLevelPathAndAssetPath(const std::string& levelName, int levelIndex, std::string& levelPath, std::string& assetPath, int& resolvedIndex);
bool ApplicationCanStreamedLevelBeLoadedByName(const std::string& levelName);
// The end of a replacing level load, on the main thread: keeps the DontDestroyOnLoad objects, their
// hierarchies and what they reference, unloads the old level, integrates the new one (the queue's
// objects, read from levelPath), sends "OnLevelWasLoaded" (index), re-seeds the generators and
// marks the time.
void PlayerFinishLoadingLevel(int levelIndex, const std::string& levelPath, LoadedObjectQueue& queue);
// The player's end of the loads it queues (PlayerFinishLoadingLevel for a replacing load) and of
// the unload of unused assets; every level load and unload operation is queued with it.
LevelLoadFinisher& GetPlayerLevelLoadFinisher();
// The player's side of the scripting API (PlayerControl.h), for the player's wiring to install.
PlayerControl& GetScriptedPlayerControl();
int ApplicationGetLoadedLevel();
std::string ApplicationGetLoadedLevelName();
int ApplicationGetLevelCount();
bool ApplicationGetIsLoadingLevel();
// 0.02 s.
void PlayerSleep();

// Application settings ----------------------------------------------------------------------------

int ApplicationGetTargetFrameRate();
int GetTargetFrameRate();
// Stores the rate, then tells the shell's display link.
void ApplicationSetTargetFrameRate(int rate);
bool ApplicationGetRunInBackground();
// Nothing when unchanged; true also resumes the player.
void ApplicationSetRunInBackground(bool value);

// Process-wide registration points ----------------------------------------------------------------

// The main thread's handle as InitEngineStatics recorded it (0 before).
uintptr_t GetMainThreadHandle();

// Back to the state of a process that has not started the player: pause 0, no level, no kept
// objects, timers zero, target frame rate -1, flags clear. For tests.
void ResetPlayerStateForTests();
