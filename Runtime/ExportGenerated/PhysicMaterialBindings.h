#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.PhysicMaterial: each setter stores its value and passes it to the
// kit material. Main thread.
// A new material named name (null: the empty name) behind the managed object being constructed.
void PhysicMaterial_Internal_CreateDynamicsMaterial(MonoObject* mono, MonoString* name);
float PhysicMaterial_get_dynamicFriction(MonoObject* self);
void PhysicMaterial_set_dynamicFriction(MonoObject* self, float value);
float PhysicMaterial_get_staticFriction(MonoObject* self);
void PhysicMaterial_set_staticFriction(MonoObject* self, float value);
float PhysicMaterial_get_bounciness(MonoObject* self);
void PhysicMaterial_set_bounciness(MonoObject* self, float value);
void PhysicMaterial_INTERNAL_get_frictionDirection2(MonoObject* self, Vector3f* value);
void PhysicMaterial_INTERNAL_set_frictionDirection2(MonoObject* self, const Vector3f* value);
float PhysicMaterial_get_dynamicFriction2(MonoObject* self);
void PhysicMaterial_set_dynamicFriction2(MonoObject* self, float value);
float PhysicMaterial_get_staticFriction2(MonoObject* self);
void PhysicMaterial_set_staticFriction2(MonoObject* self, float value);
int PhysicMaterial_get_frictionCombine(MonoObject* self);
void PhysicMaterial_set_frictionCombine(MonoObject* self, int value);
int PhysicMaterial_get_bounceCombine(MonoObject* self);
void PhysicMaterial_set_bounceCombine(MonoObject* self, int value);
