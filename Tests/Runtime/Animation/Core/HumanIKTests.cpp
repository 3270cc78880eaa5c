// The human IK on the retargeted T-pose hero: the look-at clamp cone, the eyes and head turned on
// a target, the limb goals reached in position and rotation, and the end twist moved into the mid
// bone.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/AxesDescription.h"
#include "Runtime/Animation/Core/HumanFixture.h"
#include "Runtime/Animation/Core/HumanIK.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/Retargeting.h"

using namespace HumanFixture;

namespace
{

// The hero standing in its retargeted rest pose, ready for a solve. A test sets goals or look-at
// weights in pose, calls Run and reads the result from local and global.
struct Solve
{
    // Must stay the first member: the poses below are allocated from its allocator while the
    // members are initialised in order, and are released with it.
    Hero hero;
    SkeletonPose* local = CreateSkeletonPose(*hero.skeleton, hero.allocator);
    SkeletonPose* global = CreateSkeletonPose(*hero.skeleton, hero.allocator);
    SkeletonPose* scratch = CreateSkeletonPose(*hero.skeleton, hero.allocator);
    HumanPose pose;

    Solve()
    {
        HumanPose rest;
        rest.m_RootX.t = Vector3(0, 1, 0);
        RetargetHumanPose(*hero.human, rest, nullptr, xform(), pose, *local, *global);
        LocalToGlobalPose(*hero.skeleton, *local, *global);
    }
    void Run()
    {
        SolveHumanIK(*hero.human, pose, *local, *global, *scratch);
        // The solve's result is read from local, so global is rebuilt from it; otherwise Global
        // and FrameOf could answer with stale transforms.
        LocalToGlobalPose(*hero.skeleton, *local, *global);
    }
    const xform& Global(int32_t bone) const { return global->m_X[hero.Node(bone)]; }
    // The node's global rotation carried into its muscle frame, whose x axis the tests take as the
    // bone's or the eye's direction. Not for node 0, whose axes id is -1.
    float4 FrameOf(int32_t node) const
    {
        const Axes& axes = hero.skeleton->m_AxesArray[hero.skeleton->m_Node[node].m_AxesId];
        return QuatNormalize(QuatMul(global->m_X[node].q, axes.m_PostQ));
    }
};

// Rounding can put the dot product of two unit vectors slightly above 1, where acos gives NaN,
// hence the clamp.
float AngleBetween(const float4& a, const float4& b) { return std::acos(std::clamp(Dot3(Normalize3(a), Normalize3(b)), -1.0f, 1.0f)); }
} // namespace

TEST(HumanIK, ClampConeLimitsTheLookDirection)
{
    const float4 eye = Vector3(0, 1, 0);
    const float4 look = Vector3(0, -1, 0); // the frame's -y at the identity
    // Turning (0, -1, 0) by 120 degrees about z gives (0.866, 0.5, 0), so the target is at (1.732,
    // 2, 0), 2 from the eye.
    const float4 target = eye + QuatRotate(QuatAxisAngle(Vector3(0, 0, 1), 120 * kDegreesToRadians), look) * 2;
    const float4 clamped = ClampLookAtTarget(target, eye, QuatIdentity(), 0.5f);
    EXPECT_NEAR(AngleBetween(clamped - eye, look) / kDegreesToRadians, 75.2f, 0.1f);
    // The clamped target stays about as far away as before: 2 * 1.0046 = 2.009.
    EXPECT_NEAR(Length3(clamped - eye) / 2, 1.0046f, 0.0005f);
    const float4 free = ClampLookAtTarget(target, eye, QuatIdentity(), 1e-6f);
    EXPECT_LT(Length3(free - target), 1e-3f) << "a cone of 180 degrees limits nothing";
    const float4 ahead = ClampLookAtTarget(target, eye, QuatIdentity(), 1);
    EXPECT_LT(AngleBetween(ahead - eye, look), AngleBetween(clamped - eye, look)) << "a narrower cone turns less";
}

TEST(HumanIK, NoWeightsChangeNothing)
{
    Solve s;
    s.pose.m_LookAtPosition = Vector3(1, 2, 3);
    SkeletonPose& before = *CreateSkeletonPose(*s.hero.skeleton, s.hero.allocator);
    CopySkeletonPose(*s.local, before);
    s.Run();
    // q and -q are the same rotation, so the dot product may be 1 or -1; its absolute value is
    // compared.
    for (uint32_t i = 0; i < s.hero.skeleton->m_Count; ++i)
        EXPECT_NEAR(std::fabs(Dot4(s.local->m_X[i].q, before.m_X[i].q)), 1, 1e-6f) << i;
}

TEST(HumanIK, EyesAndHeadTurnOnTheTarget)
{
    Solve s;
    s.pose.m_LookAtPosition = Vector3(0.6f, 1.9f, 1.2f);
    s.pose.m_LookAtWeight = {0, 0.5f, 1, 1};
    // Held by value, since Run rewrites the global pose.
    const float4 headBefore = s.Global(kHead).q;
    s.Run();
    for (int32_t eye : {kLeftEye, kRightEye})
    {
        const int32_t node = s.hero.Node(eye);
        const float4 x = QuatRotate(s.FrameOf(node), Vector3(1, 0, 0));
        // A cosine of 0.9999 allows less than one degree between the eye's x axis and the line to
        // the target.
        EXPECT_GT(Dot3(x, Normalize3(s.pose.m_LookAtPosition - s.global->m_X[node].t)), 0.9999f) << HumanBoneName(eye);
    }
    EXPECT_GT(QuatAngle(QuatMul(QuatConj(headBefore), s.Global(kHead).q)), 0.1f) << "the head turned";
}

TEST(HumanIK, GoalsAreReachedInPositionAndRotation)
{
    Solve s;
    // The offset is 0.44 long, and the arm 0.28 + 0.26 = 0.54 in the T-pose, so the elbow must
    // bend to reach it.
    const float4 goal = s.Global(kRightUpperArm).t + Vector3(0.2f, -0.3f, 0.25f); // within the arm's reach
    HumanGoal& hand = s.pose.m_GoalArray[kRightHandGoal];
    hand.m_X.t = goal;
    hand.m_X.q = QuatNormalize({0.3f, -0.2f, 0.4f, 1});
    hand.m_WeightT = 2; // acts as 1
    hand.m_WeightR = 1;
    // The foot gets a position weight but no rotation weight, so only its position is checked
    // below.
    HumanGoal& foot = s.pose.m_GoalArray[kLeftFootGoal];
    foot.m_X.t = s.Global(kLeftFoot).t + Vector3(0, 0.2f, 0.15f);
    foot.m_WeightT = 1;
    const float4 leftHand = s.Global(kLeftHand).t;
    s.Run();
    EXPECT_LT(Length3(s.Global(kRightHand).t - goal), 1e-3f);
    EXPECT_LT(Length3(s.Global(kLeftFoot).t - foot.m_X.t), 1e-3f);
    // The goal's rotation is matched by the hand's muscle frame, not by the node's raw rotation.
    EXPECT_NEAR(std::fabs(Dot4(s.FrameOf(s.hero.Node(kRightHand)), hand.m_X.q)), 1, 1e-5f);
    EXPECT_LT(Length3(s.Global(kLeftHand).t - leftHand), 1e-5f) << "a limb without weights stays";
}

TEST(HumanIK, EndTwistMovesIntoTheMidBone)
{
    Solve s;
    const int32_t mid = s.hero.Node(kLeftLowerArm), end = s.hero.Node(kLeftHand);
    // Twist the hand about its bone.
    s.local->m_X[end].q = QuatNormalize(QuatMul(s.local->m_X[end].q, QuatAxisAngle(Vector3(1, 0, 0), 0.6f)));
    // The references below are read from global, which must already include the twist.
    LocalToGlobalPose(*s.hero.skeleton, *s.local, *s.global);
    const float4 midAxis = QuatRotate(s.FrameOf(mid), Vector3(1, 0, 0));
    const float4 endOrientation = s.global->m_X[end].q;
    const float4 midBefore = s.local->m_X[mid].q;
    // Called directly rather than through Run, so nothing else in the solver can move the arm. It
    // changes local, hence the second rebuild of global.
    TransferEndTwist(*s.hero.human, *s.local, *s.scratch, kLeftLowerArm, kLeftHand);
    LocalToGlobalPose(*s.hero.skeleton, *s.local, *s.global);
    EXPECT_GT(Dot3(QuatRotate(s.FrameOf(mid), Vector3(1, 0, 0)), midAxis), 0.99999f) << "mid keeps its direction";
    EXPECT_NEAR(std::fabs(Dot4(s.global->m_X[end].q, endOrientation)), 1, 1e-5f) << "end keeps its orientation";
    // The mid bone has to turn by more than 0.3, half of the 0.6 put into the hand.
    EXPECT_GT(QuatAngle(QuatMul(QuatConj(midBefore), s.local->m_X[mid].q)), 0.3f) << "mid took up twist";
}
