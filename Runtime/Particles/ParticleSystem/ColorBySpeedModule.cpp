/*
 * Tints the drawn colours of a range of particles in place: a particle's speed becomes a position
 * on the gradient, and the sampled colour is multiplied into what the array already holds, while
 * the particles are only read.
 */
#include "Runtime/Particles/ParticleSystem/ColorBySpeedModule.h"

#include <algorithm>

#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void ColorBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_Gradient, "gradient");
    transfer.Transfer(m_Range, "range", kParticleRangeNodeFlag);
}

template void ColorBySpeedModule::Transfer(BinaryWriteTransfer& transfer);
template void ColorBySpeedModule::Transfer(BinaryReadTransfer& transfer);
template void ColorBySpeedModule::Transfer(TypeTreeTransfer& transfer);

// The lower end gives way: a range of (5, 5) becomes (4.999, 5), which leaves RangeToUnit a span
// to map.
void ColorBySpeedModule::CheckConsistency() { m_Range.x = std::min(m_Range.x, m_Range.y - kParticleRangeMinimumSpan); }

void ColorBySpeedModule::Update(const ParticleSystemParticles& particles, ColorRGBA32* colors, size_t first, size_t end) const
{
    const MinMaxGradientEvaluator gradient(m_Gradient);
    float scale, offset;
    RangeToUnit(m_Range.x, m_Range.y, scale, offset);
    for (size_t i = first; i < end; ++i)
    {
        const float s = SpeedFraction(Magnitude(particles.velocity[i] + particles.animatedVelocity[i]), scale, offset);
        // Derived from the particle's seed, so its random pick within the gradient stays the same
        // from frame to frame.
        const uint32_t w = ParticleStreamByte(particles.randomSeed[i], kParticleStreamColorBySpeed);
        colors[i] = MultiplyColor(colors[i], gradient.Evaluate(s, w));
    }
}
