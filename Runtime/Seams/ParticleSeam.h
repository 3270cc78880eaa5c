#pragma once

#include "Runtime/Math/Random.h"
#include "Runtime/Seams/Seam.h"

// The legacy particle emitters. Filled by the particle subsystem when they are built.
class ParticleSeam
{
public:
    virtual ~ParticleSeam() = default;

    virtual void UpdateAllParticleEmitters() {}
    // Generators 0..3 of the legacy particle emitters.
    virtual void SetEmitterRandomState(int index, const XorshiftState& state) {}
};
