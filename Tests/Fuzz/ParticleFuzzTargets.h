#pragma once

// The particle system's and its renderer's stored forms: read, written back, and the written bytes read again must
// write the same bytes.

#include <cstddef>
#include <cstdint>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemRenderer.h"

namespace ParticleFuzz
{
template<class T>
int ReadStably(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    return RecordTransferTest::ReadStably<T>(data, size);
}

inline int FuzzParticleSystemRead(const uint8_t* data, size_t size) { return ReadStably<ParticleSystem>(data, size); }

inline int FuzzParticleSystemRendererRead(const uint8_t* data, size_t size) { return ReadStably<ParticleSystemRenderer>(data, size); }
} // namespace ParticleFuzz
