#pragma once

// The entry function of the animator-controller fuzz target: any bytes as the stored form of an
// AnimatorController (a damaged constant is dropped when woken, named in an error), woken, its
// IDs' names asked for; when it keeps a constant, an animator's records are made from it and a
// small avatar, freed, and each state machine is stepped through a few frames. What was read must
// write, read and write again to the same bytes. It must neither crash nor read or write outside
// its arrays.

#include <cstddef>
#include <cstdint>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/FuzzObjects.h"
#include "Fuzz/StateMachineFuzzTarget.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/ControllerConstant.h"

namespace AnimatorControllerFuzz
{
inline void MakeAndFreeRecords(const dadarir::ControllerConstant& controller)
{
    using namespace dadarir;
    memory::ChainedAllocator avatarAllocator(4096);
    const AvatarConstant& avatar = *ConstantTest::MakeSampleAvatar(avatarAllocator);
    memory::DadarirAllocator allocator(kMemAnimation);
    ControllerWorkspace* workspace = MakeControllerWorkspace(controller, avatar, allocator);
    ControllerMemory* memory = MakeControllerMemory(controller, avatar, allocator);
    LayerClipTable* clips = MakeLayerClipTable(controller, allocator);
    LayerClipMemoryTable* clipMemories = MakeLayerClipMemoryTable(controller, allocator);
    FreeLayerClipTable(clips, allocator);
    FreeLayerClipMemoryTable(clipMemories, allocator);
    FreeControllerMemory(memory, allocator);
    FreeControllerWorkspace(workspace, allocator);
    avatarAllocator.ReleaseAll();
    for (uint32_t m = 0; m < controller.m_StateMachineCount; ++m)
        StateMachineFuzz::StepMachine(controller.StateMachine(m));
}

inline int FuzzAnimatorControllerRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    AnimatorController* controller = FuzzObjects::New<AnimatorController>();
    const RecordTransferTest::Bytes written = RecordTransferTest::ReadAndWriteBack(data, size, *controller, true);
    for (const auto& [id, name] : controller->GetTOS())
        if (controller->NameOfID(id) != name)
            __builtin_trap();
    if (const dadarir::ControllerConstant* constant = controller->GetControllerConstant())
        MakeAndFreeRecords(*constant);
    RecordTransferTest::CheckWritesStably<AnimatorController>(written, true);
    FuzzObjects::Destroy(controller);
    return 0;
}
} // namespace AnimatorControllerFuzz
