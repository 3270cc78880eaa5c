#pragma once

// The scene's wind zones on the particles' velocity, scaled by one multiplier: a directional zone
// pushes along its axis everywhere, a spherical one towards its centre, fading to 0 at its radius.
// The zones are taken into the state on the main thread before the jobs and dropped after them.

#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Serialize/SerializeTraits.h"

class ParticleSystemParticles;
struct ParticleSystemReadOnlyState;
struct ParticleSystemState;

class ExternalForcesModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(ExternalForcesModule)

    ExternalForcesModule() : ParticleSystemModule(false) {}

    float GetMultiplier() const { return m_Multiplier; }
    void SetMultiplier(float value) { m_Multiplier = value; }

    // Main thread: one record per zone of the wind zone list, the pulse at the time since the level
    // loaded.
    static void CollectWindZones(ParticleSystemState& state);
    static void ReleaseWindZones(ParticleSystemState& state);
    void ApplyStep(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state, ParticleSystemParticles& particles,
                   size_t first, size_t end, float dt) const;

private:
    float m_Multiplier = 1.0f;
};
