#pragma once

// The record behind a RenderSurfaceHandle on both OpenGL ES devices: a render texture's surface
// or one of the shell's buffers. Main thread.

#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>

struct RenderSurfaceGLES : RenderSurfaceBase
{
    uint32_t renderbuffer = 0; // GL renderbuffer, 0 for none
};
