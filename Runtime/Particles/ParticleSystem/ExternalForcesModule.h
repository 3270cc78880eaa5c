#pragma once

// The scene's wind zones on the particles, scaled by one multiplier. Loaded and stored here; its
// step comes with the next modules.

#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Serialize/SerializeTraits.h"

class ExternalForcesModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(ExternalForcesModule)

    ExternalForcesModule() : ParticleSystemModule(false) {}

    float GetMultiplier() const { return m_Multiplier; }

private:
    float m_Multiplier = 1.0f;
};
