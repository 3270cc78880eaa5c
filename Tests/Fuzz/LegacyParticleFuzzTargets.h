#pragma once

// The legacy particle components' stored forms: read, written back, and the written bytes read
// again must write the same bytes.

#include <cstddef>
#include <cstdint>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/MeshParticleEmitter.h"
#include "Runtime/Particles/ParticleAnimator.h"
#include "Runtime/Particles/ParticleRenderer.h"
#include "Runtime/Particles/WorldParticleCollider.h"

namespace LegacyParticleFuzz
{
template<class T>
int ReadStably(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    return RecordTransferTest::ReadStably<T>(data, size);
}

inline int FuzzEllipsoidParticleEmitterRead(const uint8_t* data, size_t size) { return ReadStably<EllipsoidParticleEmitter>(data, size); }
inline int FuzzMeshParticleEmitterRead(const uint8_t* data, size_t size) { return ReadStably<MeshParticleEmitter>(data, size); }
inline int FuzzParticleAnimatorRead(const uint8_t* data, size_t size) { return ReadStably<ParticleAnimator>(data, size); }
inline int FuzzWorldParticleColliderRead(const uint8_t* data, size_t size) { return ReadStably<WorldParticleCollider>(data, size); }
inline int FuzzParticleRendererRead(const uint8_t* data, size_t size) { return ReadStably<ParticleRenderer>(data, size); }
} // namespace LegacyParticleFuzz
