#pragma once

// Colour by speed: multiplies each drawn colour by a gradient at the particle's speed, mapped from
// the range onto [0, 1]. Runs in the render-time pass.

#include "Runtime/Math/Vector2.h"
#include "Runtime/Particles/ParticleSystem/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;

class ColorBySpeedModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(ColorBySpeedModule)

    ColorBySpeedModule() : ParticleSystemModule(false) {}
    // range.x at most range.y - 0.001.
    void CheckConsistency();
    void Update(const ParticleSystemParticles& particles, ColorRGBA32* colors, size_t first, size_t end) const;

    MinMaxGradient& GetGradient() { return m_Gradient; }
    Vector2f& GetRange() { return m_Range; }

private:
    MinMaxGradient m_Gradient;
    Vector2f m_Range = Vector2f(0.0f, 1.0f);
};
