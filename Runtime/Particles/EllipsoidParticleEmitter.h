#pragma once

// The legacy emitter that scatters particles through an ellipsoid shell around the emitter, in
// world units along the emitter's axes (the transform's scale does not enter).

#include "Runtime/Particles/ParticleEmitter.h"

class EllipsoidParticleEmitter : public ParticleEmitter
{
public:
    static constexpr int kClassID = kClassEllipsoidParticleEmitter;

    EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : ParticleEmitter(label, mode) {}
    ~EllipsoidParticleEmitter() override;
    int GetClassID() const override { return kClassID; }
    // The emitter's fields, align, m_Ellipsoid, m_MinEmitterRange.
    DECLARE_OBJECT_SERIALIZE()

    void SetupParticles(LegacyParticleArray& particles, const Vector3f& baseVelocity, const Matrix3x3f& rotation, size_t firstIndex) override;
    void InitParticle(LegacyParticle& particle, const Vector3f& baseVelocity, const Matrix3x3f& rotation, float frameDeltaTime) const;

    Vector3f m_Ellipsoid = Vector3f(1.0f, 1.0f, 1.0f);
    // The inner edge of the shell as fed to the cube root: 0 fills the ellipsoid, 1 is its surface.
    float m_MinEmitterRange = 0.0f;
};

void RegisterEllipsoidParticleEmitterClassID();
