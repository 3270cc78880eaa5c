/*
 * Models an on-screen keyboard through one process-wide state that holds the focused input,
 * visibility, sizes, observers and live toolbars. Inputs taking or giving up focus update that
 * state first and then notify the observers, while typing, return and toolbar presses are routed
 * to the focused input or a shown toolbar. Deferred calls wait in a queue until RunPendingCalls.
 */
#include "Platform/PlatformKeyboard.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr float kDefaultWindowWidth = 320.0f;
constexpr float kDefaultWindowHeight = 480.0f;
constexpr float kDefaultKeyboardHeight = 216.0f;

struct PendingCall
{
    void (*function)(void*);
    void* argument;
};

struct KeyboardState
{
    std::vector<PlatformKeyboardObserver> observers;
    std::vector<PlatformToolbar*> toolbars;  // every live toolbar, in creation order
    std::vector<PendingCall> pending;
    // Not owned. It is set and cleared together with visible, so the keyboard is up exactly while
    // an input has focus.
    PlatformTextInput* firstResponder = nullptr;
    bool visible = false;
    float windowWidth = kDefaultWindowWidth;
    float windowHeight = kDefaultWindowHeight;
    float keyboardHeight = kDefaultKeyboardHeight;
};

KeyboardState& State()
{
    static KeyboardState* state = new KeyboardState;  // kept for the life of the process
    return *state;
}

// y grows downwards from the top of the window: with the defaults the keyboard starts at 480 - 216
// = 264 and ends at the bottom edge.
Rectf OnScreenFrame()
{
    const KeyboardState& state = State();
    return Rectf(0.0f, state.windowHeight - state.keyboardHeight, state.windowWidth, state.keyboardHeight);
}

// Same size as on screen, but starting at the window's bottom edge, y = 480 by default.
Rectf OffScreenFrame()
{
    const KeyboardState& state = State();
    return Rectf(0.0f, state.windowHeight, state.windowWidth, state.keyboardHeight);
}

enum class Notify
{
    kDidShow,
    kWillHide,
    kDidChangeFrame,
};

// Calls observers in registration order. Because it walks a copy, an observer removed by an
// earlier callback is still called in this round, so its target must stay alive until the round
// ends.
void Post(Notify which, const Rectf& endFrame)
{
    PlatformKeyboardNotification notification;
    notification.endFrame = endFrame;
    // Observers may register or leave while being told; tell the ones registered now.
    const std::vector<PlatformKeyboardObserver> observers = State().observers;
    for (const PlatformKeyboardObserver& observer : observers)
    {
        auto callback = which == Notify::kDidShow ? observer.didShow : which == Notify::kWillHide ? observer.willHide : observer.didChangeFrame;
        if (callback != nullptr)
            callback(observer.target, notification);
    }
}

// Looks at the view's own hidden flag and whether it has a superview; the superview's own
// visibility is not considered.
bool IsShown(const PlatformControlView& view)
{
    return !view.hidden && view.GetSuperview() != nullptr;
}
}

// Drops the focus so that no pointer to a destroyed input remains. Unlike ResignFirstResponder, it
// sends no notifications.
PlatformControlView::~PlatformControlView()
{
    KeyboardState& state = State();
    if (state.firstResponder == this)
    {
        state.firstResponder = nullptr;
        state.visible = false;
    }
}

bool PlatformControlView::ResignFirstResponder()
{
    KeyboardState& state = State();
    if (state.firstResponder != this)
        return false;
    // The state is cleared before posting, so an observer that asks sees the keyboard as gone, and
    // one that resigns this input again gets false instead of a second round.
    state.firstResponder = nullptr;
    state.visible = false;
    Post(Notify::kWillHide, OffScreenFrame());
    Post(Notify::kDidChangeFrame, OffScreenFrame());
    return true;
}

bool PlatformControlView::IsFirstResponder() const { return State().firstResponder == this; }

bool PlatformTextInput::BecomeFirstResponder()
{
    KeyboardState& state = State();
    state.firstResponder = this;
    // Moving focus between inputs while the keyboard is up changes only the pointer; observers
    // hear nothing.
    if (state.visible)
        return true;
    state.visible = true;
    // The frame change comes before didShow, whereas hiding sends willHide before the frame
    // change.
    Post(Notify::kDidChangeFrame, OnScreenFrame());
    Post(Notify::kDidShow, OnScreenFrame());
    return true;
}

PlatformToolbar::PlatformToolbar(const Rectf& frame) : PlatformControlView(frame)
{
    State().toolbars.push_back(this);
}

PlatformToolbar::~PlatformToolbar()
{
    auto& toolbars = State().toolbars;
    // Toolbars are held as raw pointers, so one that stayed listed would dangle in
    // PressToolbarItem.
    toolbars.erase(std::remove(toolbars.begin(), toolbars.end(), this), toolbars.end());
}

void PlatformSystemKeyboard::AddObserver(const PlatformKeyboardObserver& observer) { State().observers.push_back(observer); }

// Removes every registration with this target, and does nothing when there is none.
void PlatformSystemKeyboard::RemoveObserver(void* target)
{
    auto& observers = State().observers;
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [target](const PlatformKeyboardObserver& observer) { return observer.target == target; }),
                    observers.end());
}

// Sends no notification; the new size counts from the next frame that is computed.
void PlatformSystemKeyboard::SetWindowSize(float width, float height)
{
    State().windowWidth = width;
    State().windowHeight = height;
}

Rectf PlatformSystemKeyboard::GetWindowBounds() { return Rectf(0.0f, 0.0f, State().windowWidth, State().windowHeight); }

void PlatformSystemKeyboard::SetKeyboardHeight(float height) { State().keyboardHeight = height; }

bool PlatformSystemKeyboard::IsVisible() { return State().visible; }

PlatformTextInput* PlatformSystemKeyboard::GetFirstResponder() { return State().firstResponder; }

bool PlatformSystemKeyboard::TypeText(const std::string& text)
{
    PlatformTextInput* input = State().firstResponder;
    if (input == nullptr)
        return false;
    // Replaces the whole text instead of appending, and calls no delegate.
    input->text = text;
    return true;
}

bool PlatformSystemKeyboard::PressReturn()
{
    PlatformTextInput* input = State().firstResponder;
    if (input == nullptr)
        return false;
    // A multi-line input takes a newline and its handler is not called. A single-line one leaves
    // its text to the handler, and the press counts as handled even without one.
    if (input->IsMultiline())
        input->text += '\n';
    else if (input->shouldReturn != nullptr)
        input->shouldReturn(input->delegate);
    return true;
}

// Presses the first item of this kind that has an action, searching shown toolbars in creation
// order.
bool PlatformSystemKeyboard::PressToolbarItem(int kind)
{
    const std::vector<PlatformToolbar*> toolbars = State().toolbars;
    for (PlatformToolbar* toolbar : toolbars)
    {
        if (!IsShown(*toolbar))
            continue;
        for (const PlatformBarItem& item : toolbar->items)
        {
            if (item.kind == kind && item.action != nullptr)
            {
                const PlatformBarItem pressed = item;  // the action may change the items
                pressed.action(pressed.target);
                // Returning at once matters: the action may have changed the items or destroyed
                // the toolbar being walked.
                return true;
            }
        }
    }
    return false;
}

bool PlatformSystemKeyboard::Dismiss()
{
    PlatformTextInput* input = State().firstResponder;
    return input != nullptr && input->ResignFirstResponder();
}

void PlatformSystemKeyboard::PerformOnMainThread(void (*function)(void*), void* argument)
{
    State().pending.push_back({function, argument});
}

void PlatformSystemKeyboard::RunPendingCalls()
{
    // Calls made by these calls wait for the next turn.
    std::vector<PendingCall> calls;
    // Emptying the queue first keeps the loop's iterators valid when a call queues another, and a
    // call that queues itself runs once per turn instead of forever.
    calls.swap(State().pending);
    for (const PendingCall& call : calls)
        call.function(call.argument);
}

// Restores focus, sizes and queue without notifying anyone; pending calls are dropped unrun.
// Observers and toolbars stay registered, since their owners still exist and remove them
// separately.
void PlatformSystemKeyboard::Reset()
{
    KeyboardState& state = State();
    state.firstResponder = nullptr;
    state.visible = false;
    state.pending.clear();
    state.windowWidth = kDefaultWindowWidth;
    state.windowHeight = kDefaultWindowHeight;
    state.keyboardHeight = kDefaultKeyboardHeight;
}
