// An animator's evaluation memory compacted into one block: records in field order, each pointee
// after its owner; the block copied elsewhere as bytes reads the same; damaged trees and blocks
// whose pointers leave them are refused by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/ControllerFixture.h"
#include "Runtime/Animation/Core/CountingAllocator.h"

#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/RuntimeMemory.h"
#include "Runtime/Animation/Core/SkeletonMask.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/ValueArray.h"

using namespace dadarir;
using namespace ControllerTest;

namespace
{
// An evaluation memory over the sample controller on the sample avatar, its fields given values
// that differ from their defaults.
struct MemoryTree
{
    ControllerMaker maker;
    memory::ChainedAllocator avatarAllocator{4096};
    CountingAllocator allocator;
    EvaluationMemory* memory = nullptr;
    ControllerMemory* controller = nullptr;
    SkeletonMask* mask = nullptr; // the animator's, on the last layer

    explicit MemoryTree(bool withLayers = true)
    {
        const AvatarConstant& avatar = *ConstantTest::MakeSampleAvatar(avatarAllocator);
        static ControllerConstant empty;
        const ControllerConstant& constant = withLayers ? MakeSampleController(maker) : empty;
        memory = MakeEvaluationMemory(allocator);
        controller = MakeControllerMemory(constant, avatar, allocator);
        // The two records are allocated apart and linked here; the destructor undoes the link
        // before freeing either.
        memory->m_ControllerMemory.Set(controller);
        memory->m_AvatarX.t = float4(1, 2, 3, 0);
        memory->m_PivotWeight = 0.25f;
        memory->m_FirstEval = false;
        // An empty controller has no state machines or layers to fill, and the mask stays null.
        if (!withLayers)
            return;
        StateMachineMemory& machine = *controller->m_StateMachineMemory[0];
        machine.m_CurrentStateIndex = 1;
        machine.m_TransitionTime = 0.75f;
        machine.m_InTransition = true;
        machine.State(1).m_PreviousTime = 0.5f;
        controller->m_LayerWeights[1] = 0.125f;
        controller->m_Values->m_FloatValues[1] = 7;
        // Values go into later elements of the arrays rather than the first, so a wrong stride or
        // count in the copy would show.
        BlendingState& state = controller->m_InteruptedTransitionsBlendingStateArray[2];
        state.m_Pose->m_DoFArray[51] = 0.5f;
        state.m_Pose->m_RightHandPose.m_Grab = 0.25f;
        state.m_SkeletonPose->m_X[3].t.y = 4;
        state.m_SkeletonPoseMask[3] = 9;
        state.m_BlendFactor = 0.5f;
        const SkeletonMaskElement elements[] = {{1, 1.0f}, {3, 0.5f}};
        mask = CreateSkeletonMask(2, elements, allocator);
        controller->m_LayerSkeletonMask[2].Set(mask);
    }
    ~MemoryTree()
    {
        // The mask is made by this tree and not by MakeControllerMemory, so it is unhooked and
        // destroyed separately. Clearing each link before freeing its target leaves no pointer to
        // freed memory for the next step to follow.
        if (mask != nullptr)
            controller->m_LayerSkeletonMask[2].Set(nullptr);
        DestroySkeletonMask(mask, allocator);
        memory->m_ControllerMemory.Set(nullptr);
        FreeControllerMemory(controller, allocator);
        FreeEvaluationMemory(memory, allocator);
        avatarAllocator.ReleaseAll();
    }
};

// Every record and array of the tree, depth first in field order, as (first byte, bytes).
struct Extent
{
    const char* begin;
    size_t size;
};
template<class T>
void Add(std::vector<Extent>& out, const T* first, size_t count = 1)
{
    // A null or empty array takes no bytes in a block, so it gets no entry.
    if (first != nullptr && count > 0)
        out.push_back({reinterpret_cast<const char*>(first), sizeof(T) * count});
}
// The record comes first and its arrays follow by type. Add has already skipped a null record, but
// its fields must not be read, hence the return.
void AddValues(std::vector<Extent>& out, const ValueArray* values)
{
    Add(out, values);
    if (values == nullptr)
        return;
    Add(out, values->m_BoolValues.Get(), values->m_BoolCount);
    Add(out, values->m_IntValues.Get(), values->m_IntCount);
    Add(out, values->m_FloatValues.Get(), values->m_FloatCount);
    Add(out, values->m_VectorValues.Get(), values->m_VectorCount);
}
// Spells out by hand the layout the compaction is expected to produce. It has to change together
// with the records: a new pointer field needs its entry at the matching place. The entries point
// into the given tree and are valid only while it lives.
std::vector<Extent> FieldOrder(const EvaluationMemory& memory)
{
    std::vector<Extent> out;
    Add(out, &memory);
    const ControllerMemory& c = *memory.m_ControllerMemory;
    Add(out, &c);
    // The array of pointers comes whole, then each machine with everything below it before the
    // next machine begins.
    Add(out, c.m_StateMachineMemory.Get(), c.m_StateMachineCount);
    for (uint32_t i = 0; i < c.m_StateMachineCount; ++i)
    {
        const StateMachineMemory& m = *c.m_StateMachineMemory[i];
        Add(out, &m);
        Add(out, m.m_MotionSetAutoWeightArray.Get(), m.m_MotionSetCount);
        Add(out, m.m_StateMemoryArray.Get(), m.m_StateMemoryCount);
        for (uint32_t k = 0; k < m.m_StateMemoryCount; ++k)
            Add(out, &m.State(k));
    }
    // These elements are stored in the array itself, so one entry covers them all and only what
    // they point to follows.
    Add(out, c.m_InteruptedTransitionsBlendingStateArray.Get(), c.m_HumanLayerCount);
    for (uint32_t i = 0; i < c.m_HumanLayerCount; ++i)
    {
        const BlendingState& s = c.m_InteruptedTransitionsBlendingStateArray[i];
        Add(out, s.m_Pose.Get());
        Add(out, s.m_SkeletonPose.Get());
        if (!s.m_SkeletonPose.IsNull())
            Add(out, s.m_SkeletonPose->m_X.Get(), s.m_SkeletonPose->m_Count);
        Add(out, s.m_SkeletonPoseMask.Get(), s.m_SkeletonPoseMaskCount);
        Add(out, s.m_AdditionalValueConstant.Get());
        if (!s.m_AdditionalValueConstant.IsNull())
            Add(out, s.m_AdditionalValueConstant->m_ValueArray.Get(), s.m_AdditionalValueConstant->m_Count);
        AddValues(out, s.m_AdditionalValue.Get());
        Add(out, s.m_AdditionalValueIndexArray.Get(), s.m_AdditionalValueCount);
    }
    Add(out, c.m_LayerWeights.Get(), c.m_HumanLayerCount);
    Add(out, c.m_LayerSkeletonMask.Get(), c.m_HumanLayerCount);
    // A layer without a mask has a null element, which takes room in the pointer array but adds no
    // record.
    for (uint32_t i = 0; i < c.m_HumanLayerCount; ++i)
        if (const SkeletonMask* mask = c.m_LayerSkeletonMask[i].Get())
        {
            Add(out, mask);
            Add(out, mask->m_Data.Get(), mask->m_Count);
        }
    Add(out, c.m_IsAdditionalArray.Get(), c.m_AdditionalCount);
    AddValues(out, c.m_Values.Get());
    return out;
}

struct Block
{
    EvaluationMemory* memory = nullptr;
    uint32_t size = 0;
};
} // namespace

TEST(RuntimeMemory, CompactsInFieldOrderAndReadsTheSameWhereverCopied)
{
    MemoryTree tree;
    CountingAllocator target;
    Block block;
    block.memory = CompactEvaluationMemory(*tree.memory, target, block.size);
    ASSERT_NE(block.memory, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block.memory) % 16, 0u);
    // The records are copied as bytes, so their sizes are part of the layout. A field that changes
    // one of them fails here first.
    EXPECT_EQ(sizeof(EvaluationMemory), 192u);
    EXPECT_EQ(sizeof(BlendingState), 272u);
    EXPECT_EQ(sizeof(HumanPose), 832u);

    // Each record or array starts where the one before it ends, rounded up to its alignment; the
    // last fills the block.
    const std::vector<Extent> order = FieldOrder(*block.memory);
    // Equal counts mean that no record was dropped or added on the way from the source tree.
    ASSERT_EQ(order.size(), FieldOrder(*tree.memory).size());
    const char* base = reinterpret_cast<const char*>(block.memory);
    size_t end = 0;
    for (size_t i = 0; i < order.size(); ++i)
    {
        const size_t start = size_t(order[i].begin - base);
        // The gap before a record is padding and stays under 16 bytes: after an end at 100, a
        // start from 100 to 115 passes. A start below the end would be an overlap.
        EXPECT_TRUE(start >= end && start < end + 16) << "record " << i << " at " << start << " after " << end;
        end = start + order[i].size;
    }
    // No spare bytes may follow the last record.
    EXPECT_EQ(end, block.size);

    // Moved as bytes (the original freed first), the copy holds the source's values and stays inside
    // its block; compacted again it gives the same bytes.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(block.memory);
    // Kept outside the block because the block is freed before the second compaction is compared
    // with it.
    const std::vector<uint8_t> first(bytes, bytes + block.size);
    // Aligned to 16 like the block itself, since the records keep their distances and are aligned
    // only if the new start is.
    alignas(16) static uint8_t moved[1 << 16];
    ASSERT_LE(block.size, sizeof(moved));
    std::memcpy(moved, block.memory, block.size);
    // Freeing the block before reading the copy means that a pointer still leading to the old
    // place would reach released memory instead of passing unnoticed.
    target.Deallocate(block.memory);
    EvaluationMemory& copy = *reinterpret_cast<EvaluationMemory*>(moved);
    // An empty string means no fault. With a start and a size given, the pointers are also checked
    // to stay within those bytes.
    EXPECT_EQ(FindEvaluationMemoryFault(copy, moved, block.size), "");
    const ControllerMemory& c = *copy.m_ControllerMemory;
    EXPECT_EQ(copy.m_AvatarX.t.y, 2.0f);
    EXPECT_EQ(copy.m_PivotWeight, 0.25f);
    EXPECT_FALSE(copy.m_FirstEval);
    EXPECT_EQ(c.m_StateMachineMemory[0]->m_CurrentStateIndex, 1u);
    EXPECT_EQ(c.m_StateMachineMemory[0]->m_TransitionTime, 0.75f);
    EXPECT_TRUE(c.m_StateMachineMemory[0]->m_InTransition);
    EXPECT_EQ(c.m_StateMachineMemory[0]->State(1).m_PreviousTime, 0.5f);
    EXPECT_EQ(c.m_LayerWeights[1], 0.125f);
    EXPECT_EQ(c.m_Values->m_FloatValues[1], 7.0f);
    EXPECT_TRUE(c.m_LayerSkeletonMask[0].IsNull()) << "a layer without a mask keeps a null element";
    ASSERT_FALSE(c.m_LayerSkeletonMask[2].IsNull());
    ASSERT_EQ(c.m_LayerSkeletonMask[2]->m_Count, 2u);
    EXPECT_EQ(c.m_LayerSkeletonMask[2]->m_Data[1].m_Index, 3u);
    EXPECT_EQ(c.m_LayerSkeletonMask[2]->m_Data[1].m_Weight, 0.5f);
    const BlendingState& state = c.m_InteruptedTransitionsBlendingStateArray[2];
    EXPECT_EQ(state.m_Pose->m_DoFArray[51], 0.5f);
    EXPECT_EQ(state.m_Pose->m_RightHandPose.m_Grab, 0.25f);
    EXPECT_EQ(state.m_SkeletonPose->m_X[3].t.y, 4.0f);
    EXPECT_EQ(state.m_SkeletonPoseMask[3], 9u);
    EXPECT_EQ(state.m_BlendFactor, 0.5f);
    EXPECT_EQ(state.m_AdditionalValue->m_BoolCount, tree.controller->m_InteruptedTransitionsBlendingStateArray[2].m_AdditionalValue->m_BoolCount);

    Block again;
    // The source is now the moved block instead of the scattered tree. Identical bytes show that
    // neither the source's placement nor stray padding gets into the result.
    again.memory = CompactEvaluationMemory(copy, target, again.size);
    ASSERT_EQ(again.size, block.size);
    EXPECT_EQ(std::memcmp(again.memory, first.data(), first.size()), 0);
    target.Deallocate(again.memory);
    EXPECT_EQ(target.Live(), 0);
}

TEST(RuntimeMemory, AControllerWithoutLayersHasNoLayerBlocks)
{
    MemoryTree tree(false);
    CountingAllocator target;
    Block block;
    block.memory = CompactEvaluationMemory(*tree.memory, target, block.size);
    ASSERT_NE(block.memory, nullptr);
    const ControllerMemory& c = *block.memory->m_ControllerMemory;
    // A count of 0 gives a null pointer, not a pointer to an empty array.
    EXPECT_TRUE(c.m_InteruptedTransitionsBlendingStateArray.IsNull());
    EXPECT_TRUE(c.m_LayerWeights.IsNull());
    EXPECT_TRUE(c.m_LayerSkeletonMask.IsNull());
    // The end of the last entry, measured from the start of the block, must equal the reported
    // size.
    EXPECT_EQ(block.size, FieldOrder(*block.memory).back().begin + FieldOrder(*block.memory).back().size - reinterpret_cast<const char*>(block.memory));
    target.Deallocate(block.memory);

    CountingAllocator none;
    // With failAfter at 0 the first allocation fails. The caller then gets null and a size of 0,
    // not the size left over from the call above.
    none.failAfter = 0;
    EXPECT_EQ(CompactEvaluationMemory(*tree.memory, none, block.size), nullptr);
    EXPECT_EQ(block.size, 0u);
}

TEST(RuntimeMemory, DamagedTreesAndBlocksAreRefusedByName)
{
    struct Case
    {
        const char* fault;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*damage)(ControllerMemory&);
    };
    // Each entry clears one pointer whose count says it should lead somewhere. Arrays inside a
    // value record are reported with their owner's field in front, which tells
    // m_AdditionalValue.m_BoolValues from the same array in m_Values.
    const Case cases[] = {
        {"m_StateMachineMemory", [](ControllerMemory& c) { c.m_StateMachineMemory[1].Set(nullptr); }},
        {"m_StateMemoryArray", [](ControllerMemory& c) { c.m_StateMachineMemory[0]->m_StateMemoryArray[0].Set(nullptr); }},
        {"m_MotionSetAutoWeightArray", [](ControllerMemory& c) { c.m_StateMachineMemory[0]->m_MotionSetAutoWeightArray.Set(nullptr); }},
        {"m_LayerWeights", [](ControllerMemory& c) { c.m_LayerWeights.Set(nullptr); }},
        {"m_SkeletonPoseMask", [](ControllerMemory& c) { c.m_InteruptedTransitionsBlendingStateArray[1].m_SkeletonPoseMask.Set(nullptr); }},
        {"m_AdditionalValue.m_BoolValues", [](ControllerMemory& c) { c.m_InteruptedTransitionsBlendingStateArray[0].m_AdditionalValue->m_BoolValues.Set(nullptr); }},
        {"m_Values.m_FloatValues", [](ControllerMemory& c) { c.m_Values->m_FloatValues.Set(nullptr); }},
        {"m_IsAdditionalArray", [](ControllerMemory& c) { c.m_IsAdditionalArray.Set(nullptr); }},
    };
    for (const Case& test : cases)
    {
        MemoryTree tree;
        CountingAllocator target;
        Block block;
        // The damage is done to a compacted copy, so the tree stays whole for its destructor to
        // free.
        block.memory = CompactEvaluationMemory(*tree.memory, target, block.size);
        ASSERT_NE(block.memory, nullptr);
        test.damage(*block.memory->m_ControllerMemory);
        // Without a start and size, the walk looks for broken pointers but has no block to hold
        // them to.
        EXPECT_EQ(FindEvaluationMemoryFault(*block.memory), test.fault);
        Block refused;
        // A refused tree must give null and a size of 0, and the live count below shows that
        // nothing stays allocated.
        EXPECT_EQ(CompactEvaluationMemory(*block.memory, target, refused.size), nullptr) << test.fault;
        EXPECT_EQ(refused.size, 0u);
        target.Deallocate(block.memory);
        EXPECT_EQ(target.Live(), 0) << test.fault;
    }

    // A block whose pointer leads out of it, or cut short, or misaligned.
    MemoryTree tree;
    CountingAllocator target;
    Block block;
    block.memory = CompactEvaluationMemory(*tree.memory, target, block.size);
    ASSERT_NE(block.memory, nullptr);
    EXPECT_EQ(FindEvaluationMemoryFault(*block.memory, block.memory, block.size), "");
    // The float values of m_Values are the last array in this block, so taking 4 bytes off the end
    // leaves their last element outside.
    EXPECT_EQ(FindEvaluationMemoryFault(*block.memory, block.memory, block.size - 4), "m_Values.m_FloatValues");
    ControllerMemory& c = *block.memory->m_ControllerMemory;
    // Adding the whole size moves the target past the end of the block.
    c.m_LayerWeights.offset += block.size;
    EXPECT_EQ(FindEvaluationMemoryFault(*block.memory, block.memory, block.size), "m_LayerWeights");
    // Takes back the size just added and 2 bytes more. The pointer is now inside the block, but 2
    // bytes off the alignment a float needs.
    c.m_LayerWeights.offset -= block.size + 2;
    EXPECT_EQ(FindEvaluationMemoryFault(*block.memory, block.memory, block.size), "m_LayerWeights");
    // Restores the correct offset, so that the next check meets only the fault in
    // m_ControllerMemory. That one is left damaged, so it has to be the last; the block is then
    // freed as plain memory.
    c.m_LayerWeights.offset += 2;
    block.memory->m_ControllerMemory.offset = -64;
    EXPECT_EQ(FindEvaluationMemoryFault(*block.memory, block.memory, block.size), "m_ControllerMemory");
    target.Deallocate(block.memory);
}
