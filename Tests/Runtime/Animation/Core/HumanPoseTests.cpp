// Human pose arithmetic: masked copies, weighting, subtraction, blending, mirroring, masked lerp
// and add, folding of unmapped bones' muscles, and muscles written into a skeleton pose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/HumanFixture.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/HumanPoseMask.h"

using namespace HumanFixture;

namespace
{
// A pose whose muscles all differ from 0 and from their neighbours, so that a part dropped or
// taken from the wrong index shows: body muscle 9 is 0.1, left hand muscle 4 is -0.1, right hand
// muscle 4 is 0.15. Scales and look-at weights keep their defaults.
HumanPose SamplePose()
{
    HumanPose pose;
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        pose.m_DoFArray[i] = 0.01f * float(i + 1);
    for (int i = 0; i < HandPose::kDoFCount; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = -0.02f * float(i + 1);
        pose.m_RightHandPose.m_DoFArray[i] = 0.03f * float(i + 1);
    }
    pose.m_RootX.t = Vector3(0.1f, 1, 0.2f);
    pose.m_RootX.q = QuatNormalize({0.1f, 0.2f, 0.3f, 1});
    for (int g = 0; g < 4; ++g)
    {
        pose.m_GoalArray[g].m_X.t = Vector3(float(g), 0.5f, -0.25f);
        pose.m_GoalArray[g].m_X.q = QuatNormalize({0.2f, -0.1f * float(g), 0.05f, 1});
        // The weights are 0, 0.25, 0.5 and 0.75, so goal 0 alone has none.
        pose.m_GoalArray[g].m_WeightT = 0.25f * float(g);
    }
    pose.m_LookAtPosition = Vector3(1, 2, 3);
    return pose;
}

// Compares component by component, w included, so q and -q count as different here. A tolerance of
// 0 asks for equal values.
void ExpectSameXForm(const xform& a, const xform& b, float tolerance)
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR((&a.t.x)[i], (&b.t.x)[i], tolerance);
        EXPECT_NEAR((&a.q.x)[i], (&b.q.x)[i], tolerance);
        EXPECT_NEAR((&a.s.x)[i], (&b.s.x)[i], tolerance);
    }
}
} // namespace

TEST(HumanPoseOperations, MaskedCopyKeepsOnlyTheMaskedParts)
{
    const HumanPose src = SamplePose();
    HumanPose full;
    CopyHumanPoseMasked(full, src, HumanPoseMask::Full());
    EXPECT_EQ(full.m_DoFArray[51], src.m_DoFArray[51]);
    ExpectSameXForm(full.m_GoalArray[3].m_X, src.m_GoalArray[3].m_X, 0);
    EXPECT_EQ(full.m_LookAtPosition.x, 0) << "look-at is never an animated part";
    EXPECT_EQ(full.m_GoalArray[3].m_WeightT, 0);

    // Starts filled rather than empty, to show that parts outside the mask are reset to 0 or the
    // identity and not left as they were.
    HumanPose one = SamplePose();
    HumanPoseMask mask;
    // Bit 5 selects muscle 4: a body muscle's bit is its index plus 1.
    mask.Set(5);
    CopyHumanPoseMasked(one, src, mask);
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        EXPECT_EQ(one.m_DoFArray[i], i == 4 ? src.m_DoFArray[4] : 0) << i;
    EXPECT_EQ(one.m_LeftHandPose.m_DoFArray[3], 0);
    ExpectSameXForm(one.m_RootX, xform(), 0);
    ExpectSameXForm(one.m_GoalArray[1].m_X, xform(), 0);
    EXPECT_EQ(one.m_LookAtPosition.y, 2) << "untouched";

    HumanPoseMask legs;
    // Bits 19 to 34 are muscles 18 to 33, both legs. All of them are required: clearing bit 27
    // alone, muscle 26, makes the answer false.
    for (int bit = 19; bit <= 34; ++bit)
        legs.Set(bit);
    EXPECT_TRUE(LegMusclesInMask(legs));
    legs.Set(27, false);
    EXPECT_FALSE(LegMusclesInMask(legs));
    // Bit 58 is the last one a full mask sets.
    EXPECT_TRUE(HumanPoseMask::Full().Test(58));
    EXPECT_FALSE(HumanPoseMask::Full().Test(59));
}

TEST(HumanPoseOperations, WeightSubtractAndCompose)
{
    HumanPose src = SamplePose();
    src.m_RootX.s = {-2, 4, 1, 1};
    HumanPose zero;
    WeightHumanPose(zero, src, 0);
    EXPECT_EQ(zero.m_DoFArray[10], 0);
    EXPECT_EQ(zero.m_RootX.t.y, 0);
    // Weight 0 leaves no move and no turn, but a scale of 1 that keeps each axis' sign: -2 becomes
    // -1 and 4 becomes 1.
    ExpectSameXForm(zero.m_RootX, xform{{0, 0, 0, 0}, {0, 0, 0, 1}, {-1, 1, 1, 1}}, 1e-7f);

    HumanPose twice;
    // The expected rotation has x, y and z multiplied by the weight, w kept, and the result
    // normalised: x is 0.3487 * 2 = 0.6974, over a length of 1.594, which gives 0.4376. This
    // doubles the tangent of the half angle, not the angle itself.
    src.m_RootX.q = {0.3487f, -0.2325f, 0.5812f, 0.6975f};
    WeightHumanPose(twice, src, 2);
    EXPECT_NEAR(twice.m_RootX.q.x, 0.4376f, 1e-4f);
    EXPECT_NEAR(twice.m_RootX.q.y, -0.2917f, 1e-4f);
    EXPECT_NEAR(twice.m_RootX.q.z, 0.7293f, 1e-4f);
    EXPECT_NEAR(twice.m_RootX.q.w, 0.4376f, 1e-4f);
    EXPECT_NEAR(twice.m_DoFArray[3], 0.08f, 1e-6f);

    const HumanPose a = SamplePose();
    HumanPose difference;
    // A pose relative to itself is the neutral one: muscles 0, transforms the identity.
    SubtractHumanPose(difference, a, a);
    EXPECT_EQ(difference.m_DoFArray[7], 0);
    ExpectSameXForm(difference.m_GoalArray[2].m_X, xform(), 1e-6f);
    // a = b o (a relative to b), muscles a = b + (a - b).
    HumanPose b = SamplePose();
    b.m_RootX.q = QuatNormalize({-0.3f, 0.1f, 0, 1});
    b.m_DoFArray[7] = 0.5f;
    // Muscle 7 is 0.08 in a and 0.5 in b, so the difference holds -0.42 and composing it onto b
    // gives 0.08 again. The transforms do not commute, so b has to be the first operand of the
    // composition.
    SubtractHumanPose(difference, a, b);
    HumanPose back;
    ComposeHumanPoses(back, b, difference);
    ExpectSameXForm(back.m_RootX, a.m_RootX, 1e-5f);
    EXPECT_NEAR(back.m_DoFArray[7], a.m_DoFArray[7], 1e-6f);
}

TEST(HumanPoseOperations, BlendFillsMissingWeightWithTheIdentity)
{
    HumanPose src = SamplePose();
    // Scales blend geometrically with their sign kept: at weight 0.5, 4 gives 2 and -9 gives -3,
    // where a linear blend with 1 would give 2.5 and -4.
    src.m_RootX.s = {4, -9, 1, 1};
    const HumanPose* poses[] = {&src};
    const float half[] = {0.5f};
    HumanPose out;
    BlendHumanPoses(out, poses, half, 1);
    EXPECT_NEAR(out.m_DoFArray[9], src.m_DoFArray[9] / 2, 1e-6f);
    EXPECT_NEAR(out.m_RootX.t.y, 0.5f, 1e-6f);
    // The missing half of the weight goes to the identity rotation, added as 0.5 in w before
    // normalising.
    const float4 expected = QuatNormalize(src.m_RootX.q * 0.5f + float4{0, 0, 0, 0.5f});
    EXPECT_NEAR(Dot4(out.m_RootX.q, expected), 1, 1e-6f);
    EXPECT_NEAR(out.m_RootX.s.x, 2, 1e-5f);
    EXPECT_NEAR(out.m_RootX.s.y, -3, 1e-5f);
    // With no poses at all the output is still written, so the values of the blend above must not
    // survive in it.
    BlendHumanPoses(out, poses, half, 0);
    ExpectSameXForm(out.m_RootX, xform(), 0);
    EXPECT_EQ(out.m_RightHandPose.m_DoFArray[2], 0);
}

TEST(HumanPoseOperations, MirrorTwiceRestoresThePose)
{
    const HumanPose original = SamplePose();
    HumanPose pose = original;
    MirrorHumanPose(pose);
    // Muscle 18 takes the value of 26, 0.27. The legs lie 8 muscles apart and the arms 9, from 34
    // and 43.
    EXPECT_EQ(pose.m_DoFArray[18], original.m_DoFArray[26]) << "legs exchanged";
    EXPECT_EQ(pose.m_DoFArray[43], original.m_DoFArray[34]) << "arms exchanged";
    // Muscles on the body's middle have no partner to exchange with: some change sign, as 1 does,
    // others keep their value, as 0 does.
    EXPECT_EQ(pose.m_DoFArray[1], -original.m_DoFArray[1]);
    EXPECT_EQ(pose.m_DoFArray[0], original.m_DoFArray[0]);
    EXPECT_EQ(pose.m_RootX.t.x, -original.m_RootX.t.x);
    EXPECT_EQ(pose.m_GoalArray[kLeftFootGoal].m_X.t.x, -original.m_GoalArray[kRightFootGoal].m_X.t.x);
    EXPECT_EQ(pose.m_GoalArray[kLeftFootGoal].m_WeightT, original.m_GoalArray[kLeftFootGoal].m_WeightT) << "weights stay";
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[4], original.m_RightHandPose.m_DoFArray[4]);
    // Muscles and root must come back exactly; the goals are allowed a rounding of 1e-7.
    MirrorHumanPose(pose);
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        EXPECT_EQ(pose.m_DoFArray[i], original.m_DoFArray[i]);
    ExpectSameXForm(pose.m_RootX, original.m_RootX, 0);
    for (int g = 0; g < 4; ++g)
        ExpectSameXForm(pose.m_GoalArray[g].m_X, original.m_GoalArray[g].m_X, 1e-7f);
}

TEST(HumanPoseOperations, MaskedLerpAndAdd)
{
    HumanPose dst = SamplePose(), src = SamplePose();
    dst.m_RootX.s = {2, 2, 2, 1};
    src.m_RootX.s = {-8, 8, 8, 1};
    src.m_DoFArray[0] = 1;
    const HumanPoseMask full = HumanPoseMask::Full();
    HumanPose half = dst;
    LerpHumanPoseMasked(half, src, 0.5f, full);
    // The magnitude is the geometric mean, sqrt(2 * 8) = 4, and the sign is chosen separately, so
    // a scale never passes through 0 on its way to the other sign.
    EXPECT_NEAR(half.m_RootX.s.x, 4, 1e-5f) << "the destination's sign at 0.5";
    EXPECT_NEAR(half.m_DoFArray[0], (dst.m_DoFArray[0] + 1) / 2, 1e-6f);
    HumanPose more = dst;
    LerpHumanPoseMasked(more, src, 0.75f, full);
    EXPECT_LT(more.m_RootX.s.x, 0) << "the source's above 0.5";
    HumanPose none = dst;
    LerpHumanPoseMasked(none, src, 0, full);
    EXPECT_EQ(none.m_DoFArray[0], dst.m_DoFArray[0]);

    HumanPose added;
    // The added move (1, 0, 0) is scaled by 3 along x and then turned 90 degrees about z, which
    // lands it at (0, 3, 0).
    added.m_GoalArray[1].m_X.q = QuatAxisAngle(Vector3(0, 0, 1), 3.14159265f / 2);
    added.m_GoalArray[1].m_X.s = {3, 1, 1, 1};
    HumanPose move;
    move.m_GoalArray[1].m_X.t = Vector3(1, 0, 0);
    move.m_DoFArray[2] = 0.5f;
    AddHumanPoseMasked(added, move, 1, full);
    EXPECT_NEAR(added.m_GoalArray[1].m_X.t.y, 3, 1e-5f) << "by the goal's own rotation and scale";
    EXPECT_NEAR(added.m_GoalArray[1].m_X.t.x, 0, 1e-5f);
    EXPECT_EQ(added.m_DoFArray[2], 0.5f);
}

TEST(HumanPoseOperations, MaskedLerpAndAddTouchEachSelectedMuscleAlone)
{
    // Masks of every body muscle, of all but one, of a few, of the hands only, of one hand with the
    // body: each selected muscle lerped (or copied at weight 1, or added) by its own formula, bit
    // for bit, every other left as it was.
    HumanPoseMask allButOne = HumanPoseMask::Full(), few, hands, leftAndBody = HumanPoseMask::Full();
    allButOne.Set(HumanPoseMask::kFirstMuscleBit + 40, false);
    // Includes the first and the last body muscle, 0 and 51, with gaps between.
    for (int m : {0, 17, 31, 51})
        few.Set(HumanPoseMask::kFirstMuscleBit + m);
    hands.Set(HumanPoseMask::kLeftHandBit);
    hands.Set(HumanPoseMask::kRightHandBit);
    leftAndBody.Set(HumanPoseMask::kRightHandBit, false);
    const HumanPoseMask masks[] = {HumanPoseMask::Full(), allButOne, few, hands, leftAndBody};
    // Irregular values, so that a formula evaluated in another order would likely round to other
    // bits.
    HumanPose src = SamplePose();
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        src.m_DoFArray[i] = std::sin(1.3f * float(i));
    for (int i = 0; i < HandPose::kDoFCount; ++i)
    {
        src.m_LeftHandPose.m_DoFArray[i] = std::cos(0.7f * float(i));
        src.m_RightHandPose.m_DoFArray[i] = -std::sin(0.9f * float(i));
    }
    // Checks each muscle against op(before, source) where the mask selects it and against its old
    // value elsewhere. The bits are compared, which also tells -0 from 0.
    auto expectEach = [](const HumanPose& out, const HumanPose& before, const HumanPose& s, const HumanPoseMask& mask, auto op, const char* what) {
        auto check = [&](float got, float d, float v, bool selected, int i) {
            const float want = selected ? op(d, v) : d;
            EXPECT_EQ(std::memcmp(&got, &want, sizeof(float)), 0) << what << ", muscle " << i;
        };
        for (int i = 0; i < HumanPose::kDoFCount; ++i)
            check(out.m_DoFArray[i], before.m_DoFArray[i], s.m_DoFArray[i], mask.Test(HumanPoseMask::kFirstMuscleBit + i), i);
        for (int i = 0; i < HandPose::kDoFCount; ++i)
        {
            // One bit covers a whole hand. The 100 and 200 added to the index only tell the hands
            // apart in a failure message.
            check(out.m_LeftHandPose.m_DoFArray[i], before.m_LeftHandPose.m_DoFArray[i], s.m_LeftHandPose.m_DoFArray[i],
                  mask.Test(HumanPoseMask::kLeftHandBit), 100 + i);
            check(out.m_RightHandPose.m_DoFArray[i], before.m_RightHandPose.m_DoFArray[i], s.m_RightHandPose.m_DoFArray[i],
                  mask.Test(HumanPoseMask::kRightHandBit), 200 + i);
        }
    };
    for (const HumanPoseMask& mask : masks)
        for (float w : {0.3f, 1.0f})
        {
            const HumanPose before = SamplePose();
            HumanPose lerped = before, added = before;
            LerpHumanPoseMasked(lerped, src, w, mask);
            AddHumanPoseMasked(added, src, w, mask);
            // Weight 1 has to be a real copy. The first right hand muscle of the source is -0, and
            // (1 - w) * d + w * v would turn it into +0, which the bit comparison rejects. Below 1
            // the lambda's form matters too: d + w * (v - d) can round differently.
            if (w >= 1)
                expectEach(lerped, before, src, mask, [](float, float v) { return v; }, "copied");
            else
                expectEach(lerped, before, src, mask, [w](float d, float v) { return (1 - w) * d + w * v; }, "lerped");
            // Adding has no special case at weight 1.
            expectEach(added, before, src, mask, [w](float d, float v) { return d + w * v; }, "added");
        }
}

TEST(HumanPoseOperations, FoldingAndApplyingMuscles)
{
    // The three bones are unmapped in the human while their nodes stay in the skeleton, so their
    // muscles have no bone to drive.
    Hero hero({kNeck, kLeftShoulder, kRightShoulder});
    HumanPose pose;
    pose.m_DoFArray[6] = 0.2f;  // neck nod
    pose.m_DoFArray[9] = 0.1f;  // head nod
    pose.m_DoFArray[34] = 0.4f; // left shoulder down-up
    pose.m_DoFArray[36] = 0.1f;
    pose.m_DoFArray[35] = 0.32f;
    // Each muscle of an unmapped bone moves to the next bone down and is then cleared. The neck's
    // goes over whole, 0.1 + 0.2 = 0.3; the shoulder's are scaled: 0.1 + 0.15 * 0.4 = 0.16 and
    // 0.28125 * 0.32 = 0.09.
    FoldMissingBoneMuscles(*hero.human, pose);
    EXPECT_NEAR(pose.m_DoFArray[9], 0.3f, 1e-6f);
    EXPECT_EQ(pose.m_DoFArray[6], 0);
    EXPECT_NEAR(pose.m_DoFArray[36], 0.1f + 0.15f * 0.4f, 1e-6f);
    EXPECT_NEAR(pose.m_DoFArray[37], 0.28125f * 0.32f, 1e-6f);
    EXPECT_EQ(pose.m_DoFArray[34], 0);
    EXPECT_EQ(pose.m_DoFArray[3], 0) << "the chest is mapped";

    // Applied muscles read back through the same frames.
    Hero full;
    HumanPose muscles;
    muscles.m_DoFArray[36] = 0.6f; // left arm down-up
    muscles.m_DoFArray[37] = -0.3f;
    muscles.m_DoFArray[21] = 0.5f; // left lower leg stretch
    muscles.m_LeftHandPose.m_DoFArray[4] = 0.4f;  // index 1 stretched
    muscles.m_LeftHandPose.m_DoFArray[5] = -0.2f; // index spread
    SkeletonPose& local = *CreateSkeletonPose(*full.skeleton, full.allocator);
    // The source comes first here, unlike in the human pose functions. Starting from the reference
    // pose gives the hips, which no muscle here drives, a value to be compared with at the end.
    CopySkeletonPose(*full.human->m_SkeletonPose, local);
    ApplyHumanPoseMuscles(*full.human, muscles, local);
    float4 arm, leg, finger;
    RotationToAxes(arm, *full.skeleton, local, full.Node(kLeftUpperArm));
    RotationToAxes(leg, *full.skeleton, local, full.Node(kLeftLowerLeg));
    // Hand bone 3 is the index finger's first bone, driven by hand muscles 4 and 5.
    RotationToAxes(finger, *full.skeleton, local, full.human->m_LeftHand->m_HandBoneIndex[3]);
    // Muscle 36 reads back on z and 37 on y; x stays 0 because no twist was set.
    EXPECT_NEAR(arm.z, 0.6f, 1e-4f);
    EXPECT_NEAR(arm.y, -0.3f, 1e-4f);
    EXPECT_NEAR(arm.x, 0, 1e-4f);
    EXPECT_NEAR(leg.z, 0.5f, 1e-4f);
    EXPECT_NEAR(finger.z, 0.4f, 1e-4f);
    EXPECT_NEAR(finger.y, -0.2f, 1e-4f);
    EXPECT_EQ(local.m_X[full.Node(kHips)].q.w, full.human->m_SkeletonPose->m_X[full.Node(kHips)].q.w) << "hips untouched";
}
