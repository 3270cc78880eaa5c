/*
 * Adds a speed-dependent amount to the angular speed of a span of particles. Update turns the
 * range into a scale and offset once, then looks up the curve for each particle; CheckConsistency
 * keeps the range wide enough for that mapping.
 */
#include "Runtime/Particles/ParticleSystem/RotationBySpeedModule.h"

#include <algorithm>

#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void RotationBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_Curve, "curve");
    transfer.Transfer(m_Range, "range", kParticleRangeNodeFlag);
}

template void RotationBySpeedModule::Transfer(BinaryWriteTransfer& transfer);
template void RotationBySpeedModule::Transfer(BinaryReadTransfer& transfer);
template void RotationBySpeedModule::Transfer(TypeTreeTransfer& transfer);

// Only the upper bound moves: (2, 2) becomes (2, 2.001) and (5, 1) becomes (5, 5.001).
void RotationBySpeedModule::CheckConsistency() { m_Range.y = std::max(m_Range.y, m_Range.x + kParticleRangeMinimumSpan); }

void RotationBySpeedModule::Update(ParticleSystemParticles& particles, size_t first, size_t end)
{
    if (!particles.UsesRotationalSpeed())
        return;
    float scale, offset;
    RangeToUnit(m_Range.x, m_Range.y, scale, offset);
    for (size_t i = first; i < end; ++i)
    {
        // The two velocities are summed as vectors before the length is taken, so opposite parts
        // cancel: 3 and -3 along x give speed 0.
        const float s = SpeedFraction(Magnitude(particles.velocity[i] + particles.animatedVelocity[i]), scale, offset);
        const float r = ParticleStreamValue(particles.randomSeed[i], kParticleStreamRotationBySpeed);
        particles.rotationalSpeed[i] += EvaluateModuleCurve(m_Curve, s, r);
    }
}
