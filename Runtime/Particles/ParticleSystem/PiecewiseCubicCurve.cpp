/*
 * Turns animation curves into runs of cubics, integrates them once or twice in place, and
 * evaluates or bounds the result over time. A curve is built first, then passed to exactly one of
 * the integrating functions, and from then on read only by the evaluator of the same order,
 * because integration overwrites the coefficients with rescaled ones. The two-segment split form
 * and the piecewise form go through the same steps, and the range functions at the end pick
 * whichever form the curve offers. Coefficients run from the cube term at index 0 to the constant
 * at index 3, in time local to the segment.
 */
#include "Runtime/Particles/ParticleSystem/PiecewiseCubicCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kCubicLeadingMinimum = double(0.0001f);
constexpr float kQuadraticMinimum = 1e-5f;
constexpr int kDoubleIntegralSamples = 20;
constexpr float kDoubleIntegralSampleStep = 0.05f;

// The roots of b x^2 + c x + d = 0 appended at roots[count]; the new count.
int QuadraticRoots(float b, float c, float d, float* roots, int count)
{
    // Dividing by a tiny b would blow up, so the equation is taken as linear; when c is tiny too,
    // nothing is appended.
    if (std::fabs(b) < kQuadraticMinimum)
    {
        if (std::fabs(c) > kQuadraticMinimum)
            roots[count++] = -d / c;
        return count;
    }
    const float disc = c * c - 4.0f * b * d;
    if (disc < 0.0f)
        return count;
    const float root = std::sqrt(disc);
    // A zero discriminant appends the same root twice.
    roots[count++] = (root - c) * 0.5f / b;
    roots[count++] = (-c - root) * 0.5f / b;
    return count;
}

void Include(float v, float& min, float& max)
{
    min = std::min(min, v);
    max = std::max(max, v);
}

// Widens [min, max] by the integrated values at the turning points of segment s (the cubic before
// integration, its integrated coefficients given) inside [start, end), then at end.
template<class Evaluate>
void WidenBySegment(const float* s, float start, float end, Evaluate evaluate, float& min, float& max)
{
    float roots[3];
    // The factors 4, 3 and 2 undo those of the integration. That restores the original cubic,
    // which is the derivative of the integral, so its roots are the turning points.
    const int count = CubicRoots(4.0f * s[0], 3.0f * s[1], 2.0f * s[2], s[3], roots);
    for (int i = 0; i < count; ++i)
        if (start <= start + roots[i] && start + roots[i] < end)
            Include(evaluate(start + roots[i]), min, max);
    // The value at start is left out: it is the end of the segment before or, for the first
    // segment, the 0 from which MinMaxCurveIntegralRange starts.
    Include(evaluate(end), min, max);
}

template<class Evaluate>
void SampledRange(Evaluate evaluate, float& min, float& max)
{
    // The turning points of a double integral are roots of a quartic, beyond CubicRoots, so the
    // range comes from 20 samples. Time 0 is skipped because the integral is 0 there.
    float t = 0.0f;
    for (int i = 0; i < kDoubleIntegralSamples; ++i)
    {
        t += kDoubleIntegralSampleStep;
        Include(evaluate(t), min, max);
    }
}

// The full-length integral of one cubic of length L before integration.
float SegmentIntegral(const float* s, float L) { return L * (s[3] + L * (s[2] * 0.5f + L * (s[1] / 3.0f + L * s[0] * 0.25f))); }

void Scale(float* s, float a, float b, float c, float d)
{
    s[0] *= a;
    s[1] *= b;
    s[2] *= c;
    s[3] *= d;
}

// The integration cache from the coefficients before any transform.
void FillIntegrationCache(PiecewiseCubicCurve& curve)
{
    // Entry k is the integral from 0 to the start of segment k. A constant 2 that ends at 0.5
    // gives entry 1 the value 1. The last segment's own integral is never needed.
    curve.integrationCache[0] = 0.0f;
    for (int k = 1; k < curve.segmentCount; ++k)
    {
        const float L = curve.end[k - 1] - (k >= 2 ? curve.end[k - 2] : 0.0f);
        curve.integrationCache[k] = curve.integrationCache[k - 1] + SegmentIntegral(curve.coefficients[k - 1], L);
    }
}

// The first segment k with t <= its end, and the local time x in it; false past the last (or NaN).
bool SegmentAt(const PiecewiseCubicCurve& curve, float t, int& k, float& x)
{
    for (k = 0; k < curve.segmentCount; ++k)
        if (t <= curve.end[k])
        {
            x = t - (k >= 1 ? curve.end[k - 1] : 0.0f);
            return true;
        }
    return false;
}
} // namespace

void BuildPiecewiseCubicCurve(PiecewiseCubicCurve& target, const AnimationCurve& curve, float scale)
{
    target = PiecewiseCubicCurve{};
    target.segmentCount = 1;
    target.end[0] = PiecewiseCubicCurve::kLastEnd;
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return;
    if (keys == 1)
    {
        // Scaled here because this return skips the scaling loop at the end.
        target.coefficients[0][3] = scale * curve.GetKey(0).value;
        return;
    }
    int k = 0;
    // A first key after time 0 gets a constant lead-in segment. Keys at 0.2 and 0.7 thus give
    // three segments: a constant up to 0.2, a cubic up to 0.7 and a constant for the rest.
    if (curve.GetKey(0).time != 0.0f)
    {
        target.coefficients[k][3] = curve.GetKey(0).value;
        target.end[k++] = curve.GetKey(0).time;
    }
    AnimationCurve::Cache cache;
    // Keys beyond kMaxSegments are dropped, and the last segment kept is then stretched to
    // kLastEnd.
    for (int i = 0; i + 1 < keys && k < PiecewiseCubicCurve::kMaxSegments; ++i)
    {
        curve.CalculateCacheData(cache, i, i + 1, 0.0f);
        std::copy(cache.coeff, cache.coeff + 4, target.coefficients[k]);
        target.end[k++] = curve.GetKey(i + 1).time;
    }
    if (curve.GetKey(keys - 1).time != 1.0f && k < PiecewiseCubicCurve::kMaxSegments)
    {
        target.coefficients[k][3] = curve.GetKey(keys - 1).value;
        target.end[k++] = 1.0f;
    }
    target.segmentCount = k;
    target.end[k - 1] = PiecewiseCubicCurve::kLastEnd;
    for (int s = 0; s < k; ++s)
        Scale(target.coefficients[s], scale, scale, scale, scale);
}

void BuildPiecewisePair(PiecewiseCubicCurve& max, PiecewiseCubicCurve& min, const MinMaxCurve& curve)
{
    const int state = curve.GetState();
    BuildPiecewiseCubicCurve(max, curve.GetMaxCurve(), curve.GetScalar());
    // In the other states the minimum is built from the maximum curve, so callers can treat every
    // curve as a pair.
    const bool twoCurves = state == kMinMaxCurveTwoCurves || state == kMinMaxCurveTwoScalars;
    BuildPiecewiseCubicCurve(min, twoCurves ? curve.GetMinCurve() : curve.GetMaxCurve(), curve.GetScalar());
}

void IntegratePiecewise(PiecewiseCubicCurve& curve)
{
    // Has to run before the scaling, as SegmentIntegral expects the coefficients before
    // integration.
    FillIntegrationCache(curve);
    // The integral of a x^3 is a/4 x^4 and so on down to d x; the evaluator multiplies by the
    // missing x.
    for (int k = 0; k < curve.segmentCount; ++k)
        Scale(curve.coefficients[k], 0.25f, 1.0f / 3.0f, 0.5f, 1.0f);
}

void DoubleIntegratePiecewise(PiecewiseCubicCurve& curve)
{
    FillIntegrationCache(curve);
    // Integrating twice turns a x^3 into a/20 x^5 and d into d/2 x^2; the evaluator supplies the
    // common x^2.
    for (int k = 0; k < curve.segmentCount; ++k)
        Scale(curve.coefficients[k], 1.0f / 20.0f, 1.0f / 12.0f, 1.0f / 6.0f, 0.5f);
    curve.doubleIntegrationCache[0] = 0.0f;
    for (int k = 0; k + 1 < curve.segmentCount; ++k)
    {
        const float L = curve.end[k] - (k >= 1 ? curve.end[k - 1] : 0.0f);
        const float* s = curve.coefficients[k];
        // The last term is the first integral carried into the segment, which grows linearly over
        // its length. For a constant 2 up to 0.5, s[3] is now 1 and entry 1 becomes 0.25.
        curve.doubleIntegrationCache[k + 1] =
            curve.doubleIntegrationCache[k] + L * L * (s[3] + L * (s[2] + L * (s[1] + L * s[0]))) + curve.integrationCache[k] * L;
    }
}

float EvaluateIntegratedPiecewise(const PiecewiseCubicCurve& curve, float t)
{
    int k;
    float x;
    // Past the last end, or for NaN, the result is a fixed 1, not an extrapolation.
    if (!SegmentAt(curve, t, k, x))
        return 1.0f;
    const float* s = curve.coefficients[k];
    return curve.integrationCache[k] + x * (s[3] + x * (s[2] + x * (s[1] + x * s[0])));
}

float EvaluateDoubleIntegratedPiecewise(const PiecewiseCubicCurve& curve, float t)
{
    int k;
    float x;
    if (!SegmentAt(curve, t, k, x))
        return 1.0f;
    const float* s = curve.coefficients[k];
    return curve.doubleIntegrationCache[k] + curve.integrationCache[k] * x + x * x * (s[3] + x * (s[2] + x * (s[1] + x * s[0])));
}

void IntegrateSplitCurve(CubicSplitCurve& curve)
{
    // No cache is needed: past the split the evaluator holds the first segment at its full length,
    // which yields its whole integral.
    Scale(curve.segment0, 0.25f, 1.0f / 3.0f, 0.5f, 1.0f);
    Scale(curve.segment1, 0.25f, 1.0f / 3.0f, 0.5f, 1.0f);
}

void DoubleIntegrateSplitCurve(CubicSplitCurve& curve)
{
    // Taken before the scaling, which would spoil it; the evaluator uses it as the slope carried
    // past the split.
    curve.integral0 = SegmentIntegral(curve.segment0, curve.split);
    Scale(curve.segment0, 1.0f / 20.0f, 1.0f / 12.0f, 1.0f / 6.0f, 0.5f);
    Scale(curve.segment1, 1.0f / 20.0f, 1.0f / 12.0f, 1.0f / 6.0f, 0.5f);
}

float EvaluateIntegratedSplit(const CubicSplitCurve& curve, float t)
{
    // At a split of 0.5, t = 0.8 gives y0 = 0.5 and y1 = 0.3, while t = 0.3 gives 0.3 and 0, so
    // the second segment adds nothing before the split.
    const float y0 = std::min(t, curve.split);
    const float y1 = std::max(t - curve.split, 0.0f);
    const float* s0 = curve.segment0;
    const float* s1 = curve.segment1;
    return y0 * (s0[3] + y0 * (s0[2] + y0 * (s0[1] + y0 * s0[0]))) + y1 * (s1[3] + y1 * (s1[2] + y1 * (s1[1] + y1 * s1[0])));
}

float EvaluateDoubleIntegratedSplit(const CubicSplitCurve& curve, float t)
{
    const float y0 = std::min(t, curve.split);
    const float y1 = std::max(t - curve.split, 0.0f);
    const float* s0 = curve.segment0;
    const float* s1 = curve.segment1;
    // For a constant 2 split at 0.5, t = 1 gives 0.25 + 0.25 + 1 x 0.5 = 1, the expected 2 t^2 /
    // 2.
    return y0 * y0 * (s0[3] + y0 * (s0[2] + y0 * (s0[1] + y0 * s0[0]))) +
           y1 * y1 * (s1[3] + y1 * (s1[2] + y1 * (s1[1] + y1 * s1[0]))) + curve.integral0 * y1;
}

void IntegratedSplitCurveRange(const CubicSplitCurve& curve, float& min, float& max)
{
    // The curve must already be integrated, and min and max must hold a starting range, since they
    // are only widened.
    auto evaluate = [&](float t) { return EvaluateIntegratedSplit(curve, t); };
    WidenBySegment(curve.segment0, 0.0f, curve.split, evaluate, min, max);
    WidenBySegment(curve.segment1, curve.split, 1.0f, evaluate, min, max);
}

void IntegratedPiecewiseCurveRange(const PiecewiseCubicCurve& curve, float& min, float& max)
{
    auto evaluate = [&](float t) { return EvaluateIntegratedPiecewise(curve, t); };
    for (int k = 0; k < curve.segmentCount; ++k)
        WidenBySegment(curve.coefficients[k], k == 0 ? 0.0f : curve.end[k - 1], curve.end[k], evaluate, min, max);
}

namespace
{
// The two forms' operations by overload, so that one walk serves both.
void Integrate(CubicSplitCurve& c) { IntegrateSplitCurve(c); }
void Integrate(PiecewiseCubicCurve& c) { IntegratePiecewise(c); }
void DoubleIntegrate(CubicSplitCurve& c) { DoubleIntegrateSplitCurve(c); }
void DoubleIntegrate(PiecewiseCubicCurve& c) { DoubleIntegratePiecewise(c); }
void IntegratedRange(const CubicSplitCurve& c, float& min, float& max) { IntegratedSplitCurveRange(c, min, max); }
void IntegratedRange(const PiecewiseCubicCurve& c, float& min, float& max) { IntegratedPiecewiseCurveRange(c, min, max); }
float EvaluateDouble(const CubicSplitCurve& c, float t) { return EvaluateDoubleIntegratedSplit(c, t); }
float EvaluateDouble(const PiecewiseCubicCurve& c, float t) { return EvaluateDoubleIntegratedPiecewise(c, t); }

// Widens [min, max] by the integrated (or double-integrated, sampled) form of the curve.
template<class Form>
void WidenByIntegral(Form c, bool doubled, float& min, float& max)
{
    if (!doubled)
    {
        // c is a copy, so integrating in place leaves the caller's curve as it was.
        Integrate(c);
        IntegratedRange(c, min, max);
        return;
    }
    DoubleIntegrate(c);
    SampledRange([&](float t) { return EvaluateDouble(c, t); }, min, max);
}

// The range of both curves' integrals.
void MinMaxCurveIntegralRange(const MinMaxCurve& curve, bool doubled, float& min, float& max)
{
    // Both integrals are 0 at time 0, so the range always contains 0: a constant 2 gives [0, 2]
    // and a constant -2 gives [-2, 0].
    min = max = 0.0f;
    if (curve.FastCurvesValid())
    {
        WidenByIntegral(curve.GetMaxFast(), doubled, min, max);
        WidenByIntegral(curve.GetMinFast(), doubled, min, max);
        return;
    }
    PiecewiseCubicCurve high, low;
    BuildPiecewisePair(high, low, curve);
    WidenByIntegral(high, doubled, min, max);
    WidenByIntegral(low, doubled, min, max);
}
} // namespace

void IntegratedMinMaxCurveRange(const MinMaxCurve& curve, float& min, float& max) { MinMaxCurveIntegralRange(curve, false, min, max); }

void DoubleIntegratedMinMaxCurveRange(const MinMaxCurve& curve, float& min, float& max) { MinMaxCurveIntegralRange(curve, true, min, max); }

int CubicRoots(float a, float b, float c, float d, float roots[3])
{
    // Negated so that a NaN leading coefficient also takes the quadratic path.
    if (!(std::fabs(double(a)) >= kCubicLeadingMinimum))
        return QuadraticRoots(b, c, d, roots, 0);
    const double A = a, B = b, C = c, D = d;
    // Substituting x = y - f removes the square term and leaves y^3 + 3 g y + 2 h = 0; the sign of
    // disc then tells whether one root formula or the cosine form applies.
    const double f = B / A / 3.0;
    const double e = C / A;
    const double g = e / 3.0 - f * f;
    const double h = f * f * f - e * f / 2.0 + (D / A) / 2.0;
    const double disc = g * g * g + h * h;
    double root;
    if (disc >= 0.0)
    {
        const double s = std::sqrt(disc) - h;
        const double u = s > 0.0 ? std::cbrt(s) : -std::cbrt(-s);
        // u is 0 only for a triple root (g = h = 0), which is -f.
        root = u != 0.0 ? u - g / u - f : -f;
    }
    else
    {
        // A negative disc requires g < 0 and |h| < rho, so the square root is real and the
        // argument of acos lies within [-1, 1].
        const double rho = std::sqrt(-g * g * g);
        const double theta = std::acos(-h / rho);
        const double u = std::cbrt(rho);
        root = (u - g / u) * std::cos(theta / 3.0) - f;
    }
    const float r = float(root);
    roots[0] = r;
    // Dividing the cubic by (x - r) leaves this quadratic, which yields the other real roots. For
    // x^3 - x, r is 1 and x^2 + x = 0 adds 0 and -1, so the roots come unsorted.
    return QuadraticRoots(a, a * r + b, r * b + c + a * r * r, roots, 1);
}
