#pragma once

// Size over lifetime: multiplies each drawn size by the curve at the particle's normalised age
// (negative values hide it). Runs in the render-time pass; the stored size stays.

#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;

class SizeModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(SizeModule)

    SizeModule() : ParticleSystemModule(false) {}
    void Update(const ParticleSystemParticles& particles, float* sizes, size_t first, size_t end);

    MinMaxCurve& GetCurve() { return m_Curve; }
    const MinMaxCurve& GetCurve() const { return m_Curve; }

private:
    MinMaxCurve m_Curve;
};
