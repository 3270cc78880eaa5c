#pragma once

// Sub-emitters: two systems each that emit at the birth, the collision and the death of this
// system's particles. Loaded and stored here; the sub-emission comes with the next modules.

#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

class ParticleSystem;

class SubModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE(SubModule)

    static constexpr int kSubEmitters = 6;

    SubModule() : ParticleSystemModule(false) {}

    // 0, 1 birth; 2, 3 collision; 4, 5 death.
    PPtr<ParticleSystem> GetSubEmitter(int index) const { return m_SubEmitters[index]; }

private:
    PPtr<ParticleSystem> m_SubEmitters[kSubEmitters];
};
