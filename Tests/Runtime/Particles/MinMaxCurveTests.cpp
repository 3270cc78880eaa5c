/*
 * Checks how particle curves and gradients are evaluated in each of their states, and that the
 * quicker forms built from them give the same values. The plain key evaluation is the reference: a
 * split cubic or a sampled gradient is built from the keys, then both are read at a row of times
 * and compared within a small tolerance. A built form does not follow later key changes, so the
 * tests build again after each edit. Other cases cover value ranges, the limit on piecewise
 * segments and the packed colour blend that the gradient states with two ends rely on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/MinMaxGradient.h"
#include "ParticleCurveSupport.h"

namespace
{
TEST(MinMaxCurveTest, EvaluatesEachStateOfTheDefaultCurve)
{
    MinMaxCurve curve;
    EXPECT_FALSE(curve.FastCurvesValid()) << "only a stream read marks the fast curves valid";
    EXPECT_EQ(1.0f, EvaluateMinMaxCurve(curve, 0.3f, 0.7f));
    curve.SetState(kMinMaxCurveCurve);
    EXPECT_EQ(1.0f, EvaluateMinMaxCurve(curve, 0.3f, 0.7f));
    curve.SetState(kMinMaxCurveTwoCurves);
    EXPECT_FLOAT_EQ(0.7f, EvaluateMinMaxCurve(curve, 0.3f, 0.7f)) << "between min curve 0 and max curve 1";

    // State 3 blends the first keys' values times the scalar: min 2, max 4, scalar 0.5 give 1 + r.
    curve.SetState(kMinMaxCurveTwoScalars);
    curve.GetMinCurve() = CurveWithKeys({{0.0f, 2.0f}, {1.0f, 2.0f}});
    curve.GetMaxCurve() = CurveWithKeys({{0.0f, 4.0f}, {1.0f, 4.0f}});
    curve.SetScalar(0.5f);
    // The time 0.9 plays no part in this state. For r = 0.25 the blend is 2 + 0.25 * 2 = 2.5,
    // times 0.5 gives 1.25.
    for (float r : {0.0f, 0.25f, 1.0f})
        EXPECT_FLOAT_EQ(1.0f + r, EvaluateMinMaxCurve(curve, 0.9f, r));
}

// Which curves the two-cubic form holds; the rest evaluate through the keys.
TEST(MinMaxCurveTest, FastCurvesFitAtMostThreeKeysSpanningTheUnitInterval)
{
    struct Case
    {
        const char* what;
        AnimationCurve curve;
        bool fits;
    };
    // Two cubics cover two segments, hence three keys at most; four keys make three segments. The
    // outer keys must sit at 0 and 1, with 1e-4 to spare, and 0.00005 and 0.99995 are each half of
    // that away. A single key is constant, so its time does not matter, and no key at all counts
    // as a constant 0.
    const Case cases[] = {
        {"three keys", CurveWithKeys({{0.0f, 0.0f}, {0.3f, 2.0f}, {1.0f, 1.0f}}), true},
        {"ends within 1e-4", CurveWithKeys({{0.00005f, 1.0f}, {0.99995f, 3.0f}}), true},
        {"four keys", CurveWithKeys({{0.0f, 0.0f}, {0.3f, 1.0f}, {0.6f, 0.0f}, {1.0f, 1.0f}}), false},
        {"first key at 0.1", CurveWithKeys({{0.1f, 0.0f}, {1.0f, 1.0f}}), false},
        {"one key anywhere", CurveWithKeys({{0.6f, 5.0f}}), true},
        {"no key", CurveWithKeys({}), true},
    };
    for (const Case& c : cases)
    {
        CubicSplitCurve fast;
        // The scalar 2 is worked into the coefficients, which is why the expected value below is
        // doubled and the fast one is not.
        EXPECT_EQ(c.fits, BuildCubicSplitCurve(fast, c.curve, 2.0f)) << c.what;
        if (!c.fits)
            continue;
        // A copy to evaluate, as the table of cases is const.
        AnimationCurve keys = c.curve;
        for (float t : {0.0f, 0.1f, 0.3f, 0.45f, 0.8f, 1.0f})
        {
            const float expected = c.curve.GetKeyCount() == 0 ? 0.0f : 2.0f * keys.EvaluateCurve(t);
            // Segment 0 runs from time 0, so a first key up to 1e-4 later shifts it by that much.
            EXPECT_NEAR(expected, fast.Evaluate(t), 1e-3f) << c.what << " at " << t;
        }
    }
    CubicSplitCurve split;
    ASSERT_TRUE(BuildCubicSplitCurve(split, cases[0].curve, 1.0f));
    // The two cubics meet at the time of the middle key.
    EXPECT_FLOAT_EQ(0.3f, split.split);
}

TEST(MinMaxCurveTest, RebuildFollowsTheStateAndKeepsTheValidFlag)
{
    MinMaxCurve curve;
    curve.SetState(kMinMaxCurveTwoCurves);
    curve.GetMaxCurve() = CurveWithKeys({{0.0f, 1.0f}, {1.0f, 3.0f}});
    curve.SetScalar(2.0f);
    EXPECT_TRUE(RebuildMinMaxCurve(curve));
    // The last key 3 times the scalar 2. The min curve was left at its default of 0, which no
    // scalar changes.
    EXPECT_NEAR(6.0f, curve.GetMaxFast().Evaluate(1.0f), 1e-5f);
    EXPECT_NEAR(0.0f, curve.GetMinFast().Evaluate(1.0f), 1e-5f) << "state 2 takes the min fast curve from the min curve";
    // A rebuild that succeeds still does not set the flag, so callers cannot read its result from
    // there.
    EXPECT_FALSE(curve.FastCurvesValid());

    curve.GetMaxCurve() = CurveWithKeys({{0.1f, 1.0f}, {1.0f, 3.0f}});
    EXPECT_FALSE(RebuildMinMaxCurve(curve)) << "a max curve that does not fit";
}

TEST(MinMaxCurveTest, ValueRangeFindsTurningPointsInsideSegments)
{
    MinMaxCurve curve;
    curve.SetState(kMinMaxCurveCurve);
    AnimationCurve& max = curve.GetMaxCurve();
    // Both keys are 0, so a range taken from key values alone would be 0 to 0. With slopes 4 and
    // -4 the segment is 4t(1 - t), which peaks at 1 in the middle; the scalar 2 makes that 2.
    max = CurveWithKeys({{0.0f, 0.0f}, {1.0f, 0.0f}});
    max.GetKey(0).outSlope = 4.0f;
    max.GetKey(1).inSlope = -4.0f;
    // The slopes were changed in place through references, so the curve's cache has to be dropped
    // before the next evaluation.
    max.InvalidateCurveCache();
    curve.SetScalar(2.0f);
    float low, high;
    MinMaxCurveValueRange(curve, low, high);
    EXPECT_FLOAT_EQ(0.0f, low);
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, max.EvaluateCurve(i / 1000.0f));
    EXPECT_NEAR(2.0f * peak, high, 1e-3f) << "the hump's top, times the scalar";
    EXPECT_FLOAT_EQ(high, MinMaxCurveMaximum(curve));
}

TEST(MinMaxCurveTest, PiecewiseFitCountsSegments)
{
    MinMaxCurve curve;
    curve.SetState(kMinMaxCurveCurve);
    curve.GetMaxCurve() = CurveWithKeys({{0.2f, 0.0f}, {0.5f, 1.0f}, {0.8f, 0.0f}});
    // The stretches before the first key and after the last one count too: one before, two
    // between, one after.
    EXPECT_TRUE(MinMaxCurveFitsPiecewise(curve)) << "three inner keys are four segments";
    std::vector<Keyframe> nine;
    for (int i = 1; i <= 9; ++i)
        nine.push_back(MakeKeyframe(i / 10.0f, float(i)));
    curve.GetMaxCurve().Assign(nine.data(), 9);
    EXPECT_FALSE(MinMaxCurveFitsPiecewise(curve)) << "nine inner keys are ten segments";
    // The max curve fits again here, so a refusal can only come from the nine keys in the min
    // curve.
    curve.GetMaxCurve() = CurveWithKeys({{0.0f, 0.0f}, {1.0f, 1.0f}});
    curve.SetState(kMinMaxCurveTwoCurves);
    curve.GetMinCurve().Assign(nine.data(), 9);
    EXPECT_FALSE(MinMaxCurveFitsPiecewise(curve)) << "two curves must both fit";
}

TEST(MinMaxGradientTest, Lerp32BlendsChannelPairs)
{
    const ColorRGBA32 from(10, 20, 30, 40), to(210, 120, 30, 240);
    EXPECT_EQ(from, Lerp32(from, to, 0));
    // The weight is out of 256: 10 + 200 * 128 / 256 = 110. A byte weight stops at 255, so the far
    // end is never quite reached.
    const ColorRGBA32 half = Lerp32(from, to, 128);
    EXPECT_EQ(ColorRGBA32(110, 70, 30, 140), half);
    const ColorRGBA32 most = Lerp32(ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 255, 255, 255), 255);
    EXPECT_EQ(ColorRGBA32(254, 254, 254, 254), most) << "255/256 of the way";
    // Falling channels give negative differences, which must not borrow from the neighbouring
    // channel.
    const ColorRGBA32 down = Lerp32(to, from, 128);
    EXPECT_EQ(ColorRGBA32(110, 70, 30, 140), down);
}

TEST(MinMaxGradientTest, EvaluatesEachState)
{
    MinMaxGradient gradient;
    gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    gradient.maxColor = ColorRGBA32(200, 100, 50, 250);
    const Gradient::ColorKey keys[2] = {{1.0f, 0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f, 1.0f}};
    gradient.maxGradient.SetColorKeys(keys, 2);
    // The default state is a constant colour and ignores both the time and the weight 77.
    EXPECT_EQ(gradient.maxColor, EvaluateMinMaxGradient(gradient, 0.5f, 77));
    gradient.minMaxState = kMinMaxGradientGradient;
    EXPECT_EQ(gradient.maxGradient.Evaluate(0.25f), EvaluateMinMaxGradient(gradient, 0.25f, 77));
    gradient.minMaxState = kMinMaxGradientTwoColors;
    EXPECT_EQ(Lerp32(gradient.minColor, gradient.maxColor, 128), EvaluateMinMaxGradient(gradient, 0.25f, 128));
    // A state out of range, here 9, evaluates like state 3, as a blend of the two gradients.
    for (int state : {3, 9})
    {
        gradient.minMaxState = int16_t(state);
        EXPECT_EQ(Lerp32(gradient.minGradient.Evaluate(0.25f), gradient.maxGradient.Evaluate(0.25f), 64),
                  EvaluateMinMaxGradient(gradient, 0.25f, 64))
            << state;
    }
}

// The largest difference over the four channels, so one bound covers them all.
int ChannelDistance(ColorRGBA32 a, ColorRGBA32 b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

TEST(MinMaxGradientTest, SampledGradientFollowsTheGradient)
{
    Gradient gradient;
    // Colour times 0, 0.4 and 1 join with alpha times 0, 0.4 and 0.7. The shared 0 and 0.4 must
    // not give two samples each.
    const Gradient::ColorKey colors[3] = {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f, 0.4f}, {0.0f, 0.0f, 1.0f, 0.0f, 1.0f}};
    const Gradient::AlphaKey alphas[3] = {{1.0f, 0.0f}, {0.2f, 0.4f}, {0.6f, 0.7f}};
    gradient.SetKeys(colors, 3, alphas, 3);
    SampledGradient samples;
    BuildSampledGradient(gradient, samples);
    EXPECT_EQ(4u, samples.count) << "the times 0, 0.4, 0.7 and 1 once each";
    for (int i = 0; i <= 100; ++i)
    {
        const float t = i / 100.0f;
        // One step of a byte is allowed for rounding.
        EXPECT_LE(ChannelDistance(gradient.Evaluate(t), EvaluateSampledGradient(samples, t)), 1) << t;
    }
    EXPECT_EQ(samples.samples[0], EvaluateSampledGradient(samples, 0.0f));
    EXPECT_EQ(samples.samples[3], EvaluateSampledGradient(samples, 1.0f));
    // NAN takes the first sample instead of leading to an index outside the table.
    EXPECT_EQ(samples.samples[0], EvaluateSampledGradient(samples, NAN));

    // Keys at 0.25 and 0.75 only: outside them the key colours.
    Gradient inner;
    const Gradient::ColorKey innerColors[2] = {{1.0f, 0.0f, 0.0f, 0.0f, 0.25f}, {0.0f, 0.0f, 1.0f, 0.0f, 0.75f}};
    const Gradient::AlphaKey innerAlphas[2] = {{1.0f, 0.25f}, {1.0f, 0.75f}};
    inner.SetKeys(innerColors, 2, innerAlphas, 2);
    // The same table is built a second time and must hold nothing of the four samples before.
    BuildSampledGradient(inner, samples);
    // Alpha comes from the alpha keys alone: the colour keys carry 0 there, yet the result is
    // opaque.
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255), EvaluateSampledGradient(samples, 0.0f));
    EXPECT_EQ(ColorRGBA32(0, 0, 255, 255), EvaluateSampledGradient(samples, 1.0f));

    SampledGradient empty;
    // A table that was never built gives white, which leaves a colour multiplied by it unchanged.
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), EvaluateSampledGradient(empty, 0.5f));
}
} // namespace
