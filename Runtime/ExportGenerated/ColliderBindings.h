#pragma once

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

struct ManagedRaycastHit;

// The native side of VezerEngine.Collider and of its box, sphere, capsule, mesh and raycast kinds. Receivers
// convert with the throwing conversion; stored getters read the component's fields. Main thread.
ManagedBoolean Collider_get_enabled(MonoObject* self);
void Collider_set_enabled(MonoObject* self, ManagedBoolean value);
MonoObject* Collider_get_attachedRigidbody(MonoObject* self);
ManagedBoolean Collider_get_isTrigger(MonoObject* self);
void Collider_set_isTrigger(MonoObject* self, ManagedBoolean value);
// The collider's own material, made (and assigned) from the shared one on first read.
MonoObject* Collider_get_material(MonoObject* self);
void Collider_set_material(MonoObject* self, MonoObject* value);
MonoObject* Collider_get_sharedMaterial(MonoObject* self);
void Collider_set_sharedMaterial(MonoObject* self, MonoObject* value);
void Collider_INTERNAL_get_bounds(MonoObject* self, AABB* value);
void Collider_INTERNAL_CALL_ClosestPointOnBounds(MonoObject* self, const Vector3f* position, Vector3f* result);
// Against this collider alone. The direction is normalised; one not longer than 1e-5 misses.
ManagedBoolean Collider_INTERNAL_CALL_Internal_Raycast(MonoObject* collider, const Ray* ray, ManagedRaycastHit* hit, float distance);

void BoxCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value);
void BoxCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value);
void BoxCollider_INTERNAL_get_size(MonoObject* self, Vector3f* value);
void BoxCollider_INTERNAL_set_size(MonoObject* self, const Vector3f* value);

void SphereCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value);
void SphereCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value);
float SphereCollider_get_radius(MonoObject* self);
void SphereCollider_set_radius(MonoObject* self, float value);

void CapsuleCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value);
void CapsuleCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value);
float CapsuleCollider_get_radius(MonoObject* self);
void CapsuleCollider_set_radius(MonoObject* self, float value);
float CapsuleCollider_get_height(MonoObject* self);
void CapsuleCollider_set_height(MonoObject* self, float value);
int CapsuleCollider_get_direction(MonoObject* self);
void CapsuleCollider_set_direction(MonoObject* self, int value);

MonoObject* MeshCollider_get_sharedMesh(MonoObject* self);
void MeshCollider_set_sharedMesh(MonoObject* self, MonoObject* value);
ManagedBoolean MeshCollider_get_convex(MonoObject* self);
void MeshCollider_set_convex(MonoObject* self, ManagedBoolean value);
ManagedBoolean MeshCollider_get_smoothSphereCollisions(MonoObject* self);
void MeshCollider_set_smoothSphereCollisions(MonoObject* self, ManagedBoolean value);

void RaycastCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value);
void RaycastCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value);
float RaycastCollider_get_length(MonoObject* self);
void RaycastCollider_set_length(MonoObject* self, float value);
