/*
 * Tests the vertex buffer beneath a mesh: how a channel mask and a stream layout become offsets,
 * strides and sizes, how contents survive a resize, and how channels convert when copied between
 * formats. ComputeLayout only plans the buffer, while Resize also provides the memory that the
 * channel pointers and iterators need. Those pointers depend on the current layout, so they are
 * fetched again after a resize.
 */
#include "Runtime/Filters/Mesh/VertexData.h"

#include "Common/ConsoleOutput.h"
#include "Runtime/Math/Half.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// One request and the layout expected from it. The arrays are indexed by channel or by stream, and
// only the first two streams are checked.
struct LayoutCase
{
    uint32_t mask, vertexCount;
    const StreamsLayout* streams;
    uint8_t offsets[6];      // channel offsets inside their stream (absent channels 0)
    uint8_t streamOf[6];
    uint32_t strides[2], streamOffsets[2];
    // currentChannels can hold fewer bits than mask, because a channel that no stream admits is
    // dropped.
    uint32_t dataSize, currentChannels;
};
// Just the first stream takes a channel, which leaves any other requested channel without a home.
const StreamsLayout kPositionOnly = {{kVertexMaskPosition, 0, 0, 0}};
} // namespace

TEST(VertexData, ComputeLayoutPacksChannelsAndAlignsStreams)
{
    // In the third case stream 0 needs 3 * 24 = 72 bytes, and stream 1 starts at the aligned
    // offset 80. Its 3 * 12 = 36 bytes bring the total to 116, with no padding after the last
    // stream. With ten vertices 240 is already aligned, so the second case shows no gap.
    const LayoutCase cases[] = {
        {0x3F, 10, &kStreamsLayoutSingle, {0, 12, 24, 28, 36, 44}, {0, 0, 0, 0, 0, 0}, {60, 0}, {0, 0}, 600, 0x3F},
        {0x0F, 10, &kStreamsLayoutSplitSkinned, {0, 12, 0, 4, 0, 0}, {0, 0, 1, 1, 0, 0}, {24, 12}, {0, 240}, 360, 0x0F},
        {0x0F, 3, &kStreamsLayoutSplitSkinned, {0, 12, 0, 4, 0, 0}, {0, 0, 1, 1, 0, 0}, {24, 12}, {0, 80}, 116, 0x0F},
        // UV1 asked for but admitted by no stream of this layout.
        {0x11, 4, &kPositionOnly, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {12, 0}, {0, 0}, 48, 0x01},
    };
    for (const LayoutCase& c : cases)
    {
        VertexData data;
        data.ComputeLayout(c.mask, c.vertexCount, *c.streams, kChannelsLayoutDefault);
        SCOPED_TRACE(testing::Message() << "mask 0x" << std::hex << c.mask << std::dec << ", " << c.vertexCount << " vertices");
        EXPECT_EQ(data.GetDataSize(), c.dataSize);
        EXPECT_EQ(data.GetChannelMask(), c.currentChannels);
        for (int s = 0; s < 2; ++s)
        {
            EXPECT_EQ(data.GetStream(s).stride, c.strides[s]);
            EXPECT_EQ(data.GetStream(s).offset, c.streamOffsets[s]);
        }
        for (int ch = 0; ch < 6; ++ch)
        {
            const ChannelInfo& info = data.GetChannel(ch);
            if ((c.currentChannels & (1u << ch)) == 0)
            {
                // Joining the four fields with | tests them at once: the result is 0 only if each
                // of them is 0, so an absent channel must leave no stale value.
                EXPECT_EQ(info.stream | info.offset | info.format | info.dimension, 0) << "channel " << ch;
                continue;
            }
            EXPECT_EQ(info.offset, c.offsets[ch]) << "channel " << ch;
            EXPECT_EQ(info.stream, c.streamOf[ch]) << "channel " << ch;
        }
        // Computing a layout allocates nothing, so there is no memory to read or write yet.
        EXPECT_EQ(data.GetDataPtr(), nullptr);
    }
}

TEST(VertexData, ResizeKeepsVerticesInPlaceOnlyWhenTheLayoutStays)
{
    for (const StreamsLayout* streams : {&kStreamsLayoutSingle, &kStreamsLayoutSplitSkinned})
    {
        VertexData data;
        data.Resize(10, kVertexMaskPosition | kVertexMaskUV0, *streams, kChannelsLayoutDefault);
        StridedChannelIterator<Vector3f> p = GetVector3ChannelIterator(data, kShaderChannelVertex);
        StridedChannelIterator<Vector2f> uv = GetVector2ChannelIterator(data, kShaderChannelTexCoord0);
        for (uint32_t v = 0; v < 10; ++v)
        {
            p[v] = Vector3f(float(v), 1, 2);
            uv[v] = Vector2f(0.5f, float(v));
        }
        // When stream 1 moves, its contents must move with it. The y of each UV holds the vertex
        // number, so data left at the old offset would show up below.
        data.Resize(20, kVertexMaskPosition | kVertexMaskUV0, *streams, kChannelsLayoutDefault);
        EXPECT_EQ(data.GetVertexCount(), 20u);
        // Split streams: stream 1 moved from 120 to 240.
        EXPECT_EQ(data.GetStream(1).offset, streams == &kStreamsLayoutSingle ? 0u : 240u);
        // The old iterators still point at the places from before the resize, so both are fetched
        // anew.
        p = GetVector3ChannelIterator(data, kShaderChannelVertex);
        uv = GetVector2ChannelIterator(data, kShaderChannelTexCoord0);
        for (uint32_t v = 0; v < 10; ++v)
        {
            EXPECT_EQ(p[v].x, float(v));
            EXPECT_EQ(uv[v].y, float(v));
        }
        // The buffer itself starts on a 32-byte boundary, besides the alignment of the streams
        // inside it.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(data.GetDataPtr()) % 32, 0u);
    }
}

TEST(VertexData, CopyChannelsConvertsBetweenFloatsAndTheCompressedFormsAndRefusesOtherPairs)
{
    VertexData half;
    half.Resize(2, kVertexMaskPosition | kVertexMaskNormal | kVertexMaskTangent, kStreamsLayoutSingle, kChannelsLayoutHalf);
    // Picked for the edges of the half format: 1, negative zero, infinity and the smallest
    // subnormal, 2^-24. Both channels store four halves, 8 bytes, but the float normal has three
    // components, so the fourth value is checked through the tangent.
    const uint16_t halves[4] = {0x3C00, 0x8000, 0x7C00, 0x0001};
    std::memcpy(half.GetChannelPointer(kShaderChannelNormal), halves, 8);
    std::memcpy(half.GetChannelPointer(kShaderChannelTangent), halves, 8);

    VertexData floats;
    floats.Resize(2, kVertexMaskPosition | kVertexMaskNormal | kVertexMaskTangent, kStreamsLayoutSingle, kChannelsLayoutDefault);
    CopyVertexDataChannels(2, kVertexMaskNormal | kVertexMaskTangent, half, floats);
    const Vector3f n = *GetVector3ChannelIterator(floats, kShaderChannelNormal);
    EXPECT_EQ(n.x, 1.0f);
    // -0 equals 0 in a comparison, so the sign bit has to be tested separately.
    EXPECT_TRUE(n.y == 0.0f && std::signbit(n.y));
    EXPECT_TRUE(std::isinf(n.z) && n.z > 0);
    const Vector4f t = *GetVector4ChannelIterator(floats, kShaderChannelTangent);
    EXPECT_EQ(t.w, std::ldexp(1.0f, -24));

    VertexData bytes;
    bytes.Resize(1, kVertexMaskNormal, kStreamsLayoutSingle, kChannelsLayoutByte);
    // Signed bytes are divided by 127, so 127 and -127 give exactly 1 and -1, while -128 would
    // fall slightly below -1 without a clamp.
    const int8_t signedBytes[4] = {127, -127, -128, 0};
    std::memcpy(bytes.GetChannelPointer(kShaderChannelNormal), signedBytes, 4);
    VertexData fromBytes;
    fromBytes.Resize(1, kVertexMaskNormal, kStreamsLayoutSingle, kChannelsLayoutDefault);
    CopyVertexDataChannels(1, kVertexMaskNormal, bytes, fromBytes);
    const Vector3f b = *GetVector3ChannelIterator(fromBytes, kShaderChannelNormal);
    EXPECT_EQ(b.x, 1.0f);
    EXPECT_EQ(b.y, -1.0f);
    EXPECT_EQ(b.z, -1.0f); // -128 reads as -1, as the device clamps it

    // Floats go into the compressed layouts too (a float-stored mesh drawn compressed); the
    // missing fourth component is 0.
    const float normal[3] = {0.5f, -1.0f, 2.0f};
    std::memcpy(floats.GetChannelPointer(kShaderChannelNormal), normal, 12);
    ConsoleOutput quiet;
    // The halves keep 2.0 as it is, 0x4000, because their range reaches far beyond 1; the byte
    // copy further down has to clamp the same value.
    CopyVertexDataChannels(1, kVertexMaskNormal, floats, half);
    uint16_t packed[4];
    std::memcpy(packed, half.GetChannelPointer(kShaderChannelNormal), 8);
    EXPECT_EQ(packed[0], 0x3800);
    EXPECT_EQ(packed[1], 0xBC00);
    EXPECT_EQ(packed[2], 0x4000);
    EXPECT_EQ(packed[3], 0x0000);
    CopyVertexDataChannels(1, kVertexMaskNormal, floats, bytes);
    const int8_t* stored = reinterpret_cast<const int8_t*>(bytes.GetChannelPointer(kShaderChannelNormal));
    // 0.5 * 127 = 63.5, which is stored as 64.
    EXPECT_EQ(stored[0], 64);
    EXPECT_EQ(stored[1], -127);
    EXPECT_EQ(stored[2], 127) << "clamped to 1";
    EXPECT_EQ(stored[3], 0);
    // Covers both copies above, so neither supported pair may log a refusal.
    EXPECT_EQ(quiet.Count("Unsupported conversion of vertex formats"), 0) << quiet.Text();

    // Half to byte is not a conversion the copy makes: the destination keeps what it held.
    std::memset(bytes.GetChannelPointer(kShaderChannelNormal), 0xAB, 4);
    ConsoleOutput output;
    CopyVertexDataChannels(1, kVertexMaskNormal, half, bytes);
    EXPECT_EQ(output.Count("Unsupported conversion of vertex formats"), 1) << output.Text();
    EXPECT_EQ(bytes.GetChannelPointer(kShaderChannelNormal)[0], 0xAB);
}

TEST(VertexData, HalfFloatsConvertExactly)
{
    // Every half value fits a float exactly, so these comparisons need no tolerance. 0x3555 has
    // exponent 13 - 15 = -2 and fraction 341 / 1024, which gives 0.25 * (1 + 341 / 1024) =
    // 0.333251953125.
    EXPECT_EQ(HalfToFloat(0x3555), 0.333251953125f);
    EXPECT_EQ(HalfToFloat(0xC000), -2.0f);
    // The largest finite half; the next bit pattern up, 0x7C00, is already infinity.
    EXPECT_EQ(HalfToFloat(0x7BFF), 65504.0f);
    // The largest subnormal: with exponent bits of 0 there is no implied leading 1, so the value
    // is 1023 steps of 2^-24.
    EXPECT_EQ(HalfToFloat(0x03FF), std::ldexp(1023.0f, -24));
    // All exponent bits set with a nonzero fraction means NaN, and with a zero fraction infinity,
    // whose sign must survive the conversion.
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E00)));
    EXPECT_TRUE(std::isinf(HalfToFloat(0xFC00)) && HalfToFloat(0xFC00) < 0);
}
