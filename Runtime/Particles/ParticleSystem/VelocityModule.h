#pragma once

// Velocity over lifetime: three curves over the normalised age added to each step's animated
// velocity, in the module's space; in the analytic mode their integral moves the particles.

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;
struct ParticleSystemReadOnlyState;
struct ParticleSystemState;

class VelocityModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(VelocityModule)

    VelocityModule() : ParticleSystemModule(false) {}

    MinMaxCurve& GetX() { return m_X; }
    MinMaxCurve& GetY() { return m_Y; }
    MinMaxCurve& GetZ() { return m_Z; }
    const MinMaxCurve& GetX() const { return m_X; }
    const MinMaxCurve& GetY() const { return m_Y; }
    const MinMaxCurve& GetZ() const { return m_Z; }
    bool GetInWorldSpace() const { return m_InWorldSpace; }
    void SetInWorldSpace(bool value) { m_InWorldSpace = value; }

    // animatedVelocity += the curves' vector for [first, end).
    void ApplyStep(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state, ParticleSystemParticles& particles,
                   size_t first, size_t end);
    // Every particle: position += startLifetime x the curves' integral at its age, animatedVelocity
    // += the curves' value.
    void ApplyProcedural(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state, ParticleSystemParticles& particles);
    // The displacement box over a span T: T x the integrals' ranges, in the simulation space of
    // localToWorld's local side.
    MinMaxAABB BoundsContribution(const Matrix4x4f& localToWorld, float span) const;

private:
    MinMaxCurve m_X;
    MinMaxCurve m_Y;
    MinMaxCurve m_Z;
    bool m_InWorldSpace = false;
    XorshiftState m_Random = SeededXorshiftState(0);
};
