#pragma once

// The device benchmarks' base: a headless context with a 64 x 64 colour framebuffer bound, and
// the OpenGL ES 2.0 device made on it, installed and its capabilities detected. Derived scenes
// free what they made on the device in their destructors; this one then removes the device.

#include "Platform/EglContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20Caps.h"
#include "Runtime/GfxDevice/GLESCommon/GLContextCapsSource.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <memory>

struct GLES20BenchmarkScene
{
    EglContext context;
    GLES20EntryPoints gl = MakeCoreGLES20EntryPoints();
    std::unique_ptr<GfxDeviceGLES20> device;
    GLuint framebuffer = 0, color = 0;

    // False without a headless display.
    bool CreateDevice()
    {
        if (!EglDisplayAvailable() || !context.Create(kGlesApi20, 0, 0) || !context.MakeCurrent())
            return false;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 64, 64);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glViewport(0, 0, 64, 64);
        device = std::make_unique<GfxDeviceGLES20>(gl, nullptr);
        SetGfxDevice(device.get());
        GLContextCapsSource caps(gl);
        DetectGLES20Caps(GetGraphicsCaps(), caps, gl);
        return true;
    }

    ~GLES20BenchmarkScene()
    {
        if (device == nullptr)
            return;
        SetGfxDevice(nullptr);
        device.reset();
        glDeleteRenderbuffers(1, &color);
        glDeleteFramebuffers(1, &framebuffer);
        EglContext::ReleaseCurrent();
        GetGraphicsCaps().Reset();
    }
};
