/*
 * Gives a view's renderbuffer its storage and brings finished frames to a window.
 * StoreRenderbuffer has to come first: it records the renderbuffer, its size and its context, and
 * presenting or detaching does nothing for a context that does not match that record. Presenting
 * reads the renderbuffer through a framebuffer of the layer's own, and only when a pixel copy or a
 * window needs it. Detaching clears the record but keeps the window for the next store.
 */
#include "Platform/PlatformGLLayer.h"

#include "Platform/EglContext.h"
#include "Platform/GlesFunctions.h"
#include "Platform/PlatformScreen.h"
#include "Platform/PlatformView.h"
#include "Platform/X11Window.h"
#include "Platform/X11WindowFeed.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cmath>

namespace
{
constexpr GLenum kRGBA8 = 0x8058;  // GL_RGBA8_OES
constexpr GLenum kRGB565 = 0x8D62; // GL_RGB565_OES
} // namespace

PlatformGLLayer::PlatformGLLayer(PlatformView& view) : m_View(view) {}

// Defined here, where X11Window is a complete type, because the unique_ptr member has to be able
// to delete it.
PlatformGLLayer::~PlatformGLLayer() = default;

PlatformScreen* PlatformGLLayer::GetScreen() const { return m_Screen != nullptr ? m_Screen : PlatformScreen::Main(); }

void PlatformGLLayer::SetDrawableProperties(bool retainedBacking, PlatformDrawableColorFormat format)
{
    // Both values are only recorded; storage that was already given keeps its format until the
    // next StoreRenderbuffer.
    m_RetainedBacking = retainedBacking;
    m_ColorFormat = format;
}

void PlatformGLLayer::GetDrawablePixelSize(int& width, int& height) const
{
    const Rectf& bounds = m_View.GetBounds();
    const float scale = m_View.GetContentScaleFactor();
    // lround rounds halves away from zero: 100.5 points at scale 1 give 101 pixels, and 480 points
    // at scale 2 give 960.
    width = int(std::lround(bounds.width * scale));
    height = int(std::lround(bounds.height * scale));
}

bool PlatformGLLayer::StoreRenderbuffer(EglContext& context)
{
    if (!context.IsCurrent())
    {
        ErrorString("GL layer: the context to store a drawable in is not current");
        return false;
    }
    // RenderbufferStorage acts on whatever is bound, so the binding is read first; 0 means there
    // is no renderbuffer to give storage to.
    const GLint bound = GlesGetInteger(GL_RENDERBUFFER_BINDING);
    int width = 0, height = 0;
    GetDrawablePixelSize(width, height);
    if (bound == 0 || width <= 0 || height <= 0)
    {
        ErrorString("GL layer: no renderbuffer bound or an empty drawable; nothing stored");
        return false;
    }
    const GlesFramebufferFunctions& gl = GetGlesFramebufferFunctions(context.GetApi());
    GLES_CHK(gl.RenderbufferStorage(GL_RENDERBUFFER, m_ColorFormat == kPlatformDrawableColorRGB565 ? kRGB565 : kRGBA8,
                                    width, height));
    m_StoredRenderbuffer = GLuint(bound);
    m_StoredWidth = width;
    m_StoredHeight = height;
    // The context is not owned. The pointer is kept to compare later callers against the one that
    // stored.
    m_StoredContext = &context;

    PlatformScreen* screen = GetScreen();
    X11Display* x11 = screen != nullptr ? screen->GetX11Display() : nullptr;
    if (x11 != nullptr && context.IsOnX11())
    {
        // One window serves the whole life of the layer: later stores resize it, and its input is
        // hooked up only once.
        if (m_Window == nullptr)
        {
            m_Window.reset(new X11Window(*x11, width, height, "Vezer"));
            WatchWindowInput();
            m_Window->Show();
        }
        else
            m_Window->Resize(width, height);
        // A failed attach is logged, but the renderbuffer has its storage by now, so the result is
        // still true.
        if (m_Window->IsCreated() && !context.AttachWindow(*m_Window))
            ErrorString("GL layer: the drawable's window could not be attached to its context");
    }
    return true;
}

void PlatformGLLayer::DetachRenderbuffer(EglContext& context)
{
    // GL names belong to their context, so unless the storing context is the current one nothing
    // is freed and the record stays as it is.
    if (m_StoredRenderbuffer == 0 || m_StoredContext != &context || !context.IsCurrent())
        return;
    const GlesFramebufferFunctions& gl = GetGlesFramebufferFunctions(context.GetApi());
    // A size of 0 by 0 drops the pixels. This is skipped when another renderbuffer is bound,
    // because the call would empty that one instead.
    if (GLuint(GlesGetInteger(GL_RENDERBUFFER_BINDING)) == m_StoredRenderbuffer)
        GLES_CHK(gl.RenderbufferStorage(GL_RENDERBUFFER, kRGBA8, 0, 0));
    if (m_ReadFramebuffer != 0)
        GLES_CHK(gl.DeleteFramebuffers(1, &m_ReadFramebuffer));
    if (m_CopyTexture != 0)
        GLES_CHK(glDeleteTextures(1, &m_CopyTexture));
    m_ReadFramebuffer = 0;
    m_CopyTexture = 0;
    m_StoredRenderbuffer = 0;
    m_StoredWidth = 0;
    m_StoredHeight = 0;
    m_StoredContext = nullptr;
}

bool PlatformGLLayer::PresentRenderbuffer(EglContext& context)
{
    if (!context.IsCurrent() || m_StoredContext != &context || m_StoredRenderbuffer == 0 ||
        GLuint(GlesGetInteger(GL_RENDERBUFFER_BINDING)) != m_StoredRenderbuffer)
    {
        ErrorString("GL layer: the bound renderbuffer has no drawable storage; nothing presented");
        return false;
    }
    // Counted before any copying, so headless frames count, and so does a frame whose window swap
    // then fails.
    ++m_PresentCount;
    const bool toWindow = m_Window != nullptr && context.HasWindow();
    if (!m_KeepPresentedPixels && !toWindow)
        return true;

    const GlesFramebufferFunctions& gl = GetGlesFramebufferFunctions(context.GetApi());
    // Both the readback and the window copy change the framebuffer binding, so the caller's is
    // remembered here and bound again at the end.
    const GLint previous = GlesGetInteger(GL_FRAMEBUFFER_BINDING);
    // Made on first need and reused for later frames until DetachRenderbuffer deletes it.
    if (m_ReadFramebuffer == 0)
    {
        GLES_CHK(gl.GenFramebuffers(1, &m_ReadFramebuffer));
        GLES_CHK(gl.BindFramebuffer(GL_FRAMEBUFFER, m_ReadFramebuffer));
        GLES_CHK(gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_StoredRenderbuffer));
    }
    GLES_CHK(gl.BindFramebuffer(GL_FRAMEBUFFER, m_ReadFramebuffer));
    if (m_KeepPresentedPixels)
    {
        // Four bytes a pixel, multiplied as size_t: 960 by 640 takes 2,457,600 bytes. Each row is
        // a multiple of 4 bytes, so the pack alignment of 4 adds no padding.
        m_PresentedPixels.assign(size_t(m_StoredWidth) * size_t(m_StoredHeight) * 4u, 0);
        GLES_CHK(glPixelStorei(GL_PACK_ALIGNMENT, 4));
        GLES_CHK(glReadPixels(0, 0, m_StoredWidth, m_StoredHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_PresentedPixels.data()));
        m_PresentedWidth = m_StoredWidth;
        m_PresentedHeight = m_StoredHeight;
    }
    const bool shown = toWindow ? ShowInWindow(context, m_ReadFramebuffer) : true;
    GLES_CHK(gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous)));
    return shown;
}

bool PlatformGLLayer::ShowInWindow(EglContext& context, uint32_t readFramebuffer)
{
    // A size the window's user gave it since the last frame is the one this frame fills.
    m_Window->GetDisplay().DrainEvents();
    FollowWindowSize();
    const GlesFramebufferFunctions& gl = GetGlesFramebufferFunctions(context.GetApi());
    const int windowW = m_Window->GetWidth();
    const int windowH = m_Window->GetHeight();
    // The scissor test clips blits and texture draws too, so a scissor left on by the frame would
    // leave part of the window unpainted.
    GlesScopedCapabilityOff scissor(GL_SCISSOR_TEST);
    if (context.GetApi() == kGlesApi20)
    {
        GLES_CHK(gl.BindFramebuffer(kGlesReadFramebuffer, readFramebuffer));
        GLES_CHK(gl.BindFramebuffer(kGlesDrawFramebuffer, 0));
        // Nearest copies equal sizes pixel for pixel. Linear smooths the stretch, as in the first
        // frame after a window resize, whose storage still has the old size.
        const bool sameSize = windowW == m_StoredWidth && windowH == m_StoredHeight;
        GLES_CHK(gl.BlitFramebuffer(0, 0, m_StoredWidth, m_StoredHeight, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT,
                                    sameSize ? GL_NEAREST : GL_LINEAR));
    }
    else
    {
        // OpenGL ES 1.1 has no framebuffer blit: copy into a texture and draw it over the window.
        auto drawTexture = reinterpret_cast<void (*)(GLint, GLint, GLint, GLint, GLint)>(EglGetProcAddress("glDrawTexiOES"));
        // Checked before any texture state is touched, so this return has none of it to put back.
        if (drawTexture == nullptr)
            return false;
        // The texture binding, environment mode and 2D enable belong to the active unit. Unit 0 is
        // therefore selected before they are read, and the caller's unit is set back last.
        const GLint activeTexture = GlesGetInteger(GL_ACTIVE_TEXTURE);
        GLES_CHK(glActiveTexture(GL_TEXTURE0));
        const GLint boundTexture = GlesGetInteger(GL_TEXTURE_BINDING_2D);
        GLint viewport[4] = {};
        GLES_CHK(glGetIntegerv(GL_VIEWPORT, viewport));
        GLfloat colour[4] = {};
        GLES_CHK(glGetFloatv(GL_CURRENT_COLOR, colour));
        GLint envMode = 0;
        GLES_CHK(glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode));
        {
            GlesScopedCapabilityOff depth(GL_DEPTH_TEST), blend(GL_BLEND), alpha(GL_ALPHA_TEST), stencil(GL_STENCIL_TEST);
            const GLboolean textureWasOn = GLES_CHK_VALUE(glIsEnabled(GL_TEXTURE_2D));
            if (m_CopyTexture == 0)
                GLES_CHK(glGenTextures(1, &m_CopyTexture));
            GLES_CHK(glBindTexture(GL_TEXTURE_2D, m_CopyTexture));
            GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
            GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
            // Copies from the framebuffer PresentRenderbuffer left bound, so it must run before
            // framebuffer 0 is bound below. GL_RGB leaves the alpha behind.
            GLES_CHK(glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, m_StoredWidth, m_StoredHeight, 0));
            // The crop rectangle takes in the whole copied image; the draw call then scales it to
            // the window's size.
            const GLint crop[4] = {0, 0, m_StoredWidth, m_StoredHeight};
            GLES_CHK(glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_CROP_RECT_OES, crop));
            GLES_CHK(gl.BindFramebuffer(GL_FRAMEBUFFER, 0));
            GLES_CHK(glViewport(0, 0, windowW, windowH));
            GLES_CHK(glEnable(GL_TEXTURE_2D));
            GLES_CHK(glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE));
            GLES_CHK(drawTexture(0, 0, 0, windowW, windowH));
            if (!textureWasOn)
                GLES_CHK(glDisable(GL_TEXTURE_2D));
        }
        GLES_CHK(glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode));
        GLES_CHK(glColor4f(colour[0], colour[1], colour[2], colour[3]));
        GLES_CHK(glViewport(viewport[0], viewport[1], viewport[2], viewport[3]));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture)));
        GLES_CHK(glActiveTexture(GLenum(activeTexture)));
    }
    return context.SwapBuffers();
}

void PlatformGLLayer::FollowWindowSize()
{
    PlatformScreen* screen = GetScreen();
    // Once the drawable has been stored again at the window's size the two agree, and the screen
    // is no longer told.
    if (screen == nullptr || (m_Window->GetWidth() == m_StoredWidth && m_Window->GetHeight() == m_StoredHeight))
        return;
    // The window's pixels are the drawable's: in the screen's pixels at the screen's own scale.
    const float toScreen = screen->GetScale() / m_View.GetContentScaleFactor();
    // With a screen scale of 2 and a content scale of 1, a window 960 pixels wide sets a mode 1920
    // wide; with equal scales the size passes through unchanged.
    screen->SetModeSize(int(std::lround(float(m_Window->GetWidth()) * toScreen)), int(std::lround(float(m_Window->GetHeight()) * toScreen)));
}
