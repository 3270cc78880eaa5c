/*
 * Packs the vertex streams of a source into one aligned CPU block and hands out pointers, strides
 * or offsets into it. Filling records the layout first, then copies the bytes stream by stream;
 * mapping and the channel queries read that recorded layout afterwards. The layout outlives the
 * block, so offsets remain available after unloading, while mapping needs the block to exist.
 */
#include "Runtime/GfxDevice/BufferedVBO.h"

#include "Runtime/Utilities/MemoryManager.h"

#include <cstring>

namespace
{
uint32_t RoundUpTo16(uint32_t value) { return (value + 15u) & ~15u; }
} // namespace

// A virtual call in a destructor runs this class's own version, so the block is freed here even if
// a derived class overrides the method.
BufferedVBO::~BufferedVBO() { UnloadSourceVertices(); }

void BufferedVBO::BufferAllVertexData(const VertexBufferSource& source)
{
    const bool keepAll[3] = {true, true, true};
    BufferVertexData(source, keepAll);
}

void BufferedVBO::BufferVertexData(const VertexBufferSource& source, const bool keepByMode[3])
{
    std::memcpy(m_Channels, source.channels, sizeof(m_Channels));
    std::memcpy(m_SourceStreams, source.streams, sizeof(m_SourceStreams));
    bool kept[kMaxVertexStreams] = {};
    uint32_t offset = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& stream = source.streams[s];
        const uint8_t mode = m_StreamModes[s];
        // The mode < 3 test comes first because mode indexes keepByMode.
        kept[s] = mode < 3 && keepByMode[mode] && stream.channelMask != 0;
        if (!kept[s])
        {
            m_Streams[s] = StreamInfo{};
            continue;
        }
        m_Streams[s] = stream;
        m_Streams[s].offset = offset;
        // With 3 vertices of stride 12, a stream at 0 ends at 36 and the next one starts at 48.
        offset = RoundUpTo16(offset + source.vertexCount * stream.stride);
    }

    // The extra 16 bytes keep the size above zero even when no stream is kept, so it differs from
    // the 0 that unloading leaves and a new block is allocated.
    const uint32_t required = offset + 16;
    if (required != m_AllocatedSize)
    {
        UnloadSourceVertices();
        m_Data = static_cast<uint8_t*>(VEZER_MALLOC_ALIGNED(kMemVertexData, required, 32));
        m_AllocatedSize = required;
    }
    m_DataSize = offset;
    m_VertexCount = source.vertexCount;

    if (source.data == nullptr)
        return;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        if (!kept[s])
            continue;
        const uint32_t bytes = source.vertexCount * source.streams[s].stride;
        // A stream reaching past the caller's block is copied as far as the block goes.
        const uint32_t from = source.streams[s].offset;
        // Comparing first stops the unsigned subtraction from wrapping: offset 48 in a 100-byte
        // source leaves 52 bytes, offset 120 leaves 0.
        const uint32_t available = from < source.dataSize ? source.dataSize - from : 0;
        std::memcpy(m_Data + m_Streams[s].offset, source.data + from, bytes < available ? bytes : available);
    }
}

bool BufferedVBO::MapVertexStream(MappedVertexStream& out, int stream)
{
    if (m_StreamModes[stream] == kStreamModeNoAccess || m_Data == nullptr)
        return false;
    const StreamInfo& info = m_Streams[stream];
    out.data = m_Data + info.offset;
    out.channelMask = info.channelMask;
    out.stride = info.stride;
    out.vertexCount = m_VertexCount;
    m_StreamMapped[stream] = true;
    return true;
}

void BufferedVBO::UnloadSourceVertices()
{
    if (m_Data != nullptr)
        VEZER_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
    m_AllocatedSize = 0;
}

void BufferedVBO::GetChannelDataPointers(void* pointers[kShaderChannelCount], int strides[kShaderChannelCount]) const
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& channel = m_Channels[c];
        if (channel.dimension == 0 || channel.stream >= kMaxVertexStreams)
        {
            pointers[c] = nullptr;
            strides[c] = 0;
            continue;
        }
        const StreamInfo& stream = m_Streams[channel.stream];
        strides[c] = stream.stride;
        pointers[c] = m_Data + stream.offset + channel.offset;
    }
}

void BufferedVBO::GetChannelOffsets(uintptr_t offsets[kShaderChannelCount], int strides[kShaderChannelCount]) const
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& channel = m_Channels[c];
        // Absent channels are not skipped here, so the modulo keeps the index inside m_Streams.
        const StreamInfo& stream = m_Streams[channel.stream % kMaxVertexStreams];
        strides[c] = stream.stride;
        offsets[c] = uintptr_t(stream.offset) + channel.offset;
    }
}
