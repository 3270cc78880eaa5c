#pragma once

#include <type_traits>

#include "Runtime/Math/MathUtility.h"
#include "Runtime/Math/Vector3.h"

struct Matrix3x3f;
struct Matrix4x4f;

// Four floats x, y, z, w (identity (0, 0, 0, 1)): the layout scripts share for Quaternion.
// Products are Hamilton products; a * b rotates by b first, then by a.
struct Quaternionf
{
    float x, y, z, w;

    Quaternionf() = default;
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    static constexpr Quaternionf identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }
};

static_assert(sizeof(Quaternionf) == 16 && std::is_standard_layout_v<Quaternionf> && std::is_trivially_copyable_v<Quaternionf>);

inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                       a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                       a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                       a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline Quaternionf operator-(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, -q.w); }
inline Quaternionf operator*(const Quaternionf& q, float s) { return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s); }
inline Quaternionf operator*(float s, const Quaternionf& q) { return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s); }
inline Quaternionf operator/(const Quaternionf& q, float s) { return Quaternionf(q.x / s, q.y / s, q.z / s, q.w / s); }
inline bool operator==(const Quaternionf& a, const Quaternionf& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
inline bool operator!=(const Quaternionf& a, const Quaternionf& b) { return !(a == b); }

inline float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float SqrMagnitude(const Quaternionf& q) { return Dot(q, q); }
inline float Magnitude(const Quaternionf& q) { return std::sqrt(Dot(q, q)); }
// (-x, -y, -z, w); the inverse of a unit quaternion (no division by the squared length).
inline Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }
inline Quaternionf Inverse(const Quaternionf& q) { return Conjugate(q); }
// q / |q| without a zero check.
inline Quaternionf Normalize(const Quaternionf& q) { return q / Magnitude(q); }
// q / |q|; a length below the zero-length threshold gives the identity (the rule of every
// normalising rotation setter).
inline Quaternionf NormalizeSafe(const Quaternionf& q)
{
    float mag = Magnitude(q);
    return mag < kVectorEpsilon ? Quaternionf::identity() : q / mag;
}
inline bool CompareApproximately(const Quaternionf& a, const Quaternionf& b, float epsilon = kVectorEpsilon)
{
    return SqrMagnitude(a - b) <= epsilon * epsilon;
}

// Rotation by angle radians about a unit axis: (axis * sin(angle / 2), cos(angle / 2)).
inline Quaternionf AxisAngleToQuaternion(const Vector3f& unitAxis, float angle)
{
    float half = angle * 0.5f;
    float s = std::sin(half);
    return Quaternionf(unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(half));
}

// The rotation matrix of q as RotateVectorByQuat builds it (q is not normalised), row by row; with
// RotateVectorByMatrix it rotates a vector to the same bits as RotateVectorByQuat, so a caller that
// rotates many vectors by one quaternion builds the matrix once.
struct QuaternionRotationRows
{
    float m[9];
};

inline QuaternionRotationRows QuaternionToRotationRows(const Quaternionf& q)
{
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {{1.0f - (yy + zz), xy - wz, xz + wy,
             xy + wz, 1.0f - (xx + zz), yz - wx,
             xz - wy, yz + wx, 1.0f - (xx + yy)}};
}

inline Vector3f RotateVectorByMatrix(const QuaternionRotationRows& r, const Vector3f& v)
{
    return Vector3f(r.m[0] * v.x + r.m[1] * v.y + r.m[2] * v.z,
                    r.m[3] * v.x + r.m[4] * v.y + r.m[5] * v.z,
                    r.m[6] * v.x + r.m[7] * v.y + r.m[8] * v.z);
}

// v rotated by q, through the same rotation matrix as QuaternionToMatrix3x3 (q is not normalised),
// so quaternion and matrix paths agree.
inline Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v)
{
    return RotateVectorByMatrix(QuaternionToRotationRows(q), v);
}

// Normalised linear interpolation along the shorter arc: b is negated when a . b < 0, then
// (a + t (b - a)) / |...| (no zero check). t not clamped.
inline Quaternionf QuaternionLerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    Quaternionf to = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(a + (to - a) * t);
}

// Conversions and interpolation (Quaternion.cpp). Angles in radians.

// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc; t is not clamped.
// Rotations closer than acos(0.95) use QuaternionLerp.
Quaternionf QuaternionSlerp(const Quaternionf& a, const Quaternionf& b, float t);
// qY * qX * qZ: applied to a vector, the z rotation comes first, then x, then y.
Quaternionf EulerToQuaternion(const Vector3f& eulerRadians);
// Euler angles of q's rotation matrix, each wrapped into [-0.0001, 2 pi - 0.0001). False in the
// gimbal-locked case (z is then 0); the angles are valid either way. q is not normalised first.
bool QuaternionToEuler(const Quaternionf& q, Vector3f& eulerRadians);
inline Vector3f QuaternionToEuler(const Quaternionf& q)
{
    Vector3f euler;
    QuaternionToEuler(q, euler);
    return euler;
}
// The rotation matrix of q (q is not normalised first).
void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& m);
void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& m);
// Unit quaternion of a rotation matrix (trace method, then divided by its length).
Quaternionf Matrix3x3ToQuaternion(const Matrix3x3f& m);
// Rotation looking along view with up as the up hint. False (result untouched) when view is zero,
// up is parallel to view, or the basis is not orthonormal.
bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf* result);
// Rotation taking the direction of from onto the direction of to; the identity when either is
// shorter than the zero-length threshold.
Quaternionf QuaternionFromToRotation(const Vector3f& from, const Vector3f& to);
// Angle (2 acos w, radians) and axis ((x, y, z) / sqrt(1 - w^2)) of a unit quaternion; the x axis for
// an angle below 1e-6. q is not normalised first; (0, 0, 0, -1) gives 2 pi and a non-finite axis.
void QuaternionToAxisAngle(const Quaternionf& q, Vector3f* axis, float* angle);
