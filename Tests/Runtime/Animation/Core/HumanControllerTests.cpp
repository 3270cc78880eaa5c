// The human paths of the controller's evaluation: muscle clips blended by a base layer's tree and
// an override layer into the human pose, retargeted onto the human skeleton and written into the
// avatar's skeleton pose, where the muscles read back from the written rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Animation/Core/HumanControllerFixture.h"

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"

namespace
{
using namespace dadarir;

constexpr int32_t kArmDownUp = 36, kUpperLegFrontBack = 18; // left side
// Per clip the two muscles' values (held over the clip's second); the override clip drives the
// arm only.
constexpr float kArm[HumanControllerFixture::kClips] = {0.2f, 0.6f, 0.8f};
constexpr float kLeg[2] = {0.1f, 0.5f};

std::vector<ClipFixture::Curve> HeldMuscles(uint32_t k)
{
    std::vector<ClipFixture::Curve> curves = {{ClipMuscleConstant::kRootSlot + 1, {1, 1}},
                                              {ClipMuscleConstant::kFirstMuscleSlot + kArmDownUp, {kArm[k], kArm[k]}}};
    if (k < 2)
        curves.push_back({ClipMuscleConstant::kFirstMuscleSlot + kUpperLegFrontBack, {kLeg[k], kLeg[k]}});
    return curves;
}
} // namespace

TEST(HumanController, LayersBlendMuscleClipsAndTheWrittenSkeletonHoldsThem)
{
    HumanControllerFixture::Rig rig(HeldMuscles, 0.1f);
    rig.Evaluate();
    const EvaluationOutput& output = *rig.records->output;
    // The base layer half each; the override layer lerps the arm half way to its clip.
    const float base = 0.5f * (kArm[0] + kArm[1]);
    const float arm = base + 0.5f * (kArm[2] - base);
    EXPECT_NEAR(output.m_HumanPose.m_DoFArray[kArmDownUp], arm, 1e-5f);
    // A human clip holds every muscle: the leg, 0 in the override clip, is lerped half way to 0.
    EXPECT_NEAR(output.m_HumanPose.m_DoFArray[kUpperLegFrontBack], 0.5f * 0.5f * (kLeg[0] + kLeg[1]), 1e-5f);
    // Retargeted and written: the avatar's upper arm and thigh rotations give the muscles back.
    const Skeleton& skeleton = *rig.avatar->m_Skeleton;
    const Human& human = *rig.hero.human;
    for (const auto& [muscle, wanted] : {std::pair<int32_t, float>{kArmDownUp, arm}, {kUpperLegFrontBack, output.m_HumanPose.m_DoFArray[kUpperLegFrontBack]}})
    {
        float4 values;
        RotationToAxes(values, skeleton, *output.m_SkeletonPose, human.m_HumanBoneIndex[BodyBoneFromMuscle(muscle)]);
        EXPECT_NEAR((&values.x)[BodyAxisFromMuscle(muscle)], wanted, 1e-4f) << muscle;
    }
}

namespace
{
constexpr float kFootTurn = 0.4f; // the left foot goal's rotation's y over the clip's second, w 1

// Every clip turns the left foot about y and moves it forward; the body stands.
std::vector<ClipFixture::Curve> TurningLeftFoot(uint32_t)
{
    const int foot = ClipMuscleConstant::kFirstGoalSlot; // the left foot's goal first: t x, y, z, then q x, y, z, w
    return {{ClipMuscleConstant::kRootSlot + 1, {1, 1}}, {foot + 2, {0, 0.3f}}, {foot + 4, {0, kFootTurn}}, {foot + 6, {1, 1}}};
}
} // namespace

// The feet's speeds over the frame's clips: the moves always, the turns when a playing state puts
// the feet under IK (the foot stabilisation reads them there), 0 otherwise.
TEST(HumanController, FeetTurnsAreMeasuredWhenAStatePutsTheFeetUnderIK)
{
    constexpr float kDeltaTime = 0.1f;
    HumanControllerFixture::Rig plain(TurningLeftFoot, kDeltaTime), underIK(TurningLeftFoot, kDeltaTime);
    underIK.maker.machines[0]->m_StateConstantArray[0]->m_IKOnFeet = true;
    for (int frame = 1; frame <= 5; ++frame)
    {
        for (HumanControllerFixture::Rig* rig : {&plain, &underIK})
        {
            Records& r = *rig->records;
            EvaluateStateMachines(rig->controller, *r.input, *r.memory, *r.workspace);
            EvaluateController(*rig->avatar, *r.input, *r.output, *r.memory, *r.workspace, *rig->controller, *r.clips, *r.clipMemories);
        }
        const EvaluationWorkspace& a = *plain.records->workspace;
        const EvaluationWorkspace& b = *underIK.records->workspace;
        ASSERT_TRUE(b.m_IKOnFeet);
        EXPECT_GT(a.m_LeftFootSpeedT, 0.0f) << frame;
        EXPECT_EQ(a.m_LeftFootSpeedT, b.m_LeftFootSpeedT) << frame;
        EXPECT_EQ(a.m_RightFootSpeedT, b.m_RightFootSpeedT) << frame;
        EXPECT_EQ(a.m_LeftFootSpeedQ, 0.0f) << frame;
        EXPECT_EQ(a.m_RightFootSpeedQ, 0.0f) << frame;
        // The left foot's angle about y, 2 atan(kFootTurn t), over the frame.
        const float t1 = kDeltaTime * float(frame), t0 = t1 - kDeltaTime;
        const float turn = (2 * std::atan(kFootTurn * t1) - 2 * std::atan(kFootTurn * t0)) / kDeltaTime;
        EXPECT_NEAR(b.m_LeftFootSpeedQ, turn, 1e-3f * turn) << frame;
        EXPECT_EQ(b.m_RightFootSpeedQ, 0.0f) << frame;
    }
}

// The override layer blends the mass centre pose as it blends the human pose: the same bits in
// the muscles, the root and the goals, whether the two poses held the same bytes before or the
// human pose carried goal and look-at weights of its own (as the foot stabilisation and the IK
// pass leave them), which the mass centre pose does not take.
TEST(HumanController, TheMassCentrePoseTakesTheLayersBlendButKeepsItsOwnWeights)
{
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    for (const bool weighted : {false, true})
    {
        HumanControllerFixture::Rig rig(HeldMuscles, 0.1f);
        Records& r = *rig.records;
        EvaluationOutput& output = *r.output;
        for (int frame = 0; frame < 2; ++frame)
        {
            if (weighted)
            {
                output.m_HumanPose.m_GoalArray[kLeftFootGoal].m_WeightT = 1;
                output.m_HumanPose.m_LookAtWeight = float4{0.5f, 0, 0, 0};
            }
            EvaluateStateMachines(rig.controller, *r.input, *r.memory, *r.workspace);
            EvaluateController(*rig.avatar, *r.input, output, *r.memory, *r.workspace, *rig.controller, *r.clips, *r.clipMemories);
            const HumanPose& human = output.m_HumanPose;
            const HumanPose& centre = output.m_MassCenterPose;
            EXPECT_NEAR(human.m_DoFArray[kArmDownUp], 0.5f * (0.5f * (kArm[0] + kArm[1]) + kArm[2]), 1e-5f) << weighted;
            EXPECT_TRUE(same(centre.m_DoFArray, human.m_DoFArray)) << weighted << " " << frame;
            EXPECT_TRUE(same(centre.m_LeftHandPose.m_DoFArray, human.m_LeftHandPose.m_DoFArray)) << weighted;
            EXPECT_TRUE(same(centre.m_RightHandPose.m_DoFArray, human.m_RightHandPose.m_DoFArray)) << weighted;
            EXPECT_TRUE(same(centre.m_RootX, human.m_RootX)) << weighted;
            for (int g = 0; g < HumanPose::kGoalCount; ++g)
                EXPECT_TRUE(same(centre.m_GoalArray[g].m_X, human.m_GoalArray[g].m_X)) << weighted << " goal " << g;
            EXPECT_EQ(centre.m_GoalArray[kLeftFootGoal].m_WeightT, 0.0f) << weighted;
            EXPECT_EQ(centre.m_LookAtWeight.x, 0.0f) << weighted;
            EXPECT_EQ(same(centre, human), !weighted);
        }
    }
}

namespace
{
// Every clip walks the body root forward along z over its second and turns it about y.
std::vector<ClipFixture::Curve> WalkingRoot(uint32_t k)
{
    const int root = ClipMuscleConstant::kRootSlot; // t x, y, z, then q x, y, z, w
    const float stride = 1.0f + float(k);
    return {{root + 1, {1, 1}}, {root + 2, {0, stride}}, {root + 4, {0, 0.2f}}, {root + 6, {1, 1}}};
}
} // namespace

// An override layer whose leaves find no clip moves the root by nothing: its motion is the
// identity, blended in by the layer's weight, whatever the layer before it moved. Against the same
// controller with that layer weighted 0, which leaves the base layer's motion alone.
TEST(HumanController, AnUpperLayerPlayingNoClipBlendsTheIdentityMotionIn)
{
    HumanControllerFixture::Rig missing(WalkingRoot, 0.1f), baseOnly(WalkingRoot, 0.1f);
    missing.records->clips->m_Layers[1].m_Clips[0].m_Clip = nullptr;
    baseOnly.records->controllerMemory->m_LayerWeights[1] = 0;
    for (int frame = 0; frame < 3; ++frame)
    {
        for (HumanControllerFixture::Rig* rig : {&missing, &baseOnly})
        {
            Records& r = *rig->records;
            EvaluateStateMachines(rig->controller, *r.input, *r.memory, *r.workspace);
            EvaluateController(*rig->avatar, *r.input, *r.output, *r.memory, *r.workspace, *rig->controller, *r.clips, *r.clipMemories);
        }
        const xform& base = baseOnly.records->output->m_DX;
        ASSERT_GT(base.t.z, 0.0f) << "the base layer walks";
        const xform wanted = BlendXForms(base, xform(), 0.5f);
        EXPECT_EQ(std::memcmp(&missing.records->output->m_DX, &wanted, sizeof(xform)), 0) << frame;
    }
}
