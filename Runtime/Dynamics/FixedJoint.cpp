/*
 * Describes a D6 joint with each motion locked and leaves actors, frames and the kit joint itself
 * to the Joint base.
 */
#include "Runtime/Dynamics/FixedJoint.h"

#include "External/Physics/PhysicsJoint.h"
#include "Runtime/Serialize/SerializeUtility.h"

IMPLEMENT_OBJECT_SERIALIZE(FixedJoint)

template<class TransferFunction>
void FixedJoint::Transfer(TransferFunction& transfer)
{
    TransferJointHead(transfer, false, false);
    TransferJointTail(transfer);
}

template void FixedJoint::Transfer(BinaryWriteTransfer& transfer);
template void FixedJoint::Transfer(BinaryReadTransfer& transfer);
template void FixedJoint::Transfer(PPtrRemapTransfer& transfer);
template void FixedJoint::Transfer(TypeTreeTransfer& transfer);

void FixedJoint::Create()
{
    PhysicsJointDescription description;
    description.type = kPhysicsJointD6;
    // Taken before the locks are written, so state saved from a live joint can't replace them.
    SaveLiveDesc(description);
    for (uint8_t& motion : description.motions)
        motion = kPhysicsD6Locked;
    // The own body takes actor slot 0; on false the kit joint has already been released.
    if (!SetupJointDesc(description, 0))
        return;
    LoadOrCreate(description);
}

void RegisterFixedJointClassID()
{
    RegisterClassCallbacks(FixedJoint::kClassID, [] { RegisterEngineClass<FixedJoint>(); }, nullptr, nullptr, nullptr);
}
