#pragma once

// What the engine asks of the application shell that hosts it. The shell implements it
// (Classes/PlayerApplicationShell) and the player's wiring installs it at start-up, before the
// engine starts; without a shell (tools, engine tests) none is installed and the engine skips these
// steps. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Math/Color32.h"

class BaseVideoTexture;
class WWW;

// A capture device as scripts list it.
struct WebCamDeviceEntryInfo
{
    std::string name;
    bool isFrontFacing = false;
};

// What a camera texture asks of its device: the device name (empty for the first device), the size
// and the frame rate. Takes effect at the next play.
struct WebCamRequest
{
    std::string device;
    int width = 0;
    int height = 0;
    float fps = 0.0f;
};

class ApplicationShell
{
public:
    virtual ~ApplicationShell() = default;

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
    // Engine start, after the graphics: the hardware statistics report goes out when the player
    // settings allow it (once per install); shut-down releases its request. Without a shell no
    // report is sent.
    virtual void SendHardwareStats() {}
    virtual void ReleaseHardwareStats() {}

    // A script's full-screen movie: the path or URL as the script gave it, the background colour,
    // the control-mode index (0 full, 1 minimal, 2 none and a touch cancels, 3 none) and the
    // scaling-mode index (0 none, 1 aspect fit, 2 aspect fill, 3 fill). Ignored while a movie plays
    // and for an empty text. Always true. Without a movie player nothing plays.
    virtual bool PlayFullScreenMovie(const std::string& path, ColorRGBA32 background, int controlMode, int scalingMode) { return true; }
    // Camera textures (class 158, the shell's). The devices in the platform's order; false when the
    // platform has no video capture.
    virtual bool EnumerateWebCamDevices(std::vector<WebCamDeviceEntryInfo>& devices)
    {
        devices.clear();
        return false;
    }
    // The request of a camera texture; false, with the request untouched, for another texture.
    virtual bool GetWebCamRequest(const BaseVideoTexture& texture, WebCamRequest& request) { return false; }
    virtual bool SetWebCamRequest(BaseVideoTexture& texture, const WebCamRequest& request) { return false; }
    // Runs read while frames cannot be written into the texture's buffer.
    virtual void ReadWebCamFrame(BaseVideoTexture& texture, const std::function<void()>& read) { read(); }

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

    // The on-screen keyboard of the script keyboard classes. There is one shell keyboard; a record
    // keeps one script object's settings (type, autocorrection, multiline, secure, alert,
    // placeholder). Create opens the keyboard at once with the text; SetActive(true) opens it
    // again from the record with no text, false hides it. Without a keyboard there is no record,
    // the queries answer false, the text "" and the area zero.
    virtual void* CreateTouchScreenKeyboard(const char* text, int type, bool autocorrection, bool multiline, bool secure,
                                            bool alert, const char* placeholder)
    {
        return nullptr;
    }
    virtual void SetTouchScreenKeyboardActive(void* record, bool active) {}
    virtual void DestroyTouchScreenKeyboard(void* record) {}
    virtual bool IsTouchScreenKeyboardActive() { return false; }
    virtual bool IsTouchScreenKeyboardDone() { return false; }
    virtual bool WasTouchScreenKeyboardCanceled() { return false; }
    virtual void SetTouchScreenKeyboardInputHidden(bool hidden) {}
    virtual bool IsTouchScreenKeyboardInputHidden() { return false; }
    // In the engine view's points.
    virtual void GetTouchScreenKeyboardArea(float& x, float& y, float& width, float& height) { x = y = width = height = 0.0f; }
    virtual std::string GetTouchScreenKeyboardText() { return std::string(); }
    virtual void SetTouchScreenKeyboardText(const char* text) {}

    // The loading indicator on the main view, in the player settings' style.
    virtual void StartActivityIndicator() {}
    virtual void StopActivityIndicator() {}

    // The device's identifier texts (null: none) and the advertising-tracking flag.
    virtual const char* GetVendorIdentifier() { return nullptr; }
    virtual const char* GetAdvertisingIdentifier() { return nullptr; }
    virtual bool IsAdvertisingTrackingEnabled() { return false; }

    // The displays scripts see, by the shell's handle: the system size of a display, its rendering
    // colour and depth records (null: none), and a new rendering size. Without a shell display
    // the size is 0 x 0, the records null and the new size ignored.
    virtual void GetDisplaySystemSize(void* display, int& width, int& height) { width = height = 0; }
    virtual void GetDisplayRenderingBuffers(void* display, void*& color, void*& depth) { color = depth = nullptr; }
    virtual void SetDisplayRenderingResolution(void* display, int width, int height) {}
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
