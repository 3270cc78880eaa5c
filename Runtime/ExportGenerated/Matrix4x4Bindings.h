#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct Matrix4x4f;
struct Quaternionf;
struct Vector3f;

// The native side of VezerEngine.Matrix4x4. The matrix has the engine's layout; every matrix and
// vector argument and every matrix result goes by pointer.

// The inverse of m in result; the zero matrix when m cannot be inverted.
void Matrix4x4_INTERNAL_CALL_Inverse(const Matrix4x4f* m, Matrix4x4f* result);
// The inverse of m in destination and true, or the zero matrix and false.
ManagedBoolean Matrix4x4_INTERNAL_CALL_Invert(const Matrix4x4f* m, Matrix4x4f* destination);
void Matrix4x4_INTERNAL_CALL_Transpose(const Matrix4x4f* m, Matrix4x4f* result);
// Every element within 1e-5 of the identity's (strict).
ManagedBoolean Matrix4x4_get_isIdentity(const Matrix4x4f* self);
void Matrix4x4_INTERNAL_CALL_TRS(const Vector3f* position, const Quaternionf* rotation, const Vector3f* scale, Matrix4x4f* result);
void Matrix4x4_INTERNAL_CALL_Ortho(float left, float right, float bottom, float top, float zNear, float zFar, Matrix4x4f* result);
// fov in degrees.
void Matrix4x4_INTERNAL_CALL_Perspective(float fov, float aspect, float zNear, float zFar, Matrix4x4f* result);
