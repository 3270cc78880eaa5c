/*
 * Points GL's vertex attributes at a vertex buffer's channels and remembers which arrays are
 * enabled, so that later setups switch only what differs. The device holds that cache as a bit
 * mask indexed by input target, not by attribute location. SetupVertexAttribs reads and rewrites
 * it, BindVertexArrayGLES20 swaps it along with the bound object, and ResetVertexAttribState
 * clears it together with GL's arrays.
 */
#include "Runtime/GfxDevice/opengles20/VertexAttribsGLES20.h"

#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GLESCommon/VertexChannelLayoutGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <algorithm>

namespace
{
// Locations 0 to 2 take targets 1 to 3, and locations 3 to 10 take targets 5 to 12; target 4 has
// no location.
constexpr int kAttributeLocations = 11;

// The input target of an attribute location.
int TargetForLocation(int location) { return location < 3 ? location + 1 : location + 2; }

// The device may offer fewer locations than are used here; those at or above the limit are never
// passed to GL.
int AttributeLimit()
{
    const int limit = GetGraphicsCaps().maxVertexAttribs;
    return std::clamp(limit, 0, kAttributeLocations);
}
} // namespace

// The inverse of TargetForLocation: target 5 gives location 3, target 12 gives 10, and target 4
// gives -1.
int GetAttributeLocationForTarget(int target)
{
    if (target >= 1 && target <= 3)
        return target - 1;
    if (target >= 5 && target < 5 + 8)
        return target - 2;
    return -1;
}

// True only if target 2 is fed by the colour channel itself and the buffer has that channel;
// another channel routed to target 2 does not count.
bool BindingsFeedVertexColor(const ChannelBindings& bindings, uint32_t missingChannels)
{
    return (bindings.GetTargetMask() & (1u << 2)) != 0 && bindings.GetSourceForTarget(2) == kShaderChannelColor &&
           (missingChannels & (1u << kShaderChannelColor)) == 0;
}

void SetupVertexAttribs(GfxDeviceGLES20& device, const ChannelBindings& bindings,
                        const VertexChannelLayoutGLES& layout, uint32_t missingChannels)
{
    GLES20EntryPoints& gl = device.GetGL();
    uint32_t& cache = device.VertexAttribCache();
    const int limit = AttributeLimit();

    // Targets whose source channel the buffer does not have (or that name no channel) stay off.
    uint32_t wanted = 0;
    for (int location = 0; location < kAttributeLocations; ++location)
    {
        const int target = TargetForLocation(location);
        if ((bindings.GetTargetMask() & (1u << target)) == 0)
            continue;
        const int source = bindings.GetSourceForTarget(target);
        if (source < 0 || source >= kShaderChannelCount || (missingChannels & (1u << source)) != 0)
            continue;
        wanted |= 1u << target;
    }

    uint32_t applied = 0;
    for (int location = 0; location < limit; ++location)
    {
        const uint32_t bit = 1u << TargetForLocation(location);
        // An array left on by an earlier setup has to be switched off, or GL would go on reading
        // through its old pointer.
        if ((wanted & bit) == 0)
        {
            if (cache & bit)
                gl.DisableVertexAttribArray(GLuint(location));
            continue;
        }
        if ((cache & bit) == 0)
            gl.EnableVertexAttribArray(GLuint(location));
        applied |= bit;
        const int source = bindings.GetSourceForTarget(TargetForLocation(location));
        // Location 1 is normalized whatever its type, so unsigned byte colours of 255 arrive as
        // 1.0. Elsewhere only signed bytes are, except at location 0, where positions keep their
        // plain values.
        const GLboolean normalized =
            location == 1 ? GL_TRUE : (location != 0 && layout.types[source] == GL_BYTE ? GL_TRUE : GL_FALSE);
        // Set even when the array was already enabled, since the cache knows nothing of pointers,
        // strides or types.
        gl.VertexAttribPointer(GLuint(location), layout.components[source], GLenum(layout.types[source]), normalized,
                               layout.strides[source], layout.pointers[source]);
    }
    // Stored before the next loop, which adds its own bits and tests this mask to see what is
    // still disabled.
    cache = applied;

    // Texture units whose coordinates are generated read the vertex positions or normals.
    const int units = std::min({GetGraphicsCaps().maxTexCoords, 8, limit - 3});
    const uint32_t sourceMask = bindings.GetSourceMask() & ~missingChannels;
    for (int unit = 0; unit < units; ++unit)
    {
        // Position wins over normal. A unit that needs neither, or whose channel is absent, keeps
        // what the first loop set up.
        int channel = -1;
        if (device.TexGenNeedsPosition(unit) && (sourceMask & (1u << kShaderChannelVertex)))
            channel = kShaderChannelVertex;
        else if (device.TexGenNeedsNormal(unit) && (sourceMask & (1u << kShaderChannelNormal)))
            channel = kShaderChannelNormal;
        if (channel < 0)
            continue;
        const GLuint location = GLuint(3 + unit);
        // The bit of target 5 + unit, which belongs to location 3 + unit: unit 0 gives bit 5.
        const uint32_t bit = 0x20u << unit;
        if ((cache & bit) == 0)
            gl.EnableVertexAttribArray(location);
        gl.VertexAttribPointer(location, layout.components[channel], GLenum(layout.types[channel]), GL_FALSE,
                               layout.strides[channel], layout.pointers[channel]);
        cache |= bit;
    }
}

void BindVertexArrayGLES20(GfxDeviceGLES20& device, uint32_t vertexArray)
{
    GLES20EntryPoints& gl = device.GetGL();
    if (gl.BindVertexArrayOES == nullptr || device.BoundVertexArray() == vertexArray)
        return;
    // The enabled-array cache describes the default object's arrays: kept aside while another
    // object is bound (whose own arrays are set up only when it is made, from none enabled).
    if (device.BoundVertexArray() == 0)
        device.DefaultVertexAttribCache() = device.VertexAttribCache();
    // Going straight from one object to another leaves the kept default mask alone, because it is
    // written only when object 0 is left.
    device.VertexAttribCache() = vertexArray == 0 ? device.DefaultVertexAttribCache() : 0;
    gl.BindVertexArrayOES(vertexArray);
    device.BoundVertexArray() = vertexArray;
}

void ResetVertexAttribState(GfxDeviceGLES20& device)
{
    // Comes first so that the disabling below reaches the default object's arrays and not those of
    // whichever object was bound.
    BindVertexArrayGLES20(device, 0);
    GLES20EntryPoints& gl = device.GetGL();
    device.VertexAttribCache() = 0;
    // Tables made for tests may leave entries out.
    if (gl.DisableVertexAttribArray == nullptr)
        return;
    const int limit = AttributeLimit();
    const int units = std::min(GetGraphicsCaps().maxTexImageUnits, 8);
    static constexpr GLuint kFirst[3] = {0, 2, 1};
    // Disables without asking the cache, so GL and the cleared mask agree even if they had drifted
    // apart.
    for (GLuint location : kFirst)
        if (int(location) < limit)
            gl.DisableVertexAttribArray(location);
    for (int unit = 0; unit < units && 3 + unit < limit; ++unit)
        gl.DisableVertexAttribArray(GLuint(3 + unit));
}
