#pragma once

#include <type_traits>

#include "Runtime/Math/MathUtility.h"

// Three floats x, y, z (12 bytes): the layout scripts share for Vector3 ("Vector3f" in serialized
// files). Lengths are Euclidean; the zero-length threshold is kVectorEpsilon (0.00001).
struct Vector3f
{
    float x, y, z;

    Vector3f() = default;
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    Vector3f& operator+=(const Vector3f& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3f& operator-=(const Vector3f& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3f& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    static constexpr Vector3f zero() { return Vector3f(0.0f, 0.0f, 0.0f); }
    static constexpr Vector3f one() { return Vector3f(1.0f, 1.0f, 1.0f); }
    static constexpr Vector3f xAxis() { return Vector3f(1.0f, 0.0f, 0.0f); }
    static constexpr Vector3f yAxis() { return Vector3f(0.0f, 1.0f, 0.0f); }
    static constexpr Vector3f zAxis() { return Vector3f(0.0f, 0.0f, 1.0f); }
};

static_assert(sizeof(Vector3f) == 12 && std::is_standard_layout_v<Vector3f> && std::is_trivially_copyable_v<Vector3f>);

inline Vector3f operator+(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3f operator-(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3f operator-(const Vector3f& v) { return Vector3f(-v.x, -v.y, -v.z); }
inline Vector3f operator*(const Vector3f& v, float s) { return Vector3f(v.x * s, v.y * s, v.z * s); }
inline Vector3f operator*(float s, const Vector3f& v) { return Vector3f(v.x * s, v.y * s, v.z * s); }
inline Vector3f operator/(const Vector3f& v, float s) { return Vector3f(v.x / s, v.y / s, v.z / s); }
inline bool operator==(const Vector3f& a, const Vector3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const Vector3f& a, const Vector3f& b) { return !(a == b); }

// Component-wise product.
inline Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }
inline float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
inline float Magnitude(const Vector3f& v) { return std::sqrt(Dot(v, v)); }
// v / |v| without a zero check.
inline Vector3f Normalize(const Vector3f& v) { return v / Magnitude(v); }
// v / |v|, or fallback when |v| is not above the zero-length threshold (the script rule:
// a vector of length 0.00001 or less normalises to zero).
inline Vector3f NormalizeSafe(const Vector3f& v, const Vector3f& fallback = Vector3f(0.0f, 0.0f, 0.0f))
{
    float mag = Magnitude(v);
    return mag > kVectorEpsilon ? v / mag : fallback;
}
inline Vector3f Lerp(const Vector3f& from, const Vector3f& to, float t) { return from + (to - from) * t; }
inline Vector3f Abs(const Vector3f& v) { return Vector3f(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
inline Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}
inline Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}
inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float epsilon = kVectorEpsilon)
{
    return SqrMagnitude(a - b) <= epsilon * epsilon;
}
inline bool IsFinite(const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Vector operations beyond component arithmetic (Vector3.cpp). None allocates, locks or logs.

// u normalised ((1, 0, 0) when zero-length); v made perpendicular to u and normalised
// (AnyOrthogonal (u) when nothing of v is left).
void OrthoNormalize(Vector3f* u, Vector3f* v);
// The same for u and v, then w made perpendicular to both and normalised (u x v when nothing of w
// is left).
void OrthoNormalize3(Vector3f* u, Vector3f* v, Vector3f* w);
// A unit vector perpendicular to the unit vector v.
Vector3f AnyOrthogonal(const Vector3f& v);
inline Vector3f OrthoNormalVector(const Vector3f& v) { return AnyOrthogonal(v); }
// current moved in a straight line towards target by at most maxDistanceDelta (a negative delta
// moves away while the distance exceeds |delta|).
Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDistanceDelta);
// current turned towards target by at most maxRadiansDelta, its length moved towards target's
// length by at most maxMagnitudeDelta.
Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta, float maxMagnitudeDelta);
// Spherical interpolation of the direction with linear interpolation of the length; t not clamped.
Vector3f Slerp(const Vector3f& a, const Vector3f& b, float t);
// Normalises without overflow or underflow for very large or small components. Components below
// the zero-length threshold count as 0. Outputs: invScale = 1 / |v / largestMagnitude|, and the
// largest component magnitude (so |v| = largestMagnitude / invScale). A vector with every component
// below the threshold gives (0, 1, 0), invScale 0 and largestMagnitude 1.
Vector3f NormalizeRobust(const Vector3f& v, float& invScale, float& largestMagnitude);
// NormalizeRobust with invLength = 1 / |v| (0 for a vector of sub-threshold components).
Vector3f NormalizeRobustInvLength(const Vector3f& v, float& invLength);
