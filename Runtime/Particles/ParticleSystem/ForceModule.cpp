/*
 * Applies a force given by three axis curves, in one of two ways. ApplyStep adds force times dt to
 * the velocity and leaves the position alone, while ApplyProcedural adds the integrated curves to
 * both position and velocity without stepping. Both rotate the result into the particles' space
 * when the module's space differs, so a change to one usually needs its match in the other.
 */
#include "Runtime/Particles/ParticleSystem/ForceModule.h"

#include "Runtime/Particles/ParticleSystem/ParticleAxisCurves.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemReadOnlyState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Particles/ParticleSystem/PiecewiseCubicCurve.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void ForceModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_X, "x");
    transfer.Transfer(m_Y, "y");
    transfer.Transfer(m_Z, "z");
    transfer.Transfer(m_InWorldSpace, "inWorldSpace");
    transfer.Transfer(m_RandomizePerFrame, "randomizePerFrame");
    // The two flags before this are single bytes, so the stream is brought back to its alignment
    // for whatever follows.
    transfer.Align();
}

template void ForceModule::Transfer(BinaryWriteTransfer& transfer);
template void ForceModule::Transfer(BinaryReadTransfer& transfer);
template void ForceModule::Transfer(TypeTreeTransfer& transfer);

void ForceModule::ApplyStep(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state, ParticleSystemParticles& particles,
                            size_t first, size_t end, float dt)
{
    Matrix4x4f m;
    const bool convert = ModuleSpaceMatrix(m, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld);
    // The matrix is used only when convert is set. A force is a direction, so it goes through
    // MultiplyVector3, which leaves out the translation.
    auto add = [&](size_t i, const Vector3f& v) { particles.velocity[i] += (convert ? m.MultiplyVector3(v) : v) * dt; };
    if (!m_RandomizePerFrame)
    {
        MinMaxCurve* curves[3] = {&m_X, &m_Y, &m_Z};
        ForEachAxisCurveValue(curves, particles, first, end, kParticleStreamForce, add);
        return;
    }
    for (size_t i = first; i < end; ++i)
    {
        const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
        // Separate statements fix the draw order as x, y, z; C++ leaves the evaluation order of
        // function arguments open, so drawing inside the call could assign the values differently.
        const float rx = XorshiftUnitFloat(XorshiftNext(m_Random));
        const float ry = XorshiftUnitFloat(XorshiftNext(m_Random));
        const float rz = XorshiftUnitFloat(XorshiftNext(m_Random));
        add(i, Vector3f(EvaluateMinMaxCurve(m_X, t, rx), EvaluateMinMaxCurve(m_Y, t, ry), EvaluateMinMaxCurve(m_Z, t, rz)));
    }
}

void ForceModule::ApplyProcedural(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state,
                                  ParticleSystemParticles& particles)
{
    Matrix4x4f m;
    const bool convert = ModuleSpaceMatrix(m, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld);
    MinMaxCurve* curves[3] = {&m_X, &m_Y, &m_Z};
    AxisIntegrals once(curves, false);
    AxisIntegrals twice(curves, true);
    // The curves run over normalised age, so each integration over time brings in a factor of L.
    // For a constant force of 2, L of 4 and t of 0.5, the velocity gains 1 * 4 = 4 and the
    // position 0.25 * 16 = 4, as 2 seconds at that force should give.
    ForEachProceduralParticle(particles, kParticleStreamForce, [&](size_t i, float L, float t, const Vector3f& r) {
        const Vector3f moved = twice.Evaluate(t, r) * (L * L);
        const Vector3f gained = once.Evaluate(t, r) * L;
        particles.position[i] += convert ? m.MultiplyVector3(moved) : moved;
        particles.velocity[i] += convert ? m.MultiplyVector3(gained) : gained;
    });
}

// Works from the curves, the matrix and the span alone, so the box does not depend on which
// particles are alive.
MinMaxAABB ForceModule::BoundsContribution(const Matrix4x4f& localToWorld, float span) const
{
    const MinMaxCurve* curves[3] = {&m_X, &m_Y, &m_Z};
    return AxisCurveBounds(curves, m_InWorldSpace, localToWorld, span, true);
}
