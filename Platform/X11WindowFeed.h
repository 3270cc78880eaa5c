#pragma once

// A window's mouse and keyboard: the left button's press, the motion while it is held and its
// release reach the input feed as a pointer touch; a key's press and release reach it by the
// engine's name of the key (InputFeedKey). The window's owner does not listen for either, so the
// feed reads them on an X11 connection of its own. X11 headers stay in the .cpp. Main thread only.

#include <memory>
#include <string>

class X11Window;

class X11WindowFeed
{
public:
    // Listens to the window's pointer and keys; null (with a warning) when its display cannot be
    // reached.
    static std::unique_ptr<X11WindowFeed> Watch(const X11Window& window);
    ~X11WindowFeed();
    X11WindowFeed(const X11WindowFeed&) = delete;
    X11WindowFeed& operator=(const X11WindowFeed&) = delete;

    // Hands every pointer and key event received since the last call to the input feed, in the
    // order they happened, with window pixels scaled to the view's points (view size / window
    // size). A key held down repeats as presses only, never as a release between them.
    void Pump(float viewWidth, float viewHeight, int windowWidth, int windowHeight);
    unsigned long GetWindow() const { return m_Window; }

private:
    X11WindowFeed(void* display, unsigned long window) : m_Display(display), m_Window(window) {}
    void* m_Display;  // the feed's own Xlib Display*
    unsigned long m_Window;
};

// The engine's name of an X keysym ("escape", "return", "a", "up", "f1", ...); empty for a key the
// engine has no name for.
std::string KeyNameOfKeysym(unsigned long keysym);

// Follows the window the input feed's view shows in (if any): listens to it from now on, without
// pumping. The view's GL layer calls it when it makes its window, before showing it: the server
// hands a press only to those listening when it happens, so a press in the window's first moments
// is kept for the first frame rather than lost.
void WatchWindowInput();
// Once per frame, from the input feed: follows the window as WatchWindowInput does and pumps its
// pointer and keys.
void PumpWindowInput();
// Stops listening (engine end and tests).
void StopWindowInput();
