#pragma once

// The engine-side shell interface: the plain functions through which the application controller and
// its views (Classes/VezerAppController) start, load, run, pause and stop the engine, feed it
// touches and sensor samples, and read the player settings, quality settings and screen-manager
// state that steer the shell. Main thread only, except the acceleration forwarder (the motion
// queue's thread).

#include <string>

struct PlatformTouchSet;

// Start and run ------------------------------------------------------------------------------------

// InitEngineStatics, then StoreCommandLine with both; returns 1.
int ParseShellCommandLine(int argc, const char* argv[]);

// The start-up steps whose failure ends the process, in order. The four failure lines name them.
enum ShellStartupStep
{
    kStartupStepNone = 0,
    kStartupStepMono = 1,       // "   mono intialization failed\n"
    kStartupStepEngine = 2,     // "   engine intialization failed\n"
    kStartupStepGfxDevice = 3,  // "   gfx device intialization failed\n"
    kStartupStepGfx = 4,        // "   gfx intialization failed\n"
};
// The step named by a "-failStartup" value ("mono", "engine", "gfxdevice", "gfx"); kStartupStepNone
// for anything else.
ShellStartupStep ShellStartupStepFromName(const std::string& name);
// Makes the start fail at the step as if that step had failed (kStartupStepNone: no forced failure).
// Read from "-failStartup <step>" by StartEngineApplication; tests may set it directly.
void SetForcedStartupFailure(ShellStartupStep step);

// Engine start without and with graphics from the bundle folder (the one holding "Data"): wires the
// player's services (WirePlayerServices, PlayerWiring.h), starts the managed runtime on "Data/Managed", the
// engine, the screen manager, the graphics device and the rendering surface. On a failed step
// prints its line and answers false; InitEngineApplication then ends the process with status 1. A
// data folder without any "mainData" entry is no failure: the shell prints
// "No player data in <folder>: running the empty player loop" and runs frames without an engine
// level (the managed runtime is not started, nothing is loaded, the managers do not exist; frames
// only clear and present).
bool StartEngineApplication(const char* bundlePath);
void InitEngineApplication(const char* bundlePath);
// True after a start that found no "mainData".
bool IsRunningWithoutPlayerData();

// PlayerLoadFirstLevel (nothing without player data), the graphics device's frame statistics
// start, then the engine counts as loaded.
void LoadEngineApplication();
bool IsEngineLoaded();

// One engine frame: nothing while the player is paused or when the application controller skips it
// (VezerAppController::WillRunEngineFrame); else PlayerLoop (false, true, null), then the
// controller's DidRunEngineFrame. After
// a frame in which a script asked to quit, prints "-> quit requested by a script" and asks the
// platform application to terminate: its run ends through the controller's terminate step
// (ShutdownEngine) like any other stop.
void RunEngineFrame();
// The frames RunEngineFrame has run (player loops, including the unpresented refill frames).
int GetEngineFrameCount();


// QuitEngine (1, 1) once, after the screenshot writer has finished. The engine statics go at the
// end of the process entry, after the graphics device (their exit handler otherwise).
void ShutdownEngine();
// SetPlayerPause with 2 (paused by focus loss) or 0, then PlayerPrefs::Sync.
void SetEnginePaused(bool paused);
// Nothing while the player is paused; else the motion sensors, then the touch frame.
void UpdateShellInput();
// Waits until all submitted GL work is done (the graphics device's wait; nothing without a device).
void FinishGraphicsRendering();
// The engine's class registration (called by the engine's start).
void ShellRegisterEngineClasses();

// Forwarders -----------------------------------------------------------------------------------

// The game view's four touch handlers.
void ForwardTouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);
void ForwardTouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);
void ForwardTouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);
void ForwardTouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);
// One accelerometer sample (g), with its time in seconds.
void ForwardAcceleration(float x, float y, float z, double timestamp);

// Accessors ------------------------------------------------------------------------------------
// Player settings are read from the loaded settings, or, while none are loaded, from the defaults
// of a new settings object (PlayerSettings::kDefault...).

// api 2 when targetGlesGraphics is 1, api 1 when it is 0; any other api false.
bool IsGLESApiAllowed(int api);
// The targetGlesGraphics in force: the "-targetGlesGraphics" switch's value when given (-1 when it
// is not a number), else the player settings' (or the default without settings).
int GetTargetGlesGraphics();
bool IsGLESApiAllowedForSetting(int targetGlesGraphics, int api);
bool HasGLExtension(const char* name);
int GetTargetResolution();
bool Use32BitDisplayBuffer();
bool Use24BitDepthBuffer();
bool UseOSAutorotation();
int GetActivityIndicatorStyleSetting();
int GetAccelerometerFrequency();
// The target frame rate; 30 when it is 0 or less, 60 when above 60.
int GetClampedTargetFrameRate();
// Before the engine is loaded the default; afterwards the quality level's anti-aliasing, clamped
// to 0..4.
int GetMSAASampleCount(int defaultCount);
int ClampMSAASampleCount(int antiAliasing);
int GetShellDeviceGeneration();
void SetScreenScale(float scale);
float GetScreenScale();
bool IsOrientationAllowed(int bit);
void SetEngineScreenOrientation(int orientation);
int GetRequestedOrientation();
// Both 0 when there is no screen manager.
void GetEngineScreenSize(int& width, int& height);
float GetScreenDPI();

// Back to the state at load: statics and forced failure, no graphics device, and none of the
// player's services wired (UnwirePlayerServices; for tests).
void ResetShellInterfaceState();
