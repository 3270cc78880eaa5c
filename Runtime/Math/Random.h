#pragma once

#include <cstdint>

// The 128-bit xorshift state of a pseudo-random generator (four 32-bit words).
struct XorshiftState
{
    uint32_t x, y, z, w;
};

// The state of a generator seeded with s: w0 = s, wk = wk-1 x 1812433253 + 1 (mod 2^32).
constexpr XorshiftState SeededXorshiftState(uint32_t seed)
{
    XorshiftState state{};
    state.x = seed;
    state.y = state.x * 1812433253u + 1u;
    state.z = state.y * 1812433253u + 1u;
    state.w = state.z * 1812433253u + 1u;
    return state;
}
