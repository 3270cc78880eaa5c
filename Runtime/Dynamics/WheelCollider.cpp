/*
 * Feeds a wheel shape in the physics kit from stored settings and reads its contact and axle speed
 * back. The stored settings live in fields and are copied to the wheel by CreateShape, by
 * AwakeAfterLoad and by their setters, whereas torques and steering go straight to the wheel.
 * GetWheel is the gate for nearly all of this: it gives null without a shape, and callers then
 * skip the kit or return zero. Changes to a live wheel end with WakeUp, so that a sleeping actor
 * reacts to them.
 */
#include "Runtime/Dynamics/WheelCollider.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsShape.h"
#include "External/Physics/PhysicsWheel.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Dynamics/PhysicsAngles.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kWakeCounter = 0.39999998f;
// Floor applied before a mass is inverted: a mass of 0 gives an inverse of about 100000 instead of
// a division by zero.
constexpr float kMinimumMass = 1e-5f;
// The friction-free material the scene set-up makes second.
constexpr uint16_t kWheelMaterialIndex = 2;
// Shared by Reset and PostReset. It is not the same curve as a default-constructed
// WheelFrictionCurve, whose values are far smaller and whose stiffness factor is 1000000.
const WheelFrictionCurve kResetFriction{1.0f, 20000.0f, 2.0f, 10000.0f, 1.0f};

PhysicsTireFunction KitTireFunction(const WheelFrictionCurve& curve)
{
    // Filled by position, so this order has to match the field order of the kit's struct.
    return PhysicsTireFunction{curve.extremumSlip, curve.extremumValue, curve.asymptoteSlip, curve.asymptoteValue, curve.stiffnessFactor};
}

template<class TransferFunction>
void TransferFrictionCurve(TransferFunction& transfer, WheelFrictionCurve& curve, const char* name)
{
    // Only the type tree sees the curve as a nested node. The other transfers handle five floats
    // in a row, so the order of the lines below is the stored layout.
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode(name, "WheelFrictionCurve", &curve, 0);
    transfer.Transfer(curve.extremumSlip, "extremumSlip");
    transfer.Transfer(curve.extremumValue, "extremumValue");
    transfer.Transfer(curve.asymptoteSlip, "asymptoteSlip");
    transfer.Transfer(curve.asymptoteValue, "asymptoteValue");
    transfer.Transfer(curve.stiffnessFactor, "stiffnessFactor");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
}
} // namespace

bool operator==(const WheelFrictionCurve& a, const WheelFrictionCurve& b)
{
    // Exact comparison of all five floats, with no tolerance; a curve holding a NaN is unequal
    // even to itself.
    return a.extremumSlip == b.extremumSlip && a.extremumValue == b.extremumValue && a.asymptoteSlip == b.asymptoteSlip &&
           a.asymptoteValue == b.asymptoteValue && a.stiffnessFactor == b.stiffnessFactor;
}

IMPLEMENT_OBJECT_SERIALIZE(WheelCollider)

template<class TransferFunction>
void WheelCollider::Transfer(TransferFunction& transfer)
{
    // Goes to Component's transfer, not Collider's as the sphere does, so the collider's own part
    // is not stored for a wheel. That is why the enabled flag is handled by hand at the end.
    Component::Transfer(transfer);
    TransferVector3(transfer, m_Center, "m_Center");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode("m_SuspensionSpring", "JointSpring", &m_SuspensionSpring, 0);
    transfer.Transfer(m_SuspensionSpring.spring, "spring");
    transfer.Transfer(m_SuspensionSpring.damper, "damper");
    transfer.Transfer(m_SuspensionSpring.targetPosition, "targetPosition");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
    transfer.Transfer(m_Mass, "m_Mass");
    TransferFrictionCurve(transfer, m_ForwardFriction, "m_ForwardFriction");
    TransferFrictionCurve(transfer, m_SidewaysFriction, "m_SidewaysFriction");
    // Passed through a local because the flag sits behind accessors; it is put back only when
    // reading, so writing leaves the object as it was.
    bool enabled = GetEnabled();
    transfer.Transfer(enabled, "m_Enabled");
    // The flag is a bool, so padding is needed to bring the data after it back to its alignment.
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        SetEnabledField(enabled);
}

template void WheelCollider::Transfer(BinaryWriteTransfer& transfer);
template void WheelCollider::Transfer(BinaryReadTransfer& transfer);
template void WheelCollider::Transfer(PPtrRemapTransfer& transfer);
template void WheelCollider::Transfer(TypeTreeTransfer& transfer);

void WheelCollider::Reset()
{
    Collider::Reset();
    // Plain field writes that do not reach a live wheel. PostReset uses the setters instead, which
    // do.
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_SuspensionSpring = JointSpring{1.0f, 0.0f, 0.0f};
    m_ForwardFriction = kResetFriction;
    m_SidewaysFriction = kResetFriction;
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_Mass = 1.0f;
}

void WheelCollider::PostReset()
{
    Collider::PostReset();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && GetObjectLocalAABB(GetGameObject(), bounds))
    {
        SetCenter(bounds.GetCenter());
        // Only the height counts: a half-height of 0.5 gives radius 0.5 and travel 0.05, however
        // wide the mesh is.
        SetRadius(bounds.GetExtent().y);
        SetSuspensionDistance(bounds.GetExtent().y * 0.1f);
    }
    else
    {
        SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
        SetRadius(1.0f);
        SetSuspensionDistance(0.1f);
    }
    SetForwardFriction(kResetFriction);
    SetSidewaysFriction(kResetFriction);
}

void WheelCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (PhysicsWheel* wheel = GetWheel())
    {
        // Pushes the settings directly instead of calling the setters, because SetCenter and
        // SetRadius return early when the value equals the field, which it would here after
        // loading. The 3 lacks the scale bit (8), so radius and travel are sent separately below.
        TransformChanged(3);
        wheel->SetRadius(GetScaledRadius());
        wheel->SetSuspensionTravel(GetScaledSuspensionDistance());
        wheel->SetSuspension(m_SuspensionSpring.spring, m_SuspensionSpring.damper, m_SuspensionSpring.targetPosition);
        wheel->SetLongitudalTireForceFunction(KitTireFunction(m_ForwardFriction));
        wheel->SetLateralTireForceFunction(KitTireFunction(m_SidewaysFriction));
        // Loading fills m_Mass without passing through SetMass, so the floor has to be applied
        // again here.
        wheel->SetInverseWheelMass(1.0f / std::max(m_Mass, kMinimumMass));
        WakeUp();
    }
    Collider::AwakeAfterLoad(mode);
}

// Only the Y scale counts, unlike the sphere's largest axis: radius 0.5 under scale (4, -2, 1)
// gives 1. The floor keeps a flattened object from giving a zero radius.
float WheelCollider::GetScaledRadius() const { return std::max(1e-5f, std::fabs(LossyScale().y * m_Radius)); }

float WheelCollider::GetScaledSuspensionDistance() const { return std::max(1e-5f, std::fabs(LossyScale().y * m_SuspensionDistance)); }

// Null without a shape, which lets the setters below store a value before the wheel exists;
// CreateShape then reads it from the field.
PhysicsWheel* WheelCollider::GetWheel() const { return m_Shape != nullptr ? m_Shape->GetWheel() : nullptr; }

void WheelCollider::WakeUp()
{
    if (m_Shape != nullptr)
        m_Shape->GetActor().WakeUp(kWakeCounter);
}

void WheelCollider::CreateShape(Rigidbody* ignoreRigidbody)
{
    if (m_Shape != nullptr)
        ReleaseShape();
    PhysicsShapeDescription description;
    description.type = kPhysicsShapeWheel;
    description.flags = kPhysicsShapeDefaultFlags;
    description.group = 0;
    description.materialIndex = kWheelMaterialIndex;
    description.density = 1.0f;
    description.mass = -1.0f;
    description.skinWidth = -1.0f;
    description.radius = GetScaledRadius();
    PhysicsWheelDescription& wheel = description.wheel;
    wheel.radius = description.radius;
    wheel.suspensionTravel = GetScaledSuspensionDistance();
    wheel.suspensionSpring = m_SuspensionSpring.spring;
    wheel.suspensionDamper = m_SuspensionSpring.damper;
    wheel.suspensionTarget = m_SuspensionSpring.targetPosition;
    wheel.longitudalTireForceFunction = KitTireFunction(m_ForwardFriction);
    wheel.lateralTireForceFunction = KitTireFunction(m_SidewaysFriction);
    wheel.inverseWheelMass = 1.0f / std::max(m_Mass, kMinimumMass);
    wheel.wheelFlags = kPhysicsWheelLateralSlipVelocity | kPhysicsWheelLongitudinalSlipVelocity;
    // Clears any trigger setting left on the collider before the shape is made.
    SetTriggerField(false);
    // Searched before anything is made, with the same ignoreRigidbody that FinalizeCreate gets.
    // When no body is found the return skips FinalizeCreate, so no new wheel is created.
    if (FindNewAttachedRigidbody(ignoreRigidbody) == nullptr)
    {
        ErrorStringObject("WheelCollider requires an attached Rigidbody to function.", GetInstanceID());
        return;
    }
    FinalizeCreate(description, false, ignoreRigidbody);
}

bool WheelCollider::GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const
{
    // The centre goes through the full own transform, so the object's scale moves it too: centre
    // (0, 1, 0) under a uniform scale of 2 lies 2 units from the object's origin. RelativePose
    // then expresses it relative to the body.
    return RelativePose(body, own.TransformPoint(m_Center), own.GetRotation(), out);
}

void WheelCollider::SetStaticPose()
{
    if (m_Shape != nullptr)
        SetStaticPoseAt(m_Center, GetTransformOf(GetGameObject())->GetRotation());
}

void WheelCollider::TransformChanged(uint32_t flags)
{
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = GetAttachedRigidbody())
    {
        PhysicsPose local;
        // When no relative pose can be worked out, the shape keeps the local pose it had.
        if (GetRelativeToBodyPose(*GetTransformOf(GetGameObject()), *GetTransformOf(body->GetGameObject()), local))
            m_Shape->SetLocalPose(local);
    }
    else
        SetStaticPose();
    // Bit 8 marks a scale change. The calls in this class pass 3, which is 1 + 2, so they move the
    // wheel without resending radius and travel.
    if (flags & 8u)
        ScaleChanged();
    WakeUp();
}

void WheelCollider::ScaleChanged()
{
    if (PhysicsWheel* wheel = GetWheel())
    {
        wheel->SetRadius(GetScaledRadius());
        wheel->SetSuspensionTravel(GetScaledSuspensionDistance());
        WakeUp();
    }
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    // Setting an equal centre neither moves the shape nor wakes the actor.
    if (m_Center == center)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(3);
}

void WheelCollider::SetRadius(float radius)
{
    if (m_Radius == radius)
        return;
    m_Radius = radius;
    if (PhysicsWheel* wheel = GetWheel())
    {
        wheel->SetRadius(GetScaledRadius());
        WakeUp();
    }
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    m_SuspensionDistance = distance;
    if (PhysicsWheel* wheel = GetWheel())
    {
        // The kit gets the travel scaled, while the field keeps the unscaled value, so that
        // ScaleChanged can scale it afresh.
        wheel->SetSuspensionTravel(GetScaledSuspensionDistance());
        WakeUp();
    }
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    m_SuspensionSpring = spring;
    if (PhysicsWheel* wheel = GetWheel())
    {
        wheel->SetSuspension(spring.spring, spring.damper, spring.targetPosition);
        WakeUp();
    }
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    m_ForwardFriction = curve;
    if (PhysicsWheel* wheel = GetWheel())
    {
        wheel->SetLongitudalTireForceFunction(KitTireFunction(curve));
        WakeUp();
    }
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    m_SidewaysFriction = curve;
    if (PhysicsWheel* wheel = GetWheel())
    {
        wheel->SetLateralTireForceFunction(KitTireFunction(curve));
        WakeUp();
    }
}

void WheelCollider::SetMass(float mass)
{
    // Compares the value before the floor is applied. SetMass(0) on a mass of 1 stores 1e-5, not
    // 0.
    if (mass == m_Mass)
        return;
    m_Mass = std::max(mass, kMinimumMass);
    if (PhysicsWheel* wheel = GetWheel())
    {
        // m_Mass was floored just above, so it can be inverted without another max.
        wheel->SetInverseWheelMass(1.0f / m_Mass);
        WakeUp();
    }
}

float WheelCollider::GetMotorTorque() const
{
    const PhysicsWheel* wheel = GetWheel();
    return wheel != nullptr ? wheel->GetMotorTorque() : 0.0f;
}

void WheelCollider::SetMotorTorque(float torque)
{
    if (PhysicsWheel* wheel = GetWheel())
    {
        wheel->SetMotorTorque(torque);
        WakeUp();
    }
}

float WheelCollider::GetBrakeTorque() const
{
    const PhysicsWheel* wheel = GetWheel();
    return wheel != nullptr ? wheel->GetBrakeTorque() : 0.0f;
}

void WheelCollider::SetBrakeTorque(float torque)
{
    if (PhysicsWheel* wheel = GetWheel())
    {
        wheel->SetBrakeTorque(torque);
        WakeUp();
    }
}

float WheelCollider::GetSteerAngle() const
{
    const PhysicsWheel* wheel = GetWheel();
    // Converts the kit's radians back to the degrees that SetSteerAngle took: 90 goes in as about
    // 1.5708 and comes out as 90 again, up to float rounding.
    return wheel != nullptr ? wheel->GetSteerAngle() * kPhysicsRadiansToDegrees : 0.0f;
}

void WheelCollider::SetSteerAngle(float degrees)
{
    if (PhysicsWheel* wheel = GetWheel())
    {
        wheel->SetSteerAngle(degrees * kPhysicsDegreesToRadians);
        WakeUp();
    }
}

bool WheelCollider::IsGrounded() const
{
    PhysicsWheelContact contact;
    const PhysicsWheel* wheel = GetWheel();
    // The contact record is filled but not used; only whether the wheel reports a touching shape
    // matters.
    return wheel != nullptr && wheel->GetContact(contact) != nullptr;
}

bool WheelCollider::GetGroundHit(WheelGroundHit& hit) const
{
    PhysicsWheelContact contact;
    const PhysicsWheel* wheel = GetWheel();
    PhysicsShape* other = wheel != nullptr ? wheel->GetContact(contact) : nullptr;
    // Tested before the first write to hit, so a caller's record keeps its old contents when the
    // wheel touches nothing.
    if (other == nullptr)
        return false;
    hit.point = contact.contactPoint;
    hit.normal = contact.contactNormal;
    hit.forwardDir = contact.longitudalDirection;
    hit.sidewaysDir = contact.lateralDirection;
    hit.force = contact.contactForce;
    hit.forwardSlip = contact.longitudalSlip;
    hit.sidewaysSlip = contact.lateralSlip;
    // The shape's user data is read as its Collider, the same convention the trigger report relies
    // on.
    hit.collider = static_cast<Collider*>(other->GetUserData());
    return true;
}

float WheelCollider::GetRpm() const
{
    const PhysicsWheel* wheel = GetWheel();
    // Radians per second to turns per minute: divided by 2 pi for turns per second, then times 60.
    // An axle speed of 12.566 gives about 120. The sign is kept, so opposite rolling directions
    // give opposite signs.
    return wheel != nullptr ? wheel->GetAxleSpeed() / 6.2831855f * 60.0f : 0.0f;
}

void RegisterWheelColliderClassID()
{
    RegisterClassCallbacks(WheelCollider::kClassID, [] { RegisterEngineClass<WheelCollider>(); }, nullptr, nullptr, nullptr);
}
