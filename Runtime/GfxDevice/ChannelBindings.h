#pragma once

// Which mesh vertex channel (ShaderChannel) feeds which vertex-program input target. A shader pass
// makes one; the batcher compares them by address, the vertex buffers read them to set up their
// attribute arrays. Targets are those of the shader's channel-binding syntax: 1 vertex, 2 colour,
// 3 normal, 5 + i texture coordinate i.

#include <cstdint>

constexpr int kVertexInputTargetCount = 29;

class ChannelBindings
{
public:
    ChannelBindings();

    // Binds source to target; a target outside 0..28 or a source outside -128..127 is ignored.
    void BindChannel(int source, int target);
    void UnbindChannel(int target);
    void UpdateIsDefault();

    // Bit t per bound target.
    uint32_t GetTargetMask() const { return m_TargetMask; }
    // Bit s per source channel bound at some time (unbinding keeps the bit).
    uint32_t GetSourceMask() const { return m_SourceMask; }
    // The source channel of the target, -1 when unbound or out of range.
    int GetSourceForTarget(int target) const
    {
        return target >= 0 && target < kVertexInputTargetCount ? m_Sources[target] : -1;
    }
    // Every bound pair is a default pair (VERTEX 1, COLOR 2, NORMAL 3, TEXCOORD 5, TEXCOORD1 6, TANGENT 7).
    bool IsDefault() const { return m_IsDefault; }

    // The default target of a source channel, -1 for a value that is no channel.
    static int GetDefaultTarget(int source);

private:
    uint32_t m_TargetMask;
    uint32_t m_SourceMask;
    int8_t m_Sources[kVertexInputTargetCount];
    bool m_IsDefault;
};

// The name the mesh code uses for the same record.
using ChannelAssigns = ChannelBindings;

// "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT" (ASCII case ignored) -> the
// ShaderChannel, -1 for any other text or null.
int ParseShaderChannelName(const char* name);
