#pragma once

// Where each of the six source channels (ShaderChannel) of a draw is read on either OpenGL ES
// device: an address in client memory or an offset into the bound GL_ARRAY_BUFFER, the stride,
// the component count and the GL type; and the two ways the buffers fill it (a dynamic chunk's
// fixed layout, a buffered mesh's packed copy).

#include "Runtime/GfxDevice/VBO.h"

#include <cstdint>

class BufferedVBO;

struct VertexChannelLayoutGLES
{
    const void* pointers[kShaderChannelCount];
    int strides[kShaderChannelCount];
    int components[kShaderChannelCount];
    uint32_t types[kShaderChannelCount];
};

// A dynamic chunk's channels: each present channel's address (of channelMask) moved on by
// firstVertexOffset bytes, null for the others; the chunk's stride, and the fixed chunk layout
// (position and normal 3 floats, colour 4 bytes, the two coordinate sets 2 floats, tangent 4 floats).
void FillDynamicChunkLayout(VertexChannelLayoutGLES& layout, const uintptr_t addresses[kShaderChannelCount],
                            uint32_t channelMask, uint32_t stride, uintptr_t firstVertexOffset);
// The channel addresses of a chunk of channelMask packed from base in channel order (0 for an
// absent channel).
void LayOutDynamicChunkChannels(uintptr_t addresses[kShaderChannelCount], uint32_t channelMask, uintptr_t base);

// A buffered mesh's channels: offsets into its GL buffer (inGLBuffer) or addresses in its CPU
// copy, a colour channel as 4 components. Answers the channels present whose format has no GL
// type (each logged as "Vertex channel has invalid type for GLES"; bit per channel).
uint32_t FillBufferedVBOLayout(VertexChannelLayoutGLES& layout, const BufferedVBO& vbo, bool inGLBuffer);
// The GL type of a vertex channel format; 0 for none.
uint32_t GetVertexFormatGLType(int format);
