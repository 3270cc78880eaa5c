#pragma once

#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

struct RaycastHit;

// The scripts' RaycastHit as it lies in managed memory: the engine's record with the collider's
// wrapper in place of the collider.
struct ManagedRaycastHit
{
    Vector3f point;
    Vector3f normal;
    int32_t faceID;
    float distance;
    Vector2f barycentricCoordinate;
    MonoObject* collider;
};
static_assert(sizeof(ManagedRaycastHit) == 48);

// Writes a hit into a managed record (the reference through the collector's barrier).
void WriteManagedRaycastHit(const RaycastHit& hit, ManagedRaycastHit* out);
// A new managed RaycastHit array of the hits, written field by field; empty without hits.
MonoArray* RaycastHitsToScriptArray(const std::vector<RaycastHit>& hits);
// The unit direction, or false when the length is not above 1e-5.
bool NormalizeQueryDirection(const Vector3f& direction, Vector3f& unit);

// The native side of VezerEngine.Physics (settings, queries, collision switches) and of
// VezerEngine.RaycastHit's texture coordinates. Main thread.
void Physics_INTERNAL_get_gravity(Vector3f* value);
void Physics_INTERNAL_set_gravity(const Vector3f* value);
float Physics_get_minPenetrationForPenalty();
void Physics_set_minPenetrationForPenalty(float value);
float Physics_get_bounceThreshold();
void Physics_set_bounceThreshold(float value);
float Physics_get_sleepVelocity();
void Physics_set_sleepVelocity(float value);
float Physics_get_sleepAngularVelocity();
void Physics_set_sleepAngularVelocity(float value);
float Physics_get_maxAngularVelocity();
void Physics_set_maxAngularVelocity(float value);
int Physics_get_solverIterationCount();
void Physics_set_solverIterationCount(int value);
float Physics_get_penetrationPenaltyForce();
void Physics_set_penetrationPenaltyForce(float value);
ManagedBoolean Physics_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction, ManagedRaycastHit* hit, float distance,
                                                      int layerMask);
// An event camera's pointer ray, cast: see Physics.RaycastScreenPoint.
ManagedBoolean Physics_INTERNAL_CALL_RaycastScreenPoint(MonoObject* camera, const Vector3f* position, float rayLength, int layerMask,
                                                        ManagedRaycastHit* hit);
ManagedBoolean Physics_INTERNAL_CALL_Internal_RaycastTest(const Vector3f* origin, const Vector3f* direction, float distance, int layerMask);
MonoArray* Physics_INTERNAL_CALL_RaycastAll(const Vector3f* origin, const Vector3f* direction, float distance, int layerMask);
ManagedBoolean Physics_INTERNAL_CALL_Internal_CapsuleCast(const Vector3f* point1, const Vector3f* point2, float radius, const Vector3f* direction,
                                                          ManagedRaycastHit* hit, float distance, int layerMask);
MonoArray* Physics_INTERNAL_CALL_CapsuleCastAll(const Vector3f* point1, const Vector3f* point2, float radius, const Vector3f* direction,
                                                float distance, int layerMask);
MonoArray* Physics_INTERNAL_CALL_OverlapSphere(const Vector3f* position, float radius, int layerMask);
ManagedBoolean Physics_INTERNAL_CALL_CheckSphere(const Vector3f* position, float radius, int layerMask);
ManagedBoolean Physics_INTERNAL_CALL_CheckCapsule(const Vector3f* start, const Vector3f* end, float radius, int layerMask);
void Physics_IgnoreCollision(MonoObject* collider1, MonoObject* collider2, ManagedBoolean ignore);
void Physics_IgnoreLayerCollision(int layer1, int layer2, ManagedBoolean ignore);
ManagedBoolean Physics_GetIgnoreLayerCollision(int layer1, int layer2);
void RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord(Vector2f* result, MonoObject* collider, const Vector2f* uv, const Vector3f* point,
                                                       int face, int textureCoord);
