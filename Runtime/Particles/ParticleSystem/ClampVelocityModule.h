#pragma once

// Limit velocity over lifetime: the speed, or each axis, held below curves over the normalised age,
// the excess taken off by dampen at each step. Loaded and stored here; its step comes with the next
// modules.

#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ClampVelocityModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(ClampVelocityModule)

    ClampVelocityModule() : ParticleSystemModule(false) {}

    // dampen within [0, 1], the curves' fast forms rebuilt.
    void CheckConsistency();
    float GetDampen() const { return m_Dampen; }

private:
    MinMaxCurve m_X;
    MinMaxCurve m_Y;
    MinMaxCurve m_Z;
    MinMaxCurve m_Magnitude;
    bool m_InWorldSpace = false;
    bool m_SeparateAxis = false;
    float m_Dampen = 1.0f;
};
