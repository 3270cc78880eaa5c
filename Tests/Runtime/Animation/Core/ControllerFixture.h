/*
 * Assembles a controller constant from small linked records that all live in the maker's
 * allocator. Parameters, Machine and Layer leave their results in the maker, and Finish gathers
 * them, so it is called last: a layer or machine added afterwards is not in the controller it
 * returned. Layers name their machine by its position in the order of Machine calls. Records holds
 * the working state for one controller and one avatar; it comes from an allocator the caller
 * passes in and is given back by an explicit Free, not by a destructor.
 */
#pragma once

// Controllers made in code for the tests and the fuzz corpus: parameters with their defaults,
// states playing a clip or a 1D blend of clips, transitions, and layers over the machines.

#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/BlendTreeConstant.h"
#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/StateMachineConstant.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace ControllerTest
{
using namespace dadarir;

// Parameter IDs, in a range apart from the state IDs counted from 0x5000 and the layer bindings
// counted from 0x7000.
constexpr uint32_t kSpeed = 0xA001, kWave = 0xA002, kCount = 0xA003, kCurve = 0xA004;

// The vectors hold plain pointers and own nothing. The records go when the maker does, so the
// controller returned by Finish must not be used after that.
struct ControllerMaker
{
    memory::ChainedAllocator allocator{4096};
    std::vector<HumanLayerConstant*> layers;
    std::vector<StateMachineConstant*> machines;
    // Null until Parameters runs, like the defaults; Finish hands on whatever is here.
    ValueArrayConstant* values = nullptr;
    ValueArray* defaults = nullptr;

    ~ControllerMaker() { allocator.ReleaseAll(); }

    // Turns plain pointers into an array of offset pointers, the form the constants store. The
    // vector is needed only during the call, so a temporary will do.
    template<class T>
    OffsetPtr<T>* Pointers(const std::vector<T*>& targets)
    {
        return ConstructPointers(allocator, targets.data(), targets.size());
    }
    template<class T>
    T* Array(const std::vector<T>& elements)
    {
        return ConstructCopy(allocator, elements.data(), elements.size());
    }

    // The parameters, each given its slot by type, and their defaults (a float's is its index + 0.5).
    void Parameters(const std::vector<std::pair<uint32_t, uint32_t>>& idsAndTypes)
    {
        std::vector<ValueConstant> entries(idsAndTypes.size());
        // One counter for each type, indexed by the type's value, which therefore has to be below
        // 5.
        uint32_t slots[5] = {};
        for (size_t i = 0; i < idsAndTypes.size(); ++i)
        {
            entries[i].m_ID = idsAndTypes[i].first;
            entries[i].m_Type = idsAndTypes[i].second;
            // The index counts within a type, not over the whole list. In the sample controller
            // Speed is float 0, Wave is bool 0, Count is int 0 and Curve is float 1, so the
            // defaults set below are 0.5 for Speed and 1.5 for Curve.
            entries[i].m_Index = slots[entries[i].m_Type]++;
        }
        values = Construct<ValueArrayConstant>(allocator);
        values->m_Count = uint32_t(entries.size());
        values->m_ValueArray.Set(Array(entries));
        // Made from the finished description, so the entries have to be in place first.
        defaults = MakeValueArray(values, allocator);
        for (uint32_t i = 0; i < defaults->m_FloatCount; ++i)
            defaults->m_FloatValues[i] = float(i) + 0.5f;
    }

    BlendTreeNodeConstant* Leaf(uint32_t clip, float duration)
    {
        BlendTreeNodeConstant* leaf = Construct<BlendTreeNodeConstant>(allocator);
        leaf->m_ClipID = clip;
        leaf->m_Duration = duration;
        return leaf;
    }
    // A tree of one clip, or a 1D blend of the clips over parameter at thresholds 0, 1, 2 ...
    BlendTreeConstant* Tree(const std::vector<uint32_t>& clips, uint32_t parameter = 0)
    {
        // Nodes refer to each other by position in this list. For clips 0 and 1 it becomes root,
        // leaf, leaf, with children 1 and 2 at thresholds 0 and 1. A single clip has no root, and
        // its leaf is node 0.
        std::vector<BlendTreeNodeConstant*> nodes;
        if (clips.size() > 1)
        {
            BlendTreeNodeConstant* root = Construct<BlendTreeNodeConstant>(allocator);
            root->m_BlendEventID = parameter;
            root->m_ChildCount = uint32_t(clips.size());
            std::vector<uint32_t> children;
            std::vector<float> thresholds;
            for (size_t i = 0; i < clips.size(); ++i)
            {
                // One more than the clip's position, because the root takes place 0.
                children.push_back(uint32_t(i + 1));
                thresholds.push_back(float(i));
            }
            root->m_ChildIndices.Set(Array(children));
            BlendThresholdData* data = Construct<BlendThresholdData>(allocator);
            data->m_ChildCount = uint32_t(clips.size());
            data->m_ChildThresholdArray.Set(Array(thresholds));
            root->m_Blend1dData.Set(data);
            nodes.push_back(root);
        }
        for (uint32_t clip : clips)
            nodes.push_back(Leaf(clip, 1));
        BlendTreeConstant* tree = Construct<BlendTreeConstant>(allocator);
        tree->m_NodeCount = uint32_t(nodes.size());
        tree->m_NodeArray.Set(Pointers(nodes));
        // Set for a single clip too, with count 0, so the tree's parameter list is never a null
        // pointer.
        ValueArrayConstant* events = Construct<ValueArrayConstant>(allocator);
        if (clips.size() > 1)
        {
            ValueConstant event;
            event.m_ID = parameter;
            event.m_Type = kFloatType;
            events->m_Count = 1;
            events->m_ValueArray.Set(Array(std::vector<ValueConstant>{event}));
        }
        tree->m_BlendEventArrayConstant.Set(events);
        return tree;
    }

    // A state per entry playing its clips (none when empty) in every motion set; the leaf tables
    // list the clips state by state.
    StateMachineConstant* Machine(const std::vector<std::vector<uint32_t>>& stateClips, uint32_t motionSets = 1, uint32_t parameter = kSpeed)
    {
        std::vector<StateConstant*> states;
        uint32_t offset = 0;
        for (const std::vector<uint32_t>& clips : stateClips)
        {
            StateConstant* state = Construct<StateConstant>(allocator);
            // Numbered within the machine: the first state of every machine is 0x5000.
            state->m_ID = 0x5000 + uint32_t(states.size());
            state->m_MotionSetCount = motionSets;
            // One tree index for each motion set. A state has at most one tree, so each set uses
            // tree 0, or -1 when there is nothing to play.
            std::vector<int32_t> trees(motionSets, clips.empty() ? -1 : 0);
            state->m_BlendTreeConstantIndexArray.Set(Array(trees));
            LeafInfoConstant* infos = ConstructArray<LeafInfoConstant>(allocator, motionSets);
            for (uint32_t m = 0; m < motionSets; ++m)
            {
                infos[m].m_Count = uint32_t(clips.size());
                infos[m].m_IDArray.Set(clips.empty() ? nullptr : Array(clips));
                // Where this state's clips begin when those of all states are put end to end. For
                // {{0, 1}, {2}} the offsets are 0 and 2, the same in every motion set.
                infos[m].m_IndexOffset = offset;
            }
            state->m_LeafInfoArray.Set(infos);
            // Moves on once per state, after all motion sets have been given the same offset.
            offset += uint32_t(clips.size());
            if (!clips.empty())
            {
                state->m_BlendTreeCount = 1;
                // The parameter matters only for two or more clips; a single clip makes a tree
                // without a blend.
                state->m_BlendTreeConstantArray.Set(Pointers(std::vector<BlendTreeConstant*>{Tree(clips, parameter)}));
            }
            states.push_back(state);
        }
        StateMachineConstant* machine = Construct<StateMachineConstant>(allocator);
        machine->m_StateConstantCount = uint32_t(states.size());
        machine->m_StateConstantArray.Set(Pointers(states));
        machine->m_MotionSetCount = motionSets;
        // The position in this list is the machine index that Layer takes.
        machines.push_back(machine);
        return machine;
    }
    // A transition from state to state when a bool parameter holds.
    void Transition(StateMachineConstant& machine, uint32_t from, uint32_t to, uint32_t parameter, float duration)
    {
        ConditionConstant* condition = Construct<ConditionConstant>(allocator);
        condition->m_ConditionMode = kConditionIf;
        condition->m_EventID = parameter;
        TransitionConstant* transition = Construct<TransitionConstant>(allocator);
        transition->m_DestinationState = to;
        transition->m_TransitionDuration = duration;
        transition->m_ConditionConstantCount = 1;
        transition->m_ConditionConstantArray.Set(Pointers(std::vector<ConditionConstant*>{condition}));
        // The machine has to have a state numbered from. The state gets an array of exactly one
        // transition, so a second call for the same state replaces the first.
        StateConstant& state = *machine.m_StateConstantArray[from];
        state.m_TransitionConstantCount = 1;
        state.m_TransitionConstantArray.Set(Pointers(std::vector<TransitionConstant*>{transition}));
    }
    // Adds a layer over a machine given by index, which is not checked here. Each layer gets the
    // full body mask, and its binding follows from its position: 0x7000 for the first, 0x7001 for
    // the next.
    HumanLayerConstant* Layer(uint32_t machine, uint32_t motionSet, float weight, int32_t mode = kLayerOverride,
                              const std::vector<SkeletonMaskElement>& mask = {})
    {
        HumanLayerConstant* layer = Construct<HumanLayerConstant>(allocator);
        layer->m_StateMachineIndex = machine;
        layer->m_StateMachineMotionSetIndex = motionSet;
        layer->m_DefaultWeight = weight;
        layer->m_LayerBlendingMode = mode;
        layer->m_BodyMask = HumanPoseMask::Full();
        layer->m_Binding = 0x7000 + uint32_t(layers.size());
        // Without elements the skeleton mask pointer is left unset instead of leading to a mask of
        // count 0.
        if (!mask.empty())
        {
            SkeletonMask* skeletonMask = Construct<SkeletonMask>(allocator);
            skeletonMask->m_Count = uint32_t(mask.size());
            skeletonMask->m_Data.Set(Array(mask));
            layer->m_SkeletonMask.Set(skeletonMask);
        }
        layers.push_back(layer);
        return layer;
    }
    // Links what has been collected so far. Machine and layer indices stay valid because both
    // arrays keep the order of the calls.
    ControllerConstant& Finish()
    {
        ControllerConstant* controller = Construct<ControllerConstant>(allocator);
        controller->m_LayerCount = uint32_t(layers.size());
        controller->m_HumanLayerArray.Set(Pointers(layers));
        controller->m_StateMachineCount = uint32_t(machines.size());
        controller->m_StateMachineArray.Set(Pointers(machines));
        controller->m_Values.Set(values);
        controller->m_DefaultValues.Set(defaults);
        return *controller;
    }
};

// The tests' controller: parameters Speed, Wave (bool), Count (int), Curve; a base layer playing
// machine 0 ("Locomotion": a blend of clips 0 and 1 over Speed, then "Wave" on Wave playing clip 2),
// a synced layer playing its second motion set at weight 0.5, and an override layer on machine 1
// (one state of clip 3) masked to node 1.
inline ControllerConstant& MakeSampleController(ControllerMaker& maker)
{
    maker.Parameters({{kSpeed, kFloatType}, {kWave, kBoolType}, {kCount, kIntType}, {kCurve, kFloatType}});
    // Two motion sets, because the first two layers share this machine and play sets 0 and 1 of
    // it.
    StateMachineConstant* locomotion = maker.Machine({{0, 1}, {2}}, 2);
    // States 0 and 1 are the blend and the single clip 2.
    maker.Transition(*locomotion, 0, 1, kWave, 0.5f);
    maker.Machine({{3}});
    maker.Layer(0, 0, 1);
    maker.Layer(0, 1, 0.5f)->m_SyncedLayerAffectsTiming = true;
    maker.Layer(1, 0, 0.5f, kLayerOverride, {{1, 1.0f}});
    return maker.Finish();
}

// Every record an animator makes, in its order, and freed in its order.
struct Records
{
    EvaluationMemory* memory = nullptr;
    EvaluationInput* input = nullptr;
    EvaluationWorkspace* workspace = nullptr;
    EvaluationOutput* output = nullptr;
    ControllerWorkspace* controllerWorkspace = nullptr;
    LayerClipTable* clips = nullptr;
    LayerClipMemoryTable* clipMemories = nullptr;
    ControllerMemory* controllerMemory = nullptr;

    // Any of the makers may return null, so All is to be checked before use. The controller's
    // memory and workspace are not yet linked to the evaluation's here; whoever runs the passes
    // does that.
    Records(const ControllerConstant& controller, const AvatarConstant& avatar, memory::Allocator& allocator)
    {
        memory = MakeEvaluationMemory(allocator);
        input = MakeEvaluationInput(allocator);
        workspace = MakeEvaluationWorkspace(avatar, allocator);
        output = MakeEvaluationOutput(avatar, allocator);
        controllerWorkspace = MakeControllerWorkspace(controller, avatar, allocator);
        clips = MakeLayerClipTable(controller, allocator);
        clipMemories = MakeLayerClipMemoryTable(controller, allocator);
        controllerMemory = MakeControllerMemory(controller, avatar, allocator);
    }
    bool All() const { return memory && input && workspace && output && controllerWorkspace && clips && clipMemories && controllerMemory; }
    // Takes the allocator given to the constructor. The pointers are not cleared, so it is called
    // once.
    void Free(memory::Allocator& allocator)
    {
        FreeLayerClipTable(clips, allocator);
        FreeLayerClipMemoryTable(clipMemories, allocator);
        FreeEvaluationMemory(memory, allocator);
        FreeControllerMemory(controllerMemory, allocator);
        FreeEvaluationInput(input, allocator);
        FreeEvaluationOutput(output, allocator);
        FreeControllerWorkspace(controllerWorkspace, allocator);
        FreeEvaluationWorkspace(workspace, allocator);
    }
};
} // namespace ControllerTest
