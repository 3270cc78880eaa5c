/*
 * Translates the joint's stored motions, limits, drives, projection and targets into one kit
 * description and keeps a live kit joint in step with them. FillDesc is where the fields become
 * kit settings, and both Create and UpdateKitJoint go through it. Setters store their value first,
 * so it survives without a kit joint. Most then reload the whole description, the target setters
 * call the kit joint directly, and the world-space and swap flags release the joint and build it
 * again.
 */
#include "Runtime/Dynamics/ConfigurableJoint.h"

#include "External/Physics/PhysicsJoint.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"


namespace
{
PhysicsJointDrive KitDrive(const JointDrive& drive)
{
    return PhysicsJointDrive{uint32_t(drive.mode), drive.positionSpring, drive.positionDamper, drive.maximumForce};
}
} // namespace

// The motions have no initialiser in the class, so they must be filled here. The secondary axis
// stays zero until Reset, Transfer or its setter gives it a value.
ConfigurableJoint::ConfigurableJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode)
{
    for (int& motion : m_Motions)
        motion = kPhysicsD6Free;
}

IMPLEMENT_OBJECT_SERIALIZE(ConfigurableJoint)

template<class TransferFunction>
void ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the stored layout and does not follow the enums: the angular X
    // drive goes before the YZ drive, although Drive lists them the other way round.
    TransferJointHead(transfer, true, true);
    TransferVector3(transfer, m_SecondaryAxis, "m_SecondaryAxis");
    transfer.Transfer(m_Motions[kX], "m_XMotion");
    transfer.Transfer(m_Motions[kY], "m_YMotion");
    transfer.Transfer(m_Motions[kZ], "m_ZMotion");
    transfer.Transfer(m_Motions[kAngularX], "m_AngularXMotion");
    transfer.Transfer(m_Motions[kAngularY], "m_AngularYMotion");
    transfer.Transfer(m_Motions[kAngularZ], "m_AngularZMotion");
    TransferSoftJointLimit(transfer, m_Limits[kLinearLimit], "m_LinearLimit");
    TransferSoftJointLimit(transfer, m_Limits[kLowAngularXLimit], "m_LowAngularXLimit");
    TransferSoftJointLimit(transfer, m_Limits[kHighAngularXLimit], "m_HighAngularXLimit");
    TransferSoftJointLimit(transfer, m_Limits[kAngularYLimit], "m_AngularYLimit");
    TransferSoftJointLimit(transfer, m_Limits[kAngularZLimit], "m_AngularZLimit");
    TransferVector3(transfer, m_TargetPosition, "m_TargetPosition");
    TransferVector3(transfer, m_TargetVelocity, "m_TargetVelocity");
    TransferJointDrive(transfer, m_Drives[kXDrive], "m_XDrive");
    TransferJointDrive(transfer, m_Drives[kYDrive], "m_YDrive");
    TransferJointDrive(transfer, m_Drives[kZDrive], "m_ZDrive");
    TransferQuaternion(transfer, m_TargetRotation, "m_TargetRotation");
    TransferVector3(transfer, m_TargetAngularVelocity, "m_TargetAngularVelocity");
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
    TransferJointDrive(transfer, m_Drives[kAngularXDrive], "m_AngularXDrive");
    TransferJointDrive(transfer, m_Drives[kAngularYZDrive], "m_AngularYZDrive");
    TransferJointDrive(transfer, m_Drives[kSlerpDrive], "m_SlerpDrive");
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    // The two bools do not fill a 4-byte unit, so padding comes before the break limits.
    transfer.Align();
    TransferJointTail(transfer);
}

// The template's body is visible only here, so each transfer type needs its own instantiation; a
// new one has to be added to this list.
template void ConfigurableJoint::Transfer(BinaryWriteTransfer& transfer);
template void ConfigurableJoint::Transfer(BinaryReadTransfer& transfer);
template void ConfigurableJoint::Transfer(PPtrRemapTransfer& transfer);
template void ConfigurableJoint::Transfer(TypeTreeTransfer& transfer);

// Sets fields only and does not call UpdateKitJoint. The secondary axis becomes the y axis here,
// whereas a newly constructed joint has it at zero.
void ConfigurableJoint::Reset()
{
    Joint::Reset();
    for (int& motion : m_Motions)
        motion = kPhysicsD6Free;
    for (SoftJointLimit& limit : m_Limits)
        limit = SoftJointLimit();
    for (JointDrive& drive : m_Drives)
        drive = JointDrive();
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5.0f;
    m_RotationDriveMode = 0;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
    m_TargetPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_TargetRotation = Quaternionf::identity();
    m_TargetVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    m_TargetAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    m_SecondaryAxis = Vector3f(0.0f, 1.0f, 0.0f);
}

// Overwrites the settings but not the local frames or the bodies. Callers bring those in
// themselves, from the live joint or through SetupJointDesc.
void ConfigurableJoint::FillDesc(PhysicsJointDescription& d) const
{
    d.type = kPhysicsJointD6;
    // The kit's motions run x, y, z, swing 1, swing 2, twist.
    d.motions[0] = uint8_t(m_Motions[kX]);
    d.motions[1] = uint8_t(m_Motions[kY]);
    d.motions[2] = uint8_t(m_Motions[kZ]);
    d.motions[3] = uint8_t(m_Motions[kAngularY]);
    d.motions[4] = uint8_t(m_Motions[kAngularZ]);
    d.motions[5] = uint8_t(m_Motions[kAngularX]);
    d.linearLimit = KitSoftLimit(m_Limits[kLinearLimit], 1.0f);
    // The last argument scales degrees to radians, so a 90 degree swing limit reaches the kit as
    // about 1.571. The linear limit above is a distance and takes 1.
    d.swing1Limit = KitSoftLimit(m_Limits[kAngularYLimit], kPhysicsDegreesToRadians);
    d.swing2Limit = KitSoftLimit(m_Limits[kAngularZLimit], kPhysicsDegreesToRadians);
    KitTwistLimits(m_Limits[kLowAngularXLimit], m_Limits[kHighAngularXLimit], d.twistLimitLow, d.twistLimitHigh);
    d.xDrive = KitDrive(m_Drives[kXDrive]);
    d.yDrive = KitDrive(m_Drives[kYDrive]);
    d.zDrive = KitDrive(m_Drives[kZDrive]);
    // One drive serves both swings, since the angular Y and Z motions share the YZ drive.
    d.swingDrive = KitDrive(m_Drives[kAngularYZDrive]);
    d.twistDrive = KitDrive(m_Drives[kAngularXDrive]);
    d.slerpDrive = KitDrive(m_Drives[kSlerpDrive]);
    d.projectionMode = m_ProjectionMode;
    d.projectionDistance = m_ProjectionDistance;
    d.projectionAngle = m_ProjectionAngle * kPhysicsDegreesToRadians;
    // Any nonzero mode selects the slerp drive. The flags are assigned, not merged, so bits
    // carried over from a saved description are dropped.
    d.flags = m_RotationDriveMode != 0 ? uint32_t(kPhysicsD6SlerpDrive) : 0u;
    d.drivePosition = m_TargetPosition;
    d.driveOrientation = m_TargetRotation;
    d.driveLinearVelocity = m_TargetVelocity;
    d.driveAngularVelocity = m_TargetAngularVelocity;
}

// Gives the anchor, twist axis and swing normal in world space. The anchor is read as local to the
// transform even when the axes are configured in world space.
void ConfigurableJoint::CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    // The test is on the squared length, so an axis shorter than about 0.003 falls back to x: (0,
    // 0, 0.003) gives 0.000009, which is below 0.00001.
    Vector3f localAxis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1.0f, 0.0f, 0.0f) : m_Axis;
    Vector3f localNormal = m_SecondaryAxis;
    // The primary axis keeps its direction and the secondary one is bent to fit: axis (1, 0, 0)
    // with secondary (1, 1, 0) gives the normal (0, 1, 0).
    OrthoNormalize(&localAxis, &localNormal);
    const Transform& transform = *GetTransformOf(GetGameObject());
    anchor = transform.TransformPoint(m_Anchor);
    axis = m_ConfiguredInWorldSpace ? localAxis : transform.TransformDirection(localAxis);
    normal = m_ConfiguredInWorldSpace ? localNormal : transform.TransformDirection(localNormal);
}

// Updates the present kit joint where it can and makes a new one otherwise, so it may be called
// with or without a joint.
void ConfigurableJoint::Create()
{
    PhysicsJointDescription description;
    description.type = kPhysicsJointD6;
    // Must come before FillDesc, so that the component's current fields win over the settings
    // saved from the live joint.
    SaveLiveDesc(description);
    FillDesc(description);
    if (!SetupJointDesc(description, m_SwapBodies ? 1 : 0))
        return;
    // Fresh frames are written with the own body at index 0; kept ones are already in place.
    if (m_SwapBodies && m_Joint == nullptr)
        SwapFrameSlots(description);
    if (m_Joint != nullptr)
    {
        m_Joint->LoadFromDesc(description);
        // A joint still broken after the load cannot be kept; it is released, and the same
        // description goes on to make its replacement.
        if (m_Joint->GetState() != kPhysicsJointBroken)
            return;
        ReleaseKitJoint();
    }
    LoadOrCreate(description);
}

// Does nothing without a joint or on a broken one; the changed field then waits for the next
// Create.
void ConfigurableJoint::UpdateKitJoint()
{
    if (m_Joint == nullptr || m_Joint->GetState() == kPhysicsJointBroken)
        return;
    PhysicsJointDescription description;
    // Saving first keeps what FillDesc does not write, such as the frames. Loading a fresh
    // description would lose them.
    m_Joint->SaveToDesc(description);
    FillDesc(description);
    m_Joint->LoadFromDesc(description);
}

// On an inactive joint this only releases, and the new flag takes effect at the next Create.
void ConfigurableJoint::Rebuild()
{
    ReleaseKitJoint();
    if (IsActive())
        Create();
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    m_SecondaryAxis = axis;
    // UpdateKitJoint would not be enough, as FillDesc leaves the frames alone. Setting the
    // unchanged primary axis again sends the new secondary axis through the base's axis change.
    Joint::SetAxis(m_Axis);
}

void ConfigurableJoint::SetMotion(Motion motion, int value)
{
    m_Motions[motion] = value;
    UpdateKitJoint();
}

void ConfigurableJoint::SetLimit(Limit limit, const SoftJointLimit& value)
{
    m_Limits[limit] = value;
    UpdateKitJoint();
}

void ConfigurableJoint::SetDrive(Drive drive, const JointDrive& value)
{
    m_Drives[drive] = value;
    UpdateKitJoint();
}

void ConfigurableJoint::SetRotationDriveMode(int mode)
{
    m_RotationDriveMode = mode;
    UpdateKitJoint();
}

void ConfigurableJoint::SetProjectionMode(int mode)
{
    m_ProjectionMode = mode;
    UpdateKitJoint();
}

void ConfigurableJoint::SetProjectionDistance(float distance)
{
    m_ProjectionDistance = distance;
    UpdateKitJoint();
}

void ConfigurableJoint::SetProjectionAngle(float degrees)
{
    m_ProjectionAngle = degrees;
    UpdateKitJoint();
}

void ConfigurableJoint::SetConfiguredInWorldSpace(bool world)
{
    m_ConfiguredInWorldSpace = world;
    // World or local axes change the joint's frames, which UpdateKitJoint would carry over from
    // the old joint.
    Rebuild();
}

void ConfigurableJoint::SetSwapBodies(bool swap)
{
    m_SwapBodies = swap;
    // Create exchanges the frame slots only when there is no kit joint, so the old one has to go
    // first.
    Rebuild();
}

// Like the other three target setters, hands the kit one value without saving and reloading the
// description, which suits targets that change often.
void ConfigurableJoint::SetTargetPosition(const Vector3f& position)
{
    m_TargetPosition = position;
    if (m_Joint != nullptr)
        m_Joint->SetDrivePosition(position);
}

void ConfigurableJoint::SetTargetRotation(const Quaternionf& rotation)
{
    m_TargetRotation = rotation;
    if (m_Joint != nullptr)
        m_Joint->SetDriveOrientation(rotation);
}

void ConfigurableJoint::SetTargetVelocity(const Vector3f& velocity)
{
    m_TargetVelocity = velocity;
    if (m_Joint != nullptr)
        m_Joint->SetDriveLinearVelocity(velocity);
}

void ConfigurableJoint::SetTargetAngularVelocity(const Vector3f& velocity)
{
    m_TargetAngularVelocity = velocity;
    if (m_Joint != nullptr)
        m_Joint->SetDriveAngularVelocity(velocity);
}

void RegisterConfigurableJointClassID()
{
    RegisterClassCallbacks(ConfigurableJoint::kClassID, [] { RegisterEngineClass<ConfigurableJoint>(); }, nullptr, nullptr, nullptr);
}
