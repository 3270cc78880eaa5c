#pragma once

#include <cstdint>

// The published MurmurHash2 family. Both read the input as little-endian words on this platform.
// 64-bit MurmurHash64A (multiplier 0xc6a4a7935bd1e995, shift 47).
uint64_t MurmurHash64A(const void* data, int length, uint64_t seed);
// Incremental 32-bit MurmurHash2A (multiplier 0x5bd1e995, shift 24): the tail and then the length
// are mixed in as blocks.
uint32_t MurmurHash2A(const void* data, int length, uint32_t seed);
// Plain 32-bit MurmurHash2 (multiplier 0x5bd1e995, shift 24): the length seeds the hash.
uint32_t MurmurHash2(const void* data, int length, uint32_t seed);
