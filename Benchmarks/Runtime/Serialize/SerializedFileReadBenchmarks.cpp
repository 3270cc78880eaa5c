#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/dynamic_array.h"

// Reading serialized files held in memory as a downloaded stream would be (102,400-byte blocks),
// against a plain copy of the same bytes. Each read benchmark times a block-by-block memcpy of
// its file in the same run and reports its speed as the counter "vs_memcpy" (1 = as fast).

namespace
{
constexpr int kClassBenchObject = 211;
constexpr int kClassPayloadObject = 212;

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

// A large payload as textures and meshes carry: a few scalars and a name, then the bytes, either
// as typeless data (a texture's image data) or as a byte array (a mesh's index buffer).
class PayloadObject : public Object
{
public:
    static constexpr int kClassID = kClassPayloadObject;
    PayloadObject(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()

    int32_t m_Width = 512;
    int32_t m_Height = 512;
    std::string m_Name = "Payload";
    dynamic_array<uint8_t> m_ImageData;
    dynamic_array<uint8_t> m_IndexBuffer;
};

IMPLEMENT_OBJECT_SERIALIZE(PayloadObject)
template<class TransferFunction>
void PayloadObject::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Name, "m_Name");
    uint32_t imageSize = uint32_t(m_ImageData.size());
    transfer.TransferTypeless(&imageSize, "image data");
    if (TransferFunction::IsReading())
        m_ImageData.resize_uninitialized(imageSize);
    transfer.TransferTypelessData(imageSize, m_ImageData.data());
    transfer.Transfer(m_IndexBuffer, "m_IndexBuffer");
    transfer.Align();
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

std::vector<uint8_t> WriteObject(Object& prototype)
{
    VectorSink sink;
    BinaryWriteTransfer transfer;
    transfer.Init(sink, kTransferFileMode);
    prototype.TransferWrite(transfer);
    transfer.End();
    return sink.m_Bytes;
}

// A version 9 file holding objectCount copies of one object's data, with path ids 1, 2, ...
struct BenchFile
{
    std::vector<uint8_t> bytes;
    std::vector<uint8_t*> blocks;
    int objectCount = 0;

    BenchFile(const std::vector<uint8_t>& object, int classId, int count) : objectCount(count)
    {
        size_t stride = (object.size() + 3) & ~size_t(3);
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
            PutLE32(metadata, uint32_t(classId));
            metadata.push_back(uint8_t(classId));
            metadata.push_back(uint8_t(classId >> 8));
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

// About megabytes of small objects.
BenchFile SmallObjectFile(size_t megabytes)
{
    BenchObject prototype(kMemBaseObject, kCreateObjectDefault);
    std::vector<uint8_t> object = WriteObject(prototype);
    size_t stride = (object.size() + 3) & ~size_t(3);
    return BenchFile(object, kClassBenchObject, int(megabytes * 1024 * 1024 / stride));
}

// count objects of 1 MB of bytes each, as typeless data (asTypeless) or as a byte array.
BenchFile PayloadFile(int count, bool asTypeless)
{
    PayloadObject prototype(kMemBaseObject, kCreateObjectDefault);
    dynamic_array<uint8_t>& payload = asTypeless ? prototype.m_ImageData : prototype.m_IndexBuffer;
    payload.resize_initialized(1024 * 1024);
    for (size_t i = 0; i < payload.size(); i++)
        payload[i] = uint8_t(i * 7);
    return BenchFile(WriteObject(prototype), kClassPayloadObject, count);
}

void EnsureClasses()
{
    static bool s_Done = false;
    if (s_Done)
        return;
    s_Done = true;
    InitializeObjectRegistry();
    RegisterObjectBaseClass();
    RegisterObjectClass(kClassBenchObject, kClassObject, "BenchObject", int(sizeof(BenchObject)), &ProduceObject<BenchObject>, false);
    RegisterObjectClass(kClassPayloadObject, kClassObject, "PayloadObject", int(sizeof(PayloadObject)), &ProduceObject<PayloadObject>, false);
    RunClassRegistration();
}

void CopyBlockByBlock(const BenchFile& file, std::vector<uint8_t>& destination)
{
    for (size_t at = 0; at < file.bytes.size(); at += SerializedFileFormat::kMemoryBlockSize)
        std::memcpy(destination.data() + at, file.bytes.data() + at, std::min(SerializedFileFormat::kMemoryBlockSize, file.bytes.size() - at));
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
}

typedef std::chrono::steady_clock Clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Bytes per second of copying the file's bytes block by block, over at least a tenth of a second.
double MemcpyRate(const BenchFile& file)
{
    std::vector<uint8_t> destination(file.bytes.size());
    CopyBlockByBlock(file, destination); // the destination's pages are touched before timing
    size_t copies = 0;
    const Clock::time_point start = Clock::now();
    double seconds = 0;
    do
    {
        CopyBlockByBlock(file, destination);
        copies++;
        seconds = SecondsSince(start);
    } while (seconds < 0.1);
    return double(copies) * double(file.bytes.size()) / seconds;
}

// Every object of the file read in table order, as the persistent manager reads into existing
// objects: all into one (small objects) or each into its own (payloads, whose bytes then land in
// as much memory as the memcpy anchor writes). The last object read must pass verify. Then the
// memcpy anchor.
template<class Verify>
void ReadEveryObject(benchmark::State& state, const BenchFile& file, int classId, bool targetPerObject, Verify verify)
{
    SerializedFile serialized;
    if (!serialized.InitializeMemoryBlocks(const_cast<uint8_t**>(file.blocks.data()), file.bytes.size(), 0, 0))
    {
        state.SkipWithError("the generated file does not open");
        return;
    }
    std::vector<Object*> targets(targetPerObject ? size_t(file.objectCount) : 1);
    for (Object*& target : targets)
        target = CreateObjectOfClass(classId, 0, kMemBaseObject, kCreateObjectDefault);
    Object** target = targets.data();
    const size_t step = targetPerObject ? 1 : 0;
    // One read before timing: the targets' containers have their size, as after a first load.
    for (int pathId = 1; pathId <= file.objectCount; pathId++)
        serialized.ReadObject(pathId, 0, kCreateObjectDefault, false, nullptr, target[size_t(pathId - 1) * step]);
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        for (int pathId = 1; pathId <= file.objectCount; pathId++)
            serialized.ReadObject(pathId, 0, kCreateObjectDefault, false, nullptr, target[size_t(pathId - 1) * step]);
        benchmark::DoNotOptimize(target);
        benchmark::ClobberMemory();
    }
    const double readRate = double(state.iterations()) * double(file.bytes.size()) / SecondsSince(start);
    if (!verify(*targets.back()))
        state.SkipWithError("an object read back differs from the one written");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.bytes.size()));
    state.counters["objects"] = file.objectCount;
    state.counters["vs_memcpy"] = readRate / MemcpyRate(file);
    for (Object* object : targets)
        DestroyObjectNow(object);
}

void BM_ReadSmallObjects(benchmark::State& state)
{
    EnsureClasses();
    BenchFile file = SmallObjectFile(size_t(state.range(0)));
    ReadEveryObject(state, file, kClassBenchObject, false, [](Object& object) {
        const BenchObject& read = static_cast<BenchObject&>(object);
        return read.m_Name == "Object_0001" && read.m_Values == std::vector<float>{1, 2, 3, 4} && read.m_Weight == 0.5f;
    });
}
// The argument is the file size in MB (64 outgrows a 32 MB last-level cache).
BENCHMARK(BM_ReadSmallObjects)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ReadLargePayloads(benchmark::State& state)
{
    EnsureClasses();
    const bool asTypeless = state.range(0) == 0;
    BenchFile file = PayloadFile(16, asTypeless);
    ReadEveryObject(state, file, kClassPayloadObject, true, [asTypeless](Object& object) {
        const PayloadObject& read = static_cast<PayloadObject&>(object);
        const dynamic_array<uint8_t>& payload = asTypeless ? read.m_ImageData : read.m_IndexBuffer;
        if (payload.size() != 1024 * 1024)
            return false;
        for (size_t i = 0; i < payload.size(); i++)
        {
            if (payload[i] != uint8_t(i * 7))
                return false;
        }
        return true;
    });
}
// 16 objects of 1 MB each; argument 0: typeless data, 1: a byte array.
BENCHMARK(BM_ReadLargePayloads)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same bytes copied block by block into one buffer: the floor the readers are measured against.
void BM_MemcpySameBytes(benchmark::State& state)
{
    BenchFile file = SmallObjectFile(size_t(state.range(0)));
    std::vector<uint8_t> destination(file.bytes.size());
    for (auto _ : state)
        CopyBlockByBlock(file, destination);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.bytes.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
} // namespace
