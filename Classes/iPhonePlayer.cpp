/*
 * Takes the engine from process start to shutdown on behalf of the application controller and
 * answers the shell's questions about settings, quality and screen. The expected order is
 * ParseShellCommandLine, InitEngineApplication, LoadEngineApplication, then UpdateShellInput and
 * RunEngineFrame per frame, and ShutdownEngine at the end. A handful of file-level flags carry the
 * state between these calls: whether player data was found, whether the engine is loaded or shut
 * down, and how many frames ran. The accessors keep no copies; they ask the settings or the screen
 * manager at each call and fall back to a fixed value while those do not exist.
 */
#include "Classes/iPhonePlayer.h"
#include "Classes/PlayerGraphicsDevice.h"
#include "Classes/PlayerWiring.h"
#include "Classes/WebCamTexture.h"

#include "Classes/ScreenManagerIPhone.h"
#include "Classes/ShellInternalCallNatives.h"
#include "Classes/Screenshot.h"
#include "Classes/SendMessageQueue.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/VezerAppController.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/iPhoneInput.h"
#include "Classes/iPhoneSensors.h"
#include "Platform/DeviceInfo.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlayerPrefs.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/RegisterEngineClasses.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Outlives the start that used it; only another assignment or ResetShellInterfaceState clears it.
ShellStartupStep g_ForcedFailure = kStartupStepNone;
float g_ScreenScale = 0.0f;
// Decides in GetMSAASampleCount whether the quality settings are consulted or the caller's default
// is returned.
bool g_EngineLoaded = false;
bool g_WithoutPlayerData = false;
// Set at the first ShutdownEngine, so that QuitEngine runs once however many stop paths lead
// there.
bool g_EngineShutDown = false;
int g_FrameCount = 0;

// Null until settings are loaded, and for the whole run without player data, so each caller needs
// a default of its own.
const PlayerSettings* Settings() { return GetPlayerSettingsIfExists(); }


const char* FailureLine(ShellStartupStep step)
{
    switch (step)
    {
    case kStartupStepMono: return "   mono intialization failed\n";
    case kStartupStepEngine: return "   engine intialization failed\n";
    case kStartupStepGfxDevice: return "   gfx device intialization failed\n";
    case kStartupStepGfx: return "   gfx intialization failed\n";
    default: return "";
    }
}

// Returns false in every case, so that a failing step can print its line and leave
// StartEngineApplication in one statement.
bool Fail(ShellStartupStep step)
{
    ConsolePrintf("%s", FailureLine(step));
    return false;
}

// Asked before the real step, which then does not run at all: a forced failure leaves the state
// just as the previous step left it.
bool Forced(ShellStartupStep step) { return g_ForcedFailure == step; }

// Something (a file, a folder, a link) is at the path.
bool PathEntryExists(const std::string& path)
{
    // lstat does not follow links, so a link whose target is gone still counts as an entry. Every
    // error reads as "nothing there", which is why StartEngineApplication sorts out the other
    // errors before it relies on this answer.
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Copies the four autorotation switches of the player settings into the screen manager. Without
// settings all four get the same default, so IsOrientationAllowed has defined answers in the empty
// player too.
void SetAllowedOrientations(ScreenManager& screen)
{
    const PlayerSettings* settings = Settings();
    constexpr bool kDefault = PlayerSettings::kDefaultAllowedAutorotate;
    // In this order: portrait, portrait upside down, landscape right, landscape left.
    screen.SetAllowedOrientation(ScreenManager::kAutorotateToPortrait,
                                 settings != nullptr ? settings->m_AllowedAutorotateToPortrait : kDefault);
    screen.SetAllowedOrientation(ScreenManager::kAutorotateToPortraitUpsideDown,
                                 settings != nullptr ? settings->m_AllowedAutorotateToPortraitUpsideDown : kDefault);
    screen.SetAllowedOrientation(ScreenManager::kAutorotateToLandscapeRight,
                                 settings != nullptr ? settings->m_AllowedAutorotateToLandscapeRight : kDefault);
    screen.SetAllowedOrientation(ScreenManager::kAutorotateToLandscapeLeft,
                                 settings != nullptr ? settings->m_AllowedAutorotateToLandscapeLeft : kDefault);
}
} // namespace

// Start and run ----------------------------------------------------------------------------------

int ParseShellCommandLine(int argc, const char* argv[])
{
    InitEngineStatics();
    StoreCommandLine(argc, argv);
    return 1;
}

// The match is exact and case-sensitive: "gfx" and "gfxdevice" are different steps, and
// "GfxDevice" gives kStartupStepNone.
ShellStartupStep ShellStartupStepFromName(const std::string& name)
{
    if (name == "mono")
        return kStartupStepMono;
    if (name == "engine")
        return kStartupStepEngine;
    if (name == "gfxdevice")
        return kStartupStepGfxDevice;
    if (name == "gfx")
        return kStartupStepGfx;
    return kStartupStepNone;
}

void SetForcedStartupFailure(ShellStartupStep step) { g_ForcedFailure = step; }

// Runs the steps in a fixed order and returns at the first failure without undoing the earlier
// ones; the clean-up is the caller's, as in InitEngineApplication.
bool StartEngineApplication(const char* bundlePath)
{
    const std::string bundle = bundlePath != nullptr ? bundlePath : "";
    const std::string dataFolder = JoinPath(bundle, "Data");
    const std::string managedFolder = JoinPath(dataFolder, "Managed");
    // The switch wins over a step set through SetForcedStartupFailure, even when its value is
    // unknown: "-failStartup foo" puts kStartupStepNone in place of the earlier step.
    if (HasCommandLineSwitch("failStartup"))
        g_ForcedFailure = ShellStartupStepFromName(GetFirstCommandLineValue("failStartup"));

    // What the layers below reach upward, before the engine starts.
    WirePlayerServices();
    RegisterWebCamTextureClassID();

    // Without any "mainData" there is nothing to load and no script to run: the player runs its
    // loop without a level, so that a build without data still starts, draws and quits.
    // A data folder that is there but cannot be searched (or is no folder) is no empty build.
    struct stat dataStatus;
    const std::string mainDataPath = JoinPath(dataFolder, kMainDataFileName);
    // errno is meaningful only after a failed call, hence the 0 on success. ENOENT covers a
    // missing file and a missing data folder alike, and both count as an empty build; EACCES or
    // ENOTDIR, for example, end the start below.
    const int dataError = lstat(mainDataPath.c_str(), &dataStatus) == 0 ? 0 : errno;
    if (dataError != 0 && dataError != ENOENT)
    {
        ConsolePrintf("The data folder %s cannot be read: %s\n", dataFolder.c_str(), std::strerror(dataError));
        return false;
    }
    g_WithoutPlayerData = !PathEntryExists(JoinPath(dataFolder, kMainDataFileName));
    if (g_WithoutPlayerData)
        ConsolePrintf("No player data in %s: running the empty player loop\n", dataFolder.c_str());

    // Stands outside the player-data test, so the forced failure works in the empty player as
    // well.
    if (Forced(kStartupStepMono))
        return Fail(kStartupStepMono);
    // The GL driver loads beside the managed runtime's and the engine's start: once the runtime has
    // set the environment variables it reads (the driver's loading reads the environment on its
    // thread) and has loaded the last shared library of its start (the loading of one library
    // waits for the loading of another, and the driver's takes tens of milliseconds).
    if (!g_WithoutPlayerData)
    {
        // The callback is installed for this one start only and is taken out before the result is
        // looked at, so a failed start does not leave it behind.
        SetScriptingRuntimeCoreLoadedCallback(&StartOpeningGraphicsDisplay);
        const bool started = InitializeScriptingRuntime(std::vector<std::string>{managedFolder}, managedFolder, 0, nullptr);
        SetScriptingRuntimeCoreLoadedCallback(nullptr);
        if (!started)
            return Fail(kStartupStepMono);
        // The native functions are registered once the runtime is up and before
        // PlayerInitEngineNoGraphics and the first level.
        RegisterStrippedInternalCalls();
        RegisterInternalCallTable(kShellInternalCalls);
    }
    // Reached on both paths. With player data the callback may already have made this call, so
    // StartOpeningGraphicsDisplay has to accept being called twice.
    StartOpeningGraphicsDisplay();

    if (Forced(kStartupStepEngine))
        return Fail(kStartupStepEngine);
    // The data test comes first, so the empty player skips the engine's start and still goes on to
    // the screen manager and the graphics device.
    if (!g_WithoutPlayerData && !PlayerInitEngineNoGraphics(dataFolder, bundle))
        return Fail(kStartupStepEngine);

    // The engine's start makes the screen manager; a start that made none (no player data) leaves
    // it to the shell.
    if (GetScreenManagerPtr() == nullptr)
        CreateScreenManager();
    ScreenManager& screen = GetScreenManager();
    SetAllowedOrientations(screen);
    const PlayerSettings* settings = Settings();
    // The orientation is requested before the graphics device and the rendering surface are made.
    screen.SetRequestedOrientation(settings != nullptr ? settings->GetScreenManagerOrientation()
                                                       : PlayerSettings::ScreenManagerOrientationFor(PlayerSettings::kDefaultScreenOrientation));

    // A forced failure short-circuits the test, so no device is created in that case.
    if (Forced(kStartupStepGfxDevice) || !CreateGraphicsDevice())
        return Fail(kStartupStepGfxDevice);
    StartRenderingSurface();

    if (Forced(kStartupStepGfx))
        return Fail(kStartupStepGfx);
    if (!g_WithoutPlayerData && !PlayerInitEngineGraphics(false))
        return Fail(kStartupStepGfx);

    // Samples can arrive on the motion queue's thread as soon as this returns. InitTouches follows
    // and clears the acceleration events, so the ones from before the first input frame are
    // dropped.
    StartMotionUpdates();
    InitTouches();
    return true;
}

// Returns only after a successful start; on a failure the process ends here, so callers need no
// error path.
void InitEngineApplication(const char* bundlePath)
{
    if (StartEngineApplication(bundlePath))
        return;
    // The compiler warm-up shares the driver with the main context: it ends before anything is freed.
    FinishGraphicsWarmUp();
    // Nothing else frees what the start read before it failed.
    CleanUpAfterFailedStart();
    // The engine's static clean-ups run now, while every static object they touch is alive; as an
    // exit handler they would run after objects made during the start are already destroyed.
    ShutdownEngineStatics();
    std::exit(1);
}

bool IsRunningWithoutPlayerData() { return g_WithoutPlayerData; }

// The engine counts as loaded without player data too; only the first level is left out.
void LoadEngineApplication()
{
    if (!g_WithoutPlayerData)
        PlayerLoadFirstLevel();
    FinishGraphicsWarmUp();
    // The shell's own device keeps no frame statistics to start.
    g_EngineLoaded = true;
}

bool IsEngineLoaded() { return g_EngineLoaded; }

// The controller is asked with the number the frame would get. With 41 frames run it is asked
// about 42; if it declines, the count stays at 41 and the next call asks about 42 again.
void RunEngineFrame()
{
    if (GetPlayerPauseState() != 0)
        return;
    const int frame = g_FrameCount + 1;
    VezerAppController* controller = GetAppController();
    if (controller != nullptr && !controller->WillRunEngineFrame(frame))
        return;
    // Stored before the loop, so that GetEngineFrameCount called from inside the frame already
    // gives this frame's number.
    g_FrameCount = frame;
    PlayerLoop(false, true, nullptr);
    if (controller != nullptr)
        controller->DidRunEngineFrame(frame);

    // Looked at after the loop, so a quit asked for in this frame is acted on at once. The
    // IsTerminating test keeps later frames from asking for termination again.
    const InputManager* input = GetInputManagerPtr();
    PlatformApplication& application = PlatformApplication::Shared();
    if (input != nullptr && input->GetShouldQuit() && !application.IsTerminating())
    {
        ConsolePrintf("-> quit requested by a script\n");
        application.Terminate();
    }
}

int GetEngineFrameCount() { return g_FrameCount; }


void ShutdownEngine()
{
    if (g_EngineShutDown)
        return;
    // Set before the work, so a call that comes back here during QuitEngine returns at once.
    g_EngineShutDown = true;
    WaitForScreenshotWriter();
    QuitEngine(1, 1);
}

// The preferences are synced on resuming as well as on pausing.
void SetEnginePaused(bool paused)
{
    SetPlayerPause(paused ? 2 : 0);
    PlayerPrefs::Sync();
}

// While the player is paused UpdateTouchFrame does not run, so touches that arrive meanwhile all
// go into the same open input frame.
void UpdateShellInput()
{
    if (GetPlayerPauseState() != 0)
        return;
    UpdateMotionSensors();
    UpdateTouchFrame();
}

void FinishGraphicsRendering()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
}

void ShellRegisterEngineClasses() { RegisterEngineClasses(); }

// Forwarders -------------------------------------------------------------------------------------

void ForwardTouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches) { ProcessTouchEvents(touches, allTouches); }
// All four forwarders make the same call and the kind of event is not passed on, so
// ProcessTouchEvents has to learn it from the touches.
void ForwardTouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches) { ProcessTouchEvents(touches, allTouches); }
void ForwardTouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches) { ProcessTouchEvents(touches, allTouches); }
void ForwardTouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches) { ProcessTouchEvents(touches, allTouches); }

// The sample is queued as given. The rotation to the shell orientation that AccelerometerHandler
// applies is not applied on this path.
void ForwardAcceleration(float x, float y, float z, double timestamp) { AddAccelerationEvent(Vector3f(x, y, z), timestamp); }

// Accessors --------------------------------------------------------------------------------------

bool IsGLESApiAllowedForSetting(int targetGlesGraphics, int api)
{
    if (api == 2)
        return targetGlesGraphics == 1;
    if (api == 1)
        return targetGlesGraphics == 0;
    return false;
}

int GetTargetGlesGraphics()
{
    // The test aid "-targetGlesGraphics N" replaces the loaded or default value; a value that is
    // not a number allows no API.
    if (HasCommandLineSwitch("targetGlesGraphics"))
    {
        const std::string text = GetFirstCommandLineValue("targetGlesGraphics");
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "1x" leaves end on the x and gives
        // -1. A number too large for long is saturated and then fails the range test, which also
        // makes the narrowing to int lossless.
        if (text.empty() || end == nullptr || *end != '\0' || value < -1 || value > 1000)
            return -1;
        return int(value);
    }
    const PlayerSettings* settings = Settings();
    return settings != nullptr ? settings->m_TargetGlesGraphics : PlayerSettings::kDefaultTargetGlesGraphics;
}

bool IsGLESApiAllowed(int api) { return IsGLESApiAllowedForSetting(GetTargetGlesGraphics(), api); }

bool HasGLExtension(const char* name) { return CurrentGLContextHasExtension(name); }

int GetTargetResolution() { return Settings() != nullptr ? Settings()->m_TargetResolution : PlayerSettings::kDefaultTargetResolution; }

bool Use32BitDisplayBuffer()
{
    return Settings() != nullptr ? Settings()->m_Use32BitDisplayBuffer : PlayerSettings::kDefaultUse32BitDisplayBuffer;
}

bool Use24BitDepthBuffer() { return Settings() != nullptr ? Settings()->m_Use24BitDepthBuffer : PlayerSettings::kDefaultUse24BitDepthBuffer; }

bool UseOSAutorotation() { return Settings() != nullptr ? Settings()->m_UseOSAutorotation : PlayerSettings::kDefaultUseOSAutorotation; }

int GetActivityIndicatorStyleSetting()
{
    return Settings() != nullptr ? Settings()->m_IosShowActivityIndicatorOnLoading : PlayerSettings::kDefaultIosShowActivityIndicatorOnLoading;
}

int GetAccelerometerFrequency()
{
    return Settings() != nullptr ? Settings()->m_AccelerometerFrequency : PlayerSettings::kDefaultAccelerometerFrequency;
}

// For example, -1 and 0 give 30, 45 stays 45 and 120 gives 60.
int GetClampedTargetFrameRate()
{
    const int rate = GetTargetFrameRate();
    if (rate <= 0)
        return 30;
    return rate > 60 ? 60 : rate;
}

int ClampMSAASampleCount(int antiAliasing) { return std::clamp(antiAliasing, 0, 4); }

// Once the engine is loaded, the caller's default no longer counts: without quality settings the
// answer is 0, no anti-aliasing.
int GetMSAASampleCount(int defaultCount)
{
    if (!g_EngineLoaded)
        return defaultCount;
    const QualitySettings* quality = GetQualitySettingsPtr();
    return ClampMSAASampleCount(quality != nullptr ? quality->GetCurrent().antiAliasing : 0);
}

int GetShellDeviceGeneration() { return GetDeviceGeneration(); }

// Reads as 0 until the shell has set it, so a caller must not divide by it before then.
void SetScreenScale(float scale) { g_ScreenScale = scale; }
float GetScreenScale() { return g_ScreenScale; }

// Without a screen manager no orientation is allowed.
bool IsOrientationAllowed(int bit)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && screen->IsOrientationAllowed(bit);
}

void SetEngineScreenOrientation(int orientation)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetScreenOrientation(orientation);
}

int GetRequestedOrientation()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetRequestedOrientation() : 0;
}

void GetEngineScreenSize(int& width, int& height)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    width = screen != nullptr ? screen->GetWidth() : 0;
    height = screen != nullptr ? screen->GetHeight() : 0;
}

float GetScreenDPI()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetDPI() : 0.0f;
}

// Clearing g_EngineShutDown lets ShutdownEngine do its work again in the next run. The device is
// destroyed while the player's services are still wired.
void ResetShellInterfaceState()
{
    g_ForcedFailure = kStartupStepNone;
    g_ScreenScale = 0.0f;
    g_EngineLoaded = false;
    g_WithoutPlayerData = false;
    g_EngineShutDown = false;
    g_FrameCount = 0;
    DestroyGraphicsDevice();
    UnwirePlayerServices();
}
