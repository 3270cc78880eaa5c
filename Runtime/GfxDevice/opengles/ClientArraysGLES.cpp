/*
 * Translates channel bindings and a vertex layout into fixed-function client array state, touching
 * the enable switches only where they differ from the device's mask. SetupClientArrays walks the
 * vertex input targets in order, picks a source channel for each, and leaves the enabling to
 * EnableArray and the pointers to PointArray. The mask it reads and rewrites belongs to the device
 * and is shared with other callers, so it has to match the vertex-array object bound at the time.
 * DisableAllClientArrays ignores the mask and brings both GL and the mask back to a known empty
 * state.
 */
#include "Runtime/GfxDevice/opengles/ClientArraysGLES.h"

#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <algorithm>

namespace
{
constexpr int kTargetPosition = 1;
constexpr int kTargetColor = 2;
constexpr int kTargetNormal = 3;
constexpr int kTargetTexCoord0 = 5;

// The channel missing for a target removes it from the wanted set.
uint32_t MissingTargets(uint32_t missing)
{
    // Shader channel bits and target bits are numbered differently, so each is translated by hand.
    // Only the first two coordinate channels have an entry here; other missing channels remove
    // nothing.
    uint32_t targets = 0;
    if (missing & (1u << kShaderChannelVertex))
        targets |= 1u << kTargetPosition;
    if (missing & (1u << kShaderChannelNormal))
        targets |= 1u << kTargetNormal;
    if (missing & (1u << kShaderChannelColor))
        targets |= 1u << kTargetColor;
    if (missing & (1u << kShaderChannelTexCoord0))
        targets |= 1u << kTargetTexCoord0;
    if (missing & (1u << kShaderChannelTexCoord1))
        targets |= 1u << (kTargetTexCoord0 + 1);
    return targets;
}

void EnableArray(GLESEntryPoints& gl, int target, bool enable)
{
    GLenum array = GL_TEXTURE_COORD_ARRAY;
    switch (target)
    {
    case kTargetPosition: array = GL_VERTEX_ARRAY; break;
    case kTargetColor: array = GL_COLOR_ARRAY; break;
    case kTargetNormal: array = GL_NORMAL_ARRAY; break;
    // GL keeps one coordinate array switch per unit and applies the call to the selected client
    // unit, so the unit must be selected first. Target 7, for example, selects GL_TEXTURE0 + 2.
    default: gl.ClientActiveTexture(GLenum(GL_TEXTURE0 + (target - kTargetTexCoord0))); break;
    }
    if (enable)
        gl.EnableClientState(array);
    else
        gl.DisableClientState(array);
}

void PointArray(GLESEntryPoints& gl, int target, const VertexChannelLayoutGLES& channels, int channel, int components)
{
    // GL latches the GL_ARRAY_BUFFER binding in each pointer call: with a buffer bound this value
    // is a byte offset into it, with none it is a CPU address. The caller must have bound the
    // matching buffer before.
    const void* pointer = channels.pointers[channel];
    const GLsizei stride = channels.strides[channel];
    const GLenum type = channels.types[channel];
    switch (target)
    {
    case kTargetPosition: gl.VertexPointer(components, type, stride, pointer); break;
    case kTargetColor: gl.ColorPointer(components, type, stride, pointer); break;
    // glNormalPointer takes no size, since normals have three components by definition, so the
    // components argument goes unused here.
    case kTargetNormal: gl.NormalPointer(type, stride, pointer); break;
    default:
        // The unit is selected again because EnableArray is skipped for an array that is already
        // on, and the selection may then be another unit's.
        gl.ClientActiveTexture(GLenum(GL_TEXTURE0 + (target - kTargetTexCoord0)));
        gl.TexCoordPointer(components, type, stride, pointer);
        break;
    }
}
} // namespace

void SetupClientArrays(GfxDeviceGLES& device, const ChannelBindings& bindings, const VertexChannelLayoutGLES& channels,
                       uint32_t missingChannels)
{
    GLESEntryPoints& gl = device.GetGL();
    uint32_t& enabled = device.ClientArrayMask();
    const uint32_t wanted = bindings.GetTargetMask() & ~MissingTargets(missingChannels);
    // The upper bound of 8 keeps every unit index inside generated[] and the highest target at 12.
    const int units = std::clamp(GetGraphicsCaps().maxTexCoords, 1, 8);
    const int lastTarget = units > 2 ? kTargetTexCoord0 + units - 1 : kTargetTexCoord0 + 1;
    // Generated coordinates: positions or normals fed as a unit's texture coordinates.
    const uint32_t sources = bindings.GetSourceMask();
    int generated[8];
    for (int unit = 0; unit < 8; ++unit)
    {
        generated[unit] = -1;
        if (unit >= units)
            continue;
        // Position is tested before normal, so a unit that asks for both gets positions. A source
        // that the bindings don't include is not used, and the unit then keeps its ordinary
        // coordinates.
        if (device.TexGenNeedsPosition(unit) && (sources & (1u << kShaderChannelVertex)))
            generated[unit] = kShaderChannelVertex;
        else if (device.TexGenNeedsNormal(unit) && (sources & (1u << kShaderChannelNormal)))
            generated[unit] = kShaderChannelNormal;
    }
    uint32_t result = 0;
    for (int target = kTargetPosition; target <= lastTarget; ++target)
    {
        if (target == 4)
            continue;
        const uint32_t bit = 1u << target;
        // Negative for position, colour and normal, which is why the unit is checked before it
        // indexes generated[].
        const int unit = target - kTargetTexCoord0;
        int channel = bindings.GetSourceForTarget(target);
        int components = channel >= 0 && channel < kShaderChannelCount ? channels.components[channel] : 0;
        bool on = (wanted & bit) && channel >= 0 && channel < kShaderChannelCount;
        if (unit >= 0 && generated[unit] >= 0)
        {
            // A generated source replaces the bound channel and turns the array on even when the
            // bindings never asked for this target.
            channel = generated[unit];
            components = 3;
            on = true;
        }
        if (on)
        {
            if (!(enabled & bit))
                EnableArray(gl, target, true);
            // Pointers are set on each call, even for arrays already on, because the mask records
            // only enables and not addresses. With 0x26 enabled and 0x22 wanted, position and unit
            // 0 are only pointed again, colour is switched off, and the mask becomes 0x22.
            PointArray(gl, target, channels, channel, components);
            result |= bit;
        }
        else if (enabled & bit)
            EnableArray(gl, target, false);
    }
    enabled = result;
}

void DisableAllClientArrays(GfxDeviceGLES& device)
{
    GLESEntryPoints& gl = device.GetGL();
    // Client array enables belong to the bound vertex-array object, so the default one has to be
    // bound before the disables below, or they would alter a cached object instead.
    if (GetGraphicsCaps().hasVertexArrayObjects && gl.BindVertexArrayOES != nullptr)
        gl.BindVertexArrayOES(0);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.DisableClientState(GL_COLOR_ARRAY);
    gl.DisableClientState(GL_NORMAL_ARRAY);
    const int units = std::clamp(GetGraphicsCaps().maxTexCoords, 1, 8);
    for (int unit = 0; unit < units; ++unit)
    {
        gl.ClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
        gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    device.ClientArrayMask() = 0;
}
