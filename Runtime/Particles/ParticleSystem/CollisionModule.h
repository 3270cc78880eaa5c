#pragma once

// Particle collisions against up to six planes (each through its transform's position, facing its
// up axis; one-sided) or the world's colliders through the physics' ray service. At high quality
// every particle casts a ray every step; at medium and low a share of them within the frame's ray
// budget, against static colliders, and the others look up what those rays hit in the cell cache.
// A collision reflects, dampens and bounces the particle, takes part of its life, may kill it,
// fires the collision sub-emitters and, with collision messages, records an event.

#include <cstddef>

#include "Runtime/Particles/ParticleSystem/CollisionCellCache.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

class ParticleSystemParticles;
class Transform;
struct ParticleSystemReadOnlyState;
struct ParticleSystemState;

class CollisionModule : public ParticleSystemModule
{
public:
    DECLARE_SERIALIZE(CollisionModule)

    static constexpr int kMaxPlanes = 6;
    enum Type
    {
        kPlanes = 0,
        kWorld = 1,
    };

    CollisionModule() : ParticleSystemModule(false) {}

    // dampen and the lifetime loss within [0, 1], bounce within [0, 2], a radius of at least 0.01,
    // a cell size that is a positive number (at least 0.01).
    void CheckConsistency();

    // Main thread, before the jobs: the planes of the resolved transforms in the particles' space.
    void AllocateAndCache(const ParticleSystemReadOnlyState& settings, ParticleSystemState& state) const;
    static void FreeCache(ParticleSystemState& state);
    // One step's collisions of the particles [first, count) that the step of dt moved.
    void Update(const ParticleSystemReadOnlyState& settings, ParticleSystemState& state, ParticleSystemParticles& particles, size_t first,
                float dt);

    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetQuality() const { return m_Quality; }
    void SetQuality(int quality) { m_Quality = quality; }
    bool GetCollisionMessages() const { return m_CollisionMessages; }
    float GetDampen() const { return m_Dampen; }
    float GetBounce() const { return m_Bounce; }
    float GetParticleRadius() const { return m_ParticleRadius; }
    void SetCollisionMessages(bool value) { m_CollisionMessages = value; }
    void SetDampen(float value) { m_Dampen = value; }
    void SetBounce(float value) { m_Bounce = value; }
    void SetEnergyLossOnCollision(float value) { m_EnergyLossOnCollision = value; }
    void SetMinKillSpeed(float value) { m_MinKillSpeed = value; }
    void SetParticleRadius(float value) { m_ParticleRadius = value; }
    void SetVoxelSize(float value) { m_VoxelSize = value; }
    float GetVoxelSize() const { return m_VoxelSize; }
    void SetCollidesWith(uint32_t mask) { m_CollidesWith = mask; }
    void SetPlane(int index, PPtr<Transform> plane) { m_Planes[index] = plane; }
    const CollisionCellCache& GetCellCache() const { return m_Cache; }

private:
    CollisionCellCache m_Cache;
    int m_Type = kPlanes;
    PPtr<Transform> m_Planes[kMaxPlanes];
    float m_Dampen = 0.0f;
    float m_Bounce = 1.0f;
    float m_EnergyLossOnCollision = 0.0f;
    float m_MinKillSpeed = 0.0f;
    float m_ParticleRadius = 0.01f;
    uint32_t m_CollidesWith = 0xFFFFFFFFu;
    int m_Quality = 0;
    float m_VoxelSize = 0.5f;
    bool m_CollisionMessages = false;
};
