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


// Truncation toward zero into the int range with a defined result where the plain conversion is
// undefined: NaN gives 0, values beyond the range the nearest end.
inline int TruncateToIntSaturating(double v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return int(v);
}

// Powers of two in 32-bit unsigned arithmetic: NextPowerOfTwo(0) is 0, negative values give 0 and
// values above 2^30 give the pattern 0x80000000. IsPowerOfTwo counts 0 (and int's minimum) in.
inline int NextPowerOfTwo(int value)
{
    unsigned n = unsigned(value) - 1u;
    n |= n >> 16;
    n |= n >> 8;
    n |= n >> 4;
    n |= n >> 2;
    n |= n >> 1;
    return int(n + 1u);
}
// The nearer of the powers of two around value; a value half-way goes to the larger.
inline int ClosestPowerOfTwo(int value)
{
    unsigned v = unsigned(value);
    unsigned next = unsigned(NextPowerOfTwo(value));
    unsigned previous = next >> 1;
    return v - previous < next - v ? int(previous) : int(next);
}
inline bool IsPowerOfTwo(int value) { return (unsigned(value) & (unsigned(value) - 1u)) == 0u; }

// sRGB-style colour-space conversion of one channel (exponents 2.4 and 0.41666).
inline float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.4f);
}
inline float LinearToGammaSpace(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    float p = std::pow(value, 0.41666f);
    // Written as "at most 1" so that NaN takes the plain power.
    if (value <= 1.0f)
        return 1.055f * p - 0.055f;
    return p;
}
