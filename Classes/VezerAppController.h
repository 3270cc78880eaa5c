#pragma once

// The application controller (the platform application's delegate) and the game view. The
// controller makes the windows, the game view, the view hierarchy and the splash screen when
// launching finishes, starts the engine one run-loop turn later, drives one engine frame per
// display-link tick and maps the application's lifecycle onto the engine (through the engine-side
// shell interface, Classes/iPhonePlayer.h). Main thread only.

#include "Classes/Vezer/DisplayManager.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/Math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

class DisplayConnection;
class PlatformDisplayLink;
class PlatformViewController;
class PlatformWindow;
struct PlatformTouchSet;
struct PlatformLocalNotification;
class PropertyListValue;

// The main screen's GL view: it hears touches and rotations and rebuilds the rendering surface
// when its bounds or the engine's surface settings change.
class VezerView : public GLView
{
public:
    // Multiple and exclusive touch on; the surface size is the frame's size.
    explicit VezerView(const Rectf& frame);

    bool IsVezerView() const override { return true; }
    // A bounds size other than the surface size is stored and marks the surface for a rebuild;
    // nothing else is laid out.
    void LayoutSubviews() override;
    // Stores the content orientation and hands it to the screen manager.
    void WillRotateTo(int orientation) override;
    // After a bounds change: rebuilds the surface, then runs one engine frame.
    void DidRotate() override;
    int ContentOrientation() const { return m_CurOrientation; }

    // Rebuilds the surface unless its colour and depth formats, its target size (the engine's
    // screen size) and, with multisampling available, its sample count already match and the
    // bounds did not change.
    void RecreateGLESSurfaceIfNeeded();
    // Before the surface is started only clears the mark; else rebuilds the main surface at the
    // engine's settings and, once the engine has started, refills it with a frame that is not
    // presented.
    void RecreateGLESSurface();
    bool NeedsRecreateView() const { return m_RecreateView; }
    const Vector2f& GetSurfaceSize() const { return m_SurfaceSize; }

    // The touch handlers: each passes the changed touches and every touch of the event on; the
    // phase is read from the touches.
    void TouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);
    void TouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);
    void TouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);
    void TouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);

private:
    Vector2f m_SurfaceSize;   // points: the view size the surface was last made for
    int m_CurOrientation = 0; // 1..4, the content orientation last applied
    bool m_RecreateView = false;
};

// The options of a run, from the command line:
//   -frames N            stop cleanly after the N-th engine frame (0: no limit). A headless run
//                        without the switch stops after kDefaultHeadlessFrames frames.
//   -screenshot N file   write the first presented frame from frame N on as a PNG file into the
//                        documents folder. It may be given more than once: the shots are taken in
//                        the order of their frames, one at a time (a shot whose frame comes while
//                        the one before is still pending is taken on a later frame).
//   -failStartup step    make the named start-up step fail (mono, engine, gfxdevice, gfx).
//   -userAuthorization M the device rights granted at start, a mask of 1 (camera) and 2
//                        (microphone), 0 to 3; 3 by default. A right not granted is asked for with
//                        the user authorization dialog.
struct ShellScreenshot
{
    int frame = 0;
    std::string file;
};
struct ShellRunOptions
{
    int frameLimit = 0;
    std::vector<ShellScreenshot> screenshots; // ordered by frame (stable for equal frames)
};
//   -targetGlesGraphics N  the graphics API: 0 OpenGL ES 1.1, 1 OpenGL ES 2.0.
constexpr int kDefaultHeadlessFrames = 120;
// The options of the stored command line; windowed tells whether the main screen shows in a window.
// A value that is wrong is warned of and the default taken.
ShellRunOptions ReadShellRunOptions(bool windowed);
// Checks the values of the switches above on the stored command line, before anything starts: for
// each wrong one a line "<switch> needs ..., not '<value>'"; false when there was one (the process
// then ends with status 1: the run could not do what was asked).
bool CheckShellRunSwitches();

class VezerAppController : public PlatformApplicationDelegate
{
public:
    VezerAppController();
    // Stops the motion updates, hides the activity indicator and the splash screen.
    ~VezerAppController() override;

    // Launch: prints "-> applicationDidFinishLaunching()", makes the display manager and the main
    // screen's game view, the keyboard, the view hierarchy and the splash screen, and schedules
    // StartVezer on a later run-loop turn. Answers false, as the platform expects of it.
    bool DidFinishLaunching() override;
    // Engine start: engine without and with graphics, first level, the first visible frame, then
    // the display link at 60 / target frame rate.
    void StartVezer();
    // One display-link tick.
    void RepaintDisplayLink();
    // Around each engine frame (RunEngineFrame), with the number the frame has: before it, false
    // skips the frame (once the application terminates) and the screenshot option asks for its
    // picture; after it, the frame limit terminates the application.
    virtual bool WillRunEngineFrame(int frameNumber);
    virtual void DidRunEngineFrame(int frameNumber);

    // A game view of the main screen's bounds; a subclass may make its own VezerView subclass.
    virtual VezerView* InitVezerViewImpl();
    // Stores InitVezerViewImpl's view, at the main screen's scale, resizing with its window.
    VezerView* InitVezerView();
    // Default: the root view is the game view, the root controller a VezerDefaultViewController.
    virtual void CreateViewHierarchyImpl();
    // Runs CreateViewHierarchyImpl, asserts that it set the root view and controller, and gives
    // the controller its view.
    void CreateViewHierarchy();
    void ShowGameUI(PlatformWindow* window);
    // Turns the game view to a forced orientation.
    void OnForcedOrientation(int orientation);
    // The main screen changed size (its window was resized): the engine's screen size and the game
    // view follow.
    void FollowMainScreenSize();

    void DidBecomeActive() override;
    void WillResignActive() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;
    void DidReceiveMemoryWarning() override;
    void WillTerminate() override;
    // Notification deliveries of the system: appended to the scripts' received lists, or stored
    // as the device token or the registration error (null: a failure without a description).
    void DidReceiveLocalNotification(const PlatformLocalNotification& notification);
    void DidReceiveRemoteNotification(const PropertyListValue& payload);
    void DidRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& deviceToken);
    void DidFailToRegisterForRemoteNotificationsWithError(const std::string* description);
    unsigned SupportedInterfaceOrientationsForWindow(PlatformWindow* window) override { return 30u; }

    VezerView* GetVezerView() const { return m_VezerView; }
    PlatformView* GetRootView() const { return m_RootView; }
    PlatformViewController* GetRootViewController() const { return m_RootController; }
    PlatformDisplayLink* GetDisplayLink() const { return m_DisplayLink.get(); }

    // The run's options (read at launch from the command line; tests may set them before).
    ShellRunOptions& GetRunOptions() { return m_Options; }
    bool HasRunOptions() const { return m_HasOptions; }
    void SetRunOptions(const ShellRunOptions& options);

protected:
    VezerView* m_VezerView = nullptr;
    PlatformView* m_RootView = nullptr;
    PlatformViewController* m_RootController = nullptr;

private:
    void ShowGameAfterStartup();
    std::unique_ptr<PlatformViewController> m_OwnedRootController;
    std::unique_ptr<PlatformDisplayLink> m_DisplayLink;
    ShellRunOptions m_Options;
    size_t m_NextScreenshot = 0; // the first of m_Options.screenshots not yet asked for
    bool m_HasOptions = false;
};

// The controller the platform application runs (its delegate), or null.
VezerAppController* GetAppController();

// The main screen's connection (null before launch).
DisplayConnection* GetMainDisplayConnection();
PlatformViewController* GetRootViewController();
VezerView* GetVezerView();
PlatformWindow* GetMainWindow();
// The main surface rebuilt at the engine's settings: the game view's rebuild, or without a game
// view RecreateMainSurfaceFromSettings.
void RecreateGameViewSurface();

// A script set the target frame rate: interval = 60 / rate (60 for a rate below 1), truncated, at
// least 1, on the display link; nothing before it exists.
void SetFrameIntervalFromTargetFPS(int targetFrameRate);
// The display link's interval at engine start: 60 / the clamped target frame rate, truncated.
int StartupFrameInterval(int clampedTargetFrameRate);
// The interval of SetFrameIntervalFromTargetFPS for a rate.
int FrameIntervalForTargetFPS(int targetFrameRate);

// The device identifiers. The unique identifier is the installation's random identifier (never
// derived from hardware or a network interface) and equals the vendor identifier; there is no
// advertising framework here, so the advertising identifier is null and tracking is off.
const char* ComputeDeviceUniqueIdentifier();
const char* GetVendorIdentifier();
const char* GetAdvertisingIdentifier();
bool IsAdvertisingTrackingEnabled();

// The system-version flags from the device's system version.
void InitShellRuntimeFlags();

// The input feed's touches to the game view's touch handlers (the engine's touch processing while
// there is no game view).
void FeedTouchesToGameView(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches);

// Asks the running application to stop at the next tick (signal handlers may call it).
void RequestShellStop();
// True once the engine runs its frames (set before the start's first frame) and once a tick has
// read the stop request; any thread may ask (the stop watchdog does).
bool HasShellStartedFrames();
bool HasShellTakenStop();

// Back to the state at load (for tests): no link, no connection, engine not started, not paused.
void ResetAppControllerState();
