#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/NavMesh/NavStatus.h"

class Crowd;
class Transform;
struct CrowdAgent;
struct CrowdAgentSettings;
struct NavMeshHit;
struct NavMeshPath;
struct OffMeshLinkData;
struct PathFilter;

// Makes its game object walk on the navigation mesh. While enabled (and a mesh is loaded) it holds
// a crowd slot, turns script requests into crowd operations and after each crowd step writes its
// position and facing back to the Transform. The Transform stands m_BaseOffset above the point that
// moves on the mesh: that point is the Transform's local point (0, -m_BaseOffset, 0).
//
// The operations named after script members with a guard log, without a crowd slot,
// "\"<name>\" can only be called on an active agent that has been placed on a NavMesh." and
// answer their neutral result. Main thread.
class NavMeshAgent : public Behaviour
{
public:
    static constexpr int kClassID = kClassNavMeshAgent;

    NavMeshAgent(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // The clamps of the fields (see the setters).
    void CheckConsistency() override;
    // The behaviour's part, m_Radius, m_Speed, m_Acceleration, avoidancePriority, m_AngularSpeed,
    // m_StoppingDistance, the three automatic flags (aligned after), m_Height, m_BaseOffset,
    // m_WalkableMask, m_ObstacleAvoidanceType.
    DECLARE_OBJECT_SERIALIZE()
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void OnTransformChanged(int changeFlags);

    // Crowd membership. AddToCrowd warns and fails without a loaded mesh or a mesh close enough.
    bool AddToCrowd();
    void RemoveFromCrowd();
    void UpdateSettings();
    void BuildSettings(CrowdAgentSettings& settings) const;
    // After each crowd step: stopping, automatic re-path, write-back to the Transform.
    void UpdateState(float dt);

    int GetCrowdSlot() const { return m_CrowdSlot; }
    int GetManagerIndex() const { return m_ManagerIndex; }
    void SetManagerIndex(int index) { m_ManagerIndex = index; }

    // Destinations and paths.
    bool SetDestination(const Vector3f& target);
    Vector3f GetDestination() const;
    bool GetHasPath() const;
    bool GetPathPending() const;
    bool GetIsPathStale() const;
    int GetPathStatus() const;
    Vector3f GetPathEndPosition() const;
    float GetRemainingDistance() const;
    bool SetPath(const NavMeshPath& path);
    void CopyPathTo(NavMeshPath& path) const;
    void ResetPath();
    void Stop(bool stopUpdates);
    void Resume();
    bool Warp(const Vector3f& position);
    void Move(const Vector3f& offset);

    // Motion.
    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetDesiredVelocity() const;
    Vector3f GetNextPosition() const;
    void SetNextPosition(const Vector3f& position);
    Vector3f GetSteeringTarget() const;

    // Off-mesh links.
    bool GetIsOnOffMeshLink() const;
    void ActivateCurrentOffMeshLink(bool activated);
    void GetCurrentOffMeshLinkData(OffMeshLinkData& data) const;
    void GetNextOffMeshLinkData(OffMeshLinkData& data) const;
    void CompleteOffMeshLink();

    // Queries from the agent's position with its filter.
    bool FindClosestEdge(NavMeshHit& hit) const;
    bool Raycast(const Vector3f& target, NavMeshHit& hit) const;
    bool CalculatePolygonPath(const Vector3f& target, NavMeshPath& path) const;
    bool SamplePathPosition(uint32_t mask, float maxDistance, NavMeshHit& hit) const;
    void SetLayerCost(int layer, float cost);
    float GetLayerCost(int layer) const;

    // Settings; each setter that changes the crowd's settings sends them.
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    float GetBaseOffset() const { return m_BaseOffset; }
    void SetBaseOffset(float offset);
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed);
    float GetAngularSpeed() const { return m_AngularSpeed; }
    void SetAngularSpeed(float speed);
    float GetAcceleration() const { return m_Acceleration; }
    void SetAcceleration(float acceleration);
    float GetStoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance) { m_StoppingDistance = distance; }
    int GetAvoidancePriority() const { return m_AvoidancePriority; }
    void SetAvoidancePriority(int priority);
    int GetObstacleAvoidanceType() const { return m_ObstacleAvoidanceType; }
    void SetObstacleAvoidanceType(int type);
    uint32_t GetWalkableMask() const { return m_WalkableMask; }
    void SetWalkableMask(uint32_t mask);
    bool GetAutoTraverseOffMeshLink() const { return m_AutoTraverseOffMeshLink; }
    void SetAutoTraverseOffMeshLink(bool value);
    bool GetAutoBraking() const { return m_AutoBraking; }
    void SetAutoBraking(bool value);
    bool GetAutoRepath() const { return m_AutoRepath; }
    void SetAutoRepath(bool value) { m_AutoRepath = value; }
    bool GetUpdatePosition() const { return (m_State & kUpdatePosition) != 0; }
    void SetUpdatePosition(bool value);
    bool GetUpdateRotation() const { return (m_State & kUpdateRotation) != 0; }
    void SetUpdateRotation(bool value);

private:
    enum StateBits : uint8_t
    {
        kUpdatePosition = 1,
        kUpdateRotation = 2,
        kWithinStoppingDistance = 4,
        kStoppedByScript = 8,
        kUpdatesStoppedByScript = 16,
    };

    // The crowd and this agent's record there, or null without a slot; the guarded forms log.
    Crowd* GetCrowd() const;
    const CrowdAgent* GetCrowdAgent() const;
    bool Guard(const char* name) const;
    const PathFilter* GetFilter() const;
    Transform& GetTransform() const;
    Vector3f MeshPointOfTransform() const;
    void PlaceTransformOn(const Vector3f& meshPoint);
    void RotationStep(float dt);
    PolygonRef CurrentPolygon() const;

    Vector3f m_Destination;
    float m_Radius;
    float m_Height;
    float m_BaseOffset;
    float m_Speed;
    float m_AngularSpeed;
    float m_FacingAngle; // radians about the vertical axis; +inf: read it from the Transform
    float m_Acceleration;
    float m_StoppingDistance;
    int32_t m_CrowdSlot = -1;
    int32_t m_ManagerIndex = -1;
    PolygonRef m_DestinationPolygon = kNoDestinationPolygon;
    int32_t m_ObstacleAvoidanceType;
    uint32_t m_WalkableMask;
    int32_t m_AvoidancePriority;
    bool m_AutoTraverseOffMeshLink;
    bool m_AutoBraking;
    bool m_AutoRepath;
    uint8_t m_State = 0;

    static constexpr PolygonRef kNoDestinationPolygon = 0xFFFFFFFFu;
};

void RegisterNavMeshAgentClassID();
