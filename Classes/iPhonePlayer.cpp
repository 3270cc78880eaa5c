#include "Classes/iPhonePlayer.h"

#include "Classes/ScreenManagerIPhone.h"
#include "Classes/Screenshot.h"
#include "Classes/SendMessageQueue.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/VezerAppController.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Classes/Vezer/ShellGfxDevice.h"
#include "Classes/Vezer/ShellGraphicsHooks.h"
#include "Classes/VezerAppController.h"
#include "Classes/iPhoneInput.h"
#include "Classes/iPhoneSensors.h"
#include "Platform/DeviceInfo.h"
#include "Platform/EglContext.h"
#include "Platform/PlayerPrefs.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace
{
ShellEngineServices g_Services = {};
ShellStartupStep g_ForcedFailure = kStartupStepNone;
EngineFrameObserver g_Observer = {};
float g_ScreenScale = 0.0f;
bool g_EngineLoaded = false;
bool g_WithoutPlayerData = false;
bool g_EngineShutDown = false;
int g_FrameCount = 0;

// The values of a new player settings object, used while none is loaded.
constexpr int kDefaultTargetGlesGraphics = 1;
constexpr int kDefaultTargetResolution = 0;
constexpr bool kDefaultUse32BitDisplayBuffer = true;
constexpr bool kDefaultUse24BitDepthBuffer = false;
constexpr bool kDefaultUseOSAutorotation = true;
constexpr int kDefaultActivityIndicatorStyle = -1;
constexpr int kDefaultAccelerometerFrequency = 60;
constexpr int kDefaultRequestedOrientation = 1; // defaultScreenOrientation 0: portrait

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

bool Fail(ShellStartupStep step)
{
    ConsolePrintf("%s", FailureLine(step));
    return false;
}

bool Forced(ShellStartupStep step) { return g_ForcedFailure == step; }

// Something (a file, a folder, a link) is at the path.
bool PathEntryExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// What the engine asks of this shell.
class ShellApplication : public ApplicationShell
{
public:
    void CreateScreenManager() override { ::CreateScreenManager(); }
    void HideTouchScreenKeyboard() override { ::HideTouchScreenKeyboard(); }
    void SendQueuedMessages() override { ::SendQueuedMessages(); }
    void ResetTouchesAndAcceleration() override { ::ResetTouchesAndAcceleration(); }
    void SetFrameIntervalFromTargetFPS(int targetFrameRate) override { ::SetFrameIntervalFromTargetFPS(targetFrameRate); }
    void MarkOrientationChanged() override { ::MarkOrientationChanged(); }
    void WaitForScreenshotWriter() override { ::WaitForScreenshotWriter(); }
};
ShellApplication g_ShellApplication;

// The shell and the engine subsystems' connections, before the engine starts.
void ConnectEngineSubsystems()
{
    SetApplicationShell(&g_ShellApplication);
    if (g_Services.installEngineHooks != nullptr)
        g_Services.installEngineHooks();
}

void SetAllowedOrientations(ScreenManager& screen)
{
    const PlayerSettings* settings = Settings();
    // In this order: portrait, portrait upside down, landscape right, landscape left.
    screen.SetAllowedOrientation(ScreenManager::kAutorotateToPortrait,
                                 settings == nullptr || settings->m_AllowedAutorotateToPortrait);
    screen.SetAllowedOrientation(ScreenManager::kAutorotateToPortraitUpsideDown,
                                 settings == nullptr || settings->m_AllowedAutorotateToPortraitUpsideDown);
    screen.SetAllowedOrientation(ScreenManager::kAutorotateToLandscapeRight,
                                 settings == nullptr || settings->m_AllowedAutorotateToLandscapeRight);
    screen.SetAllowedOrientation(ScreenManager::kAutorotateToLandscapeLeft,
                                 settings == nullptr || settings->m_AllowedAutorotateToLandscapeLeft);
}
} // namespace

void SetShellEngineServices(const ShellEngineServices& services) { g_Services = services; }
const ShellEngineServices& GetShellEngineServices() { return g_Services; }

// Start and run ----------------------------------------------------------------------------------

int ParseShellCommandLine(int argc, const char* argv[])
{
    InitEngineStatics();
    StoreCommandLine(argc, argv);
    return 1;
}

void ConnectShellToEngine()
{
    ShellGraphicsHooks& hooks = GetShellGraphicsHooks();
    hooks.runEngineFrame = &RunEngineFrame;
    hooks.finishGraphicsRendering = &FinishGraphicsRendering;
    hooks.isGLESApiAllowed = &IsGLESApiAllowed;
    hooks.use32BitDisplayBuffer = &Use32BitDisplayBuffer;
    hooks.use24BitDepthBuffer = &Use24BitDepthBuffer;
    hooks.getMSAASampleCount = &GetMSAASampleCount;
    hooks.useOSAutorotation = &UseOSAutorotation;
    hooks.getActivityIndicatorStyleSetting = &GetActivityIndicatorStyleSetting;
    hooks.setEnginePaused = &SetEnginePaused;
}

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

bool StartEngineApplication(const char* bundlePath)
{
    const std::string bundle = bundlePath != nullptr ? bundlePath : "";
    const std::string dataFolder = JoinPath(bundle, "Data");
    const std::string managedFolder = JoinPath(dataFolder, "Managed");
    if (HasCommandLineSwitch("failStartup"))
        g_ForcedFailure = ShellStartupStepFromName(GetFirstCommandLineValue("failStartup"));

    ConnectShellToEngine();
    ConnectEngineSubsystems();

    // Without any "mainData" there is nothing to load and no script to run: the player runs its
    // loop without a level, so that a build without data still starts, draws and quits.
    g_WithoutPlayerData = !PathEntryExists(JoinPath(dataFolder, "mainData"));
    if (g_WithoutPlayerData)
        ConsolePrintf("No player data in %s: running the empty player loop\n", dataFolder.c_str());

    if (Forced(kStartupStepMono))
        return Fail(kStartupStepMono);
    if (!g_WithoutPlayerData && g_Services.initializeScriptingRuntime != nullptr &&
        !g_Services.initializeScriptingRuntime(std::vector<std::string>{managedFolder}, managedFolder))
        return Fail(kStartupStepMono);

    if (Forced(kStartupStepEngine))
        return Fail(kStartupStepEngine);
    if (!g_WithoutPlayerData && !PlayerInitEngineNoGraphics(dataFolder, bundle))
        return Fail(kStartupStepEngine);

    // The engine's start makes the screen manager; a start that made none leaves it to the shell.
    if (GetScreenManagerPtr() == nullptr)
        CreateScreenManager();
    ScreenManager& screen = GetScreenManager();
    SetAllowedOrientations(screen);
    const PlayerSettings* settings = Settings();
    screen.SetRequestedOrientation(settings != nullptr ? settings->GetScreenManagerOrientation() : kDefaultRequestedOrientation);

    if (Forced(kStartupStepGfxDevice) || !CreateGraphicsDevice())
        return Fail(kStartupStepGfxDevice);
    StartRenderingSurface();

    if (Forced(kStartupStepGfx))
        return Fail(kStartupStepGfx);
    if (!g_WithoutPlayerData && !PlayerInitEngineGraphics(false))
        return Fail(kStartupStepGfx);

    StartMotionUpdates();
    InitTouches();
    return true;
}

void InitEngineApplication(const char* bundlePath)
{
    if (StartEngineApplication(bundlePath))
        return;
    // The engine's static clean-ups run now, while every static object they touch is alive; as an
    // exit handler they would run after objects made during the start are already destroyed.
    ShutdownEngineStatics();
    std::exit(1);
}

bool IsRunningWithoutPlayerData() { return g_WithoutPlayerData; }

void LoadEngineApplication()
{
    if (!g_WithoutPlayerData)
        PlayerLoadFirstLevel();
    // The shell's own device keeps no frame statistics to start.
    g_EngineLoaded = true;
}

bool IsEngineLoaded() { return g_EngineLoaded; }

void RunEngineFrame()
{
    if (GetPlayerPauseState() != 0)
        return;
    const int frame = g_FrameCount + 1;
    if (g_Observer.beforeFrame != nullptr && !g_Observer.beforeFrame(frame))
        return;
    g_FrameCount = frame;
    PlayerLoop(false, true, nullptr);
    if (g_Observer.afterFrame != nullptr)
        g_Observer.afterFrame(frame);

    const InputManager* input = GetInputManagerPtr();
    if (input != nullptr && input->GetShouldQuit())
    {
        // A file still being written would be cut short by the exit.
        WaitForScreenshotWriter();
        QuitEngine(1, 1);
        ShutdownEngineStatics();
        std::exit(0);
    }
}

int GetEngineFrameCount() { return g_FrameCount; }

void SetEngineFrameObserver(const EngineFrameObserver& observer) { g_Observer = observer; }

void ShutdownEngine()
{
    if (g_EngineShutDown)
        return;
    g_EngineShutDown = true;
    WaitForScreenshotWriter();
    QuitEngine(1, 1);
    ShutdownEngineStatics();
}

void SetEnginePaused(bool paused)
{
    SetPlayerPause(paused ? 2 : 0);
    PlayerPrefs::Sync();
}

void UpdateShellInput()
{
    if (GetPlayerPauseState() != 0)
        return;
    UpdateMotionSensors();
    UpdateTouchFrame();
}

void FinishGraphicsRendering() { FinishCurrentGLContext(); }

void ShellRegisterEngineClasses() { RegisterEngineClasses(); }

// Graphics ---------------------------------------------------------------------------------------

void ComputeRenderingSize(int targetResolution, int generation, int screenWidth, int screenHeight, int& width, int& height)
{
    // Generation 7 is the first tablet, 8 the phones of machine family "iPhone3,".
    float scale = 1.0f;
    switch (targetResolution)
    {
    case 3: scale = generation == 8 ? 0.6f : (generation == 7 ? 0.5f : 0.75f); break;
    case 4: scale = generation == 8 ? 0.8f : (generation == 7 ? 0.75f : 1.0f); break;
    case 5: width = 320; height = 480; return;
    case 6: width = 640; height = 960; return;
    case 7: width = 768; height = 1024; return;
    default: break;
    }
    width = int(float(screenWidth) * scale);
    height = int(float(screenHeight) * scale);
}

bool CreateGraphicsDevice()
{
    DisplayConnection* main = DisplayManager::Instance().MainDisplay();
    if (main == nullptr)
        return false;
    int width = 0, height = 0;
    const Vector2f& screenSize = main->GetScreenSize();
    ComputeRenderingSize(GetTargetResolution(), GetDeviceGeneration(), int(screenSize.x), int(screenSize.y), width, height);
    // OpenGL ES 2.0 when allowed, else 1.1 when allowed; the first the system makes is used.
    main->CreateContext(nullptr);
    EglContext* context = main->GetContext();
    if (context == nullptr || !context->MakeCurrent())
        return false;

    if (ScreenManagerIPhone* screen = GetScreenManagerIPhone())
        screen->SetNativeResolution(width, height);
    GetShellGraphicsHooks().setCameraWindowRect(Rectf(0.0f, 0.0f, float(width), float(height)));

    const int api = context->GetApi() == kGlesApi11 ? 1 : 2;
    return g_Services.createGfxDevice != nullptr ? g_Services.createGfxDevice(api) : CreateShellGfxDevice(api);
}

void EnginePresentFrame() { PresentMainDisplay(); }

// Forwarders -------------------------------------------------------------------------------------

void ForwardTouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches) { ProcessTouchEvents(touches, allTouches); }
void ForwardTouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches) { ProcessTouchEvents(touches, allTouches); }
void ForwardTouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches) { ProcessTouchEvents(touches, allTouches); }
void ForwardTouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches) { ProcessTouchEvents(touches, allTouches); }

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

bool IsGLESApiAllowed(int api)
{
    const PlayerSettings* settings = Settings();
    return IsGLESApiAllowedForSetting(settings != nullptr ? settings->m_TargetGlesGraphics : kDefaultTargetGlesGraphics, api);
}

bool HasGLExtension(const char* name) { return CurrentGLContextHasExtension(name); }

int GetTargetResolution() { return Settings() != nullptr ? Settings()->m_TargetResolution : kDefaultTargetResolution; }

bool Use32BitDisplayBuffer()
{
    return Settings() != nullptr ? Settings()->m_Use32BitDisplayBuffer : kDefaultUse32BitDisplayBuffer;
}

bool Use24BitDepthBuffer() { return Settings() != nullptr ? Settings()->m_Use24BitDepthBuffer : kDefaultUse24BitDepthBuffer; }

bool UseOSAutorotation() { return Settings() != nullptr ? Settings()->m_UseOSAutorotation : kDefaultUseOSAutorotation; }

int GetActivityIndicatorStyleSetting()
{
    return Settings() != nullptr ? Settings()->m_IosShowActivityIndicatorOnLoading : kDefaultActivityIndicatorStyle;
}

int GetAccelerometerFrequency()
{
    return Settings() != nullptr ? Settings()->m_AccelerometerFrequency : kDefaultAccelerometerFrequency;
}

int GetClampedTargetFrameRate()
{
    const int rate = GetTargetFrameRate();
    if (rate <= 0)
        return 30;
    return rate > 60 ? 60 : rate;
}

int ClampMSAASampleCount(int antiAliasing) { return std::clamp(antiAliasing, 0, 4); }

int GetMSAASampleCount(int defaultCount)
{
    if (!g_EngineLoaded)
        return defaultCount;
    const QualitySettings* quality = GetQualitySettingsPtr();
    return ClampMSAASampleCount(quality != nullptr ? quality->GetCurrent().antiAliasing : 0);
}

int GetShellDeviceGeneration() { return GetDeviceGeneration(); }

void SetScreenScale(float scale) { g_ScreenScale = scale; }
float GetScreenScale() { return g_ScreenScale; }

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

// Internal-call natives --------------------------------------------------------------------------

MonoString* iPhoneGetVendorIdentifier()
{
    const char* identifier = GetVendorIdentifier();
    return identifier != nullptr ? NewManagedString(identifier) : nullptr;
}

MonoString* iPhoneGetAdvertisingIdentifier()
{
    const char* identifier = GetAdvertisingIdentifier();
    return identifier != nullptr ? NewManagedString(identifier) : nullptr;
}

bool iPhoneGetAdvertisingTrackingEnabled() { return IsAdvertisingTrackingEnabled(); }

bool InputGetCompensateSensors() { return GetCompensateSensors(); }

void InputSetCompensateSensors(bool compensate) { SetCompensateSensors(compensate); }

void ResetShellInterfaceState()
{
    g_Services = ShellEngineServices{};
    g_ForcedFailure = kStartupStepNone;
    g_Observer = EngineFrameObserver{};
    g_ScreenScale = 0.0f;
    g_EngineLoaded = false;
    g_WithoutPlayerData = false;
    g_EngineShutDown = false;
    g_FrameCount = 0;
    DestroyShellGfxDevice();
}
