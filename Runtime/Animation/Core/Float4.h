#pragma once

// The core's four-lane value: a vector keeps w 0, a quaternion stores (x, y, z, w) with w the
// scalar part. 16-byte aligned, so that records holding one lay out as the constants need.

#include <cmath>

namespace dadarir
{
struct alignas(16) float4
{
    float x = 0, y = 0, z = 0, w = 0;
};
static_assert(sizeof(float4) == 16);

inline float4 operator+(const float4& a, const float4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline float4 operator-(const float4& a, const float4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline float4 operator-(const float4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
// Lane by lane.
inline float4 operator*(const float4& a, const float4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
inline float4 operator/(const float4& a, const float4& b) { return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w}; }
inline float4 operator*(const float4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
inline float4 operator*(float s, const float4& a) { return a * s; }

// -1 when the sign bit of v is set (also for -0), else +1.
inline float SignOf(float v) { return std::signbit(v) ? -1.0f : 1.0f; }

inline float Dot3(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Dot4(const float4& a, const float4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float Length3(const float4& a) { return std::sqrt(Dot3(a, a)); }
// w lane 0.
inline float4 Cross(const float4& a, const float4& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0}; }
inline float4 Vector3(float x, float y, float z) { return {x, y, z, 0}; }
// a scaled to length 1 (xyz; w 0); the zero vector stays zero.
inline float4 Normalize3(const float4& a)
{
    const float lengthSquared = Dot3(a, a);
    if (!(lengthSquared > 0))
        return {0, 0, 0, 0};
    const float inverse = 1.0f / std::sqrt(lengthSquared);
    return {a.x * inverse, a.y * inverse, a.z * inverse, 0};
}
inline float4 Lerp(const float4& a, const float4& b, float t) { return a + (b - a) * t; }
// |x|^w. A magnitude of 1 or a weight of 0 gives 1 and a weight of 1 the magnitude itself without
// the call, bit for bit what pow gives (scales are mostly 1 and blends mostly accumulate at weight
// 1, and pow is most of a blend's cost).
inline float PowAbs(float x, float w)
{
    const float a = std::fabs(x);
    return a == 1.0f || w == 0.0f ? 1.0f : (w == 1.0f ? a : std::pow(a, w));
}
// Per lane, the sign of signs times |a|^wa * |b|^wb: scales blended geometrically.
inline float4 ScaleBlend(const float4& signs, const float4& a, float wa, const float4& b, float wb)
{
    auto lane = [&](float sign, float x, float y) { return SignOf(sign) * PowAbs(x, wa) * PowAbs(y, wb); };
    return {lane(signs.x, a.x, b.x), lane(signs.y, a.y, b.y), lane(signs.z, a.z, b.z), lane(signs.w, a.w, b.w)};
}
// Per lane, sign(s) * |s|^w.
inline float4 PowSigned(const float4& s, float w) { return ScaleBlend(s, float4{1, 1, 1, 1}, 0, s, w); }
} // namespace dadarir
