#pragma once

// The entry function of the Animator fuzz target: any bytes as the stored form of an Animator,
// read without a game object and woken as a load wakes it; its avatar and controller references
// resolved with their class checks (an object of another class is none), its runtime state made
// (which stops without an avatar or a game object), every culling mode set, and the result
// written; what was written must read, wake and write again to the same bytes. It must neither
// crash nor read outside the input.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Animation/Animator.h"

namespace AnimatorFuzz
{
inline int FuzzAnimatorRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    auto* animator = static_cast<Animator*>(ProduceObject<Animator>(kMemDefault, kCreateObjectDefault));
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *animator, true);
    const bool resolved = animator->GetAvatar() != nullptr || animator->GetRuntimeAnimatorController() != nullptr;
    if (animator->CreateRuntimeState() || animator->IsInitialized() || animator->IsInManager())
        __builtin_trap();
    const int mode = animator->GetCullingMode();
    for (int other : {0, 1, 2, -1})
        animator->SetCullingMode(other);
    animator->SetCullingMode(mode);
    RecordTransferTest::CheckWritesStably<Animator>(written, true);
    DeleteObjectWithLabel(animator);
    return resolved ? 0 : 0;
}
} // namespace AnimatorFuzz
