#pragma once

// The OpenGL ES 2.0 device's render surfaces and what it keeps of the current render target.
// Main thread, with the device's context current.

#include "Runtime/GfxDevice/GLESCommon/RenderSurfaceGLES.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The record behind a RenderSurfaceHandle on this device: the record both devices share.
using RenderSurfaceGLES20 = RenderSurfaceGLES;

// The GL forms of a colour surface's format: internal format, format and type (all 0 for a format
// that cannot be a texture). The sRGB forms only exist for format 0.
struct GLColorFormsGLES20
{
    uint32_t internalFormat;
    uint32_t format;
    uint32_t type;
};
GLColorFormsGLES20 GetColorSurfaceFormsGLES20(int renderTextureFormat, bool sRGB);
// The renderbuffer storage of a colour surface without a texture, 0 when there is none.
uint32_t GetColorRenderbufferFormatGLES20(int renderTextureFormat);

// The device's framebuffer cache (the current target is the GL base's record).
struct RenderTargetStateGLES20
{
    // Keyed by the colour and the depth surface: each its texture identifier, or its renderbuffer
    // name when it has no texture.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> framebuffers;
    // What binding a target last attached to each of those framebuffers (the attachment calls'
    // arguments, in order); a framebuffer attached to elsewhere has no entry.
    std::map<uint32_t, std::vector<uint32_t>> attached;
    // Made on first use: the framebuffer of resolve targets and the one of resolve sources.
    uint32_t auxFramebuffers[2] = {};
};
