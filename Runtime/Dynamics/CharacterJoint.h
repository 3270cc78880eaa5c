#pragma once

// A ball-and-socket joint for limbs: the anchors stay together, and the body turns within a twist
// range about m_Axis and two swing cones, about m_SwingAxis and about the axis normal to both.
// It carries a rotation drive towards a target rotation (set to the pose at each creation) which
// has no drive type, so it holds no force. Degrees here, radians in the kit. Main thread.

#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointRecords.h"
#include "Runtime/Math/Quaternion.h"

struct PhysicsJointSoftLimit;

class CharacterJoint : public Joint
{
public:
    static constexpr int kClassID = kClassCharacterJoint;

    CharacterJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // The joint's reset, then twist -20..70, swing 1 40, swing 2 0, drive spring 50, damper 5, force 20.
    void Reset() override;
    // Twist limits within -180..180, swing limits within 0..180.
    void CheckConsistency() override;
    // The joint's head with anchor and axis, m_SwingAxis, m_LowTwistLimit, m_HighTwistLimit,
    // m_Swing1Limit, m_Swing2Limit, the break limits.
    DECLARE_OBJECT_SERIALIZE()

    void Create() override;
    // The frame: x along the axis, y along the swing axis made normal to it.
    void CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;
    void SetSecondaryAxis(const Vector3f& axis) override;

    Vector3f GetSwingAxis() const { return m_SwingAxis; }
    SoftJointLimit GetLowTwistLimit() const { return m_LowTwistLimit; }
    void SetLowTwistLimit(const SoftJointLimit& limit);
    SoftJointLimit GetHighTwistLimit() const { return m_HighTwistLimit; }
    void SetHighTwistLimit(const SoftJointLimit& limit);
    SoftJointLimit GetSwing1Limit() const { return m_Swing1Limit; }
    void SetSwing1Limit(const SoftJointLimit& limit);
    SoftJointLimit GetSwing2Limit() const { return m_Swing2Limit; }
    void SetSwing2Limit(const SoftJointLimit& limit);
    JointDrive GetRotationDrive() const { return m_RotationDrive; }
    void SetRotationDrive(const JointDrive& drive);
    Quaternionf GetTargetRotation() const { return m_TargetRotation; }
    // With a kit joint: stored normalised (the identity for a length below 1e-5) and applied.
    // Without one nothing is stored; each creation sets it to the pose anyway.
    void SetTargetRotation(const Quaternionf& rotation);
    Vector3f GetTargetAngularVelocity() const { return m_TargetAngularVelocity; }
    void SetTargetAngularVelocity(const Vector3f& velocity);

private:
    void FillLimitsAndDrives(PhysicsJointDescription& description) const;
    void UpdateKitJoint();
    void ApplyTargetRotation();

    bool m_DriveSwitch = false;
    Quaternionf m_TargetRotation = Quaternionf::identity();
    Vector3f m_TargetAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    mutable Quaternionf m_FrameRotation = Quaternionf::identity();
    Vector3f m_SwingAxis = Vector3f(0.0f, 1.0f, 0.0f);
    JointDrive m_RotationDrive;
    SoftJointLimit m_LowTwistLimit;
    SoftJointLimit m_HighTwistLimit;
    SoftJointLimit m_Swing1Limit;
    SoftJointLimit m_Swing2Limit;
};

// The kit's soft limit of a stored one: the limit in radians, bounciness, spring, damper.
PhysicsJointSoftLimit KitSoftLimit(const SoftJointLimit& limit, float scale);
// The twist pair, exchanged whole when low is above high.
void KitTwistLimits(const SoftJointLimit& low, const SoftJointLimit& high, PhysicsJointSoftLimit& kitLow, PhysicsJointSoftLimit& kitHigh);

void RegisterCharacterJointClassID();
