#pragma once

// The entry function of the clip fuzz target: any bytes as the stored form of an animation clip
// (a corrupt one is cleared and named in an error), woken, its range taken, its rotation keys made
// continuous and its curves sampled onto a small game object at times in and around the range;
// what was read must write, read and write again to the same bytes. It must neither crash nor read
// or write outside its arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/FuzzObjects.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace AnimationClipFuzz
{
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
    RecordTransferTest::CheckWritesStably<AnimationClip>(written, true);
    clip->EnsureQuaternionContinuity();
    FuzzObjects::Destroy(clip);
    return 0;
}
} // namespace AnimationClipFuzz
