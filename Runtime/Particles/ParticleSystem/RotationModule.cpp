/*
 * Turns a curve over normalised age into particle rotation in two ways. Update adds the curve's
 * value to the angular speed at each step, while UpdateProcedural skips the stepping and adds the
 * whole angle reached at the current age, from the curve's integral. Both blend by the same
 * seed-derived stream value.
 */
#include "Runtime/Particles/ParticleSystem/RotationModule.h"

#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Particles/ParticleSystem/PiecewiseCubicCurve.h"
#include "Runtime/Serialize/SerializeUtility.h"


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

void RotationModule::UpdateProcedural(ParticleSystemParticles& particles)
{
    // The two-cubic fast curves when valid, else the piecewise forms of the curves.
    const bool fast = m_Curve.FastCurvesValid();
    // These are copies because the integration rewrites coefficients in place; integrating the
    // members would spoil the curve for later calls.
    CubicSplitCurve splitMax = m_Curve.GetMaxFast(), splitMin = m_Curve.GetMinFast();
    PiecewiseCubicCurve max, min;
    if (fast)
    {
        IntegrateSplitCurve(splitMax);
        IntegrateSplitCurve(splitMin);
    }
    else
    {
        // max and min hold nothing until this call, so the evaluation below reads them only when
        // fast is false.
        BuildPiecewisePair(max, min, m_Curve);
        IntegratePiecewise(max);
        IntegratePiecewise(min);
    }
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
    {
        const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
        const float r = ParticleStreamValue(particles.randomSeed[i], kParticleStreamRotation);
        const float high = fast ? EvaluateIntegratedSplit(splitMax, t) : EvaluateIntegratedPiecewise(max, t);
        const float low = fast ? EvaluateIntegratedSplit(splitMin, t) : EvaluateIntegratedPiecewise(min, t);
        // The integral runs over normalised age, so startLifetime turns it back into seconds: a
        // constant 2 radians per second, a life of 4 and t = 0.5 give 4 x 1 = 4 radians.
        particles.rotation[i] += particles.startLifetime[i] * ((1.0f - r) * low + r * high);
    }
}
