#pragma once

#include <cstddef>

#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.WheelCollider. Receivers convert with the throwing conversion;
// the spring and friction records cross field by field. Main thread.

// The scripts' WheelHit as the runtime lays it out on this host: the collider reference at 64.
struct ManagedWheelHit
{
    Vector3f point;
    Vector3f normal;
    Vector3f forwardDir;
    Vector3f sidewaysDir;
    float force;
    float forwardSlip;
    float sidewaysSlip;
    MonoObject* collider;
};
static_assert(sizeof(ManagedWheelHit) == 72 && offsetof(ManagedWheelHit, collider) == 64);

void WheelCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value);
void WheelCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value);
float WheelCollider_get_radius(MonoObject* self);
void WheelCollider_set_radius(MonoObject* self, float value);
float WheelCollider_get_suspensionDistance(MonoObject* self);
void WheelCollider_set_suspensionDistance(MonoObject* self, float value);
void WheelCollider_INTERNAL_get_suspensionSpring(MonoObject* self, JointSpring* value);
void WheelCollider_INTERNAL_set_suspensionSpring(MonoObject* self, const JointSpring* value);
float WheelCollider_get_mass(MonoObject* self);
void WheelCollider_set_mass(MonoObject* self, float value);
void WheelCollider_INTERNAL_get_forwardFriction(MonoObject* self, WheelFrictionCurve* value);
void WheelCollider_INTERNAL_set_forwardFriction(MonoObject* self, const WheelFrictionCurve* value);
void WheelCollider_INTERNAL_get_sidewaysFriction(MonoObject* self, WheelFrictionCurve* value);
void WheelCollider_INTERNAL_set_sidewaysFriction(MonoObject* self, const WheelFrictionCurve* value);
float WheelCollider_get_motorTorque(MonoObject* self);
void WheelCollider_set_motorTorque(MonoObject* self, float value);
float WheelCollider_get_brakeTorque(MonoObject* self);
void WheelCollider_set_brakeTorque(MonoObject* self, float value);
float WheelCollider_get_steerAngle(MonoObject* self);
void WheelCollider_set_steerAngle(MonoObject* self, float value);
ManagedBoolean WheelCollider_get_isGrounded(MonoObject* self);
// False, the record untouched, without a contact.
ManagedBoolean WheelCollider_GetGroundHit(MonoObject* self, ManagedWheelHit* hit);
float WheelCollider_get_rpm(MonoObject* self);
