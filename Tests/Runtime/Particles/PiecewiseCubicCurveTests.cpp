/*
 * Checks the piecewise cubic form of animation curves and its two-cubic variant: building segments
 * from keys, integrating once or twice, finding the range of an integral, and solving for cubic
 * roots. A curve is built first, then integrated in place, and only then evaluated, with the
 * evaluator that belongs to that integration. Small cases are checked against values worked out by
 * hand, the wavy ones against numeric integration or dense sampling, which share no code with the
 * integration under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ParticleCurveSupport.h"
#include "Runtime/Particles/ParticleSystem/PiecewiseCubicCurve.h"

namespace
{
// A curve with slopes, so that its segments are real cubics.
AnimationCurve WavyCurve()
{
    AnimationCurve curve = CurveWithKeys({{0.0f, 1.0f}, {0.3f, -2.0f}, {0.6f, 0.5f}, {0.9f, 3.0f}});
    curve.GetKey(1).inSlope = curve.GetKey(1).outSlope = 4.0f;
    curve.GetKey(2).inSlope = curve.GetKey(2).outSlope = -6.0f;
    return curve;
}

// The integral and double integral from 0 to t of the curve times scale, by Simpson's rule.
void Quadrature(AnimationCurve curve, float scale, float t, double& single, double& twice)
{
    const int n = 2000;
    const double h = double(t) / n;
    std::vector<double> inner(n + 1, 0.0);
    single = 0.0;
    double previous = curve.EvaluateCurve(0.0f) * scale;
    for (int i = 1; i <= n; ++i)
    {
        const double mid = curve.EvaluateCurve(float((i - 0.5) * h)) * scale;
        const double right = curve.EvaluateCurve(float(i * h)) * scale;
        // Simpson's rule weighs the two ends and the middle of a step 1 : 4 : 1. The right end is
        // carried over as the next left end, so it is evaluated once.
        single += h / 6.0 * (previous + 4.0 * mid + right);
        inner[i] = single;
        previous = right;
    }
    // The second integral uses the trapezoid rule, because the running integral is known only at
    // the ends of the steps. It needs inner[0] = 0, the integral over no time.
    twice = 0.0;
    for (int i = 1; i <= n; ++i)
        twice += h * 0.5 * (inner[i - 1] + inner[i]);
}
} // namespace

TEST(PiecewiseCubicCurveTest, BuildsSegmentsFromTheKeysWithConstantEnds)
{
    PiecewiseCubicCurve curve;
    BuildPiecewiseCubicCurve(curve, CurveWithKeys({{0.25f, 2.0f}, {0.75f, 4.0f}}), 1.0f);
    ASSERT_EQ(3, curve.segmentCount);
    // Keys at 0.25 and 0.75 give three segments: a constant 2 before the first key, the cubic
    // between the keys, and a constant 4 after the last, which runs to 1.01 so that time 1 lies
    // inside a segment. Coefficient 3 is the constant term and 0 the cubic one, with time counted
    // from the segment's start.
    EXPECT_EQ(0.25f, curve.end[0]);
    EXPECT_EQ(0.75f, curve.end[1]);
    EXPECT_EQ(1.01f, curve.end[2]);
    EXPECT_EQ(2.0f, curve.coefficients[0][3]);
    EXPECT_EQ(0.0f, curve.coefficients[0][0]);
    EXPECT_EQ(2.0f, curve.coefficients[1][3]) << "the key segment starts at the first key's value";
    EXPECT_EQ(4.0f, curve.coefficients[2][3]);

    // One key: a constant, its integral value x t (scale 2 applies).
    BuildPiecewiseCubicCurve(curve, CurveWithKeys({{0.4f, 3.0f}}), 2.0f);
    ASSERT_EQ(1, curve.segmentCount);
    IntegratePiecewise(curve);
    EXPECT_FLOAT_EQ(6.0f * 0.7f, EvaluateIntegratedPiecewise(curve, 0.7f));

    BuildPiecewiseCubicCurve(curve, AnimationCurve(), 5.0f);
    IntegratePiecewise(curve);
    EXPECT_EQ(0.0f, EvaluateIntegratedPiecewise(curve, 0.5f)) << "no keys is 0";
    EXPECT_EQ(1.0f, EvaluateIntegratedPiecewise(curve, 1.5f)) << "past the last segment the forms answer 1";

    // A constant 3: integral 1.5 and double integral 0.375 at 0.5.
    PiecewiseCubicCurve once, twice;
    BuildPiecewiseCubicCurve(once, CurveWithKeys({{0.0f, 3.0f}, {1.0f, 3.0f}}), 1.0f);
    // The copy has to be made before either integration, since both replace the coefficients of
    // the curve they are given. By hand the results are 3 x 0.5 = 1.5 and 3 x 0.5^2 / 2 = 0.375.
    twice = once;
    IntegratePiecewise(once);
    DoubleIntegratePiecewise(twice);
    EXPECT_FLOAT_EQ(1.5f, EvaluateIntegratedPiecewise(once, 0.5f));
    EXPECT_FLOAT_EQ(0.375f, EvaluateDoubleIntegratedPiecewise(twice, 0.5f));
}

// Both forms of both kinds against numeric integration of the curve they came from.
TEST(PiecewiseCubicCurveTest, IntegralsMatchQuadrature)
{
    struct Case
    {
        const char* name;
        AnimationCurve curve;
        float scale;
    };
    const Case cases[] = {
        {"four keys with slopes", WavyCurve(), 1.5f},
        {"keys inside the interval", CurveWithKeys({{0.2f, -1.0f}, {0.5f, 2.0f}, {0.8f, 0.0f}}), 1.0f},
        {"three keys over [0, 1]", CurveWithKeys({{0.0f, 0.0f}, {0.4f, 2.0f}, {1.0f, -1.0f}}), -2.0f},
    };
    for (const Case& c : cases)
    {
        PiecewiseCubicCurve once, twice;
        BuildPiecewiseCubicCurve(once, c.curve, c.scale);
        twice = once;
        IntegratePiecewise(once);
        DoubleIntegratePiecewise(twice);
        CubicSplitCurve splitOnce, splitTwice;
        // Not every curve fits into two cubics. The split results are therefore compared only if
        // the build succeeded.
        const bool split = BuildCubicSplitCurve(splitOnce, c.curve, c.scale);
        splitTwice = splitOnce;
        IntegrateSplitCurve(splitOnce);
        DoubleIntegrateSplitCurve(splitTwice);
        // The times fall on keys, between keys and in the constant ends. In the second case the
        // first key is at 0.2, so at 0.1 the curve is still -1, the integral -0.1 and the double
        // integral -0.005.
        for (float t : {0.1f, 0.3f, 0.45f, 0.6f, 0.95f, 1.0f})
        {
            double single, doubled;
            Quadrature(c.curve, c.scale, t, single, doubled);
            EXPECT_NEAR(single, EvaluateIntegratedPiecewise(once, t), 1e-4) << c.name << " at " << t;
            EXPECT_NEAR(doubled, EvaluateDoubleIntegratedPiecewise(twice, t), 1e-4) << c.name << " at " << t;
            if (split)
            {
                EXPECT_NEAR(single, EvaluateIntegratedSplit(splitOnce, t), 1e-4) << c.name << " (two cubics) at " << t;
                EXPECT_NEAR(doubled, EvaluateDoubleIntegratedSplit(splitTwice, t), 1e-4) << c.name << " (two cubics) at " << t;
            }
        }
    }
}

TEST(PiecewiseCubicCurveTest, RangesOfTheIntegralsFindTheTurningPoints)
{
    // -1 everywhere as two cubics: the integral runs from 0 down to -1.
    CubicSplitCurve minusOne;
    ASSERT_TRUE(BuildCubicSplitCurve(minusOne, CurveWithKeys({{0.0f, -1.0f}, {1.0f, -1.0f}}), 1.0f));
    IntegrateSplitCurve(minusOne);
    float min = 0.0f, max = 0.0f;
    IntegratedSplitCurveRange(minusOne, min, max);
    EXPECT_FLOAT_EQ(-1.0f, min);
    EXPECT_FLOAT_EQ(0.0f, max);

    // A velocity that changes sign: the integral's extremes lie inside segments, found by the roots.
    MinMaxCurve velocity;
    velocity.SetState(kMinMaxCurveCurve);
    velocity.GetMaxCurve() = WavyCurve();
    IntegratedMinMaxCurveRange(velocity, min, max);
    PiecewiseCubicCurve integral;
    BuildPiecewiseCubicCurve(integral, WavyCurve(), 1.0f);
    IntegratePiecewise(integral);
    float sampledMin = 0.0f, sampledMax = 0.0f;
    // The samples go up to 1.01, the end of the last segment, in steps of 0.001. Both extremes
    // start from 0 because the integral is 0 at time 0.
    for (int i = 0; i <= 1010; ++i)
    {
        const float v = EvaluateIntegratedPiecewise(integral, float(i) * 0.001f);
        sampledMin = std::min(sampledMin, v);
        sampledMax = std::max(sampledMax, v);
    }
    EXPECT_NEAR(sampledMin, min, 1e-4);
    EXPECT_NEAR(sampledMax, max, 1e-4);
    EXPECT_LT(min, EvaluateIntegratedPiecewise(integral, 1.0f)) << "the minimum is a turning point, not an end";

    // The double integral of a constant -2 is sampled: t^2 at t = 1 gives -1.
    velocity.GetMaxCurve() = CurveWithKeys({{0.0f, -2.0f}, {1.0f, -2.0f}});
    // This range ends at time 1: taken to 1.01 the minimum would be -1.0201, far outside the
    // tolerance. The maximum is exactly 0, the value at time 0.
    DoubleIntegratedMinMaxCurveRange(velocity, min, max);
    EXPECT_NEAR(-1.0f, min, 1e-5);
    EXPECT_EQ(0.0f, max);
}

TEST(PiecewiseCubicCurveTest, CubicRootsTable)
{
    struct Case
    {
        float a, b, c, d;
        std::vector<float> roots;
    };
    // The coefficients run from the cubic term down to the constant. Leading zeros make the
    // equation a quadratic, a line or a constant, and the constant 5 has no root. Repeated roots
    // are listed as often as they occur: x^2 - 2x + 1 gives 1 twice and x^3 gives 0 three times.
    // 2x^3 - 16 has one real root, 2.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 5.0f, {}},
        {0.0f, 0.0f, 2.0f, -1.0f, {0.5f}},
        {0.0f, 1.0f, 0.0f, 1.0f, {}},
        {0.0f, 1.0f, -2.0f, 1.0f, {1.0f, 1.0f}},
        {0.0f, 2.0f, -2.0f, -4.0f, {-1.0f, 2.0f}},
        {1.0f, -6.0f, 11.0f, -6.0f, {1.0f, 2.0f, 3.0f}},
        {2.0f, 0.0f, 0.0f, -16.0f, {2.0f}},
        {1.0f, 0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
        {-1.0f, 0.0f, 4.0f, 0.0f, {-2.0f, 0.0f, 2.0f}},
    };
    for (const Case& c : cases)
    {
        float roots[3];
        const int count = CubicRoots(c.a, c.b, c.c, c.d, roots);
        std::vector<float> found(roots, roots + count);
        // The roots come in no promised order, so they are sorted before the comparison. The size
        // assertion then keeps the loop from reading past the shorter list.
        std::sort(found.begin(), found.end());
        ASSERT_EQ(c.roots.size(), found.size()) << c.a << " " << c.b << " " << c.c << " " << c.d;
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(c.roots[i], found[i], 1e-3) << c.a << " " << c.b << " " << c.c << " " << c.d;
    }
}
