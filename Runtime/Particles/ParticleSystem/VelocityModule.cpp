/*
 * Adds a curve-driven velocity to particles in one of two ways. ApplyStep adds only to
 * animatedVelocity and leaves the positions alone, whereas ApplyProcedural also adds the
 * displacement built up since birth, found from the curves' integrals. Both first ask whether the
 * module's space differs from the simulation space and rotate the vectors only then.
 * BoundsContribution gives the matching extent.
 */
#include "Runtime/Particles/ParticleSystem/VelocityModule.h"

#include "Runtime/Particles/ParticleSystem/ParticleAxisCurves.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemReadOnlyState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Particles/ParticleSystem/PiecewiseCubicCurve.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void VelocityModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_X, "x");
    transfer.Transfer(m_Y, "y");
    transfer.Transfer(m_Z, "z");
    transfer.Transfer(m_InWorldSpace, "inWorldSpace");
    transfer.Align();
}

template void VelocityModule::Transfer(BinaryWriteTransfer& transfer);
template void VelocityModule::Transfer(BinaryReadTransfer& transfer);
template void VelocityModule::Transfer(TypeTreeTransfer& transfer);

void VelocityModule::ApplyStep(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state,
                               ParticleSystemParticles& particles, size_t first, size_t end)
{
    Matrix4x4f m;
    // The simulation space is world space unless the particles move with the transform. The matrix
    // is used only when convert is true.
    const bool convert = ModuleSpaceMatrix(m, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld);
    MinMaxCurve* curves[3] = {&m_X, &m_Y, &m_Z};
    if (convert)
        ForEachAxisCurveValue(curves, particles, first, end, kParticleStreamVelocity,
                              [&](size_t i, const Vector3f& v) { particles.animatedVelocity[i] += m.MultiplyVector3(v); });
    else
        ForEachAxisCurveValue(curves, particles, first, end, kParticleStreamVelocity,
                              [&](size_t i, const Vector3f& v) { particles.animatedVelocity[i] += v; });
}

void VelocityModule::ApplyProcedural(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state,
                                     ParticleSystemParticles& particles)
{
    Matrix4x4f m;
    const bool convert = ModuleSpaceMatrix(m, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld);
    MinMaxCurve* curves[3] = {&m_X, &m_Y, &m_Z};
    // Built once before the loop, since the integrals depend on the curves and not on a particle.
    AxisIntegrals integrals(curves, false);
    ForEachProceduralParticle(particles, kParticleStreamVelocity, [&](size_t i, float L, float t, const Vector3f& r) {
        // The integral runs over normalised age, so the start lifetime scales it to real time: a
        // constant 2 at t = 0.5 with L = 5 gives 1 * 5 = 5 units, the same as 2 for 2.5 seconds.
        const Vector3f moved = integrals.Evaluate(t, r) * L;
        // Uses the same t and r as the integral, so the velocity belongs to the same curve as the
        // displacement.
        const Vector3f value(EvaluateMinMaxCurve(m_X, t, r.x), EvaluateMinMaxCurve(m_Y, t, r.y), EvaluateMinMaxCurve(m_Z, t, r.z));
        // Adds to the position already stored, so the particle's starting point must be in place
        // before this call.
        particles.position[i] += convert ? m.MultiplyVector3(moved) : moved;
        particles.animatedVelocity[i] += convert ? m.MultiplyVector3(value) : value;
    });
}

MinMaxAABB VelocityModule::BoundsContribution(const Matrix4x4f& localToWorld, float span) const
{
    const MinMaxCurve* curves[3] = {&m_X, &m_Y, &m_Z};
    return AxisCurveBounds(curves, m_InWorldSpace, localToWorld, span, false);
}
