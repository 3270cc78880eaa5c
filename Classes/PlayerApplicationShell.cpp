#include "Classes/PlayerApplicationShell.h"

#include "Classes/HardwareStats.h"
#include "Classes/MoviePlayerContext.h"
#include "Classes/PlayerGraphicsDevice.h"
#include "Classes/PlayerWiring.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/Screenshot.h"
#include "Classes/SendMessageQueue.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/VezerAppController.h"
#include "Classes/WebCamTexture.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/iPhoneInput.h"
#include "Classes/iPhonePlayer.h"
#include "Classes/iPhoneWWW.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Math/Rect.h"

void PlayerApplicationShell::CreateScreenManager()
{
    if (GetScreenManagerPtr() == nullptr)
        ::CreateScreenManager();
}

void PlayerApplicationShell::HideTouchScreenKeyboard()
{
    ::HideTouchScreenKeyboard();
}

void PlayerApplicationShell::SendQueuedMessages()
{
    ::SendQueuedMessages();
}

void PlayerApplicationShell::ResetTouchesAndAcceleration()
{
    ::ResetTouchesAndAcceleration();
}

void PlayerApplicationShell::SetFrameIntervalFromTargetFPS(int targetFrameRate)
{
    ::SetFrameIntervalFromTargetFPS(targetFrameRate);
}

void PlayerApplicationShell::MarkOrientationChanged()
{
    ::MarkOrientationChanged();
}

void PlayerApplicationShell::WaitForScreenshotWriter()
{
    ::WaitForScreenshotWriter();
}

void PlayerApplicationShell::SetEnginePaused(bool paused)
{
    ::SetEnginePaused(paused);
}

float PlayerApplicationShell::GetScreenScale()
{
    return ::GetScreenScale();
}

bool PlayerApplicationShell::RequestScreenshot(const char* fileName, int superSize)
{
    return ::RequestScreenshot(fileName, superSize);
}

void PlayerApplicationShell::SendHardwareStats()
{
    ::SendHardwareStats(&m_StatsRequest);
}

void PlayerApplicationShell::ReleaseHardwareStats()
{
    ::ReleaseStatsRequest(&m_StatsRequest);
}

bool PlayerApplicationShell::PlayFullScreenMovie(const std::string& path, ColorRGBA32 background, int controlMode, int scalingMode)
{
    return ::PlayFullScreenMovie(path, background, controlMode, scalingMode);
}

bool PlayerApplicationShell::EnumerateWebCamDevices(std::vector<WebCamDeviceEntryInfo>& devices)
{
    ::EnumerateWebCamDevices(devices);
    return true;
}

bool PlayerApplicationShell::GetWebCamRequest(const BaseVideoTexture& texture, WebCamRequest& request)
{
    return GetWebCamTextureRequest(texture, request);
}

bool PlayerApplicationShell::SetWebCamRequest(BaseVideoTexture& texture, const WebCamRequest& request)
{
    return SetWebCamTextureRequest(texture, request);
}

void PlayerApplicationShell::ReadWebCamFrame(BaseVideoTexture& texture, const std::function<void()>& read)
{
    ReadWebCamTextureFrame(texture, read);
}

WWW* PlayerApplicationShell::CreateWWW(const char* url, const void* postData, int postLength, const std::map<std::string, std::string>& headers, bool cached,
               int cacheVersion, uint32_t expectedCrc)
{
    return new iPhoneWWW(url, postData, postLength, headers, cached, cacheVersion, expectedCrc);
}

void PlayerApplicationShell::TrapUnhandledException()
{
    ::TrapUnhandledException();
}

void* PlayerApplicationShell::CreateTouchScreenKeyboard(const char* text, int type, bool autocorrection, bool multiline, bool secure, bool alert,
                                const char* placeholder)
{
    return TouchScreenKeyboardCreate(text, type, autocorrection, multiline, secure, alert, placeholder);
}

void PlayerApplicationShell::SetTouchScreenKeyboardActive(void* record, bool active)
{
    TouchScreenKeyboardSetActive(static_cast<TouchScreenKeyboardRecord*>(record), active);
}

void PlayerApplicationShell::DestroyTouchScreenKeyboard(void* record)
{
    TouchScreenKeyboardDestroy(static_cast<TouchScreenKeyboardRecord*>(record));
}

bool PlayerApplicationShell::IsTouchScreenKeyboardActive()
{
    return TouchScreenKeyboardGetActive();
}

bool PlayerApplicationShell::IsTouchScreenKeyboardDone()
{
    return TouchScreenKeyboardGetDone();
}

bool PlayerApplicationShell::WasTouchScreenKeyboardCanceled()
{
    return TouchScreenKeyboardGetWasCanceled();
}

void PlayerApplicationShell::SetTouchScreenKeyboardInputHidden(bool hidden)
{
    TouchScreenKeyboardSetHideInput(hidden);
}

bool PlayerApplicationShell::IsTouchScreenKeyboardInputHidden()
{
    return TouchScreenKeyboardGetHideInput();
}

void PlayerApplicationShell::GetTouchScreenKeyboardArea(float& x, float& y, float& width, float& height)
{
    Rectf area;
    TouchScreenKeyboardGetArea(area);
    x = area.x, y = area.y, width = area.width, height = area.height;
}

std::string PlayerApplicationShell::GetTouchScreenKeyboardText()
{
    std::string text;
    TouchScreenKeyboardGetText(text);
    return text;
}

void PlayerApplicationShell::SetTouchScreenKeyboardText(const char* text)
{
    TouchScreenKeyboardSetText(text);
}

void PlayerApplicationShell::StartActivityIndicator()
{
    HandheldStartActivityIndicator();
}

void PlayerApplicationShell::StopActivityIndicator()
{
    HandheldStopActivityIndicator();
}

const char* PlayerApplicationShell::GetVendorIdentifier()
{
    return ::GetVendorIdentifier();
}

const char* PlayerApplicationShell::GetAdvertisingIdentifier()
{
    return ::GetAdvertisingIdentifier();
}

bool PlayerApplicationShell::IsAdvertisingTrackingEnabled()
{
    return ::IsAdvertisingTrackingEnabled();
}

void PlayerApplicationShell::GetDisplaySystemSize(void* display, int& width, int& height)
{
    DisplayGetSystemSize(display, &width, &height);
}

void PlayerApplicationShell::GetDisplayRenderingBuffers(void* display, void*& color, void*& depth)
{
    DisplayGetRenderingBuffersImpl(display, &color, &depth);
}

void PlayerApplicationShell::SetDisplayRenderingResolution(void* display, int width, int height)
{
    DisplaySetRenderingResolutionImpl(display, width, height);
}
