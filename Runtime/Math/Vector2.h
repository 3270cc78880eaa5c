/*
 * Provides the two-component vector and its inline arithmetic, from operators up to lengths,
 * normalising and blending. The functions return new values, while the compound operators change
 * the left side and return it for chaining. The length functions all rest on Dot, and the
 * approximate comparison on SqrMagnitude.
 */
#pragma once

#include <type_traits>

#include "Runtime/Math/MathUtility.h"

// Two floats x, y: the layout scripts share for Vector2 ("Vector2f" in serialized files).
struct Vector2f
{
    // Indexing counts from x, so the order of these fields is part of the contract.
    float x, y;

    // Leaves x and y unset in a plain local declaration; use zero() for a cleared vector.
    Vector2f() = default;
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}

    // i must be 0 or 1; nothing checks it.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector2f& operator+=(const Vector2f& v) { x += v.x; y += v.y; return *this; }
    Vector2f& operator-=(const Vector2f& v) { x -= v.x; y -= v.y; return *this; }
    Vector2f& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2f& operator/=(float s) { x /= s; y /= s; return *this; }

    static constexpr Vector2f zero() { return Vector2f(0.0f, 0.0f); }
    static constexpr Vector2f one() { return Vector2f(1.0f, 1.0f); }
};

// A new field or a virtual function would fail here at compile time instead of shifting shared
// data.
static_assert(sizeof(Vector2f) == 8 && std::is_standard_layout_v<Vector2f> && std::is_trivially_copyable_v<Vector2f>);

inline Vector2f operator+(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x + b.x, a.y + b.y); }
inline Vector2f operator-(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x - b.x, a.y - b.y); }
inline Vector2f operator-(const Vector2f& v) { return Vector2f(-v.x, -v.y); }
inline Vector2f operator*(const Vector2f& v, float s) { return Vector2f(v.x * s, v.y * s); }
inline Vector2f operator*(float s, const Vector2f& v) { return Vector2f(v.x * s, v.y * s); }
inline Vector2f operator/(const Vector2f& v, float s) { return Vector2f(v.x / s, v.y / s); }
// Exact comparison: 0 equals -0, and a vector holding NaN is not equal even to itself.
inline bool operator==(const Vector2f& a, const Vector2f& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const Vector2f& a, const Vector2f& b) { return !(a == b); }

inline Vector2f Scale(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x * b.x, a.y * b.y); }
inline float Dot(const Vector2f& a, const Vector2f& b) { return a.x * b.x + a.y * b.y; }
inline float SqrMagnitude(const Vector2f& v) { return Dot(v, v); }
inline float Magnitude(const Vector2f& v) { return std::sqrt(Dot(v, v)); }
// Has no zero check: a zero vector gives 0 / 0, which is NaN in both components.
inline Vector2f Normalize(const Vector2f& v) { return v / Magnitude(v); }
// v / |v|, or fallback when |v| is not above the zero-length threshold.
inline Vector2f NormalizeSafe(const Vector2f& v, const Vector2f& fallback = Vector2f(0.0f, 0.0f))
{
    float mag = Magnitude(v);
    // A NaN length fails this test as well and yields the fallback.
    return mag > kVectorEpsilon ? v / mag : fallback;
}
// t is not clamped: from 2 to 6, t = 1.5 gives 8.
inline Vector2f Lerp(const Vector2f& from, const Vector2f& to, float t) { return from + (to - from) * t; }
// When a comparison involves NaN, b's component is taken, here and in Max.
inline Vector2f Min(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y); }
inline Vector2f Max(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y); }
inline bool CompareApproximately(const Vector2f& a, const Vector2f& b, float epsilon = kVectorEpsilon)
{
    // Squaring both sides saves the root; the sign of epsilon therefore has no effect.
    return SqrMagnitude(a - b) <= epsilon * epsilon;
}
