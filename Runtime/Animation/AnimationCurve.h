#pragma once

// The keyframe curve: keys sorted by time, each with a value and an incoming and an outgoing slope
// (value per second), a cubic Hermite segment between neighbouring keys, and a mode for times
// before the first key and one for times after the last. The float curve is the shared curve
// type (audio rolloff and cutoff, particle modules, clips' float curves, scripts' curves); the
// Vector3 and quaternion variants carry clips' position, scale and rotation curves.
//
// A slope of +infinity marks a step: the segment from key i to key i + 1 holds key i's value when
// key i's outSlope or key i + 1's inSlope is +infinity (-infinity is an ordinary number).
//
// Evaluation keeps the cubic of the segment it used last (one cache for EvaluateCurve, one for
// EvaluateCurveClamp), so one curve is evaluated by one thread at a time and not edited meanwhile.
// Nothing here allocates while evaluating, and nothing reports an error.

#include <cstdint>
#include <limits>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/dynamic_array.h"

// A key: time (seconds of the curve's own time line), value, inSlope, outSlope. The float key is
// four floats, the layout scripts' Keyframe shares (key arrays pass by plain copy).
template<class T>
struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    static const char* GetTypeString() { return "Keyframe"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

using Keyframe = KeyframeTpl<float>;
static_assert(sizeof(Keyframe) == 16);

// A key with that time and value and both slopes 0.
Keyframe MakeKeyframe(float time, float value);

// Infinity modes, the numbers stored in m_PreInfinity and m_PostInfinity.
enum
{
    kInfinityPingPong = 0,
    kInfinityRepeat = 1,
    kInfinityClamp = 2,
};

// The script-facing wrap modes.
enum WrapMode
{
    kWrapDefault = 0,
    kWrapOnce = 1,
    kWrapLoop = 2,
    kWrapPingPong = 4,
    kWrapClampForever = 8,
};

template<class T>
class AnimationCurveTpl
{
public:
    typedef KeyframeTpl<T> Keyframe;

    // One segment's cubic value(t) = ((a·x + b)·x + c)·x + d with x = t - time, answering for
    // time <= t < timeEnd; empty while time is +infinity.
    struct Cache
    {
        int32_t index = 0;
        float time = std::numeric_limits<float>::infinity();
        float timeEnd = 0.0f;
        T coeff[4] = {};
    };

    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    // Version 2: m_Curve (the keys), m_PreInfinity, m_PostInfinity, each node flagged hidden.
    // Reading empties the caches.
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);

    AnimationCurveTpl() : m_Curve(kMemDynamicArray) {}
    explicit AnimationCurveTpl(MemoryLabel label) : m_Curve(label) {}

    // The value at t through the infinity modes; may refill the evaluation cache. No keys give 0,
    // one key its value.
    T EvaluateCurve(float t);
    // The value at t clamped to the key range; may refill the clamp cache. A curve without keys
    // gives the zero value.
    T EvaluateCurveClamp(float t);
    // t mapped into the key range by the infinity modes (at least one key).
    float WrapCurveTime(float t) const;
    // Fills the cache with the segment from key lhs to key rhs, shifted in time by offset.
    void CalculateCacheData(Cache& cache, int lhs, int rhs, float offset) const;

    // Inserts the key at its sorted place; -1 (nothing inserted) when a key has exactly that time.
    // Empties both caches either way.
    int AddCurveKey(const Keyframe& key);
    // Inserts MakeKeyframe(time, value) and recomputes the slopes of it and its neighbours;
    // the index, or -1 when refused.
    int AddKey(float time, float value);
    // Removes the keys [first, end).
    void RemoveKey(int first, int end);
    // Replaces key index (valid) by key; keeps the old time when the new one would crowd a
    // neighbour within 1e-5. The new index, or -1.
    int MoveKey(int index, const Keyframe& key);
    // Recomputes key index's (valid) slopes with the weight as bias.
    void SmoothTangents(int index, float weight);
    void InvalidateCurveCache();

    // Index i of the segment with t_i < t <= t_(i+1) for t strictly inside the key range, else -1.
    int FindSegmentIndex(float t) const;
    // (left key, right key) of the segment holding t, starting the search at hint (-1: none).
    void FindIndexForSampling(int hint, float t, int& lhs, int& rhs) const;
    // (first key time, last key time); (+infinity, -infinity) without keys.
    void GetCurveTimeRange(float& first, float& last) const;

    // The script wrap modes: loop and ping-pong map to their infinity modes, anything else clamps;
    // reading gives 2, 4 or 8. Setting empties the caches.
    void SetPreWrapMode(int mode);
    void SetPostWrapMode(int mode);
    int GetPreWrapMode() const;
    int GetPostWrapMode() const;
    void SetPreInfinity(int mode) { m_PreInfinity = mode; InvalidateCurveCache(); }
    void SetPostInfinity(int mode) { m_PostInfinity = mode; InvalidateCurveCache(); }
    int GetPreInfinity() const { return m_PreInfinity; }
    int GetPostInfinity() const { return m_PostInfinity; }

    int GetKeyCount() const { return int(m_Curve.size()); }
    const Keyframe& GetKey(int index) const { return m_Curve[index]; }
    // Direct key access: whoever changes keys through it empties the caches afterwards.
    Keyframe& GetKey(int index) { return m_Curve[index]; }
    dynamic_array<Keyframe>& GetKeys() { return m_Curve; }
    const dynamic_array<Keyframe>& GetKeys() const { return m_Curve; }
    // The keys replaced by count keys (taken as they come), caches emptied.
    void Assign(const Keyframe* keys, int count);

    const Cache& GetEvaluationCache() const { return m_Cache; }
    const Cache& GetClampCache() const { return m_ClampCache; }

private:
    T EvaluateCurveWithoutCache(float t) const;

    Cache m_Cache;
    Cache m_ClampCache;
    dynamic_array<Keyframe> m_Curve;
    int32_t m_PreInfinity = kInfinityClamp;
    int32_t m_PostInfinity = kInfinityClamp;
};

using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVec3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuat = AnimationCurveTpl<Quaternionf>;

// Every key's time multiplied by factor, both slopes divided by it; caches emptied.
template<class T>
void ScaleCurveTime(AnimationCurveTpl<T>& curve, float factor);

// The cubic of a cache at time t.
template<class T>
T EvaluateCache(const typename AnimationCurveTpl<T>::Cache& cache, float t);
