#pragma once

// The OpenGL ES 2.0 device's vertex-attribute arrays, shared by all its buffers. Attribute
// locations: 0 vertex, 1 colour, 2 normal, 3 + i texture coordinate i; the binding targets 1, 2, 3
// and 5 + i feed them. The device's attribute cache holds bit (1 << target) per enabled array.

#include <cstdint>

class ChannelBindings;
struct VertexChannelLayoutGLES;
class GfxDeviceGLES20;

// The attribute location an input target feeds, -1 for a target without one.
int GetAttributeLocationForTarget(int target);

// Enables and points the arrays the bindings want (less those whose source channel is in
// missingChannels, bit per ShaderChannel), disables the others the cache has, and feeds the
// coordinates of texture units that generate them from positions or normals.
void SetupVertexAttribs(GfxDeviceGLES20& device, const ChannelBindings& bindings,
                        const VertexChannelLayoutGLES& layout, uint32_t missingChannels);
// Unbinds any vertex-array object, disables every attribute array and empties the cache.
void ResetVertexAttribState(GfxDeviceGLES20& device);
// Binds a vertex-array object (0: none) when the extension exists and it is not bound already.
void BindVertexArrayGLES20(GfxDeviceGLES20& device, uint32_t vertexArray);
// Whether the bindings feed the colour input (target 2) from the colour channel.
bool BindingsFeedVertexColor(const ChannelBindings& bindings, uint32_t missingChannels);
