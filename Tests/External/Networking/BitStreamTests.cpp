/*
 * Pins down the bit layout BitStream gives to numbers, partial bytes, addresses and compressed
 * counts, and checks that reading undoes writing. Most tests write to a stream, compare its bytes
 * with a literal, then read from the same stream, whose read position moves separately from its
 * write position. Values carry no type or length marks, so reads have to follow the order and
 * widths of the writes. The expected bytes are the format itself: a change that alters them stops
 * peers with the old layout from understanding the new one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "External/Networking/BitStream.h"

namespace
{
typedef std::vector<uint8_t> Bytes;

// Gives whole bytes: when the bit count is no multiple of eight, the last byte holds unused low
// bits too, and the expected literals have them as 0.
Bytes BytesOf(const BitStream& stream)
{
    return Bytes(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

TEST(BitStream, WritesValuesBigEndianAndBitsMostSignificantFirst)
{
    BitStream stream;
    stream.WriteBit(true);
    stream.Write(uint16_t(0x1234));
    stream.WriteBit(false);
    stream.Write(int32_t(-2));
    stream.Write(1.0f);
    stream.Write(uint64_t(0x0102030405060708ull));
    // 1, then 0x1234 from the second bit on: 1000 1001, 0001 1010, ...
    const Bytes written = BytesOf(stream);
    ASSERT_EQ(1u + 16 + 1 + 32 + 32 + 64, stream.GetNumberOfBitsUsed());
    EXPECT_EQ(0x89, written[0]);
    EXPECT_EQ(0x1A, written[1]);

    bool bit = false;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    float f = 0;
    uint64_t u64 = 0;
    // The && stops at the first failed read, so a later value is never taken from the wrong
    // position.
    ASSERT_TRUE(stream.ReadBit(bit) && stream.Read(u16));
    EXPECT_TRUE(bit);
    EXPECT_EQ(0x1234, u16);
    ASSERT_TRUE(stream.ReadBit(bit) && stream.Read(i32) && stream.Read(f) && stream.Read(u64));
    EXPECT_FALSE(bit);
    EXPECT_EQ(-2, i32);
    EXPECT_EQ(1.0f, f);
    EXPECT_EQ(0x0102030405060708ull, u64);
    EXPECT_EQ(0u, stream.GetNumberOfUnreadBits());
}

TEST(BitStream, AlignedValuesAreTheirBigEndianBytes)
{
    BitStream stream;
    stream.Write(uint8_t(0x7F));
    stream.Write(uint32_t(0xDEADBEEF));
    stream.Write(-1.5f);
    // With eight bits written first, each value starts on a byte boundary; -1.5f is 0xBFC00000 in
    // IEEE form.
    EXPECT_EQ((Bytes{0x7F, 0xDE, 0xAD, 0xBE, 0xEF, 0xBF, 0xC0, 0x00, 0x00}), BytesOf(stream));
}

TEST(BitStream, RightAlignedFieldsTakeTheLowBitsOfTheLastByte)
{
    struct Case
    {
        uint32_t value;
        uint32_t bits;
        Bytes expected;
    };
    // The value's bytes from the least significant, the partial last byte's low bits.
    const Case cases[] = {
        {0xA, 4, {0xA0}},
        {0x3FF, 10, {0xFF, 0xC0}},
        {0x2AB, 10, {0xAB, 0x80}},
        {0x1234, 14, {0x34, 0x48}},
        {0x1FFFFFFF, 29, {0xFF, 0xFF, 0xFF, 0xF8}},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        // Built by shifts, so the least significant byte comes first on a host of either byte
        // order.
        const uint8_t little[4] = {uint8_t(c.value), uint8_t(c.value >> 8), uint8_t(c.value >> 16), uint8_t(c.value >> 24)};
        stream.WriteBits(little, c.bits, true);
        EXPECT_EQ(c.expected, BytesOf(stream)) << c.value << " in " << c.bits << " bits";
        // Zeroed because a short field fills only its first bytes; the others still count in the
        // value put together below.
        uint8_t back[4] = {};
        ASSERT_TRUE(stream.ReadBits(back, c.bits, true));
        EXPECT_EQ(c.value, uint32_t(back[0] | (back[1] << 8) | (back[2] << 16) | (uint32_t(back[3]) << 24)));
    }
}

TEST(BitStream, AddressesAreInvertedBytesThenThePort)
{
    SystemAddress address;
    ASSERT_TRUE(address.FromString("127.0.0.1:23466"));
    BitStream stream;
    stream.Write(address);
    // 127 is 0x7F and inverts to 0x80, 0 to 0xFF and 1 to 0xFE. The port 23466 is 0x5BAA, high
    // byte first and not inverted.
    EXPECT_EQ((Bytes{0x80, 0xFF, 0xFF, 0xFE, 0x5B, 0xAA}), BytesOf(stream));
    SystemAddress back;
    ASSERT_TRUE(stream.Read(back));
    EXPECT_EQ(address, back);
    EXPECT_EQ("127.0.0.1:23466", back.ToString());
    EXPECT_EQ("127.0.0.1", back.ToString(false));
}

TEST(BitStream, ReadsPastTheEndFailAndKeepThePosition)
{
    BitStream stream;
    stream.WriteBit(true);
    stream.Write(uint8_t(5));
    uint32_t u32 = 7;
    uint64_t u64 = 7;
    SystemAddress address;
    uint32_t compressed = 0;
    EXPECT_FALSE(stream.Read(u32));
    EXPECT_FALSE(stream.Read(u64));
    EXPECT_FALSE(stream.Read(address));
    // The stream holds 9 bits, fewer than each of the three reads needs. An offset still at 0
    // shows that a failed read takes nothing, not even the part that was there.
    EXPECT_EQ(0u, stream.GetReadOffset());
    EXPECT_FALSE(stream.IgnoreBits(10));
    EXPECT_TRUE(stream.IgnoreBits(1));
    // The 8 bits left are 0x05; the clear top bit marks the last byte of the count, so one byte is
    // enough.
    EXPECT_TRUE(stream.ReadCompressed(compressed));
    EXPECT_EQ(5u, compressed);
    uint8_t byte = 0;
    EXPECT_FALSE(stream.Read(byte));
    EXPECT_EQ(9u, stream.GetReadOffset());

    BitStream unterminated;
    // A set top bit promises another byte, which never comes. The byte already looked at has to be
    // given back.
    unterminated.Write(uint8_t(0x80));
    EXPECT_FALSE(unterminated.ReadCompressed(compressed));
    EXPECT_EQ(0u, unterminated.GetReadOffset());
}

TEST(BitStream, CompressedCountsRoundTrip)
{
    // The values lie on both sides of the 7-bit and 14-bit limits, where a count needs one more
    // byte, and at both ends of the range.
    for (uint32_t value : {0u, 1u, 127u, 128u, 16383u, 16384u, 0xFFFFFFFFu})
    {
        BitStream stream;
        stream.WriteCompressed(value);
        uint32_t back = 1;
        ASSERT_TRUE(stream.ReadCompressed(back));
        EXPECT_EQ(value, back);
    }
}

TEST(BitStream, CopiesTheUnreadBitsOfAnotherStreamAndCutsItsEnd)
{
    BitStream source;
    source.Write(uint8_t(0xF0));
    source.Write(uint8_t(0x0F));
    // Leaves 13 of the 16 bits unread: 1 0000 0000 1111. After the single 1 in the copy they make
    // 1100 0000 0011 11, that is 0xC0 and 0x3C with two unused bits.
    source.IgnoreBits(3);
    BitStream copy;
    copy.WriteBit(true);
    copy.WriteUnreadBitsOf(source);
    EXPECT_EQ(14u, copy.GetNumberOfBitsUsed());
    EXPECT_EQ((Bytes{0xC0, 0x3C}), BytesOf(copy));
    // Keeps only the bits 110, so the used bytes shrink from two to one.
    copy.SetWriteOffset(3);
    EXPECT_EQ((Bytes{0xC0}), BytesOf(copy));
    EXPECT_EQ(3u, copy.GetNumberOfBitsUsed());
}
} // namespace
