/*
 * Checks that the string code loses nothing, shortens ordinary text and keeps the same bytes
 * everywhere. Encoded text starts with its byte count and bit count, followed by the codes, and
 * the decoder is held to all three agreeing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "External/Networking/BitStream.h"
#include "External/Networking/StringCompressor.h"

namespace
{
std::vector<uint8_t> Encoded(const std::string& text, uint32_t maxBytes = 4096)
{
    BitStream stream;
    StringCompressor::EncodeString(text, maxBytes, stream);
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

TEST(StringCompressor, TextsRoundTripAndCommonTextShrinks)
{
    std::string every;
    for (int byte = 0; byte < 256; ++byte)
        every.push_back(char(byte));
    for (const std::string& text : {std::string(), std::string("hello world"), std::string("Gr\xC3\xBC\xC3\x9F"), every})
    {
        BitStream stream;
        StringCompressor::EncodeString(text, 4096, stream);
        // Starts out non-empty, so decoding the empty text has to overwrite it.
        std::string back = "x";
        ASSERT_TRUE(StringCompressor::DecodeString(back, 4096, stream));
        EXPECT_EQ(text, back);
        EXPECT_EQ(0u, stream.GetNumberOfUnreadBits());
    }
    const std::string prose = "the quick brown fox jumps over the lazy dog and then rests in the sun";
    // The counts are included: 69 bytes of prose have to fit into 50 or fewer.
    EXPECT_LT(Encoded(prose).size(), prose.size() * 3 / 4);
}

TEST(StringCompressor, TheCodeIsFixed)
{
    // Counts 2 and 7, then the codes of "e" and " ": the same bytes on every peer.
    EXPECT_EQ((std::vector<uint8_t>{0x02, 0x07, 0xFC}), Encoded("e "));
    // An empty text is just its two zero counts.
    EXPECT_EQ((std::vector<uint8_t>{0x00, 0x00}), Encoded(""));
}

TEST(StringCompressor, LongTextsAreCutAndMalformedOnesRefused)
{
    BitStream stream;
    StringCompressor::EncodeString(std::string(5000, 'a'), 4096, stream);
    std::string back;
    ASSERT_TRUE(StringCompressor::DecodeString(back, 4096, stream));
    // The limit leaves room for one byte less than its value: 4096 keeps 4095.
    EXPECT_EQ(4095u, back.size());

    // Counts are stored seven bits at a time, low bits first: 0x80, 0x40 is 0x40 << 7 = 8192.
    const std::vector<std::vector<uint8_t>> refused = {
        {},
        {0x05},
        {0x02, 0x40, 0x00},        // more bits claimed than the stream has
        {0x03, 0x07, 0xFC},        // three bytes in the bits of two
        {0x01, 0x07, 0xFC},        // bits left over
        {0x80, 0x40, 0x00, 0x00},  // 8192 bytes: over the limit
    };
    for (const auto& bytes : refused)
    {
        BitStream in(bytes.data(), bytes.size());
        std::string text = "kept?";
        EXPECT_FALSE(StringCompressor::DecodeString(text, 4096, in));
        // A refusal empties the text and puts the read position back where it was.
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(0u, in.GetReadOffset());
    }
    BitStream other;
    StringCompressor::EncodeString("a", 4096, other);
    // Encoded with the default last argument, so decoding with 1 there has to fail.
    EXPECT_FALSE(StringCompressor::DecodeString(back, 4096, other, 1));
}
} // namespace
