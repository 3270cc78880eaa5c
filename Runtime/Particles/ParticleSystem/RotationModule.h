#pragma once

// Angular speed over lifetime: every step adds the curve at the particle's normalised age, in
// radians per second, to its angular speed (only while the particles carry angular speeds).

#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;

class RotationModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(RotationModule)

    RotationModule() : ParticleSystemModule(false) {}
    void Update(ParticleSystemParticles& particles, size_t first, size_t end);
    // The analytic rotation of the procedural rebuild: startLifetime x the integral of the curve
    // over the normalised age (the caller has checked that the curve fits the piecewise form).
    void UpdateProcedural(ParticleSystemParticles& particles);

    MinMaxCurve& GetCurve() { return m_Curve; }
    const MinMaxCurve& GetCurve() const { return m_Curve; }

private:
    MinMaxCurve m_Curve;
};
