#pragma once

// A joint keeping the anchor points of its two bodies (or its body and the world point where the
// connected anchor was at creation) within [min distance, max distance], pulled back by a spring
// outside that range. Main thread.

#include "Runtime/Dynamics/Joint.h"

struct PhysicsJointDescription;

class SpringJoint : public Joint
{
public:
    static constexpr int kClassID = kClassSpringJoint;

    SpringJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // The joint's reset, then range 0..0.5, spring 2, damper 0.2.
    void Reset() override;
    // The joint's head with the anchor only, m_Spring, m_Damper, m_MinDistance, m_MaxDistance,
    // the break limits.
    DECLARE_OBJECT_SERIALIZE()

    void Create() override;

    float GetSpring() const { return m_Spring; }
    void SetSpring(float spring);
    float GetDamper() const { return m_Damper; }
    void SetDamper(float damper);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);

private:
    void FillSettings(PhysicsJointDescription& description) const;
    void UpdateKitJoint();

    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.5f;
    float m_Spring = 2.0f;
    float m_Damper = 0.2f;
};

void RegisterSpringJointClassID();
