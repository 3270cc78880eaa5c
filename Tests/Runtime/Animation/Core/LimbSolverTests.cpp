// The limb solvers: the stretch factor by reach, the two-bone solve reaching, straightening and
// folding, its weight, and the bone-axis alignment that keeps a twist.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/LimbSolvers.h"

using namespace ConstantTest;

namespace
{
// Root, then a limb top (1), middle (2), end (3) of unit segments along x, bent a little at the
// middle; the middle has a default frame.
struct Limb
{
    // Members initialise in declaration order, so the allocator must stay first: the skeleton and
    // both poses are taken from it, and the destructor gives them back together.
    memory::ChainedAllocator allocator{8192};
    Skeleton* skeleton = MakeSkeleton(allocator, 4, 0, 0);
    SkeletonPose* local = CreateSkeletonPose(*skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(*skeleton, allocator);
    Limb()
    {
        local->m_X[1].t = Vector3(0, 1, 0);
        local->m_X[2].t = Vector3(1, 0, 0);
        local->m_X[3].t = Vector3(1, 0, 0);
        // With two unit segments bent by 0.2, the end starts 2 * cos(0.1), about 1.990, from the
        // top, just short of the full reach of 2.
        local->m_X[2].q = AboutZ(0.2f);
        Refresh();
    }
    ~Limb() { allocator.ReleaseAll(); }
    // The global pose is derived from the local one, so an edit to local needs this call before
    // global or End() is read.
    void Refresh() { LocalToGlobalPose(*skeleton, *local, *global); }
    float4 End() const { return global->m_X[3].t; }
};

float Distance(const float4& a, const float4& b) { return Length3(a - b); }
} // namespace

TEST(LimbSolvers, StretchStartsNearTheReachAndStopsAtOnePlusS)
{
    struct Case
    {
        // The reach is the target's distance from the top as a fraction of the limb length 2; the
        // factor is what both segments should be scaled by.
        float stretch, reach, factor;
    };
    // The factors fit 1 + s * u * u, where u = (reach - (1 - s)) / (2 * s) is clamped to 0..1. For
    // s = 0.1 and reach 0.95, u is 0.25 and the factor 1.00625; at 1.1 and beyond u is 1 and the
    // factor stays 1.1. A stretch of 0 must leave the limb alone at any distance.
    const Case cases[] = {{0.1f, 0.95f, 1.00625f}, {0.1f, 1.0f, 1.025f}, {0.1f, 1.1f, 1.1f}, {0.1f, 1.3f, 1.1f}, {0.1f, 0.9f, 1}, {0, 1.5f, 1}};
    for (const Case& c : cases)
    {
        Limb limb;
        // Taking out the bend lays the limb along x, in line with the target.
        limb.local->m_X[2].q = QuatIdentity();
        limb.Refresh();
        const float4 target = limb.global->m_X[1].t + Vector3(2 * c.reach, 0, 0);
        StretchLimb(*limb.skeleton, 1, 2, 3, target, {c.stretch, c.stretch, c.stretch, c.stretch}, *limb.local, *limb.global);
        // Both segments start with a local x of 1, so the x read here is the factor itself.
        EXPECT_NEAR(limb.local->m_X[2].t.x, c.factor, 1e-6f) << c.stretch << " " << c.reach;
        EXPECT_NEAR(limb.local->m_X[3].t.x, c.factor, 1e-6f);
        EXPECT_EQ(limb.local->m_X[1].t.y, 1) << "the top stays";
    }
}

TEST(LimbSolvers, TwoBoneSolveReachesAReachableGoal)
{
    // The goals are about 1.37, 1.22 and 1.37 from the top, inside the reach of 2, and they lie on
    // different sides of the limb.
    for (const float4 offset : {Vector3(1.2f, 0.6f, 0.3f), Vector3(0.2f, -1.1f, 0.5f), Vector3(-0.4f, 0.2f, 1.3f)})
    {
        Limb limb;
        const float4 goal = limb.global->m_X[1].t + offset;
        SolveTwoBoneLimb(*limb.skeleton, 1, 2, 3, goal, 1, *limb.local, *limb.global);
        // Rebuilding global from local makes the checks judge the local rotations the solve wrote.
        limb.Refresh();
        EXPECT_LT(Distance(limb.End(), goal), 1e-4f) << offset.x << " " << offset.y << " " << offset.z;
        EXPECT_NEAR(Distance(limb.global->m_X[2].t, limb.global->m_X[1].t), 1, 1e-5f) << "segments keep their lengths";
    }
}

TEST(LimbSolvers, TwoBoneSolveStraightensOrFoldsOutsideTheReach)
{
    Limb far;
    const float4 top = far.global->m_X[1].t;
    const float4 goal = top + Vector3(0, 3, 4); // 5 away, reach 2
    SolveTwoBoneLimb(*far.skeleton, 1, 2, 3, goal, 1, *far.local, *far.global);
    far.Refresh();
    EXPECT_NEAR(Distance(far.End(), top), 2, 1e-4f) << "straight";
    EXPECT_NEAR(Dot3(Normalize3(far.End() - top), Normalize3(goal - top)), 1, 1e-5f) << "aimed at the goal";

    Limb near;
    // Equal segments can fold until the end lies on the top. The goal is itself 0.001 away and the
    // bound below is strict, so only a full fold passes with room to spare.
    SolveTwoBoneLimb(*near.skeleton, 1, 2, 3, near.global->m_X[1].t + Vector3(0, 0.0f, 0.001f), 1, *near.local, *near.global);
    near.Refresh();
    EXPECT_LT(Distance(near.End(), near.global->m_X[1].t), 1e-3f) << "folded completely";
}

TEST(LimbSolvers, TwoBoneSolveWeightZeroKeepsTheLocalRotations)
{
    Limb limb;
    limb.local->m_X[1].q = AboutY(0.3f);
    limb.Refresh();
    const float4 top = limb.local->m_X[1].q, middle = limb.local->m_X[2].q;
    SolveTwoBoneLimb(*limb.skeleton, 1, 2, 3, limb.global->m_X[1].t + Vector3(0.5f, 0.5f, 0.5f), 0, *limb.local, *limb.global);
    // The absolute value is taken because q and -q are the same rotation; a result of 1 means no
    // change.
    EXPECT_NEAR(std::fabs(Dot4(limb.local->m_X[1].q, top)), 1, 1e-6f);
    EXPECT_NEAR(std::fabs(Dot4(limb.local->m_X[2].q, middle)), 1, 1e-6f);
}

TEST(LimbSolvers, AlignBoneAxisKeepsTheTwist)
{
    memory::ChainedAllocator allocator(4096);
    Skeleton& skeleton = *MakeSkeleton(allocator, 1, 1, 0);
    skeleton.m_AxesArray[0].m_PostQ = AboutZ(0.5f);
    const float4 reference = QuatNormalize({0.1f, 0.4f, -0.2f, 1});
    // The bone axis is x of (q * PostQ); a twist about it, applied on the frame's side, keeps it.
    float4 twisted = QuatNormalize(QuatMul(QuatMul(QuatMul(reference, skeleton.m_AxesArray[0].m_PostQ), AboutX(0.7f)), QuatConj(skeleton.m_AxesArray[0].m_PostQ)));
    // Multiplied by PostQ this is reference * PostQ * AboutX(0.7), and a turn about x leaves x in
    // place. The bone axes already agree, so the alignment should change nothing.
    const float4 before = twisted;
    AlignBoneAxis(skeleton, reference, twisted, 0);
    EXPECT_NEAR(std::fabs(Dot4(twisted, before)), 1, 1e-5f);

    float4 other = QuatNormalize({0.5f, -0.3f, 0.2f, 1});
    AlignBoneAxis(skeleton, reference, other, 0);
    const float4 boneOf = QuatRotate(QuatMul(other, skeleton.m_AxesArray[0].m_PostQ), Vector3(1, 0, 0));
    const float4 boneRef = QuatRotate(QuatMul(reference, skeleton.m_AxesArray[0].m_PostQ), Vector3(1, 0, 0));
    EXPECT_NEAR(Dot3(boneOf, boneRef), 1, 1e-5f);

    // An index of -1 means the node has no frame. The rotation must then come back exactly as it
    // was, although the reference passed below differs from it.
    skeleton.m_Node[0].m_AxesId = -1;
    float4 untouched = other;
    AlignBoneAxis(skeleton, QuatIdentity(), untouched, 0);
    EXPECT_EQ(untouched.x, other.x);
    allocator.ReleaseAll();
}
