#pragma once

struct Quaternionf;
struct Vector3f;

// The native side of VezerEngine.Quaternion: rotations built from angles and directions,
// interpolation, inversion and the Euler and axis-angle conversions, over the engine's maths. Every
// quaternion and vector goes by pointer, results through the last pointer(s); angles in radians
// except AngleAxis (degrees). Nothing raises; only LookRotation logs.

// Rotation about the axis, which need not be unit length; an axis of length 1e-6 or less (or NaN)
// gives the identity.
void Quaternion_INTERNAL_CALL_AngleAxis(float angleDegrees, const Vector3f* axis, Quaternionf* value);
void Quaternion_INTERNAL_CALL_AxisAngle(const Vector3f* axis, float angleRadians, Quaternionf* value);
void Quaternion_INTERNAL_CALL_FromToRotation(const Vector3f* from, const Vector3f* to, Quaternionf* value);
// The look rotation; when up is parallel to forward (or the basis fails) the from-to rotation of
// the z axis onto forward; a zero forward logs "Look rotation viewing vector is zero" and gives the
// identity.
void Quaternion_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* upwards, Quaternionf* value);
// Slerp and Lerp clamp t to 0 to 1 (NaN passes); UnclampedSlerp extrapolates.
void Quaternion_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* value);
void Quaternion_INTERNAL_CALL_Lerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* value);
void Quaternion_INTERNAL_CALL_UnclampedSlerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* value);
void Quaternion_INTERNAL_CALL_Inverse(const Quaternionf* rotation, Quaternionf* value);
// Euler angles of the normalised rotation (a length below 1e-5, or NaN, counts as the identity).
void Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation, Vector3f* value);
void Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler, Quaternionf* value);
// Axis and angle of the normalised rotation; an angle below 1e-6 reports the x axis.
void Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad(const Quaternionf* rotation, Vector3f* axis, float* angle);
