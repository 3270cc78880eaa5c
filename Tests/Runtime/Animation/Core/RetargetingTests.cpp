// Retargeting a muscle-space pose onto the T-pose hero, and the twist distribution of its limbs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/AxesDescription.h"
#include "Runtime/Animation/Core/HumanFixture.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/LimbSolvers.h"
#include "Runtime/Animation/Core/Retargeting.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/TwistDistribution.h"

using namespace HumanFixture;

namespace
{

// Runs one retargeting onto a fresh hero and keeps its results. The hero must stay the first
// member, because both poses are taken from its skeleton and allocator.
struct Retarget
{
    Hero hero;
    SkeletonPose* local = CreateSkeletonPose(*hero.skeleton, hero.allocator);
    SkeletonPose* global = CreateSkeletonPose(*hero.skeleton, hero.allocator);
    HumanPose out;

    // Fills out, local and global. Leaving out the second pose makes the first one supply the
    // goals and muscles as well as the body.
    void Run(const HumanPose& pose, const HumanPose* second = nullptr, const xform& rootX = xform())
    {
        RetargetHumanPose(*hero.human, pose, second, rootX, out, *local, *global);
    }
    // Reads a bone's muscle values back from the local pose, so it means something only after Run.
    // It undoes the conversion from muscles to rotations, which lets tests compare directly with
    // the numbers they put in.
    float4 Values(int32_t bone)
    {
        float4 v;
        RotationToAxes(v, *hero.skeleton, *local, hero.Node(bone));
        return v;
    }
};

HumanPose PoseWithGoals()
{
    HumanPose pose;
    pose.m_RootX.t = Vector3(0.1f, 1.0f, 0.3f);
    pose.m_RootX.q = QuatAxisAngle(Vector3(0, 1, 0), 0.4f);
    // Goals 0 and 1 are treated as feet by the retargeting, 2 and 3 as hands. Their x positions
    // are 0, 0.2, 0.4 and 0.6, and goal 0 is left unrotated.
    for (int g = 0; g < 4; ++g)
    {
        pose.m_GoalArray[g].m_X.t = Vector3(0.2f * float(g), 0.5f, 0.1f);
        pose.m_GoalArray[g].m_X.q = QuatAxisAngle(Vector3(0, 0, 1), 0.3f * float(g));
    }
    // These two come back as the z values of the left upper arm and the left lower leg.
    pose.m_DoFArray[36] = 0.5f;
    pose.m_DoFArray[21] = -0.4f;
    return pose;
}
} // namespace

TEST(Retargeting, RootAndGoalsScaledPlacedAndFeetLowered)
{
    Retarget r;
    // A scale of 1 keeps the pose's distances, so that the lowering of the feet is the only change
    // to look for.
    r.hero.human->m_Scale = 1;
    HumanPose pose = PoseWithGoals();
    pose.m_GoalArray[1].m_X.s = {2, 1, 1, 1};
    // Set before the run to show that fields the retargeting does not own keep what the caller put
    // there.
    r.out.m_LookAtPosition = Vector3(4, 5, 6);
    r.out.m_GoalArray[2].m_WeightT = 0.75f;
    r.Run(pose);
    EXPECT_NEAR(r.out.m_RootX.t.z, 0.3f, 1e-6f);
    EXPECT_NEAR(r.out.m_GoalArray[3].m_X.t.x, 0.6f, 1e-6f) << "hands unchanged";
    // The one height serves the goals of both feet below, so this relies on the hero's feet being
    // alike.
    const float foot = FootBottomHeight(*r.hero.human, true);
    // The lowering runs along the goal's own x axis, not the world's vertical. Goal 0 is unrotated
    // and moves in x only, while goal 1, turned by 0.3 about z, also drops by 2 * foot * sin(0.3)
    // in y.
    const float4 down = QuatRotate(pose.m_GoalArray[0].m_X.q, Vector3(-foot, 0, 0));
    EXPECT_NEAR(r.out.m_GoalArray[0].m_X.t.x, 0 + down.x, 1e-6f);
    EXPECT_NEAR(r.out.m_GoalArray[0].m_X.t.y, 0.5f + down.y, 1e-6f);
    const float4 twice = QuatRotate(pose.m_GoalArray[1].m_X.q, Vector3(-2 * foot, 0, 0));
    EXPECT_NEAR(r.out.m_GoalArray[1].m_X.t.y, 0.5f + twice.y, 1e-6f) << "by the goal's x scale";
    EXPECT_EQ(r.out.m_LookAtPosition.y, 5) << "look-at untouched";
    EXPECT_EQ(r.out.m_GoalArray[2].m_WeightT, 0.75f);

    // A scaled, moved root scales positions about it.
    Retarget scaled;
    const float scale = scaled.hero.human->m_Scale;
    xform rootX;
    rootX.t = Vector3(5, 0, 0);
    rootX.s = {2, 2, 2, 1};
    scaled.Run(pose, nullptr, rootX);
    // The pose's 0.1 is multiplied by the human's scale, then by the root's scale of 2, and moved
    // by 5 last. Goal 2 takes the same path from its x of 0.4.
    EXPECT_NEAR(scaled.out.m_RootX.t.x, 5 + 2 * 0.1f * scale, 1e-5f);
    EXPECT_NEAR(scaled.out.m_GoalArray[2].m_X.s.x, 2, 1e-6f);
    EXPECT_NEAR(scaled.out.m_GoalArray[2].m_X.t.x, 5 + 2 * 0.4f * scale, 1e-5f);
}

TEST(Retargeting, BodyFollowsTheRootAndBonesTheMuscles)
{
    Retarget r;
    const HumanPose pose = PoseWithGoals();
    r.Run(pose);
    // Muscle values do not depend on the hero's proportions, so they return unchanged from the
    // rotations.
    EXPECT_NEAR(r.Values(kLeftUpperArm).z, 0.5f, 1e-4f);
    EXPECT_NEAR(r.Values(kLeftLowerLeg).z, -0.4f, 1e-4f);
    // The skeleton's mass centre and body orientation are the pose's root.
    LocalToGlobalPose(*r.hero.skeleton, *r.local, *r.global);
    // Works back from the posed bones to the body's placement, which checks that the hips were put
    // where the mass centre and orientation match the requested root.
    const xform body = ComputeBodyRoot(*r.hero.human, *r.global);
    EXPECT_NEAR(body.t.x, r.out.m_RootX.t.x, 1e-4f);
    EXPECT_NEAR(body.t.y, r.out.m_RootX.t.y, 1e-4f);
    EXPECT_NEAR(body.t.z, r.out.m_RootX.t.z, 1e-4f);
    EXPECT_NEAR(std::fabs(Dot4(body.q, r.out.m_RootX.q)), 1, 1e-4f);
}

TEST(Retargeting, SecondPoseGivesGoalsAndMusclesFirstGivesTheBody)
{
    Retarget both, first;
    const HumanPose pose = PoseWithGoals();
    HumanPose second;
    second.m_DoFArray[36] = -0.25f;
    second.m_GoalArray[3].m_X.t = Vector3(0, 2, 0);
    // A root far from the first pose's, which would show at once if the second pose were used for
    // the body.
    second.m_RootX.t = Vector3(9, 9, 9);
    both.Run(pose, &second);
    first.Run(pose);
    EXPECT_NEAR(both.Values(kLeftUpperArm).z, -0.25f, 1e-4f);
    // The second pose leaves this muscle at 0, so the first pose's -0.4 must not come through.
    EXPECT_NEAR(both.Values(kLeftLowerLeg).z, 0, 1e-4f);
    EXPECT_NEAR(both.out.m_GoalArray[3].m_X.t.y, 2 * both.hero.human->m_Scale, 1e-5f);
    EXPECT_NEAR(both.out.m_RootX.t.x, first.out.m_RootX.t.x, 1e-6f);
    const int32_t hips = both.hero.Node(kHips);
    EXPECT_NEAR(both.local->m_X[hips].t.y, first.local->m_X[hips].t.y, 1e-6f) << "the hips placed by the first pose";
}

TEST(TwistDistribution, SettingsOfOneChangeNothing)
{
    Retarget r;
    HumanPose pose;
    pose.m_DoFArray[38] = 0.4f; // left arm twist
    pose.m_DoFArray[40] = -0.3f; // left forearm twist
    pose.m_DoFArray[20] = 0.2f;
    r.Run(pose);
    Human& human = *r.hero.human;
    // A weight of 1 leaves the whole twist in its own bone, so there is nothing to hand on to the
    // child.
    human.m_ArmTwist = human.m_ForeArmTwist = human.m_UpperLegTwist = human.m_LegTwist = 1;
    SkeletonPose& before = *CreateSkeletonPose(*r.hero.skeleton, r.hero.allocator);
    // The distribution rewrites the local pose in place, so the state to compare with has to be
    // copied first.
    CopySkeletonPose(*r.local, before);
    SkeletonPose& scratch = *CreateSkeletonPose(*r.hero.skeleton, r.hero.allocator);
    DistributeLimbTwists(human, *r.local, scratch);
    for (uint32_t i = 0; i < r.hero.skeleton->m_Count; ++i)
        EXPECT_NEAR(std::fabs(Dot4(r.local->m_X[i].q, before.m_X[i].q)), 1, 1e-5f) << i;
}

TEST(TwistDistribution, WeightsMoveTheTwistIntoTheChild)
{
    // The upper arm twisted by 40 degrees: half stays, the forearm takes up 20 degrees.
    Retarget r;
    HumanPose pose;
    // A twist value of 1 stands for 90 degrees here, which is also why the result below is
    // multiplied by 90.
    pose.m_DoFArray[38] = 40.0f / 90.0f;
    r.Run(pose);
    Human& human = *r.hero.human;
    human.m_ArmTwist = 0.5f;
    human.m_ForeArmTwist = 0;
    SkeletonPose& global = *CreateSkeletonPose(*r.hero.skeleton, r.hero.allocator);
    LocalToGlobalPose(*r.hero.skeleton, *r.local, global);
    // Taken as values before the local pose is changed; global is filled again further down.
    const float4 handBefore = global.m_X[r.hero.Node(kLeftHand)].q;
    const float4 handAt = global.m_X[r.hero.Node(kLeftHand)].t;
    const float4 forearmBefore = r.local->m_X[r.hero.Node(kLeftLowerArm)].q;
    SkeletonPose& scratch = *CreateSkeletonPose(*r.hero.skeleton, r.hero.allocator);
    // The forearm passes its twist to the hand before it receives any from the upper arm. In the
    // other order the 20 degrees it gains would go on to the hand. Its own twist is 0 here, so
    // this call adds nothing to the gain measured below.
    DistributeTwist(human, *r.local, scratch, kLeftLowerArm, kLeftHand, {0, 0, 0, 0});
    EXPECT_NEAR(r.Values(kLeftLowerArm).x, 0, 1e-4f);
    DistributeTwist(human, *r.local, scratch, kLeftUpperArm, kLeftLowerArm, {0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(r.Values(kLeftUpperArm).x * 90, 20, 1e-2f);
    // The forearm's local rotation gained 20 degrees about the bone axis.
    const float4 gained = QuatMul(QuatConj(forearmBefore), r.local->m_X[r.hero.Node(kLeftLowerArm)].q);
    EXPECT_NEAR(QuatAngle(gained) / kDegreesToRadians, 20, 0.05f);
    LocalToGlobalPose(*r.hero.skeleton, *r.local, global);
    EXPECT_NEAR(std::fabs(Dot4(global.m_X[r.hero.Node(kLeftHand)].q, handBefore)), 1, 1e-5f) << "the hand keeps its orientation";
    EXPECT_LT(Length3(global.m_X[r.hero.Node(kLeftHand)].t - handAt), 1e-5f) << "and the arm its direction";
}

// A bone with its child right under it, against the chain walks its twist stands for (the bone's
// chain below an identity parent, its axes with the twist weighted, the alignment, the child's
// rotation put back): every transform of the pose and every rotation of the scratch, bit for bit.
TEST(TwistDistribution, AChildUnderItsBoneGetsWhatTheChainWalksGive)
{
    // The weights include both ends, 0 and 1, two between them, and a negative one that reverses
    // the twist.
    const struct
    {
        int32_t bone, child;
        float weight;
    } kCases[] = {{kLeftLowerArm, kLeftHand, 0},           {kLeftUpperArm, kLeftLowerArm, 0.5f},    {kRightLowerLeg, kRightFoot, 0.3f},
                  {kRightUpperLeg, kRightLowerLeg, 1.0f}, {kRightUpperArm, kRightLowerArm, -0.7f}};
    for (const auto& c : kCases)
    {
        Retarget r;
        HumanPose pose;
        // A sine over the index gives each muscle a repeatable value within -0.6..0.6, so that the
        // bones are bent and twisted in many ways at once.
        for (int m = 0; m < HumanPose::kDoFCount; ++m)
            pose.m_DoFArray[m] = 0.6f * std::sin(1.7f * float(m) + 0.3f);
        r.Run(pose);
        const Skeleton& skeleton = *r.hero.skeleton;
        const int32_t bone = r.hero.Node(c.bone), child = r.hero.Node(c.child), parent = skeleton.m_Node[bone].m_ParentId;
        // The walks below go from the child straight to the bone, so they match only for a direct
        // child.
        ASSERT_EQ(skeleton.m_Node[child].m_ParentId, bone);
        SkeletonPose& walked = *CreateSkeletonPose(skeleton, r.hero.allocator);
        SkeletonPose& scratch = *CreateSkeletonPose(skeleton, r.hero.allocator);
        SkeletonPose& walkedScratch = *CreateSkeletonPose(skeleton, r.hero.allocator);
        CopySkeletonPose(*r.local, walked);
        DistributeTwist(*r.hero.human, *r.local, scratch, c.bone, c.child, {c.weight, c.weight, c.weight, c.weight});

        // With the parent at identity, the rotations the walk gives are relative to the parent.
        walkedScratch.m_X[parent].q = QuatIdentity();
        LocalToGlobalChainRotation(skeleton, walked, walkedScratch, child, bone);
        // Both are kept before the bone is changed: the child's rotation to be put back later, and
        // the bone's as the reference for the alignment.
        const float4 childRotation = walkedScratch.m_X[child].q, before = walked.m_X[bone].q;
        float4 values;
        RotationToAxes(values, skeleton, walked, bone);
        // Only x, the twist, is weighted; the other two values keep the swing.
        values.x *= c.weight;
        AxesToRotation(skeleton, walked, values, bone);
        // Turns the bone axis back to its direction before the change while keeping the new twist,
        // so the limb does not move.
        AlignBoneAxis(skeleton, before, walked.m_X[bone].q, bone);
        // The scratch still holds the bone's old rotation. It must be brought up to date before
        // the child is made local to it, or the child would not take up the twist.
        LocalToGlobalChainRotation(skeleton, walked, walkedScratch, child, bone);
        walkedScratch.m_X[child].q = childRotation;
        // A range of the child alone rewrites its local rotation against the bone's new one. The
        // child keeps its orientation, and the twist taken from the bone ends up in its local
        // rotation.
        GlobalToLocalChainRotation(skeleton, walkedScratch, walked, child, child);
        for (uint32_t i = 0; i < skeleton.m_Count; ++i)
        {
            // A comparison of bytes is stricter than one of rotations: it tells q from -q and 0
            // from -0. It runs over every node, so a change to an unrelated one fails too.
            EXPECT_EQ(std::memcmp(&r.local->m_X[i], &walked.m_X[i], sizeof(xform)), 0) << "bone " << c.bone << ", node " << i;
            // Only rotations are compared in the scratch, since the walks work on rotations and
            // not on positions or scales.
            EXPECT_EQ(std::memcmp(&scratch.m_X[i].q, &walkedScratch.m_X[i].q, sizeof(float4)), 0) << "bone " << c.bone << ", node " << i;
        }
    }
}
