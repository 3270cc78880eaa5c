#pragma once

// Force over lifetime: three curves over the normalised age, times the step, added to the
// particles' velocity, optionally drawn afresh every frame from the module's own generator; in the
// analytic mode their single and double integrals move the particles.

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;
struct ParticleSystemReadOnlyState;
struct ParticleSystemState;

class ForceModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(ForceModule)

    ForceModule() : ParticleSystemModule(false) {}

    MinMaxCurve& GetX() { return m_X; }
    MinMaxCurve& GetY() { return m_Y; }
    MinMaxCurve& GetZ() { return m_Z; }
    const MinMaxCurve& GetX() const { return m_X; }
    const MinMaxCurve& GetY() const { return m_Y; }
    const MinMaxCurve& GetZ() const { return m_Z; }
    bool GetRandomizePerFrame() const { return m_RandomizePerFrame; }
    void SetRandomizePerFrame(bool value) { m_RandomizePerFrame = value; }
    bool GetInWorldSpace() const { return m_InWorldSpace; }
    void SetInWorldSpace(bool value) { m_InWorldSpace = value; }

    // velocity += dt x the curves' vector for [first, end).
    void ApplyStep(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state, ParticleSystemParticles& particles,
                   size_t first, size_t end, float dt);
    // Every particle: position += startLifetime^2 x the double integral, velocity += startLifetime x
    // the integral at its age (per-frame randomisation plays no part).
    void ApplyProcedural(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state, ParticleSystemParticles& particles);
    // T^2 x the double integrals' ranges.
    MinMaxAABB BoundsContribution(const Matrix4x4f& localToWorld, float span) const;

private:
    MinMaxCurve m_X;
    MinMaxCurve m_Y;
    MinMaxCurve m_Z;
    bool m_InWorldSpace = false;
    bool m_RandomizePerFrame = false;
    XorshiftState m_Random = SeededXorshiftState(0);
};
