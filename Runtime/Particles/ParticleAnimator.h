#pragma once

// The legacy particle animator: ages the emitter's particles and removes the dead ones, blends their
// colour through five keys over their life, damps, pushes and turns their velocity, moves them,
// grows their size, spins them and recomputes the emitter's bounds; destroys its game object once
// autodestruct is on and the particles are gone. Called by the emitter of its game object.

#include "Runtime/Particles/ParticleEmitter.h"

struct ColorRGBAf;

class ParticleAnimator : public Component
{
public:
    static constexpr int kClassID = kClassParticleAnimator;
    static constexpr int kColorKeys = 5;

    enum AutodestructState
    {
        kAutodestructOff = 0,
        kAutodestructArmed = 1,
        kAutodestructSeenParticles = 2,
    };

    ParticleAnimator(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleAnimator() override;
    int GetClassID() const override { return kClassID; }
    // "Does Animate Color?", align, the five colour keys, the axes, sizeGrow, the forces, damping
    // (clamped to 0 .. 1 after every transfer), stopSimulation and autodestruct as a bool.
    DECLARE_OBJECT_SERIALIZE()

    void Update(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt);
    bool ShouldAutoDestruct(const ParticleEmitterInfo& info) const;
    void UpdateParticles(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt);

    void GetColorAnimation(ColorRGBAf* colors) const;
    void SetColorAnimation(const ColorRGBAf* colors);
    bool GetAutodestruct() const { return m_Autodestruct != kAutodestructOff; }
    void SetAutodestruct(bool on) { m_Autodestruct = on ? kAutodestructArmed : kAutodestructOff; }
    int GetAutodestructState() const { return m_Autodestruct; }

    Vector3f worldRotationAxis = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f localRotationAxis = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f rndForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f force = Vector3f(0.0f, 0.0f, 0.0f);
    float damping = 1.0f;
    float sizeGrow = 0.0f;
    ColorRGBA32 colorAnimation[kColorKeys];
    bool doesAnimateColor = true;
    bool stopSimulation = false;

private:
    int m_Autodestruct = kAutodestructOff;
};

void RegisterParticleAnimatorClassID();
