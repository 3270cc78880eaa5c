#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/LocalBoundary.h"
#include "Runtime/NavMesh/PathCorridor.h"

// How the crowd moves one agent (copied whole by the crowd's settings update).
struct CrowdAgentSettings
{
    enum UpdateFlags : uint8_t
    {
        FlagTurnAnticipation = 1,
        FlagObstacleAvoidance = 2,
        FlagSeparation = 4,
        FlagOptimiseVisibility = 8,
        FlagOptimiseTopology = 16,
        FlagAutoTraverseOffMeshLinks = 32,
        FlagAutoBraking = 64,
    };

    float radius = 0.5f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    int32_t priority = 49; // larger is more important
    uint8_t updateFlags = 0;
    uint8_t obstacleAvoidanceType = 0; // index 0..7 of the crowd's parameter sets
    uint32_t walkableMask = 0xFFFFFFFFu;
};

// A nearby agent (index below the number of active agents: its place in the active list) or
// obstacle (the number of active agents + its slot), with 0 when touching, else the time to contact.
struct CrowdNeighbour
{
    int32_t index;
    float value;
};

enum CrowdAgentState : uint8_t
{
    AgentIdle = 0,
    AgentWalking = 1,
    AgentOnOffMeshLink = 2,
    AgentWaitingAtOffMeshLink = 3,
};

// One agent of the crowd.
struct CrowdAgent
{
    enum { kMaxNeighbours = 8, kMaxCorners = 4 };

    PathCorridor corridor;
    LocalBoundary boundary;
    CrowdAgentSettings settings;
    CrowdNeighbour neighbours[kMaxNeighbours];
    int neighbourCount = 0;
    PolygonRef cornerRefs[kMaxCorners];
    Vector3f corners[kMaxCorners];
    uint8_t cornerFlags[kMaxCorners];
    int cornerCount = 0;
    Vector3f position = Vector3f(0, 0, 0);
    Vector3f displacement = Vector3f(0, 0, 0);
    Vector3f desiredVelocity = Vector3f(0, 0, 0);
    Vector3f velocity = Vector3f(0, 0, 0);
    Vector3f avoidanceVelocity = Vector3f(0, 0, 0);
    // The position before the update's move; after the update the measured velocity.
    Vector3f previousPosition = Vector3f(0, 0, 0);
    float topologyTimer = 0.0f;
    float desiredSpeed = 0.0f;
    uint8_t state = AgentIdle;
    uint8_t active = 0;
    uint8_t stopped = 0;
    uint8_t braking = 0;
    uint8_t movePending = 0;

    CrowdAgent() = default;
    CrowdAgent& operator=(CrowdAgent&& other) = default;
};
