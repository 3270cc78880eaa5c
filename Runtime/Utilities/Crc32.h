#pragma once

#include <cstddef>
#include <cstdint>

// The reflected CRC-32 of zlib (polynomial 0x04C11DB7). A running value starts at Crc32Begin, takes
// bytes through Crc32Update and yields the checksum through Crc32Finish.
inline uint32_t Crc32Begin() { return 0xFFFFFFFFu; }
uint32_t Crc32Update(uint32_t crc, const void* bytes, size_t length);
inline uint32_t Crc32Finish(uint32_t crc) { return ~crc; }
