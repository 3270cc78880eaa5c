/*
 * Serializes the controller and layer records field by field, and checks whether a controller's
 * records fit together. The Transfer templates fix the stream order. FindControllerFault works
 * inwards: array presence first, then values and their defaults, then the state machines, then the
 * layers, whose check follows indices and pointers into the machines and so has to come last. The
 * helpers return nullptr for no fault or a field name, and the first fault found ends the search,
 * with Indexed adding the array position to it.
 */
#include "Runtime/Animation/Core/ControllerConstant.h"

#include <string>

#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/StateMachineConstant.h"
#include "Runtime/Animation/Core/ValueArray.h"
#include "Runtime/Animation/Core/ValueArrayConstant.h"

namespace dadarir
{
namespace
{
template<class TransferFunction>
void TransferHumanPoseMask(TransferFunction& transfer, HumanPoseMask& mask, const char* name)
{
    // A blob takes the mask as one block of memory with its own alignment, while other transfers
    // see a named node with two word fields.
    if constexpr (IsBlobBuilding<TransferFunction>())
        transfer.TransferPlain(&mask, sizeof(mask), alignof(HumanPoseMask));
    else
        TransferNode(transfer, &mask, name, "HumanPoseMask", 0, [&] {
            TransferScalar(transfer, mask.word0, "word0");
            TransferScalar(transfer, mask.word1, "word1");
        });
}
} // namespace

template<class TransferFunction>
void HumanLayerConstant::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the fields in the stream, so moving one changes the
    // layout.
    TransferScalar(transfer, m_StateMachineIndex, "m_StateMachineIndex");
    TransferScalar(transfer, m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
    TransferHumanPoseMask(transfer, m_BodyMask, "m_BodyMask");
    TransferOffsetPtr(transfer, m_SkeletonMask, "m_SkeletonMask");
    TransferScalar(transfer, m_Binding, "m_Binding");
    TransferScalar(transfer, m_LayerBlendingMode, "m_LayerBlendingMode");
    TransferScalar(transfer, m_DefaultWeight, "m_DefaultWeight");
    TransferScalar(transfer, m_IKPass, "m_IKPass");
    TransferScalar(transfer, m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
    // The two bools before this take two bytes, so the stream is padded before whatever follows
    // the record.
    transfer.Align();
}

template<class TransferFunction>
void ControllerConstant::Transfer(TransferFunction& transfer)
{
    TransferBlobArray(transfer, m_LayerCount, m_HumanLayerArray, "m_HumanLayerArray", "m_LayerCount");
    TransferBlobArray(transfer, m_StateMachineCount, m_StateMachineArray, "m_StateMachineArray", "m_StateMachineCount");
    TransferOffsetPtr(transfer, m_Values, "m_Values");
    TransferOffsetPtr(transfer, m_DefaultValues, "m_DefaultValues");
}

// Checks no index itself: the layer, its machine and its motion set must be in range and the state
// records present. States holding 1, 3 and 0 leaves for the motion set give 4.
uint32_t LayerLeafCount(const ControllerConstant& controller, uint32_t layer)
{
    const HumanLayerConstant& constant = controller.Layer(layer);
    const StateMachineConstant& machine = controller.StateMachine(constant.m_StateMachineIndex);
    uint32_t count = 0;
    for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
        count += machine.m_StateConstantArray[s]->m_LeafInfoArray[constant.m_StateMachineMotionSetIndex].m_Count;
    return count;
}

namespace
{
const char* FindValuesFault(const ControllerConstant& controller)
{
    const ValueArrayConstantView values(controller.m_Values.Get());
    if (values.m_Count > 0 && values.m_ValueArray == nullptr)
        return "m_Values.m_ValueArray";
    // One counter per value type. The type test before each use keeps a type above kBoolType from
    // indexing past the five entries.
    uint32_t counts[5] = {};
    for (uint32_t i = 0; i < values.m_Count; ++i)
        if (values[i].m_Type <= kBoolType)
            ++counts[values[i].m_Type];
    // Needs the finished counts, hence a second pass: with three values of one type, their m_Index
    // may be 0 to 2, wherever they stand in the array.
    for (uint32_t i = 0; i < values.m_Count; ++i)
        if (values[i].m_Type <= kBoolType && values[i].m_Index >= counts[values[i].m_Type])
            return "m_Values.m_ValueArray.m_Index";
    // A controller without values passes with no defaults record.
    if (values.m_Count == 0)
        return nullptr;
    const ValueArray* defaults = controller.m_DefaultValues.Get();
    if (defaults == nullptr)
        return "m_DefaultValues";
    // Both tables are indexed by value type. Entry 2 has no array in the defaults: it holds 0 and
    // counts as present, so a single value of that type fails the loop below.
    const uint32_t held[5] = {defaults->m_VectorCount, defaults->m_FloatCount, 0, defaults->m_IntCount, defaults->m_BoolCount};
    const bool present[5] = {!defaults->m_VectorValues.IsNull(), !defaults->m_FloatValues.IsNull(), true, !defaults->m_IntValues.IsNull(),
                             !defaults->m_BoolValues.IsNull()};
    // The defaults may hold more slots than the values use, but not fewer: 3 counted against 2
    // held fails. A nonzero count with a null array fails even when no value uses that type.
    for (uint32_t type = 0; type < 5; ++type)
        if (held[type] < counts[type] || (held[type] > 0 && !present[type]))
            return "m_DefaultValues";
    return nullptr;
}

// Returns the part of the path after the array index, or nullptr when the layer passes. An empty
// string is a fault too, meaning the record itself is missing, so callers must test the pointer
// and not the text.
const char* FindLayerFault(const ControllerConstant& controller, uint32_t index)
{
    const HumanLayerConstant* layer = controller.m_HumanLayerArray[index].Get();
    if (layer == nullptr)
        return "";
    // Must come before the StateMachine call below, which dereferences the indexed record without
    // a check.
    if (layer->m_StateMachineIndex >= controller.m_StateMachineCount)
        return ".m_StateMachineIndex";
    const StateMachineConstant& machine = controller.StateMachine(layer->m_StateMachineIndex);
    // Guards the m_LeafInfoArray lookups, both in LayerLeafCount and in the loop at the end.
    if (layer->m_StateMachineMotionSetIndex >= machine.m_MotionSetCount)
        return ".m_StateMachineMotionSetIndex";
    if (!layer->m_SkeletonMask.IsNull() && layer->m_SkeletonMask->m_Count > 0 && layer->m_SkeletonMask->m_Data.IsNull())
        return ".m_SkeletonMask";
    // Each state's leaves select elements of the layer's clip tables.
    const uint32_t leaves = LayerLeafCount(controller, index);
    for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
    {
        const LeafInfoConstant& info = machine.m_StateConstantArray[s]->m_LeafInfoArray[layer->m_StateMachineMotionSetIndex];
        // Written as a subtraction because offset plus count could wrap round, and the first test
        // keeps the subtraction from going below zero. With 5 leaves and offset 3, a count of 2
        // passes and 3 fails.
        if (info.m_IndexOffset > leaves || info.m_Count > leaves - info.m_IndexOffset)
            return ".m_LeafInfoArray.m_IndexOffset";
    }
    return nullptr;
}

// Adds a dot only when the field has text and does not start with one. "m_MotionSetCount" at index
// 2 of "m_StateMachineArray" gives "m_StateMachineArray[2].m_MotionSetCount"; an empty field gives
// "m_StateMachineArray[2]".
std::string Indexed(const char* array, uint32_t index, const char* field)
{
    return std::string(array) + "[" + std::to_string(index) + "]" + (field[0] != 0 && field[0] != '.' ? "." : "") + field;
}
} // namespace

std::string FindControllerFault(const ControllerConstant& controller)
{
    if (controller.m_LayerCount > 0 && controller.m_HumanLayerArray.IsNull())
        return "m_HumanLayerArray";
    if (controller.m_StateMachineCount > 0 && controller.m_StateMachineArray.IsNull())
        return "m_StateMachineArray";
    if (const char* fault = FindValuesFault(controller))
        return fault;
    // Runs before the layer loop because FindLayerFault reads the machines' states and leaf
    // tables.
    for (uint32_t m = 0; m < controller.m_StateMachineCount; ++m)
    {
        const StateMachineConstant* machine = controller.m_StateMachineArray[m].Get();
        if (machine == nullptr)
            return Indexed("m_StateMachineArray", m, "");
        if (const char* fault = FindStateMachineFault(*machine))
            return Indexed("m_StateMachineArray", m, fault);
        // Each motion set is a layer playing the machine; the count sizes the animator's records,
        // and without states nothing else stored bounds it.
        if (machine->m_MotionSetCount > controller.m_LayerCount)
            return Indexed("m_StateMachineArray", m, "m_MotionSetCount");
    }
    for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
        if (const char* fault = FindLayerFault(controller, l))
            return Indexed("m_HumanLayerArray", l, fault);
    return std::string();
}

void InitializeControllerConstant(ControllerConstant&) {}

// The header only declares the Transfer templates, so the instances other sources link to have to
// come from here, where the bodies are visible.
DADARIR_CONSTANT_TRANSFERS(HumanLayerConstant)
DADARIR_CONSTANT_TRANSFERS(ControllerConstant)
} // namespace dadarir
