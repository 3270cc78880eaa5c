#pragma once

// A headless model of the platform's text input: views that can be hidden, text controls (a
// single-line field or a multi-line view), toolbars with bar items, and the system keyboard, which
// slides in along the bottom of its window when a text control becomes first responder and out
// when it resigns,
// telling its observers as the platform's keyboard notifications do. There is no real keyboard:
// the player's typing and button presses come from the input feed's script (or tests) through
// the actions below. Main thread only.

#include <string>
#include <vector>

#include "Platform/PlatformView.h"
#include "Runtime/Math/Rect.h"

// A view that can be hidden and, for text controls, take the keyboard focus.
class PlatformControlView : public PlatformView
{
public:
    explicit PlatformControlView(const Rectf& frame) : PlatformView(frame) {}
    ~PlatformControlView() override;

    bool hidden = false;

    // Only text controls take the keyboard focus; false for other views.
    virtual bool BecomeFirstResponder() { return false; }
    bool ResignFirstResponder();
    bool IsFirstResponder() const;
};

// Return key types of a text control.
enum PlatformReturnKeyType
{
    kPlatformReturnKeyDefault = 0,
    kPlatformReturnKeyDone = 9,
};

// A text field (single line) or a text view (multi-line).
class PlatformTextInput : public PlatformControlView
{
public:
    PlatformTextInput(bool multiline, const Rectf& frame) : PlatformControlView(frame), m_Multiline(multiline) {}
    bool IsMultiline() const { return m_Multiline; }
    bool BecomeFirstResponder() override;

    std::string text;
    std::string placeholder;
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    int returnKeyType = kPlatformReturnKeyDefault;
    bool secureTextEntry = false;
    float fontSize = 0.0f;
    int borderStyle = 0;
    int clearButtonMode = 0;
    // A text field asks its delegate when the return key is pressed.
    bool (*shouldReturn)(void* delegate) = nullptr;
    void* delegate = nullptr;

private:
    bool m_Multiline;
};

enum PlatformBarItemKind
{
    kPlatformBarItemCustomView = -1,
    kPlatformBarItemDone = 0,
    kPlatformBarItemCancel = 1,
};

struct PlatformBarItem
{
    int kind = kPlatformBarItemCustomView;
    PlatformView* customView = nullptr;
    void (*action)(void* target) = nullptr;
    void* target = nullptr;
};

class PlatformToolbar : public PlatformControlView
{
public:
    explicit PlatformToolbar(const Rectf& frame);
    ~PlatformToolbar() override;
    std::vector<PlatformBarItem> items;
};

// What a keyboard notification carries: its user info may hold the keyboard's end frame, in the
// window's coordinates.
struct PlatformKeyboardNotification
{
    bool hasUserInfo = true;
    bool hasEndFrame = true;
    Rectf endFrame = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
};

struct PlatformKeyboardObserver
{
    void* target = nullptr;
    void (*didShow)(void* target, const PlatformKeyboardNotification& notification) = nullptr;
    void (*willHide)(void* target, const PlatformKeyboardNotification& notification) = nullptr;
    void (*didChangeFrame)(void* target, const PlatformKeyboardNotification& notification) = nullptr;
};

namespace PlatformSystemKeyboard
{
// Observers are told in registration order, at once, on the main thread.
void AddObserver(const PlatformKeyboardObserver& observer);
void RemoveObserver(void* target);

// The window the keyboard slides into, in the coordinates its notifications use (points; 320 x 480
// until set), and the keyboard's height (216 points until set). On screen the keyboard fills the
// bottom of the window.
void SetWindowSize(float width, float height);
Rectf GetWindowBounds();
void SetKeyboardHeight(float height);

bool IsVisible();
PlatformTextInput* GetFirstResponder();

// The player's actions; each answers false when it finds nothing to act on.
// Replaces the text of the control that has the keyboard focus.
bool TypeText(const std::string& text);
// The return key: a text field asks its delegate; a text view takes a line break.
bool PressReturn();
// Presses the first item of the kind on a toolbar that is shown.
bool PressToolbarItem(int kind);
// The keyboard's own hide key: the focused control resigns.
bool Dismiss();

// Calls "performed on the main thread without waiting": they run at the next RunPendingCalls,
// which the input feed runs between frames, in the order they were made.
void PerformOnMainThread(void (*function)(void* argument), void* argument);
void RunPendingCalls();

// Back to no focus, keyboard off screen, no pending calls, default sizes (observers stay).
void Reset();
}
