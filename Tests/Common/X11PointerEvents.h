#pragma once

// A mouse event sent to a window of a test's own X server, as the server would report it (the
// window's pointer feed reads these); synced, so that it is on its way when the call returns.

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
