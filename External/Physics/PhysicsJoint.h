#pragma once

// A joint of a physics scene between two actors, or between one actor and the world (a null
// actor): revolute (one free angle with limits, spring and motor), six-degree-of-freedom (each
// motion locked or free) or distance (the anchors kept within a range, soft with a spring). The
// joint keeps its description; loading a changed description updates the live constraint in
// place (its actors cannot change that way). Breaking compares the constraint's force and its
// torque about the anchor after each step with the description's limits. Made and released
// through its scene; main thread.

#include <cfloat>
#include <cstdint>
#include <memory>

#include "External/Physics/PhysicsTypes.h"

class PhysicsActor;
class PhysicsScene;
class btTypedConstraint;
class btGeneric6DofSpring2Constraint;
struct PhysicsJointConstraint;

enum PhysicsJointType
{
    kPhysicsJointRevolute,
    kPhysicsJointD6,
    kPhysicsJointDistance,
};

enum PhysicsJointState
{
    kPhysicsJointUnbound = 0, // an actor went away: the joint no longer acts
    kPhysicsJointSimulating = 1,
    kPhysicsJointBroken = 2,
};

enum PhysicsRevoluteFlags
{
    kPhysicsRevoluteLimitEnabled = 1,
    kPhysicsRevoluteMotorEnabled = 2,
    kPhysicsRevoluteSpringEnabled = 4,
};

enum PhysicsDistanceFlags
{
    kPhysicsDistanceMaxEnforced = 1,
    kPhysicsDistanceMinEnforced = 2,
    kPhysicsDistanceSpringEnabled = 4,
};

// Motions of a six-degree-of-freedom joint: x, y, z, swing 1, swing 2, twist.
enum PhysicsD6Motion
{
    kPhysicsD6Locked = 0,
    kPhysicsD6Limited = 1,
    kPhysicsD6Free = 2,
};

enum PhysicsD6Flags
{
    kPhysicsD6SlerpDrive = 1, // the slerp drive turns all three angles; else the twist and swing drives
};

// Drive types of a six-degree-of-freedom drive, a bit set.
enum PhysicsD6DriveType
{
    kPhysicsD6DrivePosition = 1,
    kPhysicsD6DriveVelocity = 2,
};

enum PhysicsD6ProjectionMode
{
    kPhysicsD6ProjectionNone = 0,
    kPhysicsD6ProjectionPointMinDistance = 1,
    kPhysicsD6ProjectionLinearMinDistance = 2,
};

// A limit of a six-degree-of-freedom joint (radians, or a distance for the linear limit) with its
// restitution (0..1); a spring above 0 makes the limit soft.
struct PhysicsJointSoftLimit
{
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};

struct PhysicsJointDrive
{
    uint32_t driveType = 0;
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = FLT_MAX;
};

// An angle in radians with its restitution and hardness (both 0..1).
struct PhysicsJointLimit
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 1.0f;
};

// Radians per second; a free-spinning motor drives but never brakes.
struct PhysicsJointMotor
{
    float velTarget = 0.0f;
    float maxForce = 0.0f;
    bool freeSpin = false;
};

// Strength, damping and the target (radians for a revolute joint).
struct PhysicsJointSpring
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};

struct PhysicsJointDescription
{
    PhysicsJointType type = kPhysicsJointRevolute;
    // Slot 0 and slot 1; a null slot is the world. The local values of a world slot are world values.
    PhysicsActor* actor[2] = {nullptr, nullptr};
    Vector3f localAnchor[2] = {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    Vector3f localAxis[2] = {Vector3f(0.0f, 0.0f, 1.0f), Vector3f(0.0f, 0.0f, 1.0f)};
    Vector3f localNormal[2] = {Vector3f(1.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)};
    float maxForce = FLT_MAX;
    float maxTorque = FLT_MAX;
    void* userData = nullptr;
    uint32_t flags = 0; // revolute, distance or six-degree-of-freedom flags
    // Revolute.
    PhysicsJointLimit limitLow;
    PhysicsJointLimit limitHigh;
    PhysicsJointMotor motor;
    PhysicsJointSpring spring;
    // Distance.
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    // Six degrees of freedom.
    uint8_t motions[6] = {kPhysicsD6Free, kPhysicsD6Free, kPhysicsD6Free, kPhysicsD6Free, kPhysicsD6Free, kPhysicsD6Free};
    PhysicsJointSoftLimit linearLimit;
    PhysicsJointSoftLimit swing1Limit;
    PhysicsJointSoftLimit swing2Limit;
    PhysicsJointSoftLimit twistLimitLow;
    PhysicsJointSoftLimit twistLimitHigh;
    PhysicsJointDrive xDrive, yDrive, zDrive;
    PhysicsJointDrive swingDrive, twistDrive, slerpDrive;
    // Slot 0's frame relative to slot 1's.
    Vector3f drivePosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf driveOrientation = Quaternionf::identity();
    Vector3f driveLinearVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f driveAngularVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    int projectionMode = kPhysicsD6ProjectionNone;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872f;

    // At least one dynamic actor, two different actors, limits and ranges in order, restitution
    // and hardness within 0..1, break limits above 0.
    bool IsValid() const;
};

class PhysicsJoint
{
public:
    PhysicsJoint(PhysicsScene& scene, const PhysicsJointDescription& description);
    ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    PhysicsScene& GetScene() const { return m_Scene; }
    PhysicsJointType GetType() const { return m_Description.type; }
    PhysicsJointState GetState() const { return m_State; }
    void* GetUserData() const { return m_Description.userData; }
    void SetUserData(void* userData) { m_Description.userData = userData; }
    PhysicsActor* GetActor(int slot) const { return m_Description.actor[slot]; }

    // The current settings, actors and frames.
    void SaveToDesc(PhysicsJointDescription& description) const { description = m_Description; }
    // Every setting and frame of the description (not its type or actors); false, and nothing
    // changed, for a description that is not valid.
    bool LoadFromDesc(const PhysicsJointDescription& description);
    void SetBreakable(float maxForce, float maxTorque);

    // Revolute joints.
    uint32_t GetFlags() const { return m_Description.flags; }
    void SetFlags(uint32_t flags);
    void SetMotor(const PhysicsJointMotor& motor);
    void SetSpring(const PhysicsJointSpring& spring);
    void SetLimits(const PhysicsJointLimit& low, const PhysicsJointLimit& high);
    // Six-degree-of-freedom drive targets.
    void SetDrivePosition(const Vector3f& position);
    void SetDriveOrientation(const Quaternionf& orientation);
    void SetDriveLinearVelocity(const Vector3f& velocity);
    void SetDriveAngularVelocity(const Vector3f& velocity);

    // Radians of slot 0's turn about the axis relative to slot 1, and its rate; 0 for other kinds.
    float GetAngle() const;
    float GetVelocity() const;

    // Kit internals.
    btTypedConstraint* GetConstraint() const;
    // Applies the joint's own forces (springs of distance joints, free spin, soft limits) and
    // projection for the coming step.
    void BeforeStep(float deltaTime);
    // True when the step's force or torque exceeded a limit; magnitude of the force then.
    bool ExceedsBreakLimits(float deltaTime, float& force) const;
    // The constraint leaves the world; the joint is broken or unbound from then on.
    void Deactivate(PhysicsJointState state);
    bool UsesActor(const PhysicsActor& actor) const { return m_Description.actor[0] == &actor || m_Description.actor[1] == &actor; }

private:
    void Configure();
    void ConfigureD6();
    void ConfigureD6Targets();
    // The drive of a 6-dof axis (x, y, z, then the turns about the frame's x, y, z axes).
    const PhysicsJointDrive& DriveOfAxis(int index) const;
    // A position drive with a force limit (below FLT_MAX, the unlimited default).
    static bool IsCappedPositionDrive(const PhysicsJointDrive& drive);
    static void ApplyDrive(btGeneric6DofSpring2Constraint& six, int index, const PhysicsJointDrive& drive);
    // The velocity target of an axis's drive, in the constraint's measure of that axis.
    float DriveTargetRate(int index) const;
    // Each step, the capped position drives' motor speeds from their spring laws: the motor's
    // impulse is capped at the force limit times the step, which the constraint's spring is not.
    void DriveCappedAxes(float deltaTime);
    void ApplySoftLimits(float deltaTime);
    void Project();
    void WakeBodies();

    PhysicsScene& m_Scene;
    PhysicsJointDescription m_Description;
    PhysicsJointState m_State = kPhysicsJointSimulating;
    std::unique_ptr<PhysicsJointConstraint> m_Constraint;
};
