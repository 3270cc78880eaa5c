#pragma once

// OpenGL ES contexts on this machine's EGL. Headless contexts live on Mesa's surfaceless platform
// (software rendering) and draw only into their offscreen drawable or framebuffer objects; window
// contexts live on an X11 display and show their default framebuffer in an X11 window. EGL and GL
// headers stay in the .cpp so that engine code sees only this interface.

enum GlesApiVersion
{
    kGlesApi11 = 1, // OpenGL ES 1.1 (fixed function)
    kGlesApi20 = 2, // OpenGL ES 2.0 (the driver hands out a 3.x context; use only 2.0 entry points)
};

class X11Display;
class X11Window;

class EglContext
{
public:
    EglContext() = default;
    ~EglContext() { Destroy(); }
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes a context of the API on the surfaceless display, with an offscreen RGBA8 drawable of
    // width x height pixels (24-bit depth, 8-bit stencil) as its default framebuffer (name 0). A
    // width or height of 0 makes a context without a drawable: it then renders only into
    // framebuffer objects. With a share context, GL objects (textures, renderbuffers, buffers) are
    // shared with it; it must be of the same API and display. False, with an error logged, when
    // the display or the context cannot be had.
    bool Create(GlesApiVersion api, int width, int height, const EglContext* shareContext = nullptr);
    // A context without a drawable on the X11 display; AttachWindow later gives it a window to show.
    bool CreateOnX11(GlesApiVersion api, X11Display& display, const EglContext* shareContext = nullptr);
    void Destroy();

    // A context made by CreateOnX11: the window becomes its drawable (default framebuffer 0) and
    // the context is made current with it. False when the window surface cannot be made.
    bool AttachWindow(X11Window& window);
    bool HasWindow() const { return m_Window != nullptr; }
    // Shows the default framebuffer of a window context; false for other contexts.
    bool SwapBuffers();
    // At the end of a frame (context current): puts a fence behind the frame's commands and waits
    // for the previous frame's, so that the driver is at most one frame behind. Nothing else holds
    // a headless context back: without it, frames made faster than drawn queue up without bound.
    // Without fences every frame waits for all of its own rendering.
    void FinishPreviousFrame();

    // Binds the context and its drawable to the calling thread; false when not created or
    // when EGL refuses.
    bool MakeCurrent();
    // Unbinds whatever context is current on the calling thread.
    static void ReleaseCurrent();
    // The context last made current on the calling thread through MakeCurrent, null after
    // ReleaseCurrent or when that context was destroyed.
    static EglContext* GetCurrent();
    bool IsCurrent() const { return GetCurrent() == this; }

    bool IsCreated() const { return m_Context != nullptr; }
    bool IsOnX11() const { return m_X11 != nullptr; }
    GlesApiVersion GetApi() const { return m_Api; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    bool CreateOnDisplay(GlesApiVersion api, void* display, int width, int height, const EglContext* shareContext,
                         X11Display* x11);

    void* m_Display = nullptr; // EGLDisplay the context belongs to
    void* m_Config = nullptr;  // EGLConfig it was made with
    void* m_Context = nullptr; // EGLContext
    void* m_Surface = nullptr; // EGLSurface, null for a context without a drawable
    void* m_FrameFence = nullptr; // EGLSync behind the last frame's commands, or null
    X11Display* m_X11 = nullptr;
    X11Window* m_Window = nullptr;
    GlesApiVersion m_Api = kGlesApi20;
    int m_Width = 0;
    int m_Height = 0;
};

// True when the process-wide surfaceless EGL display opens (it is opened on first use and kept
// for the life of the process).
bool EglDisplayAvailable();

// The address of a GL or EGL entry point by name (extension functions such as the OES
// framebuffer entry points of OpenGL ES 1.1); null when the driver has none.
void* EglGetProcAddress(const char* name);

// Terminates an EGL display made for an X11 connection (X11Display calls it before it closes);
// every context on it must be destroyed first.
void EglTerminateDisplay(void* eglDisplay);
