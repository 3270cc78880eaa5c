#pragma once

// A connection to an X server and plain top-level windows on it: the drawables of screens that
// show on a desktop (or under a virtual frame buffer). X11 headers stay in the .cpp.

#include <string>
#include <vector>

class X11Window;

class X11Display
{
public:
    // Connects to the named display (":99"); null or empty takes $DISPLAY. Null, with a warning
    // logged, when no server answers.
    static X11Display* Open(const char* name);
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // The Xlib Display*.
    void* GetNativeDisplay() const { return m_Display; }
    // The visual of the default screen, which every window here is made with.
    unsigned long GetDefaultVisualId() const;
    const std::string& GetName() const { return m_Name; }
    // The EGL display made for this connection (kept here so that it is terminated before the
    // connection closes); set by the EGL layer on first use.
    void* GetEglDisplay() const { return m_EglDisplay; }
    void SetEglDisplay(void* eglDisplay) { m_EglDisplay = eglDisplay; }

    // Reads every queued event: a window's new size (its user resized it) goes to that window,
    // the rest (exposures, focus changes) is dropped: frames are redrawn every tick anyway, and a
    // full queue would stall the server.
    void DrainEvents();

private:
    friend class X11Window;
    X11Display(void* display, const std::string& name) : m_Display(display), m_Name(name) {}
    void* m_Display;
    void* m_EglDisplay = nullptr;
    std::string m_Name;
    // The windows made on this connection, which the events are for.
    std::vector<X11Window*> m_Windows;
};

class X11Window
{
public:
    // A top-level window of width x height pixels, not yet shown (Show maps it): whoever listens
    // to it can select its events first. IsCreated tells whether the server made it.
    X11Window(X11Display& display, int width, int height, const char* title);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    bool IsCreated() const { return m_Window != 0; }
    X11Display& GetDisplay() const { return m_Display; }
    // The window's XID.
    unsigned long GetNativeWindow() const { return m_Window; }
    // The window's size as the server last reported it: the one it was made or resized to here,
    // or the one its user gave it since (seen when the display's events are drained).
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // Maps the window; nothing when it is shown already or was not made.
    void Show();
    void Resize(int width, int height);

private:
    friend class X11Display;
    X11Display& m_Display;
    unsigned long m_Window = 0;
    int m_Width = 0;
    int m_Height = 0;
    bool m_Shown = false;
};
