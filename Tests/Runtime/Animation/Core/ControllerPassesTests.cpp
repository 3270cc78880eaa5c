// The passes after the controller's evaluation: the feet held by their speed, the avatar root of a
// generic avatar, IK settings lasting one pass, and the nodes the human skeleton writes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/ControllerFixture.h"
#include "Runtime/Animation/Core/CountingAllocator.h"
#include "Runtime/Animation/Core/HumanFixture.h"

#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/ControllerPasses.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

using namespace dadarir;
using namespace ControllerTest;

namespace
{
// The records over the sample avatar, or over the T-posed humanoid (its own skeleton as the
// avatar's, so that IK can solve).
struct PassRig
{
    // Holds the avatar and, for the humanoid, its pose. It is released last, after the records
    // made for that avatar have been freed.
    memory::ChainedAllocator avatarAllocator{4096};
    // Set only for the humanoid, where it supplies the skeleton and the human that the avatar is
    // made from, so it is kept as long as the rig.
    std::unique_ptr<HumanFixture::Hero> hero;
    AvatarConstant* avatar = nullptr;
    ControllerMaker maker;
    ControllerConstant* controller = nullptr;
    // Serves the evaluation records alone, apart from the avatar and the controller, so its live
    // count tells whether Free gave back every one of them.
    CountingAllocator allocator;
    Records* records = nullptr;

    explicit PassRig(bool humanoid = false)
    {
        if (humanoid)
        {
            hero = std::make_unique<HumanFixture::Hero>();
            // The avatar gets a pose of its own with the human's values. That fits because both
            // use the same skeleton, and so the same node order.
            SkeletonPose* pose = CreateSkeletonPose(*hero->skeleton, avatarAllocator);
            CopySkeletonPose(*hero->human->m_SkeletonPose, *pose);
            avatar = MakeAvatarConstant(hero->skeleton, pose, hero->human, avatarAllocator);
            // With one skeleton for both, human node i is avatar node i.
            for (uint32_t i = 0; i < avatar->m_HumanSkeletonIndexCount; ++i)
                avatar->m_HumanSkeletonIndexArray[i] = int32_t(i);
        }
        else
            avatar = ConstantTest::MakeSampleAvatar(avatarAllocator);
        controller = &MakeSampleController(maker);
        records = new Records(*controller, *avatar, allocator);
        // A constructor cannot hold an ASSERT, which returns from a void function, so a missing
        // record is reported with EXPECT.
        EXPECT_TRUE(records->All());
        // The passes are handed only the evaluation's memory and workspace and reach the
        // controller's records through these two links.
        records->memory->m_ControllerMemory.Set(records->controllerMemory);
        records->workspace->m_ControllerWorkspace = records->controllerWorkspace;
    }
    // The records go first, then the count is checked, and the avatar's memory is released at the
    // end.
    ~PassRig()
    {
        records->Free(allocator);
        delete records;
        EXPECT_EQ(allocator.Live(), 0);
        avatarAllocator.ReleaseAll();
    }
};
} // namespace

TEST(ControllerPasses, StabilizeFootMovesNoFasterThanTheFoot)
{
    struct Case
    {
        float footSpeed, deltaTime;
        float moved; // toward the animated foot, 0.1 away
    };
    // Below the middle range the foot holds still: 0 at speeds 0.05 and 0.1. Between, it moves by
    // speed times time: 0.5 * 0.05 = 0.025 and 0.99 * 0.05 = 0.0495. At 1.5 it goes the full 0.1,
    // although 1.5 * 0.05 is only 0.075. When no time has passed it stays, whatever the speed.
    const Case cases[] = {
        {0.05f, 0.05f, 0}, {0.1f, 0.05f, 0}, {0.5f, 0.05f, 0.025f}, {0.99f, 0.05f, 0.0495f}, {1.5f, 0.05f, 0.1f}, {1.5f, 0, 0},
    };
    PassRig rig;
    EvaluationMemory& memory = *rig.records->memory;
    EvaluationWorkspace& workspace = *rig.records->workspace;
    EvaluationOutput& output = *rig.records->output;
    EvaluationInput& input = *rig.records->input;
    input.m_StabilizeFeet = true;
    // The previous foot is put into the memory by hand, so this must not count as a first
    // evaluation, which has no previous foot.
    memory.m_FirstEval = false;
    for (const Case& c : cases)
    {
        // Both feet are set anew for each case: the previous one at the origin and the animated
        // one 0.1 along x. The result of one case must not be the start of the next.
        memory.m_LeftFootX = xform();
        output.m_HumanPose.m_GoalArray[kLeftFootGoal].m_X = xform();
        output.m_HumanPose.m_GoalArray[kLeftFootGoal].m_X.t = {0.1f, 0, 0, 0};
        workspace.m_LeftFootSpeedT = c.footSpeed;
        input.m_DeltaTime = c.deltaTime;
        StabilizeFoot(Foot::kLeft, *rig.avatar, input, output, memory, workspace);
        const HumanGoal& goal = output.m_HumanPose.m_GoalArray[kLeftFootGoal];
        EXPECT_NEAR(goal.m_X.t.x, c.moved, 1e-6f) << c.footSpeed << " at " << c.deltaTime;
        // The held position reaches the leg through the foot's goal, so the pass has to leave that
        // goal with full weights.
        EXPECT_EQ(goal.m_WeightT, 1);
        EXPECT_EQ(goal.m_WeightR, 1);
    }
    // An animated foot where the previous one was stays there however fast the root moved.
    memory.m_LeftFootX.t = {0.3f, 0, 0, 0};
    output.m_HumanPose.m_GoalArray[kLeftFootGoal].m_X.t = {0.3f, 0, 0, 0};
    // The root moves 5 units in this step while the foot's previous and animated positions are
    // equal. Were the root's motion counted as the foot's, the goal would leave 0.3.
    workspace.m_MovedAvatarX.t = {5, 0, 0, 0};
    input.m_DeltaTime = 0.05f;
    StabilizeFoot(Foot::kLeft, *rig.avatar, input, output, memory, workspace);
    EXPECT_FLOAT_EQ(output.m_HumanPose.m_GoalArray[kLeftFootGoal].m_X.t.x, 0.3f);
}

TEST(ControllerPasses, AGenericRootFollowsNodeZeroOnlyWhenAnimated)
{
    struct Case
    {
        const char* name;
        bool animated, firstEval;
        float rootX;
    };
    // Each expected x has one source: 7 is node 0 of the evaluated pose, -2 is the avatar
    // transform from before, and 1 is node 0 of the default pose, made with seed 1.
    const Case cases[] = {
        {"an animated root takes node 0", true, false, 7},
        {"an unanimated root keeps its transform", false, false, -2},
        {"on the first evaluation it takes the default pose's root", false, true, 1},
    };
    for (const Case& c : cases)
    {
        memory::ChainedAllocator avatarAllocator(4096);
        // No human is set, which makes this a generic avatar.
        AvatarConstant* avatar = Construct<AvatarConstant>(avatarAllocator);
        avatar->m_Skeleton.Set(ConstantTest::MakeSkeleton(avatarAllocator, 2, 0, 300));
        avatar->m_SkeletonPose.Set(ConstantTest::MakePose(avatarAllocator, 2, 1));
        CountingAllocator allocator;
        EvaluationMemory* memory = MakeEvaluationMemory(allocator);
        EvaluationWorkspace* workspace = MakeEvaluationWorkspace(*avatar, allocator);
        EvaluationOutput* output = MakeEvaluationOutput(*avatar, allocator);
        ASSERT_TRUE(memory && workspace && output);
        EvaluationInput input;
        memory->m_FirstEval = c.firstEval;
        memory->m_AvatarX.t = {-2, 0, 0, 0};
        output->m_SkeletonPose->m_X[0].t = {7, 0, 0, 0};
        // The accumulated bit in node 0's flags is what counts as animated. The pose holds 7 in
        // every case, so the value alone must not move the root.
        workspace->m_NodeFlags[0] = c.animated ? (1u << kNodeAccumulatedShift) : 0;
        AccumulateRootMotion(*avatar, input, *output, *memory, *workspace);
        EXPECT_FLOAT_EQ(memory->m_AvatarX.t.x, c.rootX) << c.name;
        // All three records go back before the count is read, and the avatar they were made for is
        // released after them.
        FreeEvaluationOutput(output, allocator);
        FreeEvaluationWorkspace(workspace, allocator);
        FreeEvaluationMemory(memory, allocator);
        EXPECT_EQ(allocator.Live(), 0);
        avatarAllocator.ReleaseAll();
    }
}

TEST(ControllerPasses, IKSettingsLastOnePassAndTheFeetAreRecorded)
{
    PassRig rig(true);
    EvaluationOutput& output = *rig.records->output;
    HumanPose& pose = output.m_HumanPose;
    // The first round has nothing to solve and the second has a look-at and a hand goal. Both must
    // end with zero weights and with the feet recorded.
    for (bool set : {false, true})
    {
        if (set)
        {
            pose.m_LookAtWeight = {1, 0, 0, 0};
            pose.m_GoalArray[kRightHandGoal].m_WeightT = 0.5f;
        }
        pose.m_GoalArray[kLeftFootGoal].m_X.t = {1, 2, 3, 0};
        IKPass(*rig.avatar, *rig.records->input, output, *rig.records->memory, *rig.records->workspace, rig.controller);
        // A weight is spent by the pass, so whoever wants IK on the next evaluation has to set it
        // again.
        EXPECT_EQ(pose.m_LookAtWeight.x, 0);
        for (const HumanGoal& goal : pose.m_GoalArray)
        {
            EXPECT_EQ(goal.m_WeightT, 0);
            EXPECT_EQ(goal.m_WeightR, 0);
        }
        EXPECT_FLOAT_EQ(rig.records->memory->m_LeftFootX.t.y, pose.m_GoalArray[kLeftFootGoal].m_X.t.y) << "solved or not, the feet are kept";
        // The solved human pose takes its root from the output pose, whether or not a goal was
        // solved.
        EXPECT_FLOAT_EQ(rig.records->workspace->m_HumanLocalPose->m_X[0].t.x, pose.m_RootX.t.x);
    }
}

// The check that lets a layer's IK pass be left out: it says "repeats" only where running IKPass
// and the skeleton write again gives the same bits, and not once there is something to solve or
// the body root has moved.
TEST(ControllerPasses, AnIKPassRepeatsItsLastWriteOnlyWithNothingToSolveAndTheRootInPlace)
{
    PassRig rig(true);
    Records& r = *rig.records;
    EvaluationOutput& output = *r.output;
    HumanPose& pose = output.m_HumanPose;
    // No evaluation has run, so the poses the two passes work on are filled from the avatar's
    // defaults.
    CopySkeletonPose(*rig.avatar->m_Human->m_SkeletonPose, *r.workspace->m_HumanLocalPose);
    CopySkeletonPose(*rig.avatar->m_SkeletonPose, *r.workspace->m_WorkPose);
    pose.m_RootX.t = {0.1f, 1, 0.2f, 0};
    pose.m_GoalArray[kRightHandGoal].m_X.t = {0.4f, 1.2f, 0.3f, 0};
    pose.m_GoalArray[kRightHandGoal].m_WeightT = 1;
    // One layer's work in its order: IKPass settles the human pose, then the write carries it to
    // the avatar's skeleton.
    auto pass = [&] {
        IKPass(*rig.avatar, *r.input, output, *r.memory, *r.workspace, rig.controller);
        WriteHumanToSkeleton(*rig.avatar, *r.input, output, *r.memory, *r.workspace, rig.controller);
    };
    // Returns a copy, because the next pass writes into the same output.
    auto written = [&] {
        const SkeletonPose& o = *output.m_SkeletonPose;
        return std::vector<xform>(o.m_X.Get(), o.m_X.Get() + o.m_Count);
    };
    // Compares bits, not nearly equal values: leaving a pass out is allowed only if the result
    // would be identical.
    auto same = [](const std::vector<xform>& a, const std::vector<xform>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(xform)) == 0;
    };
    EXPECT_FALSE(IKPassRepeatsLast(*rig.avatar, output, *r.workspace)) << "a goal to solve";
    pass();
    ASSERT_TRUE(IKPassRepeatsLast(*rig.avatar, output, *r.workspace)) << "solved, the weights spent";
    const std::vector<xform> first = written();
    // The pass also records the feet, so skipping it has to leave that memory as another run
    // would.
    const xform leftFoot = r.memory->m_LeftFootX;
    pass();
    EXPECT_TRUE(same(written(), first));
    EXPECT_EQ(std::memcmp(&r.memory->m_LeftFootX, &leftFoot, sizeof(xform)), 0);

    // The weight is in y here, where the test above used x, so the check may not look at the first
    // component alone.
    pose.m_LookAtWeight = {0, 0.5f, 0, 0};
    EXPECT_FALSE(IKPassRepeatsLast(*rig.avatar, output, *r.workspace)) << "a look-at to solve";
    pose.m_LookAtWeight = {0, 0, 0, 0};
    pose.m_RootX.t.y = 0.9f;
    EXPECT_FALSE(IKPassRepeatsLast(*rig.avatar, output, *r.workspace)) << "the body root moved";
    // Running the pass with the root at 0.9 changes the written pose and makes this root the last
    // one written, so the check says "repeats" again.
    pass();
    EXPECT_FALSE(same(written(), first));
    EXPECT_TRUE(IKPassRepeatsLast(*rig.avatar, output, *r.workspace));
}

TEST(ControllerPasses, TheHumanSkeletonWritesItsNodesAndTheirChain)
{
    PassRig rig;
    EvaluationWorkspace& workspace = *rig.records->workspace;
    const AvatarConstant& avatar = *rig.avatar;
    // Starts from clear flags, so that a flag found later was set by the write.
    for (uint32_t node = 0; node < workspace.m_NodeCount; ++node)
        workspace.m_NodeFlags[node] = 0;
    CopySkeletonPose(*avatar.m_Human->m_SkeletonPose, *workspace.m_HumanLocalPose);
    CopySkeletonPose(*avatar.m_SkeletonPose, *workspace.m_WorkPose);
    WriteHumanToSkeleton(avatar, *rig.records->input, *rig.records->output, *rig.records->memory, workspace, rig.controller);
    const int32_t* map = avatar.m_HumanSkeletonIndexArray.Get();
    // The exact flag value a written node carries; a node not written has to stay at 0.
    constexpr uint32_t kWritten = 0x000F7000u;
    std::vector<bool> expected(workspace.m_NodeCount, false);
    // The body root is human node 1, and its avatar node is written with all its ancestors. The
    // sample map is 1, 2, -1, so the walk goes 2, 1, 0 and node 3 stays unwritten.
    for (int32_t node = map[1]; node >= 0; node = avatar.m_Skeleton->m_Node[node].m_ParentId)
        expected[node] = true;
    // From human node 2 on, only the mapped node itself is expected, without its parents; -1 means
    // no avatar node.
    for (uint32_t i = 2; i < avatar.m_HumanSkeletonIndexCount; ++i)
        if (map[i] >= 0)
            expected[map[i]] = true;
    for (uint32_t node = 0; node < workspace.m_NodeCount; ++node)
        EXPECT_EQ(workspace.m_NodeFlags[node], expected[node] ? kWritten : 0u) << "node " << node;
    // The human nodes past the body root land on their avatar nodes unchanged.
    for (uint32_t i = 2; i < avatar.m_HumanSkeletonIndexCount; ++i)
    {
        if (map[i] >= 0)
        {
            EXPECT_FLOAT_EQ(rig.records->output->m_SkeletonPose->m_X[map[i]].t.x, workspace.m_HumanGlobalPose->m_X[i].t.x);
        }
    }
    // Without a controller nothing is written.
    workspace.m_NodeFlags[0] = 0;
    WriteHumanToSkeleton(avatar, *rig.records->input, *rig.records->output, *rig.records->memory, workspace, nullptr);
    EXPECT_EQ(workspace.m_NodeFlags[0], 0u);
}
