/*
 * Advances one animation state machine by a time step and lists, per motion set, the weighted
 * clips to play. StepStateMachine is the hub: it steps the current state into the left side of the
 * output, searches for a transition on the times just made, and while one runs steps the next
 * state into the right side with a blend factor. StepState turns delta time into normalised time
 * through the weighted duration of the state's blend trees, whose results stay in the workspace
 * between steps. What must last from step to step lives in StateMachineMemory, above all each
 * state's time and the running transition. Memory, workspace and output are made from the same
 * machine constant and indexed by its state and motion set numbers.
 */
#include "Runtime/Animation/Core/StateMachine.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/BlendTree.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace dadarir
{
namespace
{
const StateConstant& StateAt(const StateMachineConstant& machine, uint32_t index) { return *machine.m_StateConstantArray[index]; }

// Without a weight array motion set 0 counts in full and the others not at all.
float MotionSetWeight(const StateMachineInput& input, uint32_t motionSet)
{
    if (input.m_MotionSetWeightArray != nullptr)
        return input.m_MotionSetWeightArray[motionSet];
    return motionSet == 0 ? 1.0f : 0.0f;
}

const BlendTreeConstant* TreeOf(const StateConstant& state, uint32_t motionSet)
{
    // A negative index marks a motion set for which the state has no tree; callers get null and
    // skip the set.
    const int32_t b = state.m_BlendTreeConstantIndexArray[motionSet];
    return b < 0 ? nullptr : state.m_BlendTreeConstantArray[uint32_t(b)].Get();
}

// The controller's float parameter of id, or 0.
float ParameterFloat(ValueArrayConstantView constant, const ValueArray& values, uint32_t id)
{
    // A negative index means the controller has no such parameter. One of another type, or with an
    // index past the float values, reads as 0 too.
    const int32_t j = IndexOfValueID(constant, id);
    if (j < 0)
        return 0;
    const ValueConstant& entry = constant[uint32_t(j)];
    return entry.m_Type == kFloatType && entry.m_Index < values.m_FloatCount ? values.m_FloatValues[entry.m_Index] : 0;
}

// The weighted duration of the state's trees, its leaves written to the side.
float GatherStateLeaves(const StateConstant& state, const StateMachineInput& input, StateOutput& side, uint32_t leafCapacity,
                        StateWorkspace& workspace, ValueArrayConstantView valuesConstant)
{
    float duration = 0;
    // The smaller count keeps i inside both the state's arrays and the workspace's.
    const uint32_t motionSets = std::min(state.m_MotionSetCount, workspace.m_MotionSetCount);
    for (uint32_t i = 0; i < motionSets; ++i)
    {
        const BlendTreeConstant* tree = TreeOf(state, i);
        BlendTreeInput* treeInput = workspace.m_BlendTreeInputArray[i];
        BlendTreeOutput* treeOutput = workspace.m_BlendTreeOutputArray[i];
        // A skipped set adds neither leaves nor duration.
        if (tree == nullptr || treeInput == nullptr || treeOutput == nullptr)
            continue;
        // A reference into the workspace, so the flag outlives the step: it stays true until an
        // input value changes below or ForgetBlendTreeResults clears it.
        bool& kept = workspace.m_BlendTreeResultKeptArray[i];
        if (treeInput->m_BlendValues != nullptr && input.m_Values != nullptr)
        {
            // The tree's own event table says which parameter id feeds which slot of its input, so
            // the controller's values are copied in slot by slot.
            const ValueArrayConstantView events(tree->m_BlendEventArrayConstant.Get());
            float* blendValues = treeInput->m_BlendValues->m_FloatValues.Get();
            for (uint32_t e = 0; e < events.m_Count; ++e)
                if (events[e].m_Type == kFloatType && events[e].m_Index < treeInput->m_BlendValues->m_FloatCount)
                {
                    const float value = ParameterFloat(valuesConstant, *input.m_Values, events[e].m_ID);
                    float& slot = blendValues[events[e].m_Index];
                    // Bits are compared, not numbers: a NaN that stays the same keeps the result,
                    // while a change from 0 to -0 runs the tree again. Once false the flag stays
                    // false for the remaining slots, yet each slot is still written.
                    kept = kept && std::bit_cast<uint32_t>(slot) == std::bit_cast<uint32_t>(value);
                    slot = value;
                }
        }
        // The tree's result is a function of its constant and its input's values alone.
        if (!kept)
        {
            RunBlendTree(*tree, *treeInput, *treeOutput, *workspace.m_BlendTreeWorkspaceArray[i]);
            kept = true;
        }

        MotionSetLeaves& leaves = side.m_MotionSetLeaves[i];
        const LeafInfoConstant& info = state.m_LeafInfoArray[i];
        // The tree's leaves are matched to the state's clip table in one forward walk, each search
        // starting after the last match. With the table A, B, A and the leaves A, A, the first
        // leaf takes entry 0 and the second entry 2, so a clip used twice keeps two separate
        // indices.
        uint32_t search = 0;
        // The tree's output and the side's lists may have been made with different capacities; the
        // smaller one bounds both the read here and the appends below. A leaf with kNoClip ends
        // the list earlier.
        const uint32_t capacity = std::min(treeOutput->m_LeafCapacity, leafCapacity);
        for (uint32_t l = 0; l < capacity && treeOutput->m_LeafArray[l].m_ClipID != kNoClip; ++l)
        {
            const BlendTreeLeaf& leaf = treeOutput->m_LeafArray[l];
            uint32_t k = search;
            while (k < info.m_Count && info.m_IDArray[k] != leaf.m_ClipID)
                ++k;
            // A clip missing from the table is dropped.
            if (k == info.m_Count)
                continue;
            // Only a match moves the start, so a dropped clip does not hide table entries from the
            // leaves after it.
            search = k + 1;
            // Appends to a list that StepState emptied; without that reset the leaves would pile
            // up from step to step.
            const uint32_t at = leaves.m_LeafCount++;
            leaves.m_ClipIndexArray[at] = info.m_IndexOffset + k;
            leaves.m_WeightArray[at] = leaf.m_Weight;
            // Two reversals cancel: a reversed leaf in a state of negative speed plays forwards.
            // The sign of the speed is carried only here, since StepState measures time with its
            // absolute value. Mirroring combines in the same way.
            leaves.m_ReverseArray[at] = leaf.m_Reverse != (state.m_Speed < 0);
            leaves.m_MirrorArray[at] = leaf.m_Mirror != state.m_Mirror;
            leaves.m_CycleOffsetArray[at] = leaf.m_CycleOffset + state.m_CycleOffset;
        }

        // Each later set that has a tree takes its share from the sets before it. With weights 1
        // and 0.25 and durations 2 and 4, set 0 gives 1 * 2 * 0.75 = 1.5 and set 1 gives 0.25 * 4
        // = 1, so the state lasts 2.5.
        float later = 1;
        for (uint32_t k = i + 1; k < motionSets; ++k)
            if (TreeOf(state, k) != nullptr)
                later *= 1 - MotionSetWeight(input, k);
        duration += MotionSetWeight(input, i) * treeOutput->m_Duration * later;
    }
    return duration;
}

// Steps one state into one side; its effective duration.
float StepState(const StateConstant& state, const StateMachineInput& input, StateOutput& side, uint32_t motionSetCount, uint32_t leafCapacity,
                StateMemory& memory, StateWorkspace& workspace, ValueArrayConstantView valuesConstant)
{
    // Cleared for every motion set of the side, since GatherStateLeaves passes over sets without a
    // tree and would leave their old leaves standing.
    for (uint32_t i = 0; i < motionSetCount; ++i)
        side.m_MotionSetLeaves[i].m_LeafCount = 0;
    side.m_IKOnFeet = state.m_IKOnFeet;
    const float w = GatherStateLeaves(state, input, side, leafCapacity, workspace, valuesConstant);
    const float speed = std::fabs(state.m_Speed);
    // A state at speed 0 keeps its time; its transitions are measured against its plain duration.
    const float duration = speed != 0 ? w / speed : w;
    // Delta time as a fraction of the duration: trees lasting 2 at speed 2 give a duration of 1,
    // so a delta of 0.1 moves the state by 0.1 of a cycle. A state whose duration is 0 advances by
    // the plain delta, as if it lasted 1.
    float dt = 0;
    if (speed != 0)
        dt = duration != 0 ? input.m_DeltaTime / duration : input.m_DeltaTime;
    float now, previous;
    if (input.m_HasForcedNormalizedTime)
    {
        // The previous time is worked back from the forced one, so exit times are still tested
        // over an interval of one step. The input serves both sides, so during a transition the
        // current and the next state are both forced to this time.
        now = input.m_ForcedNormalizedTime;
        previous = now - dt;
    }
    else
    {
        previous = memory.m_PreviousTime;
        now = previous + dt;
    }
    side.m_NormalizedTime = now;
    side.m_PreviousNormalizedTime = previous;
    // The next step continues from here. The time is not wrapped at 1, so its whole part counts
    // the loops.
    memory.m_PreviousTime = now;
    memory.m_Duration = duration;
    return duration;
}

bool ExitTimeReached(float exitTime, float now, float previous)
{
    // An exit time above 1 is measured on the unwrapped time and so is crossed once: 2.5 is met by
    // the step from 2.4 to 2.6, not by the one from 3.4 to 3.6.
    if (exitTime > 1)
        return previous < exitTime && exitTime <= now;
    // Up to 1 the exit time is met in every loop, so only the fractions count. The interval is
    // open at its start and closed at its end, so two steps that meet at the exit time do not both
    // fire.
    const float a = std::fmod(previous, 1.0f);
    const float b = std::fmod(now, 1.0f);
    // The step passed the end of a loop, so the exit time may lie on either side of it. From 0.9
    // to 1.1 the fractions are 0.9 and 0.1: an exit time of 0.05 lies within -0.1 to 0.1 by the
    // first test, and one of 0.95 or 1 within 0.9 to 1.1 by the second.
    if (a > b)
        return (a - 1 < exitTime && exitTime <= b) || (a < exitTime && exitTime <= b + 1);
    return a < exitTime && exitTime <= b;
}

bool ConditionHolds(const ConditionConstant& condition, ValueArrayConstantView constant, const ValueArray& values, float now, float previous)
{
    if (condition.m_ConditionMode == kConditionExitTime)
        return ExitTimeReached(condition.m_ExitTime, now, previous);
    // A missing parameter fails the condition whatever its mode, kConditionIfNot included.
    const int32_t j = IndexOfValueID(constant, condition.m_EventID);
    if (j < 0)
        return false;
    const ValueConstant& parameter = constant[uint32_t(j)];
    // The type and the range are checked together, so at most one of the three holds, and an index
    // past its array makes the condition fail instead of being read.
    const bool isBool = parameter.m_Type == kBoolType && parameter.m_Index < values.m_BoolCount;
    const bool isInt = parameter.m_Type == kIntType && parameter.m_Index < values.m_IntCount;
    const bool isFloat = parameter.m_Type == kFloatType && parameter.m_Index < values.m_FloatCount;
    const float number = isInt ? float(values.m_IntValues[parameter.m_Index]) : isFloat ? values.m_FloatValues[parameter.m_Index] : 0;
    switch (condition.m_ConditionMode)
    {
        case kConditionIf: return isBool && values.m_BoolValues[parameter.m_Index];
        case kConditionIfNot: return isBool && !values.m_BoolValues[parameter.m_Index];
        case kConditionGreater: return (isInt || isFloat) && number > condition.m_EventThreshold;
        case kConditionLess: return (isInt || isFloat) && number < condition.m_EventThreshold;
        // Equality is for int parameters only; a float parameter meets neither this mode nor
        // kConditionNotEqual.
        case kConditionEquals: return isInt && number == condition.m_EventThreshold;
        case kConditionNotEqual: return isInt && number != condition.m_EventThreshold;
        default: return false;
    }
}

void TakeTransition(const StateMachineConstant& machine, StateMachineMemory& memory, const TransitionConstant& transition, uint32_t id, bool wasInTransition)
{
    // Records whether another transition was cut short to start this one. The current state stays
    // as it was; only the destination changes.
    memory.m_InInterruptedTransition = wasInTransition;
    memory.m_InTransition = true;
    memory.m_NextStateIndex = transition.m_DestinationState;
    memory.m_TransitionId = id;
    memory.m_TransitionDuration = transition.m_TransitionDuration;
    memory.m_TransitionOffset = transition.m_TransitionOffset;
    memory.m_TransitionTime = 0;
    // The destination starts at the transition's offset whatever time it was left at. This must
    // precede its StepState, which advances from the stored time within the same step.
    memory.State(transition.m_DestinationState).m_PreviousTime = transition.m_TransitionOffset;
}

// Tries the any-state transitions below anyCount, then the state's below stateCount.
void SearchTransitions(const StateMachineConstant& machine, StateMachineMemory& memory, uint32_t anyCount, uint32_t stateCount, const StateOutput& source,
                       ValueArrayConstantView constant, const ValueArray& values, bool wasInTransition)
{
    // The first transition whose conditions hold wins, so a lower index is a higher priority and
    // any-state transitions go before the state's own.
    for (uint32_t t = 0; t < anyCount; ++t)
    {
        const TransitionConstant& transition = *machine.m_AnyStateTransitionConstantArray[t];
        if (TestTransition(transition, constant, values, source.m_NormalizedTime, source.m_PreviousNormalizedTime))
        {
            // The base keeps any-state ids apart from the state's own indices; StepStateMachine
            // reads the kind and the index back from the id.
            TakeTransition(machine, memory, transition, kAnyStateTransitionBase + t, wasInTransition);
            return;
        }
    }
    // Also during a transition this is the state being left, so its list is the one that can
    // interrupt.
    const StateConstant& state = StateAt(machine, memory.m_CurrentStateIndex);
    for (uint32_t t = 0; t < stateCount; ++t)
    {
        const TransitionConstant& transition = *state.m_TransitionConstantArray[t];
        if (TestTransition(transition, constant, values, source.m_NormalizedTime, source.m_PreviousNormalizedTime))
        {
            TakeTransition(machine, memory, transition, t, wasInTransition);
            return;
        }
    }
}

// Also takes a workspace that MakeStateWorkspace left half built, hence the test of each array
// before its elements are reached. The elements go before the arrays that hold them.
void FreeStateWorkspace(StateWorkspace& workspace, memory::Allocator& allocator)
{
    for (uint32_t i = 0; i < workspace.m_MotionSetCount; ++i)
    {
        if (workspace.m_BlendTreeInputArray != nullptr)
            FreeBlendTreeInput(workspace.m_BlendTreeInputArray[i], allocator);
        if (workspace.m_BlendTreeOutputArray != nullptr)
            FreeBlendTreeOutput(workspace.m_BlendTreeOutputArray[i], allocator);
        if (workspace.m_BlendTreeWorkspaceArray != nullptr)
            FreeBlendTreeWorkspace(workspace.m_BlendTreeWorkspaceArray[i], allocator);
    }
    Destroy(allocator, workspace.m_BlendTreeInputArray);
    Destroy(allocator, workspace.m_BlendTreeOutputArray);
    Destroy(allocator, workspace.m_BlendTreeWorkspaceArray);
    Destroy(allocator, workspace.m_BlendTreeResultKeptArray);
    workspace = StateWorkspace();
}

bool MakeStateWorkspace(const StateConstant& state, uint32_t leafCapacity, StateWorkspace& workspace, memory::Allocator& allocator)
{
    const uint32_t n = state.m_MotionSetCount;
    // Set before the allocations, so that FreeStateWorkspace knows how many entries to walk if one
    // of them fails. On failure nothing is freed here; MakeStateMachineWorkspace frees the whole.
    workspace.m_MotionSetCount = n;
    workspace.m_BlendTreeInputArray = ConstructArray<BlendTreeInput*>(allocator, n);
    workspace.m_BlendTreeOutputArray = ConstructArray<BlendTreeOutput*>(allocator, n);
    workspace.m_BlendTreeWorkspaceArray = ConstructArray<BlendTreeWorkspace*>(allocator, n);
    workspace.m_BlendTreeResultKeptArray = ConstructArray<bool>(allocator, n);
    if (n > 0 && (workspace.m_BlendTreeInputArray == nullptr || workspace.m_BlendTreeOutputArray == nullptr || workspace.m_BlendTreeWorkspaceArray == nullptr ||
                  workspace.m_BlendTreeResultKeptArray == nullptr))
        return false;
    for (uint32_t i = 0; i < n; ++i)
    {
        const BlendTreeConstant* tree = TreeOf(state, i);
        // The entries of a set without a tree are passed over, and GatherStateLeaves skips a set
        // on a null entry.
        if (tree == nullptr)
            continue;
        workspace.m_BlendTreeInputArray[i] = MakeBlendTreeInput(*tree, allocator);
        workspace.m_BlendTreeOutputArray[i] = MakeBlendTreeOutput(*tree, leafCapacity, allocator);
        workspace.m_BlendTreeWorkspaceArray[i] = MakeBlendTreeWorkspace(*tree, allocator);
        if (workspace.m_BlendTreeInputArray[i] == nullptr || workspace.m_BlendTreeOutputArray[i] == nullptr || workspace.m_BlendTreeWorkspaceArray[i] == nullptr)
            return false;
    }
    return true;
}

void FreeMotionSetLeaves(MotionSetLeaves* leaves, uint32_t count, memory::Allocator& allocator)
{
    if (leaves == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        Destroy(allocator, leaves[i].m_ClipIndexArray);
        Destroy(allocator, leaves[i].m_WeightArray);
        Destroy(allocator, leaves[i].m_ReverseArray);
        Destroy(allocator, leaves[i].m_MirrorArray);
        Destroy(allocator, leaves[i].m_CycleOffsetArray);
    }
    Destroy(allocator, leaves);
}

MotionSetLeaves* MakeMotionSetLeaves(uint32_t count, uint32_t capacity, memory::Allocator& allocator)
{
    MotionSetLeaves* leaves = ConstructArray<MotionSetLeaves>(allocator, count);
    if (count > 0 && leaves == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        MotionSetLeaves& set = leaves[i];
        set.m_ClipIndexArray = ConstructArray<uint32_t>(allocator, capacity);
        set.m_WeightArray = AllocateFloatArray(allocator, capacity, alignof(float));
        set.m_ReverseArray = ConstructArray<bool>(allocator, capacity);
        set.m_MirrorArray = ConstructArray<bool>(allocator, capacity);
        set.m_CycleOffsetArray = AllocateFloatArray(allocator, capacity, alignof(float));
        if (capacity > 0 && (set.m_ClipIndexArray == nullptr || set.m_WeightArray == nullptr || set.m_ReverseArray == nullptr || set.m_MirrorArray == nullptr ||
                             set.m_CycleOffsetArray == nullptr))
        {
            // This walks all count sets, those not reached yet included, so it relies on
            // ConstructArray having left their array pointers null.
            FreeMotionSetLeaves(leaves, count, allocator);
            return nullptr;
        }
        std::fill(set.m_WeightArray, set.m_WeightArray + capacity, 0.0f);
        std::fill(set.m_CycleOffsetArray, set.m_CycleOffsetArray + capacity, 0.0f);
    }
    return leaves;
}
} // namespace

bool TestTransition(const TransitionConstant& transition, ValueArrayConstantView valuesConstant, const ValueArray& values, float tNow, float tPrev)
{
    // A transition without conditions is never taken. An exit time is itself a condition, so a
    // transition that waits only for time still has one.
    if (transition.m_ConditionConstantCount == 0)
        return false;
    // All conditions must hold in the same step; the first that fails ends the test.
    for (uint32_t c = 0; c < transition.m_ConditionConstantCount; ++c)
        if (!ConditionHolds(*transition.m_ConditionConstantArray[c], valuesConstant, values, tNow, tPrev))
            return false;
    return true;
}

bool IsCurrentTransitionAtomic(const StateMachineConstant& machine, const StateMachineMemory& memory)
{
    // The id is looked up from the current state, since a state transition's id is an index into
    // that state's own list. An id that finds no transition counts as not atomic.
    const TransitionConstant* transition = TransitionByID(machine, memory.m_CurrentStateIndex, memory.m_TransitionId);
    return transition != nullptr && transition->m_Atomic;
}

void StepStateMachine(const StateMachineConstant& machine, const StateMachineInput& input, StateMachineOutput& output, StateMachineMemory& memory,
                      StateMachineWorkspace& workspace)
{
    // The smaller count bounds each index into both the output's leaf lists and the memory's
    // weights.
    const uint32_t motionSets = std::min(output.m_MotionSetCount, memory.m_MotionSetCount);
    output.m_TransitionBlend = 0;
    // Both sides are emptied first, because the right one is not stepped when no transition runs
    // and would still show an earlier step's leaves.
    for (uint32_t i = 0; i < output.m_MotionSetCount; ++i)
        output.m_Left.m_MotionSetLeaves[i].m_LeafCount = output.m_Right.m_MotionSetLeaves[i].m_LeafCount = 0;
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    if (machine.m_StateConstantCount == 0)
    {
        std::fill(autoWeights, autoWeights + memory.m_MotionSetCount, 0.0f);
        return;
    }
    const uint32_t current = memory.m_CurrentStateIndex;
    // The current state is stepped before the search, so that exit times are tested against the
    // interval this step covers.
    const float sourceDuration = StepState(StateAt(machine, current), input, output.m_Left, motionSets, output.m_LeafCapacity, memory.State(current),
                                           workspace.m_StateWorkspaceArray[current], workspace.m_ValuesConstant);
    // A set that the current state animates weighs 1 and any other 0. During a transition the sets
    // that only one side animates are set again below.
    for (uint32_t i = 0; i < motionSets; ++i)
        autoWeights[i] = output.m_Left.m_MotionSetLeaves[i].m_LeafCount > 0 ? 1.0f : 0.0f;

    // Read before the search, since TakeTransition sets m_InTransition; it tells a transition
    // already running from one started in this step.
    const bool wasInTransition = memory.m_InTransition;
    if (input.m_Values != nullptr)
    {
        const StateConstant& state = StateAt(machine, current);
        if (!wasInTransition)
            SearchTransitions(machine, memory, machine.m_AnyStateTransitionConstantCount, state.m_TransitionConstantCount, output.m_Left,
                              workspace.m_ValuesConstant, *input.m_Values, false);
        else if (!IsCurrentTransitionAtomic(machine, memory))
        {
            // Only a transition of higher priority may interrupt, which also keeps the running one
            // from restarting itself. State transition 2 yields to any any-state transition and to
            // the state's 0 and 1; any-state transition 1 yields only to any-state transition 0.
            const uint32_t id = memory.m_TransitionId;
            if (id < kAnyStateTransitionBase)
                SearchTransitions(machine, memory, machine.m_AnyStateTransitionConstantCount, std::min(id, state.m_TransitionConstantCount), output.m_Left,
                                  workspace.m_ValuesConstant, *input.m_Values, true);
            else
                SearchTransitions(machine, memory, std::min(id - kAnyStateTransitionBase, machine.m_AnyStateTransitionConstantCount), 0, output.m_Left,
                                  workspace.m_ValuesConstant, *input.m_Values, true);
        }
    }
    if (!memory.m_InTransition)
        return;
    // A transition started from rest shows a blend of 0 on its first step and advances from the
    // next. One that interrupts another already advances in the step that takes it.
    if (wasInTransition)
        memory.m_TransitionTime +=
            memory.m_TransitionDuration == 0 ? 1 : input.m_DeltaTime / (memory.m_TransitionDuration * (sourceDuration != 0 ? sourceDuration : 1));
    output.m_TransitionBlend = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);
    const uint32_t next = memory.m_NextStateIndex;
    // The next state uses its own memory and workspace, so its time runs on independently of the
    // current state's.
    StepState(StateAt(machine, next), input, output.m_Right, motionSets, output.m_LeafCapacity, memory.State(next), workspace.m_StateWorkspaceArray[next],
              workspace.m_ValuesConstant);
    for (uint32_t i = 0; i < motionSets; ++i)
    {
        const bool left = output.m_Left.m_MotionSetLeaves[i].m_LeafCount > 0;
        const bool right = output.m_Right.m_MotionSetLeaves[i].m_LeafCount > 0;
        // A set found on one side only fades with that side: at a blend of 0.3 it weighs 0.3 if
        // only the next state has leaves and 0.7 if only the current one has. With leaves on both
        // sides it keeps its 1.
        if (right && !left)
            autoWeights[i] = output.m_TransitionBlend;
        else if (left && !right)
            autoWeights[i] = 1 - output.m_TransitionBlend;
    }
    if (memory.m_TransitionTime < 1)
        return;
    // The transition is complete and the next state becomes the current one. The weights above
    // need no change: the blend was clamped to 1, so sets only the new state animates weigh 1 and
    // sets only the old one had weigh 0.
    memory.m_InTransition = false;
    memory.m_TransitionTime = memory.m_TransitionDuration = memory.m_TransitionOffset = 0;
    memory.m_CurrentStateIndex = next;
    memory.m_InInterruptedTransition = false;
    // The new current state was already stepped into the right side, so swapping the sides hands
    // over its leaves and times without advancing it twice. The swap exchanges the list pointers,
    // and each side still owns one set of lists.
    std::swap(output.m_Left, output.m_Right);
    // The former left lists are no side's now.
    for (uint32_t i = 0; i < output.m_MotionSetCount; ++i)
        output.m_Right.m_MotionSetLeaves[i].m_LeafCount = 0;
    output.m_TransitionBlend = 0;
}

StateMachineMemory* MakeStateMachineMemory(const StateMachineConstant& machine, memory::Allocator& allocator)
{
    StateMachineMemory* memory = Construct<StateMachineMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_CurrentStateIndex = machine.m_DefaultState;
    float* weights = AllocateFloatArray(allocator, machine.m_MotionSetCount, alignof(float));
    if (weights != nullptr)
        std::fill(weights, weights + machine.m_MotionSetCount, 0.0f);
    memory->m_MotionSetAutoWeightArray.Set(weights);
    // The count follows the array, so a failed allocation leaves no weights to index.
    memory->m_MotionSetCount = weights != nullptr ? machine.m_MotionSetCount : 0;
    OffsetPtr<StateMemory>* states = ConstructArray<OffsetPtr<StateMemory>>(allocator, machine.m_StateConstantCount);
    memory->m_StateMemoryArray.Set(states);
    // An array of no elements may come back null without being a failure.
    bool complete = (machine.m_MotionSetCount == 0 || weights != nullptr) && (machine.m_StateConstantCount == 0 || states != nullptr);
    if (states != nullptr)
    {
        // Set before the loop, so that FreeStateMachineMemory reaches the states made so far when
        // a later one fails.
        memory->m_StateMemoryCount = machine.m_StateConstantCount;
        for (uint32_t i = 0; i < machine.m_StateConstantCount && complete; ++i)
        {
            StateMemory* state = Construct<StateMemory>(allocator);
            states[i].Set(state);
            complete = state != nullptr;
        }
    }
    if (!complete)
    {
        FreeStateMachineMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

void FreeStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The states are freed through the pointer array, so that array must go after them and the
    // memory that holds it last.
    if (!memory->m_StateMemoryArray.IsNull())
        for (uint32_t i = 0; i < memory->m_StateMemoryCount; ++i)
            Destroy(allocator, memory->m_StateMemoryArray[i].Get());
    Destroy(allocator, memory->m_StateMemoryArray.Get());
    Destroy(allocator, memory->m_MotionSetAutoWeightArray.Get());
    Destroy(allocator, memory);
}

StateMachineWorkspace* MakeStateMachineWorkspace(const StateMachineConstant& machine, uint32_t leafCapacity, memory::Allocator& allocator)
{
    StateMachineWorkspace* workspace = Construct<StateMachineWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    const uint32_t n = machine.m_StateConstantCount;
    workspace->m_StateWorkspaceArray = ConstructArray<StateWorkspace>(allocator, n);
    bool complete = n == 0 || workspace->m_StateWorkspaceArray != nullptr;
    if (workspace->m_StateWorkspaceArray != nullptr)
    {
        // Set only once the array exists: FreeStateMachineWorkspace loops up to this count without
        // testing the array. The count covers the state that failed as well, whose partial
        // workspace is then freed with the others.
        workspace->m_StateCount = n;
        for (uint32_t i = 0; i < n && complete; ++i)
            complete = MakeStateWorkspace(StateAt(machine, i), leafCapacity, workspace->m_StateWorkspaceArray[i], allocator);
    }
    if (!complete)
    {
        FreeStateMachineWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void FreeStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (uint32_t i = 0; i < workspace->m_StateCount; ++i)
        FreeStateWorkspace(workspace->m_StateWorkspaceArray[i], allocator);
    Destroy(allocator, workspace->m_StateWorkspaceArray);
    Destroy(allocator, workspace);
}

// Makes each tree run again the next time its state is stepped. GatherStateLeaves notices only
// changes in the parameters it copies, so a tree constant, input or output changed in any other
// way needs this call.
void ForgetBlendTreeResults(StateMachineWorkspace& workspace)
{
    for (uint32_t s = 0; s < workspace.m_StateCount; ++s)
    {
        const StateWorkspace& state = workspace.m_StateWorkspaceArray[s];
        if (state.m_BlendTreeResultKeptArray != nullptr)
            std::fill(state.m_BlendTreeResultKeptArray, state.m_BlendTreeResultKeptArray + state.m_MotionSetCount, false);
    }
}

StateMachineOutput* MakeStateMachineOutput(const StateMachineConstant& machine, uint32_t leafCapacity, memory::Allocator& allocator)
{
    StateMachineOutput* output = Construct<StateMachineOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    const uint32_t n = machine.m_MotionSetCount;
    output->m_Left.m_MotionSetLeaves = MakeMotionSetLeaves(n, leafCapacity, allocator);
    output->m_Right.m_MotionSetLeaves = MakeMotionSetLeaves(n, leafCapacity, allocator);
    if (n > 0 && (output->m_Left.m_MotionSetLeaves == nullptr || output->m_Right.m_MotionSetLeaves == nullptr))
    {
        // Either side may have been made while the other failed, so both are handed over. The
        // count is passed as n because m_MotionSetCount is not set yet.
        FreeMotionSetLeaves(output->m_Left.m_MotionSetLeaves, n, allocator);
        FreeMotionSetLeaves(output->m_Right.m_MotionSetLeaves, n, allocator);
        Destroy(allocator, output);
        return nullptr;
    }
    output->m_MotionSetCount = n;
    output->m_LeafCapacity = leafCapacity;
    return output;
}

void FreeStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // Completed transitions may have swapped the sides; both were made with the same number of
    // sets, so one count fits either.
    FreeMotionSetLeaves(output->m_Left.m_MotionSetLeaves, output->m_MotionSetCount, allocator);
    FreeMotionSetLeaves(output->m_Right.m_MotionSetLeaves, output->m_MotionSetCount, allocator);
    Destroy(allocator, output);
}
} // namespace dadarir
