// State machines: exit times and condition modes, transition timing, interruption windows and
// priorities, state speed and forced time, leaves through the leaf tables, the runtime records'
// makes and frees, and the constants' transfers and checks.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/StateMachineFuzzTarget.h"

#include "Runtime/Animation/Core/BlendTree.h"
#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/CountingAllocator.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/ValueArray.h"

using namespace dadarir;

namespace StateMachineTest
{
// Conditions and blend tree nodes find a parameter by comparing these ids, so the values only need
// to differ from one another. Parameters leaves kMissing out of its layout, which makes it the id
// whose lookup has to fail.
constexpr uint32_t kWaveID = 0x1111, kPick = 0x2222, kAnyPick = 0x3333, kLevel = 0x4444, kMissing = 0x9999;

// The threshold comes before the exit time, so an exit-time condition has to fill both earlier
// slots: Condition(kConditionExitTime, 0, 0, 0.9f) sets m_ExitTime, while a third argument alone
// sets m_EventThreshold.
ConditionConstant Condition(uint32_t mode, uint32_t id, float threshold = 0, float exitTime = 0)
{
    ConditionConstant c;
    c.m_ConditionMode = mode;
    c.m_EventID = id;
    c.m_EventThreshold = threshold;
    c.m_ExitTime = exitTime;
    return c;
}

// A machine made state by state in a constant's allocator, one motion set.
struct MachineMaker
{
    // Owns every record the maker builds, the finished machine included. A machine, or a reference
    // returned by Transition, is therefore valid only while its maker lives, and tests declare the
    // maker before whatever runs the machine.
    memory::ChainedAllocator allocator{4096};
    std::vector<StateConstant*> states;
    std::vector<TransitionConstant*> any;
    // Runs parallel to states: own[s] holds the transitions out of state s in the order they were
    // added. That order gives the transition index that tests later read as m_TransitionId and
    // that decides who may interrupt whom.
    std::vector<std::vector<TransitionConstant*>> own;

    ~MachineMaker() { allocator.ReleaseAll(); }

    // Copies the list of pointers into the allocator, so the vector passed in may be a temporary.
    // The records pointed at are not copied and must already come from the same allocator.
    template<class T>
    OffsetPtr<T>* Pointers(const std::vector<T*>& targets)
    {
        return ConstructPointers(allocator, targets.data(), targets.size());
    }
    // A state playing clip for duration seconds (none for 0), listing the clips of listed.
    uint32_t State(float duration, uint32_t clip, float speed = 1, std::vector<uint32_t> listed = {})
    {
        // Builds one state whose per-motion-set arrays have a single entry each, matching the
        // motion set count of 1. With a duration it gets a tree of one leaf and tree index 0; with
        // none it gets no tree and index -1.
        StateConstant& state = *Construct<StateConstant>(allocator);
        state.m_Speed = speed;
        state.m_MotionSetCount = 1;
        int32_t* index = ConstructArray<int32_t>(allocator, 1);
        *index = duration > 0 ? 0 : -1;
        state.m_BlendTreeConstantIndexArray.Set(index);
        LeafInfoConstant* info = ConstructArray<LeafInfoConstant>(allocator, 1);
        // Without an explicit list the state lists its own clip, so its leaf is found. Passing a
        // list that lacks the clip is how a test gets a leaf that is missing from the table.
        if (listed.empty())
            listed.push_back(clip);
        uint32_t* ids = ConstructArray<uint32_t>(allocator, listed.size());
        std::copy(listed.begin(), listed.end(), ids);
        info->m_Count = uint32_t(listed.size());
        info->m_IDArray.Set(ids);
        // Spreads the states' clip indices apart: state 0 starts at 0, state 1 at 10, state 2 at
        // 20. A leaf's clip index is this offset plus its place in the list, so lists of up to ten
        // clips never share an index between states.
        info->m_IndexOffset = uint32_t(states.size()) * 10;
        state.m_LeafInfoArray.Set(info);
        if (duration > 0)
        {
            BlendTreeNodeConstant* leaf = Construct<BlendTreeNodeConstant>(allocator);
            leaf->m_ClipID = clip;
            leaf->m_Duration = duration;
            BlendTreeConstant* tree = Construct<BlendTreeConstant>(allocator);
            tree->m_NodeCount = 1;
            tree->m_NodeArray.Set(Pointers(std::vector<BlendTreeNodeConstant*>{leaf}));
            state.m_BlendTreeCount = 1;
            state.m_BlendTreeConstantArray.Set(Pointers(std::vector<BlendTreeConstant*>{tree}));
        }
        // Read before the push below, so the first state gets 0x5000 and each later one the next
        // number.
        state.m_ID = 0x5000 + uint32_t(states.size());
        states.push_back(&state);
        // Must happen together with the push to states, since Transition and Finish index own by
        // state number.
        own.emplace_back();
        return uint32_t(states.size() - 1);
    }
    // A transition out of state from (-1: any state).
    TransitionConstant& Transition(int32_t from, uint32_t to, float duration, std::vector<ConditionConstant> conditions, bool atomic = false, float offset = 0)
    {
        // The source state must already exist, because own is indexed by it at once. The
        // destination is only stored as a number, with no check here, and may name a state that is
        // added later.
        TransitionConstant& t = *Construct<TransitionConstant>(allocator);
        t.m_DestinationState = to;
        t.m_TransitionDuration = duration;
        t.m_TransitionOffset = offset;
        t.m_Atomic = atomic;
        std::vector<ConditionConstant*> made;
        // The conditions arrive by value and die with this call, so each is copied into allocator
        // memory first. The made vector is only scaffolding: Pointers copies its contents below.
        for (const ConditionConstant& c : conditions)
            made.push_back(new (Construct<ConditionConstant>(allocator)) ConditionConstant(c));
        t.m_ConditionConstantCount = uint32_t(made.size());
        t.m_ConditionConstantArray.Set(Pointers(made));
        (from < 0 ? any : own[uint32_t(from)]).push_back(&t);
        // The reference lets a test pass a single transition to TestTransition without finishing a
        // machine, or damage its fields after Finish, since the machine points at this same
        // record.
        return t;
    }
    // Has to come last: the counts and pointer arrays are taken from the lists as they stand now,
    // so a state or transition added afterwards is not part of the returned machine. With no
    // states at all it returns an empty machine whose default state is still 0.
    StateMachineConstant& Finish(uint32_t defaultState = 0)
    {
        // Count and array are set from the same list for each state, so they agree even for a
        // state with no transitions, where the count is 0.
        for (size_t s = 0; s < states.size(); ++s)
        {
            states[s]->m_TransitionConstantCount = uint32_t(own[s].size());
            states[s]->m_TransitionConstantArray.Set(Pointers(own[s]));
        }
        StateMachineConstant& machine = *Construct<StateMachineConstant>(allocator);
        machine.m_StateConstantCount = uint32_t(states.size());
        machine.m_StateConstantArray.Set(Pointers(states));
        machine.m_AnyStateTransitionConstantCount = uint32_t(any.size());
        machine.m_AnyStateTransitionConstantArray.Set(Pointers(any));
        machine.m_DefaultState = defaultState;
        // Equal to the count State gives each state; the checker reports m_MotionSetCount when a
        // state disagrees with its machine.
        machine.m_MotionSetCount = 1;
        return machine;
    }
};

// The parameters: bool Wave, int Pick and AnyPick, float Level.
struct Parameters
{
    // View hands out a pointer into this vector, and the workspace keeps such a view, so nothing
    // may be added once the constructor is done.
    std::vector<ValueConstant> layout;
    // Separate from the allocator in MachineRun, so the parameter values, which are freed later,
    // do not show up in that run's leak check.
    CountingAllocator allocator;
    ValueArray* values;

    Parameters()
    {
        // The index counts within one type, not over the whole layout: Pick and AnyPick are ints 0
        // and 1, while Wave and Level are each number 0 of their own type.
        auto add = [&](uint32_t id, uint32_t type, uint32_t index) {
            ValueConstant v;
            v.m_ID = id;
            v.m_Type = type;
            v.m_Index = index;
            layout.push_back(v);
        };
        add(kWaveID, kBoolType, 0);
        add(kPick, kIntType, 0);
        add(kAnyPick, kIntType, 1);
        add(kLevel, kFloatType, 0);
        values = MakeValueArray(View(), allocator);
        // The tests pick transitions by comparing these ints with 0, 1, 2 and so on. Starting at
        // -1 means none is picked until a test sets a value; a start of 0 would pick the first
        // transition at once.
        values->m_IntValues[0] = values->m_IntValues[1] = -1;
    }
    ~Parameters() { FreeValueArray(values, allocator); }
    ValueArrayConstantView View() const { return {layout.data(), uint32_t(layout.size())}; }
};

// One machine being stepped, with its own parameters and records. It only refers to the machine,
// so the maker has to outlive it.
struct MachineRun
{
    const StateMachineConstant& machine;
    Parameters parameters;
    // Declared before the three records because members are initialised in declaration order, and
    // each of them is made from this allocator.
    CountingAllocator allocator;
    StateMachineMemory* memory;
    StateMachineWorkspace* workspace;
    StateMachineOutput* output;
    StateMachineInput input;

    explicit MachineRun(const StateMachineConstant& m)
        : machine(m), memory(MakeStateMachineMemory(m, allocator)), workspace(MakeStateMachineWorkspace(m, 2, allocator)),
          output(MakeStateMachineOutput(m, 2, allocator))
    {
        // Ties the two halves of the parameters together: the view says which id lives where, the
        // input points at the values. Both refer to the parameters member, so writing to its
        // values before a step is enough to change what the step sees.
        workspace->m_ValuesConstant = parameters.View();
        input.m_Values = parameters.values;
    }
    ~MachineRun()
    {
        FreeStateMachineMemory(memory, allocator);
        FreeStateMachineWorkspace(workspace, allocator);
        FreeStateMachineOutput(output, allocator);
        // Turns every run in these tests into a leak check, since all three records must be
        // returned by the time the run ends.
        EXPECT_EQ(allocator.Live(), 0);
    }
    void Step(float dt)
    {
        // Only the delta time is replaced. Forced time settings and parameter values stay in place
        // from one step to the next until a test changes them.
        input.m_DeltaTime = dt;
        StepStateMachine(machine, input, *output, *memory, *workspace);
    }
    // The fixtures have one motion set, so entry 0 holds all the leaves of a side. Right has a
    // leaf count of 0 once a transition has completed.
    const MotionSetLeaves& Left() const { return output->m_Left.m_MotionSetLeaves[0]; }
    const MotionSetLeaves& Right() const { return output->m_Right.m_MotionSetLeaves[0]; }
    // The left side's leaves (clip index, weight, reverse, mirror and cycle offset each) and the
    // current state's duration, as bits.
    std::vector<uint32_t> LeavesAndDuration() const
    {
        // The leaf count goes first, so a test can read it as element 0, and the duration goes
        // last. Floats are compared as bits, which demands exactly the same result and not merely
        // a close one. The normalized time is left out, so runs with different numbers of steps
        // can be compared.
        const MotionSetLeaves& leaves = Left();
        std::vector<uint32_t> bits{leaves.m_LeafCount};
        for (uint32_t l = 0; l < leaves.m_LeafCount; ++l)
            bits.insert(bits.end(), {leaves.m_ClipIndexArray[l], std::bit_cast<uint32_t>(leaves.m_WeightArray[l]), uint32_t(leaves.m_ReverseArray[l]),
                                     uint32_t(leaves.m_MirrorArray[l]), std::bit_cast<uint32_t>(leaves.m_CycleOffsetArray[l])});
        bits.push_back(std::bit_cast<uint32_t>(memory->State(memory->m_CurrentStateIndex).m_Duration));
        return bits;
    }
};

// One state blending clips 1 (1 s) and 2 (3 s) over Level by a 1D node at thresholds 0 and 1; its
// leaf table lists clips 1, 2 and 3.
struct BlendedState
{
    // Holds all the records the pointers below lead to. They stay usable after construction so
    // that a test can change the constant in place.
    MachineMaker maker;
    StateConstant* state = nullptr;
    BlendTreeNodeConstant *root = nullptr, *a = nullptr, *b = nullptr;
    float* thresholds = nullptr;
    StateMachineConstant* machine = nullptr;

    BlendedState()
    {
        // Starts from a state with a one-leaf tree, whose leaf becomes a, and then swaps in a
        // three-node tree. Clip 3 is listed though no leaf plays it yet, so that a test can point
        // b at it without the leaf being dropped.
        maker.State(1, 1, 1, {1, 2, 3});
        state = maker.states[0];
        BlendTreeConstant& tree = *state->m_BlendTreeConstantArray[0];
        a = tree.m_NodeArray[0].Get();
        b = Construct<BlendTreeNodeConstant>(maker.allocator);
        b->m_ClipID = 2;
        b->m_Duration = 3;
        root = Construct<BlendTreeNodeConstant>(maker.allocator);
        root->m_BlendEventID = kLevel;
        root->m_ChildCount = 2;
        uint32_t* children = ConstructArray<uint32_t>(maker.allocator, 2);
        // Children are named by their place in the tree's node array, which is set below to root,
        // a, b. Reordering that array without these numbers would link the wrong nodes.
        children[0] = 1;
        children[1] = 2;
        root->m_ChildIndices.Set(children);
        BlendThresholdData* data = Construct<BlendThresholdData>(maker.allocator);
        data->m_ChildCount = 2;
        thresholds = ConstructArray<float>(maker.allocator, 2);
        // Must rise in the same order as the children: a sits at 0 and b at 1, so a Level of 0.25
        // lies between them and gives both a weight.
        thresholds[0] = 0;
        thresholds[1] = 1;
        data->m_ChildThresholdArray.Set(thresholds);
        root->m_Blend1dData.Set(data);
        // The count and the array are replaced together, as the tree still describes the single
        // leaf that State made.
        tree.m_NodeCount = 3;
        tree.m_NodeArray.Set(maker.Pointers(std::vector<BlendTreeNodeConstant*>{root, a, b}));
        // The tree declares its own parameters, separate from the machine's. Level is found by id
        // in this list, so it has to carry the same id as the root's m_BlendEventID.
        ValueArrayConstant* events = Construct<ValueArrayConstant>(maker.allocator);
        ValueConstant* event = ConstructArray<ValueConstant>(maker.allocator, 1);
        event->m_ID = kLevel;
        event->m_Type = kFloatType;
        events->m_Count = 1;
        events->m_ValueArray.Set(event);
        tree.m_BlendEventArrayConstant.Set(events);
        machine = &maker.Finish();
    }
};
} // namespace StateMachineTest

using namespace StateMachineTest;

TEST(StateMachineConditions, ExitTimesAcrossCyclesAndAboveOne)
{
    struct Case
    {
        // Normalized times of the state before and after a step, where 1 is one full cycle and 1.5
        // is halfway through the second.
        float exitTime, previous, now;
        bool holds;
    };
    // The window leaves out its start and includes its end: 0.5 holds from 0.3 to 0.5 but not from
    // 0.5 to 0.7, so no crossing counts twice. Exit times below 1 recur each cycle: 0.04 is met at
    // 1.04 between 0.95 and 1.05. Above 1 they are met once: 1.5 holds from 1.4 to 1.6 but not
    // from 2.4 to 2.6.
    const Case cases[] = {
        {0.9f, 0.85f, 1.05f, true},  {0.5f, 0.3f, 0.5f, true},  {0.5f, 0.5f, 0.7f, false}, {0.04f, 0.95f, 1.05f, true},
        {0.9f, 1.85f, 2.05f, true},  {0.9f, 1.0f, 1.2f, false}, {1.5f, 1.4f, 1.6f, true},  {1.5f, 2.4f, 2.6f, false},
        {1.5f, 1.5f, 1.7f, false},   {1.0f, 0.9f, 1.1f, true},  {0.9f, 0.91f, 0.95f, false},
    };
    Parameters parameters;
    MachineMaker maker;
    maker.State(1, 1);
    for (const Case& c : cases)
    {
        // TestTransition takes the current time before the previous one, the reverse of the order
        // in Case; swapping them would turn each window around.
        const TransitionConstant& t = maker.Transition(0, 0, 0, {Condition(kConditionExitTime, 0, 0, c.exitTime)});
        EXPECT_EQ(TestTransition(t, parameters.View(), *parameters.values, c.now, c.previous), c.holds)
            << c.exitTime << " from " << c.previous << " to " << c.now;
    }
    const TransitionConstant& none = maker.Transition(0, 0, 0, {});
    EXPECT_FALSE(TestTransition(none, parameters.View(), *parameters.values, 1, 0)) << "no condition never holds";
}

TEST(StateMachineConditions, EachModeOnEachParameterType)
{
    Parameters parameters;
    // The values the table is worked out against: Wave true, Pick 3 and Level 0.75.
    parameters.values->m_BoolValues[0] = true;
    parameters.values->m_IntValues[0] = 3;
    parameters.values->m_FloatValues[0] = 0.75f;
    struct Case
    {
        uint32_t mode;
        uint32_t id;
        float threshold;
        bool holds;
    };
    // A mode on a type it does not support never holds, whichever way it asks: Level equals 0.75
    // exactly, yet both Equals and NotEqual are false on a float. Comparisons are strict, so Pick
    // 3 is not less than 3. A missing parameter fails even against -9, and modes 0 and 8 match
    // nothing.
    const Case cases[] = {
        {kConditionIf, kWaveID, 0, true},          {kConditionIfNot, kWaveID, 0, false},     {kConditionIf, kPick, 0, false},
        {kConditionIfNot, kLevel, 0, false},     {kConditionGreater, kPick, 2.5f, true}, {kConditionGreater, kLevel, 0.5f, true},
        {kConditionGreater, kWaveID, -1, false},   {kConditionLess, kPick, 3, false},      {kConditionLess, kLevel, 1, true},
        {kConditionLess, kWaveID, 9, false},       {kConditionEquals, kPick, 3, true},     {kConditionEquals, kLevel, 0.75f, false},
        {kConditionEquals, kWaveID, 1, false},     {kConditionNotEqual, kPick, 3, false},  {kConditionNotEqual, kPick, 2, true},
        {kConditionNotEqual, kLevel, 9, false},  {kConditionIf, kMissing, 0, false},     {kConditionGreater, kMissing, -9, false},
        {0, kWaveID, 0, false},                    {8, kPick, 0, false},
    };
    MachineMaker maker;
    maker.State(1, 1);
    for (const Case& c : cases)
    {
        const TransitionConstant& t = maker.Transition(0, 0, 0, {Condition(c.mode, c.id, c.threshold)});
        EXPECT_EQ(TestTransition(t, parameters.View(), *parameters.values, 0, 0), c.holds) << "mode " << c.mode << " on " << std::hex << c.id;
    }
    // All conditions must hold.
    const TransitionConstant& both = maker.Transition(0, 0, 0, {Condition(kConditionIf, kWaveID), Condition(kConditionEquals, kPick, 4)});
    // Wave alone would let this pass; Pick is 3 and not 4, so the second condition blocks it.
    EXPECT_FALSE(TestTransition(both, parameters.View(), *parameters.values, 0, 0));
}

TEST(StateMachine, CrossFadeProgressesByTheSourcesDuration)
{
    // 0.25 of a 2 s source at 0.1 s steps: 0.2 a step after the step that took it.
    MachineMaker maker;
    maker.State(2, 7);
    maker.State(1, 8);
    maker.Transition(0, 1, 0.25f, {Condition(kConditionIf, kWaveID)});
    MachineRun run(maker.Finish());
    run.Step(0.1f);
    EXPECT_FALSE(run.memory->m_InTransition);
    // The normalized time is the step over the state's duration: 0.1 s of 2 s is 0.05.
    EXPECT_NEAR(run.output->m_Left.m_NormalizedTime, 0.05f, 1e-6f);
    ASSERT_EQ(run.Left().m_LeafCount, 1u);
    EXPECT_EQ(run.Left().m_ClipIndexArray[0], 0u);
    run.parameters.values->m_BoolValues[0] = true;
    run.Step(0.1f);
    EXPECT_TRUE(run.memory->m_InTransition);
    // The step that takes a transition only starts it. Its blend is 0, though the destination's
    // leaves are already on the right side.
    EXPECT_EQ(run.output->m_TransitionBlend, 0.0f);
    ASSERT_EQ(run.Right().m_LeafCount, 1u);
    EXPECT_EQ(run.Right().m_ClipIndexArray[0], 10u) << "the second state's clips start at its index offset";
    EXPECT_EQ(run.memory->m_TransitionId, 0u);
    // The transition lasts 0.25 x 2 s = 0.5 s, so each 0.1 s step adds 0.2. The fifth would bring
    // it to 1, which completes it instead of being reported as a blend.
    const float blends[] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (float blend : blends)
    {
        run.Step(0.1f);
        EXPECT_NEAR(run.output->m_TransitionBlend, blend, 1e-5f);
        EXPECT_NEAR(run.memory->m_MotionSetAutoWeightArray[0], 1.0f, 1e-6f) << "both sides have leaves";
        EXPECT_TRUE(run.memory->m_InTransition);
    }
    run.parameters.values->m_BoolValues[0] = false;
    run.Step(0.1f);
    EXPECT_FALSE(run.memory->m_InTransition) << "completed five steps after it was taken";
    EXPECT_EQ(run.memory->m_CurrentStateIndex, 1u);
    EXPECT_EQ(run.output->m_TransitionBlend, 0.0f);
    // On completion the destination moves to the left side and the right side empties, so from
    // here the left leaf carries the second state's index 10.
    ASSERT_EQ(run.Left().m_LeafCount, 1u);
    EXPECT_EQ(run.Left().m_ClipIndexArray[0], 10u);
    EXPECT_EQ(run.Right().m_LeafCount, 0u);
}

TEST(StateMachine, ZeroDurationCompletesNextStepOrAtOnceWhenInterrupting)
{
    MachineMaker maker;
    maker.State(1, 1);
    maker.State(1, 2);
    maker.State(1, 3);
    // Added first so that it has index 0 and may interrupt the next one. It leads to state 2 and
    // the other to state 1, so the final state tells which of the two was completed.
    maker.Transition(0, 2, 0, {Condition(kConditionEquals, kPick, 0)});
    maker.Transition(0, 1, 0.5f, {Condition(kConditionEquals, kPick, 1)});
    MachineRun run(maker.Finish());
    run.parameters.values->m_IntValues[0] = 1;
    run.Step(0.1f);
    ASSERT_TRUE(run.memory->m_InTransition);
    EXPECT_EQ(run.memory->m_NextStateIndex, 1u);
    // Transition 0 may interrupt transition 1; with duration 0 it completes in that same step.
    run.parameters.values->m_IntValues[0] = 0;
    // Transition 1 would only be at 0.1 / 0.5 = 0.2 by now, so leaving the transition in this step
    // can only come from the interrupting one.
    run.Step(0.1f);
    EXPECT_FALSE(run.memory->m_InTransition);
    EXPECT_EQ(run.memory->m_CurrentStateIndex, 2u);

    MachineMaker plain;
    plain.State(1, 1);
    plain.State(1, 2);
    plain.Transition(0, 1, 0, {Condition(kConditionIf, kWaveID)});
    MachineRun second(plain.Finish());
    second.parameters.values->m_BoolValues[0] = true;
    second.Step(0.1f);
    EXPECT_TRUE(second.memory->m_InTransition) << "taken outside a transition it waits a step";
    second.Step(0.1f);
    EXPECT_FALSE(second.memory->m_InTransition);
    EXPECT_EQ(second.memory->m_CurrentStateIndex, 1u);
}

TEST(StateMachine, InterruptionWindowsAndPriorities)
{
    // State 0 has transitions 0..3 picked by Pick; any-state transitions 0 and 1 by AnyPick.
    struct Step
    {
        // The parameter values set before the step; -1 matches no transition of that group.
        int32_t pick, anyPick;
        uint32_t transitionId; // expected after the step
        uint32_t next;
        bool interrupted;
    };
    struct Case
    {
        bool atomic;
        std::vector<Step> steps;
        const char* what;
    };
    // Any-state transitions share the id space with a state's own ones, set apart by this base:
    // the base plus the index is any-state transition number index.
    const uint32_t any0 = kAnyStateTransitionBase, any1 = kAnyStateTransitionBase + 1;
    // State transition k leads to state k + 1 and any-state transition k to state k + 5. In the
    // first case Pick 2 takes transition 2 to state 3, Pick 3 comes later in the list and changes
    // nothing, and Pick 1 comes earlier and redirects to state 2.
    const Case cases[] = {
        {false, {{2, -1, 2, 3, false}, {3, -1, 2, 3, false}, {1, -1, 1, 2, true}}, "state transition 1 interrupts 2, 3 does not"},
        {false, {{2, -1, 2, 3, false}, {2, 0, any0, 5, true}}, "any-state transitions interrupt state ones"},
        {false, {{-1, 1, any1, 6, false}, {0, -1, any1, 6, false}, {0, 0, any0, 5, true}}, "only earlier any-state transitions interrupt"},
        {false, {{1, 0, any0, 5, false}}, "any-state first when both hold"},
        {true, {{2, -1, 2, 3, false}, {1, 0, 2, 3, false}}, "nothing interrupts an atomic transition"},
    };
    for (const Case& c : cases)
    {
        MachineMaker maker;
        // States 0 to 6: the source, four destinations for its own transitions and two for the
        // any-state ones, each different so that m_NextStateIndex identifies the transition.
        for (uint32_t s = 0; s < 7; ++s)
            maker.State(1, s);
        for (int k = 0; k < 4; ++k)
            maker.Transition(0, uint32_t(k + 1), 0.5f, {Condition(kConditionEquals, kPick, float(k))}, c.atomic);
        for (int k = 0; k < 2; ++k)
            maker.Transition(-1, uint32_t(k + 5), 0.5f, {Condition(kConditionEquals, kAnyPick, float(k))}, c.atomic);
        MachineRun run(maker.Finish());
        for (const Step& step : c.steps)
        {
            run.parameters.values->m_IntValues[0] = step.pick;
            run.parameters.values->m_IntValues[1] = step.anyPick;
            // Short enough that nothing completes: a step adds 0.01 / 0.5 = 0.02 and a case has at
            // most three steps. A longer step could finish a transition and break the checks on
            // the current state below.
            run.Step(0.01f);
            EXPECT_TRUE(run.memory->m_InTransition) << c.what;
            EXPECT_EQ(run.memory->m_TransitionId, step.transitionId) << c.what;
            EXPECT_EQ(run.memory->m_NextStateIndex, step.next) << c.what;
            EXPECT_EQ(run.memory->m_InInterruptedTransition, step.interrupted) << c.what;
            // An interruption changes where the transition leads, not where it started, so the
            // current state stays 0 even after one.
            EXPECT_EQ(run.memory->m_CurrentStateIndex, 0u) << c.what;
            EXPECT_EQ(IsCurrentTransitionAtomic(run.machine, *run.memory), c.atomic) << c.what;
        }
    }
}

TEST(StateMachine, SpeedForcedTimeAndStatesWithoutMotion)
{
    struct Case
    {
        float duration, speed;
        bool forced;
        float time;
        uint32_t leaves;
        bool reverse;
        const char* what;
    };
    // Expected times are those after two steps of 0.25 s, 0.5 s in all: 0.5 / 2 = 0.25 at speed 1
    // and twice that at speed 2. Without motion there is no duration to divide by, so the time is
    // 0.5 itself.
    const Case cases[] = {
        {2, 1, false, 0.25f, 1, false, "forward"},
        {2, -1, false, 0.25f, 1, true, "backward: forward time, reversed leaves"},
        {2, 2, false, 0.5f, 1, false, "double speed"},
        {2, 0, false, 0, 1, false, "speed 0 keeps the time"},
        {0, 1, false, 0.5f, 0, false, "no motion: the raw delta time"},
        {2, 1, true, 0.75f, 1, false, "forced time"},
    };
    for (const Case& c : cases)
    {
        MachineMaker maker;
        maker.State(c.duration, 4, c.speed);
        maker.State(1, 5);
        maker.Transition(0, 1, 0.5f, {Condition(kConditionIf, kWaveID)});
        MachineRun run(maker.Finish());
        run.input.m_HasForcedNormalizedTime = c.forced;
        // Set in every case, forced or not, so the unforced cases also show that the value is
        // ignored while the flag is off.
        run.input.m_ForcedNormalizedTime = 0.75f;
        run.Step(0.25f);
        run.Step(0.25f);
        EXPECT_NEAR(run.output->m_Left.m_NormalizedTime, c.time, 1e-6f) << c.what;
        ASSERT_EQ(run.Left().m_LeafCount, c.leaves) << c.what;
        if (c.leaves > 0)
            EXPECT_EQ(run.Left().m_ReverseArray[0], c.reverse) << c.what;
        // The weight tells whether the motion set has any leaves to contribute: 1 with a leaf, 0
        // for the state without motion.
        EXPECT_EQ(run.memory->m_MotionSetAutoWeightArray[0], c.leaves > 0 ? 1.0f : 0.0f) << c.what;
        // A transition out of a state at speed 0 is still measured against its duration.
        run.parameters.values->m_BoolValues[0] = true;
        // Two steps are needed: the first takes the transition at blend 0, the second moves it on
        // by 0.25 s.
        run.Step(0.25f);
        run.Step(0.25f);
        // Speed shortens the source whatever its sign: 2 s at speed 2 lasts 1 s, giving 0.25 / 0.5
        // = 0.5, while speed -1 keeps 2 s and gives 0.25. Speed 0 falls back to the plain
        // duration, avoiding a division by zero, and a state without motion counts as 1 s.
        const float source = c.speed == 0 ? c.duration : c.duration / std::fabs(c.speed);
        EXPECT_NEAR(run.output->m_TransitionBlend, 0.25f / (0.5f * (source != 0 ? source : 1)), 1e-5f) << c.what;
        if (c.forced)
            EXPECT_EQ(run.output->m_Right.m_NormalizedTime, 0.75f) << "both sides report the forced time";
    }
}

TEST(StateMachine, LeavesMissingFromTheLeafTableAreDroppedAndEmptyMachinesWeighNothing)
{
    MachineMaker maker;
    // The leaf plays clip 42 but the table lists only 7 and 8, so the leaf has no clip index and
    // the state ends up without leaves.
    maker.State(1, 42, 1, {7, 8});
    MachineRun run(maker.Finish());
    run.Step(0.1f);
    EXPECT_EQ(run.Left().m_LeafCount, 0u);
    EXPECT_EQ(run.memory->m_MotionSetAutoWeightArray[0], 0.0f);

    MachineMaker empty;
    StateMachineConstant& none = empty.Finish();
    MachineRun nothing(none);
    // A value no step would produce, so that the 0 checked below has to be written by the step and
    // cannot be left over from the allocation.
    nothing.memory->m_MotionSetAutoWeightArray[0] = 5;
    nothing.Step(0.1f);
    EXPECT_EQ(nothing.memory->m_MotionSetAutoWeightArray[0], 0.0f);
    EXPECT_EQ(nothing.Left().m_LeafCount, 0u);
}

// A step keeps its blend tree's last result while the tree's parameter values keep their bits. Each
// writer of what the tree reads shows in the next step's leaves and duration as a workspace made
// anew gives them: the parameters by their values alone, a constant changed in place once the
// workspace is told.
TEST(StateMachine, ABlendTreesKeptResultFollowsEveryChangeOfWhatItReads)
{
    struct Case
    {
        const char* what;
        std::function<void(BlendedState&, ValueArray&)> change;
        // inConstant says that the change touches something the kept result was computed from, so
        // the workspace has to be told. changes says whether the outcome must differ from the
        // first step, which keeps a case from passing because its change had no effect.
        bool inConstant, changes;
    };
    const Case cases[] = {
        {"nothing: the kept result", [](BlendedState&, ValueArray&) {}, false, false},
        {"the parameter", [](BlendedState&, ValueArray& values) { values.m_FloatValues[0] = 0.75f; }, false, true},
        {"a threshold", [](BlendedState& s, ValueArray&) { s.thresholds[1] = 0.5f; }, true, true},
        {"a leaf's clip", [](BlendedState& s, ValueArray&) { s.b->m_ClipID = 3; }, true, true},
        {"a leaf's duration and direction", [](BlendedState& s, ValueArray&) { s.b->m_Duration = -6; }, true, true},
        {"a leaf's cycle offset and mirror",
         [](BlendedState& s, ValueArray&) {
             s.a->m_CycleOffset = 0.25f;
             s.a->m_Mirror = true;
         },
         true, true},
        {"the node's parameter", [](BlendedState& s, ValueArray&) { s.root->m_BlendEventID = kMissing; }, true, true},
        {"the state's speed, read beside the tree", [](BlendedState& s, ValueArray&) { s.state->m_Speed = -2; }, false, true},
    };
    for (const Case& c : cases)
    {
        // Built anew for each case, because most changes edit the constant itself and would
        // otherwise carry over into the next.
        BlendedState blended;
        MachineRun run(*blended.machine);
        run.parameters.values->m_FloatValues[0] = 0.25f;
        run.Step(0.1f);
        const std::vector<uint32_t> first = run.LeavesAndDuration();
        ASSERT_EQ(first[0], 2u) << "both clips weigh";
        c.change(blended, *run.parameters.values);
        if (c.inConstant)
            ForgetBlendTreeResults(*run.workspace);
        // The step under test: it either reuses the kept result or has to notice the change. The
        // speed case gets no call to forget, since speed is applied beside the tree's result and
        // not stored in it.
        run.Step(0.1f);
        // The reference: the same changed constant with a workspace that has nothing kept. It
        // takes one step against the other's two, which is fine because the compared leaves and
        // duration do not include the time.
        MachineRun anew(*blended.machine);
        // Needed for the parameter case, where the change lives in the first run's values and not
        // in the shared constant.
        anew.parameters.values->m_FloatValues[0] = run.parameters.values->m_FloatValues[0];
        anew.Step(0.1f);
        EXPECT_EQ(run.LeavesAndDuration(), anew.LeavesAndDuration()) << c.what;
        EXPECT_EQ(run.LeavesAndDuration() != first, c.changes) << c.what;
    }
}

TEST(StateMachine, RecordsMakeAndFreeWithoutLeaks)
{
    MachineMaker maker;
    maker.State(1, 1);
    // A state without motion is included so that making and freeing also meet a state that has no
    // blend tree.
    maker.State(0, 2);
    maker.State(2, 3);
    maker.Transition(0, 1, 0.5f, {Condition(kConditionIf, kWaveID)});
    // A default other than 0, so that the check on the current state shows it was taken from the
    // constant and not just left at zero.
    const StateMachineConstant& machine = maker.Finish(2);
    CountingAllocator allocator;
    StateMachineMemory* memory = MakeStateMachineMemory(machine, allocator);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->m_CurrentStateIndex, 2u);
    EXPECT_EQ(memory->m_StateMemoryCount, 3u);
    FreeStateMachineMemory(memory, allocator);
    FreeStateMachineMemory(nullptr, allocator);
    FreeStateMachineWorkspace(nullptr, allocator);
    FreeStateMachineOutput(nullptr, allocator);
    EXPECT_EQ(allocator.Live(), 0);
    // Lets allocation fail at a different point each round. Whatever a make returns goes straight
    // to its free, and nothing may stay live, so a make that stops halfway has to give back what
    // it already took. The budget is set again before each make so that all three kinds start from
    // the same figure.
    for (int budget = 0; budget < 40; ++budget)
    {
        CountingAllocator failing;
        failing.failAfter = budget;
        FreeStateMachineMemory(MakeStateMachineMemory(machine, failing), failing);
        failing.failAfter = budget;
        FreeStateMachineWorkspace(MakeStateMachineWorkspace(machine, 2, failing), failing);
        failing.failAfter = budget;
        FreeStateMachineOutput(MakeStateMachineOutput(machine, 2, failing), failing);
        EXPECT_EQ(failing.Live(), 0) << budget;
    }
}

TEST(StateMachineConstant, StreamsRoundTripCompactsAndChecks)
{
    using ConstantTest::Holder;
    MachineMaker maker;
    maker.State(1, 1);
    maker.State(2, 2, -1);
    // Speed, atomic flag, offset and default state all get unusual values in this machine, so that
    // a field skipped in the transfer shows up in the checks below.
    maker.Transition(0, 1, 0.5f, {Condition(kConditionIf, kWaveID)}, true, 0.25f);
    maker.Transition(-1, 0, 0.1f, {Condition(kConditionExitTime, 0, 0, 0.9f), Condition(kConditionGreater, kLevel, 1)});
    Holder<StateMachineConstant> source;
    // Borrowed: the maker's allocator owns this record, so the holder has to let go of it, by the
    // null further down, before it is destroyed.
    source.record = &maker.Finish(1);
    ASSERT_EQ(FindStateMachineFault(*source.record), nullptr);
    const auto stream = source.Write();
    EXPECT_EQ(stream.size() % 4, 0u);
    Holder<StateMachineConstant> read;
    size_t consumed = 0;
    ASSERT_TRUE(read.Read(stream, &consumed));
    EXPECT_EQ(consumed, stream.size());
    // Writing what was read must give the same bytes, which catches a field that is read and
    // written differently even when no check below names it.
    EXPECT_EQ(read.Write(), stream);
    source.record = nullptr;
    const StateMachineConstant& machine = read.Get();
    ASSERT_EQ(FindStateMachineFault(machine), nullptr);
    EXPECT_EQ(machine.m_DefaultState, 1u);
    EXPECT_EQ(TransitionByID(machine, 0, 0)->m_TransitionOffset, 0.25f);
    EXPECT_TRUE(TransitionByID(machine, 0, 0)->m_Atomic);
    EXPECT_EQ(TransitionByID(machine, 0, kAnyStateTransitionBase)->m_ConditionConstantArray[1]->m_EventID, kLevel);
    // State 0 has one transition of its own and the machine has one any-state transition, so index
    // 1 is just past the end in either group and the lookup answers null.
    EXPECT_EQ(TransitionByID(machine, 0, 1), nullptr);
    EXPECT_EQ(TransitionByID(machine, 0, kAnyStateTransitionBase + 1), nullptr);
    EXPECT_EQ(machine.m_StateConstantArray[1]->m_Speed, -1.0f);

    // A copy of the whole constant at another place in memory. Writing it walks all its pointers,
    // so an equal stream shows that they still lead to the right records after the move.
    const ConstantTest::RelocatedCopy<StateMachineConstant> moved(read.Get());
    ASSERT_NE(moved.Get(), nullptr);
    {
        Holder<StateMachineConstant> again;
        again.record = moved.Get();
        EXPECT_EQ(again.Write(), stream) << "the relocated block is the same constant";
        // The block belongs to moved, so this holder too gives it up before going out of scope.
        again.record = nullptr;
    }

    const std::string tree = read.TypeTreeText();
    for (const char* node : {"StateConstant data", "TransitionConstant data", "ConditionConstant data", "LeafInfoConstant data", "BlendTreeConstant data"})
        EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
}

TEST(StateMachineConstant, FaultsNameTheField)
{
    struct Case
    {
        int damage;
        const char* field;
    };
    // The machine has two states, so 2 is the first invalid index for the default state and the
    // any-state destination. Damage 3 asks for tree 1 of a state that has only tree 0. Own and
    // any-state transitions report the same field name, hence the two equal entries.
    const Case cases[] = {{1, "m_DefaultState"}, {2, "m_DestinationState"}, {3, "m_BlendTreeConstantIndexArray"}, {4, "m_MotionSetCount"},
                          {5, "m_DestinationState"}, {6, "m_StateConstantArray"}};
    for (const Case& c : cases)
    {
        // A fresh machine for each case keeps one damage from hiding another, as only one fault is
        // reported at a time.
        MachineMaker maker;
        maker.State(1, 1);
        maker.State(1, 2);
        TransitionConstant& own = maker.Transition(0, 1, 0.5f, {Condition(kConditionIf, kWaveID)});
        TransitionConstant& any = maker.Transition(-1, 0, 0.5f, {Condition(kConditionIf, kWaveID)});
        StateMachineConstant& machine = maker.Finish();
        switch (c.damage)
        {
            case 1: machine.m_DefaultState = 2; break;
            case 2: own.m_DestinationState = 5; break;
            case 3: maker.states[1]->m_BlendTreeConstantIndexArray[0] = 1; break;
            case 4: maker.states[0]->m_MotionSetCount = 0; break;
            case 5: any.m_DestinationState = 2; break;
            case 6: machine.m_StateConstantArray[1].Set(nullptr); break;
            default: break;
        }
        // Compares the text and not the pointer. A null, meaning no fault found, fails here as
        // well.
        EXPECT_STREQ(FindStateMachineFault(machine), c.field) << c.damage;
    }
}

// The corpus (two machines of the fixtures above, one with a 2D tree) and mutations of it read,
// check, step and write stably.
TEST(StateMachineFuzz, CorpusAndMutatedMachinesReadStepAndWriteStably)
{
    const std::string folder = FuzzReplay::CorpusFolder("state_machine_constant_read");
    // Only with this variable set does the test write the corpus files afresh; otherwise it reads
    // those already in the folder. Either way the replay below runs on what is there, so newly
    // written files are tested in the same run.
    if (std::getenv("VEZER_REWRITE_FUZZ_CORPUS") != nullptr)
    {
        std::filesystem::create_directories(folder);
        // The holder only borrows the machine for writing and drops it before its own end. The
        // file is opened as binary because text mode could alter bytes on some platforms.
        const auto write = [&](const char* name, StateMachineConstant& machine) {
            ConstantTest::Holder<StateMachineConstant> holder;
            holder.record = &machine;
            const RecordTransferTest::Bytes bytes = holder.Write();
            holder.record = nullptr;
            std::ofstream(folder + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        };
        MachineMaker picks;
        // Lasting 1, 2 and 3 seconds, with the last one playing backward.
        for (uint32_t s = 0; s < 3; ++s)
            picks.State(1 + float(s), s, s == 2 ? -1.0f : 1.0f);
        picks.Transition(0, 1, 0.25f, {Condition(kConditionEquals, kPick, 1)});
        // Combines zero duration, two conditions of different kinds and the atomic flag in one
        // transition, so that mutations start from a file that already has all of them.
        picks.Transition(0, 2, 0, {Condition(kConditionExitTime, 0, 0, 0.5f), Condition(kConditionIf, kWaveID)}, true);
        picks.Transition(1, 0, 0.5f, {Condition(kConditionGreater, kLevel, 0.1f)});
        picks.Transition(-1, 2, 0.1f, {Condition(kConditionNotEqual, kAnyPick, 1)});
        write("picks", picks.Finish());

        MachineMaker blended;
        blended.State(1, 1);
        blended.State(0, 2);
        // Replaces the one-leaf tree that State made. Finish comes only after the whole tree and
        // its leaf table are in place.
        StateConstant& state = *blended.states[0];
        BlendTreeConstant& tree = *state.m_BlendTreeConstantArray[0];
        BlendTreeNodeConstant* root = Construct<BlendTreeNodeConstant>(blended.allocator);
        root->m_BlendType = kBlendFreeformDirectional2D;
        root->m_BlendEventID = kLevel;
        root->m_BlendEventYID = kPick;
        root->m_ChildCount = 2;
        uint32_t* children = ConstructArray<uint32_t>(blended.allocator, 2);
        children[0] = 1;
        children[1] = 2;
        root->m_ChildIndices.Set(children);
        // One position per child, in child order. Level gives the x coordinate and Pick the y
        // coordinate, as set by the two blend event ids above.
        const Vector2f positions[] = {{1, 0}, {0, 1}};
        root->m_Blend2dData.Set(MakeBlend2dData(positions, 2, kBlendFreeformDirectional2D, blended.allocator));
        BlendTreeNodeConstant* a = Construct<BlendTreeNodeConstant>(blended.allocator);
        a->m_ClipID = 1;
        a->m_Duration = 1;
        BlendTreeNodeConstant* b = Construct<BlendTreeNodeConstant>(blended.allocator);
        b->m_ClipID = 3;
        b->m_Duration = -2;
        tree.m_NodeCount = 3;
        tree.m_NodeArray.Set(blended.Pointers(std::vector<BlendTreeNodeConstant*>{root, a, b}));
        ValueArrayConstant* events = Construct<ValueArrayConstant>(blended.allocator);
        ValueConstant* entries = ConstructArray<ValueConstant>(blended.allocator, 2);
        entries[0].m_ID = kLevel;
        entries[0].m_Type = kFloatType;
        entries[1].m_ID = kPick;
        entries[1].m_Type = kFloatType;
        // Both coordinates are floats in this tree's own list, so Pick is declared as a float
        // here, though Parameters has it as an int, and takes the second float slot.
        entries[1].m_Index = 1;
        events->m_Count = 2;
        events->m_ValueArray.Set(entries);
        tree.m_BlendEventArrayConstant.Set(events);
        // State listed only clip 1, from its single leaf. Clip 3 has to be added, or the second
        // leaf would be dropped while stepping.
        uint32_t* listed = ConstructArray<uint32_t>(blended.allocator, 2);
        listed[0] = 1;
        listed[1] = 3;
        state.m_LeafInfoArray[0].m_Count = 2;
        state.m_LeafInfoArray[0].m_IDArray.Set(listed);
        blended.Transition(0, 1, 0.3f, {Condition(kConditionExitTime, 0, 0, 0.9f)});
        blended.Transition(1, 0, 0.3f, {Condition(kConditionIfNot, kWaveID)});
        StateMachineConstant& machine = blended.Finish();
        // Checked before writing, so that a mistake in the fixture stops the test instead of
        // ending up in the corpus.
        ASSERT_EQ(FindStateMachineFault(machine), nullptr);
        write("blended", machine);
    }
    const std::vector<FuzzReplay::Bytes> files = FuzzReplay::ReplayCorpus("state_machine_constant_read", &StateMachineFuzz::FuzzStateMachineConstantRead);
    // Keeps the test from passing on a missing or empty folder, where the loops below would have
    // nothing to do.
    ASSERT_GE(files.size(), 2u);
    for (const FuzzReplay::Bytes& file : files)
    {
        ConstantTest::Holder<StateMachineConstant> read;
        // Each file must read and be free of faults on its own account. A file the checker turns
        // down would never be stepped, and the replay would then cover much less than it seems to.
        ASSERT_TRUE(read.Read(file));
        EXPECT_EQ(FindStateMachineFault(read.Get()), nullptr) << "the corpus reaches the stepping";
    }
    // The mutations start from the same files just shown to be valid, and go through the same
    // entry point as the plain replay.
    FuzzReplay::ReplayMutationsOf(files, &StateMachineFuzz::FuzzStateMachineConstantRead, 142, 1000);
}
