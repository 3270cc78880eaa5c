/*
 * Fills in the Axes of one node from a static description and a reference pose. Limits, signs and
 * type are copied over first, then the distance to the child is measured, an orthonormal frame is
 * built in global space from the bone direction and the hint, and that frame is finally expressed
 * relative to the parent and to the node itself. The pose must already hold global transforms for
 * the node, its parent and the child.
 */
#include "Runtime/Animation/Core/AxesDescription.h"

#include <cmath>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace dadarir
{
// The branch conditions keep t, four times the square of the chosen component, at 1 or more, so
// the root and division stay far from 0. A quarter turn about z has m10 = 1, m01 = -1, m22 = 1: t
// = 2, q = (0, 0, 2, 2), scaled to (0, 0, 0.707, 0.707).
float4 QuatFromFrame(const float4& x, const float4& y, const float4& z)
{
    // m[row][column]; the columns are x, y, z.
    const float m00 = x.x, m10 = x.y, m20 = x.z;
    const float m01 = y.x, m11 = y.y, m21 = y.z;
    const float m02 = z.x, m12 = z.y, m22 = z.z;
    float4 q;
    float t;
    if (m00 >= 0)
    {
        if (m11 + m22 >= 0)
        {
            t = 1 + m00 + m11 + m22;
            q = {m21 - m12, m02 - m20, m10 - m01, t};
        }
        else
        {
            t = 1 + m00 - m11 - m22;
            q = {t, m01 + m10, m02 + m20, m21 - m12};
        }
    }
    else if (m11 - m22 >= 0)
    {
        t = 1 - m00 + m11 - m22;
        q = {m01 + m10, t, m12 + m21, m02 - m20};
    }
    else
    {
        t = 1 - m00 - m11 + m22;
        q = {m02 + m20, m12 + m21, t, m10 - m01};
    }
    return QuatNormalize(q * (0.5f / std::sqrt(t)));
}

namespace
{
float4 CodeAxis(int32_t code)
{
    switch (code)
    {
    case 1: return Vector3(1, 0, 0);
    case 2: return Vector3(0, 1, 0);
    case 3: return Vector3(0, 0, 1);
    case -1: return Vector3(-1, 0, 0);
    case -2: return Vector3(0, -1, 0);
    default: return Vector3(0, 0, -1);
    }
}
} // namespace

void SetupNodeAxes(const Skeleton& skeleton, const SkeletonPose& global, const AxesDescription& description, int32_t node, int32_t child,
                   int32_t side, float lengthFactor)
{
    const int32_t axesId = skeleton.m_Node[node].m_AxesId;
    if (axesId < 0)
        return;
    // The skeleton is const, but the axes it points to are written in place.
    Axes& axes = skeleton.m_AxesArray[axesId];
    const float f = side != 0 ? 1.0f : -1.0f;
    axes.m_Limit.m_Min = {description.m_MinDegrees[0] * kDegreesToRadians, description.m_MinDegrees[1] * kDegreesToRadians,
                          description.m_MinDegrees[2] * kDegreesToRadians, 0};
    axes.m_Limit.m_Max = {description.m_MaxDegrees[0] * kDegreesToRadians, description.m_MaxDegrees[1] * kDegreesToRadians,
                          description.m_MaxDegrees[2] * kDegreesToRadians, 0};
    axes.m_Sgn = {description.m_Sign[0] * f, description.m_Sign[1], description.m_Sign[2] * f, f};
    axes.m_Type = description.m_Type;

    const float4& position = global.m_X[node].t;
    float length = 1;
    float4 toChild;
    if (child != -1)
    {
        toChild = global.m_X[child].t - position;
        const float d = Dot3(toChild, toChild);
        length = d > 0 ? std::sqrt(d) : 0;
    }
    // Only the size of lengthFactor counts for the length; its sign still matters below, where a
    // negative factor turns the x axis away from the child.
    axes.m_Length = float(double(length) * std::fabs(double(lengthFactor)));

    float4 frame = QuatIdentity();
    // toChild is set only when there is a child; this condition keeps the code 0 branch from
    // reading it otherwise.
    if (description.m_AxisCode != 0 || child != -1)
    {
        const float4 x = Normalize3(description.m_AxisCode == 0 ? toChild * lengthFactor : CodeAxis(description.m_AxisCode));
        const float4 hint = Vector3(description.m_ZAxisHint[0], description.m_ZAxisHint[1], description.m_ZAxisHint[2]);
        // y is perpendicular to the hint and x, so Cross(x, y) lies in their plane on the hint's
        // side. For x = (1, 0, 0) and hint (0, 0, 1), y is (0, 1, 0) and z is (0, 0, 1).
        const float4 y = Normalize3(Cross(hint, x));
        // A zero direction, or a hint along it, has no frame: the identity stands in.
        if (Dot3(x, x) > 0 && Dot3(y, y) > 0)
            frame = QuatFromFrame(x, y, Cross(x, y));
    }
    // Negating w gives the inverse rotation (up to the quaternion's sign), which mirrors the
    // offset for side 0.
    const float4 r = {description.m_Rotation.x, description.m_Rotation.y, description.m_Rotation.z, description.m_Rotation.w * f};
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    const float4 parentQ = parent >= 0 ? global.m_X[parent].q : QuatIdentity();
    // The zero pose is m_PreQ * conj(m_PostQ), where the frame cancels: conj(parentQ) * r * the
    // node's global rotation. With r the identity, that is the node's local rotation in the
    // reference pose.
    axes.m_PreQ = QuatNormalize(QuatMul(QuatMul(QuatConj(parentQ), r), frame));
    axes.m_PostQ = QuatNormalize(QuatMul(QuatConj(global.m_X[node].q), frame));
}
} // namespace dadarir
