// The controller's constant (its stream, type tree and blob forms, the check naming a damaged
// field) and the per-animator records made from it and an avatar: sizes, initial values, and
// every make and free balanced under a counting allocator, also when memory runs out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/ControllerFixture.h"
#include "Runtime/Animation/Core/CountingAllocator.h"

#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/ControllerEvaluation.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/ValueArray.h"

using namespace dadarir;
using namespace ControllerTest;

// Builds a small controller with ControllerMaker and follows it through its two uses. As a
// constant it goes to a stream, back into a Holder and on to a relocated copy; FindControllerFault
// must accept it at these stages and name the field once one is damaged. Paired with an avatar it
// yields the Records, whose sizes and starting values are checked and which EvaluateStateMachines
// then steps. Records come from a CountingAllocator and go back to it before Live() is read, while
// the avatar has its own ChainedAllocator, released last, so that it never enters the balance.
TEST(ControllerConstant, StreamsRoundTripCompactsAndChecks)
{
    using ConstantTest::Holder;
    ControllerMaker maker;
    Holder<ControllerConstant> source;
    source.record = &MakeSampleController(maker);
    ASSERT_EQ(FindControllerFault(*source.record), "");
    const auto stream = source.Write();
    EXPECT_EQ(stream.size() % 4, 0u);
    // The constant was built by the maker and only lent to the holder for writing, so the holder
    // lets go of it here.
    source.record = nullptr;

    Holder<ControllerConstant> read;
    size_t consumed = 0;
    ASSERT_TRUE(read.Read(stream, &consumed));
    EXPECT_EQ(consumed, stream.size());
    // Equal bytes alone would miss a field that both reading and writing skip, which is why single
    // fields are compared with the sample's values below.
    EXPECT_EQ(read.Write(), stream);
    const ControllerConstant& controller = read.Get();
    ASSERT_EQ(FindControllerFault(controller), "");
    ASSERT_EQ(controller.m_LayerCount, 3u);
    EXPECT_EQ(controller.Layer(1).m_StateMachineMotionSetIndex, 1u);
    EXPECT_EQ(controller.Layer(1).m_DefaultWeight, 0.5f);
    EXPECT_TRUE(controller.Layer(1).m_SyncedLayerAffectsTiming);
    EXPECT_TRUE(controller.Layer(0).m_IKPass);
    EXPECT_EQ(controller.Layer(0).m_BodyMask, HumanPoseMask::Full());
    ASSERT_FALSE(controller.Layer(2).m_SkeletonMask.IsNull());
    EXPECT_EQ(controller.Layer(2).m_SkeletonMask->m_Data[0].m_Index, 1u);
    EXPECT_EQ(controller.m_DefaultValues->m_FloatValues[1], 1.5f);
    // The leaf count of a layer covers the states of its machine together: 3 for layer 0, and 1
    // for layer 2, which plays the other machine.
    EXPECT_EQ(LayerLeafCount(controller, 0), 3u);
    EXPECT_EQ(LayerLeafCount(controller, 2), 1u);

    // Writing the copy can give the same bytes only if its nested pointers still lead to the
    // layers, masks, machines and values after the move.
    const ConstantTest::RelocatedCopy<ControllerConstant> moved(read.Get());
    ASSERT_NE(moved.Get(), nullptr);
    {
        Holder<ControllerConstant> again;
        again.record = moved.Get();
        EXPECT_EQ(again.Write(), stream) << "the relocated block is the same constant";
        EXPECT_EQ(FindControllerFault(*again.record), "");
        // The block belongs to `moved`, so the holder gives it up before its scope ends.
        again.record = nullptr;
    }

    // Nodes are looked up as "type name" text anywhere in the tree, so this pins that they are
    // present but not their order or depth.
    const std::string tree = read.TypeTreeText();
    for (const char* node : {"ControllerConstant Base", "HumanLayerConstant data", "HumanPoseMask m_BodyMask", "SkeletonMask data",
                             "StateMachineConstant data", "ValueArrayConstant data", "ValueArray data"})
        EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
}

TEST(ControllerConstant, StreamCountsBeyondTheBytesAreRefused)
{
    ControllerMaker maker;
    ConstantTest::Holder<ControllerConstant> source;
    source.record = &MakeSampleController(maker);
    auto stream = source.Write();
    source.record = nullptr;
    // The layer count, first in the stream, claims more layers than the bytes hold.
    stream[0] = 0xFF;
    // With the low byte first, the count 3 turns into 0xFFFF, or 65535 layers, far more than the
    // rest of the stream can fill.
    stream[1] = 0xFF;
    ConstantTest::Holder<ControllerConstant> read;
    EXPECT_FALSE(read.Read(stream));
    // A refused read must leave the count at 0, or a later walk over the layers would follow
    // entries that were never filled.
    EXPECT_EQ(read.Get().m_LayerCount, 0u);
}

TEST(ControllerConstant, FaultsNameTheField)
{
    // The damage gets the maker as well as the constant, because nested parts such as a state or
    // the value table are easier to reach through the maker's own pointers.
    struct Case
    {
        std::function<void(ControllerMaker&, ControllerConstant&)> damage;
        const char* field;
    };
    // Each case breaks one rule of a sound controller, often by one step past the end. There are
    // two machines, so machine index 2 is out of range; layer 2 plays machine 1, which has a
    // single motion set, so motion set 1 is too; with two floats, float index 2 is as well. The
    // expected text carries the layer or machine number, but no number for a state, leaf or value
    // entry.
    const Case cases[] = {
        {[](ControllerMaker&, ControllerConstant& c) { c.m_HumanLayerArray[1]->m_StateMachineIndex = 2; }, "m_HumanLayerArray[1].m_StateMachineIndex"},
        {[](ControllerMaker&, ControllerConstant& c) { c.m_HumanLayerArray[2]->m_StateMachineMotionSetIndex = 1; },
         "m_HumanLayerArray[2].m_StateMachineMotionSetIndex"},
        {[](ControllerMaker&, ControllerConstant& c) { c.m_HumanLayerArray[0].Set(nullptr); }, "m_HumanLayerArray[0]"},
        {[](ControllerMaker&, ControllerConstant& c) { c.m_HumanLayerArray[2]->m_SkeletonMask->m_Data.Set(nullptr); }, "m_HumanLayerArray[2].m_SkeletonMask"},
        {[](ControllerMaker& m, ControllerConstant&) { m.machines[0]->m_StateConstantArray[1]->m_LeafInfoArray[1].m_IndexOffset = 3; },
         "m_HumanLayerArray[1].m_LeafInfoArray.m_IndexOffset"},
        {[](ControllerMaker& m, ControllerConstant&) { m.machines[1]->m_DefaultState = 1; }, "m_StateMachineArray[1].m_DefaultState"},
        {[](ControllerMaker& m, ControllerConstant&) { m.machines[0]->m_StateConstantArray[0]->m_TransitionConstantArray[0]->m_DestinationState = 2; },
         "m_StateMachineArray[0].m_DestinationState"},
        {[](ControllerMaker&, ControllerConstant& c) { c.m_StateMachineArray[0].Set(nullptr); }, "m_StateMachineArray[0]"},
        {[](ControllerMaker& m, ControllerConstant&) { m.values->m_ValueArray[3].m_Index = 2; }, "m_Values.m_ValueArray.m_Index"},
        {[](ControllerMaker& m, ControllerConstant&) { m.defaults->m_FloatCount = 1; }, "m_DefaultValues"},
        {[](ControllerMaker&, ControllerConstant& c) { c.m_DefaultValues.Set(nullptr); }, "m_DefaultValues"},
        {[](ControllerMaker&, ControllerConstant& c) { c.m_StateMachineCount = 0; }, "m_HumanLayerArray[0].m_StateMachineIndex"},
        // A machine with no states claiming more motion sets than there are layers (a damaged
        // count once sized gigabytes of records).
        {[](ControllerMaker& m, ControllerConstant&) {
             // Without states there are no leaf tables to hold the motion set count against, so
             // the number of layers is the bound that has to catch it.
             m.machines[1]->m_StateConstantCount = 0;
             m.machines[1]->m_MotionSetCount = 0x60000000;
         },
         "m_StateMachineArray[1].m_MotionSetCount"},
    };
    for (const Case& c : cases)
    {
        // Damage is done in place, so each case starts from a newly built controller and can't
        // inherit the fault of the one before.
        ControllerMaker maker;
        ControllerConstant& controller = MakeSampleController(maker);
        c.damage(maker, controller);
        EXPECT_EQ(FindControllerFault(controller), c.field);
    }
    ControllerConstant empty;
    EXPECT_EQ(FindControllerFault(empty), "") << "a new constant has nothing to play and nothing wrong";
}

TEST(ControllerRecords, MakeSizesFromTheConstantsWithTheirInitialValues)
{
    ControllerMaker maker;
    const ControllerConstant& controller = MakeSampleController(maker);
    // The avatar lives in a separate allocator, which keeps its blocks out of the count that must
    // return to zero.
    memory::ChainedAllocator avatarAllocator(4096);
    const AvatarConstant& avatar = *ConstantTest::MakeSampleAvatar(avatarAllocator);
    CountingAllocator allocator;
    Records records(controller, avatar, allocator);
    ASSERT_TRUE(records.All());

    // These starting values are all nonzero, so records that were merely zero-filled would fail
    // here. For the rotation, w = 1 with the other parts 0 is the identity, while four zeros are
    // no rotation at all.
    EXPECT_EQ(records.input->m_TargetIndex, -1);
    EXPECT_EQ(records.input->m_TargetNormalizedTime, 1.0f);
    EXPECT_EQ(records.input->m_FeetPivotActive, 1.0f);
    EXPECT_EQ(records.memory->m_PivotWeight, 0.5f);
    EXPECT_TRUE(records.memory->m_FirstEval);
    EXPECT_EQ(records.memory->m_AvatarX.q.w, 1.0f);

    const EvaluationWorkspace& workspace = *records.workspace;
    // The skeleton poses take 4 nodes and the human pose 3, so a make that mixed up the two
    // skeletons would show.
    EXPECT_EQ(workspace.m_WorkPose->m_Count, 4u);
    EXPECT_EQ(workspace.m_NodeCount, 4u);
    ASSERT_NE(workspace.m_HumanLocalPose, nullptr);
    EXPECT_EQ(workspace.m_HumanLocalPose->m_Count, 3u);
    EXPECT_EQ(records.output->m_SkeletonPose->m_Count, 4u);
    EXPECT_EQ(records.output->m_HumanPose.m_RootX.q.w, 1.0f);

    const ControllerWorkspace& w = *records.controllerWorkspace;
    EXPECT_EQ(w.m_LeafCapacity, 4u) << "two leaves at once in a state's tree, twice for the next state";
    // One pose and one motion transform per leaf slot; looking at the last slot, 3, shows that the
    // set-up reaches the end of the arrays.
    EXPECT_EQ(w.m_MotionBlendWorkspace->m_Count, 4u);
    EXPECT_EQ(w.m_MotionBlendWorkspace->m_SkeletonPoses[3]->m_Count, 4u);
    EXPECT_EQ(w.m_MotionBlendWorkspace->m_MotionX[3].s.x, 1.0f);
    // The workspace takes the larger of the machines' motion set counts, not their sum: machine 0
    // has two and machine 1 has one, which gives 2.
    EXPECT_EQ(w.m_MotionSetCount, 2u);
    EXPECT_EQ(w.m_StateMachineOutput[0]->m_LeafCapacity, 4u);
    // Clip outputs follow the leaves of the whole layer (3 and 1), unlike the capacity of 4 above,
    // which covers only the leaves that play at once.
    EXPECT_EQ(w.m_LayerClipOutputs[0].m_Count, 3u);
    EXPECT_EQ(w.m_LayerClipOutputs[2].m_Count, 1u);
    EXPECT_EQ(w.m_Values->m_FloatCount, 2u);

    // Layers 0 and 1 share machine 0, so both have its 3 leaves; layer 2 has the single leaf of
    // machine 1.
    const uint32_t leaves[] = {3, 3, 1};
    for (uint32_t i = 0; i < 3; ++i)
    {
        // This has to be an ASSERT, because the loop below indexes m_Clips up to the expected
        // count and would run past a shorter array.
        ASSERT_EQ(records.clips->m_Layers[i].m_Count, leaves[i]);
        EXPECT_EQ(records.clipMemories->m_Layers[i].m_Count, leaves[i]);
        for (uint32_t k = 0; k < leaves[i]; ++k)
            EXPECT_EQ(records.clips->m_Layers[i].m_Clips[k].m_Clip, nullptr);
    }

    const ControllerMemory& memory = *records.controllerMemory;
    // The two weights differ, so a make that gave all layers the same weight would fail.
    EXPECT_EQ(memory.m_LayerWeights[0], 1.0f);
    EXPECT_EQ(memory.m_LayerWeights[2], 0.5f);
    EXPECT_EQ(memory.m_Values->m_FloatValues[0], 0.5f) << "the defaults";
    EXPECT_EQ(memory.m_Values->m_FloatValues[1], 1.5f);
    // There is one mark per value entry of any type, 4 in all, and not one per float, of which
    // there are 2.
    EXPECT_EQ(memory.m_AdditionalCount, 4u);
    EXPECT_FALSE(memory.m_IsAdditionalArray[3]);
    // The constant does have a skeleton mask for layer 2, yet the slot in the memory starts out
    // null; the two are separate.
    EXPECT_TRUE(memory.m_LayerSkeletonMask[2].IsNull());
    EXPECT_EQ(memory.m_StateMachineMemory[1]->m_StateMemoryCount, 1u);
    // The snapshot of an interrupted transition has a pose, a pose mask and a value set of its
    // own, sized like the live ones: 4 nodes and 4 value entries, one of them the bool.
    const BlendingState& snapshot = memory.m_InteruptedTransitionsBlendingStateArray[1];
    EXPECT_EQ(snapshot.m_SkeletonPoseMaskCount, 4u);
    EXPECT_EQ(snapshot.m_SkeletonPose->m_Count, 4u);
    EXPECT_EQ(snapshot.m_AdditionalValueCount, 4u);
    EXPECT_EQ(snapshot.m_AdditionalValue->m_BoolCount, 1u);
    EXPECT_EQ(snapshot.m_DX.q.w, 1.0f);
    EXPECT_EQ(snapshot.m_GravityWeight, 0.0f);

    // Free takes the allocator the records were made with; with any other one, the balance read
    // next would not come to zero.
    records.Free(allocator);
    EXPECT_EQ(allocator.Live(), 0);
    avatarAllocator.ReleaseAll();
}

TEST(ControllerRecords, EdgeShapesOfTheConstants)
{
    memory::ChainedAllocator avatarAllocator(4096);
    // Not const, because the second block below takes the human part away. It isn't put back, so
    // the third block runs on the generic avatar too, and the order of the blocks matters.
    AvatarConstant& avatar = *ConstantTest::MakeSampleAvatar(avatarAllocator);
    // Shared by the three blocks, so the one check at the end covers them together.
    CountingAllocator allocator;
    {
        // No blend trees of more than one clip: still two slots. A machine without states: no
        // clip-table elements.
        ControllerMaker maker;
        maker.Parameters({});
        maker.Machine({{0}});
        maker.Machine({});
        maker.Layer(0, 0, 1);
        maker.Layer(1, 0, 1);
        const ControllerConstant& controller = maker.Finish();
        ASSERT_EQ(FindControllerFault(controller), "");
        // One leaf at most in a tree, doubled for the state being blended to, gives 2.
        EXPECT_EQ(ControllerLeafCapacity(controller), 2u);
        Records records(controller, avatar, allocator);
        ASSERT_TRUE(records.All());
        EXPECT_EQ(records.clips->m_Layers[1].m_Count, 0u);
        // An array with no elements is a null pointer and not an empty block, so code walking
        // these tables must go by the count before it touches the pointer.
        EXPECT_EQ(records.clips->m_Layers[1].m_Clips, nullptr);
        EXPECT_EQ(records.clipMemories->m_Layers[1].m_Memories, nullptr);
        EXPECT_EQ(records.controllerWorkspace->m_LayerClipOutputs[1].m_Outputs, nullptr);
        EXPECT_EQ(records.controllerMemory->m_IsAdditionalArray.Get(), nullptr) << "no values: no arrays";
        EXPECT_EQ(records.controllerWorkspace->m_ValueWeights, nullptr);
        records.Free(allocator);
    }
    {
        // A generic avatar: no human poses.
        avatar.m_Human.Set(nullptr);
        ControllerMaker maker;
        const ControllerConstant& controller = MakeSampleController(maker);
        Records records(controller, avatar, allocator);
        ASSERT_TRUE(records.All());
        // The make still succeeds without the human part, so a null human pose is a regular state
        // that users of the workspace have to test for.
        EXPECT_EQ(records.workspace->m_HumanLocalPose, nullptr);
        EXPECT_EQ(records.workspace->m_HumanGlobalPose, nullptr);
        EXPECT_EQ(records.workspace->m_HumanScratchPose, nullptr);
        records.Free(allocator);
    }
    {
        // A new constant: nothing to play.
        ControllerConstant empty;
        Records records(empty, avatar, allocator);
        // Even with nothing to play the records themselves must exist; only the arrays inside them
        // are null.
        ASSERT_TRUE(records.All());
        EXPECT_EQ(records.controllerMemory->m_StateMachineMemory.Get(), nullptr);
        EXPECT_EQ(records.clips->m_Layers, nullptr);
        records.Free(allocator);
    }
    EXPECT_EQ(allocator.Live(), 0);
    avatarAllocator.ReleaseAll();
}

TEST(ControllerRecords, AMakeOutOfMemoryFreesWhatItMade)
{
    ControllerMaker maker;
    const ControllerConstant& controller = MakeSampleController(maker);
    memory::ChainedAllocator avatarAllocator(4096);
    const AvatarConstant& avatar = *ConstantTest::MakeSampleAvatar(avatarAllocator);
    // Pointers pass as void* so that makes of different types fit in one table. The compiler can't
    // check the match, so each free must cast back to the very type its make returned.
    struct Pair
    {
        std::function<void*(memory::Allocator&)> make;
        std::function<void(void*, memory::Allocator&)> free;
    };
    // The makes that need the avatar or controller capture them by reference, so both must outlive
    // the table. The position in the table is the index printed on failure.
    const Pair pairs[] = {
        {[](memory::Allocator& a) -> void* { return MakeEvaluationMemory(a); },
         [](void* r, memory::Allocator& a) { FreeEvaluationMemory(static_cast<EvaluationMemory*>(r), a); }},
        {[](memory::Allocator& a) -> void* { return MakeEvaluationInput(a); },
         [](void* r, memory::Allocator& a) { FreeEvaluationInput(static_cast<EvaluationInput*>(r), a); }},
        {[&](memory::Allocator& a) -> void* { return MakeEvaluationWorkspace(avatar, a); },
         [](void* r, memory::Allocator& a) { FreeEvaluationWorkspace(static_cast<EvaluationWorkspace*>(r), a); }},
        {[&](memory::Allocator& a) -> void* { return MakeEvaluationOutput(avatar, a); },
         [](void* r, memory::Allocator& a) { FreeEvaluationOutput(static_cast<EvaluationOutput*>(r), a); }},
        {[&](memory::Allocator& a) -> void* { return MakeControllerWorkspace(controller, avatar, a); },
         [](void* r, memory::Allocator& a) { FreeControllerWorkspace(static_cast<ControllerWorkspace*>(r), a); }},
        {[&](memory::Allocator& a) -> void* { return MakeControllerMemory(controller, avatar, a); },
         [](void* r, memory::Allocator& a) { FreeControllerMemory(static_cast<ControllerMemory*>(r), a); }},
        {[&](memory::Allocator& a) -> void* { return MakeLayerClipTable(controller, a); },
         [](void* r, memory::Allocator& a) { FreeLayerClipTable(static_cast<LayerClipTable*>(r), a); }},
        {[&](memory::Allocator& a) -> void* { return MakeLayerClipMemoryTable(controller, a); },
         [](void* r, memory::Allocator& a) { FreeLayerClipMemoryTable(static_cast<LayerClipMemoryTable*>(r), a); }},
        {[&](memory::Allocator& a) -> void* { return MakeMotionBlendWorkspace(3, avatar, a); },
         [](void* r, memory::Allocator& a) { FreeMotionBlendWorkspace(static_cast<MotionBlendWorkspace*>(r), a); }},
    };
    int index = 0;
    for (const Pair& pair : pairs)
    {
        // This first run has no limit and tells how many allocations the make needs.
        CountingAllocator whole;
        void* made = pair.make(whole);
        ASSERT_NE(made, nullptr) << index;
        const int needed = whole.allocations;
        pair.free(made, whole);
        // Freeing null has to be harmless and must not upset the count.
        pair.free(nullptr, whole);
        EXPECT_EQ(whole.Live(), 0) << index;
        // Lets each allocation of the make be the first to fail. For a make of 3 allocations,
        // failAfter runs through 0, 1 and 2; at 3 it would succeed, so the loop stops before that.
        for (int failAfter = 0; failAfter < needed; ++failAfter)
        {
            // A new allocator per run, since failAfter counts down to 0 and stays there: after the
            // first refusal all further requests fail as well.
            CountingAllocator short_;
            short_.failAfter = failAfter;
            EXPECT_EQ(pair.make(short_), nullptr) << index << " failing after " << failAfter;
            // The caller gets null and so has nothing to free; the make itself must give back the
            // parts it had already obtained.
            EXPECT_EQ(short_.Live(), 0) << index << " failing after " << failAfter;
        }
        ++index;
    }
    avatarAllocator.ReleaseAll();
}

TEST(ControllerEvaluation, StateMachinesStepWithTheirMotionSetWeights)
{
    // The timing flag and the weight belong to layer 1, the IK flag to the single state of machine
    // 1; expectedSetWeight is what motion set 1 should end up with.
    struct Case
    {
        const char* name;
        bool timing;
        float upperWeight;
        bool ikOnFeet;
        float expectedSetWeight;
    };
    const Case cases[] = {
        {"a synced layer affecting timing weighs its layer weight", true, 0.25f, false, 0.25f},
        {"a synced layer not affecting timing weighs 0", false, 0.25f, false, 0.0f},
        {"a state asking for IK on feet sets the flag", true, 1.0f, true, 1.0f},
    };
    memory::ChainedAllocator avatarAllocator(4096);
    const AvatarConstant& avatar = *ConstantTest::MakeSampleAvatar(avatarAllocator);
    for (const Case& c : cases)
    {
        ControllerMaker maker;
        ControllerConstant& controller = MakeSampleController(maker);
        maker.layers[1]->m_SyncedLayerAffectsTiming = c.timing;
        maker.machines[1]->m_StateConstantArray[0]->m_IKOnFeet = c.ikOnFeet;
        CountingAllocator allocator;
        Records records(controller, avatar, allocator);
        ASSERT_TRUE(records.All());
        // Records makes its parts separately, and evaluation finds the controller's memory and
        // workspace through these two links. Without them the call would have nothing to step.
        records.memory->m_ControllerMemory.Set(records.controllerMemory);
        records.workspace->m_ControllerWorkspace = records.controllerWorkspace;
        // Replaces the default weight of 0.5, so that the expected result can only come from the
        // memory and not from the constant.
        records.controllerMemory->m_LayerWeights[1] = c.upperWeight;
        records.controllerWorkspace->m_MotionSetWeights[1] = 9; // overwritten: a layer plays motion set 1
        // A time step and a forced time are given together to show which machine obeys which: a
        // forced machine 1 would read 0.7 and not 0.25.
        records.input->m_DeltaTime = 0.25f;
        records.input->m_ForceStateTime = true;
        records.input->m_ForcedStateTime = 0.7f;
        EvaluateStateMachines(&controller, *records.input, *records.memory, *records.workspace);
        const ControllerWorkspace& w = *records.controllerWorkspace;
        // Motion set 0 keeps the full weight of 1, whatever the synced layer weighs.
        EXPECT_EQ(w.m_MotionSetWeights[0], 1.0f) << c.name;
        EXPECT_EQ(w.m_MotionSetWeights[1], c.expectedSetWeight) << c.name;
        EXPECT_EQ(records.workspace->m_IKOnFeet, c.ikOnFeet) << c.name;
        EXPECT_FLOAT_EQ(w.m_StateMachineOutput[0]->m_Left.m_NormalizedTime, 0.7f) << "machine 0 takes the forced time";
        EXPECT_FLOAT_EQ(w.m_StateMachineOutput[1]->m_Left.m_NormalizedTime, 0.25f) << "machine 1 runs by the clock";
        EXPECT_EQ(w.m_StateMachineOutput[1]->m_Left.m_MotionSetLeaves[0].m_LeafCount, 1u);
        records.Free(allocator);
        EXPECT_EQ(allocator.Live(), 0);
    }
    // Without a controller or its records nothing runs.
    EvaluationInput input;
    EvaluationMemory memory;
    EvaluationWorkspace workspace;
    // Raised beforehand to show that the call lowers the flag even when it has no controller to
    // step, so a value from an earlier evaluation can't linger.
    workspace.m_IKOnFeet = true;
    EvaluateStateMachines(nullptr, input, memory, workspace);
    EXPECT_FALSE(workspace.m_IKOnFeet);
    avatarAllocator.ReleaseAll();
}

TEST(ControllerEvaluation, ResetAdditionalValuesTakesTheDefaultsOfMarkedFloats)
{
    ControllerMaker maker;
    const ControllerConstant& controller = MakeSampleController(maker);
    CountingAllocator allocator;
    // The array is laid out from the same value table that the reset reads, so an entry's index
    // leads to the same slot in both.
    ValueArray* values = MakeValueArray(controller.m_Values.Get(), allocator);
    struct Case
    {
        // One mark per entry, not per float: Curve is entry 3 but float 1, so marking entry 3 must
        // change m_FloatValues[1].
        bool marks[4];
        float speed, curve;
        bool wave;
    };
    // Entries: Speed (float 0), Wave (bool), Count (int), Curve (float 1); defaults 0.5 and 1.5.
    const Case cases[] = {
        {{false, false, false, true}, 5, 1.5f, true},
        {{true, true, true, false}, 0.5f, 6, true},
        {{false, false, false, false}, 5, 6, true},
    };
    for (const Case& c : cases)
    {
        // The reset writes in place, so the values are set anew for each case, with floats that
        // differ from their defaults.
        values->m_FloatValues[0] = 5;
        values->m_FloatValues[1] = 6;
        values->m_BoolValues[0] = true;
        values->m_IntValues[0] = 4;
        // In the first case only Curve is marked: it goes from 6 to 1.5 and Speed stays 5. In the
        // second Speed goes from 5 to 0.5, while Wave and Count keep their values although they
        // are marked.
        ResetAdditionalValues(*values, controller.m_Values.Get(), *controller.m_DefaultValues, c.marks);
        EXPECT_EQ(values->m_FloatValues[0], c.speed);
        EXPECT_EQ(values->m_FloatValues[1], c.curve);
        EXPECT_EQ(values->m_BoolValues[0], c.wave) << "only floats are reset";
        EXPECT_EQ(values->m_IntValues[0], 4);
    }
    FreeValueArray(values, allocator);
    EXPECT_EQ(allocator.Live(), 0);
}
