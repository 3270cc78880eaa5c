/*
 * Runs the test device's frame by steering the GL state of whichever context is current.
 * BeginFrame makes the main surface's context current for its own duration, while Clear and
 * SetViewport act on the context the caller left current and touch no GL state without one.
 * Matrices, viewport and scissor are copied into members, so the getters answer without asking GL.
 * Surface records are plain heap objects passed around as void pointers: the create calls make or
 * refill them and the destroy calls free them.
 */
#include "Classes/ShellGfxDevice.h"

#include "Classes/PlayerGraphicsDevice.h"
#include "Classes/iPhonePlayer.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Platform/EglContext.h"
#include "Platform/GlesFunctions.h"

#include <cstring>

namespace
{
// A non-null old record is refilled in place, so pointers already held to it stay valid. With null
// a new one is allocated, which the caller gives back through DestroyColorSurface or
// DestroyDepthSurface.
ShellSurfaceRecord* MakeRecord(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height, bool high,
                               bool color)
{
    ShellSurfaceRecord* record = old != nullptr ? static_cast<ShellSurfaceRecord*>(old) : new ShellSurfaceRecord;
    *record = ShellSurfaceRecord{texture, renderbuffer, width, height, high, color};
    return record;
}
} // namespace

void ShellGfxDevice::BeginFrame()
{
    m_InsideFrame = true;
    // Counted before the surface check, so a frame begun without a main surface still raises
    // GetFrameCount.
    ++m_Frames;
    VezerRenderingSurface* surface = GetMainSurface();
    if (surface == nullptr || surface->context == nullptr)
        return;
    ScopedCurrentContext scope(surface->context);
    BindSurfaceFramebuffer(*surface);
    // Has to follow the scoped context, because SetViewport reaches GL only when a context is
    // current. It also replaces the viewport that GetViewport reports.
    SetViewport(0, 0, int(surface->targetW), int(surface->targetH));
    // glClear obeys the scissor test and the write masks. A scissor or mask left over from earlier
    // drawing would keep old pixels or depth, so they are opened before the clear.
    GlesScopedCapabilityOff scissor(GL_SCISSOR_TEST);
    GLES_CHK(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    GLES_CHK(glDepthMask(GL_TRUE));
    GLES_CHK(glClearColor(kShellClearColor[0] / 255.0f, kShellClearColor[1] / 255.0f, kShellClearColor[2] / 255.0f,
                          kShellClearColor[3] / 255.0f));
    GLES_CHK(glClearDepthf(1.0f));
    GLES_CHK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
}

void ShellGfxDevice::PresentFrame() { EnginePresentFrame(); }

void ShellGfxDevice::FinishRendering() { FinishCurrentGLContext(); }

void* ShellGfxDevice::CreateColorSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                         bool use32bitColor)
{
    return MakeRecord(old, texture, renderbuffer, width, height, use32bitColor, true);
}

void* ShellGfxDevice::CreateDepthSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                         bool use24bitDepth)
{
    return MakeRecord(old, texture, renderbuffer, width, height, use24bitDepth, false);
}

// Deleting null does nothing, so an absent record may be passed.
void ShellGfxDevice::DestroyColorSurface(void* record) { delete static_cast<ShellSurfaceRecord*>(record); }

void ShellGfxDevice::DestroyDepthSurface(void* record) { delete static_cast<ShellSurfaceRecord*>(record); }

void ShellGfxDevice::BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight)
{
    DrawTextureOverBoundFramebuffer(texture, width, height, screenWidth, screenHeight);
}

void ShellGfxDevice::Clear(uint32_t flags, const float color[4], float depth, int stencil)
{
    if (EglContext::GetCurrent() == nullptr)
        return;
    // Gathers the chosen buffers so that one glClear handles them together. With colour and depth
    // flags the mask holds two bits; with no known flag it stays 0 and glClear is skipped. The
    // color array is read only under its own flag.
    GLbitfield mask = 0;
    if (flags & kGfxClearColor)
    {
        GLES_CHK(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
        GLES_CHK(glClearColor(color[0], color[1], color[2], color[3]));
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kGfxClearDepth)
    {
        GLES_CHK(glDepthMask(GL_TRUE));
        GLES_CHK(glClearDepthf(depth));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kGfxClearStencil)
    {
        GLES_CHK(glStencilMask(0xFF));
        GLES_CHK(glClearStencil(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask != 0)
        GLES_CHK(glClear(mask));
}

void ShellGfxDevice::SetWorldMatrix(const float matrix[16]) { std::memcpy(m_World, matrix, sizeof(m_World)); }

void ShellGfxDevice::SetViewMatrix(const float matrix[16]) { std::memcpy(m_View, matrix, sizeof(m_View)); }

void ShellGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    std::memcpy(m_Projection, matrix.GetPtr(), sizeof(m_Projection));
}

void ShellGfxDevice::SetViewport(int x, int y, int width, int height)
{
    // Stored even without a context, so GetViewport returns the last request whether or not GL
    // received it.
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    if (EglContext::GetCurrent() != nullptr)
        GLES_CHK(glViewport(x, y, GLsizei(width), GLsizei(height)));
}

// The caller's array needs room for four ints: x, y, width, height.
void ShellGfxDevice::GetViewport(int* values) const { std::memcpy(values, m_Viewport, sizeof(m_Viewport)); }

void ShellGfxDevice::SetScissorRect(int x, int y, int width, int height)
{
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    // Setting a rectangle also turns the flag on. DisableScissor clears the flag but leaves the
    // rectangle readable.
    m_ScissorEnabled = true;
}

void ShellGfxDevice::GetScissorRect(int* values) const { std::memcpy(values, m_Scissor, sizeof(m_Scissor)); }
