/*
 * Evaluates keyframe curves of floats, vectors and quaternions as piecewise cubics, and edits,
 * stores and rescales their keys. EvaluateCurve finds the two keys around a time, turns them into
 * the coefficients of one segment and keeps these, so that later calls inside the same time window
 * need only the polynomial. EvaluateCurveClamp does the same with a second cache and ignores the
 * infinity modes. The searches need keys sorted by time. Changing keys or infinity modes must be
 * followed by InvalidateCurveCache before the next evaluation, or a stale segment is returned.
 */
#include "Runtime/Animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "Runtime/Animation/AnimationCurveUtility.h"
#include "Runtime/Animation/AnimationCurveValue.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Every field of a curve and its keys is hidden from property views.
constexpr uint32_t kCurveFieldFlag = 1;

// Picks the stored form of a key's value or slope at compile time: a plain float goes straight to
// the transfer, vectors and quaternions through their helpers.
template<class TransferFunction, class T>
void TransferValue(TransferFunction& transfer, T& value, const char* name)
{
    if constexpr (std::is_same_v<T, float>)
        transfer.Transfer(value, name);
    else if constexpr (std::is_same_v<T, Vector3f>)
        TransferVector3(transfer, value, name);
    else
        TransferQuaternion(transfer, value, name);
}

// The part of the cubic for one component (see CalculateCacheData).
void SegmentCoefficients(float dx, float vl, float vr, float outL, float inR, float* a, float* b, float* c, float* d)
{
    // Cubic Hermite form in x = t - left key's time, so d is the left value and c the left slope.
    // With keys (0, 0) and (2, 4) and flat slopes, dy is 4, a = -8 / 8 = -1 and b = 12 / 4 = 3: x
    // = 1 gives 2, and x = 2 gives 4.
    const float dy = vr - vl;
    const float m0 = outL * dx;
    const float m1 = inR * dx;
    const float invDx2 = 1.0f / (dx * dx);
    *a = (m0 + m1 - dy - dy) * invDx2 / dx;
    *b = (dy + dy + dy - m0 - m0 - m1) * invDx2;
    *c = outL;
    *d = vl;
}

// Makes a cached segment that yields value at any time in its window, since the three higher
// coefficients are zero. The cache's index is left alone and still serves as the hint of the next
// key search.
template<class T>
void SetConstantCache(typename AnimationCurveTpl<T>::Cache& cache, float time, float timeEnd, const T& value)
{
    cache.time = time;
    cache.timeEnd = timeEnd;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = CurveValue<T>::Zero();
    cache.coeff[3] = value;
}
}

Keyframe MakeKeyframe(float time, float value) { return Keyframe{time, value, 0.0f, 0.0f}; }

template<class T>
template<class TransferFunction>
void KeyframeTpl<T>::Transfer(TransferFunction& transfer)
{
    // The order of these fields is the stored layout of a key, shared by reading and writing.
    transfer.Transfer(time, "time");
    TransferValue(transfer, value, "value");
    TransferValue(transfer, inSlope, "inSlope");
    TransferValue(transfer, outSlope, "outSlope");
}

template<class T>
template<class TransferFunction>
void AnimationCurveTpl<T>::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(m_Curve, "m_Curve", kCurveFieldFlag);
    transfer.Transfer(m_PreInfinity, "m_PreInfinity", kCurveFieldFlag);
    transfer.Transfer(m_PostInfinity, "m_PostInfinity", kCurveFieldFlag);
    // The cached segments belong to the keys held before the read, so they must be dropped.
    if constexpr (TransferFunction::IsReading())
        InvalidateCurveCache();
}

// Computes the cubic by Horner's scheme. Components are independent of each other, and a
// quaternion result is not normalized here.
template<class T>
T EvaluateCache(const typename AnimationCurveTpl<T>::Cache& cache, float t)
{
    const float x = t - cache.time;
    T result;
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
    {
        const float a = CurveValue<T>::At(cache.coeff[0], c);
        const float b = CurveValue<T>::At(cache.coeff[1], c);
        const float cc = CurveValue<T>::At(cache.coeff[2], c);
        const float d = CurveValue<T>::At(cache.coeff[3], c);
        CurveValue<T>::At(result, c) = ((a * x + b) * x + cc) * x + d;
    }
    return result;
}

// Fills the cache with the segment from key lhs to key rhs. The offset moves its time window, not
// its shape, which lets a repeating curve cache a segment at the place of the current period. The
// stored index is the hint for the next search.
template<class T>
void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int lhs, int rhs, float offset) const
{
    const Keyframe& l = m_Curve[lhs];
    const Keyframe& r = m_Curve[rhs];
    cache.index = lhs;
    cache.time = l.time + offset;
    cache.timeEnd = r.time + offset;
    // The lower limit keeps the divisions by dx finite when both keys share a time or lhs equals
    // rhs, as happens at the last key.
    const float dx = std::max(r.time - l.time, 0.0001f);
    // The quaternion variant steps all four components when any one slope is a step.
    const bool wholeStep = std::is_same_v<T, Quaternionf> && (AnyStepSlope(l.outSlope) || AnyStepSlope(r.inSlope));
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
    {
        const float vl = CurveValue<T>::At(l.value, c);
        const float outL = CurveValue<T>::At(l.outSlope, c);
        const float inR = CurveValue<T>::At(r.inSlope, c);
        float a, b, cc, d;
        // A step slope on either side of the segment makes it hold the left key's value until the
        // right key is reached.
        if (wholeStep || IsStepSlope(outL) || IsStepSlope(inR))
            a = b = cc = 0.0f, d = vl;
        else
            SegmentCoefficients(dx, vl, CurveValue<T>::At(r.value, c), outL, inR, &a, &b, &cc, &d);
        CurveValue<T>::At(cache.coeff[0], c) = a;
        CurveValue<T>::At(cache.coeff[1], c) = b;
        CurveValue<T>::At(cache.coeff[2], c) = cc;
        CurveValue<T>::At(cache.coeff[3], c) = d;
    }
}

// Finds the keys around t, trying the neighbourhood of hint before a binary search over all keys.
// The curve must have at least one key. A hint of -1 or one past the keys, possible after keys
// were removed, is ignored.
template<class T>
void AnimationCurveTpl<T>::FindIndexForSampling(int hint, float t, int& lhs, int& rhs) const
{
    const int n = int(m_Curve.size());
    if (hint != -1 && hint < n)
    {
        if (m_Curve[hint].time < t)
        {
            // Time moving forward in small steps usually stays in the hinted segment or enters one
            // of the next two, so three are tried.
            for (int j = 0; j < 3; ++j)
            {
                const int k = hint + j + 1;
                if (k < n && t < m_Curve[k].time)
                {
                    lhs = hint + j;
                    rhs = std::min(k, n - 1);
                    return;
                }
            }
        }
        else
        {
            // The same for time moving backward: the hinted key and the two before it are tried,
            // and the first at or before t becomes lhs.
            for (int j = 0; j < 3; ++j)
            {
                const int i = hint - j;
                if (i >= 0 && m_Curve[i].time <= t)
                {
                    lhs = i;
                    rhs = std::min(i + 1, n - 1);
                    return;
                }
            }
        }
    }
    const Keyframe* upper = std::upper_bound(m_Curve.begin(), m_Curve.end(), t,
                                             [](float time, const Keyframe& key) { return time < key.time; });
    // u counts the keys at or before t. With keys at 0, 1 and 2, t = 1.5 gives u = 2 and the pair
    // (1, 2). Before the first key both indices are 0, and from the last key on both are n - 1.
    const int u = int(upper - m_Curve.begin());
    lhs = std::max(u - 1, 0);
    rhs = std::min(u, n - 1);
}

// Maps a time outside the keys into their range by the infinity mode of that side. Times from the
// first to the last key, both included, come back unchanged. Needs at least one key.
template<class T>
float AnimationCurveTpl<T>::WrapCurveTime(float t) const
{
    const float first = m_Curve[0].time;
    const float last = m_Curve[m_Curve.size() - 1].time;
    int mode;
    float bound;
    if (t < first)
        mode = m_PreInfinity, bound = first;
    else if (t > last)
        mode = m_PostInfinity, bound = last;
    else
        return t;
    const float length = last - first;
    // Keys at one time have no period to wrap into: they clamp at the first key.
    if (mode == kInfinityClamp || !(length > 0.0f))
        return mode == kInfinityClamp ? bound : first;
    const float x = t - first;
    // Floor rather than truncation keeps the remainder positive for times before the first key:
    // with keys from 0 to 2, t = -0.5 becomes 1.5.
    if (mode == kInfinityRepeat)
        return first + (x - std::floor(x / length) * length);
    // Any remaining mode mirrors every second period. e runs from -length to length over a double
    // period, and its distance from 0 folds the time back. With keys from 0 to 2, t = 3 gives e =
    // 1 and time 1.
    const float e = x - std::floor(x / (2.0f * length)) * 2.0f * length - length;
    return first + (length - std::fabs(e));
}

// Evaluates directly with the Hermite basis functions and writes to neither cache; the cached
// index is only read as a search hint. The curve must not be empty, because WrapCurveTime reads
// its first key.
template<class T>
T AnimationCurveTpl<T>::EvaluateCurveWithoutCache(float t) const
{
    const float w = WrapCurveTime(t);
    int lhs, rhs;
    FindIndexForSampling(m_Cache.index, w, lhs, rhs);
    const Keyframe& l = m_Curve[lhs];
    const Keyframe& r = m_Curve[rhs];
    const float dx = r.time - l.time;
    // Two keys at one time, or the last key paired with itself, give s = 0, which selects the left
    // value instead of dividing by zero.
    const float s = dx != 0.0f ? (w - l.time) / dx : 0.0f;
    const float s2 = s * s, s3 = s2 * s;
    const bool wholeStep = std::is_same_v<T, Quaternionf> && (AnyStepSlope(l.outSlope) || AnyStepSlope(r.inSlope));
    T result;
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
    {
        const float vl = CurveValue<T>::At(l.value, c);
        const float outL = CurveValue<T>::At(l.outSlope, c);
        const float inR = CurveValue<T>::At(r.inSlope, c);
        if (wholeStep || IsStepSlope(outL) || IsStepSlope(inR))
        {
            CurveValue<T>::At(result, c) = vl;
            continue;
        }
        const float m0 = outL * dx, m1 = inR * dx; // 0 when the keys share a time
        CurveValue<T>::At(result, c) = (2 * s3 - 3 * s2 + 1) * vl + (s3 - 2 * s2 + s) * m0 + (s3 - s2) * m1 +
                                       (-2 * s3 + 3 * s2) * CurveValue<T>::At(r.value, c);
    }
    return result;
}

template<class T>
T AnimationCurveTpl<T>::EvaluateCurve(float t)
{
    // An invalidated cache has an infinite start, so this test fails for every finite time and the
    // keys are looked up again.
    if (m_Cache.time <= t && t < m_Cache.timeEnd)
        return EvaluateCache<T>(m_Cache, t);
    const int n = int(m_Curve.size());
    if (n == 0)
        return CurveValue<T>::Zero();
    if (n == 1)
        return m_Curve[0].value;
    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    // -1 means t lies within the keys. The last key's own time already counts as outside, so with
    // repeat it yields the first key's value.
    int mode = -1;
    if (t >= last)
    {
        mode = m_PostInfinity;
        if (mode == kInfinityClamp)
        {
            // The window has no end, so any later time is answered from the cache.
            SetConstantCache<T>(m_Cache, last, kInfinity, m_Curve[n - 1].value);
            return EvaluateCache<T>(m_Cache, t);
        }
    }
    else if (t < first)
    {
        mode = m_PreInfinity;
        if (mode == kInfinityClamp)
        {
            // The window reaches 1000 seconds back from t, so playback that stays before the first
            // key keeps hitting it. For t = -5 and a first key at 0 it spans -1005 to 0.
            SetConstantCache<T>(m_Cache, t - 1000.0f, first, m_Curve[0].value);
            return EvaluateCache<T>(m_Cache, t);
        }
    }
    int lhs, rhs;
    if (mode == -1)
    {
        FindIndexForSampling(m_Cache.index, t, lhs, rhs);
        CalculateCacheData(m_Cache, lhs, rhs, 0.0f);
        return EvaluateCache<T>(m_Cache, t);
    }
    const float length = last - first;
    // Keys at one time have no period: such a curve holds its first key outside the range.
    if (!(length > 0.0f))
        return m_Curve[0].value;
    // Mirrored periods run through a segment backwards, which the forward cubic in the cache
    // cannot express, so these times are computed afresh on each call.
    if (mode != kInfinityRepeat)
        return EvaluateCurveWithoutCache(t);
    const float w = first + ((t - first) - std::floor((t - first) / length) * length);
    FindIndexForSampling(m_Cache.index, w, lhs, rhs);
    // The offset t - w places the segment at the current period. With keys at 0, 1 and 2, t = 5.5
    // wraps to 1.5, the offset is 4 and the cached window is 5 to 6.
    CalculateCacheData(m_Cache, lhs, rhs, t - w);
    return EvaluateCache<T>(m_Cache, t);
}

// Holds the end values outside the keys whatever the infinity modes say. Its own cache keeps
// alternating calls with EvaluateCurve from evicting each other's segment.
template<class T>
T AnimationCurveTpl<T>::EvaluateCurveClamp(float t)
{
    if (m_ClampCache.time <= t && t < m_ClampCache.timeEnd)
        return EvaluateCache<T>(m_ClampCache, t);
    const int n = int(m_Curve.size());
    if (n == 0)
        return CurveValue<T>::Zero();
    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    if (t > last)
        SetConstantCache<T>(m_ClampCache, last, kInfinity, m_Curve[n - 1].value);
    else if (t < first)
        SetConstantCache<T>(m_ClampCache, t - 1000.0f, first, m_Curve[0].value);
    else
    {
        int lhs, rhs;
        FindIndexForSampling(m_ClampCache.index, t, lhs, rhs);
        CalculateCacheData(m_ClampCache, lhs, rhs, 0.0f);
    }
    return EvaluateCache<T>(m_ClampCache, t);
}

// An infinite start time marks both caches as empty, and index 0 is a harmless hint for the next
// search.
template<class T>
void AnimationCurveTpl<T>::InvalidateCurveCache()
{
    m_Cache.index = 0;
    m_Cache.time = kInfinity;
    m_ClampCache.index = 0;
    m_ClampCache.time = kInfinity;
}

// Inserts the key at its sorted place and returns its index. A key with exactly the same time is
// never replaced: the result is then -1 and the keys stay as they were.
template<class T>
int AnimationCurveTpl<T>::AddCurveKey(const Keyframe& key)
{
    InvalidateCurveCache();
    const Keyframe* at = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                                          [](const Keyframe& k, float time) { return k.time < time; });
    if (at != m_Curve.end() && at->time == key.time)
        return -1;
    const int index = int(at - m_Curve.begin());
    m_Curve.insert(m_Curve.begin() + index, key);
    return index;
}

// Works for float curves alone; other value types return -1 and add nothing. The slopes of the new
// key and of its direct neighbours are recalculated, since the insertion changed what lies next to
// them.
template<class T>
int AnimationCurveTpl<T>::AddKey(float time, float value)
{
    if constexpr (!std::is_same_v<T, float>)
        return -1;
    else
    {
        const int index = AddCurveKey(MakeKeyframe(time, value));
        if (index < 0)
            return -1;
        RecalculateSplineSlope(*this, index, 0.0f);
        if (index > 0)
            RecalculateSplineSlope(*this, index - 1, 0.0f);
        if (index + 1 < GetKeyCount())
            RecalculateSplineSlope(*this, index + 1, 0.0f);
        return index;
    }
}

// Removes the half-open range from first up to but not including end.
template<class T>
void AnimationCurveTpl<T>::RemoveKey(int first, int end)
{
    InvalidateCurveCache();
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + end);
}

template<class T>
int AnimationCurveTpl<T>::MoveKey(int index, const Keyframe& key)
{
    const float oldTime = m_Curve[index].time;
    RemoveKey(index, index + 1);
    Keyframe moved = key;
    // The search runs on the remaining keys, so the moved key cannot crowd itself. Inside their
    // range, a time within 0.00001 of a neighbour is refused and the old time is kept: with keys
    // at 0, 1, 2 and 3, moving the second to 2.000001 leaves it at 1.
    const int i = FindSegmentIndex(moved.time);
    if (i >= 0)
    {
        const int n = GetKeyCount();
        auto crowds = [&](int k) {
            k = std::clamp(k, 0, n - 1);
            return std::fabs(m_Curve[k].time - moved.time) < 1e-5f;
        };
        if ((i > 0 && crowds(i - 1)) || crowds(i) || crowds(i + 1) || crowds(n - 1))
            moved.time = oldTime;
    }
    return AddCurveKey(moved);
}

template<class T>
void AnimationCurveTpl<T>::SmoothTangents(int index, float weight)
{
    RecalculateSplineSlope(*this, index, weight);
}

// Returns the left key's index of the segment strictly inside the curve's range, else -1, which
// covers curves with fewer than two keys. A time exactly on an inner key belongs to the segment
// ending there: with keys at 0, 1 and 2, t = 1 gives 0.
template<class T>
int AnimationCurveTpl<T>::FindSegmentIndex(float t) const
{
    float first, last;
    GetCurveTimeRange(first, last);
    if (t <= first || t >= last)
        return -1;
    const Keyframe* at = std::lower_bound(m_Curve.begin(), m_Curve.end(), t,
                                          [](const Keyframe& k, float time) { return k.time < time; });
    return std::clamp(int(at - m_Curve.begin()) - 1, 0, GetKeyCount() - 2);
}

template<class T>
void AnimationCurveTpl<T>::GetCurveTimeRange(float& first, float& last) const
{
    if (m_Curve.empty())
    {
        // The inverted range of an empty curve contains no time, which makes FindSegmentIndex
        // return -1.
        first = kInfinity;
        last = -kInfinity;
        return;
    }
    first = m_Curve[0].time;
    last = m_Curve[m_Curve.size() - 1].time;
}

namespace
{
// Modes other than loop and ping-pong all become clamp, so WrapModeFromInfinity reports them as
// clamp forever rather than as the mode that was set.
int InfinityFromWrapMode(int mode)
{
    if (mode == kWrapLoop)
        return kInfinityRepeat;
    if (mode == kWrapPingPong)
        return kInfinityPingPong;
    return kInfinityClamp;
}

int WrapModeFromInfinity(int mode)
{
    if (mode == kInfinityRepeat)
        return kWrapLoop;
    if (mode == kInfinityPingPong)
        return kWrapPingPong;
    return kWrapClampForever;
}
}

template<class T>
void AnimationCurveTpl<T>::SetPreWrapMode(int mode)
{
    m_PreInfinity = InfinityFromWrapMode(mode);
    InvalidateCurveCache();
}

template<class T>
void AnimationCurveTpl<T>::SetPostWrapMode(int mode)
{
    m_PostInfinity = InfinityFromWrapMode(mode);
    InvalidateCurveCache();
}

template<class T>
int AnimationCurveTpl<T>::GetPreWrapMode() const { return WrapModeFromInfinity(m_PreInfinity); }
template<class T>
int AnimationCurveTpl<T>::GetPostWrapMode() const { return WrapModeFromInfinity(m_PostInfinity); }

// Replaces the keys in the given order without sorting, so the caller must pass them ascending in
// time. The infinity modes are kept.
template<class T>
void AnimationCurveTpl<T>::Assign(const Keyframe* keys, int count)
{
    m_Curve.assign(keys, keys + count);
    InvalidateCurveCache();
}

// Stretches the curve in time and keeps its values: at factor 2 a slope of 4 becomes 2, as the
// same rise takes twice as long. The factor must be positive, since a negative one would reverse
// the key order and zero would divide the slopes by zero.
template<class T>
void ScaleCurveTime(AnimationCurveTpl<T>& curve, float factor)
{
    for (auto& key : curve.GetKeys())
    {
        key.time *= factor;
        key.inSlope = key.inSlope / factor;
        key.outSlope = key.outSlope / factor;
    }
    curve.InvalidateCurveCache();
}

// The templates are defined in this source file, so other sources can link only against what is
// instantiated here. A new value type or transfer class needs its own entry.
#define VEZER_INSTANTIATE_CURVE(T) \
    template struct KeyframeTpl<T>; \
    template class AnimationCurveTpl<T>; \
    template void KeyframeTpl<T>::Transfer(BinaryReadTransfer&); \
    template void KeyframeTpl<T>::Transfer(BinaryWriteTransfer&); \
    template void KeyframeTpl<T>::Transfer(TypeTreeTransfer&); \
    template void KeyframeTpl<T>::Transfer(PPtrRemapTransfer&); \
    template void AnimationCurveTpl<T>::Transfer(BinaryReadTransfer&); \
    template void AnimationCurveTpl<T>::Transfer(BinaryWriteTransfer&); \
    template void AnimationCurveTpl<T>::Transfer(TypeTreeTransfer&); \
    template void AnimationCurveTpl<T>::Transfer(PPtrRemapTransfer&); \
    template void ScaleCurveTime(AnimationCurveTpl<T>&, float); \
    template T EvaluateCache<T>(const AnimationCurveTpl<T>::Cache&, float);

VEZER_INSTANTIATE_CURVE(float)
VEZER_INSTANTIATE_CURVE(Vector3f)
VEZER_INSTANTIATE_CURVE(Quaternionf)
