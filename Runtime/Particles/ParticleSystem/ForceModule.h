#pragma once

// Force over lifetime: three curves over the normalised age, times the step, added to the
// particles' velocity, optionally drawn afresh every frame. Loaded and stored here; its step comes
// with the next modules.

#include "Runtime/Math/Random.h"
#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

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

private:
    MinMaxCurve m_X;
    MinMaxCurve m_Y;
    MinMaxCurve m_Z;
    bool m_InWorldSpace = false;
    bool m_RandomizePerFrame = false;
    XorshiftState m_Random = SeededXorshiftState(0);
};
