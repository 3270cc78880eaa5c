/*
 * Checks keyframe curves from evaluation through editing and storage to the helpers that compute
 * slopes, cut ranges and merge components. CurveOf builds curves from key lists, and the results
 * are compared with fixed numbers or with PlainHermite, a separate double precision formula. A
 * curve keeps state between calls: EvaluateCurve and EvaluateCurveClamp each fill a cache of their
 * own, so a result can depend on earlier calls and on whether a key was changed by an edit method
 * or written directly. Stored turns a curve into bytes for the storage checks.
 */
#include "Runtime/Animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Fuzz/AnimationCurveFuzzTarget.h"
#include "Fuzz/FuzzCorpusReplay.h"
#include "Runtime/Animation/AnimationCurveUtility.h"

namespace
{
// Has three uses below: an infinite outSlope marks a step, an infinite start time marks an emptied
// cache, and a curve without keys reports a time range from plus to minus infinity.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A key list reads time, value, inSlope, outSlope. AddCurveKey refuses a time that is already
// taken and its answer is dropped here, so a list with two keys at one time would silently give a
// shorter curve.
AnimationCurve CurveOf(std::initializer_list<Keyframe> keys, int pre = kInfinityClamp, int post = kInfinityClamp)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddCurveKey(key);
    curve.SetPreInfinity(pre);
    curve.SetPostInfinity(post);
    return curve;
}

// The Hermite segment between two keys, computed plainly in double precision.
double PlainHermite(const Keyframe& l, const Keyframe& r, double t)
{
    const double dx = double(r.time) - l.time;
    const double s = (t - l.time) / dx;
    // Slopes are value per unit of time while s runs from 0 to 1, so each slope is multiplied by
    // the segment's length: a slope of 2 over a length of 2 enters as 4.
    const double m0 = l.outSlope * dx, m1 = r.inSlope * dx;
    return (2 * s * s * s - 3 * s * s + 1) * l.value + (s * s * s - 2 * s * s + s) * m0 + (s * s * s - s * s) * m1 +
           (-2 * s * s * s + 3 * s * s) * r.value;
}

std::vector<uint8_t> Stored(const AnimationCurve& curve)
{
    AnimationCurveFuzz::StoredCurve holder{curve};
    return RecordTransferTest::WriteObjectToBytes(holder);
}
} // namespace

TEST(AnimationCurve, EvaluatesKeysStepsAndInfinityModesAsTheirFormulasSay)
{
    const Keyframe k0{0, 0, 0, 0}, k1{1, 1, 0, 0};
    // Both slopes are 0, so the segment is 3*s*s - 2*s*s*s: 0.15625 at a quarter and 0.84375 at
    // three quarters. Repeat maps 3.25 to 0.25 and -0.25 to 0.75, while PingPong runs every second
    // period backwards, so 1.25 becomes 0.75 and -0.25 becomes 0.25.
    struct Case
    {
        int pre, post;
        float t, expected;
    } cases[] = {
        {kInfinityClamp, kInfinityClamp, 0.5f, 0.5f},
        {kInfinityClamp, kInfinityClamp, -5.0f, 0.0f},
        {kInfinityClamp, kInfinityClamp, 1.0f, 1.0f},
        {kInfinityClamp, kInfinityClamp, 7.0f, 1.0f},
        {kInfinityClamp, kInfinityRepeat, 1.0f, 0.0f},  // the last key's time starts the next period
        {kInfinityClamp, kInfinityRepeat, 1.25f, 0.15625f},
        {kInfinityClamp, kInfinityRepeat, 3.25f, 0.15625f},
        {kInfinityRepeat, kInfinityClamp, -0.25f, 0.84375f},
        {kInfinityClamp, kInfinityPingPong, 1.0f, 1.0f},
        {kInfinityClamp, kInfinityPingPong, 1.25f, 0.84375f},
        {kInfinityClamp, kInfinityPingPong, 2.25f, 0.15625f},
        {kInfinityPingPong, kInfinityClamp, -0.25f, 0.15625f},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = CurveOf({k0, k1}, c.pre, c.post);
        EXPECT_NEAR(curve.EvaluateCurve(c.t), c.expected, 1e-6f) << c.pre << " " << c.post << " at " << c.t;
    }

    // Slopes: every cached evaluation along the key range matches the plain segment.
    const Keyframe a{0, 0, 0, 2}, b{2, 1, 1, -3}, c{3, -1, 0.5f, 0};
    AnimationCurve sloped = CurveOf({a, b, c});
    for (float t = 0.0f; t < 3.0f; t += 0.05f)
        EXPECT_NEAR(sloped.EvaluateCurve(t), PlainHermite(t < 2 ? a : b, t < 2 ? b : c, t), 1e-5) << t;
    for (float t = 2.9f; t > 0.0f; t -= 0.07f)
        EXPECT_NEAR(sloped.EvaluateCurveClamp(t), PlainHermite(t < 2 ? a : b, t < 2 ? b : c, t), 1e-5) << t;

    // A step holds up to, not including, the next key; -infinity is an ordinary slope.
    AnimationCurve step = CurveOf({Keyframe{0, 0, 0, kInf}, Keyframe{1, 1, 0, 0}});
    EXPECT_EQ(step.EvaluateCurve(0.999f), 0.0f);
    EXPECT_EQ(step.EvaluateCurve(1.0f), 1.0f);
    AnimationCurve negative = CurveOf({Keyframe{0, 0, 0, -kInf}, Keyframe{1, 1, 0, 0}});
    EXPECT_FALSE(std::isfinite(negative.EvaluateCurve(0.5f)));

    // No keys give 0, one key its value.
    AnimationCurve empty;
    EXPECT_EQ(empty.EvaluateCurve(3.0f), 0.0f);
    AnimationCurve single = CurveOf({Keyframe{2, 7, 0, 0}}, kInfinityRepeat, kInfinityPingPong);
    EXPECT_EQ(single.EvaluateCurve(-4.0f), 7.0f);
    EXPECT_EQ(single.EvaluateCurveClamp(40.0f), 7.0f);
}

TEST(AnimationCurve, KeysAtOneTimeWrapToTheFirstKeyInsteadOfNaN)
{
    for (int mode : {kInfinityRepeat, kInfinityPingPong})
    {
        AnimationCurve curve;
        // Pushed straight into the key array because AddCurveKey refuses a second key at the same
        // time.
        curve.GetKeys().push_back(Keyframe{1, 3, 0, 0});
        curve.GetKeys().push_back(Keyframe{1, 5, 0, 0});
        curve.SetPreInfinity(mode);
        curve.SetPostInfinity(mode);
        // The key range is 0 long, so a remainder by its length would be NaN. Times before, on and
        // after the keys all have to give 3, not the second key's 5.
        for (float t : {0.0f, 1.0f, 2.5f})
            EXPECT_EQ(curve.EvaluateCurve(t), 3.0f) << mode << " at " << t;
        EXPECT_EQ(curve.WrapCurveTime(4.0f), 1.0f);
    }
}

TEST(AnimationCurve, CachesAnswerTheirIntervalAndEveryEditEmptiesThem)
{
    AnimationCurve curve = CurveOf({Keyframe{0, 2, 0, 0}, Keyframe{1, 4, 0, 0}});
    EXPECT_EQ(curve.EvaluateCurve(-5.0f), 2.0f);
    // Before the first key the cache holds a constant for a long stretch: it starts 1000 before
    // the asked time, -5 - 1000 = -1005, and ends at the first key's time, 0.
    EXPECT_EQ(curve.GetEvaluationCache().time, -1005.0f);
    EXPECT_EQ(curve.GetEvaluationCache().timeEnd, 0.0f);
    // Changing a key behind the curve's back shows the hit: the cache still answers the old value.
    curve.GetKey(0).value = 9.0f;
    EXPECT_EQ(curve.EvaluateCurve(-900.0f), 2.0f);
    EXPECT_EQ(curve.EvaluateCurveClamp(-900.0f), 9.0f);  // the clamp cache is separate

    // Every edit empties both caches.
    auto editEmpties = [&](auto edit, const char* what) {
        // Both caches are filled first, so an infinite start time afterwards comes from the edit.
        // The edits share one curve and run in order, each working on the keys the previous one
        // left.
        curve.EvaluateCurve(0.5f);
        curve.EvaluateCurveClamp(0.5f);
        edit();
        EXPECT_EQ(curve.GetEvaluationCache().time, kInf) << what;
        EXPECT_EQ(curve.GetClampCache().time, kInf) << what;
    };
    editEmpties([&] { curve.AddCurveKey(Keyframe{0.5f, 1, 0, 0}); }, "add");
    editEmpties([&] { curve.AddCurveKey(Keyframe{0.5f, 1, 0, 0}); }, "refused add");
    editEmpties([&] { curve.RemoveKey(1, 2); }, "remove");
    editEmpties([&] { curve.SetPostWrapMode(kWrapLoop); }, "wrap mode");
    editEmpties([&] { curve.SmoothTangents(0, 0.0f); }, "smooth");
    editEmpties([&] { ScaleCurveTime(curve, 2.0f); }, "scale");
    editEmpties([&] { curve.MoveKey(0, Keyframe{0.25f, 1, 0, 0}); }, "move");
    curve.EvaluateCurve(0.5f);
    AnimationCurveFuzz::StoredCurve holder{curve};
    const std::vector<uint8_t> bytes = Stored(curve);
    RecordTransferTest::ReadObjectFromBytes(bytes.data(), bytes.size(), holder);
    EXPECT_EQ(holder.curve.GetEvaluationCache().time, kInf) << "read";

    // Two keys 0.00005 s apart: the cached cubic takes the segment as 0.0001 long.
    AnimationCurve narrow = CurveOf({Keyframe{0, 0, 0, 0}, Keyframe{0.00005f, 1, 0, 0}});
    // 0.00004 / 0.0001 gives s = 0.4 and 3 * 0.16 - 2 * 0.064 = 0.352. With the true length s
    // would be 0.8 and the value 0.896.
    EXPECT_NEAR(narrow.EvaluateCurve(0.00004f), 0.352f, 1e-4f);
}

TEST(AnimationCurve, AddMoveRemoveScaleAndWrapModes)
{
    AnimationCurve curve = CurveOf({Keyframe{0, 0, 0, 0}, Keyframe{2, 2, 0, 0}});
    EXPECT_EQ(curve.AddCurveKey(Keyframe{2, 5, 0, 0}), -1);
    EXPECT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.AddCurveKey(Keyframe{1, 1, 0, 0}), 1);
    EXPECT_EQ(curve.AddCurveKey(Keyframe{-1, 1, 0, 0}), 0);
    // The second index is one past the last key removed, so only the key at -1 goes and times 0, 1
    // and 2 remain.
    curve.RemoveKey(0, 1);

    AnimationCurve moved = curve;
    // The new time is only 0.000005 short of the next key at 2. The key keeps its time of 1 but
    // still takes the new value 7.
    EXPECT_EQ(moved.MoveKey(1, Keyframe{1.999995f, 7, 0, 0}), 1);
    EXPECT_EQ(moved.GetKey(1).time, 1.0f);
    EXPECT_EQ(moved.GetKey(1).value, 7.0f);
    moved = curve;
    EXPECT_EQ(moved.MoveKey(1, Keyframe{1.5f, 7, 0, 0}), 1);
    EXPECT_EQ(moved.GetKey(1).time, 1.5f);
    // The answer is the last key strictly before the time. With keys at 0, 1.5 and 2, time 1.5
    // still belongs to key 0, and nothing lies before 0, hence -1.
    EXPECT_EQ(moved.FindSegmentIndex(0.0f), -1);
    EXPECT_EQ(moved.FindSegmentIndex(1.5f), 0);
    EXPECT_EQ(moved.FindSegmentIndex(1.6f), 1);

    // AddKey recomputes the slopes of the new key and its neighbours.
    AnimationCurve added;
    EXPECT_EQ(added.AddKey(0, 0), 0);
    EXPECT_EQ(added.AddKey(2, 0), 1);
    EXPECT_EQ(added.AddKey(1, 1), 1);
    EXPECT_EQ(added.AddKey(1, 3), -1);
    EXPECT_EQ(added.GetKey(0).outSlope, 1.0f);
    EXPECT_EQ(added.GetKey(1).inSlope, 0.0f);
    EXPECT_EQ(added.GetKey(2).inSlope, -1.0f);

    AnimationCurve scaled = CurveOf({Keyframe{0, 0, 0, 2}, Keyframe{1, 1, 4, 0}});
    const float before = scaled.EvaluateCurve(0.3f);
    ScaleCurveTime(scaled, 2.0f);
    EXPECT_EQ(scaled.GetKey(1).time, 2.0f);
    // Stretching time by 2 halves the slopes, 2 to 1 and 4 to 2. This keeps the shape, so the
    // value once found at 0.3 is now at 0.6.
    EXPECT_EQ(scaled.GetKey(0).outSlope, 1.0f);
    EXPECT_EQ(scaled.GetKey(1).inSlope, 2.0f);
    EXPECT_NEAR(scaled.EvaluateCurve(0.6f), before, 1e-6f);

    // Five wrap modes fold into three infinity modes, so a mode does not always read back as it
    // was set: Once and Default return as ClampForever, since all three are kept as Clamp.
    struct { int set, read, infinity; } modes[] = {
        {kWrapOnce, kWrapClampForever, kInfinityClamp}, {kWrapDefault, kWrapClampForever, kInfinityClamp},
        {kWrapLoop, kWrapLoop, kInfinityRepeat}, {kWrapPingPong, kWrapPingPong, kInfinityPingPong},
        {kWrapClampForever, kWrapClampForever, kInfinityClamp}};
    for (const auto& m : modes)
    {
        curve.SetPreWrapMode(m.set);
        curve.SetPostWrapMode(m.set);
        EXPECT_EQ(curve.GetPreWrapMode(), m.read) << m.set;
        EXPECT_EQ(curve.GetPostWrapMode(), m.read) << m.set;
        EXPECT_EQ(curve.GetPreInfinity(), m.infinity) << m.set;
    }
    float first, last;
    AnimationCurve().GetCurveTimeRange(first, last);
    EXPECT_EQ(first, kInf);
    EXPECT_EQ(last, -kInf);
}

TEST(AnimationCurve, VectorAndQuaternionVariantsStepByTheirOwnRules)
{
    AnimationCurveVec3 vec;
    vec.AddCurveKey({0, Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, kInf, 0)});
    vec.AddCurveKey({1, Vector3f(1, 1, 1), Vector3f(0, 0, 0), Vector3f(0, 0, 0)});
    const Vector3f v = vec.EvaluateCurveClamp(0.5f);
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_EQ(v.y, 0.0f);  // only the stepping component holds
    EXPECT_FLOAT_EQ(v.z, 0.5f);
    EXPECT_EQ(vec.EvaluateCurveClamp(5.0f), Vector3f(1, 1, 1));

    AnimationCurveQuat quat;
    const Quaternionf zero(0, 0, 0, 0);
    quat.AddCurveKey({0, Quaternionf(0, 0, 0, 1), zero, Quaternionf(0, 0, kInf, 0)});
    quat.AddCurveKey({1, Quaternionf(1, 1, 1, 0), zero, zero});
    EXPECT_EQ(quat.EvaluateCurveClamp(0.5f), Quaternionf(0, 0, 0, 1));  // one stepping component steps all four
    quat.GetKey(0).outSlope = zero;
    // Writing through GetKey leaves the caches alone, so without this call the step cached for 0.5
    // would answer again.
    quat.InvalidateCurveCache();
    const Quaternionf q = quat.EvaluateCurveClamp(0.5f);
    EXPECT_FLOAT_EQ(q.x, 0.5f);
    EXPECT_FLOAT_EQ(q.w, 0.5f);  // not normalized
}

TEST(AnimationCurve, StoredFormRoundTripsAndBadCountsReadEmpty)
{
    AnimationCurve curve = CurveOf({Keyframe{0, 1, 2, 3}, Keyframe{1, 4, 5, 6}}, kInfinityRepeat, kInfinityPingPong);
    RecordTransferTest::Layout expected;
    // The layout is the key count, four floats for each key, then the pre and post modes, where
    // Repeat is stored as 1 and PingPong as 0.
    expected.I32(2).F32(0).F32(1).F32(2).F32(3).F32(1).F32(4).F32(5).F32(6).I32(1).I32(0);
    const std::vector<uint8_t> bytes = Stored(curve);
    EXPECT_EQ(bytes, expected.bytes);

    AnimationCurveFuzz::StoredCurve read;
    RecordTransferTest::ReadObjectFromBytes(bytes.data(), bytes.size(), read);
    ASSERT_EQ(read.curve.GetKeyCount(), 2);
    EXPECT_EQ(read.curve.GetKey(1).outSlope, 6.0f);
    EXPECT_EQ(read.curve.GetPostInfinity(), kInfinityPingPong);

    RecordTransferTest::Layout huge;
    huge.I32(0x7fffffff).F32(0).F32(1);
    AnimationCurveFuzz::StoredCurve bad;
    ConsoleOutput console;
    RecordTransferTest::ReadObjectFromBytes(huge.bytes.data(), huge.bytes.size(), bad);
    EXPECT_TRUE(console.Contains("out of bounds"));
    EXPECT_EQ(bad.curve.GetKeyCount(), 0);
    EXPECT_EQ(bad.curve.EvaluateCurve(1.0f), 0.0f);
}

TEST(AnimationCurve, CorpusAndMutatedInputsReadAndWriteStably)
{
    ConsoleOutput quiet;
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("animation_curve_read", &AnimationCurveFuzz::FuzzAnimationCurveRead);
    ASSERT_GE(files.size(), 3u);
    FuzzReplay::ReplayMutationsOf(files, &AnimationCurveFuzz::FuzzAnimationCurveRead, 17, 2000);
}

TEST(CurveTangents, SplineSlopesWithBiasLoopsAndLoopKeys)
{
    // Around key 1 the incoming segment has slope 1 and the outgoing one -1. Bias 1 picks the
    // incoming slope, -1 the outgoing one and 0 their mean. The end keys have one segment each, so
    // the bias changes nothing there.
    struct { int key; float bias, slope; } cases[] = {
        {1, 0.0f, 0.0f}, {1, 1.0f, 1.0f}, {1, -1.0f, -1.0f}, {0, 1.0f, 1.0f}, {0, -1.0f, 1.0f}, {2, 0.5f, -1.0f}};
    for (const auto& c : cases)
    {
        AnimationCurve curve = CurveOf({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}, Keyframe{2, 0, 0, 0}});
        RecalculateSplineSlope(curve, c.key, c.bias);
        EXPECT_EQ(curve.GetKey(c.key).inSlope, c.slope) << c.key << " " << c.bias;
        EXPECT_EQ(curve.GetKey(c.key).outSlope, c.slope) << c.key << " " << c.bias;
    }
    // A neighbour within 1e-5 in time gives that side a slope of 0.
    AnimationCurve crowded = CurveOf({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}, Keyframe{1.000005f, 3, 0, 0}});
    RecalculateSplineSlope(crowded, 1, 0.0f);
    // The left side has slope 1 and the crowded right side counts as 0, so the mean is 0.5 instead
    // of about 200000.
    EXPECT_EQ(crowded.GetKey(1).outSlope, 0.5f);

    AnimationCurve loop = CurveOf({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}, Keyframe{2, 0, 0, 0}});
    RecalculateSplineSlopeLoop(loop, 0, 0.0f);
    EXPECT_EQ(loop.GetKey(0).inSlope, 1.0f);

    AnimationCurve looping = CurveOf({Keyframe{0, 5, 0, 2}, Keyframe{2, 1, 0, 0}});
    AddLoopingKey(looping, 3.0f);
    ASSERT_EQ(looping.GetKeyCount(), 3);
    EXPECT_EQ(looping.GetKey(2).value, 5.0f);

    AnimationCurveQuat flips;
    const Quaternionf q = Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f));
    flips.AddCurveKey({0, q, {}, {}});
    // q and -q are the same rotation, but a blend between their components would pass through
    // zero. The call has to bring both keys to one sign, after which equal values give a slope of
    // 0.
    flips.AddCurveKey({1, -q, {}, {}});
    EnsureQuaternionContinuityAndRecalculateSlope(flips);
    EXPECT_EQ(flips.GetKey(0).value, flips.GetKey(1).value);
    EXPECT_EQ(flips.GetKey(1).inSlope, Quaternionf(0, 0, 0, 0));

    EXPECT_EQ(SafeDivide(Vector3f(1, 2, 3), 0.00001f), Vector3f(0, 0, 0));
    EXPECT_EQ(SafeDivide(Vector3f(1, 2, 3), 0.0001f), Vector3f(10000, 20000, 30000));
}

TEST(CurveTangents, RangesCutAtKeysOrMadeKeysAndShiftByTheRequestedStart)
{
    const AnimationCurve src = CurveOf({Keyframe{0, 0, 1, 1}, Keyframe{1, 1, 1, 1}, Keyframe{2, 2, 1, 1}});
    // The resulting times count from the requested start: cutting 0.5 to 1.5 makes a key at both
    // ends and gives 0, 0.5 and 1. With a start of -1 no key is made before the curve begins, and
    // the keys at 0 and 1 move to 1 and 2. An empty list stands for a range that is too short,
    // where the call returns false.
    struct Case
    {
        float start, end;
        std::vector<float> times;
    } cases[] = {
        {0.5f, 1.5f, {0.0f, 0.5f, 1.0f}},
        {0.0f, 2.0f, {0.0f, 1.0f, 2.0f}},
        {-1.0f, 1.0f, {1.0f, 2.0f}},
        {1.0f, 1.0005f, {}},
    };
    for (const Case& c : cases)
    {
        // The key at 9 is a marker: a successful copy must replace it, and a refused one must
        // leave it in place.
        AnimationCurve dst = CurveOf({Keyframe{9, 9, 0, 0}});
        const bool copied = GetCurveRange(src, dst, c.start, c.end);
        EXPECT_EQ(copied, !c.times.empty()) << c.start;
        std::vector<float> times;
        for (const Keyframe& key : dst.GetKeys())
            times.push_back(key.time);
        EXPECT_EQ(times, c.times.empty() ? std::vector<float>{9.0f} : c.times) << c.start;
    }
    AnimationCurve cut;
    GetCurveRange(src, cut, 0.5f, 1.5f);
    EXPECT_FLOAT_EQ(cut.GetKey(0).value, 0.5f);  // on the straight line of slopes 1

    // Between flat keys the slope in the middle is 1.5 times the rise over the length, here 1.5 /
    // 1e-7 = 15 million. The made key's slope is held at 5729578 instead.
    const Keyframe tiny = MakeInterpolatedKey(Keyframe{0, 0, 0, 0}, Keyframe{1e-7f, 1, 0, 0}, 0.5e-7f);
    EXPECT_EQ(tiny.inSlope, 5729578.0f);
}

TEST(CurveTangents, MergingComponentsAddsKeysWhereEitherCurveHasThem)
{
    AnimationCurveVec3 dst;
    MergeComponentCurve(CurveOf({Keyframe{0, 0, 1, 1}, Keyframe{1, 1, 1, 1}}, kInfinityRepeat, kInfinityRepeat), 0, dst);
    ASSERT_EQ(dst.GetKeyCount(), 2);
    EXPECT_EQ(dst.GetKey(1).value, Vector3f(1, 0, 0));
    EXPECT_EQ(dst.GetPostInfinity(), kInfinityRepeat);

    // The y curve has its one key at 0.5, where dst has none, so a key is inserted there. A curve
    // of one key is constant, so the keys at 0 and 1 get y = 4 and slope 0 as well.
    MergeComponentCurve(CurveOf({Keyframe{0.5f, 4, 0, 0}}), 1, dst);
    ASSERT_EQ(dst.GetKeyCount(), 3);
    EXPECT_EQ(dst.GetKey(1).time, 0.5f);
    EXPECT_FLOAT_EQ(dst.GetKey(1).value.x, 0.5f);  // made on the x curve
    for (const auto& key : dst.GetKeys())
    {
        EXPECT_EQ(key.value.y, 4.0f);
        EXPECT_EQ(key.inSlope.y, 0.0f);
    }
    EXPECT_EQ(dst.GetPostInfinity(), kInfinityRepeat);  // only component 0 sets the modes
}
