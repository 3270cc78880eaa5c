#pragma once

// The entry function of the state-machine fuzz target: any bytes as the stream form of a state
// machine constant with its states, transitions, conditions, leaf tables and blend trees. What
// reads inside the bytes writes, reads and writes again to the same bytes; what passes the checks
// gets its runtime records and is stepped through a few frames under parameters of every type
// named by its conditions and trees. It must neither crash nor read or write outside its arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Core/BlendTree.h"
#include "Runtime/Animation/Core/ConstantHolder.h"
#include "Runtime/Animation/Core/DadarirAllocator.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace StateMachineFuzz
{
// A parameter for every ID the machine's conditions and trees name, the types in turn.
inline std::vector<dadarir::ValueConstant> ParametersOf(const dadarir::StateMachineConstant& machine)
{
    using namespace dadarir;
    std::vector<ValueConstant> layout;
    uint32_t slots[5] = {};
    auto add = [&](uint32_t id) {
        static const uint32_t kTypes[] = {kFloatType, kIntType, kBoolType, kVectorType};
        ValueConstant entry;
        entry.m_ID = id;
        entry.m_Type = kTypes[layout.size() % 4];
        entry.m_Index = slots[entry.m_Type]++;
        layout.push_back(entry);
    };
    auto addTransition = [&](const TransitionConstant& t) {
        for (uint32_t c = 0; c < t.m_ConditionConstantCount; ++c)
            add(t.m_ConditionConstantArray[c]->m_EventID);
    };
    for (uint32_t t = 0; t < machine.m_AnyStateTransitionConstantCount; ++t)
        addTransition(*machine.m_AnyStateTransitionConstantArray[t]);
    for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
    {
        const StateConstant& state = *machine.m_StateConstantArray[s];
        for (uint32_t t = 0; t < state.m_TransitionConstantCount; ++t)
            addTransition(*state.m_TransitionConstantArray[t]);
        for (uint32_t b = 0; b < state.m_BlendTreeCount; ++b)
            if (const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[b].Get())
            {
                const ValueArrayConstantView events(tree->m_BlendEventArrayConstant.Get());
                for (uint32_t e = 0; e < events.m_Count; ++e)
                    add(events[e].m_ID);
            }
    }
    return layout;
}

inline void StepMachine(const dadarir::StateMachineConstant& machine)
{
    using namespace dadarir;
    uint32_t leafCapacity = 2;
    for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
    {
        const StateConstant& state = *machine.m_StateConstantArray[s];
        for (uint32_t b = 0; b < state.m_BlendTreeCount; ++b)
            if (const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[b].Get())
                leafCapacity = std::max(leafCapacity, 2 * MaxBlendedLeafCount(*tree));
    }
    const std::vector<ValueConstant> layout = ParametersOf(machine);
    const ValueArrayConstantView view(layout.data(), uint32_t(layout.size()));
    memory::DadarirAllocator allocator(kMemAnimation);
    ValueArray* values = MakeValueArray(view, allocator);
    StateMachineMemory* memory = MakeStateMachineMemory(machine, allocator);
    StateMachineWorkspace* workspace = MakeStateMachineWorkspace(machine, leafCapacity, allocator);
    StateMachineOutput* output = MakeStateMachineOutput(machine, leafCapacity, allocator);
    std::vector<float> motionSetWeights(machine.m_MotionSetCount, 0.5f);
    if (values != nullptr && memory != nullptr && workspace != nullptr && output != nullptr)
    {
        workspace->m_ValuesConstant = view;
        StateMachineInput input;
        input.m_Values = values;
        input.m_MotionSetWeightArray = motionSetWeights.empty() ? nullptr : motionSetWeights.data();
        for (int frame = 0; frame < 8; ++frame)
        {
            for (uint32_t i = 0; i < values->m_FloatCount; ++i)
                values->m_FloatValues[i] = float(frame) * 0.25f - 0.5f;
            for (uint32_t i = 0; i < values->m_IntCount; ++i)
                values->m_IntValues[i] = frame % 3;
            for (uint32_t i = 0; i < values->m_BoolCount; ++i)
                values->m_BoolValues[i] = frame % 2 == 1;
            input.m_DeltaTime = frame == 3 ? 0 : 0.1f;
            input.m_HasForcedNormalizedTime = frame == 5;
            input.m_ForcedNormalizedTime = 0.95f;
            StepStateMachine(machine, input, *output, *memory, *workspace);
        }
    }
    FreeStateMachineOutput(output, allocator);
    FreeStateMachineWorkspace(workspace, allocator);
    FreeStateMachineMemory(memory, allocator);
    FreeValueArray(values, allocator);
}

inline int FuzzStateMachineConstantRead(const uint8_t* data, size_t size)
{
    ConstantTest::Holder<dadarir::StateMachineConstant> read;
    if (!read.Read(RecordTransferTest::Bytes(data, data + size)))
        return 0;
    const RecordTransferTest::Bytes written = read.Write();
    ConstantTest::Holder<dadarir::StateMachineConstant> again;
    if (!again.Read(written) || again.Write() != written)
        __builtin_trap();
    // A machine's motion sets are its controller's layers, which bound their count; a machine read
    // alone has no layers, so it is stepped with as many as a controller could give it.
    constexpr uint32_t kMostLayers = 64;
    if (dadarir::FindStateMachineFault(read.Get()) == nullptr && read.Get().m_MotionSetCount <= kMostLayers)
        StepMachine(read.Get());
    return 0;
}
} // namespace StateMachineFuzz
