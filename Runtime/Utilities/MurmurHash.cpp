/*
 * Hashes a byte range to 64 or 32 bits without keeping state, so equal bytes, length and seed give
 * equal results. Each public function mixes in whole words first, then the bytes left over, then
 * shifts and multiplies once more so that high bits reach the low ones. The three treat the length
 * and the tail differently, so a value from one cannot be compared with a value from another.
 */
#include "Runtime/Utilities/MurmurHash.h"

#include <cstring>

uint64_t MurmurHash64A(const void* data, int length, uint64_t seed)
{
    const uint64_t m = 0xc6a4a7935bd1e995ULL;
    const int r = 47;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint64_t h = seed ^ (uint64_t(length) * m);

    int blocks = length / 8;
    for (int i = 0; i < blocks; ++i)
    {
        uint64_t k;
        // Copying the word lets the input start at any address; reading through a cast pointer
        // would need alignment.
        std::memcpy(&k, bytes + i * 8, 8);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }

    const unsigned char* tail = bytes + blocks * 8;
    // The cases fall through: a tail of 3 bytes mixes in bytes 2, 1 and 0. At length 16 no case
    // matches, and the multiply is skipped too.
    switch (length & 7)
    {
    case 7: h ^= uint64_t(tail[6]) << 48; [[fallthrough]];
    case 6: h ^= uint64_t(tail[5]) << 40; [[fallthrough]];
    case 5: h ^= uint64_t(tail[4]) << 32; [[fallthrough]];
    case 4: h ^= uint64_t(tail[3]) << 24; [[fallthrough]];
    case 3: h ^= uint64_t(tail[2]) << 16; [[fallthrough]];
    case 2: h ^= uint64_t(tail[1]) << 8; [[fallthrough]];
    case 1:
        h ^= uint64_t(tail[0]);
        h *= m;
    }

    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

static inline void MurmurMix(uint32_t& h, uint32_t k)
{
    const uint32_t m = 0x5bd1e995;
    const int r = 24;
    k *= m;
    k ^= k >> r;
    k *= m;
    h *= m;
    h ^= k;
}

uint32_t MurmurHash2A(const void* data, int length, uint32_t seed)
{
    const uint32_t m = 0x5bd1e995;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Kept aside because the loop counts length down to the tail size.
    uint32_t l = static_cast<uint32_t>(length);
    uint32_t h = seed;

    while (length >= 4)
    {
        uint32_t k;
        std::memcpy(&k, bytes, 4);
        MurmurMix(h, k);
        bytes += 4;
        length -= 4;
    }

    uint32_t t = 0;
    switch (length)
    {
    case 3: t ^= uint32_t(bytes[2]) << 16; [[fallthrough]];
    case 2: t ^= uint32_t(bytes[1]) << 8; [[fallthrough]];
    case 1: t ^= uint32_t(bytes[0]);
    }
    // Runs without a tail as well: at length 8, t is 0 and h is still multiplied by m.
    MurmurMix(h, t);
    MurmurMix(h, l);

    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

uint32_t MurmurHash2(const void* data, int length, uint32_t seed)
{
    const uint32_t m = 0x5bd1e995;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint32_t h = seed ^ static_cast<uint32_t>(length);
    while (length >= 4)
    {
        uint32_t k;
        std::memcpy(&k, bytes, 4);
        k *= m;
        k ^= k >> 24;
        k *= m;
        h *= m;
        h ^= k;
        bytes += 4;
        length -= 4;
    }
    switch (length)
    {
    case 3: h ^= uint32_t(bytes[2]) << 16; [[fallthrough]];
    case 2: h ^= uint32_t(bytes[1]) << 8; [[fallthrough]];
    case 1:
        h ^= uint32_t(bytes[0]);
        h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}
