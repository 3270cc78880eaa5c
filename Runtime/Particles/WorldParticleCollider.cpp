/*
 * Tests each particle's last move against the physics scene and rewrites the ones that hit.
 * UpdateParticleCollider works in world space and converts back to the particles' own space when
 * storing, then sends messages, then charges energy and removes spent particles. Message handlers
 * can run arbitrary code, so after each one StillCollides decides whether the component and the
 * array may still be touched. Survivors of a hit widen the emitter's bounds.
 */
#include "Runtime/Particles/WorldParticleCollider.h"

#include <cmath>

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferNode.h"

namespace
{
// Shorter moves are not tested, which also keeps the ray direction from being divided by a length
// near zero.
constexpr float kMinStep = 0.00001f;

// "OnParticleCollision" from component to its game object, with other as the argument.
void SendCollision(Component& component, GameObject* other)
{
    MessageData data = MessageData::FromObject(kClassGameObject, other);
    SendMessageFromComponent(component, kOnParticleCollision, data);
}

// The collider of that ID is still self and the particles are still those of its game object's
// emitter. self is only compared: a handler may have freed it.
bool StillCollides(int selfID, const WorldParticleCollider* self, const LegacyParticleArray& particles)
{
    auto* found = static_cast<WorldParticleCollider*>(FindObjectByInstanceID(selfID));
    if (found == nullptr || found != self)
        return false;
    GameObject* gameObject = found->GetGameObjectPtr();
    ParticleEmitter* emitter = gameObject != nullptr ? GetComponent<ParticleEmitter>(*gameObject) : nullptr;
    // Only the address of particles is compared, never its contents, so the check works even if
    // the array went away with its emitter.
    return emitter != nullptr && &emitter->GetParticles() == &particles;
}
} // namespace

WorldParticleCollider::WorldParticleCollider(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

WorldParticleCollider::~WorldParticleCollider() = default;

void WorldParticleCollider::Reset()
{
    Component::Reset();
    m_MinKillVelocity = 0.0f;
    m_BounceFactor = 0.5f;
    m_CollisionEnergyLoss = 0.0f;
    m_CollidesWith = 0xFFFFFFFFu;
    m_SendCollisionMessage = false;
}

IMPLEMENT_OBJECT_SERIALIZE(WorldParticleCollider)

template<class TransferFunction>
void WorldParticleCollider::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.Transfer(m_BounceFactor, "m_BounceFactor");
    transfer.Transfer(m_CollisionEnergyLoss, "m_CollisionEnergyLoss");
    TransferNode(transfer, &m_CollidesWith, "m_CollidesWith", "BitField", 0, [&] { transfer.Transfer(m_CollidesWith, "m_Bits"); });
    transfer.Transfer(m_SendCollisionMessage, "m_SendCollisionMessage");
    transfer.Align();
    transfer.Transfer(m_MinKillVelocity, "m_MinKillVelocity");
}

template void WorldParticleCollider::Transfer(BinaryWriteTransfer& transfer);
template void WorldParticleCollider::Transfer(BinaryReadTransfer& transfer);
template void WorldParticleCollider::Transfer(PPtrRemapTransfer& transfer);
template void WorldParticleCollider::Transfer(TypeTreeTransfer& transfer);

void WorldParticleCollider::UpdateParticleCollider(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt)
{
    // Squared to compare without a square root. At the default of 0 no particle is removed for
    // being slow, as the comparison is strict.
    const float killSpeedSquared = m_MinKillVelocity * m_MinKillVelocity;
    Matrix4x4f toWorld = Matrix4x4f::identity();
    if (!info.useWorldSpace)
    {
        GameObject* gameObject = GetGameObjectPtr();
        // The matrix leaves scale out, so speeds and step lengths are the same in both spaces.
        // Without a transform the identity stays.
        if (Transform* transform = gameObject != nullptr ? GetComponent<Transform>(*gameObject) : nullptr)
            toWorld = transform->GetLocalToWorldMatrixNoScale();
    }
    Matrix4x4f toLocal;
    Matrix4x4f::InvertAffine(toWorld, toLocal);
    // Read up front, because a handler may destroy this component and its members can't be read
    // after that.
    const int selfID = GetInstanceID();

    // The index moves on only when a particle is kept; a removal puts another particle in the same
    // place.
    for (size_t i = 0; i < particles.size();)
    {
        LegacyParticle& particle = particles[i];
        const Vector3f p = info.useWorldSpace ? particle.position : toWorld.MultiplyPoint3(particle.position);
        const Vector3f step = info.useWorldSpace ? particle.velocity * dt : toWorld.MultiplyVector3(particle.velocity * dt);
        const float length = Magnitude(step);
        RaycastHit hit;
        // The position is already the moved one, so the ray starts one step back. It reaches half
        // a size further to count the particle's radius: a step of 0.2 and a size of 0.1 give a
        // ray of 0.25.
        if (length < kMinStep || !RaycastClosest(Ray(p - step, step / length), length + 0.5f * particle.size, hit, m_CollidesWith))
        {
            ++i;
            continue;
        }
        // The bounce factor damps the whole velocity, not just the part along the normal. With
        // 0.5, (2, -4, 0) becomes (1, -2, 0), and reflecting it on a floor with normal (0, 1, 0)
        // gives (1, 2, 0).
        const Vector3f v = (info.useWorldSpace ? particle.velocity : toWorld.MultiplyVector3(particle.velocity)) * m_BounceFactor;
        const Vector3f bounced = v - 2.0f * Dot(hit.normal, v) * hit.normal;
        // Slightly more than half the size, so a particle of size 1 rests 0.01 clear of the
        // surface instead of touching it.
        const Vector3f surface = hit.point + hit.normal * (0.51f * particle.size);
        particle.velocity = info.useWorldSpace ? bounced : toLocal.MultiplyVector3(bounced);
        particle.position = info.useWorldSpace ? surface : toLocal.MultiplyPoint3(surface);

        if (m_SendCollisionMessage)
        {
            // The ID is taken before the first message, since hit.collider may dangle after it.
            const int colliderID = hit.collider != nullptr ? hit.collider->GetInstanceID() : 0;
            GameObject* hitObject = hit.collider != nullptr ? hit.collider->GetGameObjectPtr() : nullptr;
            SendCollision(*this, hitObject);
            if (!StillCollides(selfID, this, particles))
                return;
            // The lookup gives null if the collider is gone, and the cast rejects an object of
            // another type.
            if (auto* collider = dynamic_cast<Collider*>(FindObjectByInstanceID(colliderID)))
                if (collider->GetGameObjectPtr() != nullptr)
                    SendCollision(*collider, GetGameObjectPtr());
            if (!StillCollides(selfID, this, particles))
                return;
            // A handler may have changed the particles.
            if (i >= particles.size())
                break;
        }
        // Fetched again by index, because a handler that changed the array may have moved its
        // storage and left the earlier reference dangling.
        LegacyParticle& hitParticle = particles[i];
        hitParticle.energy -= m_CollisionEnergyLoss;
        // The negated test also removes a particle whose energy is NaN.
        if (!(hitParticle.energy > 0.0f) || SqrMagnitude(hitParticle.velocity) < killSpeedSquared)
        {
            // The last particle fills the gap, so removal costs the same at any index but doesn't
            // keep the order. It is then tested in turn, as i stays put.
            hitParticle = particles.back();
            particles.pop_back();
            continue;
        }
        // The position is in the particles' own space, the same one they are stored in.
        info.aabb.Encapsulate(hitParticle.position);
        ++i;
    }
}

void RegisterWorldParticleColliderClassID()
{
    RegisterClassCallbacks(WorldParticleCollider::kClassID, [] { RegisterEngineClass<WorldParticleCollider>(); }, nullptr, nullptr, nullptr);
}
