/*
 * Derives slopes from neighbouring keys, fixes quaternion signs, and cuts or merges curves by
 * editing their key arrays. The slope functions write through SetBothSlopes, which also empties
 * the curve's caches; the quaternion functions change values first and rely on that. Cutting and
 * merging find the segment around a time and let MakeInterpolatedKey split it there, then hand the
 * new keys to Assign or AddCurveKey. The templates reach values through CurveValue, one component
 * at a time. Keys must be sorted by time, since the searches are binary.
 */
#include "Runtime/Animation/AnimationCurveUtility.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "Runtime/Animation/AnimationCurveValue.h"

namespace
{
template<class T>
T Combine(const T& a, float wa, const T& b, float wb)
{
    T result;
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
        CurveValue<T>::At(result, c) = wa * CurveValue<T>::At(a, c) + wb * CurveValue<T>::At(b, c);
    return result;
}

template<class T>
T Difference(const T& a, const T& b) { return Combine(a, 1.0f, b, -1.0f); }

template<class T>
T Divide(const T& a, float divisor)
{
    T result;
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
        CurveValue<T>::At(result, c) = CurveValue<T>::At(a, c) / divisor;
    return result;
}

// Replaces whatever slopes the key had, so a step on it is lost unless the new slope is +infinity
// too. The caches are emptied because a cached cubic may have been built from the old slopes.
template<class T>
void SetBothSlopes(AnimationCurveTpl<T>& curve, int i, const T& slope)
{
    curve.GetKey(i).inSlope = slope;
    curve.GetKey(i).outSlope = slope;
    curve.InvalidateCurveCache();
}

// The first key whose time is not less than the given one, or the end when every key is earlier.
template<class T>
const KeyframeTpl<T>* LowerBound(const AnimationCurveTpl<T>& curve, float time)
{
    const auto& keys = curve.GetKeys();
    return std::lower_bound(keys.begin(), keys.end(), time, [](const KeyframeTpl<T>& k, float t) { return k.time < t; });
}
}

template<class T>
T SafeDivide(const T& value, float divisor)
{
    // A NaN divisor fails the comparison as well and gives zero.
    return std::fabs(divisor) > 1e-5f ? Divide(value, divisor) : CurveValue<T>::Zero();
}

template<class T>
void RecalculateSplineSlope(AnimationCurveTpl<T>& curve, int i, float bias)
{
    const int n = curve.GetKeyCount();
    if (n < 2)
        return;
    const auto& keys = curve.GetKeys();
    T s;
    if (i == 0)
        s = Divide(Difference(keys[1].value, keys[0].value), keys[1].time - keys[0].time);
    else if (i == n - 1)
        s = Divide(Difference(keys[n - 1].value, keys[n - 2].value), keys[n - 1].time - keys[n - 2].time);
    else
    {
        // The two weights add up to 1 and ignore the segments' lengths. Keys (0, 0), (1, 2), (3,
        // 2) give sIn = 2 and sOut = 0 at the middle key: bias 0 yields slope 1, bias 1 yields 2,
        // bias -1 yields 0. The end keys above ignore the bias.
        const T sIn = SafeDivide(Difference(keys[i].value, keys[i - 1].value), keys[i].time - keys[i - 1].time);
        const T sOut = SafeDivide(Difference(keys[i + 1].value, keys[i].value), keys[i + 1].time - keys[i].time);
        s = Combine(sIn, 0.5f * (1.0f + bias), sOut, 0.5f * (1.0f - bias));
    }
    SetBothSlopes(curve, i, s);
}

template<class T>
void RecalculateSplineSlopeLoop(AnimationCurveTpl<T>& curve, int i, float bias)
{
    const int n = curve.GetKeyCount();
    if (n < 2)
        return;
    const auto& keys = curve.GetKeys();
    // Wrapping skips the duplicate end point: with four keys, key 0 takes key 2 as its predecessor
    // and key 3 takes key 1 as its successor. With two keys the wrapped neighbour is the key
    // itself, and SafeDivide turns that 0 / 0 into a zero slope.
    const int prev = i == 0 ? n - 2 : i - 1;
    const int next = i + 1 == n ? 1 : i + 1;
    const T sIn = SafeDivide(Difference(keys[i].value, keys[prev].value), keys[i].time - keys[prev].time);
    const T sOut = SafeDivide(Difference(keys[next].value, keys[i].value), keys[next].time - keys[i].time);
    SetBothSlopes(curve, i, Combine(sIn, 0.5f * (1.0f + bias), sOut, 0.5f * (1.0f - bias)));
}

template<class T>
void AddLoopingKey(AnimationCurveTpl<T>& curve, float time)
{
    if (curve.GetKeyCount() < 2)
        return;
    const KeyframeTpl<T>& first = curve.GetKey(0);
    // The new key is built completely from first before the insertion, which may move the keys; do
    // not read first after this call. The time should lie past the last key, because the final
    // recompute addresses the closing key as the last one.
    curve.AddCurveKey(KeyframeTpl<T>{time, first.value, first.outSlope, first.outSlope});
    RecalculateSplineSlopeLoop(curve, 0, 0.0f);
    RecalculateSplineSlopeLoop(curve, curve.GetKeyCount() - 1, 0.0f);
}

void EnsureQuaternionContinuityAndRecalculateSlope(AnimationCurveQuat& curve)
{
    const int n = curve.GetKeyCount();
    if (n < 2)
        return;
    // q and -q are the same rotation, but blending components between opposite signs takes the
    // long way round. Each key is compared with its already corrected predecessor, and key 0 with
    // the last key as it was stored before the pass.
    Quaternionf ref = curve.GetKey(n - 1).value;
    for (int i = 0; i < n; ++i)
    {
        Quaternionf& value = curve.GetKey(i).value;
        if (Dot(ref, value) < 0.0f)
            value = -value;
        ref = value;
    }
    // Needs a pass of its own: a key's slope reads the following key's value, whose sign must be
    // final by then. It also empties the caches after the direct value writes above.
    for (int i = 0; i < n; ++i)
        RecalculateSplineSlope(curve, i, 0.0f);
}

void EnsureQuaternionLoopContinuity(AnimationCurveQuat& curve)
{
    const int n = curve.GetKeyCount();
    if (n < 2)
        return;
    Quaternionf& last = curve.GetKey(n - 1).value;
    if (Dot(curve.GetKey(n - 2).value, last) < 0.0f)
        last = -last;
    RecalculateSplineSlopeLoop(curve, n - 1, 0.0f);
}

// A cubic is fixed by its end values and end slopes, so inserting this key between lhs and rhs
// leaves the curve's shape unchanged.
template<class T>
KeyframeTpl<T> MakeInterpolatedKey(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, float time)
{
    const float dx = rhs.time - lhs.time;
    const float u = (time - lhs.time) / dx;
    // Rounding just outside the segment is tolerated; a time clearly outside gets the nearer end's
    // value, held flat. MergeComponentCurve depends on this for times beyond the range of the
    // keys.
    if (u < -1e-5f)
        return KeyframeTpl<T>{time, lhs.value, CurveValue<T>::Zero(), CurveValue<T>::Zero()};
    if (u > 1.00001f)
        return KeyframeTpl<T>{time, rhs.value, CurveValue<T>::Zero(), CurveValue<T>::Zero()};
    const float u2 = u * u, u3 = u2 * u;
    // A quaternion steps as a whole, while a Vector3 may step in one component and stay smooth in
    // the others.
    const bool wholeStep = std::is_same_v<T, Quaternionf> && (AnyStepSlope(lhs.outSlope) || AnyStepSlope(rhs.inSlope));
    KeyframeTpl<T> key;
    key.time = time;
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
    {
        const float vl = CurveValue<T>::At(lhs.value, c), vr = CurveValue<T>::At(rhs.value, c);
        const float outL = CurveValue<T>::At(lhs.outSlope, c), inR = CurveValue<T>::At(rhs.inSlope, c);
        float value, slope;
        if (wholeStep || IsStepSlope(outL) || IsStepSlope(inR))
        {
            // Both slopes become +infinity, so the two halves of a split step still hold the left
            // value.
            value = vl;
            slope = std::numeric_limits<float>::infinity();
        }
        else
        {
            // Slopes are per second and the Hermite basis runs over u from 0 to 1, hence the
            // scaling by dx and the division back below. From (0, 0) to (2, 4) with flat slopes,
            // time 1 gives u = 0.5, value 2, d = 6 and slope 3.
            const float m0 = dx * outL, m1 = dx * inR;
            value = (2 * u3 - 3 * u2 + 1) * vl + (u3 - 2 * u2 + u) * m0 + (u3 - u2) * m1 + (-2 * u3 + 3 * u2) * vr;
            const float d = (6 * u2 - 6 * u) * vl + (3 * u2 - 4 * u + 1) * m0 + (3 * u2 - 2 * u) * m1 + (-6 * u2 + 6 * u) * vr;
            // The fallback for a very short segment is finite, so it is not taken for a step.
            slope = dx > 1.7453293e-7f ? d / dx : 5729578.0f;
        }
        CurveValue<T>::At(key.value, c) = value;
        CurveValue<T>::At(key.inSlope, c) = slope;
        CurveValue<T>::At(key.outSlope, c) = slope;
    }
    return key;
}

template<class T>
int FindClosestKeyIndex(const AnimationCurveTpl<T>& curve, float time)
{
    const int n = curve.GetKeyCount();
    const int at = int(LowerBound(curve, time) - curve.GetKeys().begin());
    if (at == n)
        return n - 1;
    // A time before the first key makes both candidates key 0.
    const int before = std::max(at - 1, 0);
    const float dBefore = std::fabs(curve.GetKey(before).time - time);
    const float dAt = std::fabs(curve.GetKey(at).time - time);
    return dBefore <= dAt ? before : at;
}

template<class T>
int FindSegmentIndexWithHint(const AnimationCurveTpl<T>& curve, int hint, float time)
{
    const int n = curve.GetKeyCount();
    // Tries up to three segments on the side of the hint where the time lies, and only if three
    // keys exist there; otherwise the binary search decides. A time exactly on a key may yield the
    // segment starting or ending there, so callers must check both ends.
    if (hint != -1 && hint >= 0 && hint < n)
    {
        if (curve.GetKey(hint).time < time)
        {
            if (hint + 3 < n)
                for (int j = 0; j < 3; ++j)
                    if (curve.GetKey(hint + 1 + j).time > time)
                        return hint + j;
        }
        else if (hint - 3 >= 0)
        {
            for (int j = 0; j < 3; ++j)
                if (curve.GetKey(hint - 1 - j).time < time)
                    return hint - 1 - j;
        }
    }
    const int at = int(LowerBound(curve, time) - curve.GetKeys().begin());
    // Times outside the key range get the first or last segment. With fewer than two keys the
    // clamp bounds would be reversed.
    return std::clamp(at - 1, 0, n - 2);
}

template<class T>
bool GetCurveRange(const AnimationCurveTpl<T>& src, AnimationCurveTpl<T>& dst, float start, float end)
{
    const int n = src.GetKeyCount();
    if (n < 2)
        return false;
    float first, last;
    src.GetCurveTimeRange(first, last);
    const float begin = std::clamp(start, first, last);
    const float stop = std::clamp(end, first, last);
    // Written as a negation so that a NaN bound is rejected too.
    if (!(std::fabs(begin - stop) >= 0.001f))
        return false;
    const int e = FindClosestKeyIndex(src, begin);
    const int f = FindClosestKeyIndex(src, stop);

    std::vector<KeyframeTpl<T>> result;
    result.reserve(f >= e ? size_t(f - e + 3) : 3);
    int copyFrom, copyTo;
    if (std::fabs(begin - src.GetKey(e).time) < 0.001f)
    {
        result.push_back(src.GetKey(e));
        copyFrom = e + 1;
    }
    else
    {
        const int i = std::max(src.FindSegmentIndex(begin), 0);
        result.push_back(MakeInterpolatedKey(src.GetKey(i), src.GetKey(i + 1), begin));
        // The nearest key is copied only if it lies inside the cut. Keys at 0, 1, 2 cut from 0.4
        // to 1.7: e = 0 lies before the cut, so copying starts at 1; f = 2 lies after it, so
        // copying stops before 2. The result is 0.4, 1, 1.7, shifted to 0, 0.6, 1.3.
        copyFrom = begin > src.GetKey(e).time ? e + 1 : e;
    }
    KeyframeTpl<T> lastKey;
    if (std::fabs(stop - src.GetKey(f).time) < 0.001f)
    {
        lastKey = src.GetKey(f);
        copyTo = f;
    }
    else
    {
        const int i = std::max(src.FindSegmentIndex(stop), 0);
        lastKey = MakeInterpolatedKey(src.GetKey(i), src.GetKey(i + 1), stop);
        copyTo = stop > src.GetKey(f).time ? f + 1 : f;
    }
    for (int k = copyFrom; k < copyTo; ++k)
        result.push_back(src.GetKey(k));
    result.push_back(lastKey);
    // Shifts by the requested start, not the clamped one: a start of -1 on a curve beginning at 0
    // puts the first key at 1.
    for (auto& key : result)
        key.time -= start;
    // src is no longer read here, so dst may be the same curve. The infinity modes of dst stay as
    // they were.
    dst.Assign(result.data(), int(result.size()));
    return true;
}

template<class T>
void MergeComponentCurve(const AnimationCurve& src, int c, AnimationCurveTpl<T>& dst)
{
    constexpr float kNear = 2e-6f;
    // Only component 0 carries the infinity modes over; the other components' modes are ignored.
    if (c == 0)
    {
        dst.SetPreInfinity(src.GetPreInfinity());
        dst.SetPostInfinity(src.GetPostInfinity());
    }
    const int srcCount = src.GetKeyCount();
    if (dst.GetKeyCount() == 0)
    {
        // The first merged component supplies the key times; the others start at zero until their
        // own merge.
        std::vector<KeyframeTpl<T>> keys(static_cast<size_t>(srcCount));
        for (int k = 0; k < srcCount; ++k)
        {
            const Keyframe& from = src.GetKey(k);
            keys[k] = KeyframeTpl<T>{from.time, CurveValue<T>::Zero(), CurveValue<T>::Zero(), CurveValue<T>::Zero()};
            CurveValue<T>::At(keys[k].value, c) = from.value;
            CurveValue<T>::At(keys[k].inSlope, c) = from.inSlope;
            CurveValue<T>::At(keys[k].outSlope, c) = from.outSlope;
        }
        dst.Assign(keys.data(), int(keys.size()));
        return;
    }

    // First pass: give dst a key at each src time it lacks, keeping its other components' course.
    // Component c of these keys is provisional, as the second pass overwrites it.
    int hint = 0;
    for (int k = 0; k < srcCount; ++k)
    {
        const float t = src.GetKey(k).time;
        if (dst.GetKeyCount() < 2)
        {
            // A single key is a constant, so its copy at another time changes nothing; AddCurveKey
            // refuses an equal time.
            KeyframeTpl<T> copy = dst.GetKey(0);
            copy.time = t;
            if (dst.AddCurveKey(copy) >= 0)
                hint = 0;
            continue;
        }
        const int i = FindSegmentIndexWithHint(dst, hint, t);
        hint = i;
        if (std::fabs(t - dst.GetKey(i).time) < kNear || std::fabs(t - dst.GetKey(i + 1).time) < kNear)
            continue;
        const KeyframeTpl<T> made = MakeInterpolatedKey(dst.GetKey(i), dst.GetKey(i + 1), t);
        // The insertion shifted later indices, so the search restarts from key 0.
        if (dst.AddCurveKey(made) >= 0)
            hint = 0;
    }

    hint = 0;
    for (int j = 0; j < dst.GetKeyCount(); ++j)
    {
        const float t = dst.GetKey(j).time;
        // An empty src leaves these zeros, and a single src key becomes a constant with flat
        // slopes.
        Keyframe from{t, 0.0f, 0.0f, 0.0f};
        if (srcCount == 1)
            from = Keyframe{t, src.GetKey(0).value, 0.0f, 0.0f};
        else if (srcCount >= 2)
        {
            const int i = FindSegmentIndexWithHint(src, hint, t);
            hint = i;
            if (std::fabs(t - src.GetKey(i).time) < kNear)
                from = src.GetKey(i);
            else if (std::fabs(t - src.GetKey(i + 1).time) < kNear)
                from = src.GetKey(i + 1);
            else
                from = MakeInterpolatedKey(src.GetKey(i), src.GetKey(i + 1), t);
        }
        KeyframeTpl<T>& key = dst.GetKey(j);
        CurveValue<T>::At(key.value, c) = from.value;
        CurveValue<T>::At(key.inSlope, c) = from.inSlope;
        CurveValue<T>::At(key.outSlope, c) = from.outSlope;
    }
    dst.InvalidateCurveCache();
}

// The template bodies live in this .cpp, so a further value type needs its own instantiation here.
// MergeComponentCurve is listed separately, for the multi-component types only.
#define VEZER_INSTANTIATE_CURVE_UTILITY(T) \
    template void RecalculateSplineSlope(AnimationCurveTpl<T>&, int, float); \
    template void RecalculateSplineSlopeLoop(AnimationCurveTpl<T>&, int, float); \
    template void AddLoopingKey(AnimationCurveTpl<T>&, float); \
    template T SafeDivide(const T&, float); \
    template KeyframeTpl<T> MakeInterpolatedKey(const KeyframeTpl<T>&, const KeyframeTpl<T>&, float); \
    template int FindClosestKeyIndex(const AnimationCurveTpl<T>&, float); \
    template int FindSegmentIndexWithHint(const AnimationCurveTpl<T>&, int, float); \
    template bool GetCurveRange(const AnimationCurveTpl<T>&, AnimationCurveTpl<T>&, float, float);

VEZER_INSTANTIATE_CURVE_UTILITY(float)
VEZER_INSTANTIATE_CURVE_UTILITY(Vector3f)
VEZER_INSTANTIATE_CURVE_UTILITY(Quaternionf)
template void MergeComponentCurve(const AnimationCurve&, int, AnimationCurveVec3&);
template void MergeComponentCurve(const AnimationCurve&, int, AnimationCurveQuat&);
