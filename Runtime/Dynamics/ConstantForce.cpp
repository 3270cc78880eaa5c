/*
 * Links a node into the fixed behaviour manager's list and, on each FixedUpdate, applies the four
 * stored vectors to the game object's rigidbody. AddToManager and RemoveFromManager decide whether
 * the step reaches this component. The vectors are read anew each time, so a change shows from the
 * next step.
 */
#include "Runtime/Dynamics/ConstantForce.h"

#include "External/Physics/PhysicsTypes.h"

#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Ahead of scripts of the default order 0 in the same pass.
constexpr int kConstantForceExecutionOrder = -1;
} // namespace

// The node was built with a pointer to this component, so it must leave the list before the object
// is gone.
ConstantForce::~ConstantForce() { m_FixedUpdateNode.RemoveFromList(); }

void ConstantForce::Reset()
{
    Behaviour::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f(0.0f, 0.0f, 0.0f);
}

IMPLEMENT_OBJECT_SERIALIZE(ConstantForce)

template<class TransferFunction>
void ConstantForce::Transfer(TransferFunction& transfer)
{
    // The base part comes first, and the order of the vectors after it is the stored layout.
    Behaviour::Transfer(transfer);
    TransferVector3(transfer, m_Force, "m_Force");
    TransferVector3(transfer, m_RelativeForce, "m_RelativeForce");
    TransferVector3(transfer, m_Torque, "m_Torque");
    TransferVector3(transfer, m_RelativeTorque, "m_RelativeTorque");
}

template void ConstantForce::Transfer(BinaryWriteTransfer& transfer);
template void ConstantForce::Transfer(BinaryReadTransfer& transfer);
template void ConstantForce::Transfer(PPtrRemapTransfer& transfer);
template void ConstantForce::Transfer(TypeTreeTransfer& transfer);

void ConstantForce::FixedUpdate()
{
    // Looked up on every step and not cached, so a rigidbody added or removed between steps leaves
    // no stale pointer.
    auto* body = static_cast<Rigidbody*>(GetComponentDerived(GetGameObject(), kClassRigidbody));
    if (body == nullptr)
    {
        ErrorStringObject("ConstantForce requires a Rigidbody component, but non is present.", GetInstanceID());
        return;
    }
    // Zero vectors are passed on too. The relative calls take their vectors in the body's own
    // frame, so those pushes turn with it.
    body->AddForce(m_Force, kPhysicsForce);
    body->AddRelativeForce(m_RelativeForce, kPhysicsForce);
    body->AddTorque(m_Torque, kPhysicsForce);
    body->AddRelativeTorque(m_RelativeTorque, kPhysicsForce);
}

void ConstantForce::AddToManager() { GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, kConstantForceExecutionOrder); }

void ConstantForce::RemoveFromManager() { m_FixedUpdateNode.RemoveFromList(); }

void RegisterConstantForceClassID()
{
    RegisterClassCallbacks(ConstantForce::kClassID, [] { RegisterEngineClass<ConstantForce>(); }, nullptr, nullptr, nullptr);
}
