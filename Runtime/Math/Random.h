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

// One step of the generator: t = x ^ (x << 11); the words shift down; w = w ^ (w >> 19) ^ t ^ (t >> 8).
// The result is the new w.
inline uint32_t XorshiftNext(XorshiftState& state)
{
    const uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    return state.w;
}

// The low 23 bits of a draw times the float just above 2^-23 (bits 0x34000001): lies in [0, 1], and
// both ends occur (0x7FFFFF times the factor rounds to 1).
inline float XorshiftUnitFloat(uint32_t draw)
{
    constexpr float kUnitFactor = 1.19209304e-07f;  // bits 0x34000001
    static_assert(kUnitFactor > 1.0f / 8388608.0f);
    return float(draw & 0x7FFFFFu) * kUnitFactor;
}

// A function of the state of one generator, which it advances once per draw, in the order stated.
// Float ranges are the generator's lerp of one unit float t: t x min + (1 - t) x max, so t = 0 gives
// max and t = 1 gives min, both ends included in either argument order.
float RandomRange(XorshiftState& state, float min, float max);
// min + draw mod (max - min) for min < max (max excluded), min - draw mod (min - max) for min > max
// (the differences unsigned 32-bit, so the full int span works); min without a draw when equal.
int RandomRange(XorshiftState& state, int min, int max);

struct Vector2f;
struct Vector3f;
struct Quaternionf;

// (s cos a, s sin a, z): z = range(-1, 1), a = range(0, 2 pi), s = sqrt(1 - z^2); two draws.
Vector3f RandomPointOnUnitSphere(XorshiftState& state);
// The point on the sphere as above times the cube root of a third draw (powf, exponent 0.33333334).
Vector3f RandomPointInsideUnitSphere(XorshiftState& state);
// (r cos a, r sin a): a = range(0, 2 pi), r = sqrt(range(0, 1)); two draws.
Vector2f RandomPointInsideUnitCircle(XorshiftState& state);
// Four draws of range(-1, 1) as x, y, z, w, normalised (identity when shorter than 0.00001); the
// sign is chosen so that w >= 0.
Quaternionf RandomRotation(XorshiftState& state);
// u = range(0, 1), angles a and b = range(0, 2 pi): (sqrt(1-u) sin a, sqrt(1-u) cos a, sqrt(u) sin b,
// sqrt(u) cos b), negated when w < 0; three draws.
Quaternionf RandomRotationUniform(XorshiftState& state);
