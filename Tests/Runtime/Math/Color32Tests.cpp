#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "Runtime/Math/Color32.h"

namespace
{
// Channel values the batch and the one-channel rule must agree on: the clamps' edges, every sign
// of zero, infinity and NaN, and each side of the rounding boundaries (k + 0.5) / 255.
std::vector<float> EdgeChannels()
{
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> v = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f,
                            std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(), std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f), 1.5f, 255.0f,
                            std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), inf, -inf,
                            std::bit_cast<float>(0x7fc00000u), std::bit_cast<float>(0xffc00000u),   // quiet NaNs, both signs
                            std::bit_cast<float>(0x7f800001u), std::bit_cast<float>(0xff800001u),   // signalling NaNs, both signs
                            std::bit_cast<float>(0x7fffffffu), std::bit_cast<float>(0xffffffffu)};  // all-ones payloads
    for (int k : {0, 1, 126, 127, 128, 253, 254})
    {
        const float boundary = (float(k) + 0.5f) / 255.0f;
        float f = std::nextafter(std::nextafter(boundary, 0.0f), 0.0f);
        for (int n = 0; n < 5; ++n, f = std::nextafter(f, 1.0f))
            v.push_back(f);
    }
    return v;
}

// The batch's bytes at stride against ColorChannelToByte per channel, and the bytes between and
// after the colours untouched.
void ExpectBatchMatchesScalar(const std::vector<ColorRGBAf>& in, size_t stride)
{
    constexpr uint8_t kUntouched = 0xA5;
    std::vector<uint8_t> out(in.size() * stride + stride, kUntouched);
    ColorRGBAfArrayToColorRGBA32(in.data(), in.size(), out.data(), stride);
    size_t mismatches = 0;
    for (size_t i = 0; i < in.size(); ++i)
    {
        const float channels[4] = {in[i].r, in[i].g, in[i].b, in[i].a};
        for (int c = 0; c < 4; ++c)
        {
            const uint8_t expected = ColorChannelToByte(channels[c]);
            if (out[i * stride + c] == expected || mismatches++ >= 10)
                continue;
            ADD_FAILURE() << "colour " << i << " of " << in.size() << ", channel " << c << ": float bits 0x" << std::hex
                          << std::bit_cast<uint32_t>(channels[c])
                          << std::dec << " gave " << int(out[i * stride + c]) << ", the one-channel rule " << int(expected);
        }
    }
    for (size_t i = 0; i < out.size(); ++i)
    {
        if (i >= in.size() * stride || i % stride >= sizeof(ColorRGBA32))
        {
            ASSERT_EQ(out[i], kUntouched) << "byte " << i << " outside the colours was written (stride " << stride << ")";
        }
    }
    EXPECT_EQ(mismatches, 0u) << "at stride " << stride;
}

std::vector<ColorRGBAf> Colours(const std::vector<float>& channels)
{
    std::vector<ColorRGBAf> colours(channels.size() / 4);
    if (!colours.empty())
        std::memcpy(colours.data(), channels.data(), colours.size() * sizeof(ColorRGBAf));
    return colours;
}
} // namespace

TEST(Color32Batch, EdgeValuesInEveryChannelAndLaneGiveTheOneChannelRulesBytes)
{
    // Every edge value in every channel of every lane of a four-colour step: each value is
    // followed by the others, rotated, over 4 * 4 + 1 positions.
    const std::vector<float> edges = EdgeChannels();
    std::vector<float> channels;
    for (size_t shift = 0; shift < 17; ++shift)
        for (size_t i = 0; i < edges.size(); ++i)
            channels.push_back(edges[(i + shift) % edges.size()]);
    channels.resize(channels.size() / 4 * 4);
    for (size_t stride : {size_t(4), size_t(24)})
        ExpectBatchMatchesScalar(Colours(channels), stride);
}

TEST(Color32Batch, RandomBitPatternsAndChannelValuesGiveTheOneChannelRulesBytes)
{
    // Four million channels: half arbitrary bit patterns (NaNs, infinities, denormals and all
    // magnitudes), half values about [0, 1], where the rounding decides.
    std::mt19937 random(20261230u);
    std::uniform_real_distribution<float> unit(-0.05f, 1.05f);
    std::vector<float> channels(1u << 22);
    for (size_t i = 0; i < channels.size(); ++i)
        channels[i] = i % 2 == 0 ? std::bit_cast<float>(uint32_t(random())) : unit(random);
    ExpectBatchMatchesScalar(Colours(channels), 4);
    channels.resize(1u << 18);
    ExpectBatchMatchesScalar(Colours(channels), 24);
}

TEST(Color32Batch, EveryRemainderLengthWritesExactlyItsColours)
{
    const std::vector<float> edges = EdgeChannels();
    for (size_t count = 0; count <= 7; ++count)
        for (size_t stride : {size_t(4), size_t(8), size_t(24)})
        {
            std::vector<float> channels(count * 4);
            for (size_t i = 0; i < channels.size(); ++i)
                channels[i] = edges[(i * 7 + count) % edges.size()];
            SCOPED_TRACE(::testing::Message() << count << " colours");
            ExpectBatchMatchesScalar(Colours(channels), stride);
        }
}

TEST(Color32Batch, ContiguousFormWritesColourStructs)
{
    const ColorRGBAf in[5] = {{0.5f, 1.0f, 1.5f, -0.2f}, {0, 0, 1.0f / 255.0f, 0.498f}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0.25f, 0.75f, 2.0f, -0.0f}};
    ColorRGBA32 out[6];
    out[5] = ColorRGBA32(1, 2, 3, 4);
    ColorRGBAfArrayToColorRGBA32(in, 5, out);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(out[i], ColorRGBAfToColorRGBA32(in[i])) << i;
    EXPECT_EQ(out[5], ColorRGBA32(1, 2, 3, 4));
}
