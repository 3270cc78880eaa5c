#include "Platform/X11WindowFeed.h"

#include "Platform/InputFeed.h"
#include "Platform/PlatformGLLayer.h"
#include "Platform/PlatformKeyboard.h"
#include "Platform/PlatformView.h"
#include "Platform/X11Window.h"
#include "Runtime/Utilities/LogAssert.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Button presses are selected by one client per window only; the window's owner leaves them free.
constexpr long kEventMask = ButtonPressMask | ButtonReleaseMask | Button1MotionMask | KeyPressMask | KeyReleaseMask;

// Keysyms whose engine name is not their own lower-cased name.
struct NamedKeysym
{
    unsigned long keysym;
    const char* name;
};
constexpr NamedKeysym kNamedKeysyms[] = {
    {XK_BackSpace, "backspace"}, {XK_Tab, "tab"},         {XK_Return, "return"},      {XK_Escape, "escape"},
    {XK_space, "space"},         {XK_Delete, "delete"},   {XK_KP_Enter, "enter"},     {XK_Up, "up"},
    {XK_Down, "down"},           {XK_Left, "left"},       {XK_Right, "right"},        {XK_Insert, "insert"},
    {XK_Home, "home"},           {XK_End, "end"},         {XK_Page_Up, "page up"},    {XK_Page_Down, "page down"},
    {XK_Shift_L, "left shift"},  {XK_Shift_R, "right shift"}, {XK_Control_L, "left ctrl"}, {XK_Control_R, "right ctrl"},
    {XK_Alt_L, "left alt"},      {XK_Alt_R, "right alt"}, {XK_Menu, "menu"},
};

// X server time (milliseconds) in seconds: only differences between events are used.
double EventSeconds(Time time) { return double(time) / 1000.0; }

struct WatchState
{
    std::unique_ptr<X11WindowFeed> watched;
    // Keys pressed in the watched window: released when it goes (its releases would be lost).
    std::vector<std::string> heldKeys;
    // A window whose display could not be reached is not tried again every frame.
    unsigned long unreachableWindow = 0;
    double lastEventTime = 0.0;
};

WatchState& Watched()
{
    static WatchState* state = new WatchState;  // kept for the life of the process
    return *state;
}

void Key(const std::string& name, bool down)
{
    if (name.empty())
        return;
    std::vector<std::string>& held = Watched().heldKeys;
    const auto at = std::find(held.begin(), held.end(), name);
    if (down && at == held.end())
        held.push_back(name);
    else if (!down && at != held.end())
        held.erase(at);
    InputFeedKey(name.c_str(), down);
}

// The window went away (or is no longer the view's) while the button or keys may be held.
void StopWatching()
{
    WatchState& pointer = Watched();
    if (pointer.watched != nullptr)
        InputFeedPointerCancel(pointer.lastEventTime);
    pointer.watched.reset();
    const std::vector<std::string> held = pointer.heldKeys;
    for (const std::string& name : held)
        Key(name, false);
}

std::string KeyNameOfEvent(XKeyEvent& event)
{
    // The unshifted symbol: the engine names keys, not the characters they type.
    return KeyNameOfKeysym(XLookupKeysym(&event, 0));
}

bool IsHeld(const std::string& name)
{
    const std::vector<std::string>& held = Watched().heldKeys;
    return std::find(held.begin(), held.end(), name) != held.end();
}

// The text without its last character (UTF-8).
std::string WithoutLastCharacter(std::string text)
{
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
    return text;
}

// While a text control has the keyboard focus, a key typed in the window goes to it as the
// platform's keyboard would type it: a character is added, backspace takes the last one, return
// is the keyboard's return key and escape its hide key. True when the press went there (it is then
// no key of the game's); a modifier or a key that types nothing goes on to the game.
bool TypeIntoFocusedControl(XKeyEvent& event)
{
    PlatformTextInput* input = PlatformSystemKeyboard::GetFirstResponder();
    if (input == nullptr)
        return false;
    KeySym keysym = NoSymbol;
    char typed[32];
    const int count = XLookupString(&event, typed, sizeof(typed), &keysym, nullptr);
    if (keysym == XK_Return || keysym == XK_KP_Enter)
        return PlatformSystemKeyboard::PressReturn();
    if (keysym == XK_Escape)
        return PlatformSystemKeyboard::Dismiss();
    if (keysym == XK_BackSpace)
        return PlatformSystemKeyboard::TypeText(WithoutLastCharacter(input->text));
    // The characters come in Latin-1; the control holds UTF-8. Control characters are not typed.
    std::string text = input->text;
    bool any = false;
    for (int i = 0; i < count; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        if (c < 0x20 || c == 0x7F)
            continue;
        if (c < 0x80)
            text += char(c);
        else
        {
            text += char(0xC0 | (c >> 6));
            text += char(0x80 | (c & 0x3F));
        }
        any = true;
    }
    return any && PlatformSystemKeyboard::TypeText(text);
}
}

std::string KeyNameOfKeysym(unsigned long keysym)
{
    for (const NamedKeysym& named : kNamedKeysyms)
        if (named.keysym == keysym)
            return named.name;
    if ((keysym >= XK_a && keysym <= XK_z) || (keysym >= XK_0 && keysym <= XK_9))
        return std::string(1, char(keysym));
    if (keysym >= XK_A && keysym <= XK_Z)
        return std::string(1, char(keysym - XK_A + 'a'));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return "[" + std::string(1, char('0' + (keysym - XK_KP_0))) + "]";
    if (keysym >= XK_F1 && keysym <= XK_F15)
        return "f" + std::to_string(keysym - XK_F1 + 1);
    return std::string();
}

std::unique_ptr<X11WindowFeed> X11WindowFeed::Watch(const X11Window& window)
{
    if (!window.IsCreated())
        return nullptr;
    const std::string& name = window.GetDisplay().GetName();
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr)
    {
        WarningString(("X11: cannot open display " + name + " for its pointer and keys").c_str());
        return nullptr;
    }
    XSelectInput(display, Window(window.GetNativeWindow()), kEventMask);
    XSync(display, False);
    return std::unique_ptr<X11WindowFeed>(new X11WindowFeed(display, window.GetNativeWindow()));
}

X11WindowFeed::~X11WindowFeed() { XCloseDisplay(static_cast<Display*>(m_Display)); }

void X11WindowFeed::Pump(float viewWidth, float viewHeight, int windowWidth, int windowHeight)
{
    Display* display = static_cast<Display*>(m_Display);
    const float scaleX = windowWidth > 0 ? viewWidth / float(windowWidth) : 1.0f;
    const float scaleY = windowHeight > 0 ? viewHeight / float(windowHeight) : 1.0f;
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ButtonPress || event.type == ButtonRelease)
            Watched().lastEventTime = EventSeconds(event.xbutton.time);
        else if (event.type == MotionNotify)
            Watched().lastEventTime = EventSeconds(event.xmotion.time);
        // A held key's repeats come as a release and a press of the same time: the release is
        // dropped, the press kept.
        if (event.type == KeyRelease && XEventsQueued(display, QueuedAfterReading) > 0)
        {
            XEvent next;
            XPeekEvent(display, &next);
            if (next.type == KeyPress && next.xkey.keycode == event.xkey.keycode && next.xkey.time == event.xkey.time)
                continue;
        }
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
            case KeyPress:
                if (!TypeIntoFocusedControl(event.xkey))
                    Key(KeyNameOfEvent(event.xkey), true);
                break;
            case KeyRelease:
            {
                // Only a key the game saw pressed is released for it: not one typed into a text
                // control (its release may come after the control let the focus go).
                const std::string name = KeyNameOfEvent(event.xkey);
                if (IsHeld(name))
                    Key(name, false);
                break;
            }
            default:
                break;
        }
    }
}

namespace
{
// The window the feed's view shows in, listened to; null when there is none or it cannot be reached.
const X11Window* FollowViewWindow()
{
    const PlatformGLLayer* layer = GetInputFeedView().GetGLLayer();
    const X11Window* window = layer != nullptr ? layer->GetX11Window() : nullptr;
    WatchState& pointer = Watched();
    if (window == nullptr || !window->IsCreated())
    {
        StopWatching();
        return nullptr;
    }
    if (pointer.watched == nullptr || pointer.watched->GetWindow() != window->GetNativeWindow())
    {
        StopWatching();
        if (pointer.unreachableWindow == window->GetNativeWindow())
            return nullptr;
        pointer.watched = X11WindowFeed::Watch(*window);
        if (pointer.watched == nullptr)
        {
            pointer.unreachableWindow = window->GetNativeWindow();
            return nullptr;
        }
    }
    return window;
}
}

void WatchWindowInput() { FollowViewWindow(); }

void PumpWindowInput()
{
    const X11Window* window = FollowViewWindow();
    if (window == nullptr)
        return;
    const PlatformView& view = GetInputFeedView();
    Watched().watched->Pump(view.GetBounds().width, view.GetBounds().height, window->GetWidth(), window->GetHeight());
}

void StopWindowInput() { StopWatching(); }
