#pragma once

// Particle collisions against up to six planes or the world's colliders. Loaded and stored here;
// its step, its cell cache and its events come with the next modules.

#include "Runtime/Particles/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Transform;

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

    // dampen and the lifetime loss within [0, 1], bounce within [0, 2], a radius of at least 0.01.
    void CheckConsistency();

    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetQuality() const { return m_Quality; }
    void SetQuality(int quality) { m_Quality = quality; }
    bool GetCollisionMessages() const { return m_CollisionMessages; }
    float GetDampen() const { return m_Dampen; }
    float GetBounce() const { return m_Bounce; }
    float GetParticleRadius() const { return m_ParticleRadius; }

private:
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
