#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

struct ManagedRaycastHit;

// The native side of VezerEngine.Rigidbody: each converts its receiver with the throwing
// conversion and calls the rigidbody. Main thread.
void Rigidbody_INTERNAL_get_velocity(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_set_velocity(MonoObject* self, const Vector3f* value);
void Rigidbody_INTERNAL_get_angularVelocity(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_set_angularVelocity(MonoObject* self, const Vector3f* value);
float Rigidbody_get_drag(MonoObject* self);
void Rigidbody_set_drag(MonoObject* self, float value);
float Rigidbody_get_angularDrag(MonoObject* self);
void Rigidbody_set_angularDrag(MonoObject* self, float value);
float Rigidbody_get_mass(MonoObject* self);
void Rigidbody_set_mass(MonoObject* self, float value);
ManagedBoolean Rigidbody_get_useGravity(MonoObject* self);
void Rigidbody_set_useGravity(MonoObject* self, ManagedBoolean value);
ManagedBoolean Rigidbody_get_isKinematic(MonoObject* self);
void Rigidbody_set_isKinematic(MonoObject* self, ManagedBoolean value);
ManagedBoolean Rigidbody_get_freezeRotation(MonoObject* self);
void Rigidbody_set_freezeRotation(MonoObject* self, ManagedBoolean value);
int Rigidbody_get_constraints(MonoObject* self);
void Rigidbody_set_constraints(MonoObject* self, int value);
int Rigidbody_get_collisionDetectionMode(MonoObject* self);
void Rigidbody_set_collisionDetectionMode(MonoObject* self, int value);
void Rigidbody_INTERNAL_get_centerOfMass(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_set_centerOfMass(MonoObject* self, const Vector3f* value);
void Rigidbody_INTERNAL_get_worldCenterOfMass(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_get_inertiaTensorRotation(MonoObject* self, Quaternionf* value);
void Rigidbody_INTERNAL_set_inertiaTensorRotation(MonoObject* self, const Quaternionf* value);
void Rigidbody_INTERNAL_get_inertiaTensor(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_set_inertiaTensor(MonoObject* self, const Vector3f* value);
ManagedBoolean Rigidbody_get_detectCollisions(MonoObject* self);
void Rigidbody_set_detectCollisions(MonoObject* self, ManagedBoolean value);
ManagedBoolean Rigidbody_get_useConeFriction(MonoObject* self);
void Rigidbody_set_useConeFriction(MonoObject* self, ManagedBoolean value);
void Rigidbody_INTERNAL_get_position(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_set_position(MonoObject* self, const Vector3f* value);
void Rigidbody_INTERNAL_get_rotation(MonoObject* self, Quaternionf* value);
void Rigidbody_INTERNAL_set_rotation(MonoObject* self, const Quaternionf* value);
int Rigidbody_get_interpolation(MonoObject* self);
void Rigidbody_set_interpolation(MonoObject* self, int value);
int Rigidbody_get_solverIterationCount(MonoObject* self);
void Rigidbody_set_solverIterationCount(MonoObject* self, int value);
float Rigidbody_get_sleepVelocity(MonoObject* self);
void Rigidbody_set_sleepVelocity(MonoObject* self, float value);
float Rigidbody_get_sleepAngularVelocity(MonoObject* self);
void Rigidbody_set_sleepAngularVelocity(MonoObject* self, float value);
float Rigidbody_get_maxAngularVelocity(MonoObject* self);
void Rigidbody_set_maxAngularVelocity(MonoObject* self, float value);
void Rigidbody_INTERNAL_CALL_AddForce(MonoObject* self, const Vector3f* force, int mode);
void Rigidbody_INTERNAL_CALL_AddRelativeForce(MonoObject* self, const Vector3f* force, int mode);
void Rigidbody_INTERNAL_CALL_AddTorque(MonoObject* self, const Vector3f* torque, int mode);
void Rigidbody_INTERNAL_CALL_AddRelativeTorque(MonoObject* self, const Vector3f* torque, int mode);
void Rigidbody_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force, const Vector3f* position, int mode);
void Rigidbody_INTERNAL_CALL_AddExplosionForce(MonoObject* self, float explosionForce, const Vector3f* explosionPosition, float explosionRadius,
                                               float upwardsModifier, int mode);
void Rigidbody_INTERNAL_CALL_ClosestPointOnBounds(MonoObject* self, const Vector3f* position, Vector3f* result);
void Rigidbody_INTERNAL_CALL_GetRelativePointVelocity(MonoObject* self, const Vector3f* relativePoint, Vector3f* result);
void Rigidbody_INTERNAL_CALL_GetPointVelocity(MonoObject* self, const Vector3f* worldPoint, Vector3f* result);
void Rigidbody_INTERNAL_CALL_SetDensity(MonoObject* self, float density);
void Rigidbody_INTERNAL_CALL_MovePosition(MonoObject* self, const Vector3f* position);
void Rigidbody_INTERNAL_CALL_MoveRotation(MonoObject* self, const Quaternionf* rotation);
void Rigidbody_INTERNAL_CALL_Sleep(MonoObject* self);
ManagedBoolean Rigidbody_INTERNAL_CALL_IsSleeping(MonoObject* self);
void Rigidbody_INTERNAL_CALL_WakeUp(MonoObject* self);
// The direction is tested before the receiver: one not longer than 1e-5 misses even on a dead body.
ManagedBoolean Rigidbody_INTERNAL_CALL_SweepTest(MonoObject* self, const Vector3f* direction, ManagedRaycastHit* hit, float distance);
MonoArray* Rigidbody_INTERNAL_CALL_SweepTestAll(MonoObject* self, const Vector3f* direction, float distance);

void ConstantForce_INTERNAL_get_force(MonoObject* self, Vector3f* value);
void ConstantForce_INTERNAL_set_force(MonoObject* self, const Vector3f* value);
void ConstantForce_INTERNAL_get_relativeForce(MonoObject* self, Vector3f* value);
void ConstantForce_INTERNAL_set_relativeForce(MonoObject* self, const Vector3f* value);
void ConstantForce_INTERNAL_get_torque(MonoObject* self, Vector3f* value);
void ConstantForce_INTERNAL_set_torque(MonoObject* self, const Vector3f* value);
void ConstantForce_INTERNAL_get_relativeTorque(MonoObject* self, Vector3f* value);
void ConstantForce_INTERNAL_set_relativeTorque(MonoObject* self, const Vector3f* value);
