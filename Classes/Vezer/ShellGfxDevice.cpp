/*
 * Every engine frame starts in BeginFrame, which binds the main surface and clears it, and ends in
 * PresentFrame, which passes straight on to EnginePresentFrame. The surface code sees colour and
 * depth records only as void pointers; here they are heap-allocated ShellSurfaceRecord objects
 * that hold names, size and precision but own no GL object.
 */
#include "Classes/Vezer/ShellGfxDevice.h"

#include "Classes/iPhonePlayer.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Platform/EglContext.h"
#include "Platform/GlesFunctions.h"

namespace
{
ShellSurfaceRecord* MakeRecord(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height, bool high,
                               bool color)
{
    // An old record is overwritten in place, so its address stays the same when a surface is
    // rebuilt; only null allocates. The destroy functions below free it.
    ShellSurfaceRecord* record = old != nullptr ? static_cast<ShellSurfaceRecord*>(old) : new ShellSurfaceRecord;
    *record = ShellSurfaceRecord{texture, renderbuffer, width, height, high, color};
    return record;
}
} // namespace

void ShellGfxDevice::BeginFrame()
{
    // The frame counts even when there is no main surface to draw into and the function returns
    // early.
    m_InsideFrame = true;
    ++m_Frames;
    VezerRenderingSurface* surface = GetMainSurface();
    if (surface == nullptr || surface->context == nullptr)
        return;
    ScopedCurrentContext scope(surface->context);
    BindSurfaceFramebuffer(*surface);
    GLES_CHK(glViewport(0, 0, GLsizei(surface->targetW), GLsizei(surface->targetH)));
    // glClear obeys the scissor test and the colour and depth write masks, so state left by
    // earlier drawing would keep part of the old picture.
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

// The cast back matters, since deleting through a void pointer is undefined; null is accepted.
void ShellGfxDevice::DestroyColorSurface(void* record) { delete static_cast<ShellSurfaceRecord*>(record); }

void ShellGfxDevice::DestroyDepthSurface(void* record) { delete static_cast<ShellSurfaceRecord*>(record); }

void ShellGfxDevice::BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight)
{
    DrawTextureOverBoundFramebuffer(texture, width, height, screenWidth, screenHeight);
}
