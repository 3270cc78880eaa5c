#pragma once

// Mouse and key events sent to a window of a test's own X server, as the server would report them
// (the window's input feed reads these); synced, so that each is on its way when the call returns.

#include <X11/Xlib.h>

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
