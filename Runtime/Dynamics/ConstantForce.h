#pragma once

// A constant force: every fixed step while enabled on an active object it pushes the first
// rigidbody of its game object with a world force, a local force, a world torque and a local
// torque, in that order (force mode 0). Without a rigidbody it logs an error each step. It runs in
// the fixed-update pass before scripts of the default order. Main thread.

#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/BehaviourManager.h"

class ConstantForce : public Behaviour
{
public:
    static constexpr int kClassID = kClassConstantForce;

    ConstantForce(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_FixedUpdateNode(this) {}
    ~ConstantForce() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // The behaviour's part, then m_Force, m_RelativeForce, m_Torque, m_RelativeTorque.
    DECLARE_OBJECT_SERIALIZE()

    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    Vector3f m_Force = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_RelativeForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Torque = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_RelativeTorque = Vector3f(0.0f, 0.0f, 0.0f);

private:
    BehaviourListNode m_FixedUpdateNode;
};

void RegisterConstantForceClassID();
