#pragma once

// The particle code's small shared helpers: the per-particle random streams, the seed counter,
// the mapping of a value range onto [0, 1] and the module-space conversion.

#include <cstdint>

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
