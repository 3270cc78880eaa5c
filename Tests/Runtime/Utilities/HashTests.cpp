#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Runtime/Utilities/MurmurHash.h"

// The published verification of the hash family: hash the keys {}, {0}, {0,1}, ... {0..254} with
// seed 256 - length, hash the concatenated little-endian results with seed 0, and take the first
// four bytes of that. Every tail length and many seeds take part.
template<size_t kHashBytes, class Hash>
static uint32_t VerificationValue(Hash hash)
{
    uint8_t key[256] = {};
    uint8_t hashes[kHashBytes * 256] = {};
    for (int i = 0; i < 256; ++i)
    {
        key[i] = uint8_t(i);
        auto value = hash(key, i, uint32_t(256 - i));
        std::memcpy(&hashes[i * kHashBytes], &value, kHashBytes);
    }
    auto final = hash(hashes, int(sizeof(hashes)), 0u);
    uint8_t bytes[kHashBytes];
    std::memcpy(bytes, &final, kHashBytes);
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

TEST(MurmurHash, MurmurHash64AMatchesThePublishedVerificationValue)
{
    uint32_t value = VerificationValue<8>([](const void* data, int length, uint32_t seed) { return MurmurHash64A(data, length, seed); });
    EXPECT_EQ(value, 0x1F0D3804u);
}

TEST(MurmurHash, MurmurHash2AMatchesThePublishedVerificationValue)
{
    uint32_t value = VerificationValue<4>([](const void* data, int length, uint32_t seed) { return MurmurHash2A(data, length, seed); });
    EXPECT_EQ(value, 0x7FBD4396u);
}

TEST(MurmurHash, TheWholeSixtyFourBitSeedTakesPart)
{
    const char text[] = "GameObject";
    EXPECT_NE(MurmurHash64A(text, 10, 0x1ull), MurmurHash64A(text, 10, 0x100000001ull));
    EXPECT_EQ(MurmurHash64A(text, 10, 0x100000001ull), MurmurHash64A(text, 10, 0x100000001ull));
}
