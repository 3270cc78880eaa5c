/*
 * Evaluates the animatable floats, builds their fast forms and finds their value ranges. A stream
 * read fills the scalar, the curves and the state, then RebuildMinMaxCurve turns the curves into
 * split cubics through BuildCubicSplitCurve; if that succeeds, later evaluation of curve states
 * goes through these, otherwise through the keyframes. The scalar is already multiplied into the
 * fast forms but not into the keyframe curves, so only the keyframe path multiplies by it. Ranges
 * and segment counts come from the keyframe curves alone.
 */
#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
constexpr float kSplitKeyTolerance = 1e-4f;
constexpr float kFlatDerivative = 1e-5f;
constexpr int kMaxPiecewiseSegments = 8;

void CopySegment(float* target, const AnimationCurve::Cache& cache)
{
    for (int i = 0; i < 4; ++i)
        target[i] = cache.coeff[i];
}

// Widens [min, max] by the values the curve takes over its keys: the first key, every turning point
// inside a segment and every segment's end.
void WidenByCurveRange(const AnimationCurve& curve, float& min, float& max)
{
    const int count = curve.GetKeyCount();
    if (count == 0)
        return;
    auto include = [&](float v) {
        min = std::min(min, v);
        max = std::max(max, v);
    };
    include(curve.GetKey(0).value);
    AnimationCurve::Cache cache;
    for (int i = 0; i + 1 < count; ++i)
    {
        curve.CalculateCacheData(cache, i, i + 1, 0.0f);
        const float a = cache.coeff[0], b = cache.coeff[1], c = cache.coeff[2], d = cache.coeff[3];
        auto value = [&](float x) { return ((a * x + b) * x + c) * x + d; };
        const float start = curve.GetKey(i).time, end = curve.GetKey(i + 1).time;
        float zeros[2];
        int zeroCount = 0;
        // The derivative is 3a x^2 + 2b x + c. With a near 0 it is a straight line, and the
        // quadratic formula would divide by almost nothing. For a = 0, b = -4, c = 4, d = 0 the
        // turn is at x = 0.5 with value 1, though a segment of length 1 has 0 at both ends.
        if (std::fabs(3.0f * a) < kFlatDerivative)
        {
            if (std::fabs(2.0f * b) > kFlatDerivative)
                zeros[zeroCount++] = -c / (2.0f * b);
        }
        else
        {
            const float disc = (2.0f * b) * (2.0f * b) - 4.0f * 3.0f * a * c;
            if (disc >= 0.0f)
            {
                const float root = std::sqrt(disc);
                zeros[zeroCount++] = (root - 2.0f * b) * 0.5f / (3.0f * a);
                zeros[zeroCount++] = (-root - 2.0f * b) * 0.5f / (3.0f * a);
            }
        }
        // x counts from the segment's start, so start is added before comparing with end. Roots
        // outside the segment belong to the cubic but not to the curve, and would widen the range
        // too far.
        for (int z = 0; z < zeroCount; ++z)
            if (zeros[z] >= 0.0f && start + zeros[z] < end)
                include(value(zeros[z]));
        include(value(end - start));
    }
}

// Keys at 0, 0.5 and 1 give 2 segments. Keys at 0.25 and 0.75 give 3, because the stretches before
// the first key and after the last take one each. The comparisons are exact, so a last key at
// 0.9999 costs an extra segment.
int PiecewiseSegmentCount(const AnimationCurve& curve)
{
    const int count = curve.GetKeyCount();
    if (count == 0)
        return 0;
    int segments = count;
    if (curve.GetKey(count - 1).time != 1.0f)
        ++segments;
    if (curve.GetKey(0).time == 0.0f)
        --segments;
    return segments;
}
} // namespace

bool BuildCubicSplitCurve(CubicSplitCurve& target, const AnimationCurve& curve, float scale)
{
    const int count = curve.GetKeyCount();
    if (count > 3)
        return false;
    // Segment 0 is evaluated at x = t, as though the first key were at exactly 0, so a key further
    // off would shift the curve in time. A lone key is exempt, its curve being constant.
    if (count >= 2 && (std::fabs(curve.GetKey(0).time) > kSplitKeyTolerance ||
                       std::fabs(curve.GetKey(count - 1).time - 1.0f) > kSplitKeyTolerance))
        return false;
    target = CubicSplitCurve();
    if (count == 0)
        return true;
    if (count == 1)
    {
        target.segment0[3] = target.segment1[3] = scale * curve.GetKey(0).value;
        return true;
    }
    AnimationCurve::Cache cache;
    curve.CalculateCacheData(cache, 0, 1, 0.0f);
    CopySegment(target.segment0, cache);
    if (count == 3)
    {
        curve.CalculateCacheData(cache, 1, 2, 0.0f);
        CopySegment(target.segment1, cache);
        target.split = curve.GetKey(1).time;
    }
    else
        CopySegment(target.segment1, cache);
    for (int i = 0; i < 4; ++i)
    {
        target.segment0[i] *= scale;
        target.segment1[i] *= scale;
    }
    return true;
}

void MakeConstantCurve(AnimationCurve& curve, CubicSplitCurve& fast, float value)
{
    const Keyframe keys[2] = {MakeKeyframe(0.0f, value), MakeKeyframe(1.0f, value)};
    curve.Assign(keys, 2);
    curve.InvalidateCurveCache();
    BuildCubicSplitCurve(fast, curve, 1.0f);
}

MinMaxCurve::MinMaxCurve()
{
    MakeConstantCurve(m_MaxCurve, m_MaxFast, 1.0f);
    MakeConstantCurve(m_MinCurve, m_MinFast, 0.0f);
}

template<class TransferFunction>
void MinMaxCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Scalar, "scalar");
    transfer.Transfer(m_MaxCurve, "maxCurve");
    transfer.Transfer(m_MinCurve, "minCurve");
    transfer.Transfer(m_MinMaxState, "minMaxState");
    transfer.Align();
    // The rebuild needs the scalar, both curves and the state, so it comes after all of them are
    // read. A max curve with 4 keys fails it, and the flag then sends evaluation to the keyframes.
    if (transfer.IsReading())
        m_FastCurvesValid = RebuildMinMaxCurve(*this);
}

template void MinMaxCurve::Transfer(BinaryWriteTransfer& transfer);
template void MinMaxCurve::Transfer(BinaryReadTransfer& transfer);
template void MinMaxCurve::Transfer(TypeTreeTransfer& transfer);

float EvaluateMinMaxCurve(MinMaxCurve& curve, float t, float r)
{
    const int state = curve.GetState();
    const float scalar = curve.GetScalar();
    if (state == kMinMaxCurveTwoScalars)
    {
        const AnimationCurve& minCurve = curve.GetMinCurve();
        const AnimationCurve& maxCurve = curve.GetMaxCurve();
        // A curve without keys (never written by the engine) counts as 0.
        const float low = minCurve.GetKeyCount() > 0 ? minCurve.GetKey(0).value : 0.0f;
        const float high = maxCurve.GetKeyCount() > 0 ? maxCurve.GetKey(0).value : 0.0f;
        // Only the first key of each curve counts here: scalar 2, low 0.5, high 1.5 and r = 0.25
        // give 0.75 x 1 + 0.25 x 3 = 1.5.
        return (1.0f - r) * (scalar * low) + r * (scalar * high);
    }
    if (state == kMinMaxCurveScalar)
        return scalar;
    // In state 1 the min fast curve is built from the max curve, so this blend gives the same
    // value for any r. That holds only if the fast curves were rebuilt after the last change of
    // state.
    if (curve.FastCurvesValid())
        return (1.0f - r) * curve.GetMinFast().Evaluate(t) + r * curve.GetMaxFast().Evaluate(t);
    const float high = curve.GetMaxCurve().EvaluateCurve(t) * scalar;
    if (state == kMinMaxCurveTwoCurves)
        return r * high + (1.0f - r) * (curve.GetMinCurve().EvaluateCurve(t) * scalar);
    return high;
}

bool RebuildMinMaxCurve(MinMaxCurve& curve)
{
    // A failure here leaves the min fast curve as it was, so the two belong together only when the
    // result is true.
    if (!BuildCubicSplitCurve(curve.m_MaxFast, curve.m_MaxCurve, curve.m_Scalar))
        return false;
    const bool twoCurves = curve.m_MinMaxState == kMinMaxCurveTwoCurves || curve.m_MinMaxState == kMinMaxCurveTwoScalars;
    return BuildCubicSplitCurve(curve.m_MinFast, twoCurves ? curve.m_MinCurve : curve.m_MaxCurve, curve.m_Scalar);
}

void MinMaxCurveValueRange(const MinMaxCurve& curve, float& min, float& max)
{
    // Starting from an inverted infinite range lets the first key set both ends.
    min = std::numeric_limits<float>::infinity();
    max = -std::numeric_limits<float>::infinity();
    WidenByCurveRange(curve.GetMaxCurve(), min, max);
    if (curve.GetState() == kMinMaxCurveTwoCurves || curve.GetState() == kMinMaxCurveTwoScalars)
        WidenByCurveRange(curve.GetMinCurve(), min, max);
    min *= curve.GetScalar();
    max *= curve.GetScalar();
}

float MinMaxCurveMaximum(const MinMaxCurve& curve)
{
    float min, max;
    MinMaxCurveValueRange(curve, min, max);
    return max;
}

// Nine keys running from exactly 0 to exactly 1 still fit, as they make 8 segments.
bool MinMaxCurveFitsPiecewise(const MinMaxCurve& curve)
{
    if (PiecewiseSegmentCount(curve.GetMaxCurve()) > kMaxPiecewiseSegments)
        return false;
    if (curve.GetState() == kMinMaxCurveTwoCurves || curve.GetState() == kMinMaxCurveTwoScalars)
        return PiecewiseSegmentCount(curve.GetMinCurve()) <= kMaxPiecewiseSegments;
    return true;
}
