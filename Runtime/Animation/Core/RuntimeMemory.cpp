/*
 * Lists the fields of the evaluation memory tree for the block builder, and checks such a tree for
 * damage. The Transfer functions nest from EvaluationMemory down through the controller, its state
 * machines and its blending states, passing each array with the count that governs it.
 * MemoryChecker walks the same tree by hand, and from the first fault on it follows no further
 * pointer. CompactEvaluationMemory runs that check before it builds a block, so a field added to a
 * Transfer function that holds a pointer also needs a line in the checker.
 */
#include "Runtime/Animation/Core/RuntimeMemory.h"

#include "Runtime/Animation/Core/CompactConstant.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace dadarir
{
// Fixed arrays inside a record are walked element by element, with no count.
template<class TransferFunction, class T, size_t N>
static void TransferInPlace(TransferFunction& transfer, T (&elements)[N], const char* name)
{
    // N is deduced from the array type, so a changed array length is picked up here without
    // another edit.
    for (T& element : elements)
        TransferElement(transfer, element, name);
}

template<class TransferFunction>
void HumanGoal::Transfer(TransferFunction& transfer)
{
    TransferXForm(transfer, m_X, "m_X");
    TransferScalar(transfer, m_WeightT, "m_WeightT");
    TransferScalar(transfer, m_WeightR, "m_WeightR");
}

template<class TransferFunction>
void HandPose::Transfer(TransferFunction& transfer)
{
    TransferXForm(transfer, m_GrabX, "m_GrabX");
    TransferInPlace(transfer, m_DoFArray, "m_DoFArray");
    TransferScalar(transfer, m_Override, "m_Override");
    TransferScalar(transfer, m_CloseOpen, "m_CloseOpen");
    TransferScalar(transfer, m_InOut, "m_InOut");
    TransferScalar(transfer, m_Grab, "m_Grab");
}

template<class TransferFunction>
void HumanPose::Transfer(TransferFunction& transfer)
{
    TransferXForm(transfer, m_RootX, "m_RootX");
    TransferFloat4(transfer, m_LookAtPosition, "m_LookAtPosition");
    TransferFloat4(transfer, m_LookAtWeight, "m_LookAtWeight");
    TransferInPlace(transfer, m_GoalArray, "m_GoalArray");
    TransferRecord(transfer, m_LeftHandPose, "m_LeftHandPose");
    TransferRecord(transfer, m_RightHandPose, "m_RightHandPose");
    TransferInPlace(transfer, m_DoFArray, "m_DoFArray");
}

template<class TransferFunction>
void StateMemory::Transfer(TransferFunction& transfer)
{
    TransferScalar(transfer, m_PreviousTime, "m_PreviousTime");
    TransferScalar(transfer, m_Duration, "m_Duration");
}

// Both arrays carry their own count. The state memories are an array of pointers, so each one is a
// separate record that the checker requires to be present.
template<class TransferFunction>
void StateMachineMemory::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_MotionSetCount, m_MotionSetAutoWeightArray, "m_MotionSetAutoWeightArray", "m_MotionSetCount");
    TransferBlobArray(transfer, m_StateMemoryCount, m_StateMemoryArray, "m_StateMemoryArray", "m_StateMemoryCount");
    TransferScalar(transfer, m_CurrentStateIndex, "m_CurrentStateIndex");
    TransferScalar(transfer, m_NextStateIndex, "m_NextStateIndex");
    TransferScalar(transfer, m_TransitionId, "m_TransitionId");
    TransferScalar(transfer, m_TransitionTime, "m_TransitionTime");
    TransferScalar(transfer, m_TransitionDuration, "m_TransitionDuration");
    TransferScalar(transfer, m_TransitionOffset, "m_TransitionOffset");
    TransferScalar(transfer, m_InInterruptedTransition, "m_InInterruptedTransition");
    TransferScalar(transfer, m_InTransition, "m_InTransition");
}

template<class TransferFunction>
void BlendingState::Transfer(TransferFunction& transfer)
{
    TransferOffsetPtr(transfer, m_Pose, "m_Pose");
    TransferOffsetPtr(transfer, m_SkeletonPose, "m_SkeletonPose");
    TransferBlobArray(transfer, m_SkeletonPoseMaskCount, m_SkeletonPoseMask, "m_SkeletonPoseMask", "data.m_SkeletonPoseMaskCount");
    TransferXForm(transfer, m_DX, "m_DX");
    TransferXForm(transfer, m_TargetX, "m_TargetX");
    TransferXForm(transfer, m_PrevLeftFootX, "m_PrevLeftFootX");
    TransferXForm(transfer, m_PrevRightFootX, "m_PrevRightFootX");
    TransferScalar(transfer, m_GravityWeight, "m_GravityWeight");
    TransferScalar(transfer, m_BlendFactor, "m_BlendFactor");
    // The count goes out as a plain scalar because the index array it governs is transferred last,
    // without a count of its own.
    TransferScalar(transfer, m_AdditionalValueCount, "m_AdditionalValueCount");
    TransferOffsetPtr(transfer, m_AdditionalValueConstant, "m_AdditionalValueConstant");
    TransferOffsetPtr(transfer, m_AdditionalValue, "m_AdditionalValue");
    // Counted by m_AdditionalValueCount, written above.
    TransferSharedCountArray(transfer, m_AdditionalValueCount, m_AdditionalValueConstant, m_AdditionalValueIndexArray, "m_AdditionalValueIndexArray");
}

// m_HumanLayerCount goes out once, with the blending states. The layer weights and layer masks
// reuse it, so all three arrays must hold one element per layer: with 2 layers, 2 states, 2
// weights and 2 mask pointers.
template<class TransferFunction>
void ControllerMemory::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_StateMachineCount, m_StateMachineMemory, "m_StateMachineMemory", "m_StateMachineCount");
    TransferBlobArray(transfer, m_HumanLayerCount, m_InteruptedTransitionsBlendingStateArray, "m_InteruptedTransitionsBlendingStateArray",
                      "m_HumanLayerCount");
    TransferSharedCountArray(transfer, m_HumanLayerCount, m_InteruptedTransitionsBlendingStateArray, m_LayerWeights, "m_LayerWeights");
    TransferSharedCountArray(transfer, m_HumanLayerCount, m_InteruptedTransitionsBlendingStateArray, m_LayerSkeletonMask, "m_LayerSkeletonMask");
    TransferBlobArray(transfer, m_AdditionalCount, m_IsAdditionalArray, "m_IsAdditionalArray", "m_AdditionalCount");
    TransferOffsetPtr(transfer, m_Values, "m_Values");
}

template<class TransferFunction>
void EvaluationMemory::Transfer(TransferFunction& transfer)
{
    TransferOffsetPtr(transfer, m_ControllerMemory, "m_ControllerMemory");
    TransferXForm(transfer, m_AvatarX, "m_AvatarX");
    TransferXForm(transfer, m_LeftFootX, "m_LeftFootX");
    TransferXForm(transfer, m_RightFootX, "m_RightFootX");
    TransferFloat4(transfer, m_Pivot, "m_Pivot");
    TransferScalar(transfer, m_PivotWeight, "m_PivotWeight");
    TransferScalar(transfer, m_FirstEval, "m_FirstEval");
}

// Emits the tree's transfer for BlobBuildTransfer alone, and with it the nested Transfer functions
// it calls. The template bodies live in this source file, so use with another transfer type
// elsewhere needs its own instantiation here.
template void EvaluationMemory::Transfer(BlobBuildTransfer&);

namespace
{
// Follows every pointer of the tree; the first fault found is kept.
class MemoryChecker
{
public:
    // With a null block the range and alignment tests are off, and only missing arrays and missing
    // required records count as faults.
    MemoryChecker(const void* block, size_t size) : m_Start(static_cast<const char*>(block)), m_Size(size) {}

    const std::string& Fault() const { return m_Fault; }

    void Check(const EvaluationMemory& memory)
    {
        // The root record has no pointer leading to it, so it is tested directly and reported as
        // "Base". If it fails, Target returns null below and the walk ends.
        Inside(&memory, 1, "Base");
        if (const ControllerMemory* controller = Target(memory.m_ControllerMemory, "m_ControllerMemory"))
            Check(*controller);
    }

private:
    void Check(const ControllerMemory& memory)
    {
        const uint32_t layers = memory.m_HumanLayerCount;
        // Array returns null for a count of 0 as well as for a fault, so the loop conditions below
        // test the pointer before indexing.
        const OffsetPtr<StateMachineMemory>* machines = Array(memory.m_StateMachineMemory, memory.m_StateMachineCount, "m_StateMachineMemory");
        // A null entry in this array is a fault, unlike a null layer mask further down.
        for (uint32_t i = 0; machines != nullptr && i < memory.m_StateMachineCount; ++i)
            if (const StateMachineMemory* machine = Required(machines[i], "m_StateMachineMemory"))
                Check(*machine);
        const BlendingState* states = Array(memory.m_InteruptedTransitionsBlendingStateArray, layers, "m_InteruptedTransitionsBlendingStateArray");
        for (uint32_t i = 0; states != nullptr && i < layers; ++i)
            Check(states[i]);
        // The weights hold no pointers, so checking their extent is enough and the returned
        // pointer is not used.
        Array(memory.m_LayerWeights, layers, "m_LayerWeights");
        const OffsetPtr<SkeletonMask>* masks = Array(memory.m_LayerSkeletonMask, layers, "m_LayerSkeletonMask");
        // A layer may have no mask. Where one exists, its element array is checked too.
        for (uint32_t i = 0; masks != nullptr && i < layers; ++i)
            if (const SkeletonMask* mask = Target(masks[i], "m_LayerSkeletonMask"))
                Array(mask->m_Data, mask->m_Count, "m_LayerSkeletonMask.m_Data");
        Array(memory.m_IsAdditionalArray, memory.m_AdditionalCount, "m_IsAdditionalArray");
        if (const ValueArray* values = Target(memory.m_Values, "m_Values"))
            Check(*values, "m_Values");
    }

    void Check(const StateMachineMemory& machine)
    {
        Array(machine.m_MotionSetAutoWeightArray, machine.m_MotionSetCount, "m_MotionSetAutoWeightArray");
        const OffsetPtr<StateMemory>* states = Array(machine.m_StateMemoryArray, machine.m_StateMemoryCount, "m_StateMemoryArray");
        // State memories hold only scalars, so each needs to be present and in range but is not
        // walked further.
        for (uint32_t i = 0; states != nullptr && i < machine.m_StateMemoryCount; ++i)
            Required(states[i], "m_StateMemoryArray");
    }

    // The poses, the value constant and the values may each be null without a fault. The two
    // counted arrays may be null only when their count is 0.
    void Check(const BlendingState& state)
    {
        Target(state.m_Pose, "m_Pose");
        if (const SkeletonPose* pose = Target(state.m_SkeletonPose, "m_SkeletonPose"))
            Array(pose->m_X, pose->m_Count, "m_SkeletonPose.m_X");
        Array(state.m_SkeletonPoseMask, state.m_SkeletonPoseMaskCount, "m_SkeletonPoseMask");
        if (const ValueArrayConstant* constant = Target(state.m_AdditionalValueConstant, "m_AdditionalValueConstant"))
            Array(constant->m_ValueArray, constant->m_Count, "m_AdditionalValueConstant.m_ValueArray");
        if (const ValueArray* values = Target(state.m_AdditionalValue, "m_AdditionalValue"))
            Check(*values, "m_AdditionalValue");
        // Sized by the state's own m_AdditionalValueCount, not by the count stored in the value
        // constant.
        Array(state.m_AdditionalValueIndexArray, state.m_AdditionalValueCount, "m_AdditionalValueIndexArray");
    }

    // Shared by the controller's values and a blending state's additional values; the prefix tells
    // them apart, as in "m_Values.m_IntValues".
    void Check(const ValueArray& values, const char* name)
    {
        const std::string prefix = std::string(name) + ".";
        // The temporary string behind c_str() lives until the call returns, and Fail copies the
        // name into m_Fault, so no pointer to it is kept.
        Array(values.m_BoolValues, values.m_BoolCount, (prefix + "m_BoolValues").c_str());
        Array(values.m_IntValues, values.m_IntCount, (prefix + "m_IntValues").c_str());
        Array(values.m_FloatValues, values.m_FloatCount, (prefix + "m_FloatValues").c_str());
        Array(values.m_VectorValues, values.m_VectorCount, (prefix + "m_VectorValues").c_str());
    }

    // The target of a pointer that may be null; null once a fault is known.
    template<class T>
    const T* Target(const OffsetPtr<T>& pointer, const char* name)
    {
        // A null pointer returns null without recording a fault, so callers simply skip what hangs
        // below it.
        const T* target = pointer.Get();
        return target != nullptr && Inside(target, 1, name) ? target : nullptr;
    }
    template<class T>
    const T* Required(const OffsetPtr<T>& pointer, const char* name)
    {
        // The fault is recorded before Target is called; Target then returns null, so the caller
        // needs no separate test.
        if (pointer.IsNull())
            Fail(name);
        return Target(pointer, name);
    }
    // count elements; null for count 0 or a fault.
    template<class T>
    const T* Array(const OffsetPtr<T>& pointer, uint32_t count, const char* name)
    {
        // With no elements the pointer is not looked at, so whatever it holds is accepted.
        if (count == 0)
            return nullptr;
        if (pointer.IsNull())
        {
            Fail(name);
            return nullptr;
        }
        return Inside(pointer.Get(), count, name) ? pointer.Get() : nullptr;
    }
    template<class T>
    bool Inside(const T* first, uint32_t count, const char* name)
    {
        // Once a fault is known every test fails. This keeps the walk from following pointers
        // found after the damage, while the loops merely run out.
        if (!m_Fault.empty())
            return false;
        if (m_Start == nullptr)
            return true;
        const char* begin = reinterpret_cast<const char*>(first);
        // The two bounds tests come first so that the subtraction cannot go negative. Dividing the
        // remaining bytes by the element size, instead of multiplying count, avoids overflow for a
        // huge damaged count. In a 64-byte block, an array of 8-byte elements at offset 48 has 16
        // bytes left, room for 2, so a count of 3 fails. The last test rejects an address not
        // aligned for T.
        if (begin < m_Start || begin > m_Start + m_Size || size_t(m_Start + m_Size - begin) / sizeof(T) < count ||
            reinterpret_cast<uintptr_t>(begin) % alignof(T) != 0)
        {
            Fail(name);
            return false;
        }
        return true;
    }
    void Fail(const char* name)
    {
        // Later faults are often only a consequence of the first, so the first name is kept.
        if (m_Fault.empty())
            m_Fault = name;
    }

    // Null means no block was given, which turns the range tests off.
    const char* m_Start;
    size_t m_Size;
    // Empty until the first fault; it is both the result and the flag that stops the walk.
    std::string m_Fault;
};
} // namespace

std::string FindEvaluationMemoryFault(const EvaluationMemory& memory, const void* block, size_t size)
{
    // The checker lives only for this call, so its fault text is returned as a copy.
    MemoryChecker checker(block, size);
    checker.Check(memory);
    return checker.Fault();
}

EvaluationMemory* CompactEvaluationMemory(EvaluationMemory& memory, memory::Allocator& target, uint32_t& size)
{
    // Cleared before the check so that the early return leaves a length of 0.
    size = 0;
    // Checked without a block, since the records of a live tree may lie anywhere in memory. A
    // damaged tree returns here before anything is requested from target.
    if (!FindEvaluationMemoryFault(memory).empty())
        return nullptr;
    return CompactConstant(memory, target, size);
}
} // namespace dadarir
