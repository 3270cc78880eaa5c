#pragma once

// The particle code's small shared helpers: the per-particle random streams, the seed counter,
// the mapping of a value range onto [0, 1], the module-space conversion and the whole-array steps.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Random.h"

// The constants a module adds to a particle's seed for its own stream.
enum ParticleStreamConstant : uint32_t
{
    kParticleStreamStartSpeed = 0x96AA4DE3u,
    kParticleStreamVelocity = 0xE0FBD834u,
    kParticleStreamForce = 0x12460F3Bu,
    kParticleStreamClampVelocity = 0x13371337u,
};

// Particle i's stream of a module: a generator seeded with its seed + the module's constant, rebuilt
// at every use so that draw k is the same on every step.
inline XorshiftState ParticleStream(uint32_t particleSeed, uint32_t constant)
{
    return SeededXorshiftState(particleSeed + constant);
}

// The first unit draw of a particle's stream.
inline float ParticleStreamValue(uint32_t particleSeed, uint32_t constant)
{
    XorshiftState stream = ParticleStream(particleSeed, constant);
    return XorshiftUnitFloat(XorshiftNext(stream));
}

// The byte of a draw (colour modules): the low 23 bits shifted down by 15, 0..255.
inline uint32_t XorshiftByte(uint32_t draw) { return (draw & 0x7FFFFFu) >> 15; }

// The process-wide seed counter (4919 at start) plus one, stored; main thread.
uint32_t NextParticleSeed();
// Test hook: puts the counter back to its start value.
void ResetParticleSeedCounter();

// (1 / (max - min), -min / (max - min)): value x scale + offset maps [min, max] onto [0, 1].
void RangeToUnit(float min, float max, float& scale, float& offset);

// The matrix that takes a module's directions into simulation space, and whether one is needed:
// identity (false) when both spaces agree, localToWorld for a world simulation and a local module,
// its affine inverse for a local simulation and a world module.
bool ModuleSpaceMatrix(Matrix4x4f& out, bool simulationInWorld, bool moduleInWorld, const Matrix4x4f& localToWorld);

// Both directions between a module's space and the simulation space (into the module's, back into
// the simulation's), and whether they differ: identities (false) when both spaces agree.
bool ModuleSpaceMatrixPair(Matrix4x4f& into, Matrix4x4f& back, bool simulationInWorld, bool moduleInWorld, const Matrix4x4f& localToWorld);

// The constants of the look and spin modules' streams.
enum ParticleModuleStreamConstant : uint32_t
{
    kParticleStreamColor = 0x591BC05Cu,
    kParticleStreamColorBySpeed = 0x40EB95E4u,
    kParticleStreamSize = 0x8D2C8431u,
    kParticleStreamSizeBySpeed = 0xF3857F6Fu,
    kParticleStreamRotation = 0x6AED452Eu,
    kParticleStreamRotationBySpeed = 0xDEC4AEA1u,
    kParticleStreamSheetFrame = 0x13740583u,
    kParticleStreamSheetRow = 0xAF502044u,
};

// The random byte of a particle's stream: the first draw's low 23 bits shifted down by 15.
inline uint32_t ParticleStreamByte(uint32_t particleSeed, uint32_t constant)
{
    XorshiftState stream = ParticleStream(particleSeed, constant);
    return XorshiftByte(XorshiftNext(stream));
}

// (startLifetime - lifetime) / startLifetime: 0 at birth, 1 at death.
inline float NormalizedAge(float lifetime, float startLifetime) { return (startLifetime - lifetime) / startLifetime; }

// offset + scale x speed cut to [0, 1]; not a number counts as 0.
inline float SpeedFraction(float speed, float scale, float offset)
{
    const float f = offset + scale * speed;
    return f >= 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
}

// The by-speed modules' "range" node flag, and the least span their consistency checks keep.
constexpr uint32_t kParticleRangeNodeFlag = 0x200000u;
constexpr float kParticleRangeMinimumSpan = 0.001f;

// v toward zero as a signed 32-bit integer, saturated at its ends; not a number is 0.
int32_t SaturatingInt32(double v);

// A vector no longer than this has no direction (normalising it gives the zero vector).
constexpr float kParticleShortVector = 1e-5f;

// The whole-array steps as runs of floats, four lanes at a time (the build's optimisation level
// does not vectorise plain loops): each component gets exactly the arithmetic of Vector3f's
// operators, so the bits are the same.
static_assert(sizeof(Vector3f) == 3 * sizeof(float), "a vector array is a float array");
typedef float ParticleLanes __attribute__((vector_size(16)));

inline ParticleLanes LoadParticleLanes(const float* from)
{
    ParticleLanes lanes;
    std::memcpy(&lanes, from, sizeof(lanes));
    return lanes;
}

inline void StoreParticleLanes(float* to, const ParticleLanes& lanes) { std::memcpy(to, &lanes, sizeof(lanes)); }

// vectors[i] += delta for n vectors.
inline void AddToEachVector(Vector3f* vectors, size_t n, const Vector3f& delta)
{
    float* f = &vectors->x;
    const ParticleLanes d0 = {delta.x, delta.y, delta.z, delta.x}, d1 = {delta.y, delta.z, delta.x, delta.y}, d2 = {delta.z, delta.x, delta.y, delta.z};
    const size_t count = 3 * n;
    size_t k = 0;
    for (; k + 12 <= count; k += 12)
    {
        StoreParticleLanes(f + k, LoadParticleLanes(f + k) + d0);
        StoreParticleLanes(f + k + 4, LoadParticleLanes(f + k + 4) + d1);
        StoreParticleLanes(f + k + 8, LoadParticleLanes(f + k + 8) + d2);
    }
    const float pattern[3] = {delta.x, delta.y, delta.z};
    for (; k < count; ++k)
        f[k] += pattern[k % 3];
}

// positions[i] += (velocities[i] + added[i]) * h for n vectors.
inline void MoveEachVector(Vector3f* positions, const Vector3f* velocities, const Vector3f* added, size_t n, float h)
{
    float* p = &positions->x;
    const float* v = &velocities->x;
    const float* a = &added->x;
    const size_t count = 3 * n;
    size_t k = 0;
    for (; k + 4 <= count; k += 4)
        StoreParticleLanes(p + k, LoadParticleLanes(p + k) + (LoadParticleLanes(v + k) + LoadParticleLanes(a + k)) * h);
    for (; k < count; ++k)
        p[k] += (v[k] + a[k]) * h;
}

// values[i] -= h for n values; whether one fell below 0.
inline bool SubtractFromEach(float* values, size_t n, float h)
{
    typedef int ParticleMask __attribute__((vector_size(16)));
    ParticleMask below = {0, 0, 0, 0};
    size_t k = 0;
    for (; k + 4 <= n; k += 4)
    {
        const ParticleLanes lanes = LoadParticleLanes(values + k) - h;
        StoreParticleLanes(values + k, lanes);
        below |= lanes < 0.0f;
    }
    bool any = (below[0] | below[1] | below[2] | below[3]) != 0;
    for (; k < n; ++k)
    {
        values[k] -= h;
        any |= values[k] < 0.0f;
    }
    return any;
}
