/*
 * Makes OpenGL ES contexts through EGL on one of two displays, a process-wide surfaceless one or
 * the one kept in an X11Display; both paths end in CreateOnDisplay. The public create calls first
 * empty the object, and its members are filled only once the EGL objects exist, so a failed create
 * leaves it empty. An X11 context starts without a surface and gets one in AttachWindow, after
 * which SwapBuffers can show it. MakeCurrent records the current context per thread, and releasing
 * or destroying it on that thread clears the record.
 */
#include "Platform/EglContext.h"

#include "Platform/X11Window.h"
#include "Runtime/Utilities/LogAssert.h"

// Has to stand before the EGL headers: it keeps them from pulling in Xlib and its macros.
#define EGL_NO_X11 1
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace
{
thread_local EglContext* t_CurrentContext = nullptr;

void LogEglError(const char* what)
{
    char message[160];
    // eglGetError returns the error of this thread's latest EGL call and resets it, so no other
    // EGL call may come between the failure and this line.
    std::snprintf(message, sizeof(message), "EGL: %s failed (error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
    ErrorString(message);
}

PFNEGLGETPLATFORMDISPLAYEXTPROC GetPlatformDisplayFunction()
{
    static const auto function =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    return function;
}

EGLDisplay OpenPlatformDisplay(EGLenum platform, void* nativeDisplay)
{
    PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = GetPlatformDisplayFunction();
    if (getPlatformDisplay == nullptr)
    {
        ErrorString("EGL: eglGetPlatformDisplayEXT is not available");
        return EGL_NO_DISPLAY;
    }
    EGLDisplay d = getPlatformDisplay(platform, nativeDisplay, nullptr);
    if (d == EGL_NO_DISPLAY)
    {
        LogEglError("eglGetPlatformDisplayEXT");
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(d, &major, &minor))
    {
        LogEglError("eglInitialize");
        return EGL_NO_DISPLAY;
    }
    return d;
}

// Opened once; the surfaceless display stays valid until eglTerminate, which we never call
// because contexts may still be current on other threads at exit.
EGLDisplay GetSurfacelessDisplay()
{
    // A failed open is kept as well: EGL_NO_DISPLAY is then the answer for the rest of the
    // process.
    static const EGLDisplay display = OpenPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY);
    return display;
}

EGLDisplay GetX11EglDisplay(X11Display& x11)
{
    if (x11.GetEglDisplay() == nullptr)
    {
        // Only a display that opened is stored in the X11Display, so a failure is tried again next
        // time. Contexts on one connection get the same handle, which the share check in
        // CreateOnDisplay compares.
        EGLDisplay d = OpenPlatformDisplay(EGL_PLATFORM_X11_KHR, x11.GetNativeDisplay());
        if (d != EGL_NO_DISPLAY)
            x11.SetEglDisplay(d);
    }
    return x11.GetEglDisplay() != nullptr ? static_cast<EGLDisplay>(x11.GetEglDisplay()) : EGL_NO_DISPLAY;
}
} // namespace

bool EglDisplayAvailable() { return GetSurfacelessDisplay() != EGL_NO_DISPLAY; }

void* EglGetProcAddress(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

void EglTerminateDisplay(void* eglDisplay)
{
    if (eglDisplay == nullptr)
        return;
    // EGL keeps a context alive while it is current, even after eglTerminate, so this thread lets
    // go of it first.
    if (eglGetCurrentDisplay() == eglDisplay)
    {
        eglMakeCurrent(static_cast<EGLDisplay>(eglDisplay), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        t_CurrentContext = nullptr;
    }
    eglTerminate(static_cast<EGLDisplay>(eglDisplay));
}

bool EglContext::Create(GlesApiVersion api, int width, int height, const EglContext* shareContext)
{
    // Comes before the share context is looked at, so an object passed as its own share context is
    // already empty and gets refused.
    Destroy();
    EGLDisplay display = GetSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return false;
    return CreateOnDisplay(api, display, width, height, shareContext, nullptr);
}

bool EglContext::CreateOnX11(GlesApiVersion api, X11Display& x11, const EglContext* shareContext)
{
    Destroy();
    EGLDisplay display = GetX11EglDisplay(x11);
    if (display == EGL_NO_DISPLAY)
        return false;
    return CreateOnDisplay(api, display, 0, 0, shareContext, &x11);
}

bool EglContext::CreateOnDisplay(GlesApiVersion api, void* displayHandle, int width, int height,
                                 const EglContext* shareContext, X11Display* x11)
{
    EGLDisplay display = static_cast<EGLDisplay>(displayHandle);
    // The bound API is per-thread state that eglCreateContext reads, so it is set on each
    // creation.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        LogEglError("eglBindAPI");
        return false;
    }
    if (shareContext != nullptr && (!shareContext->IsCreated() || shareContext->m_Display != displayHandle))
    {
        ErrorString("EGL: a share context must exist on the same display");
        return false;
    }

    // Both sides must be positive: 640 x 0 gives no drawable and a reported size of 0 x 0. The
    // surface type is then 0, which asks for no particular kind of surface.
    const bool withDrawable = x11 == nullptr && width > 0 && height > 0;
    const EGLint surfaceType = x11 != nullptr ? EGL_WINDOW_BIT : (withDrawable ? EGL_PBUFFER_BIT : 0);
    const EGLint renderable = api == kGlesApi11 ? EGL_OPENGL_ES_BIT : EGL_OPENGL_ES2_BIT;
    // Sizes are minimums. For a window, alpha, depth and stencil are left at 0 because the visual
    // decides the config, so its default framebuffer may come without depth or stencil.
    const EGLint configAttribs[] = {
        EGL_SURFACE_TYPE, surfaceType,
        EGL_RENDERABLE_TYPE, renderable,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, x11 != nullptr ? 0 : 8,
        EGL_DEPTH_SIZE, x11 != nullptr ? 0 : 24, EGL_STENCIL_SIZE, x11 != nullptr ? 0 : 8,
        EGL_NONE};
    EGLConfig configs[64] = {};
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttribs, configs, 64, &configCount) || configCount < 1)
    {
        LogEglError("eglChooseConfig");
        return false;
    }
    // Headless contexts take the first match in EGL's own sort order.
    EGLConfig config = configs[0];
    if (x11 != nullptr)
    {
        // A window surface needs a config of the window's own visual.
        config = nullptr;
        for (EGLint i = 0; i < configCount && config == nullptr; ++i)
        {
            EGLint visual = 0;
            if (eglGetConfigAttrib(display, configs[i], EGL_NATIVE_VISUAL_ID, &visual) &&
                static_cast<unsigned long>(visual) == x11->GetDefaultVisualId())
                config = configs[i];
        }
        if (config == nullptr)
        {
            ErrorString("EGL: no config matches the X11 default visual");
            return false;
        }
    }

    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, api == kGlesApi11 ? 1 : 2, EGL_NONE};
    EGLContext share = shareContext != nullptr ? static_cast<EGLContext>(shareContext->m_Context) : EGL_NO_CONTEXT;
    EGLContext context = eglCreateContext(display, config, share, contextAttribs);
    if (context == EGL_NO_CONTEXT)
    {
        LogEglError("eglCreateContext");
        return false;
    }

    EGLSurface surface = EGL_NO_SURFACE;
    if (withDrawable)
    {
        const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        // The context already exists here, so a failure has to destroy it before returning;
        // nothing is in the members yet for Destroy to find.
        surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
        if (surface == EGL_NO_SURFACE)
        {
            LogEglError("eglCreatePbufferSurface");
            eglDestroyContext(display, context);
            return false;
        }
    }

    m_Display = display;
    m_Config = config;
    m_Context = context;
    m_Surface = surface;
    m_X11 = x11;
    m_Api = api;
    m_Width = withDrawable ? width : 0;
    m_Height = withDrawable ? height : 0;
    return true;
}

void EglContext::Destroy()
{
    if (m_Context == nullptr)
        return;
    EGLDisplay display = static_cast<EGLDisplay>(m_Display);
    // Destroying a current context only marks it for deletion, so it is unbound first. Just the
    // calling thread is checked.
    if (eglGetCurrentContext() == m_Context)
        ReleaseCurrent();
    // Covers a context that is still recorded here though EGL no longer has it current; GetCurrent
    // would otherwise return a pointer to a destroyed context.
    if (t_CurrentContext == this)
        t_CurrentContext = nullptr;
    // Fence, surface and context all need the display handle, so the members are cleared after
    // these calls.
    if (m_FrameFence != nullptr)
        eglDestroySync(display, static_cast<EGLSync>(m_FrameFence));
    m_FrameFence = nullptr;
    if (m_Surface != nullptr)
        eglDestroySurface(display, m_Surface);
    eglDestroyContext(display, m_Context);
    m_Display = nullptr;
    m_Config = nullptr;
    m_Context = nullptr;
    m_Surface = nullptr;
    m_X11 = nullptr;
    m_Window = nullptr;
    m_Width = 0;
    m_Height = 0;
}

bool EglContext::AttachWindow(X11Window& window)
{
    // Refuses headless contexts and windows of another X11 connection, since the context's config
    // and display belong to the connection it was made on.
    if (m_Context == nullptr || m_X11 == nullptr || &window.GetDisplay() != m_X11 || !window.IsCreated())
        return false;
    // This window already has its surface, so binding again is enough.
    if (m_Window == &window)
        return MakeCurrent();
    EGLDisplay display = static_cast<EGLDisplay>(m_Display);
    auto createWindowSurface = reinterpret_cast<PFNEGLCREATEPLATFORMWINDOWSURFACEEXTPROC>(
        eglGetProcAddress("eglCreatePlatformWindowSurfaceEXT"));
    if (createWindowSurface == nullptr)
    {
        ErrorString("EGL: eglCreatePlatformWindowSurfaceEXT is not available");
        return false;
    }
    // The X11 platform takes a pointer to the window's XID.
    unsigned long xid = window.GetNativeWindow();
    // The new surface is made before the old one is given up, so a failure here leaves the
    // previous window attached and working.
    EGLSurface surface = createWindowSurface(display, static_cast<EGLConfig>(m_Config), &xid, nullptr);
    if (surface == EGL_NO_SURFACE)
    {
        LogEglError("eglCreatePlatformWindowSurfaceEXT");
        return false;
    }
    // A surface that is still current would outlive eglDestroySurface, so the context is unbound
    // first; MakeCurrent at the end binds it with the new surface.
    if (eglGetCurrentContext() == m_Context)
        ReleaseCurrent();
    if (m_Surface != nullptr)
        eglDestroySurface(display, m_Surface);
    m_Surface = surface;
    m_Window = &window;
    m_Width = window.GetWidth();
    m_Height = window.GetHeight();
    return MakeCurrent();
}

bool EglContext::SwapBuffers()
{
    // An offscreen context has a surface but no window, so the window is tested too.
    if (m_Context == nullptr || m_Window == nullptr || m_Surface == nullptr)
        return false;
    if (!eglSwapBuffers(static_cast<EGLDisplay>(m_Display), m_Surface))
    {
        LogEglError("eglSwapBuffers");
        return false;
    }
    return true;
}

void EglContext::FinishPreviousFrame()
{
    if (m_Context == nullptr || !IsCurrent())
        return;
    EGLDisplay display = static_cast<EGLDisplay>(m_Display);
    // The new fence is placed before waiting on the old one. Frame 1 stores its fence and waits
    // for nothing, frame 2 places its own and waits for frame 1, frame 3 waits for frame 2, so the
    // processor and the driver can still overlap by a frame.
    EGLSync fence = eglCreateSync(display, EGL_SYNC_FENCE, nullptr);
    if (fence == EGL_NO_SYNC)
    {
        eglWaitClient(); // all of the context's rendering so far
        return;
    }
    if (m_FrameFence != nullptr)
    {
        // The wait has no time limit, so the flush bit matters: a fence still sitting in unsent
        // commands might never be signalled.
        eglClientWaitSync(display, static_cast<EGLSync>(m_FrameFence), EGL_SYNC_FLUSH_COMMANDS_BIT, EGL_FOREVER);
        eglDestroySync(display, static_cast<EGLSync>(m_FrameFence));
    }
    m_FrameFence = fence;
}

bool EglContext::MakeCurrent()
{
    if (m_Context == nullptr)
        return false;
    // The same surface serves for drawing and reading; without one the context is bound bare and
    // draws into framebuffer objects.
    EGLSurface surface = m_Surface != nullptr ? static_cast<EGLSurface>(m_Surface) : EGL_NO_SURFACE;
    if (!eglMakeCurrent(static_cast<EGLDisplay>(m_Display), surface, surface, m_Context))
    {
        LogEglError("eglMakeCurrent");
        return false;
    }
    // Recorded only on success, because a refused eglMakeCurrent leaves the earlier binding in
    // place.
    t_CurrentContext = this;
    return true;
}

void EglContext::ReleaseCurrent()
{
    // Static, so it asks EGL for the display instead of using a member. With nothing bound there
    // is no display to call on, but the record is cleared all the same.
    EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    t_CurrentContext = nullptr;
}

// Answers from this thread's record without asking EGL, so a context bound by a direct
// eglMakeCurrent does not show up here.
EglContext* EglContext::GetCurrent() { return t_CurrentContext; }
