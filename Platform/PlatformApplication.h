#pragma once

// The application object: the delegate that hears the lifecycle, the status bar, the emulated
// device orientation and the rotation of the windows' root controllers that follows it, view
// animation switches and animation transactions. Run is the application's main: it launches the
// delegate and runs the main run loop until Terminate. Main thread only.

#include <string>
#include <vector>

class PlatformView;
class PlatformWindow;

class PlatformApplicationDelegate
{
public:
    virtual ~PlatformApplicationDelegate() = default;
    virtual bool DidFinishLaunching() { return true; }
    virtual void DidBecomeActive() {}
    virtual void WillResignActive() {}
    virtual void DidEnterBackground() {}
    virtual void WillEnterForeground() {}
    virtual void DidReceiveMemoryWarning() {}
    virtual void WillTerminate() {}
    // The orientation mask (bits 1 << orientation) the application allows for a window.
    virtual unsigned SupportedInterfaceOrientationsForWindow(PlatformWindow* window) { return 30u; }
};

// Posted by the default notification centre (no object) after the emulated device turned.
extern const char* const kPlatformDeviceOrientationDidChangeNotification;

class PlatformApplication
{
public:
    static PlatformApplication& Shared();

    PlatformApplicationDelegate* GetDelegate() const { return m_Delegate; }
    void SetDelegate(PlatformApplicationDelegate* delegate) { m_Delegate = delegate; }
    // Launches the delegate (DidFinishLaunching, DidBecomeActive), runs the main run loop until
    // Terminate, then WillTerminate; returns 0.
    int Run(PlatformApplicationDelegate& delegate);
    void Terminate();
    bool IsTerminating() const { return m_Terminating; }

    // Lifecycle events as the system would deliver them; each reaches the delegate at once.
    void ResignActive();
    void BecomeActive();
    void EnterBackground();
    void EnterForeground();
    void ReceiveMemoryWarning();
    bool IsActive() const { return m_Active; }

    // Hands a URL to the application that handles it. Every text is recorded, in order. With a
    // display (DISPLAY set, VEZER_HEADLESS not) an http:, https: or mailto: URL also goes to the
    // desktop's opener, "xdg-open" on PATH: started with the URL as its one argument, no shell, and
    // not waited for. Other schemes, and texts with control characters, are never started. Without
    // an opener the first such URL logs "No URL handler on this host; ... not opened".
    void OpenURL(const std::string& url);
    const std::vector<std::string>& GetOpenedURLs() const { return m_OpenedURLs; }
    void ClearOpenedURLs() { m_OpenedURLs.clear(); }

    int GetStatusBarOrientation() const { return m_StatusBarOrientation; }
    void SetStatusBarOrientation(int orientation) { m_StatusBarOrientation = orientation; }
    bool IsStatusBarHidden() const { return m_StatusBarHidden; }
    void SetStatusBarHidden(bool hidden) { m_StatusBarHidden = hidden; }
    // The status bar's thickness in points (its frame's height in portrait, width in landscape);
    // 0 while hidden.
    float GetStatusBarThickness() const { return m_StatusBarHidden ? 0.0f : 20.0f; }

    // The emulated device orientation (1..4; 0 unknown); notifications of it only while generated.
    int GetDeviceOrientation() const { return m_DeviceOrientation; }
    bool IsGeneratingDeviceOrientationNotifications() const { return m_GeneratingOrientation; }
    void BeginGeneratingDeviceOrientationNotifications() { m_GeneratingOrientation = true; }
    void EndGeneratingDeviceOrientationNotifications() { m_GeneratingOrientation = false; }
    // Turns the device: posts the notification (while generated), then offers the rotation to the
    // root controllers as AttemptRotationToDeviceOrientation does.
    void SimulateDeviceOrientation(int orientation);

    // Offers the device orientation to every visible window's root controller. Rotation questions:
    // with orientation masks (the newer system) the controller must answer ShouldAutorotate and
    // have the orientation's bit in both its mask and the delegate's; else
    // ShouldAutorotateToInterfaceOrientation decides. An accepted rotation sends
    // WillRotateToInterfaceOrientation, turns the controller's view (bounds of the screen, swapped
    // for landscape, and the matching quarter-turn transform), updates the status bar of the key
    // window and sends DidRotateFromInterfaceOrientation.
    void AttemptRotationToDeviceOrientation();
    int GetAttemptRotationCount() const { return m_AttemptRotationCount; }
    bool UsesOrientationMasks() const { return m_UsesOrientationMasks; }
    void SetUsesOrientationMasks(bool value) { m_UsesOrientationMasks = value; }

    // View animations on or off, and animation transactions (begin/commit pairs).
    bool AreAnimationsEnabled() const { return m_AnimationsEnabled; }
    void SetAnimationsEnabled(bool enabled) { m_AnimationsEnabled = enabled; }
    void BeginTransaction() { ++m_TransactionDepth; }
    void CommitTransaction();
    int GetTransactionDepth() const { return m_TransactionDepth; }
    int GetCommittedTransactionCount() const { return m_CommittedTransactions; }

    // Back to the state at process start (for tests); the delegate is dropped.
    void Reset();

private:
    PlatformApplicationDelegate* m_Delegate = nullptr;
    std::vector<std::string> m_OpenedURLs;
    bool m_ToldNoURLHandler = false;
    bool m_Terminating = false;
    bool m_Active = false;
    int m_StatusBarOrientation = 1;
    bool m_StatusBarHidden = false;
    int m_DeviceOrientation = 1;
    bool m_GeneratingOrientation = false;
    int m_AttemptRotationCount = 0;
    bool m_UsesOrientationMasks = true;
    bool m_AnimationsEnabled = true;
    int m_TransactionDepth = 0;
    int m_CommittedTransactions = 0;
};
