#pragma once

// Colour over lifetime: multiplies each drawn colour by a gradient at the particle's normalised
// age. Runs in the render-time pass; the stored colour stays the start colour.

#include "Runtime/Particles/ParticleSystem/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;

class ColorModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(ColorModule)

    ColorModule() : ParticleSystemModule(false) {}
    void Update(const ParticleSystemParticles& particles, ColorRGBA32* colors, size_t first, size_t end) const;

    MinMaxGradient& GetGradient() { return m_Gradient; }

private:
    MinMaxGradient m_Gradient;
};
