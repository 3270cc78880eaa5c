/*
 * Declares the functions that managed cloth classes call to reach their native objects. They are
 * stateless: the first argument names the object, and the call reads or changes that object alone.
 * Numbers and flags cross by value, vectors by pointer, and arrays and engine objects as managed
 * references. If the receiver yields no native object, setters have no effect and getters fall
 * back to zero, false or null.
 */
#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Cloth, InteractiveCloth, SkinnedCloth and ClothRenderer. Receivers convert with
// the throwing conversion. Main thread.
float Cloth_get_bendingStiffness(MonoObject* self);
// Float setters do no range checking at this level; the value reaches the native cloth as given.
void Cloth_set_bendingStiffness(MonoObject* self, float value);
float Cloth_get_stretchingStiffness(MonoObject* self);
void Cloth_set_stretchingStiffness(MonoObject* self, float value);
float Cloth_get_damping(MonoObject* self);
void Cloth_set_damping(MonoObject* self, float value);
float Cloth_get_thickness(MonoObject* self);
void Cloth_set_thickness(MonoObject* self, float value);
// On a receiver without a native object, value is left unwritten, so initialise it before the call
// if that case matters.
void Cloth_INTERNAL_get_externalAcceleration(MonoObject* self, Vector3f* value);
void Cloth_INTERNAL_set_externalAcceleration(MonoObject* self, const Vector3f* value);
void Cloth_INTERNAL_get_randomAcceleration(MonoObject* self, Vector3f* value);
void Cloth_INTERNAL_set_randomAcceleration(MonoObject* self, const Vector3f* value);
ManagedBoolean Cloth_get_useGravity(MonoObject* self);
// Any nonzero value counts as true.
void Cloth_set_useGravity(MonoObject* self, ManagedBoolean value);
ManagedBoolean Cloth_get_selfCollision(MonoObject* self);
void Cloth_set_selfCollision(MonoObject* self, ManagedBoolean value);
ManagedBoolean Cloth_get_enabled(MonoObject* self);
void Cloth_set_enabled(MonoObject* self, ManagedBoolean value);
// Copies of the simulation arrays in their full allocated length.
MonoArray* Cloth_get_vertices(MonoObject* self);
// Built like the vertex array: a fresh copy per call, so hold on to the result instead of calling
// again for each element.
MonoArray* Cloth_get_normals(MonoObject* self);
MonoObject* InteractiveCloth_get_mesh(MonoObject* self);
// The mesh is handed over as an instance ID reference, not as a resolved pointer.
void InteractiveCloth_set_mesh(MonoObject* self, MonoObject* value);
float InteractiveCloth_get_friction(MonoObject* self);
void InteractiveCloth_set_friction(MonoObject* self, float value);
float InteractiveCloth_get_density(MonoObject* self);
void InteractiveCloth_set_density(MonoObject* self, float value);
float InteractiveCloth_get_pressure(MonoObject* self);
void InteractiveCloth_set_pressure(MonoObject* self, float value);
float InteractiveCloth_get_collisionResponse(MonoObject* self);
void InteractiveCloth_set_collisionResponse(MonoObject* self, float value);
float InteractiveCloth_get_tearFactor(MonoObject* self);
void InteractiveCloth_set_tearFactor(MonoObject* self, float value);
float InteractiveCloth_get_attachmentTearFactor(MonoObject* self);
void InteractiveCloth_set_attachmentTearFactor(MonoObject* self, float value);
float InteractiveCloth_get_attachmentResponse(MonoObject* self);
void InteractiveCloth_set_attachmentResponse(MonoObject* self, float value);
ManagedBoolean InteractiveCloth_get_isTeared(MonoObject* self);
// The force and position pointers must be valid; mode is forwarded without a check.
void InteractiveCloth_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force, const Vector3f* position, float radius, int mode);
// The collider through the non-throwing conversion.
void InteractiveCloth_AttachToCollider(MonoObject* self, MonoObject* collider, ManagedBoolean tearable, ManagedBoolean twoWayInteraction);
// A collider that converts to null is still forwarded to the cloth.
void InteractiveCloth_DetachFromCollider(MonoObject* self, MonoObject* collider);
ManagedBoolean ClothRenderer_get_pauseWhenNotVisible(MonoObject* self);
void ClothRenderer_set_pauseWhenNotVisible(MonoObject* self, ManagedBoolean value);
// The coefficients cross as 16-byte blocks; a new array of the wrong length logs "Number of
// coefficients must match number of vertices!" and changes nothing.
MonoArray* SkinnedCloth_get_coefficients(MonoObject* self);
// A null array is treated as one of length 0.
void SkinnedCloth_set_coefficients(MonoObject* self, MonoArray* value);
float SkinnedCloth_get_worldVelocityScale(MonoObject* self);
void SkinnedCloth_set_worldVelocityScale(MonoObject* self, float value);
float SkinnedCloth_get_worldAccelerationScale(MonoObject* self);
void SkinnedCloth_set_worldAccelerationScale(MonoObject* self, float value);
// Sets the enabled state together with a fade time, where Cloth_set_enabled takes the flag alone.
void SkinnedCloth_SetEnabledFading(MonoObject* self, ManagedBoolean enabled, float interpolationTime);
