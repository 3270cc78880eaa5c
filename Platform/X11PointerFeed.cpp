/*
 * Turns left-button mouse events on the window that the input feed's view shows in into pointer
 * calls on that feed. Each frame PumpWindowPointer finds the window through the view's GL layer,
 * opens an X11PointerFeed on it if it is not the one already watched, and pumps it. The open feed,
 * the last event's time and the window that could not be reached are kept in one PointerState
 * between frames. When the watched window changes or goes, StopWatching cancels the touch and
 * closes the connection.
 */
#include "Platform/X11PointerFeed.h"

#include "Platform/InputFeed.h"
#include "Platform/PlatformGLLayer.h"
#include "Platform/PlatformView.h"
#include "Platform/X11Window.h"
#include "Runtime/Utilities/LogAssert.h"

#include <X11/Xlib.h>

#include <string>

namespace
{
// Button presses are selected by one client per window only; the window's owner leaves them free.
constexpr long kPointerEventMask = ButtonPressMask | ButtonReleaseMask | Button1MotionMask;

// X server time (milliseconds) in seconds: only differences between events are used.
double EventSeconds(Time time) { return double(time) / 1000.0; }

struct PointerState
{
    std::unique_ptr<X11PointerFeed> watched;
    // A window whose display could not be reached is not tried again every frame.
    unsigned long unreachableWindow = 0;
    // Time given to a cancel, which has no X event of its own; it is on the same server clock as
    // the touches before it.
    double lastEventTime = 0.0;
};

PointerState& Pointer()
{
    static PointerState* state = new PointerState;  // kept for the life of the process
    return *state;
}

// The window went away (or is no longer the view's) while the button may be held.
void StopWatching()
{
    PointerState& pointer = Pointer();
    // A repeated call finds no feed and sends no second cancel.
    if (pointer.watched != nullptr)
        InputFeedPointerCancel(pointer.lastEventTime);
    pointer.watched.reset();
}
}

std::unique_ptr<X11PointerFeed> X11PointerFeed::Watch(const X11Window& window)
{
    if (!window.IsCreated())
        return nullptr;
    const std::string& name = window.GetDisplay().GetName();
    // Window ids are valid across the whole server, so a second connection can name the owner's
    // window.
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr)
    {
        WarningString(("X11: cannot open display " + name + " for the pointer").c_str());
        return nullptr;
    }
    // Event masks are kept per client, so the owner's own selection is untouched.
    // Button1MotionMask reports motion while the left button is held, which is why Pump needs no
    // button check for motion.
    XSelectInput(display, Window(window.GetNativeWindow()), kPointerEventMask);
    XSync(display, False);
    return std::unique_ptr<X11PointerFeed>(new X11PointerFeed(display, window.GetNativeWindow()));
}

X11PointerFeed::~X11PointerFeed() { XCloseDisplay(static_cast<Display*>(m_Display)); }

// Example: a 400x300 view in an 800x600 window gives scales of 0.5, so a press at pixel (200, 100)
// is fed as (100, 50). A window size of zero or less gives scale 1 instead of a division by zero.
void X11PointerFeed::Pump(float viewWidth, float viewHeight, int windowWidth, int windowHeight)
{
    Display* display = static_cast<Display*>(m_Display);
    const float scaleX = windowWidth > 0 ? viewWidth / float(windowWidth) : 1.0f;
    const float scaleY = windowHeight > 0 ? viewHeight / float(windowHeight) : 1.0f;
    // XNextEvent blocks on an empty queue; asking XPending first keeps the frame from waiting.
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ButtonPress || event.type == ButtonRelease)
            Pointer().lastEventTime = EventSeconds(event.xbutton.time);
        else if (event.type == MotionNotify)
            Pointer().lastEventTime = EventSeconds(event.xmotion.time);
        switch (event.type)
        {
            case ButtonPress:
                if (event.xbutton.button == Button1)
                    InputFeedPointerDown(float(event.xbutton.x) * scaleX, float(event.xbutton.y) * scaleY, EventSeconds(event.xbutton.time));
                break;
            case ButtonRelease:
                if (event.xbutton.button == Button1)
                    InputFeedPointerUp(float(event.xbutton.x) * scaleX, float(event.xbutton.y) * scaleY, EventSeconds(event.xbutton.time));
                break;
            case MotionNotify:
                InputFeedPointerMove(float(event.xmotion.x) * scaleX, float(event.xmotion.y) * scaleY, EventSeconds(event.xmotion.time));
                break;
            default:
                break;
        }
    }
}

void PumpWindowPointer()
{
    PlatformView& view = GetInputFeedView();
    const PlatformGLLayer* layer = view.GetGLLayer();
    const X11Window* window = layer != nullptr ? layer->GetX11Window() : nullptr;
    PointerState& pointer = Pointer();
    if (window == nullptr || !window->IsCreated())
    {
        StopWatching();
        return;
    }
    if (pointer.watched == nullptr || pointer.watched->GetWindow() != window->GetNativeWindow())
    {
        // Runs before the unreachable check, so a touch on the previous window ends even when the
        // new one cannot be watched.
        StopWatching();
        if (pointer.unreachableWindow == window->GetNativeWindow())
            return;
        pointer.watched = X11PointerFeed::Watch(*window);
        if (pointer.watched == nullptr)
        {
            pointer.unreachableWindow = window->GetNativeWindow();
            return;
        }
    }
    pointer.watched->Pump(view.GetBounds().width, view.GetBounds().height, window->GetWidth(), window->GetHeight());
}

void StopWindowPointer() { StopWatching(); }
