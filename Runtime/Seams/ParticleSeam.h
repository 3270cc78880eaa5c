#pragma once

#include "Runtime/Math/Random.h"
#include "Runtime/Seams/Seam.h"

class BinaryReadTransfer;
class ChannelBindings;
struct BatchInstanceData;
class BinaryWriteTransfer;
class TypeTreeTransfer;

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

    // Script-facing Gradient records (a managed Gradient holds one): whether the code exists (absent:
    // managed gradients get no record and script fields of the type are left out of every transfer),
    // a new default record, its release, and its own nodes inside the caller's "GradientNEW" node.
    virtual bool HasGradientRecords() { return false; }
    virtual void* CreateGradientRecord() { return nullptr; }
    virtual void DestroyGradientRecord(void* record) {}
    virtual void TransferGradientRecord(void* record, TypeTreeTransfer& transfer) {}
    virtual void TransferGradientRecord(void* record, BinaryReadTransfer& transfer) {}
    virtual void TransferGradientRecord(void* record, BinaryWriteTransfer& transfer) {}

    // The particle-system renderer's batch routine (the draw batcher's collected entries).
    virtual void ParticleSystemRendererDrawBatch(const BatchInstanceData* items, int count,
                                                 const ChannelBindings& channels)
    {
    }
};
