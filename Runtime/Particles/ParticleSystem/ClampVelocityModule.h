#pragma once

// Limit velocity over lifetime: the speed, or each axis, held below curves over the normalised age,
// the excess taken off by dampen at each step. It works on the total velocity (velocity + the
// step's animated velocity) and writes the limited total back into velocity.

#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;
struct ParticleSystemReadOnlyState;
struct ParticleSystemState;

class ClampVelocityModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(ClampVelocityModule)

    ClampVelocityModule() : ParticleSystemModule(false) {}

    // dampen within [0, 1], the curves' fast forms rebuilt.
    void CheckConsistency();
    float GetDampen() const { return m_Dampen; }
    void SetDampen(float value) { m_Dampen = value; }
    MinMaxCurve& GetX() { return m_X; }
    MinMaxCurve& GetY() { return m_Y; }
    MinMaxCurve& GetZ() { return m_Z; }
    MinMaxCurve& GetMagnitude() { return m_Magnitude; }
    bool GetSeparateAxis() const { return m_SeparateAxis; }
    void SetSeparateAxis(bool value) { m_SeparateAxis = value; }
    bool GetInWorldSpace() const { return m_InWorldSpace; }
    void SetInWorldSpace(bool value) { m_InWorldSpace = value; }

    void ApplyStep(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state, ParticleSystemParticles& particles,
                   size_t first, size_t end);

private:
    MinMaxCurve m_X;
    MinMaxCurve m_Y;
    MinMaxCurve m_Z;
    MinMaxCurve m_Magnitude;
    bool m_InWorldSpace = false;
    bool m_SeparateAxis = false;
    float m_Dampen = 1.0f;
};
