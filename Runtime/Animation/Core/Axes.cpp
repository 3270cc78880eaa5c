/*
 * Converts a node's local rotation into three axis values and back. On the way in, the rotation is
 * brought into the axes frame with m_PreQ and m_PostQ, split into angles as m_Type asks and scaled
 * by the limits; the way out rebuilds a rotation in that frame and takes the frame off again. The
 * two node functions look up the frame by m_AxesId and hand over to the per-frame ones, or fall
 * back to half-angle tangents when the id is negative. No state is kept between calls.
 */
#include "Runtime/Animation/Core/Axes.h"

#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

#include <bit>
#include <cmath>

namespace dadarir
{
template<class TransferFunction>
void Limit::Transfer(TransferFunction& transfer)
{
    TransferFloat4(transfer, m_Min, "m_Min");
    TransferFloat4(transfer, m_Max, "m_Max");
}

// The fields add up to 3 * 16 + 32 + 4 + 4 = 88 bytes, the header's kStreamMinimumSize; the
// struct's 96 include 8 bytes of tail padding.
template<class TransferFunction>
void Axes::Transfer(TransferFunction& transfer)
{
    TransferFloat4(transfer, m_PreQ, "m_PreQ");
    TransferFloat4(transfer, m_PostQ, "m_PostQ");
    TransferFloat4(transfer, m_Sgn, "m_Sgn");
    TransferRecord(transfer, m_Limit, "m_Limit");
    TransferScalar(transfer, m_Length, "m_Length");
    TransferScalar(transfer, m_Type, "m_Type");
}

namespace
{
// (x, y, z) / w of a rotation: the tangents of its half angles; w 0 stands in as 0.000001.
float4 TanHalf(const float4& r)
{
    const float w = r.w == 0 ? 0.000001f : r.w;
    return {r.x / w, r.y / w, r.z / w, 0};
}


// Each side is divided by its own limit and nothing is clamped, so an angle past a limit goes past
// -1 or 1. With limits -0.5 and 1, -0.25 gives 0.25 / -0.5 = -0.5. A limit of exactly 0 flattens
// its side to 0.
float LimitScale(float angle, float minimum, float maximum)
{
    if (angle < 0)
        return minimum < 0 ? -angle / minimum : (minimum > 0 ? angle : 0);
    return maximum > 0 ? angle / maximum : (maximum < 0 ? angle : 0);
}

// Undoes LimitScale for the same limits: -0.5 with minimum -0.5 gives 0.5 * -0.5 = -0.25 again. A
// side whose limit is 0 cannot be recovered.
float LimitUnscale(float value, float minimum, float maximum)
{
    if (value < 0)
        return minimum < 0 ? -value * minimum : (minimum > 0 ? value : 0);
    return maximum > 0 ? value * maximum : (maximum < 0 ? value : 0);
}

// Euler angles in z * y * x order of a unit quaternion.
float4 EulerZYX(const float4& q)
{
    // Just under 0.5. t is minus half the sine of the y angle, so past this value x and z turn
    // about the same axis and only their combination is defined; the two branches put it all into
    // x. They also keep 2 * t inside the domain of asin below.
    constexpr float kSingular = std::bit_cast<float>(0x3EFFFFDEu);
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float t = x * z - w * y;
    constexpr float kHalfPi = 1.57079637f;
    if (t >= kSingular)
        return {std::atan2(w * x - y * z, -w * y - x * z), -kHalfPi, 0, 0};
    if (t <= -kSingular)
        return {std::atan2(x * y - w * z, 0.5f - x * x - z * z), kHalfPi, 0, 0};
    return {std::atan2(w * x + y * z, 0.5f - x * x - y * y), float(-std::asin(2.0 * double(t))), std::atan2(w * z + x * y, 0.5f - y * y - z * z), 0};
}
} // namespace

float TanApprox(float a)
{
    constexpr float kLow = std::bit_cast<float>(0xBFC90FD3u);
    constexpr float kHigh = std::bit_cast<float>(0x3FC90FE3u);
    constexpr float kC1 = 0.00970993657f, kC2 = -0.429116189f, kC3 = -0.0957823023f;
    // The denominator is only about 0.0003 at pi/2 and changes sign just beyond, which would flip
    // the result. For a = 1 the quotient is 0.90422 / 0.58059 = 1.5574, the tangent to four
    // decimals.
    a = a < kLow ? kLow : (a > kHigh ? kHigh : a);
    const float a2 = a * a;
    return (a + kC3 * a2 * a) / (1 + kC2 * a2 + kC1 * a2 * a2);
}

float4 AxesValuesOfRotation(const Axes& axes, const float4& q)
{
    const float4 qa = QuatNormalize(QuatMul(QuatMul(QuatConj(axes.m_PreQ), q), axes.m_PostQ));
    float4 angle;
    if (axes.m_Type == 3)
        angle = EulerZYX(qa);
    else
    {
        // The division by w makes q and -q give the same tangents, so the sign of qa does not
        // matter here.
        const float4 u = TanHalf(qa);
        float4 v = u;
        // Solves the products of RotationOfAxesValues for y and z. Type 1 builds u.y = y + x * z
        // and u.z = z - x * y, so u.y - u.x * u.z = y * (1 + x * x), hence the division by d.
        const float d = 1 + u.x * u.x;
        if (axes.m_Type == 1)
            v = {u.x, (u.y - u.x * u.z) / d, (u.z + u.x * u.y) / d, 0};
        else if (axes.m_Type == 2)
            v = {u.x, (u.y + u.x * u.z) / d, (u.z - u.x * u.y) / d, 0};
        angle = {2 * std::atan(SignOf(axes.m_Sgn.x) * v.x), 2 * std::atan(SignOf(axes.m_Sgn.y) * v.y), 2 * std::atan(SignOf(axes.m_Sgn.z) * v.z), 0};
    }
    const Limit& limit = axes.m_Limit;
    return {LimitScale(angle.x, limit.m_Min.x, limit.m_Max.x), LimitScale(angle.y, limit.m_Min.y, limit.m_Max.y),
            LimitScale(angle.z, limit.m_Min.z, limit.m_Max.z), 0};
}

float4 RotationOfAxesValues(const Axes& axes, const float4& values)
{
    float4 qv;
    if (axes.m_Type == 3)
    {
        const float cx = std::cos(values.x / 2), sx = std::sin(values.x / 2);
        const float cy = std::cos(values.y / 2), sy = std::sin(values.y / 2);
        const float cz = std::cos(values.z / 2), sz = std::sin(values.z / 2);
        qv = QuatNormalize({sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz, cx * cy * cz + sx * sy * sz});
    }
    else
    {
        const Limit& limit = axes.m_Limit;
        const float hx = TanApprox(LimitUnscale(values.x, limit.m_Min.x, limit.m_Max.x) / 2) * SignOf(axes.m_Sgn.x);
        const float hy = TanApprox(LimitUnscale(values.y, limit.m_Min.y, limit.m_Max.y) / 2) * SignOf(axes.m_Sgn.y);
        const float hz = TanApprox(LimitUnscale(values.z, limit.m_Min.z, limit.m_Max.z) / 2) * SignOf(axes.m_Sgn.z);
        // The twist is (hx, 0, 0, 1) and the swing (0, hy, hz, 1), both unnormalised. Type 1 is
        // swing * twist and type 2 twist * swing, which differ only in the sign of the cross
        // terms; w stays 1 in both.
        if (axes.m_Type == 1)
            qv = {hx, hy + hx * hz, hz - hx * hy, 1};
        else if (axes.m_Type == 2)
            qv = {hx, hy - hx * hz, hz + hx * hy, 1};
        else
            qv = {hx, hy, hz, 1};
        qv = QuatNormalize(qv);
    }
    return QuatNormalize(QuatMul(QuatMul(axes.m_PreQ, qv), QuatConj(axes.m_PostQ)));
}

void RotationToAxes(float4& out, const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    const float4& q = pose.m_X[node].q;
    const int32_t axesId = skeleton.m_Node[node].m_AxesId;
    out = axesId < 0 ? TanHalf(q) : AxesValuesOfRotation(skeleton.m_AxesArray[axesId], q);
}

void AxesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& values, int32_t node)
{
    // Without axes the values are half-angle tangents, so adding w = 1 and normalising inverts
    // TanHalf.
    const int32_t axesId = skeleton.m_Node[node].m_AxesId;
    pose.m_X[node].q = axesId < 0 ? QuatNormalize({values.x, values.y, values.z, 1}) : RotationOfAxesValues(skeleton.m_AxesArray[axesId], values);
}

DADARIR_CONSTANT_TRANSFERS(Limit)
DADARIR_CONSTANT_TRANSFERS(Axes)
} // namespace dadarir
