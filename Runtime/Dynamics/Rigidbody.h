#pragma once

// A rigidbody: one dynamic kit actor, in the main scene while the game object is active and in the
// inactive scene otherwise, into which the colliders of its game object and descendants put their
// shapes. The serialized properties are the truth and are mirrored into the actor; velocities and
// kit-only settings live in the actor. Main thread.

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

class PhysicsActor;
struct InterpolationRecord;
struct RaycastHit;

class Rigidbody : public Component
{
public:
    static constexpr int kClassID = kClassRigidbody;

    Rigidbody(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Rigidbody() override;
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The component's part, m_Mass, m_Drag, m_AngularDrag, m_UseGravity, m_IsKinematic,
    // m_Interpolate, padding, m_Constraints, m_CollisionDetection; version 2.
    DECLARE_OBJECT_SERIALIZE()
    void SetGameObjectMessageFlags(uint32_t flags) override;
    void Deactivate(DeactivateOperation operation) override;

    PhysicsActor* GetActor() const { return m_Actor; }
    // Makes the actor in the main or the inactive scene (moving its state when it exists).
    void CreateActor(bool inMainScene);
    void ReleaseActor(bool rebuildColliders);
    void UpdateMassDistribution();

    float GetMass() const;
    void SetMass(float mass);
    float GetDrag() const;
    void SetDrag(float drag);
    float GetAngularDrag() const;
    void SetAngularDrag(float drag);
    bool GetUseGravity() const;
    void SetUseGravity(bool use);
    bool GetIsKinematic() const;
    void SetIsKinematic(bool kinematic);
    int GetConstraints() const;
    void SetConstraints(int constraints);
    bool GetFreezeRotation() const;
    void SetFreezeRotation(bool freeze);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetCollisionDetectionMode(int mode);
    int GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(int mode);
    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    float GetMaxAngularVelocity() const;
    void SetMaxAngularVelocity(float value);
    int GetSolverIterationCount() const;
    void SetSolverIterationCount(int count);
    float GetSleepVelocity() const;
    void SetSleepVelocity(float value);
    float GetSleepAngularVelocity() const;
    void SetSleepAngularVelocity(float value);
    Vector3f GetCenterOfMass() const;
    void SetCenterOfMass(const Vector3f& centre);
    Vector3f GetWorldCenterOfMass() const;
    Vector3f GetInertiaTensor() const;
    void SetInertiaTensor(const Vector3f& tensor);
    Quaternionf GetInertiaTensorRotation() const;
    void SetInertiaTensorRotation(const Quaternionf& rotation);
    bool GetDetectCollisions() const;
    void SetDetectCollisions(bool detect);
    bool GetUseConeFriction() const;
    void SetUseConeFriction(bool use);
    Vector3f GetPosition() const;
    void SetPosition(const Vector3f& position);
    Quaternionf GetRotation() const;
    void SetRotation(const Quaternionf& rotation);

    void AddForce(const Vector3f& force, int mode);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode);
    void AddExplosionForce(float force, const Vector3f& position, float radius, float upwardsModifier, int mode);
    Vector3f GetPointVelocity(const Vector3f& worldPoint) const;
    Vector3f GetRelativePointVelocity(const Vector3f& localPoint) const;
    void SetDensity(float density);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    void ClosestPointOnBounds(const Vector3f& point, Vector3f& closest, float& squaredDistance) const;
    bool SweepTest(const Vector3f& direction, float distance, RaycastHit& hit) const;
    // Reused by the next call.
    const std::vector<RaycastHit>& SweepTestAll(const Vector3f& direction, float distance) const;

    void TransformChanged(uint32_t flags);
    // The animator's root motion (the record of "OnAnimatorMoveBuiltin").
    void ApplyRootMotion(void* record);

    // The physics manager's step.
    ListNode<Rigidbody>& GetDepthNode() { return m_DepthNode; }
    void RestoreSimulatedTransform();
    void BeginFixedStep(InterpolationRecord& record);
    void WriteBackSimulatedPose();
    // Read-ahead hints for the write-back pass over many bodies, in this order a body apart, each
    // reading only what the one before asked for (the first reads this body's own fields): the
    // lines of its actor and game object; of the actor's body and the game object's component
    // entries; of its transform.
    void PrefetchWriteBackRecords() const;
    void PrefetchWriteBackTargets() const;
    void PrefetchWriteBackTransform() const;
    void InterpolatePose(InterpolationRecord& record, float t, float elapsed);

    // Places the actor at the transform's pose.
    void SetPoseFromTransform();

private:
    void UpdateInterpolationRegistration();
    void UpdateDepthRegistration();
    void MarkMoved();

    ListNode<Rigidbody> m_DepthNode{this};
    PhysicsActor* m_Actor = nullptr;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_InMainScene = false;
    bool m_AutomaticMass = true;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int m_Constraints = 0;
    int m_CollisionDetection = 0;
    int m_AppliedCollisionDetection = 0;
    uint8_t m_Interpolate = 0;
    bool m_KinematicPoseFromTransform = false;
    InterpolationRecord* m_Interpolation = nullptr;
};

void RegisterRigidbodyClassID();
