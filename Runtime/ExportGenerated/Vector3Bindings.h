#pragma once

struct Vector3f;

// The native side of VezerEngine.Vector3: the engine's vector functions over the caller's copies
// (every vector by pointer, results through the last pointer). Slerp clamps t to 0 to 1 (NaN passes);
// RotateTowards takes its limits unchanged (radians and length units).
void Vector3_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t, Vector3f* value);
void Vector3_INTERNAL_CALL_Internal_OrthoNormalize2(Vector3f* a, Vector3f* b);
void Vector3_INTERNAL_CALL_Internal_OrthoNormalize3(Vector3f* a, Vector3f* b, Vector3f* c);
void Vector3_INTERNAL_CALL_RotateTowards(const Vector3f* current, const Vector3f* target, float maxRadiansDelta,
                                         float maxMagnitudeDelta, Vector3f* value);
