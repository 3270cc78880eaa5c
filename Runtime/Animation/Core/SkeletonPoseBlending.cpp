#include "Runtime/Animation/Core/SkeletonPoseBlending.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Runtime/Animation/Core/QuatLanes.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace dadarir
{
namespace
{
bool BlendsNode(const uint32_t* flags, uint32_t i) { return (flags[i] & kNodeLayerBlendFlags) == kNodeLayerBlendFlags; }
} // namespace

void SubtractSkeletonPose(SkeletonPose& out, const SkeletonPose& a, const SkeletonPose& b)
{
    for (uint32_t i = 0; i < out.m_Count; ++i)
    {
        const xform& bi = b.m_X[i];
        const xform ai = a.m_X[i];
        xform& r = out.m_X[i];
        r.t = QuatRotate(QuatConj(bi.q), ai.t - bi.t) / bi.s;
        r.t.w = (ai.t.w - bi.t.w) / bi.s.w;
        r.q = QuatNormalize(QuatMul(QuatConj(bi.q), ai.q));
        r.s = ai.s / bi.s;
    }
}

namespace
{
bool SameBits(const float4& a, const float4& b) { return std::memcmp(&a, &b, sizeof(float4)) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

// PowAbs of each lane of s by w, from memo when it holds them for the same bits.
float4 ScalePowers(const float4& s, float w, ScalePowerMemo* memo)
{
    if (memo != nullptr && memo->m_Known && SameBits(memo->m_Weight, w) && SameBits(memo->m_Scale, s))
        return memo->m_Power;
    const float4 power{PowAbs(s.x, w), PowAbs(s.y, w), PowAbs(s.z, w), PowAbs(s.w, w)};
    if (memo != nullptr)
        *memo = {s, power, w, true};
    return power;
}
#if defined(__SSE2__)
// ScalePowers of the scale in s's lanes, the memo's bits compared four lanes at once.
[[gnu::always_inline]] inline __m128 ScalePowerLanes(__m128 s, float w, ScalePowerMemo* memo)
{
    if (memo != nullptr && memo->m_Known && SameBits(memo->m_Weight, w) &&
        _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(s), _mm_load_si128(reinterpret_cast<const __m128i*>(&memo->m_Scale.x)))) == 0xFFFF)
        return _mm_load_ps(&memo->m_Power.x);
    float4 scale;
    _mm_store_ps(&scale.x, s);
    const float4 power = ScalePowers(scale, w, memo);
    return _mm_load_ps(&power.x);
}
#endif
} // namespace

namespace
{
// Whether every pose has a scale number, and whether the numbers and the weights are the memo's.
struct ScaleKeeping
{
    bool numbered = false, kept = false;
};

ScaleKeeping KeepingOfScales(const uint64_t* scaleFills, const ScaleBlendMemo* memo, const float* weights, uint32_t count, uint32_t nodes)
{
    ScaleKeeping keeping;
    if (scaleFills == nullptr || memo == nullptr || count == 0 || count > memo->m_Capacity || nodes > memo->m_NodeCapacity)
        return keeping;
    keeping.numbered = true;
    for (uint32_t k = 0; k < count && keeping.numbered; ++k)
        keeping.numbered = scaleFills[k] != 0;
    keeping.kept = keeping.numbered && memo->m_Count == count && memo->m_Nodes == nodes &&
                   std::memcmp(memo->m_Fills, scaleFills, count * sizeof(uint64_t)) == 0 &&
                   std::memcmp(memo->m_Weights, weights, count * sizeof(float)) == 0;
    return keeping;
}
} // namespace

void BlendSkeletonPoses(SkeletonPose& out, const SkeletonPose* const* poses, const float* weights, uint32_t count, ScalePowerMemo* const* memos,
                        const uint64_t* scaleFills, ScaleBlendMemo* scaleMemo)
{
    const ScaleKeeping keeping = KeepingOfScales(scaleFills, scaleMemo, weights, count, out.m_Count);
    // Kept: every scale taken from the memo; numbered but not kept: every scale made and kept.
    const float4* keptScales = keeping.kept ? scaleMemo->m_Scales : nullptr;
    float4* keptInto = keeping.numbered && !keeping.kept ? scaleMemo->m_Scales : nullptr;
    float sum = 0;
    for (uint32_t k = 0; k < count; ++k)
        sum += weights[k];
    const float rest = sum >= 1 ? 0 : (sum <= 0 ? 1 : 1 - sum);
    // The first poses' transforms and memos at hand: the stores below would otherwise make each
    // node reload them through the pose records.
    constexpr uint32_t kHeld = 8;
    const xform* held[kHeld];
    ScalePowerMemo* heldMemos[kHeld];
    for (uint32_t k = 0; k < count && k < kHeld; ++k)
    {
        held[k] = poses[k]->m_X.Get();
        heldMemos[k] = memos != nullptr ? memos[k] : nullptr;
    }
    xform* outX = out.m_X.Get();
    const uint32_t nodes = out.m_Count;
    uint32_t i = 0;
#if defined(__SSE2__)
    // Every sum lane by lane in the scalar operations' order, four nodes at a time. The rotations
    // are held transposed (a lane per node): the hemisphere test's dot products, the signs and the
    // normalisation of the four nodes then go in one instruction each, with no branch.
    const __m128 signBit = _mm_set1_ps(-0.0f), one = _mm_set1_ps(1.0f), minusOne = _mm_set1_ps(-1.0f), zero = _mm_setzero_ps();
    for (; i + 4 <= nodes; i += 4)
    {
        __m128 t[4] = {zero, zero, zero, zero}, s[4] = {one, one, one, one};
        __m128 qx = zero, qy = zero, qz = zero, qw = zero;
        for (uint32_t k = 0; k < count; ++k)
        {
            const float w = weights[k];
            const __m128 weight = _mm_set1_ps(w);
            const xform* p = (k < kHeld ? held[k] : poses[k]->m_X.Get()) + i;
            ScalePowerMemo* memo = k < kHeld ? heldMemos[k] : (memos != nullptr ? memos[k] : nullptr);
            __m128 px = _mm_load_ps(&p[0].q.x), py = _mm_load_ps(&p[1].q.x), pz = _mm_load_ps(&p[2].q.x), pw = _mm_load_ps(&p[3].q.x);
            _MM_TRANSPOSE4_PS(px, py, pz, pw);
            // sigma = dot < 0 ? -1 : 1 (a zero or undefined dot product keeps the sign), times w. The
            // first pose's dot product with the zero sums is a zero or not a number: its sigma is 1,
            // and its sum waits on no dot product.
            __m128 factor = weight;
            if (k != 0)
            {
                const __m128 below = _mm_cmplt_ps(Dot4Lanes(qx, qy, qz, qw, px, py, pz, pw), zero);
                factor = _mm_mul_ps(_mm_or_ps(_mm_and_ps(below, minusOne), _mm_andnot_ps(below, one)), weight);
            }
            qx = _mm_add_ps(qx, _mm_mul_ps(px, factor));
            qy = _mm_add_ps(qy, _mm_mul_ps(py, factor));
            qz = _mm_add_ps(qz, _mm_mul_ps(pz, factor));
            qw = _mm_add_ps(qw, _mm_mul_ps(pw, factor));
#pragma GCC unroll 4
            for (uint32_t j = 0; j < 4; ++j)
                t[j] = _mm_add_ps(t[j], _mm_mul_ps(_mm_load_ps(&p[j].t.x), weight));
            if (keptScales != nullptr)
                continue;
#pragma GCC unroll 4
            for (uint32_t j = 0; j < 4; ++j)
            {
                // SignOf(p.s) * PowAbs(r.s, 1) * |p.s|^w per lane: PowAbs(x, 1) is |x| bit for bit.
                const __m128 ps = _mm_load_ps(&p[j].s.x);
                const __m128 power = ScalePowerLanes(ps, w, memo != nullptr ? memo + i + j : nullptr);
                const __m128 sign = _mm_or_ps(_mm_and_ps(ps, signBit), one);
                s[j] = _mm_mul_ps(_mm_mul_ps(sign, _mm_andnot_ps(signBit, s[j])), power);
            }
        }
        if (keptScales != nullptr)
        {
#pragma GCC unroll 4
            for (uint32_t j = 0; j < 4; ++j)
                s[j] = _mm_load_ps(&keptScales[i + j].x);
        }
        else if (keptInto != nullptr)
        {
#pragma GCC unroll 4
            for (uint32_t j = 0; j < 4; ++j)
                _mm_store_ps(&keptInto[i + j].x, s[j]);
        }
        // The missing weight onto w (and 0 onto x, y, z, as the scalar sum adds).
        qx = _mm_add_ps(qx, zero);
        qy = _mm_add_ps(qy, zero);
        qz = _mm_add_ps(qz, zero);
        qw = _mm_add_ps(qw, _mm_set1_ps(rest));
        NormalizeQuatLanes(qx, qy, qz, qw);
        _MM_TRANSPOSE4_PS(qx, qy, qz, qw);
        const __m128 q[4] = {qx, qy, qz, qw};
#pragma GCC unroll 4
        for (uint32_t j = 0; j < 4; ++j)
        {
            xform& r = outX[i + j];
            _mm_store_ps(&r.t.x, t[j]);
            _mm_store_ps(&r.q.x, q[j]);
            _mm_store_ps(&r.s.x, s[j]);
        }
    }
#endif
    // The remaining nodes one by one, their rotations normalised in a pass of their own.
    const uint32_t first = i;
    for (; i < nodes; ++i)
    {
        xform r{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
        for (uint32_t k = 0; k < count; ++k)
        {
            const float w = weights[k];
            const xform& p = k < kHeld ? held[k][i] : poses[k]->m_X[i];
            ScalePowerMemo* memo = k < kHeld ? heldMemos[k] : (memos != nullptr ? memos[k] : nullptr);
            r.t = r.t + p.t * w;
            const float sigma = Dot4(r.q, p.q) < 0 ? -1.0f : 1.0f;
            r.q = r.q + p.q * (sigma * w);
            if (keptScales != nullptr)
                continue;
            // ScaleBlend(p.s, r.s, 1, p.s, w), lane by lane in its order, the powers of p.s by w kept.
            const float4 power = ScalePowers(p.s, w, memo != nullptr ? memo + i : nullptr);
            r.s = {SignOf(p.s.x) * PowAbs(r.s.x, 1) * power.x, SignOf(p.s.y) * PowAbs(r.s.y, 1) * power.y, SignOf(p.s.z) * PowAbs(r.s.z, 1) * power.z,
                   SignOf(p.s.w) * PowAbs(r.s.w, 1) * power.w};
        }
        if (keptScales != nullptr)
            r.s = keptScales[i];
        else if (keptInto != nullptr)
            keptInto[i] = r.s;
        r.q = r.q + float4{0, 0, 0, rest};
        outX[i] = r;
    }
    NormalizeRotations(outX + first, nodes - first);
    if (keptInto != nullptr)
    {
        std::memcpy(scaleMemo->m_Fills, scaleFills, count * sizeof(uint64_t));
        std::memcpy(scaleMemo->m_Weights, weights, count * sizeof(float));
        scaleMemo->m_Count = count;
        scaleMemo->m_Nodes = nodes;
    }
}

void BlendSkeletonPoses(SkeletonPose& out, const SkeletonPose* const* poses, const float* weights, uint32_t count, ScalePowerMemo* const* memos,
                        SkeletonBlendMemo& memo, const uint64_t* fills, const uint64_t* scaleFills, ScaleBlendMemo* scaleMemo)
{
    const uint32_t nodes = out.m_Count;
    bool fits = count != 0 && count <= memo.m_Capacity && nodes == memo.m_Nodes;
    for (uint32_t k = 0; fits && k < count; ++k)
        fits = poses[k]->m_Count >= nodes && poses[k] != &out;
    if (!fits)
    {
        memo.m_Count = 0;
        BlendSkeletonPoses(out, poses, weights, count, memos, scaleFills, scaleMemo);
        return;
    }
    const size_t poseBytes = size_t(nodes) * sizeof(xform);
    bool same = memo.m_Count == count && std::memcmp(memo.m_Weights, weights, count * sizeof(float)) == 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        xform* kept = memo.m_Poses + size_t(k) * nodes;
        const uint64_t fill = fills != nullptr && memo.m_Fills != nullptr ? fills[k] : 0;
        const uint64_t keptFill = memo.m_Fills != nullptr && k < memo.m_Count ? memo.m_Fills[k] : 0;
        // A kept number stands for bits m_Poses does not hold: only the same number matches it.
        if (k < memo.m_Count && (fill != 0 ? keptFill == fill : keptFill == 0 && std::memcmp(kept, poses[k]->m_X.Get(), poseBytes) == 0))
            continue;
        same = false;
        if (fill == 0)
            std::memcpy(kept, poses[k]->m_X.Get(), poseBytes);
        if (memo.m_Fills != nullptr)
            memo.m_Fills[k] = fill;
    }
    if (same)
    {
        std::memcpy(out.m_X.Get(), memo.m_Result, poseBytes);
        return;
    }
    BlendSkeletonPoses(out, poses, weights, count, memos, scaleFills, scaleMemo);
    std::memcpy(memo.m_Weights, weights, count * sizeof(float));
    std::memcpy(memo.m_Result, out.m_X.Get(), poseBytes);
    memo.m_Count = count;
}

namespace
{
// blend(dst node, src node) on every node with both layer flags, when the weight is above 0.
template<class Blend>
void BlendFlaggedNodes(SkeletonPose& dst, const SkeletonPose& src, const float4& w, const uint32_t* flags, Blend blend)
{
    if (!(w.x > 0) || dst.m_Count == 0)
        return;
    for (uint32_t i = 0; i < dst.m_Count; ++i)
        if (BlendsNode(flags, i))
            blend(dst.m_X[i], src.m_X[i]);
}
} // namespace

void BlendSkeletonPoseOverride(SkeletonPose& dst, const SkeletonPose& src, const float4& w, const uint32_t* flags)
{
    BlendFlaggedNodes(dst, src, w, flags, [&w](xform& d, const xform& s) {
        if (w.x >= 1)
        {
            d = s;
            return;
        }
        d.t = d.t + w * (s.t - d.t);
        const float sigma = std::signbit(Dot4(d.q, s.q)) ? -1.0f : 1.0f;
        d.q = QuatNormalize(d.q + w * (s.q * sigma - d.q));
        d.s = ScaleBlend(w.x > 0.5f ? s.s : d.s, d.s, 1 - w.x, s.s, w.x);
    });
}

void BlendSkeletonPoseAdditive(SkeletonPose& dst, const SkeletonPose& src, const float4& w, const uint32_t* flags)
{
    BlendFlaggedNodes(dst, src, w, flags, [&w](xform& d, const xform& s) {
        xform r;
        r.t = w * s.t;
        r.q = QuatNormalize({w.x * s.q.x, w.y * s.q.y, w.z * s.q.z, s.q.w});
        r.s = PowSigned(s.s, w.x);
        d = XFormMul(d, r);
    });
}

void AverageFlaggedNodePosition(float4& out, const Skeleton& skeleton, const SkeletonPose& pose, const uint32_t* flags, int32_t maximumDepth)
{
    float4 sum;
    float count = 0;
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        if ((flags[i] & kNodeAveragePositionFlags) == 0)
            continue;
        if (maximumDepth != -1)
        {
            int32_t depth = 0;
            for (int32_t parent = skeleton.m_Node[i].m_ParentId; parent >= 0; parent = skeleton.m_Node[parent].m_ParentId)
                ++depth;
            if (depth >= maximumDepth)
                continue;
        }
        sum = sum + pose.m_X[i].t;
        count += 1;
    }
    out = count > 0 ? sum * (1 / count) : float4{};
}
} // namespace dadarir
