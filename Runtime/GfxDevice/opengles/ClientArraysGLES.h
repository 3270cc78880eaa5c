#pragma once

// The fixed-function client arrays shared by the OpenGL ES 1.1 device's vertex buffers, its
// dynamic buffer and immediate mode. The device keeps the mask of arrays enabled in the default
// vertex-array object (bit t per vertex input target: 1 position, 2 colour, 3 normal, 5-12 the
// coordinates of units 0-7); arrays are enabled and disabled only when that mask changes.

#include "Runtime/GfxDevice/GLESCommon/VertexChannelLayoutGLES.h"

#include <cstdint>

class ChannelBindings;
class GfxDeviceGLES;

// Points and enables the arrays the bindings want, less those fed by the missing channels (bit per
// ShaderChannel), disables the others that were on; units whose coordinate generation reads
// positions or normals get the vertex or normal channel as their coordinates.
void SetupClientArrays(GfxDeviceGLES& device, const ChannelBindings& bindings, const VertexChannelLayoutGLES& channels,
                       uint32_t missingChannels);
// Unbinds any vertex-array object, disables every array and empties the mask.
void DisableAllClientArrays(GfxDeviceGLES& device);
