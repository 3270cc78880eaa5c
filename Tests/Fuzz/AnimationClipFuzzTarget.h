#pragma once

// The entry function of the clip fuzz target: any bytes as the stored form of an animation clip
// (a corrupt one is cleared and named in an error), woken, its range taken, its rotation keys made
// continuous and its curves sampled onto a small game object at times in and around the range;
// the muscle clip's curves, when they pass their checks, sampled forward, again and back; a muscle
// clip that passes the clip's checks played as a human and as a generic clip through its records,
// across its loop both ways, mirrored and at each target. What was read must write, read and write
// again to the same bytes. It must neither crash nor read or write outside its arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/FuzzObjects.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/ClipEvaluation.h"
#include "Runtime/Animation/Core/ClipInput.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/DadarirAllocator.h"
#include "Runtime/Animation/Core/ValueArray.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace AnimationClipFuzz
{
inline void SampleMuscleClipCurves(const dadarir::ClipMuscleConstant& muscle)
{
    using namespace dadarir;
    const Clip curves = muscle.GetClip();
    if (FindClipFault(curves) != nullptr)
        return;
    std::vector<ValueConstant> layout(curves.CurveCount());
    for (uint32_t i = 0; i < layout.size(); ++i)
    {
        layout[i].m_Type = kFloatType;
        layout[i].m_Index = i;
    }
    memory::DadarirAllocator allocator(kMemAnimation);
    ClipCurveMemory* memory = CreateClipCurveMemory(curves, allocator);
    ValueArray* values = MakeValueArray({layout.data(), uint32_t(layout.size())}, allocator);
    ClipValues output{values};
    if (memory != nullptr && values != nullptr)
        for (float t : {-1.0f, 0.0f, 0.25f, 0.25f, 1.0f, 0.5f, 1e30f})
        {
            EvaluateClip(curves, t, *memory, output);
            EvaluateClipAtIndex(curves, t, *memory, 0);
        }
    FreeValueArray(values, allocator);
    DestroyClipCurveMemory(memory, allocator);
}

inline void PlayMuscleClip(const dadarir::ClipMuscleConstant& muscle)
{
    using namespace dadarir;
    memory::DadarirAllocator allocator(kMemAnimation);
    ClipOutput* output = CreateClipOutput(muscle, allocator);
    ClipMemory* memory = CreateClipMemory(muscle, true, nullptr, allocator);
    if (output != nullptr && memory != nullptr)
    {
        const float times[][2] = {{0, 0}, {0, 0.25f}, {0.25f, 0.95f}, {0.95f, 1.05f}, {0.9f, 0.1f}, {0.1f, 0.9f}, {-1.5f, 2.5f}, {1e30f, -1e30f}};
        int32_t target = 0;
        for (const auto& [previous, now] : times)
        {
            ClipInput input;
            input.m_PreviousTime = previous;
            input.m_Time = now;
            input.m_TargetIndex = target % 7; // 6 is no target
            input.m_TargetTime = target % 2 == 0 ? 1.0f : now + 1.5f;
            input.m_Reverse = target % 3 == 1;
            input.m_Mirror = target % 4 == 2;
            input.m_CycleOffset = target * 0.125f;
            ++target;
            EvaluateMuscleClip(muscle, input, *output, *memory);
            EvaluateGenericClipMotion(muscle, input, *output, *memory);
            EvaluateGenericClipValues(muscle, input, *output, *memory);
        }
    }
    DestroyClipOutput(output, allocator);
    DestroyClipMemory(memory, allocator);
}

inline int FuzzAnimationClipRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    AnimationClip* clip = FuzzObjects::New<AnimationClip>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *clip, true);
    float start = 0.0f, stop = 0.0f;
    clip->GetRange(start, stop);
    GameObject& holder = CreateGameObjectWithComponents("Fuzz", "Transform", nullptr);
    for (float t : {start - 1.0f, start, (start + stop) * 0.5f, stop, stop + 2.5f})
        SampleAnimation(holder, *clip, t, clip->GetWrapMode());
    DestroyObjectChecked(&holder);
    if (const dadarir::ClipMuscleConstant* muscle = clip->GetMuscleClip())
        SampleMuscleClipCurves(*muscle);
    if (const dadarir::ClipMuscleConstant* playable = clip->GetRuntimeMuscleClip())
        PlayMuscleClip(*playable);
    RecordTransferTest::CheckWritesStably<AnimationClip>(written, true);
    clip->EnsureQuaternionContinuity();
    FuzzObjects::Destroy(clip);
    return 0;
}
} // namespace AnimationClipFuzz
