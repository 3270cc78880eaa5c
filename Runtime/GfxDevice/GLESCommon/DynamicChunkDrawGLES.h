#pragma once

// The draw of a released dynamic chunk, as both OpenGL ES devices' dynamic buffers draw it: one
// GL draw per mode with the frame statistics counted; quads through a table of
// kDynamicQuadTableQuads quads (16-bit indices), so a longer quad chunk is drawn in pieces, the
// arrays moved on to each piece's first vertex first. Main thread, with the device's context current.

#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstdint>
#include <functional>

struct GLESCommonEntryPoints;
struct GfxFrameStats;

// Quads one quad index table covers (16380 x 4 vertices stay below the 16-bit index limit).
constexpr uint32_t kDynamicQuadTableQuads = 16380;

// indices: the chunk's index memory (an address, or an offset into the bound element buffer);
// quadIndices: the quad table (the same); moveArrays: points the arrays byteOffset bytes into
// the chunk, called before each quad piece after the first.
void DrawDynamicChunkGLES(GLESCommonEntryPoints& gl, GfxFrameStats& stats, DynamicChunkMode mode, uint32_t vertices,
                          uint32_t indexCount, uint32_t stride, const void* indices, const void* quadIndices,
                          const std::function<void(uintptr_t byteOffset)>& moveArrays);
