/*
 * Scales the draw sizes handed in by a curve read at each particle's speed. Update derives the
 * scale and offset of the speed range once, then multiplies into the caller's array, so factors
 * already in it are kept. The particles themselves are only read.
 */
#include "Runtime/Particles/ParticleSystem/SizeBySpeedModule.h"

#include <algorithm>

#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void SizeBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_Curve, "curve");
    transfer.Transfer(m_Range, "range", kParticleRangeNodeFlag);
}

template void SizeBySpeedModule::Transfer(BinaryWriteTransfer& transfer);
template void SizeBySpeedModule::Transfer(BinaryReadTransfer& transfer);
template void SizeBySpeedModule::Transfer(TypeTreeTransfer& transfer);

// Only the lower bound gives way: a range of (5, 2) becomes (1.999, 2), so the span stays
// positive.
void SizeBySpeedModule::CheckConsistency() { m_Range.x = std::min(m_Range.x, m_Range.y - kParticleRangeMinimumSpan); }

void SizeBySpeedModule::Update(const ParticleSystemParticles& particles, float* sizes, size_t first, size_t end)
{
    float scale, offset;
    RangeToUnit(m_Range.x, m_Range.y, scale, offset);
    for (size_t i = first; i < end; ++i)
    {
        const float s = SpeedFraction(Magnitude(particles.velocity[i] + particles.animatedVelocity[i]), scale, offset);
        const float r = ParticleStreamValue(particles.randomSeed[i], kParticleStreamSizeBySpeed);
        // A negative curve value counts as 0, so a size is never flipped in sign.
        sizes[i] *= std::max(EvaluateModuleCurve(m_Curve, s, r), 0.0f);
    }
}
