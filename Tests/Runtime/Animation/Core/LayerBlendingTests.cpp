// One layer's motion over a generic three-node avatar: the state machine's output is set by hand
// (sides, leaves, transition blend) and the layer's pose, curve values, gravity and snapshot are
// read back, step by step through a transition and its interruption. Then two layers blended by
// the controller's evaluation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/Core/ClipFixture.h"
#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/ControllerFixture.h"
#include "Runtime/Animation/Core/CountingAllocator.h"

#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/ClipEvaluation.h"
#include "Runtime/Animation/Core/ClipInput.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/ControllerEvaluation.h"
#include "Runtime/Animation/Core/LayerBlending.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/ValueArray.h"

using namespace dadarir;
using namespace ControllerTest;

namespace
{
struct Leaf
{
    uint32_t clip;
    float weight;
};

// A skeleton mask over its own elements (the mask's offset pointer points into them, so it stays
// where it was made).
struct TestMask
{
    std::vector<SkeletonMaskElement> elements;
    SkeletonMask mask;
    explicit TestMask(std::vector<SkeletonMaskElement> maskElements) : elements(std::move(maskElements))
    {
        mask.m_Count = uint32_t(elements.size());
        mask.m_Data.Set(elements.data());
    }
    TestMask(const TestMask&) = delete;
    TestMask& operator=(const TestMask&) = delete;
};

// A generic avatar of three chained nodes; clips drive node 1's translation x and the value Curve.
struct LayerRig
{
    memory::ChainedAllocator avatarAllocator{4096};
    AvatarConstant* avatar = nullptr;
    ControllerMaker maker;
    ControllerConstant* controller = nullptr;
    std::vector<std::unique_ptr<ClipMuscleConstant>> clips;
    CountingAllocator allocator;
    std::unique_ptr<Records> records;
    HumanPose humanPose;
    BlendingState result;

    // Each clip: node 1's x over its two frames and, when given, Curve's. With upper, a second
    // layer on a machine of its own plays that clip (the last). The avatar has nodes nodes.
    explicit LayerRig(const std::vector<std::vector<std::vector<float>>>& clipCurves, bool upper = false, uint32_t nodes = 3)
    {
        avatar = Construct<AvatarConstant>(avatarAllocator);
        avatar->m_Skeleton.Set(ConstantTest::MakeSkeleton(avatarAllocator, nodes, 0, 200));
        avatar->m_SkeletonPose.Set(ConstantTest::MakePose(avatarAllocator, nodes, 1));
        maker.Parameters({{kSpeed, kFloatType}, {kCurve, kFloatType}});
        maker.Machine({{0, 1}, {2}, {3}});
        maker.Layer(0, 0, 1);
        if (upper)
        {
            maker.Machine({{0}});
            maker.Layer(1, 0, 1);
        }
        controller = &maker.Finish();
        for (const std::vector<std::vector<float>>& curves : clipCurves)
        {
            auto clip = std::make_unique<ClipMuscleConstant>();
            std::vector<ClipFixture::Curve> fixture;
            for (size_t i = 0; i < curves.size(); ++i)
                fixture.push_back({int(50 + i), curves[i]});
            ClipFixture::SetDenseCurves(*clip, fixture);
            if (curves.size() > 1)
            {
                clip->m_ValueArray[1].m_ID = kCurve;
                clip->m_AdditionalCurveIndexArray.push_back(1);
            }
            clips.push_back(std::move(clip));
        }
        records = std::make_unique<Records>(*controller, *avatar, allocator);
        EXPECT_TRUE(records->All());
        records->memory->m_ControllerMemory.Set(records->controllerMemory);
        records->workspace->m_ControllerWorkspace = records->controllerWorkspace;
        const uint32_t baseClips = uint32_t(clips.size()) - (upper ? 1 : 0);
        for (uint32_t c = 0; c < clips.size(); ++c)
        {
            const uint32_t layer = c < baseClips ? 0 : 1, leaf = c < baseClips ? c : 0;
            LayerClipOutputs& outputs = records->controllerWorkspace->m_LayerClipOutputs[layer];
            LayerClipMemories& memories = records->clipMemories->m_Layers[layer];
            if (leaf >= outputs.m_Count)
                continue;
            records->clips->m_Layers[layer].m_Clips[leaf].m_Clip = clips[c].get();
            outputs.m_Outputs[leaf] = CreateClipOutput(*clips[c], allocator);
            memories.m_Memories[leaf] = CreateClipMemory(*clips[c], false, avatar->m_Skeleton.Get(), allocator);
            memories.m_Memories[leaf]->m_CurveMemory->m_Bindings[0] = {1, 0};
        }
        InitHumanPose(humanPose);
        result.m_Pose.Set(&humanPose);
        result.m_SkeletonPose.Set(records->workspace->m_WorkPose);
    }
    ~LayerRig()
    {
        for (uint32_t layer = 0; layer < controller->m_LayerCount; ++layer)
        {
            LayerClipOutputs& outputs = records->controllerWorkspace->m_LayerClipOutputs[layer];
            for (uint32_t c = 0; c < outputs.m_Count; ++c)
            {
                DestroyClipOutput(outputs.m_Outputs[c], allocator);
                DestroyClipMemory(records->clipMemories->m_Layers[layer].m_Memories[c], allocator);
            }
        }
        records->Free(allocator);
        EXPECT_EQ(allocator.Live(), 0);
        avatarAllocator.ReleaseAll();
    }

    StateMachineMemory& Machine() { return *records->controllerMemory->m_StateMachineMemory[0]; }
    BlendingState& Snapshot() { return records->controllerMemory->m_InteruptedTransitionsBlendingStateArray[0]; }
    static void SetLeaves(StateOutput& side, const std::vector<Leaf>& leaves, float time)
    {
        MotionSetLeaves& set = side.m_MotionSetLeaves[0];
        set.m_LeafCount = uint32_t(leaves.size());
        for (uint32_t i = 0; i < leaves.size(); ++i)
        {
            set.m_ClipIndexArray[i] = leaves[i].clip;
            set.m_WeightArray[i] = leaves[i].weight;
            set.m_ReverseArray[i] = set.m_MirrorArray[i] = false;
            set.m_CycleOffsetArray[i] = 0;
        }
        side.m_NormalizedTime = side.m_PreviousNormalizedTime = time;
    }
    void Evaluate(const std::vector<Leaf>& left, const std::vector<Leaf>& right, float blend, bool inTransition, bool interrupted)
    {
        StateMachineOutput& output = *records->controllerWorkspace->m_StateMachineOutput[0];
        SetLeaves(output.m_Left, left, 0.5f);
        SetLeaves(output.m_Right, right, 0.5f);
        output.m_TransitionBlend = blend;
        Machine().m_InTransition = inTransition;
        Machine().m_InInterruptedTransition = interrupted;
        records->input->m_DeltaTime = 0.1f;
        EvaluateLayer(0, *avatar, *records->input, result, *records->memory, *records->workspace, *controller, *records->clips, *records->clipMemories);
    }
    float NodeX(uint32_t node) const { return result.m_SkeletonPose->m_X[node].t.x; }
    float Value(uint32_t index) const { return records->controllerWorkspace->m_Values->m_FloatValues[index]; }
    float ValueWeight(uint32_t index) const { return records->controllerWorkspace->m_ValueWeights[index]; }
};
} // namespace

TEST(LayerBlending, StepsThroughATransitionAndItsInterruption)
{
    // Sampled at half time: clip 0 gives x 1 and Curve 2, clip 1 x 10 and Curve 8, clip 2 x -4 and
    // no Curve; clip 3 is missing. Curve's default is 1.5.
    LayerRig rig({{{0, 2}, {0, 4}}, {{10, 10}, {8, 8}}, {{-4, -4}}});
    const float defaultX = rig.avatar->m_SkeletonPose->m_X[1].t.x;
    struct Step
    {
        const char* name;
        std::vector<Leaf> left, right;
        float blend;
        bool inTransition, interrupted;
        float x, curve, curveWeight;
        float snapshotX; // the snapshot's node 1 afterwards
    };
    const Step steps[] = {
        {"one clip: its curves with weight 1", {{0, 1}}, {}, 0, false, false, 1, 2, 1, 0},
        {"a blend of two leaves", {{0, 0.25f}, {1, 0.75f}}, {}, 0, false, false, 7.75f, 6.5f, 1, 0},
        {"a transition stores its result", {{0, 1}}, {{1, 1}}, 0.25f, true, false, 3.25f, 3.5f, 1, 3.25f},
        {"an interruption blends the snapshot out", {{3, 1}}, {{2, 1}}, 0.5f, true, true, -0.375f, 2.5f, 1, -0.375f},
        {"only missing clips: the default pose, values kept", {{3, 1}}, {}, 0, false, false, defaultX, 2.5f, 1, -0.375f},
    };
    rig.Snapshot().m_SkeletonPose->m_X[1].t.x = 0;
    for (const Step& step : steps)
    {
        rig.Evaluate(step.left, step.right, step.blend, step.inTransition, step.interrupted);
        EXPECT_FLOAT_EQ(rig.NodeX(1), step.x) << step.name;
        EXPECT_FLOAT_EQ(rig.Value(1), step.curve) << step.name;
        EXPECT_FLOAT_EQ(rig.ValueWeight(1), step.curveWeight) << step.name;
        EXPECT_FLOAT_EQ(rig.Snapshot().m_SkeletonPose->m_X[1].t.x, step.snapshotX) << step.name;
        EXPECT_TRUE(rig.records->workspace->m_NodeFlags[1] & (1u << kNodeAccumulatedShift)) << step.name;
    }
    // The snapshot lists the values the layer wrote, then -1.
    EXPECT_EQ(rig.Snapshot().m_AdditionalValueCount, 2u);
    EXPECT_EQ(rig.Snapshot().m_AdditionalValueIndexArray[0], 0);
    EXPECT_EQ(rig.Snapshot().m_AdditionalValueIndexArray[1], 1);
}

// A result kept from an earlier layer, its motion and gravity weight left as that layer wrote
// them, ends as a new result does: with clips to play and with none found.
TEST(LayerBlending, AResultKeptFromAnEarlierLayerEndsAsANewOne)
{
    const std::vector<Leaf> cases[] = {{{0, 1}}, {{0, 0.25f}, {1, 0.75f}}, {{3, 1}}};
    for (const std::vector<Leaf>& leaves : cases)
    {
        LayerRig rig({{{0, 2}, {0, 4}}, {{10, 10}, {8, 8}}, {{-4, -4}}});
        rig.Evaluate(leaves, {}, 0, false, false);
        const xform motion = rig.result.m_DX;
        const float gravity = rig.result.m_GravityWeight;
        const float x = rig.NodeX(1);
        rig.result.m_DX = {{5, 6, 7, 0}, {0, 0.6f, 0, 0.8f}, {2, 2, 2, 1}};
        rig.result.m_GravityWeight = 0.75f;
        rig.Evaluate(leaves, {}, 0, false, false);
        EXPECT_EQ(std::memcmp(&rig.result.m_DX, &motion, sizeof(xform)), 0) << leaves.size() << " leaves, clip " << leaves[0].clip;
        EXPECT_EQ(rig.result.m_GravityWeight, gravity) << leaves[0].clip;
        EXPECT_EQ(rig.NodeX(1), x) << leaves[0].clip;
    }
}

TEST(LayerBlending, AnAtomicTransitionKeepsTheSnapshot)
{
    LayerRig rig({{{0, 2}, {0, 4}}, {{10, 10}, {8, 8}}});
    rig.maker.Transition(*rig.maker.machines[0], 0, 1, kSpeed, 0.5f);
    TransitionConstant& transition = *rig.maker.machines[0]->m_StateConstantArray[0]->m_TransitionConstantArray[0];
    rig.Machine().m_CurrentStateIndex = 0;
    rig.Machine().m_TransitionId = 0; // the state's first transition
    rig.Snapshot().m_SkeletonPose->m_X[1].t.x = 42;
    transition.m_Atomic = true;
    rig.Evaluate({{0, 1}}, {{1, 1}}, 0.5f, true, false);
    EXPECT_FLOAT_EQ(rig.NodeX(1), 5.5f);
    EXPECT_EQ(rig.Snapshot().m_SkeletonPose->m_X[1].t.x, 42) << "atomic";
    transition.m_Atomic = false;
    rig.Evaluate({{0, 1}}, {{1, 1}}, 0.5f, true, false);
    EXPECT_FLOAT_EQ(rig.Snapshot().m_SkeletonPose->m_X[1].t.x, 5.5f) << "interruptible";
}

TEST(LayerBlending, NodesAboveTheRootMotionNodeAreNotTheMotions)
{
    struct Case
    {
        const char* name;
        int32_t rootMotionNode;
        bool loopBlendPositionY;
        bool animated;
        float gravity;
    };
    const Case cases[] = {
        {"no root motion node: node 1 is animated", -1, true, true, 0},
        {"root motion node 1: the node itself is animated", 1, false, true, 0},
        {"root motion node 2: node 1 keeps its default", 2, true, false, 1},
    };
    for (const Case& c : cases)
    {
        LayerRig rig({{{0, 2}}});
        rig.avatar->m_RootMotionBoneIndex = c.rootMotionNode;
        rig.clips[0]->m_LoopBlendPositionY = c.loopBlendPositionY;
        rig.Evaluate({{0, 1}}, {}, 0, false, false);
        const uint32_t flags = rig.records->workspace->m_NodeFlags[1];
        EXPECT_EQ((flags & 1u) != 0, c.animated) << c.name;
        EXPECT_TRUE(flags & kNodeAnimatedByLayer) << c.name;
        const float defaultX = rig.avatar->m_SkeletonPose->m_X[1].t.x;
        if (c.rootMotionNode != 1)
        {
            EXPECT_FLOAT_EQ(rig.NodeX(1), c.animated ? 1.0f : defaultX) << c.name;
        }
        if (c.rootMotionNode > 0)
        {
            EXPECT_FLOAT_EQ(rig.NodeX(0), 0) << c.name << ": the root is the identity";
        }
        EXPECT_FLOAT_EQ(rig.result.m_GravityWeight, c.gravity) << c.name;
    }
}

// A clip of dense two-sample curves (one a binding, samples by index) whose curves are bound as
// given, mapped onto the rig's pose and evaluated at the time: what the placement of its values reads.
struct EvaluatedClip
{
    LayerRig& rig;
    ClipMuscleConstant clip;
    std::vector<ClipFixture::Curve> curves;
    ClipOutput* output = nullptr;
    ClipMemory* memory = nullptr;

    template <class Samples>
    EvaluatedClip(LayerRig& forRig, const std::vector<CurveBinding>& bindings, float time, bool loop, Samples samples) : rig(forRig)
    {
        for (size_t k = 0; k < bindings.size(); ++k)
            curves.push_back({50, samples(float(k))});
        ClipFixture::SetDenseCurves(clip, curves);
        clip.m_LoopBlend = loop;
        output = CreateClipOutput(clip, rig.allocator);
        memory = CreateClipMemory(clip, false, nullptr, rig.allocator);
        if (output == nullptr || memory == nullptr)
            return;
        std::copy(bindings.begin(), bindings.end(), memory->m_CurveMemory->m_Bindings);
        if (!MapClipCurvesToPose(*memory, clip, rig.avatar->m_Skeleton->m_Count, rig.allocator))
            return;
        mapped = true;
        ClipInput input;
        input.m_Time = input.m_PreviousTime = time;
        EvaluateGenericClipMotion(clip, input, *output, *memory);
        EvaluateGenericClipValues(clip, input, *output, *memory);
    }
    ~EvaluatedClip()
    {
        DestroyClipMemory(memory, rig.allocator);
        DestroyClipOutput(output, rig.allocator);
    }
    bool mapped = false;
};

// The clip's values placed onto fresh poses, through the bindings (no map) or the map, from the
// entry flags given.
struct PlacedPoses
{
    LayerRig& rig;
    static constexpr uint32_t kMostNodes = 11;
    SkeletonPose* poses[4]; // pose, work, loop start, loop stop
    uint32_t flags[kMostNodes] = {};

    // scribbled: every float of the poses set to a value of its own first (as a slot pose a
    // former clip filled), which the placing must leave where it leaves the pose's.
    PlacedPoses(EvaluatedClip& values, bool throughMap, const uint32_t (&entryFlags)[3], const float4* defaultRotations = nullptr,
                bool scribbled = false, bool ownChannels = false)
        : rig(values.rig)
    {
        std::copy(std::begin(entryFlags), std::end(entryFlags), flags);
        for (SkeletonPose*& pose : poses)
        {
            pose = CreateSkeletonPose(*rig.avatar->m_Skeleton, rig.allocator);
            float* floats = reinterpret_cast<float*>(pose->m_X.Get());
            for (uint32_t f = 0; scribbled && f < pose->m_Count * 12; ++f)
                floats[f] = 0.37f * float(f) - 5;
        }
        filled = Place(values, throughMap, defaultRotations, ownChannels, false);
    }
    // The clip's values placed onto these poses and flags as they are; whether the pose holds its fill.
    bool Place(EvaluatedClip& values, bool throughMap, const float4* defaultRotations, bool ownChannels, bool holdsFill)
    {
        return ClipValuesToSkeletonPose(*rig.avatar, *poses[0], *poses[1], flags, *poses[2], *poses[3], *rig.avatar->m_SkeletonPose, values.clip,
                                        *values.output, values.memory->m_CurveMemory->m_Bindings, throughMap ? values.memory->m_PoseMap : nullptr,
                                        defaultRotations, ownChannels, holdsFill);
    }
    bool filled = false;
    ~PlacedPoses()
    {
        for (SkeletonPose* pose : poses)
            DestroySkeletonPose(pose, rig.allocator);
    }
};

TEST(LayerBlending, CurvesLaidOntoThePoseOncePlaceWhatTheBindingsDo)
{
    // Unbound, past the nodes, channel 3 (none), a channel bound twice (the later curve wins), runs
    // of consecutive channels broken by gaps in the channels or in the curves, scale; with and
    // without the loop's start and stop. The default rotations are not of length 1 (node 0's is
    // animated by no curve, nodes 1 and 2 in two lanes): the default rotations kept normalised give
    // the bits of normalising the filled pose.
    const std::vector<CurveBinding> bindings = {{1, 0}, {1, 1}, {1, 2}, {-1, 0}, {1, 4}, {1, 5}, {2, 8}, {2, 10},
                                                {7, 0}, {0, 3}, {1, 0}, {2, 6}, {2, 7}, {0, 9}, {-1, 0}, {0, 10}};
    for (const bool loop : {false, true})
    {
        LayerRig rig({{{0, 2}}});
        float4 defaultRotations[3];
        for (uint32_t node = 0; node < 3; ++node)
        {
            rig.avatar->m_SkeletonPose->m_X[node].q = {0.3f * float(node) - 0.2f, 0.7f, -0.1f * float(node), 1.9f};
            defaultRotations[node] = QuatNormalize(rig.avatar->m_SkeletonPose->m_X[node].q);
        }
        EvaluatedClip values(rig, bindings, 0.3f, loop, [](float c) { return std::vector<float>{0.1f * c + 0.5f, 2 - 0.3f * c}; });
        ASSERT_TRUE(values.mapped);
        const PlacedPoses viaBindings(values, false, {}), viaMap(values, true, {}), viaMapAndRotations(values, true, {}, defaultRotations);
        for (const PlacedPoses* placed : {&viaMap, &viaMapAndRotations})
        {
            const char* way = placed == &viaMap ? "map" : "map and default rotations";
            EXPECT_EQ(std::memcmp(viaBindings.flags, placed->flags, sizeof(placed->flags)), 0) << "loop " << loop << ", " << way;
            for (int k : {0, 2, 3})
                EXPECT_EQ(std::memcmp(viaBindings.poses[k]->m_X.Get(), placed->poses[k]->m_X.Get(), 3 * sizeof(xform)), 0)
                    << "loop " << loop << ", pose " << k << ", " << way;
        }
        EXPECT_EQ(std::memcmp(&viaMapAndRotations.poses[0]->m_X[0].q, &defaultRotations[0], sizeof(float4)), 0) << "node 0 keeps its default rotation";
        const std::vector<float>& later = values.curves[10].samples;
        if (!loop)
            EXPECT_EQ(viaMap.poses[0]->m_X[1].t.x, later[0] + (later[1] - later[0]) * 0.3f) << "the later curve wins";
    }
}

TEST(LayerBlending, NodesWhoseCurvesRunInOrderPlaceWhatTheBindingsDo)
{
    // A node whose curves place its translation and rotation in order is placed whole; the cases
    // around it must land as the bindings place them: flags, every float of the pose.
    struct Case
    {
        const char* name;
        std::vector<CurveBinding> bindings;
        int32_t rootMotionNode;
        uint32_t entryFlags[3];
    };
    const Case cases[] = {
        {"in order", {{1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}, -1, {}},
        {"in order after an earlier curve on one of its floats", {{2, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {1, 8}}, -1, {}},
        {"in order with a scale", {{1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 9}}, -1, {}},
        {"in order below the root motion node", {{0, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 0}}, 1, {}},
        {"rotation before translation", {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 0}, {2, 1}, {2, 2}}, -1, {}},
        {"an unbound curve between", {{1, 0}, {1, 1}, {1, 2}, {-1, 0}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}, -1, {}},
        {"in order with a scale flagged before", {{1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}, -1, {0, 0x100u, 0}},
    };
    for (const Case& c : cases)
    {
        LayerRig rig({{{0, 2}}});
        rig.avatar->m_RootMotionBoneIndex = c.rootMotionNode;
        EvaluatedClip values(rig, c.bindings, 0.6f, false, [](float k) { return std::vector<float>{0.2f * k - 0.4f, 1.3f - 0.25f * k}; });
        ASSERT_TRUE(values.mapped);
        const PlacedPoses viaBindings(values, false, c.entryFlags), viaMap(values, true, c.entryFlags);
        EXPECT_EQ(std::memcmp(viaBindings.flags, viaMap.flags, sizeof(viaMap.flags)), 0) << c.name;
        EXPECT_EQ(std::memcmp(viaBindings.poses[0]->m_X.Get(), viaMap.poses[0]->m_X.Get(), 3 * sizeof(xform)), 0) << c.name;
        if (c.rootMotionNode < 0 && c.bindings[0].m_NodeIndex == 1 && c.bindings[3].m_NodeIndex == 1)
        {
            // Node 1's rotation is its four curves' values normalised (curves 3 to 6).
            const float* v = values.output->m_Values->m_ValueArray->m_FloatValues.Get();
            const float4 expected = QuatNormalize({v[3], v[4], v[5], v[6]});
            EXPECT_EQ(std::memcmp(&viaMap.poses[0]->m_X[1].q, &expected, sizeof(float4)), 0) << c.name;
            EXPECT_EQ(viaMap.poses[0]->m_X[1].t.y, v[1]) << c.name;
        }
    }
}

TEST(LayerBlending, AClipsOwnChannelsDropThoseTheFlagsBrought)
{
    // Flags that bring channels of an earlier clip (and bits of the frame and the layer, kept):
    // placed with the clip's own channels, flags and poses are those of placing onto the flags with
    // their channels cleared, through the map and the bindings, with and without the loop, with and
    // without the default rotations kept (a clip placing none then fills the pose from the
    // default); for a clip placing nodes and for one whose curves place none (a human clip's).
    const std::vector<CurveBinding> placing = {{1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 8}, {0, 1}};
    const std::vector<CurveBinding> placingNone = {{-1, 0}, {7, 1}, {0, 3}};
    const uint32_t brought[3] = {0x7F7u | kNodeInLayerMask | (0x7u << kNodeAccumulatedShift), 0x700u | kNodeAnimatedByLayer, 0x0F1u};
    uint32_t cleared[3];
    for (uint32_t node = 0; node < 3; ++node)
        cleared[node] = brought[node] & ~kNodeChannelMask;
    for (const std::vector<CurveBinding>* bindings : {&placing, &placingNone})
    {
        for (const bool loop : {false, true})
            for (const bool throughMap : {false, true})
                for (const bool keptRotations : {false, true})
                {
                    LayerRig rig({{{0, 2}}});
                    float4 defaultRotations[3];
                    for (uint32_t node = 0; node < 3; ++node)
                    {
                        rig.avatar->m_SkeletonPose->m_X[node].q = {0.2f * float(node) - 0.1f, 0.6f, -0.3f, 1.7f};
                        defaultRotations[node] = QuatNormalize(rig.avatar->m_SkeletonPose->m_X[node].q);
                    }
                    const float4* rotations = keptRotations ? defaultRotations : nullptr;
                    EvaluatedClip values(rig, *bindings, 0.7f, loop, [](float k) { return std::vector<float>{0.15f * k - 0.3f, 1.2f - 0.1f * k}; });
                    ASSERT_TRUE(values.mapped);
                    const PlacedPoses own(values, throughMap, brought, rotations, true, true), expected(values, throughMap, cleared, rotations, true);
                    const std::string name = std::string(bindings == &placing ? "placing" : "placing none") + (throughMap ? ", map" : ", bindings") +
                                             (loop ? ", loop" : "") + (keptRotations ? ", rotations kept" : "");
                    EXPECT_EQ(std::memcmp(expected.flags, own.flags, sizeof(own.flags)), 0) << name;
                    for (int k : {0, 2, 3})
                        EXPECT_EQ(std::memcmp(expected.poses[k]->m_X.Get(), own.poses[k]->m_X.Get(), 3 * sizeof(xform)), 0) << name << ", pose " << k;
                    const PlacedPoses kept(values, throughMap, brought);
                    EXPECT_EQ(kept.flags[0] & kNodeChannelMask, 0x7F7u) << name << ": without, the brought channels stay";
                }
    }
}

TEST(LayerBlending, PosesOfSeveralGroupsOfFourNodesPlaceWhatTheBindingsDo)
{
    // Eleven nodes (two groups of four and three more) placed through the map and through the
    // bindings: flags and every float equal, with and without the default rotations kept. The
    // default rotations are not of length 1; curves and their values as the cases give them.
    auto inOrder = [](std::vector<CurveBinding>& bindings, int32_t node) {
        for (int32_t channel : {0, 1, 2, 4, 5, 6, 7})
            bindings.push_back({node, channel});
    };
    struct Case
    {
        const char* name;
        std::vector<int32_t> inOrderNodes;
        std::vector<CurveBinding> more;
        float scale; // of the values: 0 gives rotations of length 0
    };
    const Case cases[] = {
        {"most nodes in order, some partly or not rotated", {0, 1, 2, 4, 7, 8, 10}, {{3, 0}, {5, 4}, {5, 5}, {6, 9}, {8, 10}, {9, 6}}, 1},
        {"no node rotated", {}, {{0, 0}, {4, 1}, {9, 2}, {10, 8}}, 1},
        {"every node in order, values zero", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, 0},
    };
    constexpr uint32_t kNodes = 11;
    for (const Case& c : cases)
    {
        std::vector<CurveBinding> bindings;
        for (int32_t node : c.inOrderNodes)
            inOrder(bindings, node);
        bindings.insert(bindings.end(), c.more.begin(), c.more.end());
        LayerRig rig({{{0, 2}}}, false, kNodes);
        float4 defaultRotations[kNodes];
        for (uint32_t node = 0; node < kNodes; ++node)
        {
            rig.avatar->m_SkeletonPose->m_X[node].q = {0.3f * float(node) - 0.2f, 0.7f, -0.1f * float(node), 1.9f};
            defaultRotations[node] = QuatNormalize(rig.avatar->m_SkeletonPose->m_X[node].q);
        }
        const float scale = c.scale;
        EvaluatedClip values(rig, bindings, 0.4f, false, [scale](float k) { return std::vector<float>{scale * (0.1f * k - 0.6f), scale * (1.1f - 0.2f * k)}; });
        ASSERT_TRUE(values.mapped) << c.name;
        const PlacedPoses viaBindings(values, false, {}), viaMap(values, true, {}), viaMapAndRotations(values, true, {}, defaultRotations),
            viaBindingsAndRotations(values, false, {}, defaultRotations);
        for (const PlacedPoses* placed : {&viaMap, &viaMapAndRotations, &viaBindingsAndRotations})
        {
            EXPECT_EQ(std::memcmp(viaBindings.flags, placed->flags, sizeof(placed->flags)), 0) << c.name;
            for (uint32_t node = 0; node < kNodes; ++node)
                EXPECT_EQ(std::memcmp(&viaBindings.poses[0]->m_X[node], &placed->poses[0]->m_X[node], sizeof(xform)), 0)
                    << c.name << ", node " << node << (placed == &viaMap ? "" : ", default rotations kept")
                    << (placed == &viaBindingsAndRotations ? " (bindings)" : "");
        }
    }
}

TEST(LayerBlending, AClipPlacingNoNodeLeavesThePoseAsTheBindingsDo)
{
    // Curves bound to no node of the pose (as a human clip's root and muscle curves), from poses
    // a former clip filled: the pose, flags and every float (the translations' and scales' w
    // lanes included) as the bindings place them, from entry flags with and without a channel, with
    // a root motion node, with the loop's start and stop.
    struct Case
    {
        const char* name;
        std::vector<CurveBinding> bindings;
        int32_t rootMotionNode;
        bool loop;
        uint32_t entryFlags[3];
    };
    const uint32_t accumulated = (1u << kNodeAccumulatedShift) | kNodeAnimatedByLayer;
    const Case cases[] = {
        {"unbound curves", {{-1, 0}, {-1, 1}, {-1, 2}}, -1, false, {}},
        {"past the nodes and channel 3", {{7, 0}, {0, 3}, {-1, 0}}, -1, false, {}},
        {"flags of other layers but no channel", {{-1, 0}}, -1, false, {accumulated, 0, accumulated}},
        {"a rotation channel flagged before", {{-1, 0}}, -1, false, {0, 0x20u, 0}},
        {"a translation channel flagged before", {{-1, 0}}, -1, false, {0x1u, 0, 0}},
        {"a root motion node", {{-1, 0}, {-1, 1}}, 1, false, {}},
        {"the loop's start and stop", {{-1, 0}, {-1, 1}}, -1, true, {}},
    };
    for (const Case& c : cases)
    {
        LayerRig rig({{{0, 2}}});
        rig.avatar->m_RootMotionBoneIndex = c.rootMotionNode;
        float4 defaultRotations[3];
        for (uint32_t node = 0; node < 3; ++node)
        {
            xform& x = rig.avatar->m_SkeletonPose->m_X[node];
            x.t = {0.5f * float(node) + 0.25f, -1.5f, 0.75f * float(node), 9};
            x.q = {0.3f * float(node) - 0.2f, 0.7f, -0.1f * float(node), 1.9f};
            x.s = {1.5f, 0.5f + float(node), 2, 7};
            defaultRotations[node] = QuatNormalize(x.q);
        }
        EvaluatedClip values(rig, c.bindings, 0.4f, c.loop, [](float k) { return std::vector<float>{0.3f * k + 0.1f, 1.1f - 0.2f * k}; });
        ASSERT_TRUE(values.mapped) << c.name;
        // The reference completes every node and normalises every rotation.
        const PlacedPoses reference(values, false, c.entryFlags, nullptr, true);
        const PlacedPoses viaBindings(values, false, c.entryFlags, defaultRotations, true);
        const PlacedPoses viaMap(values, true, c.entryFlags, defaultRotations, true);
        for (const PlacedPoses* placed : {&viaBindings, &viaMap})
        {
            const char* way = placed == &viaMap ? "map" : "bindings";
            EXPECT_EQ(std::memcmp(reference.flags, placed->flags, sizeof(placed->flags)), 0) << c.name << ", " << way;
            for (int k : {0, 2, 3})
                EXPECT_EQ(std::memcmp(reference.poses[k]->m_X.Get(), placed->poses[k]->m_X.Get(), 3 * sizeof(xform)), 0)
                    << c.name << ", " << way << ", pose " << k;
        }
        if (c.rootMotionNode < 0 && c.entryFlags[1] == 0 && !c.loop)
        {
            const xform& placed = viaMap.poses[0]->m_X[1];
            EXPECT_EQ(std::memcmp(&placed.q, &defaultRotations[1], sizeof(float4)), 0) << c.name << ": the kept normalised rotation";
            EXPECT_EQ(placed.t.y, -1.5f) << c.name;
            EXPECT_EQ(placed.t.w, 0.37f * float(12 + 3) - 5) << c.name << ": the translation's w stays the pose's";
            EXPECT_EQ(placed.s.w, 0.37f * float(12 + 11) - 5) << c.name << ": the scale's w stays the pose's";
        }
    }
}

TEST(LayerBlending, APoseToldItHoldsItsFillIsPlacedAsWhenFilledAgain)
{
    // A clip placed onto a scribbled slot pose answers whether the pose now holds its fill from the
    // default; a clip placing no node is then placed onto it told that answer, and onto a twin told
    // nothing (filled again): flags and every float the same. The pose holds its fill only when
    // nothing else wrote it: not when the clip places a node, blends its loop, completes channels
    // flagged on entry, or has the root moved into the root motion node after the fill.
    struct Case
    {
        const char* name;
        std::vector<CurveBinding> bindings;
        bool loop;
        int32_t rootMotionNode;
        uint32_t entryFlags[3];
        bool ownChannels, holds;
    };
    const Case cases[] = {
        {"placing no node", {{-1, 0}, {7, 1}}, false, -1, {}, true, true},
        {"placing no node, the channels not its own", {{-1, 0}}, false, -1, {}, false, true},
        {"placing a node", {{1, 0}, {1, 4}}, false, -1, {}, true, false},
        {"placing no node with the loop", {{-1, 0}}, true, -1, {}, true, false},
        {"a channel flagged on entry, the channels not its own", {{-1, 0}}, false, -1, {0, 0x20u, 0}, false, false},
        {"the root moved into the root motion node", {{-1, 0}}, false, 1, {}, true, false},
    };
    auto samples = [](float k) { return std::vector<float>{0.3f * k + 0.1f, 1.1f - 0.2f * k}; };
    for (const Case& c : cases)
        for (const bool throughMap : {false, true})
        {
            LayerRig rig({{{0, 2}}});
            rig.avatar->m_RootMotionBoneIndex = c.rootMotionNode;
            float4 defaultRotations[3];
            for (uint32_t node = 0; node < 3; ++node)
            {
                xform& x = rig.avatar->m_SkeletonPose->m_X[node];
                x = {{0.5f * float(node) + 0.25f, -1.5f, 0.75f, 9}, {0.3f * float(node) - 0.2f, 0.7f, -0.1f, 1.9f}, {1.5f, 0.5f + float(node), 2, 7}};
                defaultRotations[node] = QuatNormalize(x.q);
            }
            EvaluatedClip first(rig, c.bindings, 0.4f, c.loop, samples), next(rig, {{-1, 0}}, 0.6f, false, samples);
            ASSERT_TRUE(first.mapped && next.mapped) << c.name;
            // A root motion that moves: placing it twice is not placing it once.
            first.output->m_MotionX[ClipOutput::kMotionNow] = {{0.5f, 0, 1, 0}, QuatNormalize({0, 0.3f, 0, 1}), {1, 1, 1, 1}};
            next.output->m_MotionX[ClipOutput::kMotionNow] = {{-1, 0.25f, 0, 0}, QuatNormalize({0.2f, 0, 0, 1}), {1, 1, 1, 1}};
            PlacedPoses slot(first, throughMap, c.entryFlags, defaultRotations, true, c.ownChannels);
            PlacedPoses twin(first, throughMap, c.entryFlags, defaultRotations, true, c.ownChannels);
            const std::string name = std::string(c.name) + (throughMap ? ", map" : ", bindings");
            EXPECT_EQ(slot.filled, c.holds) << name;
            slot.Place(next, throughMap, defaultRotations, true, slot.filled);
            twin.Place(next, throughMap, defaultRotations, true, false);
            EXPECT_EQ(std::memcmp(twin.flags, slot.flags, sizeof(slot.flags)), 0) << name;
            EXPECT_EQ(std::memcmp(twin.poses[0]->m_X.Get(), slot.poses[0]->m_X.Get(), 3 * sizeof(xform)), 0) << name;
        }
}

TEST(LayerBlending, ASlotsFillAndScalesAreTakenAsKeptOnlyUntilAWriterTouchesThem)
{
    // Frames against the same frames with every slot's fill and scale number forgotten first (each
    // fill and each blend of scales made afresh): every slot pose and the layer's pose bit for bit.
    // Clips 0 and 2 place no node (their slots are filled from the default, scales and all); clip 1
    // places node 1's translation, or its scale. Between the fills a slot is written by a clip
    // placing a node or a scale, by the additive layer's subtraction of the clip's reference pose,
    // or by the interrupted transition's copy of the snapshot into the first slot.
    struct Frame
    {
        std::vector<Leaf> left, right;
        float blend;
        bool inTransition, interrupted;
    };
    struct Case
    {
        const char* name;
        bool additive, scaled;
        std::vector<Frame> frames;
    };
    const Frame one{{{0, 1}}, {}, 0, false, false}, two{{{0, 0.5f}, {2, 0.5f}}, {}, 0, false, false};
    const Frame withClip1{{{1, 0.5f}, {2, 0.5f}}, {}, 0, false, false};
    const Case cases[] = {
        {"a clip placing a node", false, false, {one, one, {{{1, 1}}, {}, 0, false, false}, one, two, {{{1, 0.5f}, {0, 0.5f}}, {}, 0, false, false}, two}},
        {"a clip placing a scale", false, true, {two, two, withClip1, withClip1, two, {{{0, 0.5f}, {1, 0.5f}}, {}, 0, false, false}, two}},
        {"the additive subtraction", true, false, {one, one, one, two, two}},
        {"the interrupted transition's copy",
         false,
         false,
         {two, {{{0, 1}}, {{1, 1}}, 0.25f, true, false}, {{{3, 1}}, {{2, 1}}, 0.5f, true, true}, two, one}},
        // The snapshot of a scaled pose copied into a slot the default's scales numbered before.
        {"the interrupted transition's copy of scales", false, true, {{{{1, 1}}, {{2, 1}}, 0.5f, true, false}, two, {{}, {{2, 1}}, 0.5f, true, true}, two}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<LayerRig> rigs[2];
        for (std::unique_ptr<LayerRig>& rig : rigs)
        {
            rig = std::make_unique<LayerRig>(std::vector<std::vector<std::vector<float>>>{{{0, 2}}, {{10, 10}}, {{-4, -4}}});
            for (uint32_t clip : {0u, 2u})
                rig->records->clipMemories->m_Layers[0].m_Memories[clip]->m_CurveMemory->m_Bindings[0] = {-1, 0};
            if (c.scaled)
                rig->records->clipMemories->m_Layers[0].m_Memories[1]->m_CurveMemory->m_Bindings[0] = {1, 8};
            if (c.additive)
            {
                rig->maker.layers[0]->m_LayerBlendingMode = kLayerAdditive;
                for (uint32_t clip = 0; clip < 3; ++clip)
                {
                    SkeletonPose& reference = *rig->records->clipMemories->m_Layers[0].m_Memories[clip]->m_ReferenceSkeletonPose;
                    for (uint32_t node = 0; node < reference.m_Count; ++node)
                        reference.m_X[node] = {{0.5f, -0.25f, float(node), 0}, QuatNormalize({0.1f, 0.2f, 0, 1}), {2, 1, 0.5f, 1}};
                }
            }
        }
        LayerRig& kept = *rigs[0];
        LayerRig& fresh = *rigs[1];
        const MotionBlendWorkspace& keptSlots = *kept.records->controllerWorkspace->m_MotionBlendWorkspace;
        MotionBlendWorkspace& freshSlots = *fresh.records->controllerWorkspace->m_MotionBlendWorkspace;
        for (size_t f = 0; f < c.frames.size(); ++f)
        {
            const Frame& frame = c.frames[f];
            std::fill_n(freshSlots.m_PoseFills, freshSlots.m_Count, 0u);
            std::fill_n(freshSlots.m_ScaleFills, freshSlots.m_Count, 0u);
            for (LayerRig* rig : {&kept, &fresh})
                rig->Evaluate(frame.left, frame.right, frame.blend, frame.inTransition, frame.interrupted);
            EXPECT_EQ(std::memcmp(kept.result.m_SkeletonPose->m_X.Get(), fresh.result.m_SkeletonPose->m_X.Get(), 3 * sizeof(xform)), 0)
                << c.name << ", frame " << f;
            for (uint32_t k = 0; k < keptSlots.m_Count; ++k)
                EXPECT_EQ(std::memcmp(keptSlots.m_SkeletonPoses[k]->m_X.Get(), freshSlots.m_SkeletonPoses[k]->m_X.Get(), 3 * sizeof(xform)), 0)
                    << c.name << ", frame " << f << ", slot " << k;
        }
    }
}

TEST(LayerBlending, MixOfTransforms)
{
    xform a, b;
    a.t = {1, 0, 0, 0};
    b.t = {0, 4, 0, 0};
    b.q = ConstantTest::AboutY(1.0f) * -1.0f; // the far hemisphere: folded onto a's
    b.s = {4, 1, 1, 1};
    const xform both[] = {a, b};
    const float half[] = {0.5f, 0.5f};
    const xform mixed = MixXForms(both, half, 2);
    EXPECT_FLOAT_EQ(mixed.t.x, 0.5f);
    EXPECT_FLOAT_EQ(mixed.t.y, 2);
    EXPECT_NEAR(std::fabs(mixed.q.y), std::sin(0.25f), 1e-5f);
    EXPECT_FLOAT_EQ(mixed.s.x, 2) << "scales blend geometrically";
    const float none[] = {0, 0};
    EXPECT_FLOAT_EQ(MixXForms(both, none, 2).q.w, 1) << "no weight: the identity";
}

TEST(LayerBlending, MixOfTransformsGivesTheBitsOfItsSumsWrittenOut)
{
    // The sums in order: translations weighted, rotations folded onto the running sum's hemisphere,
    // the missing weight (clamped to 0 ... 1) onto w, normalised; scales geometric by ScaleBlend,
    // the last transform's sign bits on the result. Scales of either sign, -0, 0, 1, 2, infinite and
    // not-a-number lanes, and scales of only 1 and -1 (round 4); none to three transforms, weights
    // below, at and above 1 in sum, -0, 0, 1 and negative.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> lane(-2, 2);
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    const float specials[] = {-0.0f, 0.0f, 1.0f, -1.0f, 2.0f, -0.5f, nan, -infinity};
    const std::vector<std::vector<float>> weightSets = {{},         {0.4f},           {1.0f},          {0.5f, 0.5f},     {0.3f, 0.2f}, {0.8f, 0.7f},
                                                        {0.0f, 1.0f, 0.25f}, {-0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {0.6f, -0.2f}};
    for (const std::vector<float>& weights : weightSets)
        for (int round = 0; round < 5; ++round)
        {
            std::vector<xform> x(weights.size());
            for (size_t k = 0; k < x.size(); ++k)
            {
                x[k].t = {lane(random), lane(random), lane(random), lane(random)};
                x[k].q = {lane(random), lane(random), lane(random), lane(random)};
                x[k].s = {lane(random), specials[(k + round) % 8], specials[(2 * k + round + 1) % 8], round == 0 ? 1.0f : lane(random)};
                if (round == 4)
                    x[k].s = {k % 2 ? -1.0f : 1.0f, 1.0f, -1.0f, 1.0f};
            }
            xform expected;
            expected.t = {0, 0, 0, 0};
            float4 q{0, 0, 0, 0}, s{1, 1, 1, 1};
            float sum = 0;
            for (size_t k = 0; k < x.size(); ++k)
            {
                expected.t = expected.t + x[k].t * weights[k];
                q = q + x[k].q * (Dot4(q, x[k].q) < 0 ? -weights[k] : weights[k]);
                s = ScaleBlend(float4{1, 1, 1, 1}, s, 1, x[k].s, weights[k]);
                sum += weights[k];
            }
            q.w += std::clamp(1 - sum, 0.0f, 1.0f);
            expected.q = QuatNormalize(q);
            // The last transform's sign bits on |s|, a not-a-number lane's too.
            const float4 sign = x.empty() ? float4{1, 1, 1, 1} : x.back().s;
            expected.s = {std::copysign(std::fabs(s.x), sign.x), std::copysign(std::fabs(s.y), sign.y), std::copysign(std::fabs(s.z), sign.z),
                          std::copysign(std::fabs(s.w), sign.w)};
            const xform mixed = MixXForms(x.data(), weights.data(), uint32_t(weights.size()));
            EXPECT_EQ(std::memcmp(&mixed, &expected, sizeof(xform)), 0) << weights.size() << " transforms, round " << round;
        }
}

TEST(ControllerEvaluation, LayersBlendBaseFirst)
{
    struct Case
    {
        const char* name;
        float baseWeight, upperWeight, upperAutoWeight;
        int32_t mode;
        bool upperMasksNode1;
        float x, curve;
    };
    // The base layer plays x 1 and Curve 2, the upper layer x 10 and Curve 8.
    const Case cases[] = {
        {"a base layer of weight 0 still drives everything", 0, 0, 1, kLayerOverride, true, 1, 2},
        {"an upper layer of weight 0 changes nothing", 1, 0, 1, kLayerOverride, true, 1, 2},
        {"an upper layer whose motion set weighs 0 changes nothing", 1, 1, 0, kLayerOverride, true, 1, 2},
        {"an override of weight 1 replaces the masked node", 1, 1, 1, kLayerOverride, true, 10, 10},
        {"an override of weight 0.5 lerps; values add", 1, 0.5f, 1, kLayerOverride, true, 5.5f, 6},
        {"a node outside the upper mask keeps the base", 1, 1, 1, kLayerOverride, false, 1, 10},
        {"an additive layer at its reference pose adds nothing but its values", 1, 0.5f, 1, kLayerAdditive, true, 1, 6},
    };
    for (const Case& c : cases)
    {
        LayerRig rig({{{0, 2}, {0, 4}}, {{10, 10}, {8, 8}}}, true);
        rig.maker.layers[1]->m_LayerBlendingMode = c.mode;
        SkeletonPose& reference = *rig.records->clipMemories->m_Layers[1].m_Memories[0]->m_ReferenceSkeletonPose;
        CopySkeletonPose(*rig.avatar->m_SkeletonPose, reference);
        reference.m_X[1].t.x = 10;
        ControllerMemory& memory = *rig.records->controllerMemory;
        memory.m_LayerWeights[0] = c.baseWeight;
        memory.m_LayerWeights[1] = c.upperWeight;
        memory.m_IsAdditionalArray[1] = true;
        memory.m_StateMachineMemory[0]->m_MotionSetAutoWeightArray[0] = 1;
        memory.m_StateMachineMemory[1]->m_MotionSetAutoWeightArray[0] = c.upperAutoWeight;
        TestMask mask({{1, c.upperMasksNode1 ? 1.0f : 0.0f}});
        memory.m_LayerSkeletonMask[1].Set(&mask.mask);
        StateMachineOutput& upper = *rig.records->controllerWorkspace->m_StateMachineOutput[1];
        LayerRig::SetLeaves(upper.m_Left, {{0, 1}}, 0.5f);
        StateMachineOutput& base = *rig.records->controllerWorkspace->m_StateMachineOutput[0];
        LayerRig::SetLeaves(base.m_Left, {{0, 1}}, 0.5f);
        LayerRig::SetLeaves(base.m_Right, {}, 0.5f);
        EvaluationOutput& output = *rig.records->output;
        EvaluateController(*rig.avatar, *rig.records->input, output, *rig.records->memory, *rig.records->workspace, *rig.controller,
                           *rig.records->clips, *rig.records->clipMemories);
        EXPECT_FLOAT_EQ(output.m_SkeletonPose->m_X[1].t.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(memory.m_Values->m_FloatValues[1], c.curve) << c.name;
        EXPECT_TRUE(rig.records->workspace->m_NodeFlags[1] & (1u << kNodeAccumulatedShift)) << c.name;
        memory.m_LayerSkeletonMask[1].Set(nullptr);
    }
}

// A layer blends only the nodes its own clips animate: what the base layer animated is not taken
// for the upper one's, whether either layer has a mask, on the first frame and the next.
TEST(ControllerEvaluation, AnUpperLayerOverridesOnlyTheNodesItsClipsAnimate)
{
    struct Case
    {
        const char* name;
        int32_t upperNode; // the node the upper clip's curve moves
        bool baseMask, upperMask;
        float x; // node 1's
    };
    const Case cases[] = {
        {"upper on node 1, no masks", 1, false, false, 10},
        {"upper on node 2, no masks: node 1 keeps the base", 2, false, false, 1},
        {"upper on node 2, the upper layer masked", 2, false, true, 1},
        {"upper on node 2, the base layer masked", 2, true, false, 1},
        {"upper on node 2, both masked", 2, true, true, 1},
        {"upper on node 1, both masked", 1, true, true, 10},
    };
    for (const Case& c : cases)
    {
        LayerRig rig({{{1, 1}}, {{10, 10}}}, true);
        rig.records->clipMemories->m_Layers[1].m_Memories[0]->m_CurveMemory->m_Bindings[0] = {c.upperNode, 0};
        ControllerMemory& memory = *rig.records->controllerMemory;
        memory.m_LayerWeights[0] = 1;
        memory.m_LayerWeights[1] = 1;
        memory.m_StateMachineMemory[0]->m_MotionSetAutoWeightArray[0] = 1;
        memory.m_StateMachineMemory[1]->m_MotionSetAutoWeightArray[0] = 1;
        TestMask mask({{1, 1.0f}, {2, 1.0f}});
        if (c.baseMask)
            memory.m_LayerSkeletonMask[0].Set(&mask.mask);
        if (c.upperMask)
            memory.m_LayerSkeletonMask[1].Set(&mask.mask);
        LayerRig::SetLeaves(rig.records->controllerWorkspace->m_StateMachineOutput[1]->m_Left, {{0, 1}}, 0.5f);
        LayerRig::SetLeaves(rig.records->controllerWorkspace->m_StateMachineOutput[0]->m_Left, {{0, 1}}, 0.5f);
        EvaluationOutput& output = *rig.records->output;
        for (int frame = 0; frame < 2; ++frame)
        {
            EvaluateController(*rig.avatar, *rig.records->input, output, *rig.records->memory, *rig.records->workspace, *rig.controller,
                               *rig.records->clips, *rig.records->clipMemories);
            EXPECT_FLOAT_EQ(output.m_SkeletonPose->m_X[1].t.x, c.x) << c.name << ", frame " << frame;
        }
        memory.m_LayerSkeletonMask[0].Set(nullptr);
        memory.m_LayerSkeletonMask[1].Set(nullptr);
    }
}

// The base layer's pose reaches the output on the nodes inside its mask, every float as the layer
// makes it, and nowhere else; an upper layer of weight 0 leaves the output as the base made it.
TEST(ControllerEvaluation, TheBaseLayersPoseReachesTheOutputInsideItsMaskOnly)
{
    struct Case
    {
        const char* name;
        bool baseMask; // node 3 outside it
        bool upper;
    };
    const Case cases[] = {
        {"no mask", false, false},
        {"no mask, an upper layer of weight 0", false, true},
        {"node 3 outside the mask", true, false},
        {"node 3 outside the mask, an upper layer of weight 0", true, true},
    };
    constexpr uint32_t kNodes = 5;
    const std::vector<std::vector<float>> first = {{1, 3}, {2, 4}}, second = {{5, 9}}, upperClip = {{10, 10}};
    const std::vector<Leaf> leaves = {{0, 0.5f}, {1, 0.5f}};
    for (const Case& c : cases)
    {
        LayerRig rig(c.upper ? std::vector<std::vector<std::vector<float>>>{first, second, upperClip}
                             : std::vector<std::vector<std::vector<float>>>{first, second},
                     c.upper, kNodes);
        LayerRig layerAlone({first, second}, false, kNodes);
        // The base layer's pose made by the layer itself, into the work pose.
        layerAlone.Evaluate(leaves, {}, 0, false, false);
        ControllerMemory& memory = *rig.records->controllerMemory;
        memory.m_LayerWeights[0] = 1;
        memory.m_StateMachineMemory[0]->m_MotionSetAutoWeightArray[0] = 1;
        TestMask mask({{1, 1.0f}, {3, 0.0f}});
        if (c.baseMask)
            memory.m_LayerSkeletonMask[0].Set(&mask.mask);
        if (c.upper)
        {
            memory.m_LayerWeights[1] = 0;
            memory.m_StateMachineMemory[1]->m_MotionSetAutoWeightArray[0] = 1;
            LayerRig::SetLeaves(rig.records->controllerWorkspace->m_StateMachineOutput[1]->m_Left, {{0, 1}}, 0.5f);
        }
        StateMachineOutput& base = *rig.records->controllerWorkspace->m_StateMachineOutput[0];
        LayerRig::SetLeaves(base.m_Left, leaves, 0.5f);
        LayerRig::SetLeaves(base.m_Right, {}, 0.5f);
        rig.records->input->m_DeltaTime = 0.1f;
        EvaluationOutput& output = *rig.records->output;
        const xform kept{{7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}};
        for (uint32_t node = 0; node < kNodes; ++node)
            output.m_SkeletonPose->m_X[node] = kept;
        EvaluateController(*rig.avatar, *rig.records->input, output, *rig.records->memory, *rig.records->workspace, *rig.controller,
                           *rig.records->clips, *rig.records->clipMemories);
        const xform* layerPose = layerAlone.records->workspace->m_WorkPose->m_X.Get();
        EXPECT_GT(layerPose[1].t.x, 1) << c.name << ": node 1 moved by both clips";
        for (uint32_t node = 0; node < kNodes; ++node)
        {
            const xform& expected = c.baseMask && node == 3 ? kept : layerPose[node];
            EXPECT_EQ(std::memcmp(&output.m_SkeletonPose->m_X[node], &expected, sizeof(xform)), 0) << c.name << ", node " << node;
        }
        memory.m_LayerSkeletonMask[0].Set(nullptr);
    }
}

TEST(ControllerEvaluation, BlendOfTransforms)
{
    xform a, b;
    a.t = {0, 0, 0, 0};
    b.t = {4, 0, 0, 0};
    b.q = ConstantTest::AboutY(1.0f) * -1.0f;
    b.s = {-4, 1, 1, 1};
    const xform quarter = BlendXForms(a, b, 0.25f);
    EXPECT_FLOAT_EQ(quarter.t.x, 1);
    EXPECT_GT(quarter.q.w, 0) << "on a's hemisphere";
    EXPECT_FLOAT_EQ(quarter.s.x, std::sqrt(2.0f)) << "a's sign below half";
    EXPECT_FLOAT_EQ(BlendXForms(a, b, 0.75f).s.x, -std::sqrt(8.0f)) << "b's sign above half";
}

TEST(ControllerEvaluation, TheFeetPivotCorrectsTheRootMotionAfterTheFirstEvaluation)
{
    struct Case
    {
        const char* name;
        bool firstEval;
        float pivotActive;
        float dxX; // the base layer plays nothing: its feet stay at the origin
    };
    const Case cases[] = {
        {"the first evaluation is not corrected", true, 1, 0},
        {"later ones move the root under the old pivot, on the ground", false, 1, 1},
        {"the pivot weighs by feet pivot active", false, 0.5f, 0.5f},
    };
    memory::ChainedAllocator avatarAllocator(4096);
    const AvatarConstant& avatar = *ConstantTest::MakeSampleAvatar(avatarAllocator);
    for (const Case& c : cases)
    {
        ControllerMaker maker;
        ControllerConstant& controller = MakeSampleController(maker);
        CountingAllocator allocator;
        {
            Records records(controller, avatar, allocator);
            ASSERT_TRUE(records.All());
            records.memory->m_ControllerMemory.Set(records.controllerMemory);
            records.workspace->m_ControllerWorkspace = records.controllerWorkspace;
            records.memory->m_FirstEval = c.firstEval;
            records.memory->m_Pivot = {1, 5, 0, 0};
            records.memory->m_PivotWeight = 0.9f;
            records.input->m_FeetPivotActive = c.pivotActive;
            records.input->m_DeltaTime = 0.1f;
            EvaluationOutput& output = *records.output;
            EvaluateController(avatar, *records.input, output, *records.memory, *records.workspace, controller, *records.clips, *records.clipMemories);
            EXPECT_FLOAT_EQ(output.m_DX.t.x, c.dxX) << c.name;
            EXPECT_FLOAT_EQ(output.m_DX.t.y, 0) << c.name;
            EXPECT_FLOAT_EQ(records.memory->m_PivotWeight, 0.5f) << c.name << ": both feet at rest";
            EXPECT_FLOAT_EQ(records.memory->m_Pivot.y, 0) << c.name << ": the new pivot lies between this frame's feet";
            const float scale = avatar.m_Human->m_Scale;
            EXPECT_FLOAT_EQ(records.workspace->m_MovedAvatarX.t.x, c.dxX * scale) << c.name;
            records.Free(allocator);
        }
        EXPECT_EQ(allocator.Live(), 0);
    }
    avatarAllocator.ReleaseAll();
}
