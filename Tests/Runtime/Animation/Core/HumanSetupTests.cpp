// The human's set-up on a T-pose: mass transfer, body root and scale, body orientation, frames
// that read the reference pose as zero, colliders from the widths and lengths, hand frames.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/HumanFixture.h"

using namespace HumanFixture;

// Leaves bones out of the human and reads back the mass fractions. A missing bone must end with
// exactly 0, and its share must show up on a neighbour that is still there.
TEST(HumanSetup, MissingBonesHandTheirMassToTheirNeighbours)
{
    Hero without({kNeck, kLeftShoulder, kRightShoulder});
    EXPECT_NEAR(without.human->m_HumanBoneMass[kChest], 26 / 82.5f, 1e-6f);
    EXPECT_EQ(without.human->m_HumanBoneMass[kNeck], 0);
    EXPECT_EQ(without.human->m_HumanBoneMass[kLeftShoulder], 0);
    // With the chest gone too, the neck's and shoulders' mass has to travel on to the spine: the
    // chest's 26 from the case above plus 2.5 makes 28.5. A share that stopped at the missing
    // chest would break the zero check below.
    Hero noChest({kNeck, kLeftShoulder, kRightShoulder, kChest, kLeftToes});
    EXPECT_NEAR(noChest.human->m_HumanBoneMass[kSpine], 28.5f / 82.5f, 1e-6f);
    EXPECT_EQ(noChest.human->m_HumanBoneMass[kChest], 0);
    EXPECT_NEAR(noChest.human->m_HumanBoneMass[kLeftFoot], 1 / 82.5f, 1e-6f);
    float sum = 0;
    for (float m : noChest.human->m_HumanBoneMass)
        sum += m;
    // The fractions still add up to 1, so mass is moved, neither lost nor counted twice.
    EXPECT_NEAR(sum, 1, 1e-6f);
}

TEST(HumanSetup, BodyRootScaleAndReferencePose)
{
    Hero hero;
    const Human& human = *hero.human;
    EXPECT_GT(human.m_Scale, 0.9f);
    EXPECT_LT(human.m_Scale, 1.2f);
    EXPECT_FLOAT_EQ(human.m_Scale, human.m_RootX.t.y);
    // A symmetric body, but the left forearm's centre lies between the upper arm and the hand:
    // (-0.18 - 0.72) / 2 against (0.46 + 0.72) / 2, weighted by the forearm's mass share.
    EXPECT_NEAR(human.m_RootX.t.x, 1.5f / 82.5f * (0.59f - 0.45f), 1e-6f);
    // q and -q are the same rotation, so only the size of w is compared; 1 means no turn.
    EXPECT_NEAR(std::fabs(human.m_RootX.q.w), 1, 1e-6f) << "facing +z";
    EXPECT_NEAR(FootBottomHeight(human, true), 0.08f, 1e-6f);
    EXPECT_NEAR(FootBottomHeight(human, false), 0.08f, 1e-6f);
    // The local reference pose composes back to the global one.
    SkeletonPose& global = *CreateSkeletonPose(*hero.skeleton, hero.allocator);
    LocalToGlobalPose(*hero.skeleton, *human.m_SkeletonPose, global);
    EXPECT_NEAR(global.m_X[hero.Node(kLeftHand)].t.x, -0.72f, 1e-6f);
    // Every mapped bone reads the reference pose as zero muscle values.
    for (int32_t bone = 1; bone < kHumanBoneCount; ++bone)
    {
        float4 values;
        RotationToAxes(values, *hero.skeleton, *human.m_SkeletonPose, hero.Node(bone));
        const AxesDescription& row = *BodyAxesDescription(bone);
        // A description's own rotation shifts the zero: its inverse shows at the reference pose.
        if (row.m_Rotation.x != 0 || row.m_Rotation.y != 0 || row.m_Rotation.z != 0)
            continue;
        EXPECT_NEAR(values.x, 0, 1e-5f) << HumanBoneName(bone);
        EXPECT_NEAR(values.y, 0, 1e-5f) << HumanBoneName(bone);
        EXPECT_NEAR(values.z, 0, 1e-5f) << HumanBoneName(bone);
    }
}

TEST(HumanSetup, BodyOrientationFollowsHipsAndShoulders)
{
    Hero hero;
    Human& human = *hero.human;
    SkeletonPose& pose = *CreateSkeletonPose(*hero.skeleton, hero.allocator);
    // Cosine and sine of 30 degrees (pi / 6), used to turn the points below.
    const float c = std::cos(3.14159265f / 6), s = std::sin(3.14159265f / 6);
    struct Point
    {
        int32_t bone;
        float x, y;
    };
    for (const Point p : {Point{kLeftUpperLeg, -0.1f, 1}, Point{kRightUpperLeg, 0.1f, 1}, Point{kLeftUpperArm, -0.2f, 1.5f}, Point{kRightUpperArm, 0.2f, 1.5f}})
        pose.m_X[hero.Node(p.bone)].t = Vector3(p.x, p.y, 0);
    // An identity root rotation keeps the set-up's own value out of the results, which should then
    // show only how the four points lie.
    human.m_RootX.q = QuatIdentity();
    const float4 straight = BodyOrientation(human, pose);
    EXPECT_NEAR(std::fabs(straight.w), 1, 1e-6f);
    // Hips and shoulders turn by the same angle, so the result does not depend on how the two
    // lines are weighed against each other. The left upper leg goes from x -0.1, z 0 to x -0.0866,
    // z 0.05.
    for (const Point p : {Point{kLeftUpperLeg, -0.1f, 1}, Point{kRightUpperLeg, 0.1f, 1}, Point{kLeftUpperArm, -0.2f, 1.5f}, Point{kRightUpperArm, 0.2f, 1.5f}})
        pose.m_X[hero.Node(p.bone)].t = Vector3(p.x * c, p.y, -p.x * s); // 30 degrees about +y
    const float4 turned = BodyOrientation(human, pose);
    // Flips the quaternion to positive w, since either sign is the same rotation. The expected
    // values are the sine and cosine of half the angle: sin 15 = 0.258819, cos 15 = 0.965926.
    const float sign = turned.w < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(turned.x * sign, 0, 1e-6f);
    EXPECT_NEAR(turned.y * sign, 0.258819f, 1e-6f);
    EXPECT_NEAR(turned.z * sign, 0, 1e-6f);
    EXPECT_NEAR(turned.w * sign, 0.965926f, 1e-6f);
}

TEST(HumanSetup, CollidersFromWidthsAndLengths)
{
    Hero hero;
    const Human& human = *hero.human;
    // Colliders are found through an index per bone, not by the bone number itself, so a bone
    // passed here must have a valid index.
    auto collider = [&](int32_t bone) -> const Collider& { return human.m_ColliderArray[human.m_ColliderIndex[bone]]; };
    EXPECT_EQ(human.m_ColliderIndex[kHips], 0);
    EXPECT_EQ(human.m_ColliderIndex[kLeftUpperLeg], 1);
    EXPECT_NEAR(collider(kHips).m_X.s.y, 0.2f, 1e-6f);
    EXPECT_NEAR(collider(kHips).m_X.s.z, 0.3f, 1e-6f);
    EXPECT_NEAR(collider(kChest).m_X.s.y, 0.216f, 1e-6f);
    EXPECT_NEAR(collider(kChest).m_X.s.z, 0.36f, 1e-6f);
    EXPECT_NEAR(collider(kHead).m_X.s.x, 0.216f, 1e-6f);
    EXPECT_NEAR(collider(kHead).m_X.s.y, 0.162f, 1e-6f);
    EXPECT_NEAR(collider(kHead).m_X.s.z, 0.144f, 1e-6f);
    EXPECT_NEAR(collider(kHead).m_X.t.y, 0.0432f, 1e-6f);
    EXPECT_NEAR(collider(kLeftFoot).m_X.t.y, -0.0765f, 1e-6f);
    EXPECT_NEAR(collider(kLeftFoot).m_X.s.x, 0.08f, 1e-6f) << "the foot's length is its height";
    // The distance between the upper arm at x 0.18 and the forearm at 0.46. The collider is
    // centred halfway along it, at 0.14, and is 0.07 wide.
    const float upperArm = 0.28f;
    EXPECT_NEAR(collider(kLeftUpperArm).m_X.t.x, upperArm / 2, 1e-6f);
    EXPECT_NEAR(collider(kLeftUpperArm).m_X.s.y, 0.25f * upperArm, 1e-6f);
    // The elbow limits are mirrored: the left arm's minimum is the negative of the right arm's
    // maximum.
    EXPECT_EQ(collider(kLeftLowerArm).m_MinLimitX, -130);
    EXPECT_EQ(collider(kRightLowerArm).m_MaxLimitX, 130);
    EXPECT_EQ(collider(kLeftShoulder).m_MaxLimitZ, 0) << "no limits written";
    EXPECT_EQ(collider(kJaw).m_Type, 0u);
}

TEST(HumanSetup, HandFramesFollowThePhalanges)
{
    Hero hero;
    const Skeleton& skeleton = *hero.skeleton;
    const Hand& left = *hero.human->m_LeftHand;
    // Goes from hand bone to skeleton node to axes id to axes. Entries 3, 4 and 5 are one finger's
    // proximal, intermediate and distal phalanges.
    auto frame = [&](int32_t handBone) -> const Axes& { return skeleton.m_AxesArray[skeleton.m_Node[left.m_HandBoneIndex[handBone]].m_AxesId]; };
    EXPECT_NEAR(frame(3).m_Length, std::sqrt(0.04f * 0.04f), 1e-6f) << "proximal to intermediate";
    // No phalange follows the distal one, so its length comes from the 0.03 leading to it: 0.75 *
    // 0.03 = 0.0225.
    EXPECT_NEAR(frame(5).m_Length, 0.75f * 0.03f, 1e-6f) << "distal from its intermediate, by 0.75";
    EXPECT_EQ(frame(3).m_Sgn.w, 1) << "left";
    const Hand& right = *hero.human->m_RightHand;
    EXPECT_EQ(skeleton.m_AxesArray[skeleton.m_Node[right.m_HandBoneIndex[3]].m_AxesId].m_Sgn.w, -1) << "right mirrored";

    // Only a proximal phalange: no child, factor 1.
    Hero single;
    Hand& hand = *single.human->m_LeftHand;
    // -1 marks a phalange as absent. Both must go, or the proximal one would still have a bone
    // further along the finger.
    hand.m_HandBoneIndex[4] = hand.m_HandBoneIndex[5] = -1;
    // The fixture has already set up this hand, so the axes are computed again for the shortened
    // finger. A length of 0.04 left from the first pass would fail the check for 1.
    SetupHandAxes(hand, *single.global, *single.skeleton, 1);
    EXPECT_EQ(single.skeleton->m_AxesArray[single.skeleton->m_Node[hand.m_HandBoneIndex[3]].m_AxesId].m_Length, 1);
}
