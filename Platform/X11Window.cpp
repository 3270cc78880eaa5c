/*
 * Opens connections to an X server, makes windows on them and keeps each window's size current. A
 * created window enters itself in its display's list and its destructor takes it out; DrainEvents
 * uses that list to hand size changes to the right window. Windows hold a reference to their
 * display and use its connection when destroyed, so the display must outlive them.
 */
#include "Platform/X11Window.h"

#include "Platform/EglContext.h"
#include "Runtime/Utilities/LogAssert.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <string>

X11Display* X11Display::Open(const char* name)
{
    const char* effective = name != nullptr && name[0] != '\0' ? name : std::getenv("DISPLAY");
    if (effective == nullptr || effective[0] == '\0')
        return nullptr;
    Display* display = XOpenDisplay(effective);
    if (display == nullptr)
    {
        const std::string message = std::string("X11: cannot open display ") + effective;
        WarningString(message.c_str());
        return nullptr;
    }
    // Keeps the name that was really used, $DISPLAY included, so GetName lets others open a
    // further connection to the same server.
    return new X11Display(display, effective);
}

X11Display::~X11Display()
{
    // The EGL display holds the connection's resources; it must go first.
    if (m_EglDisplay != nullptr)
        EglTerminateDisplay(m_EglDisplay);
    XCloseDisplay(static_cast<Display*>(m_Display));
}

unsigned long X11Display::GetDefaultVisualId() const
{
    Display* display = static_cast<Display*>(m_Display);
    return XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display)));
}

void X11Display::DrainEvents()
{
    Display* display = static_cast<Display*>(m_Display);
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ConfigureNotify || event.xconfigure.width <= 0 || event.xconfigure.height <= 0)
            continue;
        // A late event for a destroyed window matches nothing here, as its destructor has left the
        // list. With several resizes queued, the last one stays.
        for (X11Window* window : m_Windows)
            if (window->m_Window == event.xconfigure.window)
            {
                window->m_Width = event.xconfigure.width;
                window->m_Height = event.xconfigure.height;
            }
    }
}

// On an early return m_Window stays 0, which IsCreated reports and the other methods test before
// they touch the server.
X11Window::X11Window(X11Display& display, int width, int height, const char* title) : m_Display(display)
{
    Display* x = static_cast<Display*>(display.GetNativeDisplay());
    if (x == nullptr || width <= 0 || height <= 0)
        return;
    const int screen = DefaultScreen(x);
    XSetWindowAttributes attributes = {};
    attributes.background_pixel = BlackPixel(x, screen);
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    // CopyFromParent under the root window takes the root's visual, the same one
    // GetDefaultVisualId returns.
    const Window window = XCreateWindow(x, RootWindow(x, screen), 0, 0, unsigned(width), unsigned(height), 0,
                                        CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask,
                                        &attributes);
    if (window == 0)
        return;
    if (title != nullptr)
        XStoreName(x, window, title);
    // Waits until the server has handled the creation: requests from another connection are not
    // ordered against this one and could otherwise name the window too early.
    XSync(x, False);
    m_Window = window;
    m_Width = width;
    m_Height = height;
    display.m_Windows.push_back(this);
}

X11Window::~X11Window()
{
    if (m_Window == 0)
        return;
    std::vector<X11Window*>& windows = m_Display.m_Windows;
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    Display* x = static_cast<Display*>(m_Display.GetNativeDisplay());
    XDestroyWindow(x, m_Window);
    XSync(x, False);
}

void X11Window::Show()
{
    if (m_Window == 0 || m_Shown)
        return;
    Display* x = static_cast<Display*>(m_Display.GetNativeDisplay());
    XMapWindow(x, m_Window);
    XSync(x, False);
    m_Shown = true;
}

void X11Window::Resize(int width, int height)
{
    if (m_Window == 0 || width <= 0 || height <= 0 || (width == m_Width && height == m_Height))
        return;
    Display* x = static_cast<Display*>(m_Display.GetNativeDisplay());
    XResizeWindow(x, m_Window, unsigned(width), unsigned(height));
    XSync(x, False);
    // Recorded at once, so the getters need not wait for the ConfigureNotify; DrainEvents later
    // stores whatever size the server reports.
    m_Width = width;
    m_Height = height;
}
