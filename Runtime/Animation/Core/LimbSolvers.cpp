/*
 * Fits a three-node limb to a goal position and points single bones along a reference. Stretching
 * scales local translations only, so the global pose has to be refreshed before the two-bone solve
 * measures the limb. That solve goes back and forth between the poses: bends and turns are made on
 * global rotations, then converted to local ones, where the weight is applied.
 */
#include "Runtime/Animation/Core/LimbSolvers.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace dadarir
{
namespace
{
float4 XAxis(const float4& q) { return QuatRotate(q, Vector3(1, 0, 0)); }

float4 Blend(const float4& from, const float4& to, float weight)
{
    // q and -q are the same rotation, so the target is flipped onto from's hemisphere to blend the
    // short way round.
    const float sigma = Dot4(to, from) < 0 ? -1.0f : 1.0f;
    return QuatNormalize(from + (to * sigma - from) * weight);
}
} // namespace

float4 QuatFromToArc(const float4& a, const float4& b)
{
    const float product = Dot3(a, a) * Dot3(b, b);
    const float lengths = product > 0 ? std::sqrt(product) : 0;
    const float4 c = Cross(a, b);
    // Perpendicular unit vectors give a cross product of length 1 and w = 0 + 1, which normalises
    // to a 90 degree turn.
    return QuatNormalize({c.x, c.y, c.z, Dot3(a, b) + lengths});
}

void StretchLimb(const Skeleton&, int32_t top, int32_t middle, int32_t end, const float4& target, const float4& stretch, SkeletonPose& local,
                 SkeletonPose& global)
{
    const float4 topT = global.m_X[top].t, middleT = global.m_X[middle].t, endT = global.m_X[end].t;
    const float reach = Length3(middleT - topT) + Length3(endT - middleT);
    if (!(reach > 0))
        return;
    const float r = Length3(target - topT) / reach;
    const float s = stretch.x;
    if (!(r > 1 - s))
        return;
    // With s = 0.1 and r = 1, k is 0.5 and a uniform stretch scales by 1 + 0.1 * 0.25 = 1.025.
    const float k = std::clamp((r - (1 - s)) / (2 * s), 0.0f, 1.0f);
    const float4 factor = float4{1, 1, 1, 1} + stretch * (k * k);
    local.m_X[middle].t = local.m_X[middle].t * factor;
    local.m_X[end].t = local.m_X[end].t * factor;
}

void SolveTwoBoneLimb(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal, float weight, SkeletonPose& local,
                      SkeletonPose& global)
{
    const float4 originalTop = local.m_X[top].q, originalMiddle = local.m_X[middle].q;
    float4 v;
    RotationToAxes(v, skeleton, local, middle);
    AxesToRotation(skeleton, local, {v.x, 0, 0.9f * v.z, 0}, middle);
    LocalToGlobalChain(skeleton, local, global, end, top);

    const float4 topT = global.m_X[top].t, middleT = global.m_X[middle].t, endT = global.m_X[end].t;
    const float a = Length3(middleT - topT), b = Length3(endT - middleT), c = Length3(endT - topT), d = Length3(goal - topT);
    if (a > 0 && b > 0)
    {
        const float thetaC = std::acos(std::clamp((a * a + b * b - c * c) / (2 * a * b), -1.0f, 1.0f));
        // A goal beyond a + b takes the cosine below -1; the clamp then gives a straight limb
        // instead of NaN.
        const float thetaG = std::acos(std::clamp((a * a + b * b - d * d) / (2 * a * b), -1.0f, 1.0f));
        // Halved because the quaternion takes half angles: bones of length 1 going from 90 to 60
        // degrees give 15, a 30 degree turn.
        const float delta = (thetaC - thetaG) / 2;
        // A straight middle joint has no bending axis: it keeps its rotation.
        const float4 n = Normalize3(Cross(middleT - topT, endT - middleT));
        if (Dot3(n, n) > 0)
        {
            const float s = std::sin(delta);
            global.m_X[middle].q = QuatNormalize(QuatMul({n.x * s, n.y * s, n.z * s, std::cos(delta)}, global.m_X[middle].q));
        }
    }
    GlobalToLocalChain(skeleton, global, local, middle, middle);
    local.m_X[middle].q = Blend(originalMiddle, local.m_X[middle].q, weight);
    // The top's arc starts from where the weighted bend really leaves the end.
    LocalToGlobalChain(skeleton, local, global, end, middle);

    global.m_X[top].q = QuatNormalize(QuatMul(QuatFromToArc(global.m_X[end].t - global.m_X[top].t, goal - global.m_X[top].t), global.m_X[top].q));
    GlobalToLocalChain(skeleton, global, local, top, top);
    // At weight 0.5 only 0.0625 of the original top rotation returns; at 0 all of it does.
    const float f = std::pow(1 - weight, 4.0f);
    local.m_X[top].q = Blend(local.m_X[top].q, originalTop, f);
}

void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node)
{
    const int32_t axesId = skeleton.m_Node[node].m_AxesId;
    if (axesId < 0)
        return;
    const float4& post = skeleton.m_AxesArray[axesId].m_PostQ;
    const float4 a = XAxis(QuatNormalize(QuatMul(reference, post)));
    const float4 b = XAxis(QuatNormalize(QuatMul(rotation, post)));
    rotation = QuatNormalize(QuatMul(QuatFromToArc(b, a), rotation));
}
} // namespace dadarir
