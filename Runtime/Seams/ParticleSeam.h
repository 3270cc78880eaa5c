#pragma once

#include "Runtime/Math/Random.h"
#include "Runtime/Seams/Seam.h"

class ChannelBindings;
struct BatchInstanceData;

// Particle systems and the legacy particle emitters. Filled by the particle subsystem when it is
// built.
class ParticleSeam
{
public:
    virtual ~ParticleSeam() = default;

    // The update jobs start (ParticleSystemBeginUpdateAll) and end (ParticleSystemEndUpdateAll).
    virtual void BeginUpdateAll() {}
    virtual void EndUpdateAll() {}
    virtual void UpdateAllParticleEmitters() {}
    // Generators 0..3 of the legacy particle emitters.
    virtual void SetEmitterRandomState(int index, const XorshiftState& state) {}

    // The particle-system renderer's batch routine (the draw batcher's collected entries).
    virtual void ParticleSystemRendererDrawBatch(const BatchInstanceData* items, int count,
                                                 const ChannelBindings& channels)
    {
    }
};
