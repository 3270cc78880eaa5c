/*
 * Keeps the hinge's limits, spring and motor in degrees and converts them to the kit's radians
 * each time they are passed on. Create builds the whole description from the stored fields, while
 * the setters store first and then update a live kit joint in place. Without a kit joint a setter
 * changes the stored value only, and the next Create picks it up.
 */
#include "Runtime/Dynamics/HingeJoint.h"

#include "External/Physics/PhysicsJoint.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <utility>

namespace
{
float ClampHingeLimit(float degrees)
{
    // Both bounds are inclusive: 360 passes unchanged, while 400 logs the error and becomes 360.
    if (degrees < -360.0f || degrees > 360.0f)
    {
        ErrorString("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.");
        return degrees < -360.0f ? -360.0f : 360.0f;
    }
    return degrees;
}

PhysicsJointMotor KitMotor(const JointMotor& motor)
{
    // Only the velocity is an angle here: 180 degrees per second becomes about 3.14 radians per
    // second, and the force passes through as it is.
    return PhysicsJointMotor{motor.targetVelocity * kPhysicsDegreesToRadians, motor.force, motor.freeSpin != 0};
}

PhysicsJointSpring KitSpring(const JointSpring& spring)
{
    return PhysicsJointSpring{spring.spring, spring.damper, spring.targetPosition * kPhysicsDegreesToRadians};
}

} // namespace

IMPLEMENT_OBJECT_SERIALIZE(HingeJoint)

template<class TransferFunction>
void HingeJoint::Transfer(TransferFunction& transfer)
{
    // The same sequence serves writing, reading, remapping and the type tree, so the order of
    // these calls is the data layout.
    TransferJointHead(transfer, true, true);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    // The node groups the spring's fields in the type tree; the other transfers handle the same
    // fields without it.
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode("m_Spring", "JointSpring", &m_Spring, 0);
    transfer.Transfer(m_Spring.spring, "spring");
    transfer.Transfer(m_Spring.damper, "damper");
    transfer.Transfer(m_Spring.targetPosition, "targetPosition");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode("m_Motor", "JointMotor", &m_Motor, 0);
    transfer.Transfer(m_Motor.targetVelocity, "targetVelocity");
    transfer.Transfer(m_Motor.force, "force");
    transfer.Transfer(m_Motor.freeSpin, "freeSpin");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode("m_Limits", "JointLimits", &m_Limits, 0);
    // The two hardness values that ConvertLimits also passes on are not part of the serialized
    // data.
    transfer.Transfer(m_Limits.min, "min");
    transfer.Transfer(m_Limits.max, "max");
    transfer.Transfer(m_Limits.minBounce, "minBounce");
    transfer.Transfer(m_Limits.maxBounce, "maxBounce");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
    TransferJointTail(transfer);
}

template void HingeJoint::Transfer(BinaryWriteTransfer& transfer);
template void HingeJoint::Transfer(BinaryReadTransfer& transfer);
template void HingeJoint::Transfer(PPtrRemapTransfer& transfer);
template void HingeJoint::Transfer(TypeTreeTransfer& transfer);

// Orders the limits for the kit without touching m_Limits. Value, bounce and hardness are swapped
// together: min 90 and max -45 give a low limit of -45 degrees carrying maxBounce and a high limit
// of 90 carrying minBounce, both in radians.
void HingeJoint::ConvertLimits(PhysicsJointLimit& low, PhysicsJointLimit& high) const
{
    low = PhysicsJointLimit{ClampHingeLimit(m_Limits.min) * kPhysicsDegreesToRadians, m_Limits.minBounce, m_Limits.minHardness};
    high = PhysicsJointLimit{ClampHingeLimit(m_Limits.max) * kPhysicsDegreesToRadians, m_Limits.maxBounce, m_Limits.maxHardness};
    if (low.value > high.value)
        std::swap(low, high);
}

void HingeJoint::Create()
{
    PhysicsJointDescription description;
    description.type = kPhysicsJointRevolute;
    // Comes first because the stored motor, limits, spring and flags must overwrite whatever the
    // live joint had.
    SaveLiveDesc(description);
    description.motor = KitMotor(m_Motor);
    ConvertLimits(description.limitLow, description.limitHigh);
    description.spring = KitSpring(m_Spring);
    // Assigned rather than merged, so a feature switched off in the fields is also off in a
    // description saved from a live joint.
    description.flags = (m_UseLimits ? kPhysicsRevoluteLimitEnabled : 0u) | (m_UseMotor ? kPhysicsRevoluteMotorEnabled : 0u) |
                        (m_UseSpring ? kPhysicsRevoluteSpringEnabled : 0u);
    if (!SetupJointDesc(description, 0))
        return;
    LoadOrCreate(description);
}

// Changes one bit and writes the others back as read, so toggling the motor leaves limits and
// spring as they were.
void HingeJoint::SetFlag(uint32_t flag, bool on)
{
    if (m_Joint != nullptr)
        m_Joint->SetFlags(on ? m_Joint->GetFlags() | flag : m_Joint->GetFlags() & ~flag);
}

void HingeJoint::SetUseMotor(bool use)
{
    m_UseMotor = use;
    SetFlag(kPhysicsRevoluteMotorEnabled, use);
}

void HingeJoint::SetUseLimits(bool use)
{
    m_UseLimits = use;
    SetFlag(kPhysicsRevoluteLimitEnabled, use);
}

void HingeJoint::SetUseSpring(bool use)
{
    m_UseSpring = use;
    SetFlag(kPhysicsRevoluteSpringEnabled, use);
}

void HingeJoint::SetMotor(const JointMotor& motor)
{
    m_Motor = motor;
    if (m_Joint != nullptr)
        m_Joint->SetMotor(KitMotor(m_Motor));
}

void HingeJoint::SetSpring(const JointSpring& spring)
{
    m_Spring = spring;
    if (m_Joint != nullptr)
        m_Joint->SetSpring(KitSpring(m_Spring));
}

void HingeJoint::SetLimits(const JointLimits& limits)
{
    // The caller's values are kept as given, even when reversed or out of range; only the kit's
    // copies are clamped and ordered.
    m_Limits = limits;
    if (m_Joint == nullptr)
        return;
    PhysicsJointLimit low, high;
    ConvertLimits(low, high);
    m_Joint->SetLimits(low, high);
    m_Joint->SetMotor(KitMotor(m_Motor));
}

float HingeJoint::GetVelocity() const { return m_Joint != nullptr ? m_Joint->GetVelocity() * kPhysicsRadiansToDegrees : 0.0f; }

float HingeJoint::GetAngle() const { return m_Joint != nullptr ? m_Joint->GetAngle() * kPhysicsRadiansToDegrees : 0.0f; }

void RegisterHingeJointClassID()
{
    RegisterClassCallbacks(HingeJoint::kClassID, [] { RegisterEngineClass<HingeJoint>(); }, nullptr, nullptr, nullptr);
}
