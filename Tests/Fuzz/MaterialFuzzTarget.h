#pragma once

// The entry function of the material stream-read fuzz target: the bytes are one material's data
// (memory mode), read into a material made once and awoken, so its run-time sheet is built from
// whatever shader the reference finds (the default shader otherwise) and the saved values. The
// material then writes, reads and writes again to the same bytes, and its accessors answer. The
// shaders parse for a recording device (the null renderer's) unless a device is current.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "External/ShaderScript/RecordingShaderDevice.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/Material.h"

namespace MaterialFuzz
{
class Sink : public CacheWriterBase
{
public:
    bool FinishWriting(size_t totalSize) override
    {
        m_Total = totalSize;
        return true;
    }
    void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override
    {
        if (m_Bytes.size() < (block + 1) * kBlock)
            m_Bytes.resize((block + 1) * kBlock);
        begin = m_Bytes.data() + block * kBlock;
        end = begin + kBlock;
    }
    void ReleaseBlock(size_t) override {}
    size_t BlockSize() const override { return kBlock; }
    const char* PathName() const override { return "material fuzz sink"; }
    size_t FileSize() const override { return m_Total; }
    std::vector<uint8_t> Contents() const { return std::vector<uint8_t>(m_Bytes.begin(), m_Bytes.begin() + long(m_Total)); }

private:
    static constexpr size_t kBlock = 256;
    std::vector<uint8_t> m_Bytes;
    size_t m_Total = 0;
};

inline void ReadInto(Object& object, const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    uint8_t* blocks[] = {copy.get()};
    MemoryCacherReadBlocks source(blocks, size, size + 1);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, size, 0);
    object.TransferRead(transfer);
    transfer.End();
}

inline std::vector<uint8_t> Write(Object& object)
{
    Sink sink;
    BinaryWriteTransfer transfer;
    transfer.Init(sink, 0);
    object.TransferWrite(transfer);
    transfer.End();
    return sink.Contents();
}

inline int FuzzMaterialRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    static RecordingShaderDevice device;
    GfxDevice* saved = GetGfxDevicePtr();
    if (saved == nullptr)
        SetGfxDevice(&device);
    static Material* material = static_cast<Material*>(CreateObjectOfClass(kClassMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    ReadInto(*material, data, size);
    material->AwakeAfterLoad(kDidLoadFromDisk);
    for (const auto& entry : material->GetSavedProperties().m_Colors)
        material->GetColor(entry.first);
    for (const auto& entry : material->GetSavedProperties().m_TexEnvs)
        material->GetTextureScale(entry.first);
    material->GetRenderQueue();

    const std::vector<uint8_t> written = Write(*material);
    ReadInto(*material, written.data(), written.size());
    if (Write(*material) != written)
        std::abort();
    if (saved == nullptr)
        SetGfxDevice(nullptr);
    return 0;
}
} // namespace MaterialFuzz
