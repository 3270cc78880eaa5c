#include "Runtime/Particles/ParticleSystem/RotationModule.h"

#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// The integral of one cubic ((a x + b) x + c) x + d from 0 to x.
float IntegrateCubic(const float* s, float x) { return (((s[0] * 0.25f * x + s[1] / 3.0f) * x + s[2] * 0.5f) * x + s[3]) * x; }

// The integral of a two-cubic curve from 0 to t.
float IntegrateSplit(const CubicSplitCurve& curve, float t)
{
    if (t <= curve.split)
        return IntegrateCubic(curve.segment0, t);
    return IntegrateCubic(curve.segment0, curve.split) + IntegrateCubic(curve.segment1, t - curve.split);
}
} // namespace

template<class TransferFunction>
void RotationModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_Curve, "curve");
}

template void RotationModule::Transfer(BinaryWriteTransfer& transfer);
template void RotationModule::Transfer(BinaryReadTransfer& transfer);
template void RotationModule::Transfer(TypeTreeTransfer& transfer);

void RotationModule::Update(ParticleSystemParticles& particles, size_t first, size_t end)
{
    if (!particles.UsesRotationalSpeed())
        return;
    for (size_t i = first; i < end; ++i)
    {
        const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
        const float r = ParticleStreamValue(particles.randomSeed[i], kParticleStreamRotation);
        particles.rotationalSpeed[i] += EvaluateModuleCurve(m_Curve, t, r);
    }
}

bool RotationModule::UpdateProcedural(ParticleSystemParticles& particles)
{
    const bool scalar = m_Curve.GetState() == kMinMaxCurveScalar;
    if (!scalar && !m_Curve.FastCurvesValid())
        return false;
    const bool twoCurves = m_Curve.GetState() == kMinMaxCurveTwoCurves || m_Curve.GetState() == kMinMaxCurveTwoScalars;
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
    {
        const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
        float integral;
        if (scalar)
            integral = m_Curve.GetScalar() * t;
        else
        {
            const float r = twoCurves ? ParticleStreamValue(particles.randomSeed[i], kParticleStreamRotation) : 1.0f;
            integral = (1.0f - r) * IntegrateSplit(m_Curve.GetMinFast(), t) + r * IntegrateSplit(m_Curve.GetMaxFast(), t);
        }
        particles.rotation[i] += particles.startLifetime[i] * integral;
    }
    return true;
}
