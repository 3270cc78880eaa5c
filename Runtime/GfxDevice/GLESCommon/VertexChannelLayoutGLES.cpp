/*
 * Describes where GL finds each shader channel of a vertex: pointer, stride, component count and
 * type. Dynamic chunks use one fixed format per channel and are packed in channel order, and the
 * addresses worked out for them are the kind of input their layout is filled from. Buffered VBOs
 * bring their own formats, which are translated and checked channel by channel. A pointer holds
 * either a memory address or a byte offset into a GL buffer.
 */
#include "Runtime/GfxDevice/GLESCommon/VertexChannelLayoutGLES.h"

#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace
{
// Both tables are indexed by channel and must stay in step with GetChannelByteSize, which spaces
// the channels: three floats need 12 bytes, four unsigned bytes need 4.
constexpr int kChunkComponents[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
constexpr uint32_t kChunkTypes[kShaderChannelCount] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE, GL_FLOAT, GL_FLOAT, GL_FLOAT};
} // namespace

void FillDynamicChunkLayout(VertexChannelLayoutGLES& layout, const uintptr_t addresses[kShaderChannelCount],
                            uint32_t channelMask, uint32_t stride, uintptr_t firstVertexOffset)
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        // The offset is in bytes and added unscaled: starting at vertex 10 with stride 24 takes
        // 240. The mask decides presence, as an address of 0 can be a real offset.
        layout.pointers[c] = (channelMask & (1u << c)) != 0
                                 ? reinterpret_cast<const void*>(addresses[c] + firstVertexOffset)
                                 : nullptr;
        layout.strides[c] = int(stride);
        layout.components[c] = kChunkComponents[c];
        layout.types[c] = kChunkTypes[c];
    }
}

void LayOutDynamicChunkChannels(uintptr_t addresses[kShaderChannelCount], uint32_t channelMask, uintptr_t base)
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((channelMask & (1u << c)) == 0)
        {
            addresses[c] = 0;
            continue;
        }
        // Absent channels take no room: with mask 5, channel 2 starts directly after channel 0.
        addresses[c] = base;
        base += uintptr_t(GetChannelByteSize(c));
    }
}

uint32_t GetVertexFormatGLType(int format)
{
    switch (format)
    {
    case kChannelFormatFloat: return GL_FLOAT;
    // This is the extension's enum, whose value differs from the core GL_HALF_FLOAT.
    case kChannelFormatFloat16: return GL_HALF_FLOAT_OES;
    case kChannelFormatColor: return GL_UNSIGNED_BYTE;
    case kChannelFormatByte: return GL_BYTE;
    }
    // FillBufferedVBOLayout reads 0 as a format GL cannot take.
    return 0;
}

uint32_t FillBufferedVBOLayout(VertexChannelLayoutGLES& layout, const BufferedVBO& vbo, bool inGLBuffer)
{
    if (inGLBuffer)
    {
        uintptr_t offsets[kShaderChannelCount];
        vbo.GetChannelOffsets(offsets, layout.strides);
        for (int c = 0; c < kShaderChannelCount; ++c)
            layout.pointers[c] = reinterpret_cast<const void*>(offsets[c]);
    }
    else
    {
        void* pointers[kShaderChannelCount];
        vbo.GetChannelDataPointers(pointers, layout.strides);
        for (int c = 0; c < kShaderChannelCount; ++c)
            layout.pointers[c] = pointers[c];
    }
    uint32_t invalid = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& channel = vbo.GetChannel(c);
        // A colour is four bytes to GL, whatever dimension the channel states.
        layout.components[c] = channel.format == kChannelFormatColor ? 4 : channel.dimension;
        layout.types[c] = GetVertexFormatGLType(channel.format);
        // Dimension 0 marks an unused channel, whose format does not matter. The other channels
        // are still filled in after an error, and bad channels 1 and 3 give a result of 10.
        if (channel.dimension != 0 && layout.types[c] == 0)
        {
            ErrorString("Vertex channel has invalid type for GLES");
            invalid |= 1u << c;
        }
    }
    return invalid;
}
