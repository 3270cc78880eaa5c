#pragma once

#include <cmath>

// Scalar constants and helpers shared by the maths value types. All single precision; angles are
// radians unless a name says degrees.

constexpr float kPI = 3.14159265358979323846f;      // 3.1415927 (0x40490FDB)
constexpr float kTwoPI = 6.28318530717958647692f;   // 6.2831855 (0x40C90FDB)
constexpr float kHalfPI = 1.57079632679489661923f;  // 1.5707964 (0x3FC90FDB)

// Length below which a vector or quaternion counts as zero in the maths and transform code.
constexpr float kVectorEpsilon = 0.00001f;

// Degree/radian factors. Each is one unit in the last place away from the nearest float to the
// exact ratio (0.017453294 above pi/180, 57.295776 below 180/pi); transforms convert with exactly
// these values, so stored Euler angles round-trip the same way everywhere.
constexpr float kDeg2Rad = 0.017453294f;
constexpr float kRad2Deg = 57.295776f;

inline float Deg2Rad(float degrees) { return degrees * kDeg2Rad; }
inline float Rad2Deg(float radians) { return radians * kRad2Deg; }

inline float Abs(float v) { return std::fabs(v); }
inline float Sqr(float v) { return v * v; }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Below 0 gives 0, above 1 gives 1; NaN passes unchanged.
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float Lerp(float from, float to, float t) { return from + (to - from) * t; }

// True when a and b differ by at most epsilon (absolute).
inline bool CompareApproximately(float a, float b, float epsilon = kVectorEpsilon)
{
    return std::fabs(a - b) <= epsilon;
}

