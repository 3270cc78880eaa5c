#pragma once

// The polynomial forms of a MinMaxCurve that the analytic (procedural) mode and the bounds
// integrate: a curve as up to eight cubics over [0, 1.01], and the two-cubic fast curve, each with
// an integrated and a double-integrated form, their evaluation and the range of their values over a
// particle's life. Fixed-size records built on the stack by the callers; the transforms change a
// form in place, so callers integrate copies.

#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"

struct PiecewiseCubicCurve
{
    static constexpr int kMaxSegments = 8;
    // The last segment's end: a little past the end of a life, so that t = 1 lies inside it.
    static constexpr float kLastEnd = 1.01f;

    // Segment k: ((a x + b) x + c) x + d with x = t - end[k - 1] (end[-1] = 0).
    float coefficients[kMaxSegments][4];
    // Entry k: the integral of segments 0 .. k - 1 over their full lengths.
    float integrationCache[kMaxSegments];
    // Entry k: the double integral of segments 0 .. k - 1.
    float doubleIntegrationCache[kMaxSegments];
    float end[kMaxSegments];
    int segmentCount;
};

// The curve times scale; the caller has checked MinMaxCurveFitsPiecewise. No keys give 0, one key
// a constant; a constant segment is added before a first key after 0 and after a last key before 1.
void BuildPiecewiseCubicCurve(PiecewiseCubicCurve& target, const AnimationCurve& curve, float scale);
// max from the max curve; min from the min curve in states 2 and 3, else from the max curve again;
// both times the scalar.
void BuildPiecewisePair(PiecewiseCubicCurve& max, PiecewiseCubicCurve& min, const MinMaxCurve& curve);

// Coefficients (a/4, b/3, c/2, d), the integration cache filled.
void IntegratePiecewise(PiecewiseCubicCurve& curve);
// Coefficients (a/20, b/12, c/6, d/2), both caches filled.
void DoubleIntegratePiecewise(PiecewiseCubicCurve& curve);
// The integral from 0 to t of an integrated form; 1 past the last segment (or for NaN).
float EvaluateIntegratedPiecewise(const PiecewiseCubicCurve& curve, float t);
// The double integral from 0 to t of a double-integrated form; 1 past the last segment.
float EvaluateDoubleIntegratedPiecewise(const PiecewiseCubicCurve& curve, float t);

void IntegrateSplitCurve(CubicSplitCurve& curve);
// Stores segment 0's integral over [0, split] in integral0 first.
void DoubleIntegrateSplitCurve(CubicSplitCurve& curve);
float EvaluateIntegratedSplit(const CubicSplitCurve& curve, float t);
float EvaluateDoubleIntegratedSplit(const CubicSplitCurve& curve, float t);

// Widen [min, max] by the values of an integrated form over its segments: at the turning points
// inside each segment and at each segment's end (1 for the two-cubic form, 1.01 for the other).
void IntegratedSplitCurveRange(const CubicSplitCurve& curve, float& min, float& max);
void IntegratedPiecewiseCurveRange(const PiecewiseCubicCurve& curve, float& min, float& max);
// (min, max) of the integral of the curve (through its fast forms when valid) over t in [0, 1],
// starting from (0, 0); both curves of the pair. The double-integrated range is sampled at 20 points.
void IntegratedMinMaxCurveRange(const MinMaxCurve& curve, float& min, float& max);
void DoubleIntegratedMinMaxCurveRange(const MinMaxCurve& curve, float& min, float& max);

// The real roots of a x^3 + b x^2 + c x + d = 0 into roots, their number (0 to 3) returned;
// unsorted, a double root twice. Below |a| = 0.0001 the quadratic.
int CubicRoots(float a, float b, float c, float d, float roots[3]);
