/*
 * Transfers a state machine's constant field by field and checks that it can be stepped. The
 * Transfer templates nest as the records do, the machine handing on to its states and any-state
 * transitions and these to their own arrays. FindStateMachineFault walks the same records from the
 * top and returns the name of the first field that fails, or null. TransitionByID tests indices
 * but not the state pointer it follows, so it needs a machine that has passed that walk.
 */
#include "Runtime/Animation/Core/StateMachineConstant.h"

#include "Runtime/Animation/Core/BlendTreeConstant.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"

namespace dadarir
{
// Four scalars of four bytes make the 16 of kStreamMinimumSize, so a field added here has to be
// counted there too.
template<class TransferFunction>
void ConditionConstant::Transfer(TransferFunction& transfer)
{
    TransferScalar(transfer, m_ConditionMode, "m_ConditionMode");
    TransferScalar(transfer, m_EventID, "m_EventID");
    TransferScalar(transfer, m_EventThreshold, "m_EventThreshold");
    TransferScalar(transfer, m_ExitTime, "m_ExitTime");
}

template<class TransferFunction>
void TransitionConstant::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_ConditionConstantCount, m_ConditionConstantArray, "m_ConditionConstantArray", "m_ConditionConstantCount");
    TransferScalar(transfer, m_DestinationState, "m_DestinationState");
    TransferScalar(transfer, m_ID, "m_ID");
    TransferScalar(transfer, m_UserID, "m_UserID");
    TransferScalar(transfer, m_TransitionDuration, "m_TransitionDuration");
    TransferScalar(transfer, m_TransitionOffset, "m_TransitionOffset");
    TransferScalar(transfer, m_Atomic, "m_Atomic");
    // The bool above takes a single byte, so the stream is realigned before whatever follows.
    // kStreamMinimumSize counts 4 + 5 * 4 + 1 = 25 bytes and leaves this padding out.
    transfer.Align();
}

template<class TransferFunction>
void LeafInfoConstant::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_Count, m_IDArray, "m_IDArray", "m_Count");
    TransferScalar(transfer, m_IndexOffset, "m_IndexOffset");
}

template<class TransferFunction>
void StateConstant::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_TransitionConstantCount, m_TransitionConstantArray, "m_TransitionConstantArray", "m_TransitionConstantCount");
    TransferBlobArray(transfer, m_MotionSetCount, m_BlendTreeConstantIndexArray, "m_BlendTreeConstantIndexArray", "m_MotionSetCount");
    // The leaf tables have no count field of their own: they are sized by m_MotionSetCount, which
    // the line above transfers, so this call has to stay after it.
    TransferSharedCountArray(transfer, m_MotionSetCount, m_BlendTreeConstantIndexArray, m_LeafInfoArray, "m_LeafInfoArray");
    TransferBlobArray(transfer, m_BlendTreeCount, m_BlendTreeConstantArray, "m_BlendTreeConstantArray", "m_BlendTreeCount");
    TransferScalar(transfer, m_ID, "m_ID");
    TransferScalar(transfer, m_TagID, "m_TagID");
    TransferScalar(transfer, m_Speed, "m_Speed");
    TransferScalar(transfer, m_CycleOffset, "m_CycleOffset");
    TransferScalar(transfer, m_IKOnFeet, "m_IKOnFeet");
    TransferScalar(transfer, m_Loop, "m_Loop");
    TransferScalar(transfer, m_Mirror, "m_Mirror");
    transfer.Align();
}

template<class TransferFunction>
void StateMachineConstant::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_StateConstantCount, m_StateConstantArray, "m_StateConstantArray", "m_StateConstantCount");
    TransferBlobArray(transfer, m_AnyStateTransitionConstantCount, m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray",
                      "m_AnyStateTransitionConstantCount");
    TransferScalar(transfer, m_DefaultState, "m_DefaultState");
    TransferScalar(transfer, m_MotionSetCount, "m_MotionSetCount");
}

namespace
{
// Serves both the states' own lists and the any-state list. An empty condition list passes,
// whether or not its array is null.
const char* FindTransitionFault(const StateMachineConstant& machine, const TransitionConstant* transition)
{
    if (transition == nullptr)
        return "m_TransitionConstantArray";
    // Destinations are indices into the machine's states: with 3 states, 0 to 2 pass and 3 is
    // refused.
    if (transition->m_DestinationState >= machine.m_StateConstantCount)
        return "m_DestinationState";
    // Has to come before the loop, which indexes the array as soon as the count is above zero.
    if (transition->m_ConditionConstantCount > 0 && transition->m_ConditionConstantArray.IsNull())
        return "m_ConditionConstantArray";
    for (uint32_t c = 0; c < transition->m_ConditionConstantCount; ++c)
        if (transition->m_ConditionConstantArray[c].IsNull())
            return "m_ConditionConstantArray";
    return nullptr;
}

const char* FindStateFault(const StateMachineConstant& machine, const StateConstant* state)
{
    if (state == nullptr)
        return "m_StateConstantArray";
    if (state->m_TransitionConstantCount > 0 && state->m_TransitionConstantArray.IsNull())
        return "m_TransitionConstantArray";
    for (uint32_t t = 0; t < state->m_TransitionConstantCount; ++t)
        if (const char* fault = FindTransitionFault(machine, state->m_TransitionConstantArray[t].Get()))
            return fault;
    // Equality, not a lower bound: in a machine of 2 motion sets a state with 1 or 3 is refused,
    // so one motion set index fits every state.
    if (state->m_MotionSetCount != machine.m_MotionSetCount)
        return "m_MotionSetCount";
    if (state->m_MotionSetCount > 0 && (state->m_BlendTreeConstantIndexArray.IsNull() || state->m_LeafInfoArray.IsNull()))
        return "m_LeafInfoArray";
    if (state->m_BlendTreeCount > 0 && state->m_BlendTreeConstantArray.IsNull())
        return "m_BlendTreeConstantArray";
    for (uint32_t i = 0; i < state->m_MotionSetCount; ++i)
    {
        const int32_t tree = state->m_BlendTreeConstantIndexArray[i];
        // The count is cast to signed because -1 is a valid index here; compared as unsigned it
        // would become the largest value and be refused. With 2 trees, -1, 0 and 1 pass.
        if (tree < -1 || tree >= int32_t(state->m_BlendTreeCount))
            return "m_BlendTreeConstantIndexArray";
        const LeafInfoConstant& leaves = state->m_LeafInfoArray[i];
        if (leaves.m_Count > 0 && leaves.m_IDArray.IsNull())
            return "m_IDArray";
    }
    for (uint32_t b = 0; b < state->m_BlendTreeCount; ++b)
    {
        const BlendTreeConstant* tree = state->m_BlendTreeConstantArray[b].Get();
        // An empty tree slot is passed over, not reported, so code that follows a tree index still
        // has to expect a null tree.
        if (tree != nullptr)
            if (const char* fault = FindBlendTreeFault(*tree))
                return fault;
    }
    return nullptr;
}
} // namespace

const char* FindStateMachineFault(const StateMachineConstant& machine)
{
    if (machine.m_StateConstantCount > 0 && machine.m_StateConstantArray.IsNull())
        return "m_StateConstantArray";
    if (machine.m_AnyStateTransitionConstantCount > 0 && machine.m_AnyStateTransitionConstantArray.IsNull())
        return "m_AnyStateTransitionConstantArray";
    // A machine without states has no default to check and passes here. An any-state transition in
    // it is still refused below, as no destination is under a count of zero.
    if (machine.m_StateConstantCount > 0 && machine.m_DefaultState >= machine.m_StateConstantCount)
        return "m_DefaultState";
    for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
        if (const char* fault = FindStateFault(machine, machine.m_StateConstantArray[s].Get()))
            return fault;
    for (uint32_t t = 0; t < machine.m_AnyStateTransitionConstantCount; ++t)
        if (const char* fault = FindTransitionFault(machine, machine.m_AnyStateTransitionConstantArray[t].Get()))
            return fault;
    return nullptr;
}

// An ID is a position in a list, not the transition's m_ID field. With the base at 20000, ID 20003
// is entry 3 of the any-state list whatever the state, while ID 2 is the third transition of the
// given state. An index past the end of either list gives null.
const TransitionConstant* TransitionByID(const StateMachineConstant& machine, uint32_t state, uint32_t id)
{
    if (id >= kAnyStateTransitionBase)
    {
        const uint32_t index = id - kAnyStateTransitionBase;
        return index < machine.m_AnyStateTransitionConstantCount ? machine.m_AnyStateTransitionConstantArray[index].Get() : nullptr;
    }
    if (state >= machine.m_StateConstantCount)
        return nullptr;
    // Reads through the state's entry without a null test, relying on FindStateFault having
    // refused null states.
    const StateConstant& source = *machine.m_StateConstantArray[state];
    return id < source.m_TransitionConstantCount ? source.m_TransitionConstantArray[id].Get() : nullptr;
}

// The Transfer bodies are templates defined in this .cpp, so other files depend on the instances
// made here; a new constant type needs its own line.
DADARIR_CONSTANT_TRANSFERS(ConditionConstant)
DADARIR_CONSTANT_TRANSFERS(TransitionConstant)
DADARIR_CONSTANT_TRANSFERS(LeafInfoConstant)
DADARIR_CONSTANT_TRANSFERS(StateConstant)
DADARIR_CONSTANT_TRANSFERS(StateMachineConstant)
} // namespace dadarir
