#pragma once

// The particle system's stored form: read, written back, and the written bytes read again must
// write the same bytes.

#include <cstddef>
#include <cstdint>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"

namespace ParticleFuzz
{
inline int FuzzParticleSystemRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    auto* system = static_cast<ParticleSystem*>(ProduceObject<ParticleSystem>(kMemDefault, kCreateObjectDefault));
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *system, false);
    RecordTransferTest::CheckWritesStably<ParticleSystem>(written, false);
    DeleteObjectWithLabel(system);
    return 0;
}
} // namespace ParticleFuzz
