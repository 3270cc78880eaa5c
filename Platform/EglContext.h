#pragma once

// Headless OpenGL ES contexts on this machine's EGL display (Mesa's surfaceless platform, software
// rendering). The shell and the graphics devices draw through these; EGL and GL headers stay in
// the .cpp so that engine code sees only this interface.

enum GlesApiVersion
{
    kGlesApi11 = 1, // OpenGL ES 1.1 (fixed function)
    kGlesApi20 = 2, // OpenGL ES 2.0 (the driver hands out a 3.x context; use only 2.0 entry points)
};

class EglContext
{
public:
    EglContext() = default;
    ~EglContext() { Destroy(); }
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes a context of the API with an offscreen RGBA8 drawable of width x height pixels
    // (24-bit depth, 8-bit stencil) as its default framebuffer (name 0). A width or height of 0
    // makes a context without a drawable: it then renders only into framebuffer objects.
    // False, with an error logged, when the display or the context cannot be had.
    bool Create(GlesApiVersion api, int width, int height);
    void Destroy();

    // Binds the context and its drawable to the calling thread; false when not created or
    // when EGL refuses.
    bool MakeCurrent();
    // Unbinds whatever context is current on the calling thread.
    static void ReleaseCurrent();

    bool IsCreated() const { return m_Context != nullptr; }
    GlesApiVersion GetApi() const { return m_Api; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    void* m_Context = nullptr; // EGLContext
    void* m_Surface = nullptr; // EGLSurface, null for a context without a drawable
    GlesApiVersion m_Api = kGlesApi20;
    int m_Width = 0;
    int m_Height = 0;
};

// True when the process-wide EGL display opens (it is opened on first use and kept for the
// life of the process).
bool EglDisplayAvailable();
