/*
 * Runs text input through the system keyboard, with a text control and a toolbar placed above it.
 * Show prepares the control and defers ShowUI, which attaches the views and takes the focus. The
 * keyboard's notifications then drive PositionInput, which sets the frames and records the
 * keyboard's area. Done, Cancel, the return key and KeyboardHide all end in Hide, which marks the
 * input done. The plain functions at the end work on the single instance. The hide request lives
 * outside it, so it can be made before a keyboard exists.
 */
#include "Classes/UI/Keyboard.h"

#include <cmath>

#include "Platform/DeviceInfo.h"
#include "Platform/InputFeed.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr float kToolbarHeight = 48.0f;
// Width the single-line field leaves for the Done and Cancel buttons and the margins.
constexpr float kFieldButtonsWidth = 54.0f + 100.0f;
constexpr float kStatusBarHeight = 20.0f;

// Owned here: created by Initialize or on the first Instance call, and freed by DestroyInstance.
KeyboardDelegate* gInstance = nullptr;
// Shell-wide: what scripts asked for, and where the keyboard is (engine view coordinates).
bool gRequestedInputHidden = false;
Rectf gKeyboardArea(0.0f, 0.0f, 0.0f, 0.0f);

// The view touches land in (the main display's view, or the headless one): the system keyboard
// slides into its bounds, so keyboard rectangles need no conversion into it.
PlatformView* EngineView() { return &GetInputFeedView(); }
// The screen manager's dots per inch; the device's without one.
float ScreenDPI()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    // A screen manager that reports zero or less is passed over as well.
    return screen != nullptr && screen->GetDPI() > 0.0f ? screen->GetDPI() : GetDPI();
}
float StatusBarHeight() { return PlatformApplication::Shared().IsStatusBarHidden() ? 0.0f : kStatusBarHeight; }

// The target is the pointer the constructor registered, so it must still be a live
// KeyboardDelegate when a notification arrives.
void OnDidShow(void* target, const PlatformKeyboardNotification& notification)
{
    static_cast<KeyboardDelegate*>(target)->KeyboardDidShow(&notification);
}
void OnWillHide(void* target, const PlatformKeyboardNotification& notification)
{
    static_cast<KeyboardDelegate*>(target)->KeyboardWillHide(&notification);
}
void OnDidChangeFrame(void* target, const PlatformKeyboardNotification& notification)
{
    static_cast<KeyboardDelegate*>(target)->KeyboardDidChangeFrame(&notification);
}

void DoneAction(void* target) { static_cast<KeyboardDelegate*>(target)->TextInputDone(); }
void CancelAction(void* target) { static_cast<KeyboardDelegate*>(target)->TextInputCancel(); }
bool ShouldReturn(void* delegate) { return static_cast<KeyboardDelegate*>(delegate)->TextFieldShouldReturn(); }

// Deferred by Show to the next turn of the main run loop; the instance may be gone by then.
void ShowUIOnMainThread(void*)
{
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->ShowUI();
}

// Focuses the control; the system keyboard slides in along the bottom of the engine's view.
void Focus(PlatformTextInput& input)
{
    // The size goes in before the focus, so the keyboard that the focus brings up meets the view's
    // current bounds.
    if (const PlatformView* engineView = EngineView())
        PlatformSystemKeyboard::SetWindowSize(engineView->GetBounds().width, engineView->GetBounds().height);
    input.BecomeFirstResponder();
}

PlatformBarItem SystemBarItem(int kind, void (*action)(void*), void* target)
{
    PlatformBarItem item;
    item.kind = kind;
    item.action = action;
    item.target = target;
    return item;
}
}

// The frames given here are starting values. PositionInput replaces those of the toolbar and the
// text view entirely, but only the width of the text field, whose height stays 30.
KeyboardDelegate::KeyboardDelegate()
    : m_TextView(true, Rectf(0.0f, 480.0f, 480.0f, 30.0f)),
      m_TextField(false, Rectf(0.0f, 0.0f, 120.0f, 30.0f)),
      m_Toolbar(Rectf(0.0f, 160.0f, 320.0f, 64.0f))
{
    // Instance and Initialize assign gInstance after the constructor returns, so it is still null
    // here for the first instance.
    if (gInstance != nullptr)
        AssertString("You can have only one instance of KeyboardDelegate");

    m_TextView.fontSize = 18.0f;
    m_TextView.hidden = true;

    m_TextField.borderStyle = 3;      // rounded rectangle
    m_TextField.fontSize = 20.0f;
    m_TextField.clearButtonMode = 1;  // while editing
    // Only the single-line field gets this hook, so in the multi-line view the return key does not
    // lead to Hide.
    m_TextField.shouldReturn = ShouldReturn;
    m_TextField.delegate = this;
    m_TextView.delegate = this;

    m_Toolbar.hidden = true;
    // The field lives inside the toolbar, as its first item.
    m_Toolbar.AddSubview(&m_TextField);

    const PlatformBarItem done = SystemBarItem(kPlatformBarItemDone, DoneAction, this);
    const PlatformBarItem cancel = SystemBarItem(kPlatformBarItemCancel, CancelAction, this);
    PlatformBarItem field;
    field.customView = &m_TextField;
    // The multi-line view is added to the engine view by itself, so its toolbar holds just the
    // buttons.
    m_ViewToolbarItems = {done, cancel};
    m_FieldToolbarItems = {field, done, cancel};

    PlatformKeyboardObserver observer;
    observer.target = this;
    observer.didShow = OnDidShow;
    observer.willHide = OnWillHide;
    observer.didChangeFrame = OnDidChangeFrame;
    PlatformSystemKeyboard::AddObserver(observer);
}

KeyboardDelegate::~KeyboardDelegate()
{
    // Observers are removed by target. One left behind would be called with a pointer to a
    // destroyed object.
    PlatformSystemKeyboard::RemoveObserver(this);
    m_TextField.ResignFirstResponder();
    m_TextView.ResignFirstResponder();
}

// Meant to run before anything else creates the keyboard. A late call asserts and keeps the
// existing instance.
void KeyboardDelegate::Initialize()
{
    if (gInstance != nullptr)
    {
        AssertString("[KeyboardDelegate Initialize] called after creating keyboard");
        return;
    }
    gInstance = new KeyboardDelegate;
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (gInstance == nullptr)
        gInstance = new KeyboardDelegate;
    return *gInstance;
}

KeyboardDelegate* KeyboardDelegate::Existing() { return gInstance; }

void KeyboardDelegate::DestroyInstance()
{
    KeyboardDelegate* keyboard = gInstance;
    if (keyboard == nullptr)
        return;
    // Observers go first, so the focus leaving the controls tells no one.
    PlatformSystemKeyboard::RemoveObserver(keyboard);
    // Cleared before the delete, so Existing() gives null from here on and a ShowUI still waiting
    // in the run loop does nothing.
    gInstance = nullptr;
    delete keyboard;
    gKeyboardArea = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void KeyboardDelegate::StartReorientation()
{
    KeyboardDelegate* keyboard = gInstance;
    if (keyboard == nullptr || !keyboard->m_Active)
        return;
    // The single-line field sits inside the toolbar and disappears with it; the multi-line view
    // has to be hidden separately. m_Active stays set, because FinishReorientation does nothing
    // without it.
    if (keyboard->m_Multiline && keyboard->m_InputView != nullptr)
        keyboard->m_InputView->hidden = true;
    keyboard->m_Toolbar.hidden = true;
}

void KeyboardDelegate::FinishReorientation()
{
    KeyboardDelegate* keyboard = gInstance;
    if (keyboard == nullptr || !keyboard->m_Active || keyboard->m_InputView == nullptr)
        return;
    if (keyboard->m_Multiline)
        keyboard->m_InputView->hidden = false;
    keyboard->m_Toolbar.hidden = false;
    // Focusing again lays the keyboard out for the new orientation.
    keyboard->m_InputView->ResignFirstResponder();
    // If giving up the focus triggers KeyboardWillHide, the controls are hidden and m_Active is
    // cleared. KeyboardDidShow puts both right once the keyboard is back, again honouring a hidden
    // input.
    Focus(*keyboard->m_InputView);
}

void KeyboardDelegate::Show(const KeyboardShowParam& param)
{
    // Must come before m_Multiline changes, since Hide uses the old value to decide whether the
    // old control leaves the view. The m_Done it sets is cleared further down.
    if (m_Active)
        Hide();

    // Kept apart from the control's text, so GetText can return it after a cancel.
    m_InitialText = param.text != nullptr ? param.text : "";
    m_Multiline = param.multiline;
    m_KeyboardType = param.keyboardType;

    PlatformTextInput& input = InputControl();
    if (!m_Multiline)
        m_TextField.placeholder = param.placeholder != nullptr ? param.placeholder : "";
    input.text = m_InitialText;
    input.keyboardType = param.keyboardType;
    input.autocorrectionType = param.autocorrectionType;
    input.secureTextEntry = param.secure;
    input.keyboardAppearance = param.keyboardAppearance;

    m_InputView = &input;
    m_Toolbar.items = m_Multiline ? m_ViewToolbarItems : m_FieldToolbarItems;

    // Reads m_Multiline and m_KeyboardType, so it has to follow their assignment above.
    SetInputHidden(gRequestedInputHidden);
    m_TextField.returnKeyType = m_InputHidden ? kPlatformReturnKeyDone : kPlatformReturnKeyDefault;

    m_Done = false;
    m_Canceled = false;
    // Set before anything is on screen. Scripts see an active keyboard at once, and a Hide made
    // before the deferred ShowUI runs can still call it off.
    m_Active = true;
    PlatformSystemKeyboard::PerformOnMainThread(ShowUIOnMainThread, nullptr);
}

void KeyboardDelegate::ShowUI()
{
    // Hidden again before this turn came: the keyboard stays down.
    if (!m_Active || m_InputView == nullptr)
        return;
    if (PlatformView* engineView = EngineView())
    {
        engineView->AddSubview(&m_Toolbar);
        // The single-line field needs no call of its own, as it comes along inside the toolbar.
        if (m_Multiline)
            engineView->AddSubview(m_InputView);
    }
    Focus(*m_InputView);
}

void KeyboardDelegate::Hide()
{
    // Called directly, so the area is zeroed and m_Active cleared without waiting for a
    // notification. Should the notification follow, running it again changes nothing.
    KeyboardWillHide(nullptr);
    if (m_InputView != nullptr)
    {
        m_InputView->ResignFirstResponder();
        if (m_Multiline)
            m_InputView->RemoveFromSuperview();
    }
    m_Toolbar.RemoveFromSuperview();
    // Also set after a cancel, so a cancelled input reports both done and canceled.
    m_Done = true;
}

// Hiding the toolbar takes the Done and Cancel buttons with it, so the return key becomes Done and
// serves as the way to finish.
void KeyboardDelegate::UpdateInputHidden()
{
    m_TextField.returnKeyType = m_InputHidden ? kPlatformReturnKeyDone : kPlatformReturnKeyDefault;
    m_Toolbar.hidden = m_InputHidden;
}

// Stacks the controls upwards from y, the keyboard's top edge. In multi-line mode with y 260 and a
// DPI of 326, the toolbar's top is at 212 and the 75-high text view starts at 137.
void KeyboardDelegate::PositionInput(const Rectf& rect, float x, float y)
{
    if (m_Multiline)
    {
        m_Toolbar.SetFrame(Rectf(0.0f, y - kToolbarHeight, rect.width, kToolbarHeight));
        const float height = ScreenDPI() > 300.0f ? 75.0f : 100.0f;
        m_TextView.SetFrame(Rectf(0.0f, y - kToolbarHeight - height, rect.width, height));
        m_TextView.hidden = false;
    }
    else
    {
        const float statusBar = std::trunc(StatusBarHeight());
        // The visible status bar's height is taken off as well: with y 260 and a bar of 20, the
        // toolbar's top is at 192.
        m_Toolbar.SetFrame(Rectf(0.0f, y - kToolbarHeight - statusBar, rect.width, kToolbarHeight));
        Rectf field = m_TextField.GetFrame();
        // A keyboard 320 wide leaves the field 166.
        field.width = rect.width - kFieldButtonsWidth;
        m_TextField.SetFrame(field);
    }
    // Covers the keyboard alone, without the toolbar or the text view above it.
    gKeyboardArea = Rectf(x, y, rect.width, rect.height);
    UpdateInputHidden();
}

// After a cancel the control still holds what was typed; only the answer given here goes back to
// the initial text.
std::string KeyboardDelegate::GetText() const { return m_Canceled ? m_InitialText : InputControl().text; }

void KeyboardDelegate::SetText(const std::string& text) { InputControl().text = text; }

// Grants the request only for single-line input, and only for types below 8 other than 4, 5 and 6.
// Type 0 can be hidden, for instance, while type 4 keeps its field visible. Uses the type and mode
// of the latest Show.
void KeyboardDelegate::SetInputHidden(bool hidden)
{
    const int type = m_KeyboardType;
    m_InputHidden = hidden && !m_Multiline && type < 8 && type != 4 && type != 5 && type != 6;
}

bool KeyboardDelegate::TextFieldShouldReturn()
{
    Hide();
    return true;
}

void KeyboardDelegate::TextInputDone() { Hide(); }

void KeyboardDelegate::TextInputCancel()
{
    // Hide leaves this flag alone, so it holds until the next Show clears it.
    m_Canceled = true;
    Hide();
}

Rectf KeyboardDelegate::KeyboardFrameInEngineView(const PlatformKeyboardNotification* notification) const
{
    const Rectf zero(0.0f, 0.0f, 0.0f, 0.0f);
    // A missing notification, or one without an end frame, counts as a zero rectangle.
    const Rectf frame = notification != nullptr && notification->hasUserInfo && notification->hasEndFrame ? notification->endFrame : zero;
    const PlatformView* engineView = EngineView();
    return engineView != nullptr ? frame : zero;
}

void KeyboardDelegate::KeyboardDidShow(const PlatformKeyboardNotification* notification)
{
    // m_InputView is null until the first Show, so a keyboard that appears before then is ignored.
    if (notification == nullptr || !notification->hasUserInfo || m_InputView == nullptr)
        return;
    const Rectf rect = KeyboardFrameInEngineView(notification);
    PositionInput(rect, rect.x, rect.y);
    m_Active = true;
}

void KeyboardDelegate::KeyboardDidChangeFrame(const PlatformKeyboardNotification* notification)
{
    m_Active = true;
    const Rectf rect = KeyboardFrameInEngineView(notification);
    const PlatformView* engineView = EngineView();
    const float viewHeight = engineView != nullptr ? engineView->GetBounds().height : 0.0f;
    // The frame is off screen when its top reaches the view's bottom edge. In a view 480 high, y
    // 480 counts as gone, while y 264 moves the controls.
    if (rect.y >= viewHeight)
    {
        // Off screen: the keyboard went away without the input being finished.
        m_Active = false;
        // The controls are hidden but stay attached, and m_Done is not set, so scripts see an
        // input that is inactive yet unfinished.
        m_Toolbar.hidden = true;
        m_TextView.hidden = true;
    }
    else
    {
        PositionInput(rect, rect.x, rect.y);
    }
}

// Leaves m_Done alone: the keyboard going down does not by itself finish the input, only Hide
// does.
void KeyboardDelegate::KeyboardWillHide(const PlatformKeyboardNotification*)
{
    gKeyboardArea = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    if (m_InputView != nullptr)
    {
        m_Toolbar.hidden = true;
        m_TextView.hidden = true;
        m_Active = false;
    }
}

// Plain functions ------------------------------------------------------------------------------

void KeyboardShow(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text, const char* placeholder)
{
    KeyboardShowParam param;
    param.text = text;
    param.placeholder = placeholder;
    param.keyboardType = type;
    // The platform's values run the other way from the flag: 0 is its default correction and 1
    // turns correction off.
    param.autocorrectionType = autocorrection ? 0 : 1;
    param.keyboardAppearance = alert ? 1 : 0;
    param.multiline = multiline;
    param.secure = secure;
    KeyboardDelegate::Instance().Show(param);
}

void KeyboardHide()
{
    // Does not create a keyboard just to hide it.
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
        keyboard->Hide();
}

// Creates the keyboard when there is none. Text set before a Show is replaced by the text that
// Show brings.
void KeyboardSetText(const char* text) { KeyboardDelegate::Instance().SetText(text != nullptr ? text : ""); }

void KeyboardGetText(std::string& text)
{
    KeyboardDelegate* keyboard = KeyboardDelegate::Existing();
    text = keyboard != nullptr ? keyboard->GetText() : std::string();
}

// This query and the two after it answer false while no keyboard exists, and they do not create
// one.
bool KeyboardIsActive() { return KeyboardDelegate::Existing() != nullptr && KeyboardDelegate::Existing()->IsActive(); }
bool KeyboardIsDone() { return KeyboardDelegate::Existing() != nullptr && KeyboardDelegate::Existing()->IsDone(); }
bool KeyboardWasCanceled() { return KeyboardDelegate::Existing() != nullptr && KeyboardDelegate::Existing()->WasCanceled(); }

void KeyboardSetInputHidden(bool hidden)
{
    // Stored even without a keyboard; the next Show applies it. With one, the toolbar and return
    // key change at once.
    gRequestedInputHidden = hidden;
    if (KeyboardDelegate* keyboard = KeyboardDelegate::Existing())
    {
        keyboard->SetInputHidden(hidden);
        keyboard->UpdateInputHidden();
    }
}

// Answers with what was requested, even where SetInputHidden refused it for the current type or
// mode.
bool KeyboardGetInputHidden() { return gRequestedInputHidden; }

void KeyboardGetArea(float& x, float& y, float& width, float& height)
{
    x = gKeyboardArea.x;
    y = gKeyboardArea.y;
    width = gKeyboardArea.width;
    height = gKeyboardArea.height;
}

