/*
 * Tints the drawn colours of a range of particles by age: the sample at a particle's normalised
 * age is multiplied into the caller's array, so tints applied there earlier still count.
 */
#include "Runtime/Particles/ParticleSystem/ColorModule.h"

#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void ColorModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_Gradient, "gradient");
}

template void ColorModule::Transfer(BinaryWriteTransfer& transfer);
template void ColorModule::Transfer(BinaryReadTransfer& transfer);
template void ColorModule::Transfer(TypeTreeTransfer& transfer);

void ColorModule::Update(const ParticleSystemParticles& particles, ColorRGBA32* colors, size_t first, size_t end) const
{
    const MinMaxGradientEvaluator gradient(m_Gradient);
    for (size_t i = first; i < end; ++i)
    {
        const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
        // Taken from the seed under this module's own stream, so a random gradient pick holds
        // still while the particle ages.
        const uint32_t w = ParticleStreamByte(particles.randomSeed[i], kParticleStreamColor);
        colors[i] = MultiplyColor(colors[i], gradient.Evaluate(t, w));
    }
}
