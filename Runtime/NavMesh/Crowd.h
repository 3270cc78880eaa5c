#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/AvoidanceParams.h"
#include "Runtime/NavMesh/CrowdAgent.h"
#include "Runtime/NavMesh/NavStatus.h"
#include "Runtime/NavMesh/PathFilter.h"

class AvoidanceSampleLog;
class AvoidanceSampler;
class NavQuery;
class PathRequestQueue;
class ProximityGrid;
class TiledNavMesh;

// Moves every agent of the scene over the mesh: one record per agent slot, moving obstacles by
// slot, pending move requests with their sliced searches, one filter per agent. Knows nothing of
// engine objects; main thread only.
class Crowd
{
public:
    enum { kAvoidanceParamSets = 8, kMaxPath = 256, kTargetPathSize = 32 };

    struct OffMeshTraversal
    {
        Vector3f entry; // where the agent stood when it entered the link
        Vector3f start;
        Vector3f end;
        PolygonRef link; // 0: none
        float progress;
        float length; // x/z, start to end
    };
    enum RequestState : uint8_t
    {
        RequestFailed = 0,
        RequestDone = 1,
        RequestPending = 2,
        RequestQueued = 3,
        RequestAdjustOnly = 4,
    };
    struct MoveTargetRequest
    {
        uint8_t state;
        int32_t slot;
        PolygonRef targetRef;
        Vector3f targetPosition;
        uint32_t handle;
        PolygonRef adjustRef; // 0: no adjustment pending
        Vector3f adjustPosition;
        PolygonRef targetPath[kTargetPathSize]; // the polygons the target moved through since the request
        int32_t targetPathCount;
    };
    struct Obstacle
    {
        Vector3f position; // the base
        Vector3f velocity;
        float radius;
        float height;
    };

    Crowd();
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    bool Init(int initialCapacity, float maxAgentRadius, const TiledNavMesh* mesh, int searchBudget);
    bool Grow(int capacity);

    void SetAvoidanceParams(int index, const AvoidanceParams& params);
    const AvoidanceParams* GetAvoidanceParams(int index) const;

    int GetAgentCapacity() const { return m_AgentCapacity; }
    const CrowdAgent* GetAgent(int slot) const { return ValidSlot(slot) ? &m_Agents[slot] : nullptr; }
    const OffMeshTraversal* GetTraversal(int slot) const { return ValidSlot(slot) ? &m_Traversals[slot] : nullptr; }
    const PathFilter* GetAgentFilter(int slot) const { return ValidSlot(slot) ? &m_Filters[slot] : nullptr; }
    int GetSampleCount() const { return m_SampleCount; }
    const NavQuery* GetQuery() const { return m_Query; }
    NavQuery* GetQuery() { return m_Query; }
    // The half sizes of the box in which agents and their targets are placed on the mesh.
    const Vector3f& GetQueryExtents() const { return m_QueryExtents; }

    int AddAgent(const Vector3f& position, const CrowdAgentSettings& settings);
    void RemoveAgent(int slot);
    void UpdateAgentSettings(int slot, const CrowdAgentSettings& settings);
    void SetAgentLayerCost(int slot, int layer, float cost);
    void SetAgentLayerCosts(int slot, const float* costs, int count);
    void InvalidateAgentPath(int slot);
    void SetAgentPosition(int slot, const Vector3f& position);
    void SetAgentVelocity(int slot, const Vector3f& velocity);
    void MoveAgent(int slot, const Vector3f& position);
    void StopAgent(int slot);
    void ResumeAgent(int slot);

    bool RequestMoveTarget(int slot, PolygonRef ref, const Vector3f& position);
    bool AdjustMoveTarget(int slot, PolygonRef ref, const Vector3f& position);
    void ResetMoveTarget(int slot);
    void SetAgentPath(int slot, const Vector3f& start, const Vector3f& end, const PolygonRef* path, int count, bool partial);
    void FinishOffMeshTraversal(int slot);
    Vector3f GetSteeringTarget(const CrowdAgent& agent) const;
    float RemainingDistance(int slot) const;

    int AddObstacle();
    void RemoveObstacle(int slot);
    void SetObstaclePosition(int slot, const Vector3f& position);
    void SetObstacleVelocity(int slot, const Vector3f& velocity);
    void SetObstacleShape(int slot, float radius, float height);
    int GetObstacleCount() const { return m_ObstacleCount; }

    // One step of dt seconds. debugSlot's velocity samples go into debugLog when both are given.
    void Update(float dt, int debugSlot = -1, AvoidanceSampleLog* debugLog = nullptr);
    // Frees every agent, obstacle and the query; Init makes the crowd usable again.
    void Purge();

private:
    bool ValidSlot(int slot) const { return slot >= 0 && slot < m_AgentCapacity; }
    bool ValidObstacle(int slot) const { return slot >= 0 && slot < m_ObstacleCapacity && m_ObstacleInUse[slot] != 0; }
    bool RebuildProximityGrid();
    int SlotOf(const CrowdAgent* agent) const { return int(agent - m_Agents); }
    MoveTargetRequest* RequestOf(int slot);
    MoveTargetRequest* NewRequest(int slot);
    bool PolygonPassesAgentFilter(PolygonRef ref, const PathFilter& filter) const;
    void FindCorners(CrowdAgent& agent);

    void UpdateMoveRequests();
    void UpdateTopologyOptimisation(float dt);
    void FindNeighbours(CrowdAgent& agent, int activeCount);
    void CheckPathValidity(CrowdAgent& agent);
    float DistanceToGoal(const CrowdAgent& agent, float range) const;

    int m_AgentCapacity;
    int m_SearchBudget;
    CrowdAgent* m_Agents;
    CrowdAgent** m_ActiveAgents;
    OffMeshTraversal* m_Traversals;
    PathFilter* m_Filters;
    PathRequestQueue* m_PathQueue;
    AvoidanceParams m_AvoidanceParams[kAvoidanceParamSets];
    AvoidanceSampler* m_Sampler;
    ProximityGrid* m_Grid;
    PolygonRef* m_PathResult;
    int m_ObstacleCapacity;
    int m_ObstacleCount;
    uint8_t* m_ObstacleInUse;
    Obstacle* m_Obstacles;
    Vector3f m_QueryExtents;
    int m_SampleCount;
    MoveTargetRequest* m_MoveRequests;
    int m_MoveRequestCount;
    NavQuery* m_Query;
    const TiledNavMesh* m_Mesh;
};
