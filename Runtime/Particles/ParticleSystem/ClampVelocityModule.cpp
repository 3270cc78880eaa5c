/*
 * Lowers the velocity of particles from first up to end where it exceeds a limit read from curves.
 * ApplyStep takes one of three paths: a limit per axis, one constant speed limit, or a speed limit
 * evaluated for each particle. The limit acts on the sum of velocity and animatedVelocity, so the
 * step's animated velocity has to be in place before the call. CheckConsistency keeps dampen in
 * range and rebuilds the curves that ApplyStep evaluates.
 */
#include "Runtime/Particles/ParticleSystem/ClampVelocityModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Particles/ParticleSystem/ParticleAxisCurves.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemReadOnlyState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemState.h"

#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void ClampVelocityModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_X, "x");
    transfer.Transfer(m_Y, "y");
    transfer.Transfer(m_Z, "z");
    transfer.Transfer(m_Magnitude, "magnitude");
    transfer.Transfer(m_SeparateAxis, "separateAxis");
    transfer.Transfer(m_InWorldSpace, "inWorldSpace");
    // Pads after the two bools so that the float starts on a four-byte boundary. Reading and
    // writing share this sequence, so moving a field changes the stored layout.
    transfer.Align();
    transfer.Transfer(m_Dampen, "dampen");
}

template void ClampVelocityModule::Transfer(BinaryWriteTransfer& transfer);
template void ClampVelocityModule::Transfer(BinaryReadTransfer& transfer);
template void ClampVelocityModule::Transfer(TypeTreeTransfer& transfer);

void ClampVelocityModule::CheckConsistency()
{
    // NaN lands on 0.
    m_Dampen = m_Dampen >= 0.0f ? std::min(m_Dampen, 1.0f) : 0.0f;
    for (MinMaxCurve* curve : {&m_X, &m_Y, &m_Z, &m_Magnitude})
        RebuildMinMaxCurve(*curve);
}

void ClampVelocityModule::ApplyStep(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state,
                                    ParticleSystemParticles& particles, size_t first, size_t end)
{
    const float dampen = m_Dampen;
    // With limit 4 and dampen 0.25, a speed of 10 becomes 4 * 0.25 + 10 * 0.75 = 8.5. Dampen 1
    // cuts straight to the limit, 0 leaves the speed as it is.
    auto limited = [dampen](float a, float limit) { return a > limit ? limit * dampen + a * (1.0f - dampen) : a; };
    if (m_SeparateAxis)
    {
        Matrix4x4f into, back;
        const bool convert = ModuleSpaceMatrixPair(into, back, !settings.moveWithTransform, m_InWorldSpace, state.localToWorld);
        for (size_t i = first; i < end; ++i)
        {
            const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
            const Vector3f r = ParticleStreamDraws(particles.randomSeed[i], kParticleStreamClampVelocity);
            Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
            if (convert)
                v = into.MultiplyVector3(v);
            const float limits[3] = {EvaluateMinMaxCurve(m_X, t, r.x), EvaluateMinMaxCurve(m_Y, t, r.y), EvaluateMinMaxCurve(m_Z, t, r.z)};
            for (int axis = 0; axis < 3; ++axis)
            {
                // The absolute value is limited and the sign put back after, so one limit bounds
                // both directions of the axis.
                const float magnitude = limited(std::fabs(v[axis]), limits[axis]);
                v[axis] = v[axis] >= 0.0f ? magnitude : -magnitude;
            }
            if (convert)
                v = back.MultiplyVector3(v);
            // Velocity 3 with animated velocity 5, limit 6 and dampen 1: the total 8 becomes 6,
            // and 1 is stored.
            particles.velocity[i] = v - particles.animatedVelocity[i];
        }
        return;
    }
    auto clamp = [&](size_t i, float limit) {
        const Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
        const float speed = Magnitude(v);
        // A total too short to divide by gets no direction, which makes the new total zero.
        const Vector3f n = speed > kParticleShortVector ? v / speed : Vector3f(0.0f, 0.0f, 0.0f);
        particles.velocity[i] = n * limited(speed, limit) - particles.animatedVelocity[i];
    };
    const int limitState = m_Magnitude.GetState();
    // A constant limit needs neither the particle's age nor a random draw.
    if (limitState == kMinMaxCurveScalar)
    {
        for (size_t i = first; i < end; ++i)
            clamp(i, m_Magnitude.GetScalar());
        return;
    }
    // Only two curves or two constants draw the particle's place between them.
    const bool drawn = limitState == kMinMaxCurveTwoCurves || limitState == kMinMaxCurveTwoScalars;
    for (size_t i = first; i < end; ++i)
    {
        const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
        const float r = drawn ? ParticleStreamValue(particles.randomSeed[i], kParticleStreamClampVelocity) : 1.0f;
        clamp(i, EvaluateModuleCurve(m_Magnitude, t, r));
    }
}
