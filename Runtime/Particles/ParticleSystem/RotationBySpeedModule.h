#pragma once

// Angular speed by speed: every step adds the curve at the particle's speed, mapped from the range
// onto [0, 1], to its angular speed (only while the particles carry angular speeds).

#include "Runtime/Math/Vector2.h"
#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;

class RotationBySpeedModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(RotationBySpeedModule)

    RotationBySpeedModule() : ParticleSystemModule(false) {}
    // range.y at least range.x + 0.001.
    void CheckConsistency();
    void Update(ParticleSystemParticles& particles, size_t first, size_t end);

    MinMaxCurve& GetCurve() { return m_Curve; }
    const MinMaxCurve& GetCurve() const { return m_Curve; }
    Vector2f& GetRange() { return m_Range; }

private:
    MinMaxCurve m_Curve;
    Vector2f m_Range = Vector2f(0.0f, 1.0f);
};
