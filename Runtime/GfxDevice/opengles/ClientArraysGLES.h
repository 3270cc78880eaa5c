#pragma once

// The fixed-function client arrays shared by the OpenGL ES 1.1 device's vertex buffers, its
// dynamic buffer and immediate mode. The device keeps the mask of arrays enabled in the default
// vertex-array object (bit t per vertex input target: 1 position, 2 colour, 3 normal, 5-12 the
// coordinates of units 0-7); arrays are enabled and disabled only when that mask changes.

#include "Runtime/GfxDevice/VBO.h"

#include <cstdint>

class ChannelBindings;
class GfxDeviceGLES;

// Per source channel (ShaderChannel): where its data is, the stride, component count and GL type.
struct ClientChannelsGLES
{
    const void* pointers[kShaderChannelCount];
    int strides[kShaderChannelCount];
    int components[kShaderChannelCount];
    uint32_t types[kShaderChannelCount];
};

// Points and enables the arrays the bindings want, less those fed by the missing channels (bit per
// ShaderChannel), disables the others that were on; units whose coordinate generation reads
// positions or normals get the vertex or normal channel as their coordinates.
void SetupClientArrays(GfxDeviceGLES& device, const ChannelBindings& bindings, const ClientChannelsGLES& channels,
                       uint32_t missingChannels);
// Unbinds any vertex-array object, disables every array and empties the mask.
void DisableAllClientArrays(GfxDeviceGLES& device);
