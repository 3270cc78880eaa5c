/*
 * Finds the surface each particle met during a step and bounces the particle off it.
 * AllocateAndCache must first turn the plane transforms into planes of the simulation space.
 * Update then works in two passes: it fills one hit per particle, from those planes, from rays or
 * from the cell cache, and then applies the response, sub-emitters, events and kills. Positions
 * must already include the step's motion, because Update goes back along the velocity to find
 * where each particle came from.
 */
#include "Runtime/Particles/ParticleSystem/CollisionModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "External/Physics/PhysicsRaycast.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemReadOnlyState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Particles/ParticleSystem/SubModule.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferNode.h"

namespace
{
constexpr float kMinParticleRadius = 0.01f;
constexpr float kMinVoxelSize = 0.01f;
// Marks a particle without a hit. It is compared exactly, so it must be assigned as is and never
// computed.
constexpr float kNoCollision = std::numeric_limits<float>::max();
// The contact offset of world collisions.
constexpr float kWorldRadius = 0.00001f;
// A traced ray at medium and low quality reaches this many cells ahead.
constexpr float kCachedRayCells = 4.0f;
constexpr float kCollisionEventWindow = 0.0001f;

// One particle's collision of a step.
struct CollisionHit
{
    // The plane is Dot(normal, x) + distance = 0, in the space the particles are simulated in.
    Vector3f normal;
    float distance;
    // From a ray of this step at high quality: no direction or range checks.
    bool trusted;
    // Starts at -1. Hits on the module's own planes set 0, which keeps them out of the collision
    // events.
    int32_t colliderID;
    int32_t secondID;
};
static_assert(sizeof(CollisionHit) == 28);

// value within [0, high]; NaN as 0.
float ClampUnit(float value, float high) { return value >= 0.0f ? std::min(value, high) : 0.0f; }
} // namespace

template<class TransferFunction>
void CollisionModule::Transfer(TransferFunction& transfer)
{
    static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    TransferBase(transfer);
    transfer.Transfer(m_Type, "type");
    for (int i = 0; i < kMaxPlanes; ++i)
        transfer.Transfer(m_Planes[i], kPlaneNames[i]);
    transfer.Transfer(m_Dampen, "dampen");
    transfer.Transfer(m_Bounce, "bounce");
    transfer.Transfer(m_EnergyLossOnCollision, "energyLossOnCollision");
    transfer.Transfer(m_MinKillSpeed, "minKillSpeed");
    transfer.Transfer(m_ParticleRadius, "particleRadius");
    transfer.Align();
    // Written as a nested node with one child, so the mask has its own level in the type tree.
    TransferNode(transfer, &m_CollidesWith, "collidesWith", "BitField", 0, [&] { transfer.Transfer(m_CollidesWith, "m_Bits"); });
    transfer.Transfer(m_Quality, "quality");
    transfer.Align();
    transfer.Transfer(m_VoxelSize, "voxelSize");
    transfer.Transfer(m_CollisionMessages, "collisionMessages");
}

template void CollisionModule::Transfer(BinaryWriteTransfer& transfer);
template void CollisionModule::Transfer(BinaryReadTransfer& transfer);
// Needed here because m_Planes holds object references.
template void CollisionModule::Transfer(PPtrRemapTransfer& transfer);
template void CollisionModule::Transfer(TypeTreeTransfer& transfer);

void CollisionModule::CheckConsistency()
{
    m_Dampen = ClampUnit(m_Dampen, 1.0f);
    m_EnergyLossOnCollision = ClampUnit(m_EnergyLossOnCollision, 1.0f);
    m_Bounce = ClampUnit(m_Bounce, 2.0f);
    // Written with > so that NaN fails the test and takes the minimum too.
    m_ParticleRadius = m_ParticleRadius > kMinParticleRadius ? m_ParticleRadius : kMinParticleRadius;
    // The cell conversion divides by it: not a number and non-positive sizes take the minimum.
    m_VoxelSize = m_VoxelSize > kMinVoxelSize ? m_VoxelSize : kMinVoxelSize;
}

// Resolves the transforms ahead of time, so that Update reads only plain plane data from the
// state.
void CollisionModule::AllocateAndCache(const ParticleSystemReadOnlyState& settings, ParticleSystemState& state) const
{
    state.collisionPlanes.clear();
    for (const PPtr<Transform>& reference : m_Planes)
    {
        Transform* transform = reference;
        if (transform == nullptr)
            continue;
        // The plane passes through the transform's position and faces along its up axis.
        Vector3f normal = RotateVectorByQuat(transform->GetRotation(), Vector3f(0.0f, 1.0f, 0.0f));
        Vector3f point = transform->GetPosition();
        if (settings.moveWithTransform)
        {
            normal = state.worldToLocal.MultiplyVector3(normal);
            point = state.worldToLocal.MultiplyPoint3(point);
        }
        // A scaled matrix changes the normal's length, so both parts are divided by it. Normal (0,
        // 2, 0) through (0, 3, 0) becomes (0, 1, 0) with distance -3. A zero or NaN length drops
        // the plane.
        const float length = Magnitude(normal);
        if (!(length > 0.0f))
            continue;
        state.collisionPlanes.push_back(ParticleCollisionPlane{normal / length, -Dot(normal, point) / length});
    }
}

void CollisionModule::FreeCache(ParticleSystemState& state) { state.collisionPlanes.clear(); }

void CollisionModule::Update(const ParticleSystemReadOnlyState& settings, ParticleSystemState& state, ParticleSystemParticles& particles,
                             size_t first, float dt)
{
    size_t count = particles.GetParticleCount();
    if (count <= first)
        return;
    state.usesCollisionEvents = m_CollisionMessages;
    const bool world = m_Type != kPlanes;
    // Only world collisions above quality 0 use the cache. Without it every particle gets its own
    // ray and the budget does not limit them.
    CollisionCellCache* cache = world && m_Quality > 0 ? &m_Cache : nullptr;
    const int budget = state.rayBudget;
    const size_t next = size_t(std::max(0, state.nextParticleToTrace));
    // Tracing resumes where the last step stopped and wraps to first once past the end. With 100
    // particles and a budget of 30 at each step, the windows start at 0, 30, 60, 90 and then 0
    // again.
    const size_t start = next >= first && next < count ? next : first;
    const bool local = settings.moveWithTransform;

    // Entry i - first belongs to particle i; the second pass has to keep the two in step when
    // particles die.
    dynamic_array<CollisionHit> hits(count - first, kMemParticlesTemp);
    for (CollisionHit& hit : hits)
        hit = CollisionHit{Vector3f(0.0f, 0.0f, 0.0f), kNoCollision, cache == nullptr, -1, -1};
    size_t rays = 0, lookups = 0, found = 0;
    if (!world)
    {
        // The first plane in list order that the particle touches or is behind wins; later ones
        // are not tested.
        for (size_t i = first; i < count; ++i)
            for (const ParticleCollisionPlane& plane : state.collisionPlanes)
                if (Dot(plane.normal, particles.position[i]) + plane.distance <= m_ParticleRadius)
                {
                    hits[i - first] = CollisionHit{plane.normal, plane.distance, false, 0, 0};
                    ++found;
                    break;
                }
    }
    else if (state.raycast != nullptr)
    {
        const size_t t0 = cache != nullptr ? start : first;
        const size_t t1 = cache != nullptr ? std::min(count, start + size_t(std::max(0, budget))) : count;
        const float reach = kCachedRayCells * m_VoxelSize;
        dynamic_array<RaycastSegment> segments(kMemParticlesTemp);
        segments.reserve(t1 - t0);
        for (size_t i = t0; i < t1; ++i)
        {
            // Undoes this step's motion to get the start of the ray.
            const Vector3f previous = particles.position[i] - (particles.velocity[i] + particles.animatedVelocity[i]) * dt;
            Vector3f end = particles.position[i];
            if (cache != nullptr)
            {
                const Vector3f step = end - previous;
                const float length = Magnitude(step);
                // A cached ray ignores the step's length and looks four cells ahead, 2 units at a
                // voxel size of 0.5, so that the plane is known before particles reach it. A
                // particle that did not move gets a ray of zero length.
                end = previous + (length > 0.0f ? step / length : Vector3f(0.0f, 0.0f, 0.0f)) * reach;
            }
            // Rays are cast in world space; the tag carries the particle's index through to the
            // results.
            segments.push_back(RaycastSegment{uint32_t(i), local ? state.localToWorld.MultiplyPoint3(previous) : previous,
                                              local ? state.localToWorld.MultiplyPoint3(end) : end});
        }
        rays = segments.size();
        dynamic_array<RaycastSegmentHit> results(segments.size(), kMemParticlesTemp);
        const int hitCount = segments.empty() ? 0 : state.raycast->Raycast(segments.data(), int(segments.size()), results.data(), m_CollidesWith,
                                                                            cache != nullptr);
        // Results name their segment by index, so they need not match the order or number of the
        // rays.
        for (int r = 0; r < hitCount; ++r)
        {
            const RaycastSegmentHit& result = results[size_t(r)];
            if (result.segmentIndex < 0 || size_t(result.segmentIndex) >= segments.size())
                continue;
            const RaycastSegment& segment = segments[size_t(result.segmentIndex)];
            const Vector3f point = local ? state.worldToLocal.MultiplyPoint3(result.point) : result.point;
            const Vector3f normal = local ? state.worldToLocal.MultiplyVector3(result.normal) : result.normal;
            CollisionHit& hit = hits[segment.tag - first];
            hit.normal = normal;
            hit.distance = -Dot(normal, point);
            hit.colliderID = result.colliderInstanceID;
            hit.secondID = result.bodyInstanceID;
            // The key is built from the world-space segment while the plane is stored in
            // simulation space. The lookups below convert their positions to match.
            if (cache != nullptr)
                cache->Insert(segment.start, segment.end - segment.start, normal, hit.distance, hit.colliderID, hit.secondID, m_VoxelSize);
        }
        if (cache != nullptr)
            for (size_t i = first; i < count; ++i)
            {
                // Particles inside the window had their own ray, whether it hit or not.
                if (i >= t0 && i < t1)
                    continue;
                Vector3f previous = particles.position[i] - (particles.velocity[i] + particles.animatedVelocity[i]) * dt;
                Vector3f position = particles.position[i];
                if (local)
                {
                    previous = state.localToWorld.MultiplyPoint3(previous);
                    position = state.localToWorld.MultiplyPoint3(position);
                }
                CollisionHit& hit = hits[i - first];
                int colliderID, secondID;
                // On a miss hit.distance stays kNoCollision, so the particle is skipped in the
                // second pass.
                if (cache->Lookup(previous, position - previous, hit.normal, hit.distance, colliderID, secondID, m_VoxelSize))
                {
                    hit.colliderID = colliderID;
                    hit.secondID = secondID;
                }
                ++lookups;
            }
    }
    // Advances by the whole budget, not by the rays cast, so a window cut short at the end lands
    // past count and wraps next time.
    state.nextParticleToTrace = int(start + size_t(std::max(0, budget)));
    // What is left stays in the state for the next user, and never goes below zero.
    state.rayBudget = std::max(0, budget - int(rays));
    if (rays == 0 && lookups == 0 && found == 0)
        return;

    // A surface keeps k of the whole motion and then m_Bounce of the part along the normal. With
    // dampen and bounce 0.5 and normal (0, 1, 0), velocity (3, -4, 0) mirrors to (3, 4, 0), scales
    // to (1.5, 2, 0) and ends as (1.5, 1, 0).
    const float a = 1.0f - m_Bounce;
    const float k = 1.0f - m_Dampen;
    // Squared to compare without a square root.
    const float minKillSpeed2 = m_MinKillSpeed * m_MinKillSpeed;
    const float radius = world ? kWorldRadius : m_ParticleRadius;
    std::vector<ParticleSubEmitterRecord>& collisionEmitters = state.subEmitters[kSubEmitterCollision];
    // No increment here: after a kill, slot i has to be looked at again.
    for (size_t i = first; i < count;)
    {
        const CollisionHit hit = hits[i - first];
        if (hit.distance == kNoCollision)
        {
            ++i;
            continue;
        }
        const Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
        const Vector3f p = particles.position[i];
        const Vector3f n = hit.normal;
        Vector3f contact;
        if (world)
        {
            const Vector3f step = v * dt;
            const float towards = Dot(n, step);
            // A cached plane may come from another particle's ray, so it counts only if this
            // particle moves against its normal.
            if (!hit.trusted && !(towards < 0.0f))
            {
                ++i;
                continue;
            }
            const Vector3f previous = p - step;
            // The fraction of the step at which the plane is crossed. From height 1 with a step of
            // -4 it is 0.25. Outside 0 to 1, a cached plane is not reached in this step.
            const float s = -(Dot(n, previous) + hit.distance) / towards;
            if (!hit.trusted && !(s >= 0.0f && s <= 1.0f))
            {
                ++i;
                continue;
            }
            // Lifted off the surface by the small contact offset.
            contact = previous + step * s + n * radius;
        }
        else
        {
            const float along = Dot(n, v);
            // A velocity parallel to the plane is skipped, as the contact below divides by along.
            if (!(Dot(n, p) + hit.distance <= radius) || along == 0.0f)
            {
                ++i;
                continue;
            }
            // Slides the particle along its velocity to where its centre is one radius from the
            // plane. With radius 1, height 0.5 and velocity -2 the time is -0.25, which puts it
            // back at height 1.
            contact = p + v * (-(Dot(n, p) + hit.distance - radius) / along);
        }
        // The part of the motion beyond the contact gets the same mirroring, dampening and bounce
        // as the velocity.
        const Vector3f o = p - contact;
        const Vector3f reflected = (o - n * (2.0f * Dot(o, n))) * k;
        particles.position[i] = contact + reflected - n * (a * Dot(reflected, n));
        const Vector3f w = (v - n * (2.0f * Dot(v, n))) * k;
        const Vector3f bounced = w - n * (a * Dot(w, n));
        // The bounce was worked out on the total velocity, so the animated part comes off again
        // before storing.
        particles.velocity[i] = bounced - particles.animatedVelocity[i];
        for (size_t slot = 0; slot < collisionEmitters.size(); ++slot)
        {
            float interval = 0.0f, accumulator = 0.0f;
            TriggerSubEmitter(interval, accumulator, collisionEmitters[slot], settings, state, particles, kSubEmitterCollision, int(slot), i,
                              0.0f, kCollisionEventWindow, 1.0f);
        }
        // The loss is a share of the start lifetime, not of what remains: 0.2 of a 5 second
        // lifetime takes 1 second at each hit.
        particles.lifetime[i] -= particles.startLifetime[i] * m_EnergyLossOnCollision;
        if (state.usesCollisionEvents && hit.colliderID != 0)
        {
            const bool toWorld = local;
            // Events are in world space and carry the velocity from before the bounce.
            state.collisionEvents.Add(ParticleCollisionEvent{toWorld ? state.localToWorld.MultiplyPoint3(contact) : contact,
                                                             toWorld ? state.localToWorld.MultiplyVector3(n) : n,
                                                             toWorld ? state.localToWorld.MultiplyVector3(v) : v, hit.colliderID, hit.secondID});
        }
        // Tested after the bounce and the lifetime loss, on the total velocity. A minimum speed of
        // 0 kills none for being slow.
        if (particles.lifetime[i] < 0.0f || SqrMagnitude(particles.velocity[i] + particles.animatedVelocity[i]) < minKillSpeed2)
        {
            KillParticleWithDeathEmitters(settings, state, particles, i);
            --count;
            // The last hit moves into the freed entry, on the footing that the kill moves the last
            // particle into slot i. Without this the moved particle would get the dead one's hit.
            hits[i - first] = hits[count - first];
            continue;
        }
        ++i;
    }
    // Sorted once, after the last event has been added.
    if (state.usesCollisionEvents)
        state.collisionEvents.Sort();
}
