#include "Runtime/Animation/Core/SkeletonPoseBlending.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

void BlendSkeletonPoses(SkeletonPose& out, const SkeletonPose* const* poses, const float* weights, uint32_t count, ScalePowerMemo* const* memos)
{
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
    // Node by node, the poses in order: each node's sum stays at hand.
#if defined(__SSE2__)
    // The same sums four lanes at a time, each lane by the scalar operations in their order; only
    // the rotations' dot product is summed lane after lane, as Dot4 does.
    const __m128 signBit = _mm_set1_ps(-0.0f), one = _mm_set1_ps(1.0f), restLane = _mm_setr_ps(0, 0, 0, rest);
    xform* outX = out.m_X.Get();
    for (uint32_t i = 0; i < out.m_Count; ++i)
    {
        __m128 t = _mm_setzero_ps(), q = _mm_setzero_ps(), s = one;
        for (uint32_t k = 0; k < count; ++k)
        {
            const float w = weights[k];
            const xform& p = k < kHeld ? held[k][i] : poses[k]->m_X[i];
            ScalePowerMemo* memo = k < kHeld ? heldMemos[k] : (memos != nullptr ? memos[k] : nullptr);
            const __m128 pt = _mm_load_ps(&p.t.x), pq = _mm_load_ps(&p.q.x), ps = _mm_load_ps(&p.s.x);
            t = _mm_add_ps(t, _mm_mul_ps(pt, _mm_set1_ps(w)));
            const __m128 products = _mm_mul_ps(q, pq);
            const float dot = ((_mm_cvtss_f32(products) + _mm_cvtss_f32(_mm_shuffle_ps(products, products, _MM_SHUFFLE(1, 1, 1, 1)))) +
                               _mm_cvtss_f32(_mm_shuffle_ps(products, products, _MM_SHUFFLE(2, 2, 2, 2)))) +
                              _mm_cvtss_f32(_mm_shuffle_ps(products, products, _MM_SHUFFLE(3, 3, 3, 3)));
            const float sigma = dot < 0 ? -1.0f : 1.0f;
            q = _mm_add_ps(q, _mm_mul_ps(pq, _mm_set1_ps(sigma * w)));
            // SignOf(p.s) * PowAbs(r.s, 1) * |p.s|^w per lane: PowAbs(x, 1) is |x| bit for bit.
            const __m128 power = ScalePowerLanes(ps, w, memo != nullptr ? memo + i : nullptr);
            const __m128 sign = _mm_or_ps(_mm_and_ps(ps, signBit), one);
            s = _mm_mul_ps(_mm_mul_ps(sign, _mm_andnot_ps(signBit, s)), power);
        }
        xform& r = outX[i];
        _mm_store_ps(&r.t.x, t);
        _mm_store_ps(&r.q.x, _mm_add_ps(q, restLane));
        _mm_store_ps(&r.s.x, s);
    }
#else
    for (uint32_t i = 0; i < out.m_Count; ++i)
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
            // ScaleBlend(p.s, r.s, 1, p.s, w), lane by lane in its order, the powers of p.s by w kept.
            const float4 power = ScalePowers(p.s, w, memo != nullptr ? memo + i : nullptr);
            r.s = {SignOf(p.s.x) * PowAbs(r.s.x, 1) * power.x, SignOf(p.s.y) * PowAbs(r.s.y, 1) * power.y, SignOf(p.s.z) * PowAbs(r.s.z, 1) * power.z,
                   SignOf(p.s.w) * PowAbs(r.s.w, 1) * power.w};
        }
        r.q = r.q + float4{0, 0, 0, rest};
        out.m_X[i] = r;
    }
#endif
    // Normalised in a pass of their own: the nodes' square roots and divisions then overlap.
    NormalizeRotations(out.m_X.Get(), out.m_Count);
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
