#pragma once

// The OpenGL ES 2.0 device's render surfaces and what it keeps of the current render target.
// Main thread, with the device's context current.

#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>
#include <map>
#include <utility>

struct RenderSurfaceGLES20 : RenderSurfaceBase
{
    uint32_t renderbuffer = 0; // GL renderbuffer, 0 for none
};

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

// The device's targets and its framebuffer cache.
struct RenderTargetStateGLES20
{
    static constexpr int kMaxColorSurfaces = 4;

    RenderSurfaceGLES20* colors[kMaxColorSurfaces] = {};
    int colorCount = 1;
    RenderSurfaceGLES20* depth = nullptr;
    int face = -1;
    // The GL names of the textures attached as colour now (0: none, a renderbuffer or the screen).
    uint32_t colorTextureNames[kMaxColorSurfaces] = {};
    // Keyed by the colour and the depth surface: each its texture identifier, or its renderbuffer
    // name when it has no texture.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> framebuffers;
    // Made on first use: the framebuffer of resolve targets and the one of resolve sources.
    uint32_t auxFramebuffers[2] = {};
};
