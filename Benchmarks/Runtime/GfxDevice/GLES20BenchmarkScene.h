#pragma once

// The device benchmarks' base: a headless context with a 64 x 64 colour framebuffer bound, and
// the OpenGL ES 2.0 device made on it, installed and its capabilities detected. Derived scenes
// free what they made on the device in their destructors; this one then removes the device.

#include "Platform/EglContext.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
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

    // A raw program that draws positions as clip coordinates in their vertex colours (attributes
    // p = 0 and c = 1), made the device's current program, and the channel bindings that feed it.
    GLuint UseVertexColourProgram(ChannelBindings& channels)
    {
        const GLuint program = glCreateProgram();
        const char* texts[2] = {"#version 100\nattribute vec3 p;\nattribute vec4 c;\nvarying vec4 v;\n"
                                "void main() { v = c; gl_Position = vec4(p, 1.0); }\n",
                                "#version 100\nprecision mediump float;\nvarying vec4 v;\n"
                                "void main() { gl_FragColor = v; }\n"};
        const GLenum kinds[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
        for (int i = 0; i < 2; ++i)
        {
            GLuint shader = glCreateShader(kinds[i]);
            glShaderSource(shader, 1, &texts[i], nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program, 0, "p");
        glBindAttribLocation(program, 1, "c");
        glLinkProgram(program);
        device->UseGLProgram(program);
        channels.BindChannel(kShaderChannelVertex, 1);
        channels.BindChannel(kShaderChannelColor, 2);
        return program;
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
