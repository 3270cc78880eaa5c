#pragma once

// A window of a test's own X server: found by its size, and sent mouse and key events as the server
// would report them (the window's input feed reads these); each send is synced, so that the event
// is on its way when the call returns.

#include <X11/Xlib.h>

// The first shown top-level window of the display that has the size, or 0.
inline Window FindWindowOfSize(Display* display, int width, int height)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            attributes.width == width && attributes.height == height)
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

inline void SendPointerEvent(Display* display, Window window, int type, int x, int y, unsigned button, Time time)
{
    XEvent event = {};
    event.type = type;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.time = time;
    event.xbutton.button = button;
    event.xbutton.same_screen = True;
    const long mask = type == ButtonPress ? ButtonPressMask : type == ButtonRelease ? ButtonReleaseMask : Button1MotionMask;
    XSendEvent(display, window, False, mask, &event);
    XSync(display, False);
}

// A key press or release (type KeyPress or KeyRelease) of the key that types the keysym.
inline void SendKeyEvent(Display* display, Window window, int type, KeySym keysym, Time time)
{
    XEvent event = {};
    event.type = type;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = time;
    event.xkey.keycode = XKeysymToKeycode(display, keysym);
    event.xkey.same_screen = True;
    XSendEvent(display, window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    XSync(display, False);
}
