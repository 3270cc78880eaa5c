#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

// What every device keeps of a render surface: the colour or the depth buffer of a render target,
// backed by a texture (textureID), a renderbuffer of the device's own, or both. Devices derive their
// record from it; the engine reads these fields and passes handles back.
struct RenderSurfaceBase
{
    TextureID textureID = 0; // 0: no texture
    int width = 0;
    int height = 0;
    int samples = 1;
    uint32_t flags = 0; // RenderSurfaceFlags
    bool isColor = false;
    bool hasStencil = false;
    bool discardPending = false;
    bool clearPending = false;
    // Colour surfaces: the render-texture format; depth surfaces: the depth format (0 none,
    // 1 16-bit, 2 24-bit with stencil).
    int format = 0;
    int dimension = kTexDim2D; // colour surfaces
};

typedef RenderSurfaceBase* RenderSurfaceHandle;

enum RenderSurfaceFlags
{
    kSurfaceCreateMipmap = 1 << 1,
    kSurfaceCreateSRGB = 1 << 2,
    kSurfaceCreateShadowmap = 1 << 3, // depth surfaces sampled with comparison
    kSurfaceCreateRandomWrite = 1 << 4,
    kSurfaceCreateSampleOnly = 1 << 5, // depth surfaces: only sampled, never rendered with
    kSurfaceCreateNeverUsed = 1 << 6,  // colour surfaces without a texture
};

// Render-texture formats (colour surfaces).
enum RenderTextureFormat
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatARGB4444 = 5,
    kRTFormatARGB1555 = 6,
    kRTFormatDefault = 7,
    kRTFormatARGB2101010 = 8,
    kRTFormatDefaultHDR = 9,
    kRTFormatARGB64 = 10,
    kRTFormatARGBFloat = 11,
    kRTFormatRGFloat = 12,
    kRTFormatRGHalf = 13,
    kRTFormatRFloat = 14,
    kRTFormatRHalf = 15,
    kRTFormatR8 = 16,
};

// Depth-buffer formats.
enum DepthBufferFormat
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2, // with stencil where the device packs it
};

inline bool IsDepthRTFormat(int format) { return format == kRTFormatDepth || format == kRTFormatShadowMap; }
// The half-float formats and the depth formats: those a device may not filter linearly.
inline bool IsHalfOrDepthRTFormat(int format)
{
    return format == kRTFormatARGBHalf || format == kRTFormatRGHalf || format == kRTFormatRHalf || IsDepthRTFormat(format);
}
