#pragma once

// The physics manager (manager slot 10): the project's physics settings over the engine's one
// physics SDK with its main scene (everything active, every query) and inactive scene (the actors
// of inactive rigidbodies, never stepped), the layer collision matrix, the lists the step's reports
// fill, and the per-frame work of the player loop. The kit objects are process-wide: made at class
// initialisation, released at clean-up. Main thread.

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Dynamics/CollisionRecord.h"
#include "Runtime/Dynamics/InterpolationRecord.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Utilities/LinkedList.h"

class Collider;
class PhysicMaterial;
class PhysicsControllerManager;
class PhysicsScene;
class PhysicsSDK;
class Rigidbody;

class PhysicsManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassPhysicsManager;
    static constexpr int kDepthBuckets = 64;

    PhysicsManager(MemoryLabel label, ObjectCreationMode mode);
    ~PhysicsManager() override;
    int GetClassID() const override { return kClassID; }
    // Gravity, matrix, solver iterations and skin width back to their defaults.
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // m_Gravity, m_DefaultMaterial, five settings kept by the SDK (m_BounceThreshold,
    // m_SleepVelocity, m_SleepAngularVelocity, m_MaxAngularVelocity, m_MinPenetrationForPenalty),
    // m_SolverIterationCount (1..100), m_RaycastsHitTriggers, m_LayerCollisionMatrix (32 words).
    DECLARE_OBJECT_SERIALIZE()

    // The player loop's calls (virtual for the player's recording fakes). In a frame whose time
    // scale is below 1e-6: the scene brought up to date without simulating.
    virtual void ZeroTimeStep();
    // Before the first fixed step of a frame: interpolating rigidbodies take back their last
    // simulated pose.
    virtual void RestoreSimulatedTransforms();
    // One step of the fixed time step: simulate, write the poses back, deliver the reports.
    virtual void SimulateFixedStep();
    // After the fixed-step loop: the interpolated poses into the transforms.
    virtual void Interpolate();
    // After the particle updates: the skinned cloths of the frame, stepped on the job workers.
    virtual void UpdateSkinnedClothScenes();
    // Releases and remakes the main scene when no actor, static shape or joint is left in it.
    void RecreateSceneIfEmpty();
    bool RaycastAny(const Vector3f& origin, const Vector3f& direction, float length, uint32_t layerMask) const;

    Vector3f GetGravity() const { return m_Gravity; }
    // A new value also wakes every dynamic actor.
    void SetGravity(const Vector3f& gravity);
    // The SDK's settings; neutral answers without an SDK (skin width 1, the others the last stored).
    float GetMinPenetrationForPenalty() const;
    void SetMinPenetrationForPenalty(float value);
    float GetBounceThreshold() const;
    void SetBounceThreshold(float value);
    float GetSleepVelocity() const;
    void SetSleepVelocity(float value);
    float GetSleepAngularVelocity() const;
    void SetSleepAngularVelocity(float value);
    float GetMaxAngularVelocity() const;
    void SetMaxAngularVelocity(float value);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(int count);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    void SetRaycastsHitTriggers(bool value) { m_RaycastsHitTriggers = value; }

    void IgnoreCollision(Collider& collider1, Collider& collider2, bool ignore);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Bit j of word i: layer i collides with layer j.
    const std::vector<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    uint32_t GetLayerCollisionMask(int layer) const { return layer >= 0 && layer < 32 ? m_LayerCollisionMatrix[size_t(layer)] : 0u; }

    PPtr<PhysicMaterial> GetDefaultMaterial() const { return m_DefaultMaterial; }
    void SetDefaultMaterial(PPtr<PhysicMaterial> material);
    PhysicMaterial* GetCachedDefaultMaterial() const { return m_CachedDefaultMaterial; }
    // Copies the default material into the scene's material 0 (or the kit's standard values).
    void ApplyDefaultMaterial();

    // False while the step writes poses back and while it interpolates.
    bool ColliderTransformMessagesEnabled() const { return m_ColliderTransformMessages; }
    // Links a rigidbody's write-back node at the end of its depth's bucket (63 at most).
    void AddToDepthBucket(int depth, ListNode<Rigidbody>& node);
    List<InterpolationRecord>& GetInterpolationList() { return m_Interpolations; }

    std::vector<TriggerRecord>& GetTriggerReports() { return m_TriggerReports; }
    std::vector<CollisionRecord>& GetCollisionReports() { return m_CollisionReports; }
    std::vector<Collider*>& GetOverlapResults() { return m_OverlapResults; }
    const std::vector<int>& GetColliderClassIDs() const { return m_ColliderClassIDs; }

private:
    void ApplyLayerCollisionMatrix();
    void SetTransformMessagesOfColliders(bool enabled, bool rigidbodyToo);
    void DeliverReports();

    Vector3f m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    bool m_RaycastsHitTriggers = true;
    bool m_ColliderTransformMessages = true;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    PhysicMaterial* m_CachedDefaultMaterial = nullptr;
    std::vector<Collider*> m_OverlapResults;
    std::vector<TriggerRecord> m_TriggerReports;
    std::vector<CollisionRecord> m_CollisionReports;
    std::vector<JointBreakRecord> m_JointBreakReports;
    int m_SolverIterationCount = 6;
    std::vector<int> m_ColliderClassIDs;
    List<InterpolationRecord> m_Interpolations;
    List<Rigidbody> m_DepthBuckets[kDepthBuckets];
    // The bodies in the order of the last write-back, for its read-ahead only (see SimulateFixedStep).
    std::vector<const Rigidbody*> m_WriteBackOrder;
    std::vector<uint32_t> m_LayerCollisionMatrix;
    // The SDK's settings as last read from a file, kept for writing while there is no SDK.
    float m_StoredSettings[5] = {2.0f, 0.15f, 0.14f, 7.0f, 0.01f};
};

// Slot 10's manager (GetManagerInSlot); the Ptr form answers null when the slot is empty.
PhysicsManager& GetPhysicsManager();
PhysicsManager* GetPhysicsManagerPtr();
// The kit objects: null when the SDK could not be made and outside start-up and clean-up.
PhysicsSDK* GetPhysicsSDK();
PhysicsScene* GetPhysicsScene();
// The character controllers' manager, or null without the kit's SDK.
PhysicsControllerManager* GetControllerManager();
PhysicsScene* GetInactivePhysicsScene();

void RegisterPhysicsManagerClassID();
