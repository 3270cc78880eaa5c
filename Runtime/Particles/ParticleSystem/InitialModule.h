#pragma once

// The start values of new particles (lifetime, speed, colour, size, rotation), the gravity the
// simulation adds and the most particles a system holds. Always enabled. Its generator draws the
// start values and the particles' seeds; it is not stored.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"

class ParticleSystemParticles;
struct ParticleSystemReadOnlyState;
struct ParticleSystemState;
struct ParticleEmissionRecord;

class InitialModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE_NO_PPTR(InitialModule)

    InitialModule();

    // startLifetime's scalar within [0.05, 1e8], startSize's at least 0 (both rebuilt), the
    // particle limit at least 0.
    void CheckConsistency();
    // The generator seeded from the system's seed, or from NextParticleSeed when that is 0.
    void Seed(const ParticleSystemReadOnlyState& settings);

    // Start values of particles [from, count) born at system time t, placed at M's translation
    // flying along M's +z (unit direction; the speed is applied by the spawn).
    void Start(ParticleSystemParticles& particles, const Matrix4x4f& m, size_t from, float t, float length);
    // Gravity over h for [from, to), then the step's animated velocity and rotational speed reset.
    void Update(ParticleSystemParticles& particles, size_t from, size_t to, float h, const Vector3f& gravity) const;
    // The captured physics gravity times the modifier, in local space when the system is.
    Vector3f GetGravity(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state) const;
    // The procedural rebuild of one emission record: appends the record's particles still alive.
    void StartProcedural(ParticleSystemParticles& particles, const ParticleEmissionRecord& record, const Matrix4x4f& m, float length);

    MinMaxCurve& GetLifeTimeCurve() { return m_Lifetime; }
    MinMaxCurve& GetSpeedCurve() { return m_Speed; }
    MinMaxGradient& GetColor() { return m_Color; }
    MinMaxCurve& GetSizeCurve() { return m_Size; }
    MinMaxCurve& GetRotationCurve() { return m_Rotation; }
    const MinMaxCurve& GetLifeTimeCurve() const { return m_Lifetime; }
    const MinMaxCurve& GetSpeedCurve() const { return m_Speed; }
    const MinMaxCurve& GetSizeCurve() const { return m_Size; }
    float GetGravityModifier() const { return m_GravityModifier; }
    void SetGravityModifier(float value) { m_GravityModifier = value; }
    float GetInheritVelocity() const { return m_InheritVelocity; }
    void SetInheritVelocity(float value) { m_InheritVelocity = value; }
    int GetMaxNumParticles() const { return m_MaxNumParticles; }
    void SetMaxNumParticles(int value) { m_MaxNumParticles = value; }
    const XorshiftState& GetRandom() const { return m_Random; }

private:
    struct StartValues
    {
        ColorRGBA32 color;
        float size, life, angle;
    };
    StartValues DrawStartValues(float u);

    MinMaxCurve m_Lifetime;
    MinMaxCurve m_Speed;
    MinMaxGradient m_Color;
    MinMaxCurve m_Size;
    MinMaxCurve m_Rotation;
    float m_GravityModifier = 0.0f;
    float m_InheritVelocity = 0.0f;
    int m_MaxNumParticles = 1000;
    XorshiftState m_Random = SeededXorshiftState(0);
};
