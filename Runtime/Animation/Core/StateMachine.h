#pragma once

// One state machine's step: the current state's leaves (the left side) and, during a
// transition, the next state's (the right side) with the cross-fade weight, per motion set.
// Every record is made once when an animator binds its controller; a step allocates nothing.

#include <cstdint>

#include "Runtime/Animation/Core/StateMachineConstant.h"
#include "Runtime/Animation/Core/ValueArrayConstant.h"
#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
namespace memory
{
class Allocator;
}
struct BlendTreeInput;
struct BlendTreeOutput;
struct BlendTreeWorkspace;
struct ValueArray;

struct StateMemory
{
    float m_PreviousTime = 0; // the state's normalised time as its last step left it
    float m_Duration = 0;     // its effective duration in seconds at its last step

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// What persists between steps, relocatable with the animator's memory.
struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_StateMemoryCount = 0;
    OffsetPtr<OffsetPtr<StateMemory>> m_StateMemoryArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_TransitionId = 0;
    float m_TransitionTime = 0; // cross-fade progress, 0 to 1
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;

    StateMemory& State(uint32_t index) const { return *m_StateMemoryArray[index]; }

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct StateMachineInput
{
    float m_DeltaTime = 0;
    const ValueArray* m_Values = nullptr;        // the controller's parameters
    const float* m_MotionSetWeightArray = nullptr; // motion set 0 weighs 1
    float m_ForcedNormalizedTime = 0;
    bool m_HasForcedNormalizedTime = false;
};

struct MotionSetLeaves
{
    uint32_t m_LeafCount = 0;
    uint32_t* m_ClipIndexArray = nullptr; // into the layer's clip tables
    float* m_WeightArray = nullptr;
    bool* m_ReverseArray = nullptr;
    bool* m_MirrorArray = nullptr;
    float* m_CycleOffsetArray = nullptr;
};

struct StateOutput
{
    MotionSetLeaves* m_MotionSetLeaves = nullptr;
    float m_NormalizedTime = 0;
    float m_PreviousNormalizedTime = 0;
    bool m_IKOnFeet = false;
};

struct StateMachineOutput
{
    float m_TransitionBlend = 0; // the right side's weight
    StateOutput m_Left;
    StateOutput m_Right;
    uint32_t m_MotionSetCount = 0;
    uint32_t m_LeafCapacity = 0; // entries of every leaf array
};

struct StateWorkspace
{
    uint32_t m_MotionSetCount = 0;
    BlendTreeInput** m_BlendTreeInputArray = nullptr; // null entries where the state has no tree
    BlendTreeOutput** m_BlendTreeOutputArray = nullptr;
    BlendTreeWorkspace** m_BlendTreeWorkspaceArray = nullptr;
    // Per motion set: the tree's output holds its result for the values in its input. A step whose
    // parameters give the input the same bits keeps that output instead of evaluating the tree.
    bool* m_BlendTreeResultKeptArray = nullptr;
};

struct StateMachineWorkspace
{
    uint32_t m_StateCount = 0;
    StateWorkspace* m_StateWorkspaceArray = nullptr;
    ValueArrayConstantView m_ValuesConstant; // the parameters' layout, set before each step
};

// For a machine FindStateMachineFault passes. Null when the allocator has no memory (what was
// made is freed); the frees accept null.
StateMachineMemory* MakeStateMachineMemory(const StateMachineConstant& machine, memory::Allocator& allocator);
void FreeStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);
StateMachineWorkspace* MakeStateMachineWorkspace(const StateMachineConstant& machine, uint32_t leafCapacity, memory::Allocator& allocator);
void FreeStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
StateMachineOutput* MakeStateMachineOutput(const StateMachineConstant& machine, uint32_t leafCapacity, memory::Allocator& allocator);
void FreeStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);

// A workspace serves the constant it was made for, unchanged: a step reads nothing else of a tree
// than its parameter values to tell whether the tree's kept result still holds. A caller that
// changes the constant in place (a tree's nodes, thresholds, positions, clips or durations) drops
// the kept results before the next step. The animator makes its records anew on any change of its
// controller, the controller's constant or a clip of it.
void ForgetBlendTreeResults(StateMachineWorkspace& workspace);

void StepStateMachine(const StateMachineConstant& machine, const StateMachineInput& input, StateMachineOutput& output, StateMachineMemory& memory,
                      StateMachineWorkspace& workspace);

// Whether the transition in progress cannot be interrupted.
bool IsCurrentTransitionAtomic(const StateMachineConstant& machine, const StateMachineMemory& memory);

// Whether the transition's conditions all hold (one at least) for the source's times tPrev to tNow.
bool TestTransition(const TransitionConstant& transition, ValueArrayConstantView valuesConstant, const ValueArray& values, float tNow, float tPrev);
} // namespace dadarir
