/*
 * Holds the default vertex-layout tables with their lookups and builds the index lists that draw
 * quads as triangles. Size and dimension lookups answer 0 for a value outside their table.
 */
#include "Runtime/GfxDevice/VBO.h"

namespace
{
// Each size equals the channel's dimension times its default format's size, as in 3 x 4 = 12 for a
// normal, so the three tables must change together.
constexpr int kChannelByteSize[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};
constexpr int kChannelDimension[kShaderChannelCount] = {3, 3, 1, 2, 2, 4};
constexpr int kVertexFormatSize[] = {4, 2, 4, 1};
} // namespace

int GetChannelByteSize(int channel)
{
    return channel >= 0 && channel < kShaderChannelCount ? kChannelByteSize[channel] : 0;
}

int GetDefaultChannelDimension(int channel)
{
    return channel >= 0 && channel < kShaderChannelCount ? kChannelDimension[channel] : 0;
}

int GetDefaultChannelFormat(int channel) { return channel == kShaderChannelColor ? kChannelFormatColor : kChannelFormatFloat; }

int GetVertexFormatSize(int format) { return format >= 0 && format < 4 ? kVertexFormatSize[format] : 0; }

bool VBO::HasStreamWithMode(VertexStreamMode mode) const
{
    // A mode can be set on a stream without channels, so the mask is tested too.
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if (m_StreamModes[s] == mode && m_SourceStreams[s].channelMask != 0)
            return true;
    return false;
}

uint16_t* ExpandQuadsToTriangles(uint16_t* out, uint32_t outBytes, const uint16_t* quads, uint32_t quadCount)
{
    // Six 16-bit indices take 12 bytes: 30 bytes have room for 2 quads, and the rest are dropped.
    const uint32_t count = outBytes / 12 < quadCount ? outBytes / 12 : quadCount;
    for (uint32_t q = 0; q < count; ++q, quads += 4)
    {
        *out++ = quads[0];
        *out++ = quads[1];
        *out++ = quads[2];
        *out++ = quads[0];
        *out++ = quads[2];
        *out++ = quads[3];
    }
    return out;
}

void FillQuadIndices(uint16_t* indices, uint32_t quadCount)
{
    for (uint32_t quad = 0; quad < quadCount; ++quad)
    {
        // Quad 16383 uses vertices 65532 to 65535; one more would wrap to 0.
        const uint16_t b = uint16_t(quad * 4);
        uint16_t* out = indices + size_t(quad) * 6;
        out[0] = uint16_t(b + 1);
        out[1] = uint16_t(b + 2);
        out[2] = b;
        out[3] = uint16_t(b + 2);
        out[4] = uint16_t(b + 3);
        out[5] = b;
    }
}
