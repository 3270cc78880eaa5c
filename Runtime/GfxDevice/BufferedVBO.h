#pragma once

// The shared middle layer of the OpenGL ES buffers: a packed CPU copy of the vertex data, from
// which GL buffers are filled (again after a lost context) and from which streams not kept in a
// GL buffer are drawn. Streams are packed in order, each at a multiple of 16 bytes.

#include "Runtime/GfxDevice/VBO.h"

class BufferedVBO : public VBO
{
public:
    BufferedVBO() = default;
    ~BufferedVBO() override;

    // Maps the CPU copy of a non-static stream; false for a static stream or without a copy.
    bool MapVertexStream(MappedVertexStream& out, int stream) override;
    void UnmapVertexStream(int stream) override { m_StreamMapped[stream] = false; }
    // Frees the copy; the packed layout and size stay.
    void UnloadSourceVertices() override;
    // The allocated size of the copy, 0 without one.
    uint32_t GetSourceDataSize() const override { return m_AllocatedSize; }

    // Addresses and strides of the six channels inside the copy (null and 0 for absent channels).
    void GetChannelDataPointers(void* pointers[kShaderChannelCount], int strides[kShaderChannelCount]) const;
    // The same as byte offsets from the start of the copy, for a GL buffer that holds it.
    void GetChannelOffsets(uintptr_t offsets[kShaderChannelCount], int strides[kShaderChannelCount]) const;

    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const StreamInfo& GetPackedStream(int stream) const { return m_Streams[stream]; }
    const uint8_t* GetCopy() const { return m_Data; }
    uint32_t GetPackedDataSize() const { return m_DataSize; }
    uint32_t GetVertexCount() const { return m_VertexCount; }

protected:
    // Copies the source with every stream mode kept.
    void BufferAllVertexData(const VertexBufferSource& source);
    // Copies the streams whose mode keepByMode keeps: the layout always, the bytes when the source
    // has data. The block is reallocated only when its size changes.
    void BufferVertexData(const VertexBufferSource& source, const bool keepByMode[3]);

    ChannelInfo m_Channels[kShaderChannelCount] = {};
    StreamInfo m_Streams[kMaxVertexStreams] = {};
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_AllocatedSize = 0;
};
