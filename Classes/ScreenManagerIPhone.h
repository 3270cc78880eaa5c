#pragma once

// The platform's screen manager: answers the scripts' screen questions (size, current resolution,
// dots per inch, sleep timeout, orientation) and carries resolution and orientation changes
// between scripts and the shell. The same file holds the immediate-mode GUI's system copy buffer
// and an MD5 digest.

#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Math/Rect.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ScreenManagerIPhone : public ScreenManager
{
public:
    // Refuses a size other than the native one when render textures must be powers of two
    // ("NPOT RTs are not supported: ignoring SetResolution\n"); else lays the size out for the
    // orientation (longer side horizontal for 3 and 4, vertical for 1 and 2) and gives the camera
    // manager the window rectangle (0, 0, width, height).
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override;
    Resolution GetCurrentResolution() const override { return Resolution{m_Width, m_Height, 60}; }
    // -1 (never) while the idle timer is disabled, else 15.
    int GetSleepTimeout() const override;
    // Disables the idle timer exactly for -1.
    void SetSleepTimeout(int timeout) override;
    int GetWidth() const override { return m_Width; }
    int GetHeight() const override { return m_Height; }
    float GetDPI() const override;
    // Orientations 0..5 other than the current one: stored, then the requested size (or the
    // current one) is applied again, laid out for it.
    void SetScreenOrientation(int orientation) override;

    // The rendering size chosen when the graphics device was made: both current and native.
    void SetNativeResolution(int width, int height);
    int GetNativeWidth() const { return m_NativeWidth; }
    int GetNativeHeight() const { return m_NativeHeight; }

private:
    int m_NativeWidth = 0;
    int m_NativeHeight = 0;
};

// The instance as its own class, or null.
ScreenManagerIPhone* GetScreenManagerIPhone();

// The native side of one managed on-screen keyboard object (both script keyboard classes).
struct TouchScreenKeyboardRecord
{
    int keyboardType;
    std::string placeholder;
    bool autocorrection;
    bool multiline;
    bool secure;
    bool alert;
};

// The keyboard natives, over the on-screen keyboard's plain functions. Create keeps the settings
// and opens the keyboard at once with the text; SetActive(true) opens it again from the record
// with no text, SetActive(false) hides it.
TouchScreenKeyboardRecord* TouchScreenKeyboardCreate(const char* text, int type, bool autocorrection, bool multiline,
                                                     bool secure, bool alert, const char* placeholder);
void TouchScreenKeyboardSetActive(TouchScreenKeyboardRecord* record, bool active);
void TouchScreenKeyboardDestroy(TouchScreenKeyboardRecord* record);
bool TouchScreenKeyboardGetVisible();
bool TouchScreenKeyboardGetActive();
bool TouchScreenKeyboardGetDone();
bool TouchScreenKeyboardGetWasCanceled();
void TouchScreenKeyboardSetHideInput(bool hidden);
bool TouchScreenKeyboardGetHideInput();
// The area, cleared first.
void TouchScreenKeyboardGetArea(Rectf& area);
// The text, starting from an empty one.
void TouchScreenKeyboardGetText(std::string& text);
void TouchScreenKeyboardSetText(const char* text);
// Called by the player when it loads a new level.
void HideTouchScreenKeyboard();

// The 16-byte MD5 digest of the data; returns 1.
int ComputeMD5(const void* data, size_t length, uint8_t digest[16]);
