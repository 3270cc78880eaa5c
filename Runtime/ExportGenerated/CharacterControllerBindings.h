/*
 * Declares the native functions behind a managed character controller's properties and movement
 * calls. Each takes the managed receiver first; floats, ints and booleans cross by value, while
 * vectors cross by pointer, const where they are read and non-const where the function fills them
 * in.
 */
#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.CharacterController. Receivers convert with the throwing
// conversion; the collision flags cross as a 32-bit integer. Main thread.
ManagedBoolean CharacterController_INTERNAL_CALL_SimpleMove(MonoObject* self, const Vector3f* speed);
int CharacterController_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* motion);
ManagedBoolean CharacterController_get_isGrounded(MonoObject* self);
// The vector comes back through value, so the caller must supply storage for one Vector3f; there
// is no return value to signal a failure.
void CharacterController_INTERNAL_get_velocity(MonoObject* self, Vector3f* value);
int CharacterController_get_collisionFlags(MonoObject* self);
float CharacterController_get_radius(MonoObject* self);
void CharacterController_set_radius(MonoObject* self, float value);
float CharacterController_get_height(MonoObject* self);
void CharacterController_set_height(MonoObject* self, float value);
void CharacterController_INTERNAL_get_center(MonoObject* self, Vector3f* value);
void CharacterController_INTERNAL_set_center(MonoObject* self, const Vector3f* value);
float CharacterController_get_slopeLimit(MonoObject* self);
void CharacterController_set_slopeLimit(MonoObject* self, float value);
float CharacterController_get_stepOffset(MonoObject* self);
void CharacterController_set_stepOffset(MonoObject* self, float value);
ManagedBoolean CharacterController_get_detectCollisions(MonoObject* self);
void CharacterController_set_detectCollisions(MonoObject* self, ManagedBoolean value);
