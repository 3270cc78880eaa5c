#pragma once

// Sub-emitters: two systems each that emit at the birth, the collision and the death of this
// system's particles. A sub-emitter no longer emits by itself; its parent places particles in it at
// its particles' positions. In a job the sub-emissions are recorded and carried out on the main
// thread after the jobs; outside one they go straight into the sub-emitter's pending particles.

#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <cstddef>

class ParticleSystem;
class ParticleSystemParticles;
struct ParticleSubEmitterRecord;
struct ParticleSystemReadOnlyState;
struct ParticleSystemState;

class SubModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE(SubModule)

    static constexpr int kSubEmitters = 6;

    SubModule() : ParticleSystemModule(false) {}

    // 0, 1 birth; 2, 3 collision; 4, 5 death.
    PPtr<ParticleSystem> GetSubEmitter(int index) const { return m_SubEmitters[index]; }
    void SetSubEmitter(int index, PPtr<ParticleSystem> system) { m_SubEmitters[index] = system; }
    // The kind's references that resolve to a live system, in slot order (at most two).
    int GetEmitters(int kind, ParticleSystem* out[2]) const;
    // The birth trigger over [first, end) after a step of dt: every particle emits what the
    // sub-emitter emits over the part of its own duration that the step covers.
    static void Update(const ParticleSystemReadOnlyState& settings, ParticleSystemState& state, ParticleSystemParticles& particles,
                       size_t first, size_t end, float dt);

private:
    PPtr<ParticleSystem> m_SubEmitters[kSubEmitters];
};

// The sub-emission of particle index of kind into the sub-emitter of record slot, over the window
// [start, min(start + length, limit)] with the pair (interval, accumulator), which it carries on.
void TriggerSubEmitter(float& interval, float& accumulator, ParticleSubEmitterRecord& record, const ParticleSystemReadOnlyState& settings,
                       ParticleSystemState& state, const ParticleSystemParticles& particles, int kind, int slot, size_t index, float start,
                       float length, float limit);
// Fires the death sub-emitters of particle index, then removes it (the last particle takes its slot).
void KillParticleWithDeathEmitters(const ParticleSystemReadOnlyState& settings, ParticleSystemState& state, ParticleSystemParticles& particles,
                                   size_t index);
