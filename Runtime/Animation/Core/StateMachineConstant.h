#pragma once

// The constant of a state machine: its states, each playing one blend tree per motion set, the
// transitions out of each state and out of any state, guarded by conditions on the parameters or
// on the source state's normalised time.

#include <cstdint>

#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
struct BlendTreeConstant;

// A transition's ID in its machine: its index in its state's list, or this plus its index in the
// any-state list.
inline constexpr uint32_t kAnyStateTransitionBase = 20000;

enum ConditionMode : uint32_t
{
    kConditionIf = 1,        // a bool parameter is true
    kConditionIfNot = 2,     // a bool parameter is false
    kConditionGreater = 3,   // an int or float parameter is above the threshold
    kConditionLess = 4,      // ... below it
    kConditionExitTime = 5,  // the source's normalised time reaches the exit time
    kConditionEquals = 6,    // an int parameter equals the threshold
    kConditionNotEqual = 7,  // ... differs from it
};

struct ConditionConstant
{
    uint32_t m_ConditionMode = 0;
    uint32_t m_EventID = 0; // the parameter
    float m_EventThreshold = 0;
    float m_ExitTime = 0;

    static const char* GetTypeString() { return "ConditionConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 16;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct TransitionConstant
{
    uint32_t m_ConditionConstantCount = 0;
    OffsetPtr<OffsetPtr<ConditionConstant>> m_ConditionConstantArray; // all must hold
    uint32_t m_DestinationState = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0; // a fraction of the source's effective duration
    float m_TransitionOffset = 0;   // the destination's normalised start time
    bool m_Atomic = false;          // cannot be interrupted

    static const char* GetTypeString() { return "TransitionConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4 + 5 * 4 + 1;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The clips of one motion set of a state, in the order its tree emits them, and the position of
// the first among the motion set's clips counted state by state.
struct LeafInfoConstant
{
    uint32_t m_Count = 0;
    OffsetPtr<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static const char* GetTypeString() { return "LeafInfoConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 8;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct StateConstant
{
    uint32_t m_TransitionConstantCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_TransitionConstantArray; // in priority order
    uint32_t m_MotionSetCount = 0; // shared by the tree indices and the leaf tables
    OffsetPtr<int32_t> m_BlendTreeConstantIndexArray; // -1: no motion in that motion set
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    uint32_t m_BlendTreeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_ID = 0;
    uint32_t m_TagID = 0;
    float m_Speed = 1; // its sign flips every leaf's direction
    float m_CycleOffset = 0;
    bool m_IKOnFeet = false;
    bool m_Loop = false;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "StateConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4 + 4 + 4 + 4 + 4 * 4 + 3;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct StateMachineConstant
{
    uint32_t m_StateConstantCount = 0;
    OffsetPtr<OffsetPtr<StateConstant>> m_StateConstantArray;
    uint32_t m_AnyStateTransitionConstantCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray; // in priority order
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4 + 4 + 4 + 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Null when the machine can be stepped, else the field that cannot, for the error naming it: the
// default state and every destination among the states, every record present, each state's
// motion sets those of the machine, tree indices inside the state's trees and each tree sound.
const char* FindStateMachineFault(const StateMachineConstant& machine);

// The transition an ID names from state: below kAnyStateTransitionBase the state's own, else the
// any-state list's; null when there is none.
const TransitionConstant* TransitionByID(const StateMachineConstant& machine, uint32_t state, uint32_t id);
} // namespace dadarir
