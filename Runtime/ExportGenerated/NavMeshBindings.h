#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/OffMeshLinkData.h"
#include "Runtime/Scripting/ScriptingTypes.h"

struct NavMeshHit;

// The native side of the navigation classes: VezerEngine.NavMeshAgent, NavMesh, NavMeshPath,
// OffMeshLink, OffMeshLinkData and NavMeshObstacle. Component receivers go through
// RequireNativeObject (NullReferenceException with an empty message); a null path argument raises
// NullReferenceException "(null)". The static queries use the scene's mesh (through the level's
// navigation settings) and answer their empty results without one. Main thread.

// NavMeshAgent: the settings read the agent's fields and set through its setters.
#define VEZER_NAV_AGENT_PROPERTIES(X) \
    X(float, stoppingDistance, StoppingDistance) \
    X(float, baseOffset, BaseOffset) \
    X(float, speed, Speed) \
    X(float, angularSpeed, AngularSpeed) \
    X(float, acceleration, Acceleration) \
    X(float, radius, Radius) \
    X(float, height, Height) \
    X(int, walkableMask, WalkableMask) \
    X(int, obstacleAvoidanceType, ObstacleAvoidanceType) \
    X(int, avoidancePriority, AvoidancePriority)
#define VEZER_NAV_AGENT_FLAGS(X) \
    X(autoTraverseOffMeshLink, AutoTraverseOffMeshLink) \
    X(autoBraking, AutoBraking) \
    X(autoRepath, AutoRepath) \
    X(updatePosition, UpdatePosition) \
    X(updateRotation, UpdateRotation)

#define VEZER_NAV_DECLARE_PROPERTY(type, name, Name) \
    type NavMeshAgent_get_##name(MonoObject* self); \
    void NavMeshAgent_set_##name(MonoObject* self, type value);
#define VEZER_NAV_DECLARE_FLAG(name, Name) \
    ManagedBoolean NavMeshAgent_get_##name(MonoObject* self); \
    void NavMeshAgent_set_##name(MonoObject* self, ManagedBoolean value);
VEZER_NAV_AGENT_PROPERTIES(VEZER_NAV_DECLARE_PROPERTY)
VEZER_NAV_AGENT_FLAGS(VEZER_NAV_DECLARE_FLAG)
#undef VEZER_NAV_DECLARE_PROPERTY
#undef VEZER_NAV_DECLARE_FLAG

ManagedBoolean NavMeshAgent_INTERNAL_CALL_SetDestination(MonoObject* self, const Vector3f* target);
void NavMeshAgent_INTERNAL_get_destination(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_set_destination(MonoObject* self, const Vector3f* value);
void NavMeshAgent_INTERNAL_get_velocity(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_set_velocity(MonoObject* self, const Vector3f* value);
void NavMeshAgent_INTERNAL_get_nextPosition(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_set_nextPosition(MonoObject* self, const Vector3f* value);
void NavMeshAgent_INTERNAL_get_steeringTarget(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_get_desiredVelocity(MonoObject* self, Vector3f* value);
void NavMeshAgent_INTERNAL_get_pathEndPosition(MonoObject* self, Vector3f* value);
float NavMeshAgent_get_remainingDistance(MonoObject* self);
ManagedBoolean NavMeshAgent_get_isOnOffMeshLink(MonoObject* self);
ManagedBoolean NavMeshAgent_get_hasPath(MonoObject* self);
ManagedBoolean NavMeshAgent_get_pathPending(MonoObject* self);
ManagedBoolean NavMeshAgent_get_isPathStale(MonoObject* self);
int NavMeshAgent_get_pathStatus(MonoObject* self);
void NavMeshAgent_ActivateCurrentOffMeshLink(MonoObject* self, ManagedBoolean activated);
void NavMeshAgent_CompleteOffMeshLink(MonoObject* self);
OffMeshLinkData NavMeshAgent_GetCurrentOffMeshLinkDataInternal(MonoObject* self);
OffMeshLinkData NavMeshAgent_GetNextOffMeshLinkDataInternal(MonoObject* self);
ManagedBoolean NavMeshAgent_INTERNAL_CALL_Warp(MonoObject* self, const Vector3f* position);
void NavMeshAgent_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* offset);
void NavMeshAgent_Stop(MonoObject* self, ManagedBoolean stopUpdates);
void NavMeshAgent_Resume(MonoObject* self);
void NavMeshAgent_ResetPath(MonoObject* self);
ManagedBoolean NavMeshAgent_SetPath(MonoObject* self, MonoObject* path);
void NavMeshAgent_CopyPathTo(MonoObject* self, MonoObject* path);
ManagedBoolean NavMeshAgent_FindClosestEdge(MonoObject* self, NavMeshHit* hit);
ManagedBoolean NavMeshAgent_INTERNAL_CALL_Raycast(MonoObject* self, const Vector3f* target, NavMeshHit* hit);
ManagedBoolean NavMeshAgent_INTERNAL_CALL_CalculatePathInternal(MonoObject* self, const Vector3f* target, MonoObject* path);
ManagedBoolean NavMeshAgent_SamplePathPosition(MonoObject* self, int passableMask, float maxDistance, NavMeshHit* hit);
void NavMeshAgent_SetLayerCost(MonoObject* self, int layer, float cost);
float NavMeshAgent_GetLayerCost(MonoObject* self, int layer);

// NavMesh (static).
ManagedBoolean NavMesh_INTERNAL_CALL_Raycast(const Vector3f* source, const Vector3f* target, NavMeshHit* hit, int passableMask);
ManagedBoolean NavMesh_INTERNAL_CALL_CalculatePathInternal(const Vector3f* source, const Vector3f* target, int passableMask, MonoObject* path);
ManagedBoolean NavMesh_INTERNAL_CALL_FindClosestEdge(const Vector3f* source, NavMeshHit* hit, int passableMask);
ManagedBoolean NavMesh_INTERNAL_CALL_SamplePosition(const Vector3f* source, NavMeshHit* hit, float maxDistance, int allowedMask);
void NavMesh_SetLayerCost(int layer, float cost);
float NavMesh_GetLayerCost(int layer);
int NavMesh_GetNavMeshLayerFromName(MonoString* name);
void NavMesh_AddOffMeshLinks();
void NavMesh_RestoreNavMesh();
void NavMesh_Triangulate(MonoArray** vertices, MonoArray** indices);

// NavMeshPath: the record lives in the object's first field.
void NavMeshPath_ctor(MonoObject* self);
void NavMeshPath_DestroyNavMeshPath(MonoObject* self);
MonoArray* NavMeshPath_CalculateCornersInternal(MonoObject* self);
void NavMeshPath_ClearCornersInternal(MonoObject* self);
int NavMeshPath_get_status(MonoObject* self);

// OffMeshLink, OffMeshLinkData, NavMeshObstacle.
ManagedBoolean OffMeshLink_get_activated(MonoObject* self);
void OffMeshLink_set_activated(MonoObject* self, ManagedBoolean value);
ManagedBoolean OffMeshLink_get_occupied(MonoObject* self);
float OffMeshLink_get_costOverride(MonoObject* self);
void OffMeshLink_set_costOverride(MonoObject* self, float value);
MonoObject* OffMeshLinkData_GetOffMeshLinkInternal(int instanceID);
float NavMeshObstacle_get_height(MonoObject* self);
void NavMeshObstacle_set_height(MonoObject* self, float value);
float NavMeshObstacle_get_radius(MonoObject* self);
void NavMeshObstacle_set_radius(MonoObject* self, float value);
void NavMeshObstacle_INTERNAL_get_velocity(MonoObject* self, Vector3f* value);
void NavMeshObstacle_INTERNAL_set_velocity(MonoObject* self, const Vector3f* value);
