#pragma once

// The screen manager: the state behind the scripts' screen settings (current and requested
// resolution, full screen, cursor, sleep timeout, orientation and the allowed auto-rotation
// directions). One instance per engine run, made at engine start by the application shell
// (ApplicationShell::CreateScreenManager); script requests are stored and applied once a frame by
// Update. A change of the allowed directions tells the shell (ApplicationShell::MarkOrientationChanged).

#include <vector>

struct Resolution
{
    int width;
    int height;
    int refreshRate;
};

class ScreenManager
{
public:
    // Auto-rotation mask bits (values as passed to SetAllowedOrientation).
    enum
    {
        kAutorotateToPortrait = 1,
        kAutorotateToPortraitUpsideDown = 2,
        kAutorotateToLandscapeLeft = 4,
        kAutorotateToLandscapeRight = 8,
    };

    ScreenManager() = default;
    virtual ~ScreenManager() = default;

    // Applies pending requests: a resolution when both a width and a height are requested (then
    // clears them), and a requested full-screen state (then clears it).
    virtual void Update();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) { return false; }
    virtual void GetResolutions(std::vector<Resolution>& resolutions) const { resolutions.clear(); }
    virtual Resolution GetCurrentResolution() const { return Resolution{GetWidth(), GetHeight(), 0}; }
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool show) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool lock) {}
    // Two flags nothing reads; kept so the operation set is complete.
    virtual bool GetReservedFlagA() const { return true; }
    virtual void SetReservedFlagA(bool value) {}
    virtual int GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int timeout) {}
    virtual bool GetReservedFlagB() const { return true; }
    virtual void SetReservedFlagB(bool value) {}
    virtual bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }
    virtual void SetCursorInsideWindow(bool inside);
    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual int GetRequestedWidth() const { return m_RequestedWidth; }
    virtual int GetRequestedHeight() const { return m_RequestedHeight; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_FullScreen; }
    virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
    virtual void SetScreenSize(int width, int height)
    {
        m_Width = width;
        m_Height = height;
    }

    // Stores a resolution request for the next Update.
    void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    void RequestSetFullScreen(bool fullScreen) { m_RequestedFullScreen = fullScreen ? 1 : 0; }
    // Changes the full-screen state through SetResolutionImmediate when it differs; full screen is
    // windowed on a device whose capabilities forbid it.
    void SetIsFullScreenImmediate(bool fullScreen);
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    // Tells the shell that the allowed set changed, then sets or clears the bit.
    void SetAllowedOrientation(int bit, bool enabled);
    bool IsOrientationAllowed(int bit) const { return (m_AllowedOrientations & bit) != 0; }
    int GetAllowedOrientations() const { return m_AllowedOrientations; }
    // 0 none, 1 to 4 a fixed orientation, 5 automatic rotation; written by the scripting API.
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    void SetRequestedOrientation(int orientation) { m_RequestedOrientation = orientation; }

protected:
    int m_RequestedWidth = -1;
    int m_RequestedHeight = -1;
    int m_RequestedFullScreen = -1;
    int m_RequestedRefreshRate = -1;
    int m_Reserved = 0;
    bool m_RequestedFullScreenOfResolution = false;
    bool m_AllowCursorHiding = true;
    bool m_AllowCursorLock = true;
    bool m_CursorInsideWindow = false;
    bool m_FullScreen = false;
    int m_Width = 0;
    int m_Height = 0;
    int m_AllowedOrientations = 0;
    int m_ScreenOrientation = 1;
    int m_RequestedOrientation = 0;
};

// The instance, or null before the shell made it and after ReleaseScreenManager.
ScreenManager* GetScreenManagerPtr();
ScreenManager& GetScreenManager();
// Made by the shell, which installs its own subclass here.
void InstallScreenManager(ScreenManager* manager);
void ReleaseScreenManager();
