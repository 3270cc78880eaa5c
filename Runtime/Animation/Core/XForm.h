#pragma once

// Translation, unit rotation quaternion and per-axis scale, and the algebra every pose operation of
// the core shares: quaternion product, conjugate, normalisation and rotation, composition A o B (B
// given in A's space) and inverse composition A^-1 o B (B re-expressed in A's space).

#include <cmath>
#include <limits>

#include "Runtime/Animation/Core/Float4.h"

namespace dadarir
{
struct xform
{
    float4 t;
    float4 q{0, 0, 0, 1};
    float4 s{1, 1, 1, 1};
};
static_assert(sizeof(xform) == 48 && alignof(xform) == 16);

inline float4 QuatIdentity() { return {0, 0, 0, 1}; }
[[gnu::always_inline]] inline float4 QuatMul(const float4& a, const float4& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline float4 QuatConj(const float4& q) { return {-q.x, -q.y, -q.z, q.w}; }
// 1 / sqrt(x) for a positive finite x, correctly rounded square root then division: the same bits on
// every processor (the processor's reciprocal estimate differs between models, and Newton steps
// from it do not always land on the same float).
[[gnu::always_inline]] inline float ReciprocalSqrt(float x)
{
    return 1.0f / std::sqrt(x);
}
// q at length 1; a zero (or non-finite) quaternion becomes the identity, so that nothing NaN
// reaches a transform.
[[gnu::always_inline]] inline float4 QuatNormalize(const float4& q)
{
    const float lengthSquared = Dot4(q, q);
    if (!(lengthSquared > 0 && lengthSquared < std::numeric_limits<float>::infinity()))
        return QuatIdentity();
    return q * ReciprocalSqrt(lengthSquared);
}
// v rotated by the unit q; w lane 0.
[[gnu::always_inline]] inline float4 QuatRotate(const float4& q, const float4& v)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, ww = q.w * q.w;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {(2 * ww + 2 * xx - 1) * v.x + 2 * (xy - wz) * v.y + 2 * (xz + wy) * v.z,
            2 * (xy + wz) * v.x + (2 * ww + 2 * yy - 1) * v.y + 2 * (yz - wx) * v.z,
            2 * (xz - wy) * v.x + 2 * (yz + wx) * v.y + (2 * ww + 2 * zz - 1) * v.z, 0};
}
// The rotation of angle radians about the unit axis.
inline float4 QuatAxisAngle(const float4& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f)};
}
// The shortest rotation taking the unit vector from onto the unit vector to; opposite vectors turn
// half a turn about an axis normal to from.
inline float4 QuatFromTo(const float4& from, const float4& to)
{
    const float d = Dot3(from, to);
    if (d < -0.999999f)
    {
        float4 axis = Cross(Vector3(1, 0, 0), from);
        if (Dot3(axis, axis) < 1e-6f)
            axis = Cross(Vector3(0, 1, 0), from);
        axis = Normalize3(axis);
        return {axis.x, axis.y, axis.z, 0};
    }
    const float4 c = Cross(from, to);
    return QuatNormalize({c.x, c.y, c.z, 1 + d});
}
// The angle of a unit quaternion in radians, 0 to pi.
inline float QuatAngle(const float4& q)
{
    const float w = std::fabs(q.w) > 1 ? 1 : std::fabs(q.w);
    return 2 * std::acos(w);
}
inline float4 QuatLerp(const float4& a, const float4& b, float t)
{
    const float4 nb = Dot4(a, b) < 0 ? -b : b;
    return QuatNormalize(a + (nb - a) * t);
}

// XFormMul(a, b)'s translation (x, y, z; its w aside).
[[gnu::always_inline]] inline float4 XFormMulTranslation(const xform& a, const xform& b) { return a.t + QuatRotate(a.q, a.s * b.t); }
[[gnu::always_inline]] inline xform XFormMul(const xform& a, const xform& b)
{
    xform r;
    r.t = XFormMulTranslation(a, b);
    r.t.w = a.t.w + a.s.w * b.t.w;
    r.q = QuatNormalize(QuatMul(a.q, b.q));
    r.s = a.s * b.s;
    return r;
}
inline xform XFormInvMul(const xform& a, const xform& b)
{
    xform r;
    r.t = QuatRotate(QuatConj(a.q), b.t - a.t) / a.s;
    r.t.w = (b.t.w - a.t.w) / a.s.w;
    r.q = QuatNormalize(QuatMul(QuatConj(a.q), b.q));
    r.s = b.s / a.s;
    return r;
}
// The inverse of x: x o XFormInverse(x) is the identity.
inline xform XFormInverse(const xform& x)
{
    xform r;
    r.s = float4{1, 1, 1, 1} / x.s;
    r.q = QuatConj(x.q);
    r.t = QuatRotate(r.q, -x.t) * r.s;
    r.t.w = 0;
    return r;
}
// The fraction w of a rotation's turn: the vector lanes weighted, then normalised.
inline float4 QuatWeight(const float4& q, float w) { return QuatNormalize({q.x * w, q.y * w, q.z * w, q.w}); }
// The fraction w of a transform: translation times w, the rotation's fraction, each scale to the
// power w (keeping its sign).
inline xform XFormWeight(const xform& x, float w)
{
    xform r;
    r.t = x.t * w;
    r.q = QuatWeight(x.q, w);
    r.s = PowSigned(x.s, w);
    return r;
}
// Mirrored about the x = 0 plane.
// A rotation's three angles about x, y and z: 2 atan(x / w) and so on (w 0 lane).
inline float4 QuatAngles(const float4& q)
{
    return {2 * std::atan(q.x / q.w), 2 * std::atan(q.y / q.w), 2 * std::atan(q.z / q.w), 0};
}
inline float4 QuatMirror(const float4& q) { return {q.x, -q.y, -q.z, q.w}; }
inline xform XFormMirror(const xform& x)
{
    xform r = x;
    r.t.x = -r.t.x;
    r.q = QuatMirror(x.q);
    return r;
}
// The point p of a's space in a's parent space.
inline float4 XFormMulPoint(const xform& a, const float4& p) { return a.t + QuatRotate(a.q, a.s * p); }
} // namespace dadarir
