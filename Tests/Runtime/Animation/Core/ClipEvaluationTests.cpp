// Played clips against hand-computed values: play times (clamps, wraps, cycle offsets, reverse),
// the split of a human clip's root into motion and body with its root motion, loop blending,
// mirroring, targets, height from the feet; a generic clip's motion across its loop and its
// loop options.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Common/TransferTestSupport.h"
#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/ClipEvaluation.h"
#include "Runtime/Animation/Core/ClipFixture.h"
#include "Runtime/Animation/Core/ClipInput.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/CountingAllocator.h"
#include "Runtime/Animation/Core/ValueArray.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"

using namespace dadarir;

namespace ClipEvaluationTest
{
constexpr float kTolerance = 1e-4f;

float4 Yaw(float degrees) { return QuatAxisAngle(Vector3(0, 1, 0), degrees * 3.14159265f / 180); }

// A clip, its output and memory, and the allocator that must get everything back.
struct Played
{
    ClipMuscleConstant clip;
    CountingAllocator allocator;
    ClipOutput* output = nullptr;
    ClipMemory* memory = nullptr;

    void Make()
    {
        ASSERT_EQ(FindClipMuscleConstantFault(clip), nullptr);
        output = CreateClipOutput(clip, allocator);
        memory = CreateClipMemory(clip, false, nullptr, allocator);
        ASSERT_TRUE(output != nullptr && memory != nullptr);
    }
    ClipOutput& Muscle(const ClipInput& input)
    {
        EvaluateMuscleClip(clip, input, *output, *memory);
        return *output;
    }
    ClipOutput& Generic(const ClipInput& input)
    {
        EvaluateGenericClipMotion(clip, input, *output, *memory);
        EvaluateGenericClipValues(clip, input, *output, *memory);
        return *output;
    }
    ~Played()
    {
        DestroyClipOutput(output, allocator);
        DestroyClipMemory(memory, allocator);
        EXPECT_EQ(allocator.Live(), 0);
    }
};

// A human clip of two seconds (frames at 0, 1, 2 s): the body root at height 1 walks 1 m/s along
// z, muscle 0 goes 0 to 1, the feet and hands stand beside it; its start and stop match.
void Walk(ClipMuscleConstant& clip)
{
    using ClipFixture::Curve;
    ClipFixture::SetDenseCurves(clip, {
                                          {8, {1, 1, 1}},        // root t.y
                                          {9, {0, 1, 2}},        // root t.z
                                          {42, {0, 0.5f, 1}},    // the first body muscle
                                          {14, {0.1f, 0.1f, 0.1f}},     // left foot t.x
                                          {15, {-0.9f, -0.8f, -0.9f}},  // left foot t.y
                                          {21, {-0.15f, -0.15f, -0.15f}}, // right foot t.x
                                          {22, {-0.9f, -1.0f, -0.9f}},  // right foot t.y
                                          {28, {0.3f, 0.3f, 0.3f}},     // left hand t.x
                                          {35, {-0.7f, -0.7f, -0.7f}},  // right hand t.x
                                      });
    clip.m_StartX.t = Vector3(0, 1, 0);
    clip.m_LeftFootStartX.t = Vector3(0.1f, -0.9f, 0);
    clip.m_RightFootStartX.t = Vector3(-0.15f, -0.9f, 0);
    clip.m_DeltaPose.m_RootX.t = Vector3(0, 0, -2); // the stop is the start moved 2 m along z
    clip.m_DeltaPose.m_DoFArray[0] = -1;
}

ClipInput Times(float previous, float now)
{
    ClipInput input;
    input.m_PreviousTime = previous;
    input.m_Time = now;
    return input;
}

void ExpectVector(const float4& v, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(v.x, x, kTolerance) << what;
    EXPECT_NEAR(v.y, y, kTolerance) << what;
    EXPECT_NEAR(v.z, z, kTolerance) << what;
}

// Equal rotations up to sign.
void ExpectRotation(const float4& q, const float4& expected, const char* what)
{
    EXPECT_NEAR(std::fabs(Dot4(q, expected)), 1.0f, kTolerance) << what << ": " << q.x << " " << q.y << " " << q.z << " " << q.w;
}
} // namespace ClipEvaluationTest

using namespace ClipEvaluationTest;

TEST(MuscleClip, PlayTimesClampWrapAndReverse)
{
    struct Case
    {
        bool loop, reverse;
        float clipOffset, inputOffset, time, played;
    };
    const Case cases[] = {
        {false, false, 0, 0, 0.25f, 0.25f},  {false, false, 0.5f, 0.5f, 1.5f, 1},   {false, false, 0, 0, -0.5f, 0},
        {false, true, 0, 0, 0.2f, 0.8f},     {true, false, 0.25f, 0.5f, 0.5f, 0.25f}, {true, false, 0, 0, -1.25f, -0.25f},
        {true, true, 0, 0, 1.2f, 0.8f},      {true, false, 0, 0, 3, 0},
    };
    for (const Case& c : cases)
    {
        Played played;
        Walk(played.clip);
        played.clip.m_LoopBlend = c.loop;
        played.clip.m_CycleOffset = c.clipOffset;
        played.Make();
        ClipInput input = Times(c.time, c.time);
        input.m_Reverse = c.reverse;
        input.m_CycleOffset = c.inputOffset;
        const ClipOutput& out = played.Muscle(input);
        EXPECT_NEAR(out.m_NormalizedTime, c.played, kTolerance) << c.time;
        if (!c.loop) // a loop adds its cycle's change to the muscle
            EXPECT_NEAR(out.m_Pose.m_DoFArray[0], c.played, kTolerance) << "the muscle at the played time " << c.time;
    }
}

// The root splits into a motion on the ground and the body above it; the root motion is the
// motion's change since the previous time, in the previous motion's frame.
TEST(MuscleClip, MotionBodyAndRootMotion)
{
    struct Case
    {
        const char* what;
        void (*options)(ClipMuscleConstant&);
        float previous, now;
        float4 delta, deltaRotation, body, bodyRotation;
    };
    const Case cases[] = {
        {"plain", [](ClipMuscleConstant&) {}, 0.25f, 0.75f, Vector3(0, 0, 1), Yaw(0), Vector3(0, 1, 0), Yaw(0)},
        {"equal times move nothing", [](ClipMuscleConstant&) {}, 0.5f, 0.5f, Vector3(0, 0, 0), Yaw(0), Vector3(0, 1, 0), Yaw(0)},
        {"level", [](ClipMuscleConstant& c) { c.m_Level = 0.5f; }, 0.25f, 0.75f, Vector3(0, 0, 1), Yaw(0), Vector3(0, 0.5f, 0), Yaw(0)},
        {"height kept", [](ClipMuscleConstant& c) { c.m_KeepOriginalPositionY = false; }, 0.25f, 0.75f, Vector3(0, 0, 1), Yaw(0),
         Vector3(0, 0, 0), Yaw(0)},
        {"position XZ from the start", [](ClipMuscleConstant& c) { c.m_KeepOriginalPositionXZ = true; c.m_StartX.t.z = 0.5f; }, 0.25f, 0.75f,
         Vector3(0, 0, 1), Yaw(0), Vector3(0, 1, 0.5f), Yaw(0)},
        // The offset is part of every motion orientation: it cancels in the delta's rotation and
        // turns its translation by -90 degrees.
        {"offset 90", [](ClipMuscleConstant& c) { c.m_OrientationOffsetY = 90; }, 0.25f, 0.75f, Vector3(-1, 0, 0), Yaw(0), Vector3(-0, 1, 0),
         Yaw(-90)},
        // The lower foot sets the motion's height: 0.1 at the start, 0 at 1 s (the right foot).
        {"height from the feet", [](ClipMuscleConstant& c) { c.m_HeightFromFeet = true; }, 0, 0.5f, Vector3(0, -0.1f, 1), Yaw(0),
         Vector3(0, 1.1f, 0), Yaw(0)},
    };
    for (const Case& c : cases)
    {
        Played played;
        Walk(played.clip);
        c.options(played.clip);
        played.Make();
        const ClipOutput& out = played.Muscle(Times(c.previous, c.now));
        const xform& delta = out.m_MotionX[ClipOutput::kRootMotionDelta];
        ExpectVector(delta.t, c.delta.x, c.delta.y, c.delta.z, c.what);
        ExpectRotation(delta.q, c.deltaRotation, c.what);
        EXPECT_GE(delta.q.w, 0) << c.what;
        ExpectVector(out.m_Pose.m_RootX.t, c.body.x, c.body.y, c.body.z, c.what);
        ExpectRotation(out.m_Pose.m_RootX.q, c.bodyRotation, c.what);
        EXPECT_EQ(out.m_Pose.m_RootX.s.x, 1.0f);
        const xform& now = out.m_MotionX[ClipOutput::kMotionNow];
        EXPECT_EQ(now.t.z, 0.0f) << "the identity after a human clip";
        EXPECT_NEAR(out.m_Pose.m_DoFArray[0], c.now, kTolerance) << c.what;
        // The goals follow the body: root o goal.
        const float4 hand = c.body + QuatRotate(c.bodyRotation, Vector3(0.3f, 0, 0));
        ExpectVector(out.m_Pose.m_GoalArray[kLeftHandGoal].m_X.t, hand.x, hand.y, hand.z, c.what);
    }
}

TEST(MuscleClip, TurningRootAndLoopBlendOrientation)
{
    for (const bool keepStart : {false, true})
    {
        Played played;
        Walk(played.clip);
        ClipFixture::SetDenseCurves(played.clip, {{11, {0, Yaw(45).y, Yaw(90).y}}, {13, {1, Yaw(45).w, Yaw(90).w}}});
        played.clip.m_LoopBlendOrientation = keepStart;
        played.Make();
        const ClipOutput& out = played.Muscle(Times(0, 0.5f));
        ExpectRotation(out.m_MotionX[ClipOutput::kRootMotionDelta].q, keepStart ? Yaw(0) : Yaw(45), "delta");
        ExpectRotation(out.m_Pose.m_RootX.q, keepStart ? Yaw(45) : Yaw(0), "body relative to the motion");
    }
}

// With loop blending the clip's cycle change is added by the fraction played; a wrap forward or
// back goes through the loop's stop and start.
TEST(MuscleClip, LoopBlendingAndWraps)
{
    {
        Played played;
        Walk(played.clip);
        played.clip.m_LoopBlend = true;
        played.Make();
        EXPECT_NEAR(played.Muscle(Times(0.5f, 0.5f)).m_Pose.m_DoFArray[0], 0.5f - 0.5f, kTolerance) << "the muscle gains half the change";
        EXPECT_NEAR(played.Muscle(Times(0.9f, 0.1f)).m_MotionX[0].t.z, (2 - 1.8f) + 0.2f, kTolerance) << "forward wrap";
        ClipInput back = Times(0.9f, 0.1f);
        back.m_Reverse = true; // played 0.1 to 0.9
        EXPECT_NEAR(played.Muscle(back).m_MotionX[0].t.z, (0 - 0.2f) + (1.8f - 2), kTolerance) << "backward wrap";
        // Over one whole cycle the deltas add up to the stop minus the start.
        float sum = 0;
        for (int step = 0; step < 10; ++step)
            sum += played.Muscle(Times(0.05f + 0.1f * step, 0.05f + 0.1f * (step + 1))).m_MotionX[0].t.z;
        EXPECT_NEAR(sum, 2, 1e-3f);
    }
    {
        // The body drifts 0.2 m sideways over the clip while the motion keeps the start's place:
        // loop blending takes the drift back by the fraction played.
        Played played;
        Walk(played.clip);
        ClipFixture::SetDenseCurves(played.clip, {{7, {0, 0.1f, 0.2f}}, {8, {1, 1, 1}}, {9, {0, 1, 2}}});
        played.clip.m_DeltaPose.m_RootX.t = Vector3(-0.2f, 0, -2);
        played.clip.m_LoopBlendPositionXZ = true;
        for (const bool loop : {false, true})
        {
            played.clip.m_LoopBlend = loop;
            if (played.output == nullptr)
                played.Make();
            const ClipOutput& out = played.Muscle(Times(0.25f, 0.5f));
            ExpectVector(out.m_Pose.m_RootX.t, loop ? 0 : 0.1f, 1, loop ? 0 : 1, loop ? "closed" : "open");
            ExpectVector(out.m_MotionX[0].t, 0, 0, 0, "the horizontal motion is not taken from the clip");
        }
    }
}

TEST(MuscleClip, FeetTargetsAndMirroring)
{
    struct Case
    {
        bool mirror;
        int32_t target;
        float targetTime;
        bool loop;
        float4 targetT, targetQ;
    };
    const Case cases[] = {
        {false, 0, 1, false, Vector3(0, 0, 1.5f), Yaw(0)},   // the stop, 2 m on
        {false, 0, 1.5f, true, Vector3(0, 0, 2.5f), Yaw(0)}, // a cycle later
        {false, 1, 0.25f, false, Vector3(0, 1, 0), Yaw(0)},
        {false, 5, 0.25f, false, Vector3(-0.7f, 1, 0), Yaw(0)},
        {true, 5, 0.25f, false, Vector3(-0.3f, 1, 0), float4{0, 0, 1, 0}}, // the left hand, mirrored
        {true, 3, 0.25f, false, Vector3(-0.1f, 0.15f, 0), float4{0, 1, 0, 0}}, // the left foot, mirrored
    };
    for (const Case& c : cases)
    {
        Played played;
        Walk(played.clip);
        played.clip.m_LoopBlend = c.loop;
        played.Make();
        ClipInput input = Times(0.25f, 0.25f);
        input.m_Mirror = c.mirror;
        input.m_TargetIndex = c.target;
        input.m_TargetTime = c.targetTime;
        const ClipOutput& out = played.Muscle(input);
        const xform& target = out.m_MotionX[ClipOutput::kTarget];
        ExpectVector(target.t, c.targetT.x, c.targetT.y, c.targetT.z, "target");
        ExpectRotation(target.q, c.targetQ, "target");
        // The feet at the previous time, relative to the motion then; mirrored they change sides.
        const xform& left = out.m_MotionX[ClipOutput::kLeftFootPrevious];
        ExpectVector(left.t, c.mirror ? 0.15f : 0.1f, c.mirror ? 1 - 0.95f : 1 - 0.85f, 0, "left foot");
        ExpectRotation(left.q, c.mirror ? float4{0, 1, 0, 0} : Yaw(0), "left foot");
        EXPECT_NEAR(out.m_Pose.m_GoalArray[kLeftHandGoal].m_X.t.x, c.mirror ? 0.7f : 0.3f, kTolerance);
    }
}

TEST(MuscleClip, AGoalOfNoCurveIsTheIdentityAndOneOfAnyCurveIsNormalised)
{
    // The left hand goal's parts bound (translation x, y, z, rotation x, y, z, w) and their value:
    // none, then one part at a time, a zero among them.
    struct Case
    {
        int part; // -1: none
        float value;
    };
    const Case cases[] = {{-1, 0}, {0, 0.5f}, {2, -1.5f}, {3, 0.0f}, {5, -2}, {6, 2}, {6, 0.0f}};
    for (const Case& c : cases)
    {
        Played played;
        const int first = ClipMuscleConstant::kFirstGoalSlot + 7 * kLeftHandGoal;
        std::vector<ClipFixture::Curve> curves = {{ClipMuscleConstant::kFirstMuscleSlot, {0, 1}}};
        if (c.part >= 0)
            curves.push_back({first + c.part, {c.value, c.value}});
        ClipFixture::SetDenseCurves(played.clip, curves);
        played.Make();
        float parts[7] = {0, 0, 0, 0, 0, 0, 1};
        if (c.part >= 0)
            parts[c.part] = c.value;
        xform expected;
        expected.t = {parts[0], parts[1], parts[2], 0};
        expected.q = QuatNormalize({parts[3], parts[4], parts[5], parts[6]});
        const xform sampled = GetGoalX(played.clip, *played.memory, 0.5f, kLeftHandGoal);
        EXPECT_EQ(std::memcmp(&sampled, &expected, sizeof(xform)), 0) << "part " << c.part << ", sampled";
        EvaluateClip(played.clip.GetClip(), 0.5f, *played.memory->m_CurveMemory, *played.output->m_Values);
        ValuesToHumanPose(played.clip, *played.output);
        const xform& read = played.output->m_Pose.m_GoalArray[kLeftHandGoal].m_X;
        EXPECT_EQ(std::memcmp(&read.t, &expected.t, sizeof(float4)), 0) << "part " << c.part << ", read";
        EXPECT_EQ(std::memcmp(&read.q, &expected.q, sizeof(float4)), 0) << "part " << c.part << ", read";
    }
}

TEST(MuscleClip, EachMuscleAndFingerReadsItsOwnCurveOrZero)
{
    // The clip's 24 curves hold 0.25 + their index. The muscle and finger slots (52 + 20 + 20, read
    // four at a time) take each layout below: every slot reads its own curve's value when that is
    // one of the 24, else 0.
    constexpr int kCurves = 24, kSlots = HumanPose::kDoFCount + 2 * HandPose::kDoFCount;
    static_assert(ClipMuscleConstant::kFirstLeftHandSlot == ClipMuscleConstant::kFirstMuscleSlot + HumanPose::kDoFCount &&
                  ClipMuscleConstant::kFirstRightHandSlot == ClipMuscleConstant::kFirstLeftHandSlot + HandPose::kDoFCount);
    using Layout = int32_t (*)(int slot);
    const Layout layouts[] = {
        [](int slot) { return slot - 2; },                      // in order, running out of the curves
        [](int) { return -1; },                                 // no curve
        [](int slot) { return slot % 7 == 3 ? -1 : slot % kCurves; }, // in order with gaps
        [](int slot) { return kCurves - 1 - slot % kCurves; },  // reversed
        [](int slot) { return slot % 4 == 0 ? -1 : slot; },     // a block's first lane without a curve
        [](int slot) { return slot % 4 == 3 ? slot + 1 : slot % kCurves; }, // a block's last lane off its run
        [](int slot) { return slot < 40 ? 0x7FFFFFFE + slot % 4 - 3 : slot - 40; }, // far past the curves
        [](int slot) { return slot % 8 < 4 ? slot % 4 + 20 : 30; }, // a run ending on the last curve, then none
    };
    std::vector<ClipFixture::Curve> curves;
    for (int c = 0; c < kCurves; ++c)
        curves.push_back({ClipMuscleConstant::kFirstMuscleSlot + c, {0.25f + float(c), 0.25f + float(c)}});
    for (size_t l = 0; l < std::size(layouts); ++l)
    {
        Played played;
        ClipFixture::SetDenseCurves(played.clip, curves);
        played.Make();
        int32_t* slots = played.clip.m_IndexArray + ClipMuscleConstant::kFirstMuscleSlot;
        for (int slot = 0; slot < kSlots; ++slot)
            slots[slot] = layouts[l](slot);
        EvaluateClip(played.clip.GetClip(), 0.5f, *played.memory->m_CurveMemory, *played.output->m_Values);
        ValuesToHumanPose(played.clip, *played.output);
        const HumanPose& pose = played.output->m_Pose;
        for (int slot = 0; slot < kSlots; ++slot)
        {
            const float read = slot < HumanPose::kDoFCount ? pose.m_DoFArray[slot]
                               : slot < HumanPose::kDoFCount + HandPose::kDoFCount
                                   ? pose.m_LeftHandPose.m_DoFArray[slot - HumanPose::kDoFCount]
                                   : pose.m_RightHandPose.m_DoFArray[slot - HumanPose::kDoFCount - HandPose::kDoFCount];
            const float expected = slots[slot] >= 0 && slots[slot] < kCurves ? 0.25f + float(slots[slot]) : 0.0f;
            EXPECT_EQ(read, expected) << "layout " << l << ", slot " << slot << " on curve " << slots[slot];
        }
    }
}

TEST(MuscleClip, AFieldChangedAfterItsMemoryPlayedPlaysAsWithAFreshMemory)
{
    // Each field the clip's start, stop and motion rules come from, changed between two
    // evaluations: the memory that played the clip before gives what a memory made after gives,
    // bit for bit (root motion, target, feet, pose). With and without the height from the feet.
    using Change = void (*)(ClipMuscleConstant&);
    const Change changes[] = {
        [](ClipMuscleConstant& c) { c.m_StartX.t.y = 1.2f; },
        [](ClipMuscleConstant& c) { c.m_StartX.q = Yaw(-35); },
        [](ClipMuscleConstant& c) { c.m_DeltaPose.m_RootX.t = Vector3(0.5f, 0, -2); },
        [](ClipMuscleConstant& c) { c.m_DeltaPose.m_RootX.q = Yaw(10); },
        [](ClipMuscleConstant& c) { c.m_LeftFootStartX.t.y = -1.1f; },
        [](ClipMuscleConstant& c) { c.m_RightFootStartX.t.y = -1.2f; },
        [](ClipMuscleConstant& c) { c.m_DeltaPose.m_GoalArray[kLeftFootGoal].m_X.t.y = 0.4f; },
        [](ClipMuscleConstant& c) { c.m_DeltaPose.m_GoalArray[kRightFootGoal].m_X.t.y = 0.5f; },
        [](ClipMuscleConstant& c) { c.m_OrientationOffsetY = 30; },
        [](ClipMuscleConstant& c) { c.m_Level = 0.25f; },
        [](ClipMuscleConstant& c) { c.m_KeepOriginalOrientation = !c.m_KeepOriginalOrientation; },
        [](ClipMuscleConstant& c) { c.m_LoopBlendOrientation = !c.m_LoopBlendOrientation; },
        [](ClipMuscleConstant& c) { c.m_LoopBlendPositionY = !c.m_LoopBlendPositionY; },
        [](ClipMuscleConstant& c) { c.m_LoopBlendPositionXZ = !c.m_LoopBlendPositionXZ; },
        [](ClipMuscleConstant& c) { c.m_KeepOriginalPositionY = !c.m_KeepOriginalPositionY; },
        [](ClipMuscleConstant& c) { c.m_KeepOriginalPositionXZ = !c.m_KeepOriginalPositionXZ; },
        [](ClipMuscleConstant& c) { c.m_HeightFromFeet = !c.m_HeightFromFeet; },
    };
    auto setUp = [](ClipMuscleConstant& clip, bool heightFromFeet) {
        Walk(clip);
        clip.m_LoopBlend = true;
        clip.m_StartX.q = Yaw(20);
        clip.m_HeightFromFeet = heightFromFeet;
    };
    ClipInput first = Times(0.25f, 0.5f), second = Times(0.5f, 0.75f);
    first.m_TargetIndex = second.m_TargetIndex = 1; // the body at the stop
    for (bool heightFromFeet : {false, true})
        for (size_t i = 0; i < std::size(changes); ++i)
        {
            Played kept, fresh;
            setUp(kept.clip, heightFromFeet);
            kept.Make();
            kept.Muscle(first);
            changes[i](kept.clip);
            setUp(fresh.clip, heightFromFeet);
            changes[i](fresh.clip);
            fresh.Make();
            fresh.Muscle(first);
            const ClipOutput& a = kept.Muscle(second);
            const ClipOutput& b = fresh.Muscle(second);
            EXPECT_EQ(std::memcmp(a.m_MotionX, b.m_MotionX, sizeof(a.m_MotionX)), 0) << "change " << i << ", height from feet " << heightFromFeet;
            EXPECT_EQ(std::memcmp(&a.m_Pose, &b.m_Pose, sizeof(HumanPose)), 0) << "change " << i << ", height from feet " << heightFromFeet;
        }
}

namespace ClipEvaluationTest
{
// The walk turning as it goes: the root's yaw 0 to 90 degrees, the left foot's 0 to 30.
void TurningWalk(ClipMuscleConstant& clip)
{
    Walk(clip);
    std::vector<ClipFixture::Curve> curves = {
        {8, {1, 1.1f, 1}}, {9, {0, 1, 2}}, {42, {0, 0.5f, 1}}, {14, {0.1f, 0.1f, 0.1f}}, {15, {-0.9f, -0.8f, -0.9f}}, {21, {-0.15f, -0.15f, -0.15f}},
        {22, {-0.9f, -1.0f, -0.9f}}, {11, {0, Yaw(45).y, Yaw(90).y}}, {13, {1, Yaw(45).w, Yaw(90).w}}, {18, {0, Yaw(15).y, Yaw(30).y}},
        {20, {1, Yaw(15).w, Yaw(30).w}}, {28, {0.3f, 0.3f, 0.3f}}};
    ClipFixture::SetDenseCurves(clip, curves);
    clip.m_StartX.q = Yaw(20);
}

void ExpectSameOutputs(const ClipOutput& a, const ClipOutput& b, const std::string& what)
{
    EXPECT_EQ(std::memcmp(a.m_MotionX, b.m_MotionX, sizeof(a.m_MotionX)), 0) << what;
    EXPECT_EQ(std::memcmp(&a.m_Pose, &b.m_Pose, sizeof(HumanPose)), 0) << what;
}

struct MuscleClipBytes
{
    ClipMuscleConstant& clip;
    void TransferWrite(BinaryWriteTransfer& transfer) { clip.Transfer(transfer); }
    void TransferRead(BinaryReadTransfer& transfer) { clip.Transfer(transfer); }
};
} // namespace ClipEvaluationTest

TEST(MuscleClip, FramesPlayedInTurnGiveWhatAFreshMemoryGivesEachFrame)
{
    // One memory playing frames (on, the same time again, across the loop, back, not a number,
    // and frames not starting where the last one stopped) against a memory made for each frame
    // alone, bit for bit: what the last frame's time gave is what sampling it again gives, and
    // another time is sampled. Loop blended or not, height from the feet or not, mirrored, targets
    // at the stop, before it and on a foot.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> frames[] = {{0, 0.1f},      {0.1f, 0.25f}, {0.25f, 0.25f}, {0.3f, 0.9f}, {0.9f, 1.3f},   {1.3f, 0.2f},
                                              {0.5f, 0.6f},   {0.6f, nan},   {nan, nan},     {nan, 0.4f},  {0.4f, -0.3f}, {0.2f, 0.5f},
                                              {0.5f, 2.75f},  {-0.0f, 0.5f}, {0.5f, 0.0f},   {-0.0f, 0.7f}};
    struct Setup
    {
        bool loop, heightFromFeet, mirror;
        int32_t target;
        float targetTime;
    };
    const Setup setups[] = {{false, false, false, 0, 1}, {true, false, false, 1, 1},    {true, true, false, 2, 0.7f},
                            {false, true, true, 3, 1},   {true, false, true, 1, 0.5f}, {true, true, true, 0, 1}};
    for (size_t k = 0; k < std::size(setups); ++k)
    {
        const Setup& setup = setups[k];
        auto setUp = [&](ClipMuscleConstant& clip) {
            TurningWalk(clip);
            clip.m_LoopBlend = setup.loop;
            clip.m_HeightFromFeet = setup.heightFromFeet;
        };
        Played kept;
        setUp(kept.clip);
        kept.Make();
        for (size_t i = 0; i < std::size(frames); ++i)
        {
            ClipInput input = Times(frames[i].first, frames[i].second);
            input.m_Mirror = setup.mirror;
            input.m_TargetIndex = setup.target;
            input.m_TargetTime = setup.targetTime;
            Played fresh;
            setUp(fresh.clip);
            fresh.Make();
            ExpectSameOutputs(kept.Muscle(input), fresh.Muscle(input), "set-up " + std::to_string(k) + ", frame " + std::to_string(i));
        }
    }
}

TEST(MuscleClip, CurvesWrittenAfterTheirMemoryPlayedPlayAsWithAFreshMemory)
{
    // Each writer of the curves, their bindings or the index array, between two frames whose
    // times meet: the memory that played before gives what a memory made after gives, bit for bit.
    using Write = void (*)(ClipMuscleConstant&);
    const std::pair<const char*, Write> writes[] = {
        {"curves set again", [](ClipMuscleConstant& c) { ClipFixture::SetDenseCurves(c, {{8, {2, 2, 2}}, {9, {0, -1, -2}}, {15, {-0.5f, -0.6f, -0.7f}}}); }},
        {"a root sample", [](ClipMuscleConstant& c) { c.m_DenseClip.m_SampleArray[c.m_DenseClip.m_CurveCount + 1] = 3; c.CurvesChanged(); }},
        {"a foot sample", [](ClipMuscleConstant& c) { c.m_DenseClip.m_SampleArray[c.m_DenseClip.m_CurveCount + 4] = 0.2f; c.CurvesChanged(); }},
        {"a foot part on another curve", [](ClipMuscleConstant& c) { c.m_IndexArray[ClipMuscleConstant::kFirstGoalSlot + 7 * kRightFootGoal + 1] = 1; c.CurvesChanged(); }},
        {"a root part without a curve", [](ClipMuscleConstant& c) { c.m_IndexArray[ClipMuscleConstant::kRootSlot + 1] = -1; c.CurvesChanged(); }},
        {"the sample rate", [](ClipMuscleConstant& c) { c.m_DenseClip.m_SampleRate = 2; c.CurvesChanged(); }},
        {"the first frame's time", [](ClipMuscleConstant& c) { c.m_DenseClip.m_BeginTime = 0.3f; c.CurvesChanged(); }},
        {"another clip read in", [](ClipMuscleConstant& c) {
             ClipMuscleConstant other;
             TurningWalk(other);
             other.m_DenseClip.m_SampleArray[other.m_DenseClip.m_CurveCount + 1] = -1;
             MuscleClipBytes from{other}, to{c};
             const std::vector<uint8_t> bytes = RecordTransferTest::WriteObjectToBytes(from);
             RecordTransferTest::ReadObjectFromBytes(bytes.data(), bytes.size(), to);
         }},
    };
    ClipInput first = Times(0.25f, 0.5f), second = Times(0.5f, 0.75f);
    first.m_TargetIndex = second.m_TargetIndex = 1;
    for (bool heightFromFeet : {false, true})
        for (const auto& [name, write] : writes)
        {
            auto setUp = [&](ClipMuscleConstant& clip) {
                TurningWalk(clip);
                clip.m_HeightFromFeet = heightFromFeet;
            };
            Played kept, fresh;
            setUp(kept.clip);
            kept.Make();
            kept.Muscle(first);
            write(kept.clip);
            setUp(fresh.clip);
            write(fresh.clip);
            fresh.Make();
            ExpectSameOutputs(kept.Muscle(second), fresh.Muscle(second), std::string(name) + ", height from feet " + std::to_string(heightFromFeet));
        }
}

TEST(GenericClip, MotionAcrossTheLoopAndItsOptions)
{
    struct Case
    {
        const char* what;
        void (*options)(ClipMuscleConstant&);
        float previous, now;
        bool reverse;
        float startYaw, stopYaw; // of the loop's start and stop transforms; the samples do not turn
        float4 delta, stop, startRotation, stopRotation;
    };
    const Case cases[] = {
        {"forward", [](ClipMuscleConstant&) {}, 0.25f, 0.75f, false, 0, 0, Vector3(0, 0, 1), Vector3(0, 0, 2), Yaw(0), Yaw(0)},
        // Through the stop, whose scale 2 scales the way on from the start: 0.1 + 2 x 0.1.
        {"wrap forward", [](ClipMuscleConstant&) {}, 0.95f, 0.05f, false, 0, 0, Vector3(0, 0, 0.3f), Vector3(0, 0, 2), Yaw(0), Yaw(0)},
        {"wrap backward", [](ClipMuscleConstant&) {}, 0.95f, 0.05f, true, 0, 0, Vector3(0, 0, -0.2f), Vector3(0, 0, 2), Yaw(0), Yaw(0)},
        {"XZ from the start", [](ClipMuscleConstant& c) { c.m_LoopBlendPositionXZ = true; }, 0.25f, 0.75f, false, 0, 0, Vector3(0, 0, 0),
         Vector3(0, 0, 0), Yaw(0), Yaw(0)},
        {"turned stop", [](ClipMuscleConstant&) {}, 0.25f, 0.75f, false, 30, 90, Vector3(0, 0, 1), Vector3(0, 0, 2), Yaw(30), Yaw(90)},
        // Measured from the start's turn of 30 degrees, the samples face -30 degrees.
        {"orientation from the start", [](ClipMuscleConstant& c) { c.m_KeepOriginalOrientation = true; }, 0.25f, 0.75f, false, 30, 90,
         Vector3(0.5f, 0, 0.8660254f), Vector3(0, 0, 2), Yaw(0), Yaw(60)},
        {"and offset 90", [](ClipMuscleConstant& c) { c.m_KeepOriginalOrientation = true; c.m_OrientationOffsetY = 90; }, 0.25f, 0.75f,
         false, 30, 90, Vector3(-0.8660254f, 0, 0.5f), Vector3(0, 0, 2), Yaw(90), Yaw(150)},
    };
    for (const Case& c : cases)
    {
        Played played;
        ClipFixture::SetDenseCurves(played.clip, {{0, {0, 0, 0}}, {2, {0, 1, 2}}, {50, {3, 4, 5}}});
        played.clip.m_LoopBlend = true;
        played.clip.m_MotionStartX.q = Yaw(c.startYaw);
        played.clip.m_MotionStopX.t = Vector3(0, 0, 2);
        played.clip.m_MotionStopX.q = Yaw(c.stopYaw);
        played.clip.m_MotionStopX.s = {2, 2, 2, 1};
        c.options(played.clip);
        played.Make();
        ClipInput input = Times(c.previous, c.now);
        input.m_Reverse = c.reverse;
        input.m_Mirror = true; // not used on this path
        const ClipOutput& out = played.Generic(input);
        ExpectVector(out.m_MotionX[0].t, c.delta.x, c.delta.y, c.delta.z, c.what);
        ExpectRotation(out.m_MotionX[0].q, Yaw(0), c.what);
        ExpectVector(out.m_MotionX[ClipOutput::kMotionLoopStop].t, c.stop.x, c.stop.y, c.stop.z, c.what);
        ExpectRotation(out.m_MotionX[ClipOutput::kMotionLoopStart].q, c.startRotation, c.what);
        ExpectRotation(out.m_MotionX[ClipOutput::kMotionLoopStop].q, c.stopRotation, c.what);
        EXPECT_EQ(out.m_MotionX[ClipOutput::kMotionLoopStop].s.x, 2.0f) << c.what;
        const float played_ = c.reverse ? 1 - c.now : c.now;
        EXPECT_NEAR(out.m_NormalizedTime, played_, kTolerance) << c.what;
        EXPECT_NEAR(out.m_Values->m_ValueArray->m_FloatValues[2], 3 + 2 * played_, kTolerance) << c.what;
    }

    // Without a motion curve: identity delta and motion, the loop's transforms untouched.
    Played still;
    ClipFixture::SetDenseCurves(still.clip, {{50, {3, 4, 5}}});
    still.Make();
    still.output->m_MotionX[ClipOutput::kMotionLoopStart].t = Vector3(9, 9, 9);
    still.output->m_MotionX[ClipOutput::kRootMotionDelta].t = Vector3(9, 9, 9);
    const ClipOutput& out = still.Generic(Times(0, 0.5f));
    EXPECT_EQ(out.m_MotionX[ClipOutput::kRootMotionDelta].t.x, 0.0f);
    EXPECT_EQ(out.m_MotionX[ClipOutput::kMotionLoopStart].t.x, 9.0f);
    EXPECT_NEAR(out.m_Values->m_ValueArray->m_FloatValues[0], 4, kTolerance);
}
