#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct Quaternionf;
struct Vector3f;
struct Matrix4x4f;

// The native side of VezerEngine.Transform. Every member but the four rotation conversions starts
// with the required lookup of its receiver (NullReferenceException with an empty message for a dead
// one). Vectors, quaternions and matrices travel by pointer; angles are radians.
void Transform_INTERNAL_get_position(MonoObject* self, Vector3f* value);
void Transform_INTERNAL_set_position(MonoObject* self, const Vector3f* value);
void Transform_INTERNAL_get_localPosition(MonoObject* self, Vector3f* value);
void Transform_INTERNAL_set_localPosition(MonoObject* self, const Vector3f* value);
// Degrees.
void Transform_INTERNAL_get_localEulerAngles(MonoObject* self, Vector3f* value);
void Transform_INTERNAL_set_localEulerAngles(MonoObject* self, const Vector3f* value);
void Transform_INTERNAL_get_rotation(MonoObject* self, Quaternionf* value);
void Transform_INTERNAL_set_rotation(MonoObject* self, const Quaternionf* value);
void Transform_INTERNAL_get_localRotation(MonoObject* self, Quaternionf* value);
void Transform_INTERNAL_set_localRotation(MonoObject* self, const Quaternionf* value);
void Transform_INTERNAL_get_localScale(MonoObject* self, Vector3f* value);
void Transform_INTERNAL_set_localScale(MonoObject* self, const Vector3f* value);
MonoObject* Transform_get_parent(MonoObject* self);
// A null or dead parent makes the transform a root; a parent the engine refuses changes nothing.
void Transform_set_parent(MonoObject* self, MonoObject* parent);
void Transform_INTERNAL_get_worldToLocalMatrix(MonoObject* self, Matrix4x4f* value);
void Transform_INTERNAL_get_localToWorldMatrix(MonoObject* self, Matrix4x4f* value);
MonoObject* Transform_get_root(MonoObject* self);
int Transform_get_childCount(MonoObject* self);
void Transform_INTERNAL_get_lossyScale(MonoObject* self, Vector3f* value);
ManagedBoolean Transform_get_hasChanged(MonoObject* self);
void Transform_set_hasChanged(MonoObject* self, ManagedBoolean value);
void Transform_INTERNAL_CALL_RotateAroundInternal(MonoObject* self, const Vector3f* axis, float angle);
void Transform_INTERNAL_CALL_RotateAround(MonoObject* self, const Vector3f* axis, float angle);
void Transform_INTERNAL_CALL_RotateAroundLocal(MonoObject* self, const Vector3f* axis, float angle);
// The look rotation towards the point; when there is none (the point lies along worldUp) the
// rotation turning +z onto the direction; a point on the transform changes nothing.
void Transform_INTERNAL_CALL_LookAt(MonoObject* self, const Vector3f* worldPosition, const Vector3f* worldUp);
void Transform_INTERNAL_CALL_TransformDirection(MonoObject* self, const Vector3f* direction, Vector3f* value);
void Transform_INTERNAL_CALL_InverseTransformDirection(MonoObject* self, const Vector3f* direction, Vector3f* value);
void Transform_INTERNAL_CALL_TransformPoint(MonoObject* self, const Vector3f* position, Vector3f* value);
void Transform_INTERNAL_CALL_InverseTransformPoint(MonoObject* self, const Vector3f* position, Vector3f* value);
// Each child is asked once (a copy of the list is walked), so a child the engine refuses to move
// stays attached and the call still ends.
void Transform_DetachChildren(MonoObject* self);
MonoObject* Transform_Find(MonoObject* self, MonoString* name);
// The argument is required too.
ManagedBoolean Transform_IsChildOf(MonoObject* self, MonoObject* parent);
// VezerException "Transform child out of bounds" outside 0 to count - 1.
MonoObject* Transform_GetChild(MonoObject* self, int index);
