#pragma once

// The constant of an animator controller: its layers, base layer first, each playing one motion
// set of one of the state machines (several layers may share a machine: a synced layer plays a
// further motion set of its owner's), the layout of the parameters and curve-driven values, and
// their default values.

#include <cstdint>
#include <string>

#include "Runtime/Animation/Core/HumanPoseMask.h"
#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
struct SkeletonMask;
struct StateMachineConstant;
struct ValueArray;
struct ValueArrayConstant;

enum LayerBlendingMode : int32_t
{
    kLayerOverride = 0,
    kLayerAdditive = 1,
};

struct HumanLayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0; // 0 for the layer owning the machine
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask; // node IDs; null or empty (as read): every node
    uint32_t m_Binding = 0;                 // the layer's name ID
    int32_t m_LayerBlendingMode = kLayerOverride;
    float m_DefaultWeight = 0;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "HumanLayerConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4 + 4 + 8 + 4 + 4 + 4 + 4 + 2;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(HumanLayerConstant) == 40);

struct ControllerConstant
{
    uint32_t m_LayerCount = 0;
    OffsetPtr<OffsetPtr<HumanLayerConstant>> m_HumanLayerArray;
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    static const char* GetTypeString() { return "ControllerConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4 + 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);

    const HumanLayerConstant& Layer(uint32_t index) const { return *m_HumanLayerArray[index]; }
    const StateMachineConstant& StateMachine(uint32_t index) const { return *m_StateMachineArray[index]; }
};
static_assert(sizeof(ControllerConstant) == 48);

// The number of leaf motions a layer's states can play: over the states of its machine, the leaf
// table's count for its motion set. The size of the layer's clip tables.
uint32_t LayerLeafCount(const ControllerConstant& controller, uint32_t layer);

// Empty when the controller can be evaluated, else the field that cannot ("m_HumanLayerArray[1].
// m_StateMachineIndex"), for the error naming it:
// every record present; each value's slot below the count of its type, the defaults holding those
// slots; every machine sound (FindStateMachineFault); each layer's machine and motion set inside
// the constant; and each state's leaves inside its layer's clip tables.
std::string FindControllerFault(const ControllerConstant& controller);

// Run once a controller's constant is loaded; this host's offset pointers cache no address, so
// nothing is refreshed.
void InitializeControllerConstant(ControllerConstant& controller);
} // namespace dadarir
