#pragma once

// The entry function of the skinned renderer fuzz target: any bytes as the stored form of a
// skinned mesh renderer are read and awoken; its bounds are taken, it becomes visible, the
// skinning pass runs over it and it becomes invisible again. What was read must write, read and
// write again to the same bytes. It must neither crash nor read or write outside its arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Fuzz/FuzzObjects.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"

namespace SkinnedMeshRendererFuzz
{
inline std::vector<uint8_t> ReadAndAwake(const uint8_t* data, size_t size, SkinnedMeshRenderer& renderer)
{
    RecordTransferTest::Bytes bytes(data, data + size);
    RecordTransferTest::Read(bytes, renderer);
    renderer.CheckConsistency();
    renderer.AwakeAfterLoad(kDidLoadFromDisk);
    return RecordTransferTest::Write(renderer);
}

inline int FuzzSkinnedMeshRendererRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    if (GetRendererScenePtr() == nullptr)
        CreateRendererScene();
    auto* first = FuzzObjects::New<SkinnedMeshRenderer>();
    const std::vector<uint8_t> written = ReadAndAwake(data, size, *first);
    AABB bounds;
    first->GetWorldAABB(bounds);
    (void)first->GetLocalBounds();
    first->BecameVisible();
    // The pass runs on a device that makes no buffers when none is set.
    static FakeGfxDevice device;
    const bool ownDevice = GetGfxDevicePtr() == nullptr;
    if (ownDevice)
        SetGfxDevice(&device);
    UpdateVisibleSkinnedMeshes(true, nullptr);
    if (ownDevice)
        SetGfxDevice(nullptr);
    first->BecameInvisible();
    first->LinkUpdateList(true);
    UpdatePendingRenderers();

    auto* second = FuzzObjects::New<SkinnedMeshRenderer>();
    const std::vector<uint8_t> again = ReadAndAwake(written.data(), written.size(), *second);
    if (again != written)
        __builtin_trap();
    FuzzObjects::Destroy(first);
    FuzzObjects::Destroy(second);
    return 0;
}
} // namespace SkinnedMeshRendererFuzz
