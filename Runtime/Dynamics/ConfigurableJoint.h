#pragma once

// The six-degree-of-freedom joint nearly field for field: each linear and angular motion locked
// (0), limited (1) or free (2); soft limits; linear and angular drives towards target positions,
// rotations and velocities; projection; a frame given in world space; bodies that exchange their
// kit slots. Frame: x along m_Axis (twist), y along m_SecondaryAxis made normal to it (swing 1),
// z the third axis (swing 2). Degrees here, radians in the kit. Main thread.

#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointRecords.h"
#include "Runtime/Math/Quaternion.h"

class ConfigurableJoint : public Joint
{
public:
    static constexpr int kClassID = kClassConfigurableJoint;
    enum Motion
    {
        kX,
        kY,
        kZ,
        kAngularX,
        kAngularY,
        kAngularZ,
        kMotionCount
    };
    // The drives, in the order they are kept.
    enum Drive
    {
        kXDrive,
        kYDrive,
        kZDrive,
        kAngularYZDrive,
        kAngularXDrive,
        kSlerpDrive,
        kDriveCount
    };
    enum Limit
    {
        kLinearLimit,
        kLowAngularXLimit,
        kHighAngularXLimit,
        kAngularYLimit,
        kAngularZLimit,
        kLimitCount
    };

    ConfigurableJoint(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }
    // The joint's reset, then every motion free, limits 0, drives without force, projection off
    // at 0.1 and 5 degrees, targets at rest.
    void Reset() override;
    // The joint's head with anchor and axis, then m_SecondaryAxis, the six motions, the five
    // limits, m_TargetPosition, m_TargetVelocity, the x, y and z drives, m_TargetRotation,
    // m_TargetAngularVelocity, m_RotationDriveMode, the angular X, YZ and slerp drives, the
    // projection's mode, distance and angle, m_ConfiguredInWorldSpace, m_SwapBodies, the break limits.
    DECLARE_OBJECT_SERIALIZE()

    void Create() override;
    void CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;
    void SetSecondaryAxis(const Vector3f& axis) override;
    int OwnFrameSlot() const override { return m_SwapBodies ? 1 : 0; }

    Vector3f GetSecondaryAxis() const { return m_SecondaryAxis; }
    int GetMotion(Motion motion) const { return m_Motions[motion]; }
    void SetMotion(Motion motion, int value);
    SoftJointLimit GetLimit(Limit limit) const { return m_Limits[limit]; }
    void SetLimit(Limit limit, const SoftJointLimit& value);
    JointDrive GetDrive(Drive drive) const { return m_Drives[drive]; }
    void SetDrive(Drive drive, const JointDrive& value);
    int GetRotationDriveMode() const { return m_RotationDriveMode; }
    void SetRotationDriveMode(int mode);
    int GetProjectionMode() const { return m_ProjectionMode; }
    void SetProjectionMode(int mode);
    float GetProjectionDistance() const { return m_ProjectionDistance; }
    void SetProjectionDistance(float distance);
    float GetProjectionAngle() const { return m_ProjectionAngle; }
    void SetProjectionAngle(float degrees);
    bool GetConfiguredInWorldSpace() const { return m_ConfiguredInWorldSpace; }
    // Both release the kit joint and build it anew at once.
    void SetConfiguredInWorldSpace(bool world);
    bool GetSwapBodies() const { return m_SwapBodies; }
    void SetSwapBodies(bool swap);
    Vector3f GetTargetPosition() const { return m_TargetPosition; }
    void SetTargetPosition(const Vector3f& position);
    // Passed to the kit unchanged.
    Quaternionf GetTargetRotation() const { return m_TargetRotation; }
    void SetTargetRotation(const Quaternionf& rotation);
    Vector3f GetTargetVelocity() const { return m_TargetVelocity; }
    void SetTargetVelocity(const Vector3f& velocity);
    Vector3f GetTargetAngularVelocity() const { return m_TargetAngularVelocity; }
    void SetTargetAngularVelocity(const Vector3f& velocity);

private:
    void FillDesc(PhysicsJointDescription& description) const;
    // A live (simulating or unbound) kit joint takes every setting; a broken one is left alone.
    void UpdateKitJoint();
    void Rebuild();

    int m_Motions[kMotionCount];
    SoftJointLimit m_Limits[kLimitCount];
    JointDrive m_Drives[kDriveCount];
    int m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 5.0f;
    int m_RotationDriveMode = 0;
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf m_TargetRotation = Quaternionf::identity();
    Vector3f m_TargetVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_TargetAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_SecondaryAxis = Vector3f(0.0f, 0.0f, 0.0f);
};

void RegisterConfigurableJointClassID();
