/*
 * Translates twist and swing limits in degrees and a rotation drive into a six-degree kit joint.
 * Create and UpdateKitJoint both start from the live joint's description and let
 * FillLimitsAndDrives overwrite what this class owns; Create also sets up the frames and resets
 * the target rotation to the pose. The setters store first and then update, so a value set without
 * a kit joint is picked up at the next creation, except for the target rotation.
 * CalculateGlobalHingeSpace also leaves behind the frame rotation that ApplyTargetRotation needs.
 */
#include "Runtime/Dynamics/CharacterJoint.h"

#include "External/Physics/PhysicsJoint.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <algorithm>
#include <utility>

// The scale applies to the limit alone: 40 degrees become about 0.698 radians, while bounciness,
// spring and damper pass unchanged.
PhysicsJointSoftLimit KitSoftLimit(const SoftJointLimit& limit, float scale)
{
    return PhysicsJointSoftLimit{limit.limit * scale, limit.bounciness, limit.spring, limit.damper};
}

void KitTwistLimits(const SoftJointLimit& low, const SoftJointLimit& high, PhysicsJointSoftLimit& kitLow, PhysicsJointSoftLimit& kitHigh)
{
    kitLow = KitSoftLimit(low, kPhysicsDegreesToRadians);
    kitHigh = KitSoftLimit(high, kPhysicsDegreesToRadians);
    // The whole records change places, so each bound keeps its own spring and bounciness. A low of
    // 70 and a high of -20 reach the kit as about -0.349 and 1.222; the stored fields stay as
    // entered.
    if (kitLow.value > kitHigh.value)
        std::swap(kitLow, kitHigh);
}

IMPLEMENT_OBJECT_SERIALIZE(CharacterJoint)

template<class TransferFunction>
void CharacterJoint::Transfer(TransferFunction& transfer)
{
    // The call order fixes the binary layout. The rotation drive, the target rotation and the
    // target velocity are not stored.
    TransferJointHead(transfer, true, true);
    TransferVector3(transfer, m_SwingAxis, "m_SwingAxis");
    TransferSoftJointLimit(transfer, m_LowTwistLimit, "m_LowTwistLimit");
    TransferSoftJointLimit(transfer, m_HighTwistLimit, "m_HighTwistLimit");
    TransferSoftJointLimit(transfer, m_Swing1Limit, "m_Swing1Limit");
    TransferSoftJointLimit(transfer, m_Swing2Limit, "m_Swing2Limit");
    TransferJointTail(transfer);
}

template void CharacterJoint::Transfer(BinaryWriteTransfer& transfer);
template void CharacterJoint::Transfer(BinaryReadTransfer& transfer);
template void CharacterJoint::Transfer(PPtrRemapTransfer& transfer);
template void CharacterJoint::Transfer(TypeTreeTransfer& transfer);

void CharacterJoint::Reset()
{
    Joint::Reset();
    m_RotationDrive.positionSpring = 50.0f;
    m_RotationDrive.positionDamper = 5.0f;
    m_RotationDrive.maximumForce = 20.0f;
    m_LowTwistLimit = SoftJointLimit{-20.0f, 0.0f, 0.0f, 0.0f};
    m_HighTwistLimit = SoftJointLimit{70.0f, 0.0f, 0.0f, 0.0f};
    m_Swing1Limit = SoftJointLimit{40.0f, 0.0f, 0.0f, 0.0f};
    m_Swing2Limit = SoftJointLimit{0.0f, 0.0f, 0.0f, 0.0f};
}

void CharacterJoint::CheckConsistency()
{
    Joint::CheckConsistency();
    // Brings 200 down to 180 and a swing of -10 up to 0. A low twist above the high one is left
    // alone here, since KitTwistLimits exchanges them.
    auto clamp = [](float value, float low) { return value < low ? low : std::min(value, 180.0f); };
    m_LowTwistLimit.limit = clamp(m_LowTwistLimit.limit, -180.0f);
    m_HighTwistLimit.limit = clamp(m_HighTwistLimit.limit, -180.0f);
    m_Swing1Limit.limit = clamp(m_Swing1Limit.limit, 0.0f);
    m_Swing2Limit.limit = clamp(m_Swing2Limit.limit, 0.0f);
}

void CharacterJoint::CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    // An axis with a squared length below 1e-5 has no usable direction, so X stands in for it.
    Vector3f localAxis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1.0f, 0.0f, 0.0f) : m_Axis;
    Vector3f localNormal = m_SwingAxis;
    OrthoNormalize(&localAxis, &localNormal);
    const Transform& transform = *GetTransformOf(GetGameObject());
    anchor = transform.TransformPoint(m_Anchor);
    axis = transform.TransformDirection(localAxis);
    normal = transform.TransformDirection(localNormal);
    Matrix3x3f rows;
    rows.SetFromVectors(axis, normal, Cross(axis, normal));
    // A side effect of a const method: the member is mutable, and ApplyTargetRotation reads it.
    // The target has to be applied after the frames are worked out, or it uses the former frame.
    m_FrameRotation = Matrix3x3ToQuaternion(rows) * Conjugate(transform.GetRotation());
}

void CharacterJoint::FillLimitsAndDrives(PhysicsJointDescription& description) const
{
    description.type = kPhysicsJointD6;
    // Locking the first three motions holds the anchors together; the other three turn within the
    // twist and swing limits.
    for (int i = 0; i < 3; ++i)
        description.motions[i] = kPhysicsD6Locked;
    for (int i = 3; i < 6; ++i)
        description.motions[i] = kPhysicsD6Limited;
    KitTwistLimits(m_LowTwistLimit, m_HighTwistLimit, description.twistLimitLow, description.twistLimitHigh);
    description.swing1Limit = KitSoftLimit(m_Swing1Limit, kPhysicsDegreesToRadians);
    description.swing2Limit = KitSoftLimit(m_Swing2Limit, kPhysicsDegreesToRadians);
    const PhysicsJointDrive drive{m_DriveSwitch ? uint32_t(kPhysicsD6DrivePosition) : 0u, m_RotationDrive.positionSpring,
                                  m_RotationDrive.positionDamper, m_RotationDrive.maximumForce};
    // The swing, twist and slerp drives get the same values, so they agree whichever the kit
    // applies.
    description.swingDrive = drive;
    description.twistDrive = drive;
    description.slerpDrive = drive;
    // An assignment, so flags copied from the live joint are replaced.
    description.flags = kPhysicsD6SlerpDrive;
    description.driveAngularVelocity = m_TargetAngularVelocity;
}

void CharacterJoint::Create()
{
    PhysicsJointDescription description;
    description.type = kPhysicsJointD6;
    // The result is ignored because a first creation has no live joint to copy from. The type is
    // set beforehand, and the limits afterwards override whatever was copied.
    SaveLiveDesc(description);
    FillLimitsAndDrives(description);
    if (!SetupJointDesc(description, 0))
        return;
    LoadOrCreate(description);
    // Sets the drive's target to the present pose. Loading or creating can fail, hence the check.
    if (m_Joint != nullptr)
        SetTargetRotation(GetTransformOf(GetGameObject())->GetRotation());
}

void CharacterJoint::UpdateKitJoint()
{
    PhysicsJointDescription description;
    // Starting from the live description keeps the parts that FillLimitsAndDrives does not write.
    // If nothing can be applied, the stored fields wait for Create.
    if (!CanApply() || !SaveLiveDesc(description))
        return;
    FillLimitsAndDrives(description);
    m_Joint->LoadFromDesc(description);
}

void CharacterJoint::SetSecondaryAxis(const Vector3f& axis)
{
    // Stored first, because CalculateGlobalHingeSpace reads m_SwingAxis when the frames are worked
    // out again.
    m_SwingAxis = axis;
    // The frames are refit with the axis flag; the limits are re-asserted with them.
    Joint::SetAxis(m_Axis);
    UpdateKitJoint();
}

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& limit)
{
    m_LowTwistLimit = limit;
    UpdateKitJoint();
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& limit)
{
    m_HighTwistLimit = limit;
    UpdateKitJoint();
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& limit)
{
    m_Swing1Limit = limit;
    UpdateKitJoint();
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& limit)
{
    m_Swing2Limit = limit;
    UpdateKitJoint();
}

void CharacterJoint::SetRotationDrive(const JointDrive& drive)
{
    m_RotationDrive = drive;
    UpdateKitJoint();
}

void CharacterJoint::SetTargetRotation(const Quaternionf& rotation)
{
    if (m_Joint == nullptr)
        return;
    m_TargetRotation = Magnitude(rotation) < 1e-5f ? Quaternionf::identity() : Normalize(rotation);
    ApplyTargetRotation();
}

void CharacterJoint::ApplyTargetRotation()
{
    // Turns the inverse of the target into the joint's frame. An identity target gives the
    // identity for any unit frame rotation, as the two frame factors cancel.
    if (m_Joint != nullptr)
        m_Joint->SetDriveOrientation(m_FrameRotation * Conjugate(m_TargetRotation) * Conjugate(m_FrameRotation));
}

void CharacterJoint::SetTargetAngularVelocity(const Vector3f& velocity)
{
    // Kept even without a kit joint; FillLimitsAndDrives passes it on at creation.
    m_TargetAngularVelocity = velocity;
    if (m_Joint != nullptr)
        m_Joint->SetDriveAngularVelocity(velocity);
}

void RegisterCharacterJointClassID()
{
    RegisterClassCallbacks(CharacterJoint::kClassID, [] { RegisterEngineClass<CharacterJoint>(); }, nullptr, nullptr, nullptr);
}
