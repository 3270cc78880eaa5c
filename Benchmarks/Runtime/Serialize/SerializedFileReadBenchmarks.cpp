#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/SerializedFile.h"

// Reading a serialized file of many small objects, held in memory as a downloaded stream would be
// (102,400-byte blocks), against a plain copy of the same bytes. The argument is the file size in MB.

namespace
{
constexpr int kClassBenchObject = 211;

// A small object as levels are full of: a few scalars, a short name, a short array, two references.
class BenchObject : public Object
{
public:
    static constexpr int kClassID = kClassBenchObject;
    BenchObject(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()

    int32_t m_Layer = 0;
    bool m_Enabled = true;
    std::string m_Name = "Object_0001";
    std::vector<float> m_Values = {1, 2, 3, 4};
    PPtr<Object> m_Parent;
    PPtr<Object> m_Material;
    float m_Weight = 0.5f;
};

IMPLEMENT_OBJECT_SERIALIZE(BenchObject)
template<class TransferFunction>
void BenchObject::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Layer, "m_Layer");
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Align();
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Values, "m_Values");
    transfer.Transfer(m_Parent, "m_Parent");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_Weight, "m_Weight");
}

class VectorSink : public CacheWriterBase
{
public:
    bool FinishWriting(size_t totalSize) override { m_Bytes.resize(totalSize); return true; }
    void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override
    {
        if (m_Bytes.size() < (block + 1) * kBlock)
            m_Bytes.resize((block + 1) * kBlock);
        begin = m_Bytes.data() + block * kBlock;
        end = begin + kBlock;
    }
    void ReleaseBlock(size_t) override {}
    size_t BlockSize() const override { return kBlock; }
    const char* PathName() const override { return "benchmark"; }
    size_t FileSize() const override { return m_Bytes.size(); }
    std::vector<uint8_t> m_Bytes;

private:
    static constexpr size_t kBlock = 4096;
};

void PutBE32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}
void PutLE32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(v >> shift));
}

// A version 9 file of small objects, about megabytes in size.
struct BenchFile
{
    std::vector<uint8_t> bytes;
    std::vector<uint8_t*> blocks;
    int objectCount = 0;

    explicit BenchFile(size_t megabytes)
    {
        BenchObject prototype(kMemBaseObject, kCreateObjectDefault);
        VectorSink sink;
        BinaryWriteTransfer transfer;
        transfer.Init(sink, kTransferFileMode);
        prototype.TransferWrite(transfer);
        transfer.End();
        std::vector<uint8_t> object = sink.m_Bytes;
        size_t stride = (object.size() + 3) & ~size_t(3);
        objectCount = int(megabytes * 1024 * 1024 / stride);

        std::vector<uint8_t> metadata;
        const char* version = "4.2.0f4";
        metadata.insert(metadata.end(), version, version + std::strlen(version) + 1);
        PutLE32(metadata, 9); // target platform
        PutLE32(metadata, 0); // no type trees
        PutLE32(metadata, 0); // 4-byte path ids
        PutLE32(metadata, uint32_t(objectCount));
        for (int i = 0; i < objectCount; i++)
        {
            PutLE32(metadata, uint32_t(i + 1));
            PutLE32(metadata, uint32_t(i * stride));
            PutLE32(metadata, uint32_t(object.size()));
            PutLE32(metadata, kClassBenchObject);
            metadata.push_back(uint8_t(kClassBenchObject));
            metadata.push_back(0);
            metadata.push_back(0);
            metadata.push_back(0);
        }
        PutLE32(metadata, 0); // no external references
        metadata.push_back(0);
        uint32_t dataOffset = uint32_t((20 + metadata.size() + 15) & ~size_t(15));
        uint32_t fileSize = dataOffset + uint32_t(objectCount * stride);
        PutBE32(bytes, uint32_t(metadata.size()));
        PutBE32(bytes, fileSize);
        PutBE32(bytes, 9);
        PutBE32(bytes, dataOffset);
        PutBE32(bytes, 0);
        bytes.insert(bytes.end(), metadata.begin(), metadata.end());
        bytes.resize(fileSize, 0);
        for (int i = 0; i < objectCount; i++)
            std::memcpy(bytes.data() + dataOffset + i * stride, object.data(), object.size());
        for (size_t at = 0; at < bytes.size(); at += SerializedFileFormat::kMemoryBlockSize)
            blocks.push_back(bytes.data() + at);
    }
};

void EnsureClasses()
{
    static bool s_Done = false;
    if (s_Done)
        return;
    s_Done = true;
    InitializeObjectRegistry();
    RegisterObjectBaseClass();
    RegisterObjectClass(kClassBenchObject, kClassObject, "BenchObject", int(sizeof(BenchObject)), &ProduceObject<BenchObject>, false);
    RunClassRegistration();
}

// Every object of the file read into one object, as the persistent manager reads into existing ones.
void BM_ReadSmallObjects(benchmark::State& state)
{
    EnsureClasses();
    BenchFile file(size_t(state.range(0)));
    SerializedFile serialized;
    if (!serialized.InitializeMemoryBlocks(file.blocks.data(), file.bytes.size(), 0, 0))
    {
        state.SkipWithError("the generated file does not open");
        return;
    }
    Object* target = CreateObjectOfClass(kClassBenchObject, 0, kMemBaseObject, kCreateObjectDefault);
    for (auto _ : state)
    {
        for (int pathId = 1; pathId <= file.objectCount; pathId++)
            serialized.ReadObject(pathId, 0, kCreateObjectDefault, false, nullptr, target);
        benchmark::DoNotOptimize(static_cast<BenchObject*>(target)->m_Weight);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.bytes.size()));
    state.counters["objects"] = file.objectCount;
    DestroyObjectNow(target);
}
BENCHMARK(BM_ReadSmallObjects)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The same bytes copied block by block into one buffer: the floor the reader is measured against.
void BM_MemcpySameBytes(benchmark::State& state)
{
    BenchFile file(size_t(state.range(0)));
    std::vector<uint8_t> destination(file.bytes.size());
    for (auto _ : state)
    {
        for (size_t at = 0; at < file.bytes.size(); at += SerializedFileFormat::kMemoryBlockSize)
            std::memcpy(destination.data() + at, file.bytes.data() + at, std::min(SerializedFileFormat::kMemoryBlockSize, file.bytes.size() - at));
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.bytes.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
} // namespace
