// Skeletons and their poses: creation, ID lookups and mapping, the copies, chain flags, and the
// local and global conversions of whole poses and of chains, on random trees; rotations normalised
// together.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/DadarirAllocator.h"
#include "Runtime/Animation/Core/SkeletonMask.h"

using namespace ConstantTest;

namespace
{
// The default bound for whole transforms is absolute, not relative. Tests pass 1e-4 where errors
// pile up over several conversions, and 0 where a value must arrive unchanged.
constexpr float kTolerance = 2e-5f;

// All four lanes count, so a stray w in a position or scale fails as well. A tolerance of 0 asks
// for equal values, though 0 and -0 still pass.
void ExpectNear(const float4& a, const float4& b, float tolerance, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
    EXPECT_NEAR(a.w, b.w, tolerance) << what;
}

void ExpectNear(const xform& a, const xform& b, float tolerance = kTolerance)
{
    ExpectNear(a.t, b.t, tolerance, "t");
    // q and -q are one rotation.
    const float4 q = Dot4(a.q, b.q) < 0 ? -b.q : b.q;
    // Only b's sign was adjusted: (0, 0, 0, 1) against (0, 0, 0, -1) has dot product -1, so b is
    // negated and the two match.
    ExpectNear(a.q, q, tolerance, "q");
    ExpectNear(a.s, b.s, tolerance, "s");
}

// A skeleton with random parents and a random local pose, all held by its own arena. The global
// pose keeps its creation values until a test converts into it. Tests also put further poses in
// the arena, and those live no longer than the tree.
struct RandomTree
{
    memory::ChainedAllocator allocator{8192};
    Skeleton* skeleton = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;

    RandomTree(uint32_t count, uint32_t seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(-1, 1);
        skeleton = CreateSkeleton(count, 0, allocator);
        for (uint32_t i = 0; i < count; ++i)
        {
            // A parent's index is below its child's: node 1 can only get node 0, node 5 one of 0
            // to 4. The test for i == 0 gives the root -1 and also avoids a remainder by zero.
            skeleton->m_Node[i].m_ParentId = i == 0 ? -1 : int32_t(random() % i);
            skeleton->m_ID[i] = 1000 + i;
        }
        local = CreateSkeletonPose(*skeleton, allocator);
        global = CreateSkeletonPose(*skeleton, allocator);
        for (uint32_t i = 0; i < count; ++i)
        {
            xform& x = local->m_X[i];
            x.t = Vector3(unit(random), unit(random), unit(random));
            // Adding 1.5 puts w between 0.5 and 2.5 before normalising. The length therefore stays
            // well away from zero, where QuatNormalize would return the identity instead of a
            // random rotation.
            x.q = QuatNormalize({unit(random), unit(random), unit(random), unit(random) + 1.5f});
            // Uniform scales keep a pose's inverse exact.
            const float s = 0.8f + 0.4f * (unit(random) + 1) / 2;
            // s runs from 0.8 to 1.2 (a draw of -1 gives 0.8, of 0 gives 1), clear of the zero
            // that converting back could not undo.
            x.s = {s, s, s, 1};
        }
    }
    ~RandomTree() { allocator.ReleaseAll(); }
};
} // namespace

TEST(Skeleton, CreatesDefaultNodesAxesAndPoses)
{
    memory::DadarirAllocator allocator(kMemAnimation);
    memory::ChainedAllocator arena(4096);
    Skeleton* skeleton = CreateSkeleton(3, 2, arena);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->m_Count, 3u);
    // A new node has no parent and no axes, so callers link the tree themselves after creation.
    EXPECT_EQ(skeleton->m_Node[2].m_ParentId, -1);
    EXPECT_EQ(skeleton->m_Node[2].m_AxesId, -1);
    EXPECT_EQ(skeleton->m_AxesCount, 2u);
    EXPECT_EQ(skeleton->m_AxesArray[1].m_Type, 3u);
    // The default limit is inverted: its minimum of 1 lies above its maximum of -1, so no x falls
    // between them.
    EXPECT_FLOAT_EQ(skeleton->m_AxesArray[1].m_Limit.m_Min.x, 1);
    EXPECT_FLOAT_EQ(skeleton->m_AxesArray[1].m_Limit.m_Max.x, -1);
    // Sixteen bytes is what aligned loads of four floats need; the pose's transforms are held to
    // the same below.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(skeleton->m_AxesArray.Get()) % 16, 0u);
    // Asking for no axes leaves the array null, so readers must go by the count.
    EXPECT_TRUE(CreateSkeleton(2, 0, arena)->m_AxesArray.IsNull());

    SkeletonPose* pose = CreateSkeletonPose(*skeleton, allocator);
    ASSERT_EQ(pose->m_Count, 3u);
    // Later tests rely on this default: a node still equal to xform() was not written.
    ExpectNear(pose->m_X[1], xform());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pose->m_X.Get()) % 16, 0u);
    DestroySkeletonPose(pose, allocator);
    DestroySkeletonPose(nullptr, allocator);
    // A skeleton without nodes still yields a pose object, with a null transform array, and it has
    // to be destroyed like any other.
    SkeletonPose* empty = CreateSkeletonPose(*CreateSkeleton(0, 0, arena), allocator);
    EXPECT_TRUE(empty->m_X.IsNull());
    DestroySkeletonPose(empty, allocator);

    const SkeletonMaskElement elements[] = {{4, 0.5f}, {9, 1}};
    SkeletonMask* mask = CreateSkeletonMask(2, elements, allocator);
    EXPECT_EQ(mask->m_Data[1].m_Index, 9u);
    EXPECT_FLOAT_EQ(mask->m_Data[0].m_Weight, 0.5f);
    DestroySkeletonMask(mask, allocator);
    DestroySkeletonMask(nullptr, allocator);
    arena.ReleaseAll();
}

TEST(Skeleton, IDLookupsTakeTheFirstMatch)
{
    memory::ChainedAllocator arena(4096);
    Skeleton& a = *CreateSkeleton(4, 0, arena);
    Skeleton& b = *CreateSkeleton(5, 0, arena);
    const uint32_t idsA[] = {10, 20, 30, 40};
    const uint32_t idsB[] = {30, 99, 10, 30, 20};
    std::copy(idsA, idsA + 4, a.m_ID.Get());
    std::copy(idsB, idsB + 5, b.m_ID.Get());
    EXPECT_EQ(FindSkeletonNode(b, 30), 0) << "the lower of two";
    EXPECT_EQ(FindSkeletonNode(b, 77), -1);
    int32_t map[4];
    // map has one entry for each node of a, holding the node of b with the same ID: 10 is b's node
    // 2, 20 its node 4, 30 its node 0 rather than 3, and 40 is absent, hence -1.
    MapSkeletonNodes(map, a, b);
    EXPECT_EQ(map[0], 2);
    EXPECT_EQ(map[1], 4);
    EXPECT_EQ(map[2], 0);
    EXPECT_EQ(map[3], -1);

    SkeletonPose& poseA = *CreateSkeletonPose(a, arena);
    SkeletonPose& poseB = *CreateSkeletonPose(b, arena);
    // x starts at 1 so that a copied node differs from one left at its default 0.
    for (uint32_t i = 0; i < 4; ++i)
        poseA.m_X[i].t = Vector3(float(i + 1), 0, 0);
    // The copy follows IDs, not indices: b's node 0 has ID 30, which is a's node 2 with x = 3. ID
    // 99 has no source, so b's node 1 keeps its value.
    CopySkeletonPoseByID(a, poseA, b, poseB);
    EXPECT_FLOAT_EQ(poseB.m_X[0].t.x, 3);
    EXPECT_FLOAT_EQ(poseB.m_X[3].t.x, 0) << "only the first matching node is written";
    EXPECT_FLOAT_EQ(poseB.m_X[2].t.x, 1);
    EXPECT_FLOAT_EQ(poseB.m_X[4].t.x, 2);
    EXPECT_FLOAT_EQ(poseB.m_X[1].t.x, 0);
    arena.ReleaseAll();
}

TEST(Skeleton, CopiesTakeTheShorterPoseTheFlaggedNodesOrTheIndices)
{
    memory::ChainedAllocator arena(4096);
    // MakePose numbers its nodes upwards from the last argument, so a value tells its origin: 22
    // is node 2 of the pose started at 20, and 4 is node 3 of this one.
    SkeletonPose& five = *MakePose(arena, 5, 1);
    SkeletonPose& three = *MakePose(arena, 3, 20);
    CopySkeletonPose(three, five);
    ExpectNear(five.m_X[2], MakeXForm(22));
    ExpectNear(five.m_X[3], MakeXForm(4));
    SkeletonPose& other = *MakePose(arena, 3, 40);
    // Here the destination is the shorter one. The copy must end at its three nodes or it would
    // write past the array.
    CopySkeletonPose(five, other);
    ExpectNear(other.m_X[2], MakeXForm(22));

    SkeletonPose& flagged = *MakePose(arena, 3, 60);
    // For this copy the bit 0x01000000 decides: nodes 0 and 2 have it and are copied, while node 1
    // has only 0x02000000 and keeps 61. The override blend, by contrast, wants both bits.
    const uint32_t flags[] = {0x01000000u, 0x02000000u, 0x03000000u};
    CopySkeletonPoseFlagged(three, flagged, flags);
    ExpectNear(flagged.m_X[0], MakeXForm(20));
    ExpectNear(flagged.m_X[1], MakeXForm(61));
    ExpectNear(flagged.m_X[2], MakeXForm(22));

    // Entry i names the destination of source node i, so 80 goes to node 4 and 81 to node 0.
    const int32_t index[] = {4, 0};
    CopySkeletonPoseToIndices(*MakePose(arena, 2, 80), five, 2, index);
    ExpectNear(five.m_X[4], MakeXForm(80));
    ExpectNear(five.m_X[0], MakeXForm(81));
    arena.ReleaseAll();
}

TEST(Skeleton, ChainFlagsRunFromTheNodeUpToTheStop)
{
    memory::ChainedAllocator arena(4096);
    Skeleton& skeleton = *MakeSkeleton(arena, 5, 0, 0); // a line 0-1-2-3-4
    uint32_t flags[5] = {};
    // Both ends are included: nodes 4, 3 and 2 get the flag, node 1 does not.
    SetNodeChainFlags(skeleton, flags, 4, 2, 0x10);
    EXPECT_EQ(flags[4], 0x10u);
    EXPECT_EQ(flags[2], 0x10u);
    EXPECT_EQ(flags[1], 0u);
    // No node has index 7, so the walk from 3 never meets its stop and goes on through node 0.
    // Node 4 lies below the start and keeps its flags.
    SetNodeChainFlags(skeleton, flags, 3, 7, 0x1);
    EXPECT_EQ(flags[0], 0x1u) << "a stop off the chain ends at the root";
    EXPECT_EQ(flags[4], 0x10u);
    arena.ReleaseAll();
}

TEST(SkeletonPose, LocalAndGlobalConvertBothWaysOnRandomTrees)
{
    for (uint32_t seed : {1u, 2u, 3u})
    {
        RandomTree tree(24, seed);
        LocalToGlobalPose(*tree.skeleton, *tree.local, *tree.global);
        // Every node's global xform is its parent's global composed with its local.
        for (uint32_t i = 1; i < 24; ++i)
        {
            // The loop starts at 1 because node 0's parent is -1, which must not be used as an
            // index.
            const xform& parent = tree.global->m_X[tree.skeleton->m_Node[i].m_ParentId];
            const float4 expected = parent.t + QuatRotate(parent.q, parent.s * tree.local->m_X[i].t);
            ExpectNear(tree.global->m_X[i].t, expected, kTolerance, "global t");
        }
        SkeletonPose& back = *CreateSkeletonPose(*tree.skeleton, tree.allocator);
        GlobalToLocalPose(*tree.skeleton, *tree.global, back);
        SkeletonPose& inPlace = *CreateSkeletonPose(*tree.skeleton, tree.allocator);
        // A node's local value needs its parent's global one. Converting in place therefore only
        // works if no parent is overwritten before its children have been converted.
        CopySkeletonPose(*tree.global, inPlace);
        GlobalToLocalPose(*tree.skeleton, inPlace, inPlace);
        for (uint32_t i = 0; i < 24; ++i)
        {
            ExpectNear(back.m_X[i], tree.local->m_X[i], 1e-4f);
            ExpectNear(inPlace.m_X[i], back.m_X[i], 1e-6f);
        }
    }

    // One node: both conversions copy node 0.
    RandomTree one(1, 9);
    LocalToGlobalPose(*one.skeleton, *one.local, *one.global);
    ExpectNear(one.global->m_X[0], one.local->m_X[0], 0);
}

TEST(SkeletonPose, ParentScaleStretchesTheChildBeforeRotating)
{
    xform parent;
    parent.s = {2, 1, 1, 1};
    parent.q = QuatAxisAngle(Vector3(0, 0, 1), 3.14159265f / 2);
    xform child;
    child.t = Vector3(1, 1, 0);
    const xform global = XFormMul(parent, child);
    // The order matters: (1, 1) scaled is (2, 1) and turned is (-1, 2), whereas turning first and
    // then scaling would give (-2, 1).
    ExpectNear(global.t, Vector3(-1, 2, 0), 1e-6f, "x doubled, then turned a quarter about z");
    ExpectNear(XFormInvMul(parent, global).t, child.t, 1e-6f, "and back");
}

TEST(SkeletonPose, ChainsRecomputeOnlyTheirNodes)
{
    RandomTree tree(8, 5);
    Skeleton& skeleton = *tree.skeleton;
    // The relinking has to come before the expected pose is computed, as that pose depends on the
    // parents.
    for (uint32_t i = 1; i < 8; ++i)
        skeleton.m_Node[i].m_ParentId = int32_t(i) - 1; // a line
    SkeletonPose& expected = *CreateSkeletonPose(skeleton, tree.allocator);
    LocalToGlobalPose(skeleton, *tree.local, expected);

    struct Case
    {
        int32_t index, stop;
        int32_t firstChanged; // nodes below stay stale
    };
    // Each case resets nodes firstChanged to index and expects them rebuilt: {5, 2, 2} covers
    // nodes 2 to 5, with node 1's global value still right above them. In {0, 3, 0} the stop is
    // not on the way up from the root, yet node 0 is still recomputed.
    for (const Case c : {Case{5, 5, 5}, Case{5, 2, 2}, Case{6, 0, 0}, Case{0, 3, 0}})
    {
        SkeletonPose& global = *CreateSkeletonPose(skeleton, tree.allocator);
        CopySkeletonPose(expected, global);
        for (int32_t i = c.firstChanged; i <= c.index; ++i)
            global.m_X[i] = xform(); // stale
        LocalToGlobalChain(skeleton, *tree.local, global, c.index, c.stop);
        for (int32_t i = 0; i <= c.index; ++i)
            ExpectNear(global.m_X[i], expected.m_X[i], 1e-4f);

        // The rotation form changes q alone.
        SkeletonPose& rotations = *CreateSkeletonPose(skeleton, tree.allocator);
        CopySkeletonPose(expected, rotations);
        for (int32_t i = c.firstChanged; i <= c.index; ++i)
            rotations.m_X[i].q = QuatIdentity();
        LocalToGlobalChainRotation(skeleton, *tree.local, rotations, c.index, c.stop);
        for (int32_t i = 0; i <= c.index; ++i)
            ExpectNear(rotations.m_X[i].q * (Dot4(rotations.m_X[i].q, expected.m_X[i].q) < 0 ? -1.0f : 1.0f), expected.m_X[i].q, 1e-4f, "chain q");
    }

    // Global to local along a chain: the nodes stop ... index, or only a root.
    SkeletonPose& local = *CreateSkeletonPose(skeleton, tree.allocator);
    GlobalToLocalChain(skeleton, expected, local, 5, 3);
    for (int32_t i = 0; i < 8; ++i)
        if (i >= 3 && i <= 5)
            ExpectNear(local.m_X[i], tree.local->m_X[i], 1e-4f);
        else
            ExpectNear(local.m_X[i], xform(), 0);
    SkeletonPose& root = *CreateSkeletonPose(skeleton, tree.allocator);
    // The root has no parent to be relative to, so its global value is copied exactly, even with a
    // stop that is not on its chain.
    GlobalToLocalChain(skeleton, expected, root, 0, 4);
    ExpectNear(root.m_X[0], expected.m_X[0], 0);
    ExpectNear(root.m_X[1], xform(), 0);
    SkeletonPose& rotationsOnly = *CreateSkeletonPose(skeleton, tree.allocator);
    GlobalToLocalChainRotation(skeleton, expected, rotationsOnly, 2, 2);
    ExpectNear(rotationsOnly.m_X[2].t, float4(), 0, "t untouched");
    const float4 q = rotationsOnly.m_X[2].q;
    ExpectNear(Dot4(q, tree.local->m_X[2].q) < 0 ? -q : q, tree.local->m_X[2].q, 1e-4f, "q");
}

TEST(XForm, ZeroQuaternionNormalisesToTheIdentity)
{
    // Dividing by a length of zero would give not-a-number lanes, so zero needs a result of its
    // own.
    ExpectNear(QuatNormalize({0, 0, 0, 0}), QuatIdentity(), 0, "zero");
    ExpectNear(QuatNormalize({0, 0, 2, 0}), {0, 0, 1, 0}, 1e-7f, "scaled");
}

TEST(SkeletonPose, RotationsNormalisedTogetherKeepTheBitsOfEachAlone)
{
    // Groups of four and a remainder; lengths far from 1, tiny, zero, infinite and not a number
    // (the identity), a negative zero lane; translations and scales untouched.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Some finite rotations are extreme too: 2e19 squared is 4e38, beyond the largest float, and
    // 1e-20 squared is 1e-40, below the smallest normal one. The squared length overflows or loses
    // precision, and both routes must then still agree.
    const float4 rotations[] = {{0.3f, -0.7f, 0.1f, 1.9f}, {0, 0, 0, 0},       {1e-20f, 0, 0, 1e-20f}, {-0.0f, 3, 4, 0},
                                {inf, 0, 0, 1},            {nan, 0.5f, 0, 1},  {2e19f, 2e19f, 0, 0},   {0.5f, 0.5f, 0.5f, 0.5f},
                                {-1, 2, -3, 4},            {1e-3f, 0, 0, 0},   {0, 0, 0, -7}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> any(-5, 5);
    // Counts 0 to 11 give up to two full groups with remainders of 0 to 3. The same rotation also
    // changes place: the infinite one is in the remainder at count 5 and in a group at count 8.
    for (uint32_t count = 0; count <= std::size(rotations); ++count)
    {
        std::vector<xform> together(count), alone(count);
        for (uint32_t i = 0; i < count; ++i)
        {
            // The w lanes are random too, so a write to any lane of t or s shows up in the
            // comparison.
            together[i].t = {any(random), any(random), any(random), any(random)};
            together[i].s = {any(random), any(random), any(random), any(random)};
            together[i].q = rotations[i];
            alone[i] = together[i];
            alone[i].q = QuatNormalize(rotations[i]);
        }
        // The results are compared as bytes because == would accept 0 for -0 and reject equal
        // not-a-number lanes.
        NormalizeRotations(together.data(), count);
        // An empty vector may hold no storage: memcmp is given none to read.
        EXPECT_TRUE(count == 0 || std::memcmp(together.data(), alone.data(), count * sizeof(xform)) == 0) << count << " rotations";
    }
}
