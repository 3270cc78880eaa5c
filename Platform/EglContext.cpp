#include "Platform/EglContext.h"

#include "Runtime/Utilities/LogAssert.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace
{
void LogEglError(const char* what)
{
    char message[160];
    std::snprintf(message, sizeof(message), "EGL: %s failed (error 0x%04X)", what, static_cast<unsigned>(eglGetError()));
    ErrorString(message);
}

// Opened once; EGL displays are reference-free and stay valid until eglTerminate, which we never
// call because contexts may still be current on other threads at exit.
EGLDisplay GetDisplay()
{
    static const EGLDisplay display = [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
        {
            ErrorString("EGL: eglGetPlatformDisplayEXT is not available");
            return EGL_NO_DISPLAY;
        }
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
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
    }();
    return display;
}
} // namespace

bool EglDisplayAvailable() { return GetDisplay() != EGL_NO_DISPLAY; }

bool EglContext::Create(GlesApiVersion api, int width, int height)
{
    Destroy();
    EGLDisplay display = GetDisplay();
    if (display == EGL_NO_DISPLAY)
        return false;
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        LogEglError("eglBindAPI");
        return false;
    }

    const bool withDrawable = width > 0 && height > 0;
    const EGLint renderable = api == kGlesApi11 ? EGL_OPENGL_ES_BIT : EGL_OPENGL_ES2_BIT;
    const EGLint configAttribs[] = {
        EGL_SURFACE_TYPE, withDrawable ? EGL_PBUFFER_BIT : 0,
        EGL_RENDERABLE_TYPE, renderable,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8,
        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configCount) || configCount < 1)
    {
        LogEglError("eglChooseConfig");
        return false;
    }

    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, api == kGlesApi11 ? 1 : 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT)
    {
        LogEglError("eglCreateContext");
        return false;
    }

    EGLSurface surface = EGL_NO_SURFACE;
    if (withDrawable)
    {
        const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
        if (surface == EGL_NO_SURFACE)
        {
            LogEglError("eglCreatePbufferSurface");
            eglDestroyContext(display, context);
            return false;
        }
    }

    m_Context = context;
    m_Surface = surface;
    m_Api = api;
    m_Width = withDrawable ? width : 0;
    m_Height = withDrawable ? height : 0;
    return true;
}

void EglContext::Destroy()
{
    if (m_Context == nullptr)
        return;
    EGLDisplay display = GetDisplay();
    if (eglGetCurrentContext() == m_Context)
        ReleaseCurrent();
    if (m_Surface != nullptr)
        eglDestroySurface(display, m_Surface);
    eglDestroyContext(display, m_Context);
    m_Context = nullptr;
    m_Surface = nullptr;
    m_Width = 0;
    m_Height = 0;
}

bool EglContext::MakeCurrent()
{
    if (m_Context == nullptr)
        return false;
    EGLSurface surface = m_Surface != nullptr ? static_cast<EGLSurface>(m_Surface) : EGL_NO_SURFACE;
    if (!eglMakeCurrent(GetDisplay(), surface, surface, m_Context))
    {
        LogEglError("eglMakeCurrent");
        return false;
    }
    return true;
}

void EglContext::ReleaseCurrent()
{
    EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}
