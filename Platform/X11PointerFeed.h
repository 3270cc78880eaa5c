#pragma once

// A window's mouse as one finger: the left button's press, the motion while it is held and its
// release reach the input feed as a pointer touch. The window's owner does not listen for the
// pointer, so the feed reads it on an X11 connection of its own. X11 headers stay in the .cpp.
// Main thread only.

#include <memory>

class X11Window;

class X11PointerFeed
{
public:
    // Listens to the window's pointer; null (with a warning) when its display cannot be reached.
    static std::unique_ptr<X11PointerFeed> Watch(const X11Window& window);
    ~X11PointerFeed();
    X11PointerFeed(const X11PointerFeed&) = delete;
    X11PointerFeed& operator=(const X11PointerFeed&) = delete;

    // Hands every pointer event received since the last call to the input feed, in the order they
    // happened, with window pixels scaled to the view's points (view size / window size).
    void Pump(float viewWidth, float viewHeight, int windowWidth, int windowHeight);
    unsigned long GetWindow() const { return m_Window; }

private:
    X11PointerFeed(void* display, unsigned long window) : m_Display(display), m_Window(window) {}
    void* m_Display;  // the feed's own Xlib Display*
    unsigned long m_Window;
};

// Once per frame, from the input feed: follows the window the feed's view shows in (if any) and
// pumps its pointer.
void PumpWindowPointer();
// Stops listening (engine end and tests).
void StopWindowPointer();
