/*
 * Lays out interleaved vertex streams in one buffer, converts between layouts, and loads and
 * stores the result. ComputeLayout is the centre: from a channel mask, a vertex count and two
 * layout tables it derives the stream and channel records and m_DataSize, without touching the
 * buffer. Resize, and TransferRead for a loaded mesh, call it before Allocate, which sizes the
 * buffer from m_DataSize. CopyChannels moves data from one layout to another, and the iterator
 * functions address a channel through the same records.
 */
#include "Runtime/Filters/Mesh/VertexData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Math/Half.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

const StreamsLayout kStreamsLayoutSingle = {{kVertexChannelMaskAll, 0, 0, 0}};
// Position, normal and tangent lie apart from color and texture coordinates, so rewriting the
// first group does not touch stream 1.
const StreamsLayout kStreamsLayoutSplitSkinned = {{kVertexMaskPosition | kVertexMaskNormal | kVertexMaskTangent,
                                                   kVertexMaskColor | kVertexMaskUV0 | kVertexMaskUV1, 0, 0}};

// One {format, dimension} pair per channel, in channel order. The three tables also serve as the
// list of forms accepted from a file: see IsKnownChannelForm.
const ChannelsLayout kChannelsLayoutDefault = {{{kChannelFormatFloat, 3},
                                                {kChannelFormatFloat, 3},
                                                {kChannelFormatColor, 1},
                                                {kChannelFormatFloat, 2},
                                                {kChannelFormatFloat, 2},
                                                {kChannelFormatFloat, 4}}};
// In the second channel four half floats take 8 bytes where three floats take 12; the extra
// component has no counterpart in the default layout, so CopyChannels fills it with 0.
const ChannelsLayout kChannelsLayoutHalf = {{{kChannelFormatFloat, 3},
                                             {kChannelFormatFloat16, 4},
                                             {kChannelFormatColor, 1},
                                             {kChannelFormatFloat16, 2},
                                             {kChannelFormatFloat16, 2},
                                             {kChannelFormatFloat16, 4}}};
const ChannelsLayout kChannelsLayoutByte = {{{kChannelFormatFloat, 3},
                                             {kChannelFormatByte, 4},
                                             {kChannelFormatColor, 1},
                                             {kChannelFormatFloat16, 2},
                                             {kChannelFormatFloat16, 2},
                                             {kChannelFormatByte, 4}}};

namespace
{
constexpr size_t kBufferAlignment = 32;
// Zeroed bytes behind the data that m_DataSize does not count. With them a 16-byte load that
// begins at the last data byte still ends inside the allocation.
constexpr size_t kBufferSlack = 16;

// The stored forms of the two records: the file's stream record orders its last three fields
// stride, dividerOp, frequency.
struct SerializedChannelInfo
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(ChannelInfo)
    uint8_t stream, offset, format, dimension;
};
struct SerializedStreamInfo
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(StreamInfo)
    uint32_t channelMask, offset;
    uint8_t stride, dividerOp;
    uint16_t frequency;
};
static_assert(sizeof(SerializedChannelInfo) == 4 && sizeof(SerializedStreamInfo) == 12);

template<class TransferFunction>
void SerializedChannelInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(stream, "stream");
    transfer.Transfer(offset, "offset");
    transfer.Transfer(format, "format");
    transfer.Transfer(dimension, "dimension");
}

template<class TransferFunction>
void SerializedStreamInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(channelMask, "channelMask");
    transfer.Transfer(offset, "offset");
    transfer.Transfer(stride, "stride");
    transfer.Transfer(dividerOp, "dividerOp");
    transfer.Transfer(frequency, "frequency");
}

bool IsKnownChannelForm(int channel, const ChannelsLayout::Entry& entry)
{
    for (const ChannelsLayout* layout : {&kChannelsLayoutDefault, &kChannelsLayoutHalf, &kChannelsLayoutByte})
        if (layout->channels[channel].format == entry.format && layout->channels[channel].dimension == entry.dimension)
            return true;
    return false;
}

// A strided copy of elements of one of the common sizes, with the size known to the compiler (a call
// per element otherwise dominates re-laying out a mesh); false for other sizes.
template<uint32_t Size>
void CopyStrided(uint32_t count, const uint8_t* src, uint32_t srcStride, uint8_t* dst, uint32_t dstStride)
{
    for (uint32_t v = 0; v < count; ++v, src += srcStride, dst += dstStride)
        std::memcpy(dst, src, Size);
}

bool CopyWholeElements(uint32_t count, uint32_t size, const uint8_t* src, uint32_t srcStride, uint8_t* dst, uint32_t dstStride)
{
    switch (size)
    {
    case 4: CopyStrided<4>(count, src, srcStride, dst, dstStride); return true;
    case 8: CopyStrided<8>(count, src, srcStride, dst, dstStride); return true;
    case 12: CopyStrided<12>(count, src, srcStride, dst, dstStride); return true;
    case 16: CopyStrided<16>(count, src, srcStride, dst, dstStride); return true;
    default: return false;
    }
}

// Converts a normalized signed byte the way the device reads it: max(b / 127, -1).
float SignedByteToFloat(int8_t b) { return std::max(float(b) / 127.0f, -1.0f); }
// The nearest normalized signed byte of a value, clamped to [-1, 1]; NaN gives 0.
int8_t FloatToSignedByte(float f)
{
    // NaN does not equal itself. Without this test the clamps would turn it into -1 and the result
    // into -127.
    if (!(f == f))
        return 0;
    // Halves round away from zero: 0.5 gives 63.5 and so 64. The clamp keeps the result within
    // -127 to 127, so -128 is not produced.
    return int8_t(std::lround(std::min(1.0f, std::max(-1.0f, f)) * 127.0f));
}
} // namespace

void VertexData::Allocate()
{
    // Needs m_DataSize from ComputeLayout. The old pointer is overwritten, not freed, so callers
    // first release it or keep a copy, as Resize does.
    m_Data = static_cast<uint8_t*>(VEZER_MALLOC_ALIGNED(kMemVertexData, m_DataSize + kBufferSlack, kBufferAlignment));
    // Defined contents for whatever the owner does not fill.
    std::memset(m_Data, 0, m_DataSize + kBufferSlack);
}

void VertexData::Deallocate()
{
    if (m_Data != nullptr)
        VEZER_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
}

// Packs the chosen channels of each stream in channel order and places the streams one after
// another. With the first two default channels in stream 0 and 3 vertices, their offsets are 0 and
// 12, the stride is 24 and the stream takes 72 bytes; the next stream then starts at 80. An
// existing buffer is left alone, so it may not fit the records until the caller replaces it.
void VertexData::ComputeLayout(uint32_t channelMask, uint32_t vertexCount, const StreamsLayout& streams, const ChannelsLayout& channels)
{
    m_CurrentChannels = 0;
    m_VertexSize = 0;
    m_VertexCount = vertexCount;
    uint32_t total = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        stream = StreamInfo{};
        stream.channelMask = channelMask & streams.channelMasks[s] & kVertexChannelMaskAll;
        // A channel without components is absent, whatever the masks say.
        for (int c = 0; c < kVertexChannelCount; ++c)
            if (channels.channels[c].dimension == 0)
                stream.channelMask &= ~(1u << c);
        if (stream.channelMask == 0)
            continue;
        m_CurrentChannels |= stream.channelMask;
        uint32_t stride = 0;
        for (int c = 0; c < kVertexChannelCount; ++c)
        {
            if ((stream.channelMask & (1u << c)) == 0)
                continue;
            ChannelInfo& channel = m_Channels[c];
            channel.stream = uint8_t(s);
            channel.offset = uint8_t(stride);
            channel.format = channels.channels[c].format;
            channel.dimension = channels.channels[c].dimension;
            stride += uint32_t(channel.dimension) * uint32_t(GetVertexFormatSize(channel.format));
        }
        stream.stride = uint8_t(stride);
        // Rounds the start up to a multiple of 16: 72 becomes 80. Since the padding goes in front
        // of a stream, m_DataSize ends with the last vertex of the last one, and TransferRead
        // compares stored sizes with exactly that.
        total = (total + 15u) & ~15u;
        stream.offset = total;
        m_VertexSize += stride;
        total += vertexCount * stride;
    }
    for (int c = 0; c < kVertexChannelCount; ++c)
        if ((m_CurrentChannels & (1u << c)) == 0)
            m_Channels[c] = ChannelInfo{};
    m_DataSize = total;
}

// Changes count, channels or layout while keeping the values of channels present before and after.
// Channels that are new start as zeros.
void VertexData::Resize(uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams, const ChannelsLayout& channels)
{
    ChannelInfo oldChannels[kVertexChannelCount];
    StreamInfo oldStreams[kMaxVertexStreams];
    std::memcpy(oldChannels, m_Channels, sizeof(oldChannels));
    std::memcpy(oldStreams, m_Streams, sizeof(oldStreams));
    uint8_t* oldData = m_Data;
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;

    ComputeLayout(channelMask, vertexCount, streams, channels);

    // Equal records mean that each surviving vertex keeps its byte position, so a plain
    // reallocation will do. Stream offsets take part in the comparison: with a stride of 24 in
    // stream 0, going from 3 to 5 vertices moves stream 1 from 80 to 128 and takes the copying
    // path.
    if (oldData != nullptr && std::memcmp(oldChannels, m_Channels, sizeof(oldChannels)) == 0 &&
        std::memcmp(oldStreams, m_Streams, sizeof(oldStreams)) == 0)
    {
        m_Data = static_cast<uint8_t*>(VEZER_REALLOC_ALIGNED(kMemVertexData, oldData, m_DataSize + kBufferSlack, kBufferAlignment));
        std::memset(m_Data + m_DataSize, 0, kBufferSlack);
        return;
    }
    Allocate();
    if (oldData != nullptr)
    {
        // The smaller count stays within both buffers, and the mask leaves out channels that one
        // side lacks. The old buffer may be freed only after this.
        CopyChannels(std::min(vertexCount, oldCount), oldMask & m_CurrentChannels, oldStreams, oldChannels, oldData, m_Streams,
                     m_Channels, m_Data);
        VEZER_FREE(kMemVertexData, oldData);
    }
}

StreamsLayout VertexData::GetStreamsLayout() const
{
    StreamsLayout layout{};
    for (int s = 0; s < kMaxVertexStreams; ++s)
        layout.channelMasks[s] = m_Streams[s].channelMask;
    return layout;
}

ChannelsLayout VertexData::GetChannelsLayout() const
{
    ChannelsLayout layout{};
    for (int c = 0; c < kVertexChannelCount; ++c)
        layout.channels[c] = {m_Channels[c].format, m_Channels[c].dimension};
    return layout;
}

bool VertexData::ConformsToStreamsLayout(const StreamsLayout& layout) const
{
    // Tests for a subset, stream by stream: missing channels are fine, a channel in a different
    // stream is not. Color in stream 0 therefore fails against kStreamsLayoutSplitSkinned.
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if ((m_Streams[s].channelMask & ~layout.channelMasks[s]) != 0)
            return false;
    return true;
}

bool VertexData::ConformsToChannelsLayout(const ChannelsLayout& layout) const
{
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        const ChannelInfo& channel = m_Channels[c];
        if (channel.dimension != 0 && (channel.format != layout.channels[c].format || channel.dimension != layout.channels[c].dimension))
            return false;
    }
    return true;
}

// Exchanges the buffers by pointer together with the records that describe them; a field left out
// would pair one object's buffer with the other's layout.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

// Address of the channel in vertex 0; vertex v lies v strides further on. Null for an absent
// channel or before a buffer exists.
uint8_t* VertexData::GetChannelPointer(int channel) const
{
    const ChannelInfo& info = m_Channels[channel];
    if (info.dimension == 0 || m_Data == nullptr)
        return nullptr;
    return m_Data + m_Streams[info.stream].offset + info.offset;
}

// Works channel by channel, each with its own strides and conversion. The mask must name channels
// that both sides hold, and vertexCount must fit both buffers; the caller sees to both, as Resize
// does.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const StreamInfo* sourceStreams, const ChannelInfo* sourceChannels,
                  const uint8_t* sourceData, const StreamInfo* destinationStreams, const ChannelInfo* destinationChannels,
                  uint8_t* destinationData)
{
    for (int c = 0; c < kVertexChannelCount && (channelMask >> c) != 0; ++c)
    {
        if ((channelMask & (1u << c)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[c];
        const ChannelInfo& to = destinationChannels[c];
        const uint8_t* src = sourceData + sourceStreams[from.stream].offset + from.offset;
        uint8_t* dst = destinationData + destinationStreams[to.stream].offset + to.offset;
        const uint32_t srcStride = sourceStreams[from.stream].stride;
        const uint32_t dstStride = destinationStreams[to.stream].stride;
        // Going from three floats to four halves gives 3: the shared components are converted and
        // the fourth is set to 0. The other way round, the fourth is dropped.
        const uint32_t common = std::min(from.dimension, to.dimension);
        // Equal formats are copied as bytes, others are converted to or from float. A pair without
        // float, such as half to byte, logs an error and leaves the destination channel as it was.
        if (from.format == to.format)
        {
            const uint32_t componentSize = uint32_t(GetVertexFormatSize(from.format));
            const uint32_t copyBytes = common * componentSize;
            const uint32_t zeroBytes = (uint32_t(to.dimension) - common) * componentSize;
            if (zeroBytes == 0 && CopyWholeElements(vertexCount, copyBytes, src, srcStride, dst, dstStride))
                continue;
            for (uint32_t v = 0; v < vertexCount; ++v, src += srcStride, dst += dstStride)
            {
                std::memcpy(dst, src, copyBytes);
                if (zeroBytes != 0)
                    std::memset(dst + copyBytes, 0, zeroBytes);
            }
        }
        else if (to.format == kChannelFormatFloat && (from.format == kChannelFormatFloat16 || from.format == kChannelFormatByte))
        {
            for (uint32_t v = 0; v < vertexCount; ++v, src += srcStride, dst += dstStride)
            {
                float values[4] = {};
                for (uint32_t k = 0; k < common; ++k)
                {
                    if (from.format == kChannelFormatFloat16)
                    {
                        uint16_t h;
                        std::memcpy(&h, src + 2 * k, 2);
                        values[k] = HalfToFloat(h);
                    }
                    else
                        values[k] = SignedByteToFloat(int8_t(src[k]));
                }
                std::memcpy(dst, values, size_t(to.dimension) * 4);
            }
        }
        else if (from.format == kChannelFormatFloat && (to.format == kChannelFormatFloat16 || to.format == kChannelFormatByte))
        {
            // Into a compressed layout: components the source lacks are 0.
            for (uint32_t v = 0; v < vertexCount; ++v, src += srcStride, dst += dstStride)
            {
                float values[4] = {};
                std::memcpy(values, src, size_t(common) * 4);
                for (uint32_t k = 0; k < to.dimension; ++k)
                {
                    if (to.format == kChannelFormatFloat16)
                    {
                        const uint16_t h = FloatToHalf(values[k]);
                        std::memcpy(dst + 2 * k, &h, 2);
                    }
                    else
                        dst[k] = uint8_t(FloatToSignedByte(values[k]));
                }
            }
        }
        else
            ErrorString("Unsupported conversion of vertex formats");
    }
}

void CopyVertexDataChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source, VertexData& destination)
{
    CopyChannels(vertexCount, channelMask, source.GetStreams(), source.GetChannels(), source.GetDataPtr(), destination.GetStreams(),
                 destination.GetChannels(), destination.GetDataPtr());
}

namespace
{
template<class T>
StridedChannelIterator<T> ChannelIterator(const VertexData& data, int channel)
{
    // An absent channel gives a null pointer with stride 0, matching the null that ChannelEnd
    // returns, so begin and end are equal.
    StridedChannelIterator<T> it;
    it.pointer = data.GetChannelPointer(channel);
    it.stride = it.pointer != nullptr ? data.GetChannelStride(channel) : 0;
    return it;
}
uint8_t* ChannelEnd(const VertexData& data, int channel)
{
    uint8_t* begin = data.GetChannelPointer(channel);
    // size_t widens the product before it can wrap at 32 bits. For a channel with a nonzero offset
    // the end lies past its stream's last byte, so it serves for comparison and not for reading.
    return begin != nullptr ? begin + size_t(data.GetVertexCount()) * data.GetChannelStride(channel) : nullptr;
}
} // namespace

// The element type is not derived from the channel: the caller must pick the function that fits
// the stored form, for example three floats for Vector3f.
StridedChannelIterator<Vector3f> GetVector3ChannelIterator(const VertexData& data, int channel) { return ChannelIterator<Vector3f>(data, channel); }
StridedChannelIterator<Vector2f> GetVector2ChannelIterator(const VertexData& data, int channel) { return ChannelIterator<Vector2f>(data, channel); }
StridedChannelIterator<Vector4f> GetVector4ChannelIterator(const VertexData& data, int channel) { return ChannelIterator<Vector4f>(data, channel); }
StridedChannelIterator<ColorRGBA32> GetColorChannelIterator(const VertexData& data, int channel) { return ChannelIterator<ColorRGBA32>(data, channel); }
uint8_t* GetVector3ChannelEnd(const VertexData& data, int channel) { return ChannelEnd(data, channel); }
uint8_t* GetVector2ChannelEnd(const VertexData& data, int channel) { return ChannelEnd(data, channel); }
uint8_t* GetVector4ChannelEnd(const VertexData& data, int channel) { return ChannelEnd(data, channel); }
uint8_t* GetColorChannelEnd(const VertexData& data, int channel) { return ChannelEnd(data, channel); }

template<class TransferFunction>
void VertexData::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsReading())
        TransferRead(transfer);
    else
    {
        // TransferRead reads the same fields in the same order; a change here has to be made there
        // too.
        transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
        transfer.Transfer(m_VertexCount, "m_VertexCount");
        std::vector<SerializedChannelInfo> channels(kVertexChannelCount);
        std::vector<SerializedStreamInfo> streams(kMaxVertexStreams);
        for (int c = 0; c < kVertexChannelCount; ++c)
            channels[size_t(c)] = {m_Channels[c].stream, m_Channels[c].offset, m_Channels[c].format, m_Channels[c].dimension};
        for (int s = 0; s < kMaxVertexStreams; ++s)
            streams[size_t(s)] = {m_Streams[s].channelMask, m_Streams[s].offset, m_Streams[s].stride, m_Streams[s].dividerOp,
                                  m_Streams[s].frequency};
        transfer.Transfer(channels, "m_Channels");
        transfer.Transfer(streams, "m_Streams");
        uint32_t size = m_Data != nullptr ? m_DataSize : 0;
        transfer.TransferTypeless(&size, "m_DataSize");
        transfer.TransferTypelessData(size, m_Data);
    }
}

// Reads the records, recomputes the layout from them, checks it against the stored data size and
// only then fills a new buffer. Of the stored records just the channel masks, formats and
// dimensions count; offsets, strides and stream numbers come out of ComputeLayout.
template<class TransferFunction>
void VertexData::TransferRead(TransferFunction& transfer)
{
    uint32_t currentChannels = 0, vertexCount = 0;
    transfer.Transfer(currentChannels, "m_CurrentChannels");
    transfer.Transfer(vertexCount, "m_VertexCount");
    std::vector<SerializedChannelInfo> channels;
    std::vector<SerializedStreamInfo> streams;
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");

    if (channels.size() == kVertexChannelCount)
        for (int c = 0; c < kVertexChannelCount; ++c)
            m_Channels[c] = {channels[size_t(c)].stream, channels[size_t(c)].offset, channels[size_t(c)].format, channels[size_t(c)].dimension};
    StreamsLayout streamsLayout{};
    // With another number of stream records the masks stay 0, and the layout is then built from
    // currentChannels as a single stream with the default formats.
    if (streams.size() == kMaxVertexStreams)
        for (int s = 0; s < kMaxVertexStreams; ++s)
            streamsLayout.channelMasks[s] = streams[size_t(s)].channelMask;

    uint32_t storedMask = 0;
    for (uint32_t mask : streamsLayout.channelMasks)
        storedMask |= mask;
    // The records decide every later address into the image, and the channel readers take each
    // channel as one of the forms a channels layout gives it: any other form is refused.
    const char* problem = nullptr;
    // Tested before ComputeLayout so that an excessive count does not enter the 32-bit product of
    // count and stride.
    if (vertexCount >= kMaxMeshVertexCount)
        problem = "it has more than 65535 vertices";
    else if (storedMask != 0)
    {
        // A copy, because ComputeLayout rewrites m_Channels, where these formats have just been
        // read.
        ChannelsLayout channelsLayout = GetChannelsLayout();
        for (int c = 0; c < kVertexChannelCount && problem == nullptr; ++c)
            if ((storedMask & (1u << c)) != 0 && channelsLayout.channels[c].dimension != 0 && !IsKnownChannelForm(c, channelsLayout.channels[c]))
                problem = "a channel has a format or dimension no channel layout gives it";
        if (problem == nullptr)
            ComputeLayout(storedMask, vertexCount, streamsLayout, channelsLayout);
    }
    else
        ComputeLayout(currentChannels, vertexCount, kStreamsLayoutSingle, kChannelsLayoutDefault);

    Deallocate();
    uint32_t storedSize = 0;
    transfer.TransferTypeless(&storedSize, "m_DataSize");
    // Equality means that the computed streams end exactly where the stored bytes do. When a
    // problem is already known, m_DataSize was not computed for this data and is not consulted.
    if (problem == nullptr && storedSize != m_DataSize)
        problem = "its data size does not match its layout";
    if (problem != nullptr)
    {
        ErrorString(Format("Vertex data of %u vertices (channels 0x%x, %u bytes of data) is refused: %s; the mesh loads empty.", vertexCount,
                           storedMask != 0 ? storedMask : currentChannels, storedSize, problem)
                        .c_str());
        transfer.ReadTypelessData(storedSize, nullptr);
        VertexData empty;
        // The whole object is reset, as m_Channels may already hold the refused records.
        Swap(empty);
        return;
    }
    // Comes after the size check, so m_DataSize equals storedSize and the slack behind the data
    // stays zero.
    Allocate();
    transfer.TransferTypelessData(storedSize, m_Data);
}

// The template bodies live in this source file, so a further transfer type needs its own line here
// to link.
template void VertexData::Transfer(BinaryWriteTransfer& transfer);
template void VertexData::Transfer(BinaryReadTransfer& transfer);
template void VertexData::Transfer(PPtrRemapTransfer& transfer);
template void VertexData::Transfer(TypeTreeTransfer& transfer);
