#pragma once

#include "Runtime/Math/Random.h"
#include "Runtime/Seams/Seam.h"

class ChannelBindings;
struct BatchInstanceData;

// The legacy particle emitters and the particle-system renderer's batch routine. Filled by the
// particle subsystem when they are built.
class ParticleSeam
{
public:
    virtual ~ParticleSeam() = default;

    virtual void UpdateAllParticleEmitters() {}
    // Generators 0..3 of the legacy particle emitters.
    virtual void SetEmitterRandomState(int index, const XorshiftState& state) {}

    // The particle-system renderer's batch routine (the draw batcher's collected entries).
    virtual void ParticleSystemRendererDrawBatch(const BatchInstanceData* items, int count,
                                                 const ChannelBindings& channels)
    {
    }
};
