#pragma once

// The entry function of the Animation component fuzz target: any bytes as the stored form of an
// Animation are read without a game object, woken as a load wakes it, asked for its states, its
// clip bounds and its culling box, switched through every culling type and back, and written;
// what was written must read, wake and write again to the same bytes. It must neither crash nor
// read outside the input.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Animation/Animation.h"

namespace AnimationComponentFuzz
{
inline int FuzzAnimationRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    auto* animation = static_cast<Animation*>(ProduceObject<Animation>(kMemDefault, kCreateObjectDefault));
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *animation, true);
    float sum = float(animation->GetStateCount()) + animation->GetWorldCullingBounds().m_Extent.x;
    const int type = animation->GetCullingType();
    for (int other : {0, 1, 2, 3})
    {
        animation->SetCullingType(other);
        sum += animation->GetWorldCullingBounds().m_Center.y;
    }
    animation->SetCullingType(type);
    RecordTransferTest::CheckWritesStably<Animation>(written, true);
    DeleteObjectWithLabel(animation);
    return sum == sum ? 0 : 0;
}
} // namespace AnimationComponentFuzz
