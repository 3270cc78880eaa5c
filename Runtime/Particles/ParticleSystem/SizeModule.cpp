/*
 * Scales the draw sizes handed in by a curve read at each particle's normalised age. Update
 * multiplies in place over [first, end), so it adds to the factors already in the array, and it
 * only reads the particles.
 */
#include "Runtime/Particles/ParticleSystem/SizeModule.h"

#include <algorithm>

#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void SizeModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_Curve, "curve");
}

template void SizeModule::Transfer(BinaryWriteTransfer& transfer);
template void SizeModule::Transfer(BinaryReadTransfer& transfer);
template void SizeModule::Transfer(TypeTreeTransfer& transfer);

void SizeModule::Update(const ParticleSystemParticles& particles, float* sizes, size_t first, size_t end)
{
    for (size_t i = first; i < end; ++i)
    {
        const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
        // The random input comes from the particle's own seed, not from a running generator, so it
        // doesn't depend on the order of the loop.
        const float r = ParticleStreamValue(particles.randomSeed[i], kParticleStreamSize);
        sizes[i] *= std::max(EvaluateModuleCurve(m_Curve, t, r), 0.0f);
    }
}
