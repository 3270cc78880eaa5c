#pragma once

// The vertex storage of a mesh: one byte buffer holding up to six channels (VertexChannel) over up
// to four streams, with one ChannelInfo per channel and one StreamInfo per stream (the records the
// device's vertex buffers take as they are). Streams follow each other in stream order, each at a
// multiple of 16 bytes; inside a stream a vertex's channels are packed back to back in channel
// order. The buffer is 32-byte aligned, under the label VertexData, with 16 bytes of slack after
// the image. Main thread, or the loading thread while the owner is not yet visible.

#include <cstdint>

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializeTraits.h"

// The channels are the device's shader channels: 0 position, 1 normal, 2 colour, 3 UV0, 4 UV1,
// 5 tangent; a channel mask has bit i for channel i.
typedef ShaderChannel VertexChannel;
constexpr int kVertexChannelCount = kShaderChannelCount;
constexpr uint32_t kVertexChannelMaskAll = 0x3F;

enum VertexChannelMask : uint32_t
{
    kVertexMaskPosition = 1u << kShaderChannelVertex,
    kVertexMaskNormal = 1u << kShaderChannelNormal,
    kVertexMaskColor = 1u << kShaderChannelColor,
    kVertexMaskUV0 = 1u << kShaderChannelTexCoord0,
    kVertexMaskUV1 = 1u << kShaderChannelTexCoord1,
    kVertexMaskTangent = 1u << kShaderChannelTangent,
};

// Which channels may go into which stream.
struct StreamsLayout
{
    uint32_t channelMasks[kMaxVertexStreams];
};

// The (format, dimension) of each channel.
struct ChannelsLayout
{
    struct Entry
    {
        uint8_t format;
        uint8_t dimension;
    };
    Entry channels[kVertexChannelCount];
};

extern const StreamsLayout kStreamsLayoutSingle;       // every channel in stream 0
extern const StreamsLayout kStreamsLayoutSplitSkinned; // position, normal, tangent | colour, UVs
extern const ChannelsLayout kChannelsLayoutDefault;    // floats, colour as 4 bytes
extern const ChannelsLayout kChannelsLayoutHalf;       // normal, tangent and UVs in half floats
extern const ChannelsLayout kChannelsLayoutByte;       // normal and tangent in signed bytes, UVs in halves

// A channel of every vertex: the address in vertex 0 and the distance to the next; a null pointer
// for an absent channel.
template<class T>
struct StridedChannelIterator
{
    uint8_t* pointer = nullptr;
    uint32_t stride = 0;

    T& operator*() const { return *reinterpret_cast<T*>(pointer); }
    T* operator->() const { return reinterpret_cast<T*>(pointer); }
    T& operator[](uint32_t i) const { return *reinterpret_cast<T*>(pointer + size_t(i) * stride); }
    StridedChannelIterator& operator++()
    {
        pointer += stride;
        return *this;
    }
    bool IsNull() const { return pointer == nullptr; }
};

class VertexData
{
public:
    VertexData() = default;
    ~VertexData() { Deallocate(); }
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Frees the buffer; the layout and the vertex count stay.
    void Deallocate();

    // Fills channels, streams, vertex size, current channels, vertex count and data size for the
    // channels of mask that the streams layout admits; the buffer is not touched.
    void ComputeLayout(uint32_t channelMask, uint32_t vertexCount, const StreamsLayout& streams, const ChannelsLayout& channels);
    // The new layout and a buffer that keeps the channels common to the old and new layouts of the
    // first min(old, new) vertices. Channels and vertices not carried over are left unwritten.
    void Resize(uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams, const ChannelsLayout& channels);

    StreamsLayout GetStreamsLayout() const;
    ChannelsLayout GetChannelsLayout() const;
    bool ConformsToStreamsLayout(const StreamsLayout& layout) const;
    bool ConformsToChannelsLayout(const ChannelsLayout& layout) const;
    void Swap(VertexData& other);

    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    bool HasChannel(int channel) const { return m_Channels[channel].dimension != 0; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetDataPtr() const { return m_Data; }
    // Stride of the stream holding the channel (0 when absent).
    uint32_t GetChannelStride(int channel) const { return HasChannel(channel) ? m_Streams[m_Channels[channel].stream].stride : 0; }
    // Address of the channel in vertex 0; null when absent or without a buffer.
    uint8_t* GetChannelPointer(int channel) const;

    // Reads, writes and describes m_VertexData. A read lays the data out again from the stored
    // channel and stream records (stored offsets and strides are not trusted) and refuses, leaving
    // the data empty with an error, an image whose size is not the layout's, 65536 vertices or
    // more, or channel records the layout cannot hold.
    static const char* GetTypeString() { return "VertexData"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    template<class TransferFunction>
    void TransferRead(TransferFunction& transfer);
    void Allocate();

    ChannelInfo m_Channels[kVertexChannelCount] = {};
    StreamInfo m_Streams[kMaxVertexStreams] = {};
    uint32_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
};

// Copies the first vertexCount vertices of every channel of mask from one layout and buffer into
// another. Same formats copy as they are (the missing components of a wider destination become 0);
// half and signed-byte sources convert to float destinations (bytes as normalized values, as the
// device reads them); any other pair logs "Unsupported conversion of vertex formats" and leaves
// that destination channel untouched.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const StreamInfo* sourceStreams, const ChannelInfo* sourceChannels,
                  const uint8_t* sourceData, const StreamInfo* destinationStreams, const ChannelInfo* destinationChannels,
                  uint8_t* destinationData);
void CopyVertexDataChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source, VertexData& destination);

// Channel accessors; they do not look at the channel's format (float channels and colour only).
StridedChannelIterator<Vector3f> GetVector3ChannelIterator(const VertexData& data, int channel);
StridedChannelIterator<Vector2f> GetVector2ChannelIterator(const VertexData& data, int channel);
StridedChannelIterator<Vector4f> GetVector4ChannelIterator(const VertexData& data, int channel);
StridedChannelIterator<ColorRGBA32> GetColorChannelIterator(const VertexData& data, int channel);
uint8_t* GetVector3ChannelEnd(const VertexData& data, int channel);
uint8_t* GetVector2ChannelEnd(const VertexData& data, int channel);
uint8_t* GetVector4ChannelEnd(const VertexData& data, int channel);
uint8_t* GetColorChannelEnd(const VertexData& data, int channel);

// A mesh's vertex count must stay below this: indices are 16 bits.
constexpr uint32_t kMaxMeshVertexCount = 65536;
