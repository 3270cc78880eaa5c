/*
 * Provides the four-component vector and its inline arithmetic. All four components are treated
 * alike: w takes part in sums, scaling, dot products and lengths, with no homogeneous divide. The
 * length and the approximate comparison both build on Dot.
 */
#pragma once

#include <type_traits>

#include "Runtime/Math/MathUtility.h"
#include "Runtime/Math/Vector3.h"

// Four floats x, y, z, w: the layout scripts share for Vector4 ("Vector4f" in serialized files).
struct Vector4f
{
    // Indexing and GetPtr both start at x and rely on this order without gaps.
    float x, y, z, w;

    // Leaves the components unset in a plain local declaration.
    Vector4f() = default;
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    // Widens a Vector3f; the caller must choose w, as there is no default.
    constexpr Vector4f(const Vector3f& v, float inW) : x(v.x), y(v.y), z(v.z), w(inW) {}

    // i must be 0 to 3; nothing checks it.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    Vector4f& operator+=(const Vector4f& v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
    Vector4f& operator-=(const Vector4f& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
    Vector4f& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }

    static constexpr Vector4f zero() { return Vector4f(0.0f, 0.0f, 0.0f, 0.0f); }
};

// Guards the layout at compile time: 16 bytes without padding, copyable as raw memory.
static_assert(sizeof(Vector4f) == 16 && std::is_standard_layout_v<Vector4f> && std::is_trivially_copyable_v<Vector4f>);

inline Vector4f operator+(const Vector4f& a, const Vector4f& b) { return Vector4f(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline Vector4f operator-(const Vector4f& a, const Vector4f& b) { return Vector4f(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline Vector4f operator-(const Vector4f& v) { return Vector4f(-v.x, -v.y, -v.z, -v.w); }
inline Vector4f operator*(const Vector4f& v, float s) { return Vector4f(v.x * s, v.y * s, v.z * s, v.w * s); }
inline Vector4f operator*(float s, const Vector4f& v) { return Vector4f(v.x * s, v.y * s, v.z * s, v.w * s); }
// No zero check: dividing by 0 gives infinities, or NaN for components that are 0.
inline Vector4f operator/(const Vector4f& v, float s) { return Vector4f(v.x / s, v.y / s, v.z / s, v.w / s); }
// Exact comparison, so rounding differences count; CompareApproximately allows a tolerance.
inline bool operator==(const Vector4f& a, const Vector4f& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
inline bool operator!=(const Vector4f& a, const Vector4f& b) { return !(a == b); }

inline float Dot(const Vector4f& a, const Vector4f& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float SqrMagnitude(const Vector4f& v) { return Dot(v, v); }
// w counts towards the length: (1, 2, 2, 4) has length 5.
inline float Magnitude(const Vector4f& v) { return std::sqrt(Dot(v, v)); }
// t is not clamped, so values outside 0 to 1 extrapolate.
inline Vector4f Lerp(const Vector4f& from, const Vector4f& to, float t) { return from + (to - from) * t; }
inline bool CompareApproximately(const Vector4f& a, const Vector4f& b, float epsilon = kVectorEpsilon)
{
    // The bound is on the distance between the vectors, not on each component, and is inclusive.
    return SqrMagnitude(a - b) <= epsilon * epsilon;
}
