#pragma once

// What the engine asks of the application shell that hosts it. The shell implements it
// (Classes/iPhonePlayer) and installs it at start-up, before the engine starts; without a shell
// (tools, engine tests) none is installed and the engine skips these steps. Main thread only.
#include <cstdint>
#include <map>
#include <string>

class GfxDevice;
class WWW;

class ApplicationShell
{
public:
    virtual ~ApplicationShell() = default;

    // Engine start (InitializeGfxDevice): makes the graphics device for the API the rendering
    // surface's context was made with, with its capabilities detected; the shell keeps it. Null
    // when it cannot.
    virtual GfxDevice* CreateGfxDevice() { return nullptr; }
    // WWW::Create: the platform download for the request, started at once (postLength -1: no
    // body). Null when the shell has none.
    virtual WWW* CreateWWW(const char* url, const void* postData, int postLength, const std::map<std::string, std::string>& headers,
                           bool cached, int cacheVersion, uint32_t expectedCrc)
    {
        return nullptr;
    }

    // An ad or a web page takes over the screen (true) or gives it back (false): the player pauses
    // or runs again.
    virtual void SetEnginePaused(bool paused) {}
    // Points per pixel of the main screen's content.
    virtual float GetScreenScale() { return 1.0f; }
    // A script's screenshot request (Classes/Screenshot.h); false when refused or without a shell.
    virtual bool RequestScreenshot(const char* fileName, int superSize) { return false; }

    // Engine start: makes the platform's screen manager (ScreenManager.h) when none exists.
    virtual void CreateScreenManager() = 0;
    // A level load hides the on-screen keyboard.
    virtual void HideTouchScreenKeyboard() = 0;
    // Per frame: delivers the queued plug-in messages.
    virtual void SendQueuedMessages() = 0;
    // Quit: forgets every touch and acceleration sample.
    virtual void ResetTouchesAndAcceleration() = 0;
    // The display link follows the scripts' target frame rate.
    virtual void SetFrameIntervalFromTargetFPS(int targetFrameRate) = 0;
    // The allowed orientations changed: the shell re-evaluates its rotation.
    virtual void MarkOrientationChanged() = 0;
    // Shut-down: a screenshot still being written is finished first.
    virtual void WaitForScreenshotWriter() = 0;
    // A managed exception nobody caught reached the main thread: ends the process at once.
    [[noreturn]] virtual void TrapUnhandledException() = 0;
};

// Posted on the default notification centre (Platform/PlatformNotifications.h) before and after
// the engine's view turns; the sender is the view's controller, or null when posted to lay out
// again without a rotation.
extern const char* const kVezerViewWillRotate;
extern const char* const kVezerViewDidRotate;

// The installed shell; null without one.
ApplicationShell* GetApplicationShell();
// Installs the shell (null: none); it must outlive its installation.
void SetApplicationShell(ApplicationShell* shell);
