/*
 * Ages, recolours and moves live particles by one time step, removes the expired ones and can
 * schedule the game object for destruction once its particles are gone. Update handles the empty
 * and stopped cases, resets the bounds and calls UpdateParticles, which rebuilds them from the
 * survivors. The autodestruct state moves from armed to seen when Update first meets a particle,
 * and ShouldAutoDestruct reads it once the array is empty. Random forces come from a shared
 * generator whose state is written back after the loop.
 */
#include "Runtime/Particles/ParticleAnimator.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Misc/ObjectClone.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
constexpr int kAnimatorFieldFlags = 2048;
// A delay that makes the delayed-call pass destroy the object at its next run.
constexpr float kDestroyAtNextPass = -100.0f;
constexpr const char* kColorKeyNames[ParticleAnimator::kColorKeys] = {"colorAnimation[0]", "colorAnimation[1]", "colorAnimation[2]",
                                                                      "colorAnimation[3]", "colorAnimation[4]"};

// a + floor((b - a) x w / 256) per channel (the shift of a negative value rounds down).
uint8_t BlendChannel(int a, int b, int w) { return uint8_t(a + (((b - a) * w) >> 8)); }
} // namespace

ParticleAnimator::ParticleAnimator(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
    // Key 0 is the colour near birth and key 4 the colour near death, so by default a white
    // particle fades in and out again.
    static constexpr uint8_t kAlpha[kColorKeys] = {10, 180, 255, 180, 10};
    for (int i = 0; i < kColorKeys; ++i)
        colorAnimation[i] = ColorRGBA32(255, 255, 255, kAlpha[i]);
}

ParticleAnimator::~ParticleAnimator() = default;

IMPLEMENT_OBJECT_SERIALIZE(ParticleAnimator)

template<class TransferFunction>
void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.Transfer(doesAnimateColor, "Does Animate Color?");
    transfer.Align();
    for (int i = 0; i < kColorKeys; ++i)
        transfer.Transfer(colorAnimation[i], kColorKeyNames[i], kAnimatorFieldFlags);
    TransferVector3(transfer, worldRotationAxis, "worldRotationAxis");
    TransferVector3(transfer, localRotationAxis, "localRotationAxis");
    transfer.Transfer(sizeGrow, "sizeGrow", kAnimatorFieldFlags);
    TransferVector3(transfer, rndForce, "rndForce", kAnimatorFieldFlags);
    TransferVector3(transfer, force, "force", kAnimatorFieldFlags);
    // Clamped to 0 to 1 at the end of this function, on writes as well as reads, so the value is
    // in range after any transfer.
    transfer.Transfer(damping, "damping", kAnimatorFieldFlags);
    transfer.Transfer(stopSimulation, "stopSimulation", 1);
    // Three states are stored as one bool: armed and seen both write true.
    bool autodestruct = m_Autodestruct != kAutodestructOff;
    transfer.Transfer(autodestruct, "autodestruct");
    if (transfer.IsReading())
    {
        // Loading true keeps a state that has already seen particles.
        if (!autodestruct)
            m_Autodestruct = kAutodestructOff;
        else if (m_Autodestruct == kAutodestructOff)
            m_Autodestruct = kAutodestructArmed;
    }
    // NaN becomes 0 as well.
    damping = damping >= 0.0f ? std::min(damping, 1.0f) : 0.0f;
}

template void ParticleAnimator::Transfer(BinaryWriteTransfer& transfer);
template void ParticleAnimator::Transfer(BinaryReadTransfer& transfer);
template void ParticleAnimator::Transfer(PPtrRemapTransfer& transfer);
template void ParticleAnimator::Transfer(TypeTreeTransfer& transfer);

// Meant for an empty particle array. Having seen particles is enough; a merely armed animator also
// needs emission to have been on at some time and to be off now, so an emitter that has not
// started yet is not destroyed.
bool ParticleAnimator::ShouldAutoDestruct(const ParticleEmitterInfo& info) const
{
    return m_Autodestruct != kAutodestructOff && (m_Autodestruct == kAutodestructSeenParticles || (info.hadEverEmitOn && !info.isEmitOn));
}

void ParticleAnimator::Update(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt)
{
    if (particles.empty())
    {
        if (ShouldAutoDestruct(info))
            ScheduleDestroy(GetGameObjectPtr(), kDestroyAtNextPass);
        return;
    }
    // Comes before the stopSimulation test, so a stopped animator still records that particles
    // existed.
    if (m_Autodestruct == kAutodestructArmed)
        m_Autodestruct = kAutodestructSeenParticles;
    if (stopSimulation)
        return;
    // UpdateParticles starts from this box and only grows it, so without the reset it would keep
    // covering places the particles have left.
    info.aabb.Init();
    UpdateParticles(particles, info, dt);
    // An upper limit for the size over the longest lifetime: maxParticleSize 0.5, sizeGrow 1 and
    // maxEnergy 2 give 0.5 * 2^2 = 2. With negative growth the starting size is the largest.
    info.maxEmitterParticleSize = sizeGrow >= 0.0f ? info.maxParticleSize * std::pow(1.0f + sizeGrow, info.maxEnergy) : info.maxParticleSize;
}

void ParticleAnimator::UpdateParticles(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt)
{
    Vector3f axis = worldRotationAxis + localRotationAxis;
    GameObject* gameObject = GetGameObjectPtr();
    // Both axes must be in the space the particles are simulated in: the local one is turned into
    // world space, or the world one into local space. Without a Transform they are simply added.
    if (Transform* transform = gameObject != nullptr ? GetComponent<Transform>(*gameObject) : nullptr)
        axis = info.useWorldSpace ? worldRotationAxis + transform->TransformDirection(localRotationAxis)
                                  : transform->InverseTransformDirection(worldRotationAxis) + localRotationAxis;
    const Vector3f axisStep = axis * dt;
    // The power makes damping a per-second factor that does not depend on the frame rate. With
    // damping 0.25, a step of 0.5 s multiplies by 0.5, and two such steps give 0.25. growFactor
    // works the same way.
    const float dampFactor = std::pow(damping, dt);
    const float growFactor = std::pow(1.0f + sizeGrow, dt);
    const Vector3f forceStep = force * dt;
    const Vector3f rndStep = rndForce * dt;
    XorshiftState& generator = GetLegacyParticleGenerator(kLegacyAnimatorGenerator);

    // The loop works on local copies of the keys, the generator, the bounds and the count: a colour
    // is written byte by byte, and a byte store could alias any member for the compiler, which
    // would reload them all for every particle.
    ColorRGBA32 keys[kColorKeys];
    std::copy(colorAnimation, colorAnimation + kColorKeys, keys);
    const bool animateColor = doesAnimateColor;
    XorshiftState random = generator;
    MinMaxAABB box = info.aabb;
    LegacyParticle* data = particles.data();
    size_t count = particles.size();
    // The header has no increment because a removal refills slot i. If particle 1 of 4 dies,
    // particle 3 moves into slot 1, count becomes 3, and slot 1 is processed next. Particle order
    // is therefore not preserved.
    for (size_t i = 0; i < count;)
    {
        LegacyParticle& p = data[i];
        p.energy -= dt;
        // Written as a negation so that a NaN energy also removes the particle.
        if (!(p.energy > 0.0f))
        {
            p = data[count - 1];
            --count;
            continue;
        }
        if (animateColor)
        {
            // t runs from just under 4 at full energy down to 0. The cap keeps k at 3 or less, so
            // 3 - k stays a valid index.
            const float t = std::min(p.energy * 4.0f / p.startEnergy, 4.0f - 0.00001f);
            const int k = int(t);
            // w is the way from the older key a to the younger key b. At t = 2.5, k is 2 and w is
            // 128; with the default alphas 255 and 180 the result is 255 - 38 = 217.
            const int w = int((t - float(k)) * 255.0f + 0.5f);
            const ColorRGBA32 a = keys[4 - k], b = keys[3 - k];
            p.color = ColorRGBA32(BlendChannel(a.r, b.r, w), BlendChannel(a.g, b.g, w), BlendChannel(a.b, b.b, w), BlendChannel(a.a, b.a, w));
        }
        p.velocity = p.velocity * dampFactor + forceStep;
        p.velocity.x += rndStep.x * (1.0f - 2.0f * XorshiftUnitFloat(XorshiftNext(random)));
        p.velocity.y += rndStep.y * (1.0f - 2.0f * XorshiftUnitFloat(XorshiftNext(random)));
        p.velocity.z += rndStep.z * (1.0f - 2.0f * XorshiftUnitFloat(XorshiftNext(random)));
        // Turns the velocity around the axis by adding a small step at right angles to it. The
        // position below then uses this updated velocity.
        p.velocity += Cross(axisStep, p.velocity);
        p.position += p.velocity * dt;
        p.size *= growFactor;
        box.Encapsulate(p.position);
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    // Cuts off the tail left by removals; count never exceeds the old size, so no uninitialized
    // record appears.
    particles.resize_uninitialized(count);
    info.aabb = box;
    // Without this the next step would repeat the same random forces.
    generator = random;
}

// The caller must provide room for kColorKeys colours; a byte of 255 becomes 1.0.
void ParticleAnimator::GetColorAnimation(ColorRGBAf* colors) const
{
    for (int i = 0; i < kColorKeys; ++i)
        colors[i] = ColorRGBAf(float(colorAnimation[i].r) / 255.0f, float(colorAnimation[i].g) / 255.0f, float(colorAnimation[i].b) / 255.0f,
                               float(colorAnimation[i].a) / 255.0f);
}

void ParticleAnimator::SetColorAnimation(const ColorRGBAf* colors)
{
    ColorRGBAfArrayToColorRGBA32(colors, kColorKeys, colorAnimation);
}

void RegisterParticleAnimatorClassID()
{
    RegisterClassCallbacks(ParticleAnimator::kClassID, [] { RegisterEngineClass<ParticleAnimator>(); }, nullptr, nullptr, nullptr);
}
