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
    uint32_t flags = 0; // revolute or distance flags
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
    // Radians of slot 0's turn about the axis relative to slot 1, and its rate; 0 for other kinds.
    float GetAngle() const;
    float GetVelocity() const;

    // Kit internals.
    btTypedConstraint* GetConstraint() const;
    // Applies the joint's own forces (springs of distance joints, free spin) for the coming step.
    void BeforeStep(float deltaTime);
    // True when the step's force or torque exceeded a limit; magnitude of the force then.
    bool ExceedsBreakLimits(float deltaTime, float& force) const;
    // The constraint leaves the world; the joint is broken or unbound from then on.
    void Deactivate(PhysicsJointState state);
    bool UsesActor(const PhysicsActor& actor) const { return m_Description.actor[0] == &actor || m_Description.actor[1] == &actor; }

private:
    void Configure();

    PhysicsScene& m_Scene;
    PhysicsJointDescription m_Description;
    PhysicsJointState m_State = kPhysicsJointSimulating;
    std::unique_ptr<PhysicsJointConstraint> m_Constraint;
};
