#include "Classes/VezerAppController.h"
#include "Classes/DocumentsFile.h"

#include "Classes/MoviePlayerContext.h"
#include "Classes/PlayerGraphicsDevice.h"
#include "Classes/PlayerWiring.h"
#include "Classes/Screenshot.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/VezerViewController.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Classes/Vezer/ShellState.h"
#include "Classes/iPhoneInput.h"
#include "Classes/iPhonePlayer.h"
#include "Classes/iPhoneSensors.h"
#include "Platform/DeviceInfo.h"
#include "Platform/EglContext.h"
#include "Platform/InputFeed.h"
#include "Platform/LocalNotificationCenter.h"
#include "Platform/PlatformGLLayer.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlatformScreen.h"
#include "Platform/PlatformTouch.h"
#include "Platform/PlatformViewController.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/ExportGenerated/NotificationBindings.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
VezerAppController* g_Controller = nullptr;
DisplayConnection* g_MainDisplayConnection = nullptr;
volatile std::sig_atomic_t g_StopRequested = 0;
std::atomic<bool> g_FramesStarted{false};
std::atomic<bool> g_StopTaken{false};

// The switches the player reads (the last two by the engine itself).
const char* const kKnownSwitches[] = {"frames", "screenshot", "recordAudio", "inputScript", "inputEvents", "failStartup", "targetGlesGraphics", "batchmode", "automated", "userAuthorization"};

// An argument that starts with '-' and a letter is a switch; "-3" is a value.
void WarnOfUnknownSwitches()
{
    const std::vector<std::string>& arguments = GetCommandLineArguments();
    for (size_t i = 1; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-' || !((argument[1] >= 'a' && argument[1] <= 'z') || (argument[1] >= 'A' && argument[1] <= 'Z')))
            continue;
        bool known = false;
        for (const char* name : kKnownSwitches)
            known = known || CompareIgnoringCase(argument.c_str() + 1, name) == 0;
        if (!known)
            WarningString(Format("Unknown switch '%s' on the command line: it is ignored", argument.c_str()).c_str());
    }
}

// The lifecycle lines go straight to standard output, one line each.
void PrintLine(const char* text)
{
    std::puts(text);
    std::fflush(stdout);
}

int PresentedFrameCount()
{
    const VezerRenderingSurface* surface = GetMainSurface();
    return surface != nullptr && surface->layer != nullptr ? surface->layer->GetPresentCount() : 0;
}

// The argument right after the switch, whatever it begins with ("-frames -1" gives "-1"), or empty.
std::string ArgumentAfterSwitch(const char* name, size_t offset = 0)
{
    const std::vector<std::string>& arguments = GetCommandLineArguments();
    for (size_t i = 1; i < arguments.size(); ++i)
        if (arguments[i].size() > 1 && arguments[i][0] == '-' && CompareIgnoringCase(arguments[i].c_str() + 1, name) == 0)
            return i + 1 + offset < arguments.size() ? arguments[i + 1 + offset] : std::string();
    return std::string();
}

// The two arguments after each "-screenshot", in command-line order (empty where missing).
std::vector<std::pair<std::string, std::string>> ScreenshotArguments()
{
    std::vector<std::pair<std::string, std::string>> found;
    const std::vector<std::string>& arguments = GetCommandLineArguments();
    for (size_t i = 1; i < arguments.size(); ++i)
        if (arguments[i].size() > 1 && arguments[i][0] == '-' && CompareIgnoringCase(arguments[i].c_str() + 1, "screenshot") == 0)
            found.emplace_back(i + 1 < arguments.size() ? arguments[i + 1] : std::string(),
                               i + 2 < arguments.size() ? arguments[i + 2] : std::string());
    return found;
}

bool ParseCount(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (end == nullptr || *end != '\0' || parsed < 0 || parsed > 1000000000L)
        return false;
    value = int(parsed);
    return true;
}

void PrintDeviceFacts()
{
    std::string system;
    SystemInfoGetOperatingSystem(system);
    const PlatformScreen* screen = PlatformScreen::Main();
    ConsolePrintf("-> device %s (generation %d), %s, %d processors, %d MB; screen %dx%d at scale %g, %s\n",
                  SystemInfoGetDeviceModel(), GetDeviceGeneration(), system.c_str(), GetProcessorCount(),
                  GetPhysicalMemoryMB(), screen->GetModeWidth(), screen->GetModeHeight(), double(screen->GetScale()),
                  screen->GetX11Display() != nullptr ? "in a window" : "headless");
}

void PrintRenderingFacts()
{
    const VezerRenderingSurface* surface = GetMainSurface();
    if (surface == nullptr || surface->context == nullptr)
        return;
    ConsolePrintf("-> OpenGL ES %s, rendering %ux%u into %ux%u\n", surface->context->GetApi() == kGlesApi11 ? "1.1" : "2.0",
                  surface->targetW, surface->targetH, surface->systemW, surface->systemH);
}
} // namespace

void FeedTouchesToGameView(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches)
{
    VezerView* view = GetVezerView();
    if (view == nullptr || touches.count == 0)
    {
        ProcessTouchEvents(touches, allTouches);
        return;
    }
    switch (touches.items[0]->phase)
    {
    case kPlatformTouchBegan: view->TouchesBegan(touches, allTouches); break;
    case kPlatformTouchEnded: view->TouchesEnded(touches, allTouches); break;
    case kPlatformTouchCancelled: view->TouchesCancelled(touches, allTouches); break;
    default: view->TouchesMoved(touches, allTouches); break;
    }
}

// VezerView ----------------------------------------------------------------------------------------

VezerView::VezerView(const Rectf& frame) : GLView(frame), m_SurfaceSize(frame.width, frame.height)
{
    SetMultipleTouchEnabled(true);
    SetExclusiveTouch(true);
}

void VezerView::LayoutSubviews()
{
    const Rectf& bounds = GetBounds();
    if (bounds.width != m_SurfaceSize.x || bounds.height != m_SurfaceSize.y)
    {
        m_SurfaceSize = Vector2f(bounds.width, bounds.height);
        m_RecreateView = true;
    }
}

void VezerView::WillRotateTo(int orientation)
{
    m_CurOrientation = orientation;
    SetEngineScreenOrientation(orientation);
}

void VezerView::DidRotate()
{
    if (!m_RecreateView)
        return;
    RecreateGLESSurface();
    RunEngineFrame();
}

void VezerView::RecreateGLESSurfaceIfNeeded()
{
    const VezerRenderingSurface* surface = GetMainSurface();
    if (surface == nullptr)
        return;
    int w = 0, h = 0;
    GetEngineScreenSize(w, h);
    const int samples = GetMSAASampleCount(0);
    const bool unchanged = surface->use32bitColor == Use32BitDisplayBuffer() && surface->use24bitDepth == Use24BitDepthBuffer() &&
                           int(surface->targetW) == w && int(surface->targetH) == h &&
                           (!GetGlesSurfaceFeatures().hasMultisample || surface->msaaSamples == samples) && !m_RecreateView;
    if (!unchanged)
        RecreateGLESSurface();
}

void VezerView::RecreateGLESSurface()
{
    // Rebuilds at the engine's settings and, once the engine has started, refills the new surface
    // with a frame that is not presented; nothing before the surface was first started.
    if (IsSurfaceStarted())
        RecreateMainSurfaceFromSettings();
    m_RecreateView = false;
}

void VezerView::TouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches)
{
    ForwardTouchesBegan(touches, allTouches);
}

void VezerView::TouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches)
{
    ForwardTouchesEnded(touches, allTouches);
}

void VezerView::TouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches)
{
    ForwardTouchesCancelled(touches, allTouches);
}

void VezerView::TouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches)
{
    ForwardTouchesMoved(touches, allTouches);
}

// Run options ------------------------------------------------------------------------------------

ShellRunOptions ReadShellRunOptions(bool windowed)
{
    ShellRunOptions options;
    options.frameLimit = windowed ? 0 : kDefaultHeadlessFrames;
    if (HasCommandLineSwitch("frames"))
    {
        int frames = 0;
        const std::string value = ArgumentAfterSwitch("frames");
        if (ParseCount(value, frames))
            options.frameLimit = frames;
        else
            WarningString(Format("-frames needs a number of frames (0: no limit), not '%s'", value.c_str()).c_str());
    }
    for (const auto& [frameText, file] : ScreenshotArguments())
    {
        int frame = 0;
        if (ParseCount(frameText, frame) && frame > 0 && !file.empty() && file[0] != '-')
            options.screenshots.push_back({frame, file});
        else
            WarningString("-screenshot needs a frame number from 1 and a file name");
    }
    std::stable_sort(options.screenshots.begin(), options.screenshots.end(),
                     [](const ShellScreenshot& a, const ShellScreenshot& b) { return a.frame < b.frame; });
    // The mix of the whole run, from the sound system's start, as a 16-bit stereo WAV file.
    if (HasCommandLineSwitch("recordAudio"))
    {
        std::string problem;
        const std::string path = DocumentsFilePath(ArgumentAfterSwitch("recordAudio").c_str(), problem);
        if (path.empty())
            ErrorString(("Audio recording refused: " + problem).c_str());
        else
            AudioManager::SetMixRecordingPath(path);
    }
    if (HasCommandLineSwitch("userAuthorization"))
    {
        int mask = 0;
        const std::string value = ArgumentAfterSwitch("userAuthorization");
        if (ParseCount(value, mask) && mask <= UserAuthorizationManager::kAllModes)
            GetUserAuthorizationManager().SetStartupGrantedModes(mask);
        else
            WarningString(Format("-userAuthorization needs a mask of rights from 0 to 3, not '%s'", value.c_str()).c_str());
    }
    WarnOfUnknownSwitches();
    return options;
}

bool CheckShellRunSwitches()
{
    bool good = true;
    auto refuse = [&good](const char* needs, const std::string& value) {
        ConsolePrintf("%s, not '%s'\n", needs, value.c_str());
        good = false;
    };
    int count = 0;
    if (HasCommandLineSwitch("frames") && !ParseCount(ArgumentAfterSwitch("frames"), count))
        refuse("-frames needs a number of frames (0: no limit)", ArgumentAfterSwitch("frames"));
    for (const auto& [frame, file] : ScreenshotArguments())
    {
        if (!ParseCount(frame, count) || count < 1)
            refuse("-screenshot needs a frame number from 1 and a file name", frame);
        else if (file.empty() || file[0] == '-')
            refuse("-screenshot needs a frame number from 1 and a file name", frame + " " + file);
    }
    if (HasCommandLineSwitch("recordAudio"))
    {
        const std::string file = ArgumentAfterSwitch("recordAudio");
        if (file.empty() || file[0] == '-')
            refuse("-recordAudio needs a file name", file);
    }
    if (HasCommandLineSwitch("userAuthorization") &&
        (!ParseCount(ArgumentAfterSwitch("userAuthorization"), count) || count > UserAuthorizationManager::kAllModes))
        refuse("-userAuthorization needs a mask of rights from 0 to 3", ArgumentAfterSwitch("userAuthorization"));
    if (HasCommandLineSwitch("failStartup") && ShellStartupStepFromName(ArgumentAfterSwitch("failStartup")) == kStartupStepNone)
        refuse("-failStartup needs a start-up step (mono, engine, gfxdevice or gfx)", ArgumentAfterSwitch("failStartup"));
    if (HasCommandLineSwitch("targetGlesGraphics"))
    {
        const std::string api = ArgumentAfterSwitch("targetGlesGraphics");
        if (api != "0" && api != "1")
            refuse("-targetGlesGraphics needs 0 (OpenGL ES 1.1) or 1 (OpenGL ES 2.0)", api);
    }
    return good;
}

// VezerAppController -----------------------------------------------------------------------------

VezerAppController::VezerAppController() { g_Controller = this; }

VezerAppController::~VezerAppController()
{
    StopMotionUpdates();
    HideActivityIndicator();
    HideSplashScreen();
    if (m_DisplayLink != nullptr)
        m_DisplayLink->Invalidate();
    if (g_Controller == this)
        g_Controller = nullptr;
}

bool VezerAppController::WillRunEngineFrame(int frameNumber)
{
    // No frame runs once the application has been told to stop.
    if (PlatformApplication::Shared().IsTerminating())
        return false;
    // One shot at a time: a request replaces a pending one, so the next waits until it is taken.
    const std::vector<ShellScreenshot>& shots = m_Options.screenshots;
    if (m_NextScreenshot < shots.size() && frameNumber >= shots[m_NextScreenshot].frame && !IsScreenshotPending())
        RequestScreenshot(shots[m_NextScreenshot++].file.c_str(), 0);
    return true;
}

void VezerAppController::DidRunEngineFrame(int frameNumber)
{
    if (m_Options.frameLimit > 0 && frameNumber >= m_Options.frameLimit && !PlatformApplication::Shared().IsTerminating())
    {
        ConsolePrintf("-> frame limit reached after %d frames\n", frameNumber);
        PlatformApplication::Shared().Terminate();
    }
}

void VezerAppController::SetRunOptions(const ShellRunOptions& options)
{
    m_Options = options;
    m_NextScreenshot = 0;
    m_HasOptions = true;
}

void VezerAppController::DidReceiveLocalNotification(const PlatformLocalNotification& notification)
{
    AddReceivedLocalNotification(notification);
}

void VezerAppController::DidReceiveRemoteNotification(const PropertyListValue& payload) { AddReceivedRemoteNotification(payload); }

void VezerAppController::DidRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& deviceToken)
{
    SetRemoteNotificationDeviceToken(deviceToken);
}

void VezerAppController::DidFailToRegisterForRemoteNotificationsWithError(const std::string* description)
{
    SetRemoteNotificationRegistrationError(description);
}

bool VezerAppController::DidFinishLaunching()
{
    PrintLine("-> applicationDidFinishLaunching()");
    PlatformApplication& application = PlatformApplication::Shared();
    if (!m_HasOptions)
        SetRunOptions(ReadShellRunOptions(PlatformScreen::Main()->GetX11Display() != nullptr));

    if (!application.IsGeneratingDeviceOrientationNotifications())
        application.BeginGeneratingDeviceOrientationNotifications();

    DisplayManager::Initialize();
    g_MainDisplayConnection = DisplayManager::Instance().MainDisplay();
    g_MainDisplayConnection->CreateView(true, false);

    KeyboardDelegate::Initialize();

    // The system's notification deliveries and the input feed's touches come to this controller;
    // the feed's script comes from the command line.
    WireControllerEvents();
    LoadInputScriptFromCommandLine();

    AddDefaultControllerRotationMethods();
    CreateViewHierarchy();
    PlatformWindow* window = GetMainWindow();
    window->MakeKeyAndVisible();
    application.SetAnimationsEnabled(false);
    ShowSplashScreen(window);
    if (SplashScreen* splash = SplashScreen::Instance())
        ShowActivityIndicator(splash, GetLaunchActivityIndicatorStyle());

    // The engine starts on a later turn of the run loop, after launching has returned.
    PlatformRunLoop::Main().PerformAfterDelay([this] { StartVezer(); }, 0.0);
    return false;
}

void VezerAppController::StartVezer()
{
    PrintDeviceFacts();
    std::string bundle;
    GetBundlePath(bundle);
    InitEngineApplication(bundle.c_str());
    PrintRenderingFacts();
    DisplayManager::Instance().UpdateDisplayListInVezer();
    ApplyControllerOrientation(SplashScreenController::Instance());
    SetScreenScale(PlatformScreen::Main()->GetScale());
    LoadEngineApplication();
    if (!IsRunningWithoutPlayerData())
        ConsolePrintf("-> level %d of %d loaded: \"%s\"\n", ApplicationGetLoadedLevel(), ApplicationGetLevelCount(),
                      ApplicationGetLoadedLevelName().c_str());
    SetShellEngineStarted(true);
    g_FramesStarted = true;
    ShowGameAfterStartup();

    m_DisplayLink = std::make_unique<PlatformDisplayLink>([this](PlatformDisplayLink&) { RepaintDisplayLink(); });
    m_DisplayLink->SetFrameInterval(StartupFrameInterval(GetClampedTargetFrameRate()));
    m_DisplayLink->AddToRunLoop(PlatformRunLoop::Main(), kRunLoopCommonModes);
}

void VezerAppController::ShowGameAfterStartup()
{
    HideActivityIndicator();
    HideSplashScreen();
    ApplyControllerOrientation(m_RootController);
    ShowGameUI(GetMainWindow());
    m_VezerView->RecreateGLESSurface();
    RunEngineFrame();
    PlatformApplication::Shared().SetAnimationsEnabled(true);
}

void VezerAppController::RepaintDisplayLink()
{
    PlatformRunLoop& loop = PlatformRunLoop::Main();
    if (m_DisplayLink != nullptr)
        m_DisplayLink->SetPaused(true);
    while (loop.RunInMode(kRunLoopTrackingMode, 0.001, true) == kRunLoopRunHandledSource)
    {
    }
    // The platform's input of this tick: the feed's touches, sensor readings and deferred calls.
    InputFeedBeginFrame();
    if (m_DisplayLink != nullptr)
        m_DisplayLink->SetPaused(false);

    if (g_StopRequested != 0)
    {
        g_StopRequested = 0;
        g_StopTaken = true;
        PrintLine("-> stop requested");
        PlatformApplication::Shared().Terminate();
        return;
    }
    if (IsShellPaused() || g_MainDisplayConnection == nullptr)
        return;

    VezerRenderingSurface& surface = g_MainDisplayConnection->GetSurface();
    BindSurfaceFramebuffer(surface);
    ApplyRequestedOrientation();
    if (g_MainDisplayConnection->TakeScreenModeChange())
        FollowMainScreenSize();
    m_VezerView->RecreateGLESSurfaceIfNeeded();
    UpdateShellInput();
    RunEngineFrame();
    DisplayManager::Instance().PresentAllButMain();
    BindSurfaceFramebuffer(surface);
    // Under the input script's frame clock nothing else holds the frames back (no wait for the
    // next refresh): the driver is kept at most one frame behind, or its queue grows without end.
    if (IsFrameClockWired())
        if (EglContext* context = EglContext::GetCurrent())
            context->FinishPreviousFrame();
}

void VezerAppController::FollowMainScreenSize()
{
    // The screen's new size is the engine's screen, and the game view is laid out on it as a turn
    // of the device lays it out; the surface check that follows rebuilds the surface at that size.
    const Rectf bounds = OrientedScreenBounds(GetShellOrientation());
    const float scale = PlatformScreen::Main()->GetScale();
    SetEngineScreenFromMainScreen(int(std::round(bounds.width * scale)), int(std::round(bounds.height * scale)));
    if (m_RootView == nullptr)
        return;
    ApplyViewOrientation(m_RootView, GetShellOrientation());
    m_RootView->LayoutSubviews();
}

VezerView* VezerAppController::InitVezerViewImpl() { return new VezerView(PlatformScreen::Main()->GetBounds()); }

VezerView* VezerAppController::InitVezerView()
{
    m_VezerView = InitVezerViewImpl();
    m_VezerView->SetContentScaleFactor(PlatformScreen::Main()->GetScale());
    m_VezerView->SetAutoresizingMask(kPlatformAutoresizingFlexibleWidth | kPlatformAutoresizingFlexibleHeight);
    return m_VezerView;
}

void VezerAppController::CreateViewHierarchyImpl()
{
    m_RootView = m_VezerView;
    m_OwnedRootController = std::make_unique<VezerDefaultViewController>();
    m_RootController = m_OwnedRootController.get();
}

void VezerAppController::CreateViewHierarchy()
{
    CreateViewHierarchyImpl();
    if (m_RootView == nullptr)
        AssertString("createViewHierarchyImpl must assign _rootView");
    if (m_RootController == nullptr)
        AssertString("createViewHierarchyImpl must assign _rootController");
    if (m_RootView == nullptr || m_RootController == nullptr)
        return;
    m_RootView->SetContentScaleFactor(PlatformScreen::Main()->GetScale());
    m_RootView->SetAutoresizingMask(kPlatformAutoresizingFlexibleWidth | kPlatformAutoresizingFlexibleHeight);
    m_RootController->SetWantsFullScreenLayout(true);
    m_RootController->SetView(m_RootView);
    if (auto* base = dynamic_cast<VezerViewControllerBase*>(m_RootController))
        base->AssignVezerView(m_VezerView);
}

void VezerAppController::ShowGameUI(PlatformWindow* window)
{
    if (window == nullptr || m_RootView == nullptr)
        return;
    window->AddSubview(m_RootView);
    window->SetRootViewController(m_RootController);
    window->BringSubviewToFront(m_RootView);
}

void VezerAppController::OnForcedOrientation(int orientation)
{
    if (m_VezerView == nullptr || m_RootView == nullptr)
        return;
    m_VezerView->WillRotateTo(orientation);
    ApplyViewOrientation(m_RootView, orientation);
    m_RootView->LayoutSubviews();
    m_VezerView->DidRotate();
}

void VezerAppController::DidBecomeActive()
{
    PrintLine("-> applicationDidBecomeActive()");
    if (IsShellPaused())
        SetEnginePaused(false);
    SetShellPaused(false);
}

void VezerAppController::WillResignActive()
{
    PrintLine("-> applicationWillResignActive()");
    // The movie stops first: its controller leaving the screen resumes the engine, which must
    // stay paused while the application is inactive.
    StopCurrentMovie();
    SetEnginePaused(true);
    SetShellPaused(true);
}

void VezerAppController::DidEnterBackground() { PrintLine("-> applicationDidEnterBackground()"); }

void VezerAppController::WillEnterForeground()
{
    PrintLine("-> applicationWillEnterForeground()");
    if (m_VezerView != nullptr)
        m_VezerView->RecreateGLESSurfaceIfNeeded();
}

void VezerAppController::DidReceiveMemoryWarning() { PrintLine("WARNING -> applicationDidReceiveMemoryWarning()"); }

void VezerAppController::WillTerminate()
{
    PrintLine("-> applicationWillTerminate()");
    ConsolePrintf("-> %d engine frames run, %d presented\n", GetEngineFrameCount(), PresentedFrameCount());
    ShutdownEngine();
}

// Plain functions ---------------------------------------------------------------------------------

VezerAppController* GetAppController() { return g_Controller; }

DisplayConnection* GetMainDisplayConnection() { return g_MainDisplayConnection; }

PlatformViewController* GetRootViewController() { return g_Controller != nullptr ? g_Controller->GetRootViewController() : nullptr; }

VezerView* GetVezerView() { return g_Controller != nullptr ? g_Controller->GetVezerView() : nullptr; }

PlatformWindow* GetMainWindow() { return g_MainDisplayConnection != nullptr ? g_MainDisplayConnection->GetWindow() : nullptr; }

void RecreateGameViewSurface()
{
    if (VezerView* view = GetVezerView())
        view->RecreateGLESSurface();
    else
        RecreateMainSurfaceFromSettings();
}

int StartupFrameInterval(int clampedTargetFrameRate)
{
    // As a float, then a double, truncated.
    const double rate = double(float(clampedTargetFrameRate));
    return int(60.0 / rate);
}

int FrameIntervalForTargetFPS(int targetFrameRate)
{
    const int interval = int(60.0 / (targetFrameRate < 1 ? 60.0 : double(targetFrameRate)));
    return interval < 1 ? 1 : interval;
}

void SetFrameIntervalFromTargetFPS(int targetFrameRate)
{
    PlatformDisplayLink* link = g_Controller != nullptr ? g_Controller->GetDisplayLink() : nullptr;
    if (link != nullptr)
        link->SetFrameInterval(FrameIntervalForTargetFPS(targetFrameRate));
}

const char* GetVendorIdentifier()
{
    const char* identifier = SystemInfoGetDeviceUniqueIdentifier();
    return identifier != nullptr && identifier[0] != '\0' ? identifier : nullptr;
}

const char* GetAdvertisingIdentifier() { return nullptr; }

bool IsAdvertisingTrackingEnabled() { return false; }

const char* ComputeDeviceUniqueIdentifier()
{
    static std::string identifier;
    if (identifier.empty())
    {
        const char* vendor = GetVendorIdentifier();
        const char* advertising = vendor == nullptr ? GetAdvertisingIdentifier() : nullptr;
        if (vendor != nullptr)
            identifier = vendor;
        else if (advertising != nullptr)
            identifier = advertising;
    }
    return identifier.empty() ? nullptr : identifier.c_str();
}

void InitShellRuntimeFlags()
{
    SetShellRuntimeFlagsFromVersion(iPhoneSettingsGetSystemVersion());
    std::fputs("\n", stdout);
}

void RequestShellStop() { g_StopRequested = 1; }
bool HasShellStartedFrames() { return g_FramesStarted; }
bool HasShellTakenStop() { return g_StopTaken; }

void ResetAppControllerState()
{
    g_MainDisplayConnection = nullptr;
    g_StopRequested = 0;
    g_FramesStarted = false;
    g_StopTaken = false;
    SetShellEngineStarted(false);
    SetShellPaused(false);
}
