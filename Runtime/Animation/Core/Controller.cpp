/*
 * Builds and frees the records a controller evaluation runs on, sized from the avatar's nodes, the
 * controller's layers, state machines and values, and the leaves of its blend trees. The larger
 * makes share one course: construct the record, store its counts, request the parts, gather the
 * outcome in one flag, and on failure hand the half-built record to the matching free. That works
 * because the counts a free loops over are stored before the first list is requested, and parts
 * not reached are still null. A part added to a make therefore needs its line in the free, with
 * elements released before their list.
 */
#include "Runtime/Animation/Core/Controller.h"

#include <algorithm>

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/BlendTree.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/SkeletonPoseBlending.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace dadarir
{
namespace
{
// Null stands for "no human part", which covers an avatar without a human, a human without a
// skeleton and a human skeleton of 0 nodes. Callers use this one test to decide whether the human
// poses and the layer memos exist at all.
const Skeleton* HumanSkeleton(const AvatarConstant& avatar)
{
    // The order of the tests matters: each one dereferences what the test before it found present.
    if (avatar.m_Human.IsNull() || avatar.m_Human->m_Skeleton.IsNull() || avatar.m_Human->m_Skeleton->m_Count == 0)
        return nullptr;
    return avatar.m_Human->m_Skeleton.Get();
}

// Counts the avatar's own skeleton, not the human one; arrays indexed by avatar node are sized
// with it.
uint32_t NodeCount(const AvatarConstant& avatar) { return avatar.m_Skeleton.IsNull() ? 0 : avatar.m_Skeleton->m_Count; }

// The caller owns the pose and releases it with DestroySkeletonPose. An avatar without a skeleton
// gives null, and since the makes below check the pose with Made's default count of 1, that ends
// them just as a failed allocation does.
SkeletonPose* AvatarPose(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    return avatar.m_Skeleton.IsNull() ? nullptr : CreateSkeletonPose(*avatar.m_Skeleton, allocator);
}

// Whether a part was made: something asked for (count > 0, or always) came back.
template<class T>
bool Made(const T* part, uint32_t count = 1)
{
    // Tells an empty array from a failed one, as both are null: Made(null, 0) is true, Made(null,
    // 3) and Made(null) are false. The count passed must be the one the array was requested with,
    // or an empty part reads as a failure.
    return count == 0 || part != nullptr;
}

uint32_t MostMotionSets(const ControllerConstant& controller)
{
    // A maximum rather than a sum, because the single weight array sized by it is as long as the
    // largest machine needs. Machines with 2, 5 and 3 motion sets give 5; a controller without
    // machines gives 0, hence a null array.
    uint32_t most = 0;
    for (uint32_t m = 0; m < controller.m_StateMachineCount; ++m)
        most = std::max(most, controller.StateMachine(m).m_MotionSetCount);
    return most;
}
} // namespace

uint32_t ControllerLeafCapacity(const ControllerConstant& controller)
{
    uint32_t most = 0;
    for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
    {
        // Machines are reached through the layers here, so one that no layer names does not count,
        // and one shared by two layers is walked twice without changing the maximum.
        const StateMachineConstant& machine = controller.StateMachine(controller.Layer(l).m_StateMachineIndex);
        for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
        {
            const StateConstant& state = *machine.m_StateConstantArray[s];
            // A state may have no trees or a null entry among them; either adds nothing to the
            // maximum.
            for (uint32_t b = 0; b < state.m_BlendTreeCount; ++b)
                if (const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[b].Get())
                    most = std::max(most, MaxBlendedLeafCount(*tree));
        }
    }
    // Trees that blend at most 3 leaves give 6 slots, and a controller without any tree still gets
    // 2. The result is never 0, so arrays sized by it alone are never legitimately null.
    return std::max(2u, 2 * most);
}

EvaluationInput* MakeEvaluationInput(memory::Allocator& allocator) { return Construct<EvaluationInput>(allocator, 4); }
void FreeEvaluationInput(EvaluationInput* input, memory::Allocator& allocator) { Destroy(allocator, input); }

// The 16 matches the record's alignas(16). The controller memory it can point to is neither made
// nor freed by this pair; MakeControllerMemory and FreeControllerMemory handle that record on its
// own.
EvaluationMemory* MakeEvaluationMemory(memory::Allocator& allocator) { return Construct<EvaluationMemory>(allocator, 16); }
void FreeEvaluationMemory(EvaluationMemory* memory, memory::Allocator& allocator) { Destroy(allocator, memory); }

EvaluationWorkspace* MakeEvaluationWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    // From here on a failure must not simply return, since the workspace itself is already
    // allocated; the parts are gathered and judged together at the end.
    EvaluationWorkspace* workspace = Construct<EvaluationWorkspace>(allocator, 16);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t nodes = NodeCount(avatar);
    workspace->m_WorkPose = AvatarPose(avatar, allocator);
    workspace->m_LoopStartPose = AvatarPose(avatar, allocator);
    workspace->m_LoopStopPose = AvatarPose(avatar, allocator);
    workspace->m_NodeCount = nodes;
    workspace->m_NodeFlags = ConstructArray<uint32_t>(allocator, nodes, 4);
    // The three poses are required, while the flag array may be null when the avatar has 0 nodes.
    bool made = Made(workspace->m_WorkPose) && Made(workspace->m_LoopStartPose) && Made(workspace->m_LoopStopPose) &&
                Made(workspace->m_NodeFlags, nodes);
    // Optional: an avatar without a default pose, or with an empty one, leaves the array null and
    // the count 0, and the make still succeeds. The length comes from the default pose itself, not
    // from the skeleton's node count.
    if (const SkeletonPose* defaultPose = avatar.m_SkeletonPose.Get(); defaultPose != nullptr && defaultPose->m_Count > 0)
    {
        workspace->m_DefaultRotations = ConstructArray<float4>(allocator, defaultPose->m_Count, 16);
        made = made && Made(workspace->m_DefaultRotations);
        if (workspace->m_DefaultRotations != nullptr)
        {
            // The count is set only once the array exists, so a nonzero count implies an array to
            // read.
            workspace->m_DefaultRotationCount = defaultPose->m_Count;
            for (uint32_t node = 0; node < defaultPose->m_Count; ++node)
                workspace->m_DefaultRotations[node] = QuatNormalize(defaultPose->m_X[node].q);
        }
    }
    // Human poses are checked only inside this branch, since null is their proper value for an
    // avatar without a human skeleton.
    if (const Skeleton* human = HumanSkeleton(avatar))
    {
        workspace->m_HumanLocalPose = CreateSkeletonPose(*human, allocator);
        workspace->m_HumanGlobalPose = CreateSkeletonPose(*human, allocator);
        workspace->m_HumanScratchPose = CreateSkeletonPose(*human, allocator);
        made = made && Made(workspace->m_HumanLocalPose) && Made(workspace->m_HumanGlobalPose) && Made(workspace->m_HumanScratchPose);
    }
    if (!made)
    {
        // The free copes with whatever subset of the parts was made, so there is one failure path
        // however far the make came.
        FreeEvaluationWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

// Mirrors MakeEvaluationWorkspace and also serves its failure path, so parts may be null here. The
// controller workspace the record points to is not released with it; it has its own free.
void FreeEvaluationWorkspace(EvaluationWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    DestroySkeletonPose(workspace->m_WorkPose, allocator);
    DestroySkeletonPose(workspace->m_LoopStartPose, allocator);
    DestroySkeletonPose(workspace->m_LoopStopPose, allocator);
    Destroy(allocator, workspace->m_NodeFlags);
    Destroy(allocator, workspace->m_DefaultRotations);
    DestroySkeletonPose(workspace->m_HumanLocalPose, allocator);
    DestroySkeletonPose(workspace->m_HumanGlobalPose, allocator);
    DestroySkeletonPose(workspace->m_HumanScratchPose, allocator);
    Destroy(allocator, workspace);
}

EvaluationOutput* MakeEvaluationOutput(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    EvaluationOutput* output = Construct<EvaluationOutput>(allocator, 16);
    if (output == nullptr)
        return nullptr;
    // Both human poses are stored inside the output by value and need initialising but no release.
    // The skeleton pose is the one separate allocation.
    InitHumanPose(output->m_MassCenterPose);
    InitHumanPose(output->m_HumanPose);
    output->m_SkeletonPose = AvatarPose(avatar, allocator);
    if (!Made(output->m_SkeletonPose))
    {
        FreeEvaluationOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void FreeEvaluationOutput(EvaluationOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    Destroy(allocator, output);
}

namespace
{
// Fills one layer's state in place and reports whether all its parts came back. On false it frees
// nothing: the pointers already set stay in the state, and the caller releases them through
// FreeControllerMemory, which walks all the layers.
bool MakeBlendingState(BlendingState& state, const ValueArrayConstantView values, const AvatarConstant& avatar, memory::Allocator& allocator)
{
    const uint32_t nodes = NodeCount(avatar);
    HumanPose* pose = Construct<HumanPose>(allocator, 16);
    // The pose is initialised only if it was allocated; a null one is still stored and then caught
    // by the check at the end.
    if (pose != nullptr)
        InitHumanPose(*pose);
    state.m_Pose.Set(pose);
    state.m_SkeletonPose.Set(AvatarPose(avatar, allocator));
    state.m_SkeletonPoseMaskCount = nodes;
    state.m_SkeletonPoseMask.Set(ConstructArray<uint32_t>(allocator, nodes, 4));
    state.m_AdditionalValueCount = values.m_Count;
    state.m_AdditionalValue.Set(MakeValueArray(values, allocator));
    state.m_AdditionalValueIndexArray.Set(ConstructArray<int32_t>(allocator, values.m_Count, 4));
    // The value array is demanded even for a controller with 0 values, unlike the index array and
    // the node mask, which may be null when their counts are 0.
    return Made(pose) && Made(state.m_SkeletonPose.Get()) && Made(state.m_SkeletonPoseMask.Get(), nodes) && Made(state.m_AdditionalValue.Get()) &&
           Made(state.m_AdditionalValueIndexArray.Get(), values.m_Count);
}

void FreeBlendingState(BlendingState& state, memory::Allocator& allocator)
{
    Destroy(allocator, state.m_Pose.Get());
    DestroySkeletonPose(state.m_SkeletonPose.Get(), allocator);
    FreeValueArray(state.m_AdditionalValue.Get(), allocator);
    Destroy(allocator, state.m_AdditionalValueIndexArray.Get());
    Destroy(allocator, state.m_SkeletonPoseMask.Get());
}
} // namespace

ControllerMemory* MakeControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar, memory::Allocator& allocator)
{
    ControllerMemory* memory = Construct<ControllerMemory>(allocator, 4);
    if (memory == nullptr)
        return nullptr;
    const uint32_t layers = controller.m_LayerCount, machines = controller.m_StateMachineCount;
    const ValueArrayConstantView values(controller.m_Values.Get());
    // These two counts drive the loops of FreeControllerMemory, so they are stored before any
    // request that could fail.
    memory->m_HumanLayerCount = layers;
    memory->m_StateMachineCount = machines;
    memory->m_StateMachineMemory.Set(ConstructArray<OffsetPtr<StateMachineMemory>>(allocator, machines, 4));
    memory->m_InteruptedTransitionsBlendingStateArray.Set(ConstructArray<BlendingState>(allocator, layers, 16));
    memory->m_LayerWeights.Set(ConstructArray<float>(allocator, layers, 4));
    // Only the list of mask pointers is made here, one entry per layer.
    memory->m_LayerSkeletonMask.Set(ConstructArray<OffsetPtr<SkeletonMask>>(allocator, layers, 4));
    memory->m_Values.Set(MakeValueArray(values, allocator));
    memory->m_AdditionalCount = values.m_Count;
    memory->m_IsAdditionalArray.Set(ConstructArray<bool>(allocator, values.m_Count, 4));
    // Nothing below may index these lists until this check passes, as the loops write through
    // them.
    bool made = Made(memory->m_StateMachineMemory.Get(), machines) && Made(memory->m_InteruptedTransitionsBlendingStateArray.Get(), layers) &&
                Made(memory->m_LayerWeights.Get(), layers) && Made(memory->m_LayerSkeletonMask.Get(), layers) && Made(memory->m_Values.Get()) &&
                Made(memory->m_IsAdditionalArray.Get(), values.m_Count);
    // Copying needs the target array, hence the test of made first. A controller without default
    // values keeps the values as MakeValueArray left them.
    if (made && !controller.m_DefaultValues.IsNull())
        CopyValues(*controller.m_DefaultValues, *memory->m_Values);
    // The made test in the loop condition stops the work at the first layer that fails. Later
    // layers keep null pointers, which the free accepts.
    for (uint32_t i = 0; made && i < layers; ++i)
    {
        memory->m_LayerWeights[i] = controller.Layer(i).m_DefaultWeight;
        made = MakeBlendingState(memory->m_InteruptedTransitionsBlendingStateArray[i], values, avatar, allocator);
    }
    // Indexed by state machine, not by layer: with 3 layers over 2 machines there are 3 blending
    // states but 2 machine memories.
    for (uint32_t j = 0; made && j < machines; ++j)
    {
        memory->m_StateMachineMemory[j].Set(MakeStateMachineMemory(controller.StateMachine(j), allocator));
        made = !memory->m_StateMachineMemory[j].IsNull();
    }
    if (!made)
    {
        FreeControllerMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

void FreeControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The elements are reached through the list, so they go before it. A list that was never made
    // is null and its loop is skipped, whatever the stored count says.
    if (BlendingState* states = memory->m_InteruptedTransitionsBlendingStateArray.Get())
        for (uint32_t i = 0; i < memory->m_HumanLayerCount; ++i)
            FreeBlendingState(states[i], allocator);
    if (OffsetPtr<StateMachineMemory>* machines = memory->m_StateMachineMemory.Get())
        for (uint32_t j = 0; j < memory->m_StateMachineCount; ++j)
            FreeStateMachineMemory(machines[j].Get(), allocator);
    FreeValueArray(memory->m_Values.Get(), allocator);
    // Releases the list alone; the masks its entries point to are not freed here and must be dealt
    // with by their owner beforehand.
    Destroy(allocator, memory->m_LayerSkeletonMask.Get());
    Destroy(allocator, memory->m_LayerWeights.Get());
    Destroy(allocator, memory->m_IsAdditionalArray.Get());
    Destroy(allocator, memory->m_InteruptedTransitionsBlendingStateArray.Get());
    Destroy(allocator, memory->m_StateMachineMemory.Get());
    Destroy(allocator, memory);
}

// With count 6 and 50 nodes this makes 6 skeleton poses, 6 masks of 50 words and 6 rows of 50
// scale powers, next to flat arrays of 6. Borrowed entries get only their pointer lists, which
// stay null until an evaluation fills them.
MotionBlendWorkspace* MakeMotionBlendWorkspace(uint32_t count, const AvatarConstant& avatar, memory::Allocator& allocator)
{
    MotionBlendWorkspace* workspace = Construct<MotionBlendWorkspace>(allocator, 4);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t nodes = NodeCount(avatar);
    MotionBlendWorkspace& w = *workspace;
    // Stored first, because the free walks the slots by this count even after a partial make.
    w.m_Count = count;
    w.m_HumanPoses = ConstructArray<HumanPose*>(allocator, count, 4);
    w.m_SkeletonPoses = ConstructArray<SkeletonPose*>(allocator, count, 4);
    w.m_NodeMasks = ConstructArray<uint32_t*>(allocator, count, 4);
    w.m_MotionX = ConstructArray<xform>(allocator, count, 16);
    w.m_TargetX = ConstructArray<xform>(allocator, count, 16);
    w.m_LeftFootX = ConstructArray<xform>(allocator, count, 16);
    w.m_RightFootX = ConstructArray<xform>(allocator, count, 16);
    w.m_GravityWeights = ConstructArray<float>(allocator, count, 4);
    w.m_Weights = ConstructArray<float>(allocator, count, 4);
    w.m_AdditionalCounts = ConstructArray<uint32_t>(allocator, count, 4);
    w.m_ValueConstants = ConstructArray<ValueArrayConstantView>(allocator, count, 4);
    w.m_ValueArrays = ConstructArray<ValueArray*>(allocator, count, 4);
    w.m_AdditionalIndexArrays = ConstructArray<const int32_t*>(allocator, count, 4);
    w.m_ValueIndices = ConstructArray<const int32_t*>(allocator, count, 4);
    w.m_ScalePowers = ConstructArray<ScalePowerMemo*>(allocator, count, 4);
    w.m_ScalePowerCount = nodes;
    w.m_PoseFills = ConstructArray<uint64_t>(allocator, count, 8);
    w.m_ScaleFills = ConstructArray<uint64_t>(allocator, count, 8);
    // One memo serves the whole workspace: its fills and weights are per slot, but its scales are
    // per node, so they have a capacity of their own.
    w.m_ScaleBlend.m_Fills = ConstructArray<uint64_t>(allocator, count, 8);
    w.m_ScaleBlend.m_Weights = ConstructArray<float>(allocator, count, 4);
    w.m_ScaleBlend.m_Scales = ConstructArray<float4>(allocator, nodes, 16);
    w.m_ScaleBlend.m_Capacity = count;
    w.m_ScaleBlend.m_NodeCapacity = nodes;
    // Each count here repeats the one its array was requested with; the scales alone are checked
    // against nodes. A new array needs its entry here, or its failure goes unnoticed.
    bool made = Made(w.m_HumanPoses, count) && Made(w.m_SkeletonPoses, count) && Made(w.m_NodeMasks, count) && Made(w.m_MotionX, count) &&
                Made(w.m_TargetX, count) && Made(w.m_LeftFootX, count) && Made(w.m_RightFootX, count) && Made(w.m_GravityWeights, count) &&
                Made(w.m_Weights, count) && Made(w.m_AdditionalCounts, count) && Made(w.m_ValueConstants, count) && Made(w.m_ValueArrays, count) &&
                Made(w.m_AdditionalIndexArrays, count) && Made(w.m_ValueIndices, count) && Made(w.m_ScalePowers, count) && Made(w.m_PoseFills, count) &&
                Made(w.m_ScaleFills, count) && Made(w.m_ScaleBlend.m_Fills, count) && Made(w.m_ScaleBlend.m_Weights, count) &&
                Made(w.m_ScaleBlend.m_Scales, nodes);
    // Runs only when the lists exist, since each slot's parts are stored through them. For an
    // avatar with a skeleton of 0 nodes the mask and the scale powers may be null, but the pose
    // may not.
    for (uint32_t k = 0; made && k < count; ++k)
    {
        w.m_SkeletonPoses[k] = AvatarPose(avatar, allocator);
        w.m_NodeMasks[k] = ConstructArray<uint32_t>(allocator, nodes, 4);
        w.m_ScalePowers[k] = ConstructArray<ScalePowerMemo>(allocator, nodes, 16);
        made = Made(w.m_SkeletonPoses[k]) && Made(w.m_NodeMasks[k], nodes) && Made(w.m_ScalePowers[k], nodes);
    }
    if (!made)
    {
        FreeMotionBlendWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void FreeMotionBlendWorkspace(MotionBlendWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    MotionBlendWorkspace& w = *workspace;
    // Each list is tested on its own inside the loop, because after a failed make one may exist
    // while another does not.
    for (uint32_t k = 0; k < w.m_Count; ++k)
    {
        if (w.m_SkeletonPoses != nullptr)
            DestroySkeletonPose(w.m_SkeletonPoses[k], allocator);
        if (w.m_NodeMasks != nullptr)
            Destroy(allocator, w.m_NodeMasks[k]);
        if (w.m_ScalePowers != nullptr)
            Destroy(allocator, w.m_ScalePowers[k]);
    }
    // For the borrowed kinds, such as human poses, value arrays and index arrays, only the list
    // goes; what the entries point to belongs to others.
    Destroy(allocator, w.m_HumanPoses);
    Destroy(allocator, w.m_SkeletonPoses);
    Destroy(allocator, w.m_NodeMasks);
    Destroy(allocator, w.m_ScalePowers);
    Destroy(allocator, w.m_MotionX);
    Destroy(allocator, w.m_TargetX);
    Destroy(allocator, w.m_LeftFootX);
    Destroy(allocator, w.m_RightFootX);
    Destroy(allocator, w.m_GravityWeights);
    Destroy(allocator, w.m_Weights);
    Destroy(allocator, w.m_AdditionalCounts);
    Destroy(allocator, w.m_ValueConstants);
    Destroy(allocator, w.m_ValueArrays);
    Destroy(allocator, w.m_AdditionalIndexArrays);
    Destroy(allocator, w.m_ValueIndices);
    Destroy(allocator, w.m_PoseFills);
    Destroy(allocator, w.m_ScaleFills);
    Destroy(allocator, w.m_ScaleBlend.m_Fills);
    Destroy(allocator, w.m_ScaleBlend.m_Weights);
    Destroy(allocator, w.m_ScaleBlend.m_Scales);
    Destroy(allocator, workspace);
}

ControllerWorkspace* MakeControllerWorkspace(const ControllerConstant& controller, const AvatarConstant& avatar, memory::Allocator& allocator)
{
    ControllerWorkspace* workspace = Construct<ControllerWorkspace>(allocator, 4);
    if (workspace == nullptr)
        return nullptr;
    ControllerWorkspace& w = *workspace;
    const uint32_t layers = controller.m_LayerCount, machines = controller.m_StateMachineCount;
    const ValueArrayConstantView values(controller.m_Values.Get());
    // As in the controller memory, the counts come first so that the free can walk a workspace
    // whose later parts failed.
    w.m_StateMachineCount = machines;
    w.m_HumanLayerCount = layers;
    w.m_Values = MakeValueArray(values, allocator);
    w.m_ValueWeights = ConstructArray<float>(allocator, values.m_Count, 4);
    w.m_LayerClipOutputs = ConstructArray<LayerClipOutputs>(allocator, layers, 4);
    w.m_MotionSetCount = MostMotionSets(controller);
    w.m_MotionSetWeights = ConstructArray<float>(allocator, w.m_MotionSetCount, 4);
    // One capacity is used for the blend slots, the layer memos and each machine's output and
    // workspace. They have to stay equal, so take it from this field rather than working it out
    // again for one of them.
    w.m_LeafCapacity = ControllerLeafCapacity(controller);
    w.m_MotionBlendWorkspace = MakeMotionBlendWorkspace(w.m_LeafCapacity, avatar, allocator);
    w.m_StateMachineOutput = ConstructArray<StateMachineOutput*>(allocator, machines, 4);
    w.m_StateMachineWorkspace = ConstructArray<StateMachineWorkspace*>(allocator, machines, 4);
    const uint32_t nodes = NodeCount(avatar);
    const bool remembers = HumanSkeleton(avatar) != nullptr && nodes > 0; // a human clip poses no node: the default every frame
    if (remembers)
        w.m_LayerBlendMemos = ConstructArray<SkeletonBlendMemo>(allocator, layers, 4);
    // The memo list counts only if it was requested; for other avatars null is the expected value
    // and must not fail the make.
    bool made = Made(w.m_Values) && Made(w.m_ValueWeights, values.m_Count) && Made(w.m_LayerClipOutputs, layers) &&
                Made(w.m_MotionSetWeights, w.m_MotionSetCount) && Made(w.m_MotionBlendWorkspace) && Made(w.m_StateMachineOutput, machines) &&
                Made(w.m_StateMachineWorkspace, machines) && (!remembers || Made(w.m_LayerBlendMemos, layers));
    for (uint32_t i = 0; made && remembers && i < layers; ++i)
    {
        SkeletonBlendMemo& memo = w.m_LayerBlendMemos[i];
        memo.m_Weights = ConstructArray<float>(allocator, w.m_LeafCapacity, 4);
        // One pose row per leaf slot in a single block: 6 slots and 50 nodes make 300 transforms.
        // The cast widens the product to size_t before multiplying, so it is not limited to 32
        // bits where size_t is wider.
        memo.m_Poses = ConstructArray<xform>(allocator, size_t(w.m_LeafCapacity) * nodes, 16);
        memo.m_Result = ConstructArray<xform>(allocator, nodes, 16);
        memo.m_Fills = ConstructArray<uint64_t>(allocator, w.m_LeafCapacity, 8);
        made = Made(memo.m_Weights, w.m_LeafCapacity) && Made(memo.m_Poses, w.m_LeafCapacity) && Made(memo.m_Result, nodes) &&
               Made(memo.m_Fills, w.m_LeafCapacity);
        // Capacity and node count are published only when the memo's four arrays exist, so a memo
        // that states a capacity can hold it.
        if (made)
        {
            memo.m_Capacity = w.m_LeafCapacity;
            memo.m_Nodes = nodes;
        }
    }
    for (uint32_t i = 0; made && i < layers; ++i)
    {
        LayerClipOutputs& outputs = w.m_LayerClipOutputs[i];
        // This is the layer's full leaf count, not the leaf capacity above, which is bound to the
        // largest single tree. The entries stay null here.
        outputs.m_Count = LayerLeafCount(controller, i);
        outputs.m_Outputs = ConstructArray<ClipOutput*>(allocator, outputs.m_Count, 4);
        made = Made(outputs.m_Outputs, outputs.m_Count);
    }
    for (uint32_t j = 0; made && j < machines; ++j)
    {
        // Both results are stored before being checked, so if the second one fails the first is
        // still found and released by the free.
        w.m_StateMachineOutput[j] = MakeStateMachineOutput(controller.StateMachine(j), w.m_LeafCapacity, allocator);
        w.m_StateMachineWorkspace[j] = MakeStateMachineWorkspace(controller.StateMachine(j), w.m_LeafCapacity, allocator);
        made = Made(w.m_StateMachineOutput[j]) && Made(w.m_StateMachineWorkspace[j]);
    }
    if (!made)
    {
        FreeControllerWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

// Also serves as the failure path of MakeControllerWorkspace, so each list is tested before its
// elements are touched.
void FreeControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    ControllerWorkspace& w = *workspace;
    if (w.m_LayerClipOutputs != nullptr)
        for (uint32_t i = 0; i < w.m_HumanLayerCount; ++i)
            Destroy(allocator, w.m_LayerClipOutputs[i].m_Outputs);
    for (uint32_t j = 0; j < w.m_StateMachineCount; ++j)
    {
        if (w.m_StateMachineOutput != nullptr)
            FreeStateMachineOutput(w.m_StateMachineOutput[j], allocator);
        if (w.m_StateMachineWorkspace != nullptr)
            FreeStateMachineWorkspace(w.m_StateMachineWorkspace[j], allocator);
    }
    FreeMotionBlendWorkspace(w.m_MotionBlendWorkspace, allocator);
    // The list is null for an avatar without a human skeleton. Where it exists, memos the make
    // never reached hold null arrays.
    if (w.m_LayerBlendMemos != nullptr)
        for (uint32_t i = 0; i < w.m_HumanLayerCount; ++i)
        {
            Destroy(allocator, w.m_LayerBlendMemos[i].m_Weights);
            Destroy(allocator, w.m_LayerBlendMemos[i].m_Poses);
            Destroy(allocator, w.m_LayerBlendMemos[i].m_Result);
            Destroy(allocator, w.m_LayerBlendMemos[i].m_Fills);
        }
    Destroy(allocator, w.m_LayerBlendMemos);
    Destroy(allocator, w.m_LayerClipOutputs);
    Destroy(allocator, w.m_MotionSetWeights);
    Destroy(allocator, w.m_StateMachineOutput);
    Destroy(allocator, w.m_StateMachineWorkspace);
    FreeValueArray(w.m_Values, allocator);
    Destroy(allocator, w.m_ValueWeights);
    Destroy(allocator, workspace);
}

namespace
{
// A table header, its per-layer list and each layer's elements, all zero.
template<class Table, class Layer, class Element>
Table* MakeClipTable(const ControllerConstant& controller, memory::Allocator& allocator, Element* Layer::* elements)
{
    // The member pointer names the array field inside a layer, which lets one body build tables
    // whose layer types call that field differently.
    Table* table = Construct<Table>(allocator, 4);
    if (table == nullptr)
        return nullptr;
    table->m_LayerCount = controller.m_LayerCount;
    table->m_Layers = ConstructArray<Layer>(allocator, controller.m_LayerCount, 4);
    bool made = Made(table->m_Layers, controller.m_LayerCount);
    for (uint32_t i = 0; made && i < controller.m_LayerCount; ++i)
    {
        Layer& layer = table->m_Layers[i];
        // The same count sizes a layer's clip outputs, so the three per-leaf lists of a layer have
        // equal lengths.
        layer.m_Count = LayerLeafCount(controller, i);
        layer.*elements = ConstructArray<Element>(allocator, layer.m_Count, 4);
        made = Made(layer.*elements, layer.m_Count);
    }
    // Layers after the failed one still have null elements, so walking all of them releases just
    // what was made. If the layer list itself failed, only the header is left to destroy.
    if (!made)
    {
        if (table->m_Layers != nullptr)
            for (uint32_t i = 0; i < table->m_LayerCount; ++i)
                Destroy(allocator, table->m_Layers[i].*elements);
        Destroy(allocator, table->m_Layers);
        Destroy(allocator, table);
        return nullptr;
    }
    return table;
}

template<class Table, class Layer, class Element>
void FreeClipTable(Table* table, memory::Allocator& allocator, Element* Layer::* elements)
{
    // Takes the same member pointer the table was made with. Elements that are pointers are not
    // followed: the clip memories behind a memory table need freeing by their owner first.
    if (table == nullptr)
        return;
    if (table->m_Layers != nullptr)
        for (uint32_t i = 0; i < table->m_LayerCount; ++i)
            Destroy(allocator, table->m_Layers[i].*elements);
    Destroy(allocator, table->m_Layers);
    Destroy(allocator, table);
}
} // namespace

LayerClipTable* MakeLayerClipTable(const ControllerConstant& controller, memory::Allocator& allocator)
{
    // Only the table type is spelled out; the layer and element types are deduced from the member
    // pointer, which is why Table comes first in the template's parameters.
    return MakeClipTable<LayerClipTable>(controller, allocator, &LayerClips::m_Clips);
}
void FreeLayerClipTable(LayerClipTable* table, memory::Allocator& allocator) { FreeClipTable(table, allocator, &LayerClips::m_Clips); }

LayerClipMemoryTable* MakeLayerClipMemoryTable(const ControllerConstant& controller, memory::Allocator& allocator)
{
    return MakeClipTable<LayerClipMemoryTable>(controller, allocator, &LayerClipMemories::m_Memories);
}
void FreeLayerClipMemoryTable(LayerClipMemoryTable* table, memory::Allocator& allocator)
{
    FreeClipTable(table, allocator, &LayerClipMemories::m_Memories);
}
} // namespace dadarir
