#pragma once

#include "Runtime/Dynamics/JointRecords.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Joint and its hinge and spring kinds (the fixed joint adds no
// member). Receivers convert with the throwing conversion; records cross field by field, the
// motor's freeSpin as its low 16 bits. Main thread.
MonoObject* Joint_get_connectedBody(MonoObject* self);
// The argument's instance ID, read without conversion (0 for null).
void Joint_set_connectedBody(MonoObject* self, MonoObject* value);
void Joint_INTERNAL_get_axis(MonoObject* self, Vector3f* value);
void Joint_INTERNAL_set_axis(MonoObject* self, const Vector3f* value);
void Joint_INTERNAL_get_anchor(MonoObject* self, Vector3f* value);
void Joint_INTERNAL_set_anchor(MonoObject* self, const Vector3f* value);
float Joint_get_breakForce(MonoObject* self);
void Joint_set_breakForce(MonoObject* self, float value);
float Joint_get_breakTorque(MonoObject* self);
void Joint_set_breakTorque(MonoObject* self, float value);

void HingeJoint_INTERNAL_get_motor(MonoObject* self, JointMotor* value);
void HingeJoint_INTERNAL_set_motor(MonoObject* self, const JointMotor* value);
void HingeJoint_INTERNAL_get_limits(MonoObject* self, JointLimits* value);
void HingeJoint_INTERNAL_set_limits(MonoObject* self, const JointLimits* value);
void HingeJoint_INTERNAL_get_spring(MonoObject* self, JointSpring* value);
void HingeJoint_INTERNAL_set_spring(MonoObject* self, const JointSpring* value);
ManagedBoolean HingeJoint_get_useMotor(MonoObject* self);
void HingeJoint_set_useMotor(MonoObject* self, ManagedBoolean value);
ManagedBoolean HingeJoint_get_useLimits(MonoObject* self);
void HingeJoint_set_useLimits(MonoObject* self, ManagedBoolean value);
ManagedBoolean HingeJoint_get_useSpring(MonoObject* self);
void HingeJoint_set_useSpring(MonoObject* self, ManagedBoolean value);
float HingeJoint_get_velocity(MonoObject* self);
float HingeJoint_get_angle(MonoObject* self);

float SpringJoint_get_spring(MonoObject* self);
void SpringJoint_set_spring(MonoObject* self, float value);
float SpringJoint_get_damper(MonoObject* self);
void SpringJoint_set_damper(MonoObject* self, float value);
float SpringJoint_get_minDistance(MonoObject* self);
void SpringJoint_set_minDistance(MonoObject* self, float value);
float SpringJoint_get_maxDistance(MonoObject* self);
void SpringJoint_set_maxDistance(MonoObject* self, float value);
