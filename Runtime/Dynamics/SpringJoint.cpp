/*
 * Drives a distance joint in the physics kit from four stored values: spring, damper and the two
 * distances. Both Create and the setters go through FillSettings, so a new joint and a changed one
 * get the same settings. A setter stores its value first and then calls UpdateKitJoint, which does
 * nothing until a kit joint exists; Create picks the stored values up later.
 */
#include "Runtime/Dynamics/SpringJoint.h"

#include "External/Physics/PhysicsJoint.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <algorithm>

void SpringJoint::Reset()
{
    Joint::Reset();
    m_MinDistance = 0.0f;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

IMPLEMENT_OBJECT_SERIALIZE(SpringJoint)

template<class TransferFunction>
void SpringJoint::Transfer(TransferFunction& transfer)
{
    TransferJointHead(transfer, true, false);
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_Damper, "m_Damper");
    transfer.Transfer(m_MinDistance, "m_MinDistance");
    transfer.Transfer(m_MaxDistance, "m_MaxDistance");
    TransferJointTail(transfer);
}

template void SpringJoint::Transfer(BinaryWriteTransfer& transfer);
template void SpringJoint::Transfer(BinaryReadTransfer& transfer);
template void SpringJoint::Transfer(PPtrRemapTransfer& transfer);
template void SpringJoint::Transfer(TypeTreeTransfer& transfer);

void SpringJoint::FillSettings(PhysicsJointDescription& description) const
{
    description.spring.spring = m_Spring;
    description.spring.damper = m_Damper;
    // Sorted only in the description, the fields stay as set. With min 3 and max 1 the kit gets
    // the range 1 to 3, so scripts may set the two distances in either order.
    description.minDistance = std::min(m_MinDistance, m_MaxDistance);
    description.maxDistance = std::max(m_MinDistance, m_MaxDistance);
    description.flags |= kPhysicsDistanceMaxEnforced | kPhysicsDistanceMinEnforced | kPhysicsDistanceSpringEnabled;
}

void SpringJoint::Create()
{
    PhysicsJointDescription description;
    description.type = kPhysicsJointDistance;
    SaveLiveDesc(description);
    // Filled after SaveLiveDesc so that the stored fields win over whatever that call left in the
    // description.
    FillSettings(description);
    if (!SetupJointDesc(description, 0))
        return;
    LoadOrCreate(description);
}

void SpringJoint::UpdateKitJoint()
{
    if (m_Joint == nullptr)
        return;
    PhysicsJointDescription description;
    // Reads the joint's whole description first, so that loading it back changes the spring
    // settings and keeps the rest, such as the anchors. FillSettings only adds flags for the same
    // reason.
    m_Joint->SaveToDesc(description);
    FillSettings(description);
    m_Joint->LoadFromDesc(description);
}

void SpringJoint::SetSpring(float spring)
{
    m_Spring = spring;
    UpdateKitJoint();
}

void SpringJoint::SetDamper(float damper)
{
    m_Damper = damper;
    UpdateKitJoint();
}

void SpringJoint::SetMinDistance(float distance)
{
    m_MinDistance = distance;
    UpdateKitJoint();
}

void SpringJoint::SetMaxDistance(float distance)
{
    m_MaxDistance = distance;
    UpdateKitJoint();
}

void RegisterSpringJointClassID()
{
    RegisterClassCallbacks(SpringJoint::kClassID, [] { RegisterEngineClass<SpringJoint>(); }, nullptr, nullptr, nullptr);
}
