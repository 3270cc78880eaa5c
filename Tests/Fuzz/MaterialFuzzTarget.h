#pragma once

// The entry function of the material stream-read fuzz target: the bytes are one material's data
// (memory mode), read into a material made once and awoken, so its run-time sheet is built from
// whatever shader the reference finds (the default shader otherwise) and the saved values. The
// material then writes, reads and writes again to the same bytes, and its accessors answer. The
// shaders parse for a recording device (the null renderer's) unless a device is current.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "External/ShaderScript/RecordingShaderDevice.h"
#include "Runtime/Shaders/Material.h"

namespace MaterialFuzz
{
inline int FuzzMaterialRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    static RecordingShaderDevice device;
    GfxDevice* saved = GetGfxDevicePtr();
    if (saved == nullptr)
        SetGfxDevice(&device);
    static Material* material = static_cast<Material*>(CreateObjectOfClass(kClassMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    RecordTransferTest::ReadObjectFromBytes(data, size, *material);
    material->AwakeAfterLoad(kDidLoadFromDisk);
    for (const auto& entry : material->GetSavedProperties().m_Colors)
        material->GetColor(entry.first);
    for (const auto& entry : material->GetSavedProperties().m_TexEnvs)
        material->GetTextureScale(entry.first);
    material->GetRenderQueue();

    const std::vector<uint8_t> written = RecordTransferTest::WriteObjectToBytes(*material, 0, RecordTransferTest::kFuzzSink);
    RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), *material);
    if (RecordTransferTest::WriteObjectToBytes(*material, 0, RecordTransferTest::kFuzzSink) != written)
        std::abort();
    if (saved == nullptr)
        SetGfxDevice(nullptr);
    return 0;
}
} // namespace MaterialFuzz
