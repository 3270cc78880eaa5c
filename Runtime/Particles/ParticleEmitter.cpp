/*
 * Runs the legacy particle emitters, from the per-frame pass over all listed ones down to the
 * start state of a single particle. UpdateAllParticleEmitters calls Simulate on each emitter,
 * which fills m_Info before passing it on with the particle array. TimedEmit turns rate and time
 * into a count, EmitParticles appends blank records, and the subclass's SetupParticles fills them
 * from the base velocity and rotation computed here. The pair previousEmitterPosition and
 * emitterPosition carries the emitter's motion from one step to the next. Emit3 and SetParticles
 * bypass the rate and write script data straight into the array, turning degrees into radians.
 */
#include "Runtime/Particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Particles/ParticleAnimator.h"
#include "Runtime/Particles/ParticleRenderer.h"
#include "Runtime/Particles/WorldParticleCollider.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/NeverDestroyed.h"

namespace
{
constexpr int kEmitterFieldFlags = 2048;
// Keeps an infinite life finite. At this size a frame's delta is lost in float rounding (1e20 -
// 0.02 is still 1e20), so such a particle does not age.
constexpr float kMaxEnergyLimit = 1e20f;
// Holds for the per-frame pass only; a direct call of Simulate is not gated by it.
constexpr float kMinFrameDelta = 0.0001f;

// The same seeds as ReseedLegacyParticleGenerators gives, 2 + index. The two must stay in step, or
// the first level would draw other numbers than a reload of it.
XorshiftState gGenerators[kLegacyGeneratorCount] = {SeededXorshiftState(2), SeededXorshiftState(3), SeededXorshiftState(4),
                                                    SeededXorshiftState(5)};

// Never destroyed: emitters may outlive the statics at shut-down.
List<ParticleEmitter>& EmitterList()
{
    static NeverDestroyed<List<ParticleEmitter>> list;
    return *list;
}

// Truncation to an unsigned count: negative (and NaN) gives 0, the limit caps it.
size_t TruncateCount(double value)
{
    if (!(value > 0.0))
        return 0;
    // The limit is tested before the cast, because converting a double too large for size_t is
    // undefined. Infinity therefore gives kMaxParticles.
    return value >= double(ParticleEmitter::kMaxParticles) ? ParticleEmitter::kMaxParticles : size_t(value);
}

// Null without a game object, so callers have to choose a fallback, such as the origin for the
// position.
Transform* TransformOf(Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? GetComponent<Transform>(*gameObject) : nullptr;
}

bool GameObjectActive(Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr && ::IsActive(*gameObject);
}

} // namespace

float LegacyFrameDeltaTime()
{
    // The 0 without a time manager lies below kMinFrameDelta, so the per-frame pass then does
    // nothing.
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

// The index must lie in 0 .. kLegacyGeneratorCount - 1. The reference is to the live state: each
// draw through it advances the shared sequence.
XorshiftState& GetLegacyParticleGenerator(int generator) { return gGenerators[generator]; }

void SetLegacyParticleGeneratorState(int generator, const XorshiftState& state)
{
    if (generator >= 0 && generator < kLegacyGeneratorCount)
        gGenerators[generator] = state;
}

void ReseedLegacyParticleGenerators()
{
    for (int generator = 0; generator < kLegacyGeneratorCount; ++generator)
        gGenerators[generator] = SeededXorshiftState(uint32_t(2 + generator));
}

ParticleEmitter::ParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

// Leaving the list here keeps the pass from meeting a destroyed emitter when it collects the IDs.
ParticleEmitter::~ParticleEmitter() { m_ListNode.RemoveFromList(); }

IMPLEMENT_OBJECT_SERIALIZE(ParticleEmitter)

template<class TransferFunction>
void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the fields in the binary data, and the strings are
    // the field names in the type tree. Moving or renaming one changes the format.
    Component::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_Emit, "m_Emit", kEmitterFieldFlags);
    // Pads after the bools so that the floats start on a four-byte boundary.
    transfer.Align();
    transfer.Transfer(minSize, "minSize", kEmitterFieldFlags);
    transfer.Transfer(maxSize, "maxSize", kEmitterFieldFlags);
    transfer.Transfer(minEnergy, "minEnergy", kEmitterFieldFlags);
    transfer.Transfer(maxEnergy, "maxEnergy", kEmitterFieldFlags);
    transfer.Transfer(minEmission, "minEmission", kEmitterFieldFlags);
    transfer.Transfer(maxEmission, "maxEmission", kEmitterFieldFlags);
    TransferVector3(transfer, worldVelocity, "worldVelocity", kEmitterFieldFlags);
    TransferVector3(transfer, localVelocity, "localVelocity", kEmitterFieldFlags);
    TransferVector3(transfer, rndVelocity, "rndVelocity", kEmitterFieldFlags);
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    TransferVector3(transfer, tangentVelocity, "tangentVelocity");
    transfer.Transfer(angularVelocity, "angularVelocity", kEmitterFieldFlags);
    transfer.Transfer(rndAngularVelocity, "rndAngularVelocity", kEmitterFieldFlags);
    transfer.Transfer(rndRotation, "rndRotation", kEmitterFieldFlags);
    transfer.Transfer(useWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(m_OneShot, "m_OneShot");
}

// The template's body is visible in this source only, so each transfer type in use needs its
// instantiation here.
template void ParticleEmitter::Transfer(BinaryWriteTransfer& transfer);
template void ParticleEmitter::Transfer(BinaryReadTransfer& transfer);
template void ParticleEmitter::Transfer(PPtrRemapTransfer& transfer);
template void ParticleEmitter::Transfer(TypeTreeTransfer& transfer);

void ParticleEmitter::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    // Membership in the update list follows the game object's active state alone. m_Enabled is
    // tested later, in Simulate, so a disabled emitter stays listed.
    const bool active = GameObjectActive(*this);
    if (active)
        ResetEmitterPosition();
    // A one-shot emitter bursts only while its array is empty. Particles left in it would block
    // the burst.
    if (m_OneShot)
        ClearParticles();
    UpdateManagerState(active);
}

void ParticleEmitter::Deactivate(DeactivateOperation operation)
{
    Component::Deactivate(operation);
    // Simulate sets this flag and never clears it, so a reactivated emitter starts over only
    // because of this line. The particles themselves stay in the array.
    m_Info.hadEverEmitOn = false;
    UpdateManagerState(false);
}

void ParticleEmitter::UpdateManagerState(bool active)
{
    // Makes repeated calls harmless: an emitter already in the wanted state is neither linked
    // twice nor moved to the end of the list.
    if (active == m_ListNode.IsInList())
        return;
    if (active)
        EmitterList().PushBack(m_ListNode);
    else
        m_ListNode.RemoveFromList();
}

void ParticleEmitter::Simulate(float dt)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !::IsActive(*gameObject) || !m_Enabled)
        return;
    // The shared record is refreshed before the animator, collider and renderer get to see it, so
    // settings changed by a script take effect in the same step.
    m_Info.maxParticleSize = maxSize;
    m_Info.maxEmitterParticleSize = maxSize;
    m_Info.maxEnergy = std::clamp(maxEnergy, 0.0f, kMaxEnergyLimit);
    m_Info.useWorldSpace = useWorldSpace;
    if (m_Emit)
        m_Info.hadEverEmitOn = true;
    m_Info.isEmitOn = m_Emit;

    // Taken while the object surely exists. The later test compares the found pointer with this
    // and, if they differ, returns before any member is read.
    const int selfID = GetInstanceID();
    ParticleAnimator* animator = GetComponent<ParticleAnimator>(*gameObject);
    // A one-shot emitter with an empty array would burst again on each step. When the animator
    // reports that it should autodestruct, the burst is withheld so that the array stays empty.
    if (m_Emit)
    {
        if (animator == nullptr)
            TimedEmit(dt);
        else if (!m_OneShot || !m_Particles.empty() || !animator->ShouldAutoDestruct(m_Info))
            TimedEmit(dt);
    }
    if (animator != nullptr)
        animator->Update(m_Particles, m_Info, dt);

    if (WorldParticleCollider* collider = GetComponent<WorldParticleCollider>(*gameObject))
        collider->UpdateParticleCollider(m_Particles, m_Info, dt);
    // The collider's message handlers may have destroyed this emitter or its game object: it is
    // found by its ID before it is used again.
    if (FindObjectByInstanceID(selfID) != this || GetGameObjectPtr() == nullptr)
        return;
    if (ParticleRenderer* renderer = GetComponent<ParticleRenderer>(*GetGameObjectPtr()))
        renderer->LinkToUpdateList();
}

void ParticleEmitter::TimedEmit(float dt)
{
    // The sums in double: in float, 100 + 0.99999994 rounds to 101 and a whole product would reserve
    // one slot more than it needs.
    const size_t capacity = m_OneShot ? TruncateCount(double(std::min(float(kMaxParticles), maxEmission)) + 0.5)
                                      : TruncateCount(double(std::min(float(kMaxParticles), maxEmission * maxEnergy)) + 0.99999994);
    // Reserves for the steady state, rate times life: 50 per second living 3 seconds need 150
    // slots, and a product of 150.2 gives 151. A one-shot emitter needs only its burst, rounded to
    // nearest.
    if (m_Particles.capacity() < capacity)
        m_Particles.reserve(capacity);

    // Drawn on every call, even if nothing is emitted, so the generator advances once per step.
    float rate = LegacyRandomRange(gGenerators[kLegacyEmitterGenerator], minEmission, maxEmission);
    if (float(capacity) < rate)
        rate = float(capacity);
    size_t count = 0;
    if (!m_OneShot)
    {
        // The fraction carries over so that low rates still emit. At 50 per second and 0.03 s the
        // amount is 1.5: one particle now and 0.5 kept, then 2.0 and two particles.
        const float amount = rate * dt + m_EmissionFraction;
        count = TruncateCount(amount);
        m_EmissionFraction = amount - float(count);
    }
    else if (m_Particles.empty())
        count = TruncateCount(double(rate) + 0.5);
    // Emission stays within the reserved slots. Particles cut here are dropped and not owed to the
    // next step, since the fraction was settled above.
    const size_t free = m_Particles.capacity() > m_Particles.size() ? m_Particles.capacity() - m_Particles.size() : 0;
    count = std::min(count, free);

    Transform* transform = TransformOf(*this);
    // Shifted on every emitting step, even with a count of 0, so that the path covers one step's
    // motion only. In local space both positions are the origin and the path has no length.
    if (useWorldSpace && transform != nullptr)
    {
        previousEmitterPosition = emitterPosition;
        emitterPosition = transform->GetPosition();
    }
    else
        previousEmitterPosition = emitterPosition = Vector3f(0.0f, 0.0f, 0.0f);
    if (count >= 1)
        EmitParticles(count, SafeInverse(dt));
}

void ParticleEmitter::EmitParticles(size_t count, float inverseDeltaTime)
{
    if (count == 0)
        return;
    // Before the first emission the old position may be stale. Without the reset the first
    // particles would be strewn along the way from there to the emitter.
    if (m_FirstFrame)
    {
        ResetEmitterPosition();
        m_FirstFrame = false;
    }
    const size_t old = m_Particles.size();
    // The inner min keeps old + count from wrapping for a huge count.
    const size_t total = std::min(old + std::min(count, kMaxParticles), kMaxParticles);
    if (total == old)
        return;
    m_Particles.resize_initialized(total, LegacyParticle{});
    Vector3f baseVelocity;
    Matrix3x3f rotation;
    // Must precede SetupParticles: it also refreshes emitterPosition, which PlaceOnPath reads.
    ComputeBaseVelocity(baseVelocity, rotation, inverseDeltaTime);
    SetupParticles(m_Particles, baseVelocity, rotation, old);
}

void ParticleEmitter::ComputeBaseVelocity(Vector3f& baseVelocity, Matrix3x3f& rotation, float inverseDeltaTime)
{
    Transform* transform = TransformOf(*this);
    if (useWorldSpace)
    {
        rotation.SetIdentity();
        if (transform != nullptr)
        {
            emitterPosition = transform->GetPosition();
            QuaternionToMatrix3x3(transform->GetRotation(), rotation);
        }
        // Particles inherit a share of the emitter's own speed. A move of 0.2 units in 0.02 s is
        // 10 units per second, and a scale of 0.05 adds 0.5 of it.
        baseVelocity = rotation.MultiplyVector3(localVelocity) + worldVelocity +
                       emitterVelocityScale * (inverseDeltaTime * (emitterPosition - previousEmitterPosition));
    }
    else
    {
        rotation.SetIdentity();
        // Local particles live in the emitter's axes, so here worldVelocity is the one to be
        // turned and rotation stays the identity.
        baseVelocity = localVelocity + (transform != nullptr ? transform->InverseTransformDirection(worldVelocity) : worldVelocity);
    }
}

void ParticleEmitter::InitParticleEnergy(XorshiftState& generator, LegacyParticle& particle, float frameDeltaTime) const
{
    const float energy = std::clamp(LegacyRandomRange(generator, minEnergy, maxEnergy), 0.0f, kMaxEnergyLimit);
    particle.startEnergy = energy;
    // The extra frame makes up for the ageing in the step that emits the particle, and 0.001 keeps
    // even a life of 0 above 0 through it. energy thus starts above startEnergy.
    particle.energy = (energy + frameDeltaTime) + 0.001f;
}

void ParticleEmitter::PlaceOnPath(XorshiftState& generator, LegacyParticle& particle, const Vector3f& baseVelocity,
                                  const Matrix3x3f& rotation, const Vector3f& offset, float frameDeltaTime) const
{
    particle.position = previousEmitterPosition;
    // Two independent draws: one for how long the particle has already flown within the frame, one
    // for where on the emitter's path it left. Together they hide the frame rate in a fast stream.
    // The order of draws fixes the random sequence.
    const float early = XorshiftUnitFloat(XorshiftNext(generator));
    particle.position += baseVelocity * ((1.0f - early) * frameDeltaTime);
    const float along = XorshiftUnitFloat(XorshiftNext(generator));
    particle.position += (emitterPosition - previousEmitterPosition) * along;
    particle.position += rotation.MultiplyVector3(offset);
}

void ParticleEmitter::RandomizeMotion(XorshiftState& generator, LegacyParticle& particle, const Matrix3x3f& rotation) const
{
    const Vector3f ball = RandomPointInsideUnitSphere(generator);
    // Adds to the velocity, so the caller must have stored the base velocity before.
    particle.velocity += rotation.MultiplyVector3(Scale(ball, rndVelocity));
    // Without rndRotation no number is drawn, which shifts the draws that follow.
    particle.rotation = rndRotation ? (1.0f - XorshiftUnitFloat(XorshiftNext(generator))) * 2.0f * 3.1415927f : 0.0f;
    // Spread lies in -1 .. 1: an angularVelocity of 90 with a random part of 30 gives 60 to 120
    // degrees per second, stored as about 1.05 to 2.09 radians.
    const float spread = 1.0f - 2.0f * XorshiftUnitFloat(XorshiftNext(generator));
    particle.angularVelocity = (angularVelocity + rndAngularVelocity * spread) / 360.0f * 2.0f * 3.1415927f;
}

void ParticleEmitter::FinishParticle(XorshiftState& generator, LegacyParticle& particle) const
{
    particle.color = ColorRGBA32(255, 255, 255, 255);
    particle.size = LegacyRandomRange(generator, minSize, maxSize);
}

void ParticleEmitter::Emit3(const Vector3f& position, const Vector3f& velocity, float size, float energy, ColorRGBA32 color,
                            float rotationDegrees, float angularVelocityDegrees)
{
    if (m_Particles.size() > kMaxParticles - 1)
        return;
    LegacyParticle particle;
    particle.position = position;
    particle.velocity = velocity;
    particle.size = size;
    particle.rotation = rotationDegrees / 360.0f * 2.0f * 3.1415927f;
    particle.angularVelocity = angularVelocityDegrees / 360.0f * 2.0f * 3.1415927f;
    particle.energy = energy;
    particle.startEnergy = energy;
    particle.color = color;
    m_Particles.push_back(particle);
    // Grows the bounds at once, so the particle is covered before the next step.
    m_Info.aabb.Encapsulate(position);
    UpdateManagerState(GameObjectActive(*this));
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.resize_uninitialized(0);
    UpdateManagerState(GameObjectActive(*this));
}

void ParticleEmitter::GetParticles(ManagedLegacyParticle* destination, int start, int count) const
{
    // The sum is taken in size_t, where two large ints cannot overflow.
    if (start < 0 || count < 0 || size_t(start) + size_t(count) > m_Particles.size())
    {
        ErrorString("Reading out of bounds particles");
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const LegacyParticle& source = m_Particles[size_t(start + i)];
        ManagedLegacyParticle& out = destination[i];
        out.position = source.position;
        out.velocity = source.velocity;
        out.size = source.size;
        // The inverse of the conversion in SetParticles: pi radians give 180 degrees.
        out.rotation = source.rotation * 0.5f / 3.1415927f * 360.0f;
        out.angularVelocity = source.angularVelocity * 0.5f / 3.1415927f * 360.0f;
        out.energy = source.energy;
        out.startEnergy = source.startEnergy;
        out.color[0] = float(source.color.r) / 255.0f;
        out.color[1] = float(source.color.g) / 255.0f;
        out.color[2] = float(source.color.b) / 255.0f;
        out.color[3] = float(source.color.a) / 255.0f;
    }
}

void ParticleEmitter::SetParticles(const ManagedLegacyParticle* source, int count)
{
    if (count < 0)
        count = 0;
    if (size_t(count) > kMaxParticles)
    {
        ErrorString(("You are assigning more than " + std::to_string(kMaxParticles) + " particles").c_str());
        count = int(kMaxParticles);
    }
    m_Info.aabb.Init();
    m_Particles.resize_initialized(size_t(count), LegacyParticle{});
    // Packs the live records to the front in one pass. With energies 1, 0 and 2 the second lands
    // in slot 1, the third overwrites it, and two are kept. A NaN energy fails the test below and
    // is dropped as well.
    size_t kept = 0;
    for (int i = 0; i < count; ++i)
    {
        const ManagedLegacyParticle& in = source[i];
        LegacyParticle& out = m_Particles[kept];
        out.position = in.position;
        m_Info.aabb.Encapsulate(in.position);
        out.velocity = in.velocity;
        out.size = in.size;
        out.rotation = 3.1415927f * (in.rotation / 360.0f * 2.0f);
        out.angularVelocity = 3.1415927f * (in.angularVelocity / 360.0f * 2.0f);
        out.energy = in.energy;
        // Keeps energy / startEnergy at 1 or less, even if a script raises only the energy.
        out.startEnergy = std::max(in.startEnergy, in.energy);
        out.color = ColorRGBAfToColorRGBA32(ColorRGBAf(in.color[0], in.color[1], in.color[2], in.color[3]));
        if (in.energy > 0.0f)
            ++kept;
    }
    m_Particles.resize_uninitialized(kept);
}

void ParticleEmitter::ResetEmitterPosition()
{
    Transform* transform = TransformOf(*this);
    if (useWorldSpace && transform != nullptr)
        previousEmitterPosition = emitterPosition = transform->GetPosition();
    else
        previousEmitterPosition = emitterPosition = Vector3f(0.0f, 0.0f, 0.0f);
}

void ParticleEmitter::SetEmit(bool emit)
{
    if (emit == m_Emit)
        return;
    m_Emit = emit;
    UpdateManagerState(GameObjectActive(*this));
    // Positions are not tracked while emission is off. The reset keeps the first new particles
    // from being spread over the distance moved meanwhile.
    if (emit)
        ResetEmitterPosition();
}

void UpdateAllParticleEmitters()
{
    const float dt = LegacyFrameDeltaTime();
    if (dt < kMinFrameDelta)
        return;
    List<ParticleEmitter>& list = EmitterList();
    if (list.Empty())
        return;
    // IDs instead of pointers, since a pointer could dangle after a handler. An emitter that joins
    // the list during the pass waits for the next frame.
    std::vector<int> ids;
    for (ParticleEmitter* emitter : list)
        ids.push_back(emitter->GetInstanceID());
    for (int id : ids)
    {
        // Gone, or taken out of the list by an earlier step's handlers: not updated this frame.
        auto* emitter = dynamic_cast<ParticleEmitter*>(FindObjectByInstanceID(id));
        if (emitter != nullptr && emitter->IsInUpdateList())
            emitter->Simulate(dt);
    }
}

size_t CountListedParticleEmitters() { return EmitterList().Size(); }

void RegisterParticleEmitterClassID()
{
    RegisterClassCallbacks(ParticleEmitter::kClassID, [] { RegisterEngineClass<ParticleEmitter>(); }, nullptr, nullptr, nullptr);
}
