#pragma once

// The animatable float of the particle modules: a constant, a curve over the particle's normalised
// age, a random value between two curves or between two constants. Next to its curves it keeps two
// "fast" forms, each curve times the scalar as at most two cubics, which the per-particle loops
// evaluate without the keyframe search. Stored as "MinMaxCurve".
//
// Evaluation through the fast curves only reads; evaluation through the curves refills their
// segment caches, so one curve is evaluated by one thread at a time (its own system's job).

#include <cstdint>

#include "Runtime/Animation/AnimationCurve.h"

enum MinMaxCurveState
{
    kMinMaxCurveScalar = 0,
    kMinMaxCurveCurve = 1,
    kMinMaxCurveTwoCurves = 2,
    kMinMaxCurveTwoScalars = 3,
};

// A curve over [0, 1] as two cubics ((a·x + b)·x + c)·x + d: segment 0 at x = t up to the split
// time (inclusive), segment 1 at x = t - split after it.
struct CubicSplitCurve
{
    float segment0[4] = {};
    float segment1[4] = {};
    float split = 1.0f;
    // The integral of segment 0 over [0, split]; written by the integration forms only.
    float integral0 = 0.0f;

    float Evaluate(float t) const
    {
        if (split < t)
        {
            const float x = t - split;
            return ((segment1[0] * x + segment1[1]) * x + segment1[2]) * x + segment1[3];
        }
        return ((segment0[0] * t + segment0[1]) * t + segment0[2]) * t + segment0[3];
    }
};

// False (target unchanged) unless the curve has at most 3 keys and, with 2 or more, its first key
// lies within 1e-4 of time 0 and its last within 1e-4 of time 1; otherwise the curve times scale.
bool BuildCubicSplitCurve(CubicSplitCurve& target, const AnimationCurve& curve, float scale);

class MinMaxCurve
{
public:
    DECLARE_SERIALIZE_NO_PPTR(MinMaxCurve)

    // State 0, scalar 1, max curve 1 and min curve 0 over [0, 1] (clamped), fast curves built but
    // not yet marked valid.
    MinMaxCurve();

    float GetScalar() const { return m_Scalar; }
    // Whoever changes the scalar rebuilds the fast curves (RebuildMinMaxCurve).
    void SetScalar(float scalar) { m_Scalar = scalar; }
    int GetState() const { return m_MinMaxState; }
    void SetState(int state) { m_MinMaxState = int16_t(state); }
    bool FastCurvesValid() const { return m_FastCurvesValid; }
    AnimationCurve& GetMaxCurve() { return m_MaxCurve; }
    AnimationCurve& GetMinCurve() { return m_MinCurve; }
    const AnimationCurve& GetMaxCurve() const { return m_MaxCurve; }
    const AnimationCurve& GetMinCurve() const { return m_MinCurve; }
    const CubicSplitCurve& GetMaxFast() const { return m_MaxFast; }
    const CubicSplitCurve& GetMinFast() const { return m_MinFast; }

private:
    friend bool RebuildMinMaxCurve(MinMaxCurve& curve);

    CubicSplitCurve m_MaxFast;
    CubicSplitCurve m_MinFast;
    float m_Scalar = 1.0f;
    int16_t m_MinMaxState = kMinMaxCurveScalar;
    bool m_FastCurvesValid = false;
    AnimationCurve m_MaxCurve;
    AnimationCurve m_MinCurve;
};

// The value at normalised time t with random r in [0, 1]: the scalar (state 0), lerp of the two
// first-key values times the scalar (state 3), else through the fast curves when valid, else
// through the curves.
float EvaluateMinMaxCurve(MinMaxCurve& curve, float t, float r);
// Rebuilds both fast curves from the curves and the scalar; true when both were built. Does not
// store the result (only a stream read marks the fast curves valid).
bool RebuildMinMaxCurve(MinMaxCurve& curve);

// (min, max) of the value over t in [0, 1]: the max curve's range, widened by the min curve's in
// states 2 and 3, both ends times the scalar (not swapped for a negative scalar).
void MinMaxCurveValueRange(const MinMaxCurve& curve, float& min, float& max);
// The upper end of MinMaxCurveValueRange.
float MinMaxCurveMaximum(const MinMaxCurve& curve);
// Whether the curve(s) fit a piecewise cubic of at most 8 segments: its key count, plus 1 when the
// last key is not at exactly 1, minus 1 when the first is at exactly 0, below 9; both curves in
// states 2 and 3.
bool MinMaxCurveFitsPiecewise(const MinMaxCurve& curve);
// Replaces the curve's keys by (0, v) and (1, v) with zero slopes and builds the fast curve with
// scale 1.
void MakeConstantCurve(AnimationCurve& curve, CubicSplitCurve& fast, float value);

// A module's value of the curve at x with random r, as the per-particle loops take it: the scalar
// in state 0; through the fast curves when valid (lerp of min and max in states 2 and 3, the max
// otherwise); else through the curves (state 2 lerps the min curve in).
inline float EvaluateModuleCurve(MinMaxCurve& curve, float x, float r)
{
    const int state = curve.GetState();
    if (state == kMinMaxCurveScalar)
        return curve.GetScalar();
    if (curve.FastCurvesValid())
    {
        if (state == kMinMaxCurveTwoCurves || state == kMinMaxCurveTwoScalars)
            return (1.0f - r) * curve.GetMinFast().Evaluate(x) + r * curve.GetMaxFast().Evaluate(x);
        return curve.GetMaxFast().Evaluate(x);
    }
    const float v = curve.GetMaxCurve().EvaluateCurve(x) * curve.GetScalar();
    if (state == kMinMaxCurveTwoCurves)
        return r * v + (1.0f - r) * curve.GetMinCurve().EvaluateCurve(x) * curve.GetScalar();
    return v;
}
