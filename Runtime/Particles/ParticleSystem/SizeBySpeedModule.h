#pragma once

// Size by speed: multiplies each drawn size by the curve at the particle's speed, mapped from the
// range onto [0, 1]. Runs in the render-time pass.

#include "Runtime/Math/Vector2.h"
#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;

class SizeBySpeedModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(SizeBySpeedModule)

    SizeBySpeedModule() : ParticleSystemModule(false) {}
    // range.x at most range.y - 0.001.
    void CheckConsistency();
    void Update(const ParticleSystemParticles& particles, float* sizes, size_t first, size_t end);

    MinMaxCurve& GetCurve() { return m_Curve; }
    const MinMaxCurve& GetCurve() const { return m_Curve; }
    Vector2f& GetRange() { return m_Range; }

private:
    MinMaxCurve m_Curve;
    Vector2f m_Range = Vector2f(0.0f, 1.0f);
};
