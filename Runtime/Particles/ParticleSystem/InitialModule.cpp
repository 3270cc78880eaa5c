/*
 * Gives new particles their start values and adds gravity to those in flight. Start and
 * StartProcedural take their random numbers from the one generator that Seed sets, through
 * DrawStartValues and then directly for the particle's own seed, so the order of draws decides the
 * result. Start fills slots that already exist, while StartProcedural appends a slot for each
 * particle that has time left. Update takes gravity as an argument, and GetGravity supplies it in
 * the space the particles are simulated in.
 */
#include "Runtime/Particles/ParticleSystem/InitialModule.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemReadOnlyState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
constexpr float kMinLifetime = 0.05f;
constexpr float kMaxLifetime = 1e8f;
// Below this squared length a step's gravity is not added.
constexpr float kMinGravityStep = 1e-8f;
} // namespace

InitialModule::InitialModule() : ParticleSystemModule(true) {}

template<class TransferFunction>
void InitialModule::Transfer(TransferFunction& transfer)
{
    m_Enabled = true;
    TransferBase(transfer);
    transfer.Transfer(m_Lifetime, "startLifetime");
    transfer.Transfer(m_Speed, "startSpeed");
    transfer.Transfer(m_Color, "startColor");
    transfer.Transfer(m_Size, "startSize");
    transfer.Transfer(m_Rotation, "startRotation");
    transfer.Transfer(m_GravityModifier, "gravityModifier");
    transfer.Transfer(m_InheritVelocity, "inheritVelocity");
    transfer.Transfer(m_MaxNumParticles, "maxNumParticles");
}

template void InitialModule::Transfer(BinaryWriteTransfer& transfer);
template void InitialModule::Transfer(BinaryReadTransfer& transfer);
template void InitialModule::Transfer(TypeTreeTransfer& transfer);

void InitialModule::CheckConsistency()
{
    const float life = m_Lifetime.GetScalar();
    // The test is written so that a NaN lifetime fails it and becomes 0.05. A lifetime of 0.01
    // also becomes 0.05, and 1e9 becomes 1e8.
    m_Lifetime.SetScalar(life >= kMinLifetime ? std::min(life, kMaxLifetime) : kMinLifetime);
    m_Size.SetScalar(std::max(0.0f, m_Size.GetScalar()));
    // The fast curves have the scalar multiplied into their coefficients, so they are rebuilt
    // after the clamps; otherwise evaluation through them would still give the old values.
    RebuildMinMaxCurve(m_Lifetime);
    RebuildMinMaxCurve(m_Size);
    m_MaxNumParticles = std::max(0, m_MaxNumParticles);
}

void InitialModule::Seed(const ParticleSystemReadOnlyState& settings)
{
    const uint32_t seed = settings.randomSeed != 0 ? settings.randomSeed : NextParticleSeed();
    m_Random = SeededXorshiftState(seed);
}

// u is the system's normalised time, not a particle's age, so the start curves are read at the
// moment of birth. Each call advances the generator by one draw.
InitialModule::StartValues InitialModule::DrawStartValues(float u)
{
    // One draw gives the colour's byte and the random value size, life and angle share.
    const uint32_t r = XorshiftNext(m_Random);
    StartValues values;
    values.color = EvaluateMinMaxGradient(m_Color, u, (r >> 15) & 255u);
    // Sharing f ties the three values together: with ranges between two constants, an f near 1
    // puts size, lifetime and angle all near their upper constants.
    const float f = XorshiftUnitFloat(r);
    values.size = EvaluateMinMaxCurve(m_Size, u, f);
    values.life = EvaluateMinMaxCurve(m_Lifetime, u, f);
    values.angle = EvaluateMinMaxCurve(m_Rotation, u, f);
    return values;
}

// The particle count must already include the new particles; slots below from are left alone.
// length divides the time, so it must not be 0.
void InitialModule::Start(ParticleSystemParticles& particles, const Matrix4x4f& m, size_t from, float t, float length)
{
    const float u = t / length;
    const Vector3f origin = m.GetPosition();
    const Vector3f direction = m.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    const size_t count = particles.GetParticleCount();
    for (size_t i = from; i < count; ++i)
    {
        const StartValues values = DrawStartValues(u);
        particles.position[i] = origin;
        particles.velocity[i] = direction;
        particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.lifetime[i] = particles.startLifetime[i] = std::max(0.0f, values.life);
        particles.size[i] = std::max(0.0f, values.size);
        particles.rotation[i] = values.angle;
        if (particles.UsesRotationalSpeed())
            particles.rotationalSpeed[i] = 0.0f;
        particles.color[i] = values.color;
        particles.randomSeed[i] = XorshiftNext(m_Random);
        if (particles.UsesAxisOfRotation())
            particles.axisOfRotation[i] = Vector3f(0.0f, 0.0f, 1.0f);
        for (int k = 0; k < particles.GetNumEmitAccumulators(); ++k)
            particles.emitAccumulator[k][i] = 0.0f;
    }
}

Vector3f InitialModule::GetGravity(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state) const
{
    const Vector3f g = state.gravity * m_GravityModifier;
    // MultiplyVector3 leaves out the translation, so gravity is turned into the system's axes
    // without picking up its position.
    if (settings.moveWithTransform)
        return state.worldToLocal.MultiplyVector3(g);
    return g;
}

void InitialModule::Update(ParticleSystemParticles& particles, size_t from, size_t to, float h, const Vector3f& gravity) const
{
    // Both bounds are unsigned, so without this test to - from could wrap round to a huge count.
    if (to <= from)
        return;
    const Vector3f delta = gravity * h;
    // The limit is on the squared length, so a change shorter than 1e-4 is dropped. Gravity of
    // 9.81 over a step of 0.02 gives 0.196, squared about 0.038, and is added; a modifier of 0
    // skips the loop.
    if (SqrMagnitude(delta) >= kMinGravityStep)
        AddToEachVector(&particles.velocity[from], to - from, delta);
    // All bits zero is +0 in every component.
    std::memset(static_cast<void*>(&particles.animatedVelocity[from]), 0, (to - from) * sizeof(Vector3f));
    if (particles.UsesRotationalSpeed())
        std::memset(static_cast<void*>(&particles.rotationalSpeed[from]), 0, (to - from) * sizeof(float));
}

void InitialModule::StartProcedural(ParticleSystemParticles& particles, const ParticleEmissionRecord& record, const Matrix4x4f& m,
                                    float length)
{
    const float u = record.time / length;
    const Vector3f origin = m.GetPosition();
    const Vector3f direction = m.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    for (int i = 0; i < record.count; ++i)
    {
        const StartValues values = DrawStartValues(u);
        // The first continuousCount particles are one spacing apart, a higher i being older; those
        // after them all have the record's age.
        const float offset = i < record.continuousCount ? (float(i) + record.accumulator) * record.spacing : 0.0f;
        const float life = std::max(0.0f, values.life);
        // With life 1, age 0.5, spacing 0.1 and accumulator 0.5, particle 2 has an offset of 0.25
        // and so 0.25 left. Exactly 0 left still counts as alive.
        const float remaining = life - record.age - offset;
        if (remaining < 0.0f)
            continue;
        const size_t k = particles.GetParticleCount();
        particles.SetParticleCount(k + 1);
        particles.position[k] = origin;
        particles.velocity[k] = direction;
        particles.animatedVelocity[k] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.lifetime[k] = remaining;
        particles.startLifetime[k] = life;
        particles.size[k] = std::max(0.0f, values.size);
        particles.rotation[k] = values.angle;
        if (particles.UsesRotationalSpeed())
            particles.rotationalSpeed[k] = 0.0f;
        particles.color[k] = values.color;
        particles.randomSeed[k] = XorshiftNext(m_Random);
        if (particles.UsesAxisOfRotation())
            particles.axisOfRotation[k] = Vector3f(0.0f, 0.0f, 1.0f);
        for (int a = 0; a < particles.GetNumEmitAccumulators(); ++a)
            particles.emitAccumulator[a][k] = 0.0f;
    }
}
