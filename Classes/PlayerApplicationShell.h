#pragma once

// The player's implementation of what the engine asks of the shell (ApplicationShell): the screen
// manager, the on-screen keyboard, queued messages, touches and sensors, the frame interval,
// orientation, screenshots, hardware statistics, full-screen movies, camera textures, the graphics
// device for the current context, web requests, the activity indicator, the device's identifiers
// and the displays. Each member forwards to the shell file that does the work. Main thread only.
// The player's wiring (PlayerWiring.h) installs the one instance.

#include "Runtime/Misc/ApplicationShell.h"

struct HardwareStatsRequest;

class PlayerApplicationShell final : public ApplicationShell
{
public:
    void CreateScreenManager() override;
    void HideTouchScreenKeyboard() override;
    void SendQueuedMessages() override;
    void ResetTouchesAndAcceleration() override;
    void SetFrameIntervalFromTargetFPS(int targetFrameRate) override;
    void MarkOrientationChanged() override;
    void WaitForScreenshotWriter() override;
    void SetEnginePaused(bool paused) override;
    float GetScreenScale() override;
    bool RequestScreenshot(const char* fileName, int superSize) override;
    void SendHardwareStats() override;
    void ReleaseHardwareStats() override;
    bool PlayFullScreenMovie(const std::string& path, ColorRGBA32 background, int controlMode, int scalingMode) override;
    bool EnumerateWebCamDevices(std::vector<WebCamDeviceEntryInfo>& devices) override;
    bool GetWebCamRequest(const BaseVideoTexture& texture, WebCamRequest& request) override;
    bool SetWebCamRequest(BaseVideoTexture& texture, const WebCamRequest& request) override;
    void ReadWebCamFrame(BaseVideoTexture& texture, const std::function<void()>& read) override;
    WWW* CreateWWW(const char* url, const void* postData, int postLength, const std::map<std::string, std::string>& headers, bool cached,
                   int cacheVersion, uint32_t expectedCrc) override;
    [[noreturn]] void TrapUnhandledException() override;

    void* CreateTouchScreenKeyboard(const char* text, int type, bool autocorrection, bool multiline, bool secure, bool alert,
                                    const char* placeholder) override;
    void SetTouchScreenKeyboardActive(void* record, bool active) override;
    void DestroyTouchScreenKeyboard(void* record) override;
    bool IsTouchScreenKeyboardActive() override;
    bool IsTouchScreenKeyboardDone() override;
    bool WasTouchScreenKeyboardCanceled() override;
    void SetTouchScreenKeyboardInputHidden(bool hidden) override;
    bool IsTouchScreenKeyboardInputHidden() override;
    void GetTouchScreenKeyboardArea(float& x, float& y, float& width, float& height) override;
    std::string GetTouchScreenKeyboardText() override;
    void SetTouchScreenKeyboardText(const char* text) override;
    void StartActivityIndicator() override;
    void StopActivityIndicator() override;
    const char* GetVendorIdentifier() override;
    const char* GetAdvertisingIdentifier() override;
    bool IsAdvertisingTrackingEnabled() override;
    void GetDisplaySystemSize(void* display, int& width, int& height) override;
    void GetDisplayRenderingBuffers(void* display, void*& color, void*& depth) override;
    void SetDisplayRenderingResolution(void* display, int width, int height) override;

private:
    // The report's download while it runs; null before, without a report and after the release.
    HardwareStatsRequest* m_StatsRequest = nullptr;
};
