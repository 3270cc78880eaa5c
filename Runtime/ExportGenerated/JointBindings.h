/*
 * Declares the native functions through which script joint objects read and write their settings,
 * grouped by joint kind with the shared settings first. Every setting is a get/set pair except the
 * hinge's velocity and angle, which can only be read. Numbers, flags, enumerations and object
 * references travel by value, while vectors, quaternions and records travel through a pointer to
 * the caller's storage under an INTERNAL_ name. Functions hold no state between calls here, so a
 * script changes one field of a record by getting it, editing its copy and setting the whole
 * record back.
 */
#pragma once

#include "Runtime/Dynamics/JointRecords.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Joint and its hinge, spring, character and configurable kinds
// (the fixed joint adds no member). Receivers convert with the throwing conversion; records cross
// field by field, the motor's freeSpin as its low 16 bits; enumerations as 32-bit integers,
// unchanged. Main thread.
MonoObject* Joint_get_connectedBody(MonoObject* self);
// The argument's instance ID, read without conversion (0 for null).
void Joint_set_connectedBody(MonoObject* self, MonoObject* value);
// The getter fills storage owned by the caller, so the pointer must address a complete Vector3f.
// The setter takes it as const and only reads it.
void Joint_INTERNAL_get_axis(MonoObject* self, Vector3f* value);
void Joint_INTERNAL_set_axis(MonoObject* self, const Vector3f* value);
void Joint_INTERNAL_get_anchor(MonoObject* self, Vector3f* value);
void Joint_INTERNAL_set_anchor(MonoObject* self, const Vector3f* value);
// Plain floats return by value, so these need no INTERNAL_ form. The function name, parameter
// order and widths form the contract with the script declaration, and the C++ compiler cannot
// notice a mismatch between the two.
float Joint_get_breakForce(MonoObject* self);
void Joint_set_breakForce(MonoObject* self, float value);
float Joint_get_breakTorque(MonoObject* self);
void Joint_set_breakTorque(MonoObject* self, float value);

// Motor, limits and spring are each exchanged as a whole record, with no function for a single
// field. Setting a record built from scratch therefore replaces the fields the script did not mean
// to touch. With freeSpin cut to its low 16 bits, a value of 65536 would cross as 0 and 65537 as
// 1.
void HingeJoint_INTERNAL_get_motor(MonoObject* self, JointMotor* value);
void HingeJoint_INTERNAL_set_motor(MonoObject* self, const JointMotor* value);
void HingeJoint_INTERNAL_get_limits(MonoObject* self, JointLimits* value);
void HingeJoint_INTERNAL_set_limits(MonoObject* self, const JointLimits* value);
void HingeJoint_INTERNAL_get_spring(MonoObject* self, JointSpring* value);
void HingeJoint_INTERNAL_set_spring(MonoObject* self, const JointSpring* value);
// The use flags are separate from the records above: setting a motor, limits or spring record does
// not carry its flag, so a script sets both.
ManagedBoolean HingeJoint_get_useMotor(MonoObject* self);
void HingeJoint_set_useMotor(MonoObject* self, ManagedBoolean value);
ManagedBoolean HingeJoint_get_useLimits(MonoObject* self);
void HingeJoint_set_useLimits(MonoObject* self, ManagedBoolean value);
ManagedBoolean HingeJoint_get_useSpring(MonoObject* self);
void HingeJoint_set_useSpring(MonoObject* self, ManagedBoolean value);
// These two have no setter, so a binding table must list them as single getters rather than as
// pairs.
float HingeJoint_get_velocity(MonoObject* self);
float HingeJoint_get_angle(MonoObject* self);

// Here spring is one float, unlike the hinge's spring, which is a JointSpring record with an
// INTERNAL_ accessor. The two must not share a binding macro or signature.
float SpringJoint_get_spring(MonoObject* self);
void SpringJoint_set_spring(MonoObject* self, float value);
float SpringJoint_get_damper(MonoObject* self);
void SpringJoint_set_damper(MonoObject* self, float value);
// The minimum and maximum arrive in separate calls, so while a script changes both there is a
// moment when one is new and the other old. Moving from 1..2 to 5..6 minimum first passes through
// 5..2.
float SpringJoint_get_minDistance(MonoObject* self);
void SpringJoint_set_minDistance(MonoObject* self, float value);
float SpringJoint_get_maxDistance(MonoObject* self);
void SpringJoint_set_maxDistance(MonoObject* self, float value);

void CharacterJoint_INTERNAL_get_swingAxis(MonoObject* self, Vector3f* value);
void CharacterJoint_INTERNAL_set_swingAxis(MonoObject* self, const Vector3f* value);
// Twist has a low and a high record, while each swing has a single one. All four use
// SoftJointLimit, so swapping two of them in a table would still compile and needs checking by
// name.
void CharacterJoint_INTERNAL_get_lowTwistLimit(MonoObject* self, SoftJointLimit* value);
void CharacterJoint_INTERNAL_set_lowTwistLimit(MonoObject* self, const SoftJointLimit* value);
void CharacterJoint_INTERNAL_get_highTwistLimit(MonoObject* self, SoftJointLimit* value);
void CharacterJoint_INTERNAL_set_highTwistLimit(MonoObject* self, const SoftJointLimit* value);
void CharacterJoint_INTERNAL_get_swing1Limit(MonoObject* self, SoftJointLimit* value);
void CharacterJoint_INTERNAL_set_swing1Limit(MonoObject* self, const SoftJointLimit* value);
void CharacterJoint_INTERNAL_get_swing2Limit(MonoObject* self, SoftJointLimit* value);
void CharacterJoint_INTERNAL_set_swing2Limit(MonoObject* self, const SoftJointLimit* value);
// The target is a quaternion of four floats, not a Vector3f of three, so the caller's storage must
// be large enough for the getter to fill.
void CharacterJoint_INTERNAL_get_targetRotation(MonoObject* self, Quaternionf* value);
void CharacterJoint_INTERNAL_set_targetRotation(MonoObject* self, const Quaternionf* value);
void CharacterJoint_INTERNAL_get_targetAngularVelocity(MonoObject* self, Vector3f* value);
void CharacterJoint_INTERNAL_set_targetAngularVelocity(MonoObject* self, const Vector3f* value);
// One JointDrive covers the character joint's rotation, where the configurable joint below splits
// it over several drives.
void CharacterJoint_INTERNAL_get_rotationDrive(MonoObject* self, JointDrive* value);
void CharacterJoint_INTERNAL_set_rotationDrive(MonoObject* self, const JointDrive* value);

// Only the second axis is declared for this kind; the first is reached through the shared Joint
// axis functions above.
void ConfigurableJoint_INTERNAL_get_secondaryAxis(MonoObject* self, Vector3f* value);
void ConfigurableJoint_INTERNAL_set_secondaryAxis(MonoObject* self, const Vector3f* value);
// Each of the six motions, three linear and three angular, has its own integer, so locking or
// freeing a joint entirely takes six calls. The int32_t width must stay equal to that of the
// script enumeration.
int32_t ConfigurableJoint_get_xMotion(MonoObject* self);
void ConfigurableJoint_set_xMotion(MonoObject* self, int32_t value);
int32_t ConfigurableJoint_get_yMotion(MonoObject* self);
void ConfigurableJoint_set_yMotion(MonoObject* self, int32_t value);
int32_t ConfigurableJoint_get_zMotion(MonoObject* self);
void ConfigurableJoint_set_zMotion(MonoObject* self, int32_t value);
int32_t ConfigurableJoint_get_angularXMotion(MonoObject* self);
void ConfigurableJoint_set_angularXMotion(MonoObject* self, int32_t value);
int32_t ConfigurableJoint_get_angularYMotion(MonoObject* self);
void ConfigurableJoint_set_angularYMotion(MonoObject* self, int32_t value);
int32_t ConfigurableJoint_get_angularZMotion(MonoObject* self);
void ConfigurableJoint_set_angularZMotion(MonoObject* self, int32_t value);
// A single linear limit serves the joint, although the x, y and z motions are set separately.
void ConfigurableJoint_INTERNAL_get_linearLimit(MonoObject* self, SoftJointLimit* value);
void ConfigurableJoint_INTERNAL_set_linearLimit(MonoObject* self, const SoftJointLimit* value);
// Angular X has separate low and high records, so its range can be lopsided; angular Y and Z below
// have one record each.
void ConfigurableJoint_INTERNAL_get_lowAngularXLimit(MonoObject* self, SoftJointLimit* value);
void ConfigurableJoint_INTERNAL_set_lowAngularXLimit(MonoObject* self, const SoftJointLimit* value);
void ConfigurableJoint_INTERNAL_get_highAngularXLimit(MonoObject* self, SoftJointLimit* value);
void ConfigurableJoint_INTERNAL_set_highAngularXLimit(MonoObject* self, const SoftJointLimit* value);
void ConfigurableJoint_INTERNAL_get_angularYLimit(MonoObject* self, SoftJointLimit* value);
void ConfigurableJoint_INTERNAL_set_angularYLimit(MonoObject* self, const SoftJointLimit* value);
void ConfigurableJoint_INTERNAL_get_angularZLimit(MonoObject* self, SoftJointLimit* value);
void ConfigurableJoint_INTERNAL_set_angularZLimit(MonoObject* self, const SoftJointLimit* value);
void ConfigurableJoint_INTERNAL_get_targetPosition(MonoObject* self, Vector3f* value);
void ConfigurableJoint_INTERNAL_set_targetPosition(MonoObject* self, const Vector3f* value);
void ConfigurableJoint_INTERNAL_get_targetVelocity(MonoObject* self, Vector3f* value);
void ConfigurableJoint_INTERNAL_set_targetVelocity(MonoObject* self, const Vector3f* value);
// Linear drives are given per axis, and each call replaces the complete JointDrive of its axis
// alone.
void ConfigurableJoint_INTERNAL_get_xDrive(MonoObject* self, JointDrive* value);
void ConfigurableJoint_INTERNAL_set_xDrive(MonoObject* self, const JointDrive* value);
void ConfigurableJoint_INTERNAL_get_yDrive(MonoObject* self, JointDrive* value);
void ConfigurableJoint_INTERNAL_set_yDrive(MonoObject* self, const JointDrive* value);
void ConfigurableJoint_INTERNAL_get_zDrive(MonoObject* self, JointDrive* value);
void ConfigurableJoint_INTERNAL_set_zDrive(MonoObject* self, const JointDrive* value);
void ConfigurableJoint_INTERNAL_get_targetRotation(MonoObject* self, Quaternionf* value);
void ConfigurableJoint_INTERNAL_set_targetRotation(MonoObject* self, const Quaternionf* value);
void ConfigurableJoint_INTERNAL_get_targetAngularVelocity(MonoObject* self, Vector3f* value);
void ConfigurableJoint_INTERNAL_set_targetAngularVelocity(MonoObject* self, const Vector3f* value);
// The mode is stored apart from the rotation drives declared below, so setting a drive does not
// pass a mode along with it.
int32_t ConfigurableJoint_get_rotationDriveMode(MonoObject* self);
void ConfigurableJoint_set_rotationDriveMode(MonoObject* self, int32_t value);
// Rotation is described by three records: one for X, one shared by Y and Z, and one slerp drive.
// There is no way here to give Y and Z different drives.
void ConfigurableJoint_INTERNAL_get_angularXDrive(MonoObject* self, JointDrive* value);
void ConfigurableJoint_INTERNAL_set_angularXDrive(MonoObject* self, const JointDrive* value);
void ConfigurableJoint_INTERNAL_get_angularYZDrive(MonoObject* self, JointDrive* value);
void ConfigurableJoint_INTERNAL_set_angularYZDrive(MonoObject* self, const JointDrive* value);
void ConfigurableJoint_INTERNAL_get_slerpDrive(MonoObject* self, JointDrive* value);
void ConfigurableJoint_INTERNAL_set_slerpDrive(MonoObject* self, const JointDrive* value);
// The mode, distance and angle of projection are three independent values, each sent by its own
// call.
int32_t ConfigurableJoint_get_projectionMode(MonoObject* self);
void ConfigurableJoint_set_projectionMode(MonoObject* self, int32_t value);
float ConfigurableJoint_get_projectionDistance(MonoObject* self);
void ConfigurableJoint_set_projectionDistance(MonoObject* self, float value);
float ConfigurableJoint_get_projectionAngle(MonoObject* self);
void ConfigurableJoint_set_projectionAngle(MonoObject* self, float value);
// ManagedBoolean is the script's boolean type, used in place of C++ bool so that the width agrees
// on both sides of the call.
ManagedBoolean ConfigurableJoint_get_configuredInWorldSpace(MonoObject* self);
void ConfigurableJoint_set_configuredInWorldSpace(MonoObject* self, ManagedBoolean value);
ManagedBoolean ConfigurableJoint_get_swapBodies(MonoObject* self);
void ConfigurableJoint_set_swapBodies(MonoObject* self, ManagedBoolean value);
