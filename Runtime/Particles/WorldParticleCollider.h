#pragma once

// Lets the particles of the legacy emitter on its game object bounce off the physics scene: one ray
// along each particle's last move; a hit reflects and damps the velocity, puts the particle on the
// surface, optionally sends "OnParticleCollision" to both game objects, takes energy and removes
// particles out of energy or speed. Main thread, inside the emitter's step.

#include <cstdint>

#include "Runtime/Particles/ParticleEmitter.h"

class WorldParticleCollider : public Component
{
public:
    static constexpr int kClassID = kClassWorldParticleCollider;

    WorldParticleCollider(MemoryLabel label, ObjectCreationMode mode);
    ~WorldParticleCollider() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // m_BounceFactor, m_CollisionEnergyLoss, m_CollidesWith, m_SendCollisionMessage, align,
    // m_MinKillVelocity.
    DECLARE_OBJECT_SERIALIZE()

    // Handlers of the messages may destroy this component, the hit collider or either game object,
    // or change the particles: the hit collider is resolved again by ID before the second message,
    // and the loop stops once this component or its emitter is gone and re-checks the index after
    // each message.
    void UpdateParticleCollider(LegacyParticleArray& particles, ParticleEmitterInfo& info, float dt);

    float m_MinKillVelocity = 0.0f;
    float m_BounceFactor = 0.5f;
    float m_CollisionEnergyLoss = 0.0f;
    uint32_t m_CollidesWith = 0xFFFFFFFFu;
    bool m_SendCollisionMessage = false;
};

void RegisterWorldParticleColliderClassID();
