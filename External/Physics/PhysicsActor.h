#pragma once

// An actor of a physics scene: static (no body; each shape stands where it is put) or dynamic (a
// body whose solid shapes move together; its trigger shapes follow it). The actor's pose is its
// body frame; the centre of mass sits at the mass-local pose within it. Made and released through
// its scene; main thread.

#include <cstdint>
#include <vector>

#include "External/Physics/PhysicsTypes.h"

class PhysicsScene;
class btCompoundShape;
class btRigidBody;
class btCollisionShape;

class PhysicsActor
{
public:
    PhysicsActor(PhysicsScene& scene, const PhysicsActorDescription& description);
    ~PhysicsActor();
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    PhysicsScene& GetScene() const { return m_Scene; }
    bool IsDynamic() const { return m_Body != nullptr; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    PhysicsShape* CreateShape(const PhysicsShapeDescription& description);
    void ReleaseShape(PhysicsShape& shape);
    const std::vector<PhysicsShape*>& GetShapes() const { return m_Shapes; }
    int GetNbShapes() const { return int(m_Shapes.size()); }

    // The actor group (0..2) that selects the contact report's pair flags.
    uint16_t GetGroup() const { return m_Group; }
    void SetGroup(uint16_t group);

    PhysicsPose GetGlobalPose() const;
    Vector3f GetGlobalPosition() const { return GetGlobalPose().position; }
    Quaternionf GetGlobalOrientationQuat() const { return GetGlobalPose().rotation; }
    void SetGlobalPose(const PhysicsPose& pose);
    void SetGlobalPosition(const Vector3f& position);
    void SetGlobalOrientationQuat(const Quaternionf& rotation);
    // Kinematic bodies: the pose to reach by the end of the next step.
    void MoveGlobalPose(const PhysicsPose& pose);
    void MoveGlobalPosition(const Vector3f& position);
    void MoveGlobalOrientationQuat(const Quaternionf& rotation);

    // Body flags (static actors answer 0 and ignore changes).
    bool ReadBodyFlag(uint32_t flag) const { return (m_BodyFlags & flag) != 0; }
    void RaiseBodyFlag(uint32_t flags) { SetBodyFlags(m_BodyFlags | flags); }
    void ClearBodyFlag(uint32_t flags) { SetBodyFlags(m_BodyFlags & ~flags); }
    bool ReadActorFlag(uint32_t flag) const { return (m_ActorFlags & flag) != 0; }
    void RaiseActorFlag(uint32_t flags) { SetActorFlags(m_ActorFlags | flags); }
    void ClearActorFlag(uint32_t flags) { SetActorFlags(m_ActorFlags & ~flags); }

    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    Vector3f GetMassSpaceInertiaTensor() const { return m_Inertia; }
    void SetMassSpaceInertiaTensor(const Vector3f& inertia);
    Vector3f GetCMassLocalPosition() const { return m_MassLocalPose.position; }
    Quaternionf GetCMassLocalOrientation() const { return m_MassLocalPose.rotation; }
    Vector3f GetCMassGlobalPosition() const;
    void SetCMassOffsetLocalPosition(const Vector3f& position);
    void SetCMassOffsetLocalOrientation(const Quaternionf& rotation);
    // Mass, centre and inertia from the solid shapes: at the density, or spread so they total
    // totalMass when it is above 0.
    void UpdateMassFromShapes(float density, float totalMass);

    Vector3f GetLinearVelocity() const;
    void SetLinearVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    float GetLinearDamping() const { return m_LinearDamping; }
    void SetLinearDamping(float damping);
    float GetAngularDamping() const { return m_AngularDamping; }
    void SetAngularDamping(float damping);
    float GetMaxAngularVelocity() const;
    void SetMaxAngularVelocity(float value) { m_MaxAngularVelocity = value; }
    float GetSleepLinearVelocity() const;
    void SetSleepLinearVelocity(float value);
    float GetSleepAngularVelocity() const;
    void SetSleepAngularVelocity(float value);
    uint32_t GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(uint32_t count) { m_SolverIterationCount = count; }

    void AddForce(const Vector3f& force, int mode, bool wakeUp = true);
    void AddLocalForce(const Vector3f& force, int mode, bool wakeUp = true);
    void AddTorque(const Vector3f& torque, int mode, bool wakeUp = true);
    void AddLocalTorque(const Vector3f& torque, int mode, bool wakeUp = true);
    void AddForceAtPos(const Vector3f& force, const Vector3f& position, int mode, bool wakeUp = true);
    Vector3f GetPointVelocity(const Vector3f& worldPoint) const;
    Vector3f GetLocalPointVelocity(const Vector3f& localPoint) const;

    bool IsSleeping() const;
    void PutToSleep();
    void WakeUp(float wakeCounter = 0.39999998f);

    // The whole body state, for moving the actor to another scene.
    void SaveBodyToDesc(PhysicsBodyDescription& body) const;

    // Sweeps all solid shapes along motion; hits in order of distance, at most maxHits (one unless
    // flags has kPhysicsQueryAllHits).
    int LinearSweep(const Vector3f& motion, uint32_t flags, int maxHits, PhysicsSweepHit* hits) const;

    // Kit internals.
    btRigidBody* GetBody() const { return m_Body; }
    // Remakes the body's compound from its solid shapes and moves the trigger volumes along.
    void RebuildBody();
    // Puts the trigger volumes (and a static actor's shapes) where the actor now stands.
    void SyncOwnObjects();
    // Applies this step's kinematic target and per-step forces before the world steps.
    void BeforeStep(float deltaTime);
    void AfterStep();
    // Rewrites the filter words of the body and the shapes' own objects (PhysicsScene::UpdateFilterWord).
    void UpdateFilterWords();
    // Read-ahead hints for passes over many actors, reading only this actor's own fields (a caller
    // asks for the actor's lines first): the body's lines that BeforeStep reads and writes (its
    // velocities and axis factors), and those of its pose and activation state.
    void PrefetchBodyForStep() const;
    void PrefetchBodyPose() const;

private:
    void SetBodyFlags(uint32_t flags);
    void SetActorFlags(uint32_t flags);
    void ApplyMassProperties();
    void AttachShapeObject(PhysicsShape& shape);
    void DetachShapeObject(PhysicsShape& shape);

    PhysicsScene& m_Scene;
    void* m_UserData = nullptr;
    std::vector<PhysicsShape*> m_Shapes;
    int m_OwnObjects = 0; // shapes with a collision object of their own
    uint16_t m_Group = 0;
    uint32_t m_ActorFlags = 0;
    PhysicsPose m_StaticPose; // static actors
    btRigidBody* m_Body = nullptr;
    btCompoundShape* m_Compound = nullptr;
    btCollisionShape* m_Placeholder = nullptr; // the body's shape while it has no solid shape
    uint32_t m_BodyFlags = 0;
    float m_Mass = 0.0f;
    Vector3f m_Inertia = Vector3f(1.0f, 1.0f, 1.0f);
    PhysicsPose m_MassLocalPose;
    float m_LinearDamping = 0.0f;
    float m_AngularDamping = 0.05f;
    float m_MaxAngularVelocity = -1.0f;
    float m_SleepLinearVelocity = -1.0f;
    float m_SleepAngularVelocity = -1.0f;
    uint32_t m_SolverIterationCount = 4;
    bool m_HasKinematicTarget = false;
    PhysicsPose m_KinematicTarget;
    // Forces added in smooth modes, spread over the next step.
    Vector3f m_SmoothForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_SmoothTorque = Vector3f(0.0f, 0.0f, 0.0f);
};
