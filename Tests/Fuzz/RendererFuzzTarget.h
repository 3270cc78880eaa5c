#pragma once

// The entry function of the renderer fuzz target: any bytes as the stored form of a mesh renderer
// (its renderer fields), a line renderer, a trail renderer and a mesh filter are read and awoken; the renderer's bounds are taken
// and it is queued and refreshed. What was read must write, read and write again to the same
// bytes. It must neither crash nor read or write outside its arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Fuzz/FuzzObjects.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/LineRenderer.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/TrailRenderer.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"

namespace RendererFuzz
{
template<class T>
std::vector<uint8_t> ReadAndAwake(const uint8_t* data, size_t size, T& object)
{
    RecordTransferTest::Bytes bytes(data, data + size);
    RecordTransferTest::Read(bytes, object);
    object.CheckConsistency();
    object.AwakeAfterLoad(kDidLoadFromDisk);
    return RecordTransferTest::Write(object);
}

template<class T>
void ReadTwice(const uint8_t* data, size_t size)
{
    T* first = FuzzObjects::New<T>();
    const std::vector<uint8_t> written = ReadAndAwake(data, size, *first);
    if constexpr (std::is_base_of_v<Renderer, T>)
    {
        AABB bounds;
        first->GetWorldAABB(bounds);
        for (int i = 0; i < first->GetMaterialCount(); ++i)
            (void)first->GetSubsetIndex(i);
        first->LinkUpdateList(true);
        UpdatePendingRenderers();
    }
    T* second = FuzzObjects::New<T>();
    const std::vector<uint8_t> again = ReadAndAwake(written.data(), written.size(), *second);
    if (again != written)
        __builtin_trap();
    FuzzObjects::Destroy(first);
    FuzzObjects::Destroy(second);
}

inline int FuzzRendererRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    if (GetRendererScenePtr() == nullptr)
        CreateRendererScene();
    ReadTwice<MeshRenderer>(data, size);
    ReadTwice<LineRenderer>(data, size);
    ReadTwice<TrailRenderer>(data, size);
    ReadTwice<MeshFilter>(data, size);
    return 0;
}
} // namespace RendererFuzz
