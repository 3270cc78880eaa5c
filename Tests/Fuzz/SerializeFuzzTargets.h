#pragma once

// Entry functions of the serialized-data fuzz targets. Each takes any bytes and must neither crash,
// read outside its buffers nor leak; the object-data target also checks that what it read writes
// and reads back unchanged. The libFuzzer mains in this folder call them, and the Serialize tests
// run them over the corpus in corpus/<target>/. The whole-folder target is DataFolderFuzzTarget.h.

#include <cstdint>
#include <limits>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/TransferTestSupport.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace SerializeFuzz
{
// The class ID the header target's files use for their objects.
constexpr int kClassFuzzObject = 207;

struct Element
{
    DECLARE_SERIALIZE(Element)
    std::string m_Name;
    PPtr<Object> m_Ref;
    uint8_t m_Flag = 0;
};
template<class TransferFunction>
void Element::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Ref, "m_Ref");
    transfer.Transfer(m_Flag, "m_Flag");
    transfer.Align();
}

// Every container and scalar kind of the encoding, with alignment points.
struct Record
{
    DECLARE_SERIALIZE(Record)
    int32_t m_Int = 0;
    bool m_Bool = false;
    uint8_t m_Byte = 0;
    std::string m_Text;
    std::vector<float> m_Floats;
    dynamic_array<uint16_t> m_Shorts;
    std::vector<std::string> m_Strings;
    std::map<int, std::string> m_Map;
    std::set<int> m_Set;
    std::vector<Element> m_Elements;
    std::vector<std::vector<int>> m_Nested;
    dynamic_array<uint8_t> m_Blob;
    double m_Double = 0;
    PPtr<Object> m_Ptr;
};
template<class TransferFunction>
void Record::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Int, "m_Int");
    transfer.Transfer(m_Bool, "m_Bool");
    transfer.Transfer(m_Byte, "m_Byte");
    transfer.Align();
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_Floats, "m_Floats");
    transfer.Transfer(m_Shorts, "m_Shorts");
    transfer.Align();
    transfer.Transfer(m_Strings, "m_Strings");
    transfer.Transfer(m_Map, "m_Map");
    transfer.Transfer(m_Set, "m_Set");
    transfer.Transfer(m_Elements, "m_Elements");
    transfer.Transfer(m_Nested, "m_Nested");
    uint32_t blobSize = uint32_t(m_Blob.size());
    transfer.TransferTypeless(&blobSize, "m_Blob");
    if (TransferFunction::IsReading())
        m_Blob.resize_uninitialized(blobSize);
    transfer.TransferTypelessData(blobSize, m_Blob.data());
    transfer.Transfer(m_Double, "m_Double");
    transfer.Transfer(m_Ptr, "m_Ptr");
}

class FuzzObject : public Object
{
public:
    static constexpr int kClassID = kClassFuzzObject;
    FuzzObject(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    int GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryWriteTransfer& transfer) override { transfer.Transfer(m_Record, "m_Record"); }
    void TransferRead(BinaryReadTransfer& transfer) override { transfer.Transfer(m_Record, "m_Record"); }
    void TransferRemap(PPtrRemapTransfer& transfer) override { transfer.Transfer(m_Record, "m_Record"); }
    void TransferTypeTree(TypeTreeTransfer& transfer) override
    {
        transfer.BeginNode("Base", "FuzzObject", this, 0);
        transfer.Transfer(m_Record, "m_Record");
        transfer.EndNode();
    }
    Record m_Record;
};

inline void EnsureObjectModel()
{
    static bool s_Ready = false;
    if (s_Ready)
        return;
    s_Ready = true;
    InitializeObjectRegistry();
    RegisterObjectBaseClass();
    RegisterObjectClass(kClassFuzzObject, kClassObject, "FuzzObject", int(sizeof(FuzzObject)), &ProduceObject<FuzzObject>, false);
    RunClassRegistration();
}

// The bytes cut into separately allocated blocks, so that a read past a block's end is a read past
// an allocation.
class Blocks
{
public:
    Blocks(const uint8_t* data, size_t size, size_t blockSize)
    {
        for (size_t at = 0; at < size; at += blockSize)
        {
            size_t length = std::min(blockSize, size - at);
            m_Storage.emplace_back(new uint8_t[length]);
            std::memcpy(m_Storage.back().get(), data + at, length);
            m_Pointers.push_back(m_Storage.back().get());
        }
        if (m_Pointers.empty())
        {
            m_Storage.emplace_back(new uint8_t[1]);
            m_Pointers.push_back(m_Storage.back().get());
        }
    }
    uint8_t** Pointers() { return m_Pointers.data(); }

private:
    std::vector<std::unique_ptr<uint8_t[]>> m_Storage;
    std::vector<uint8_t*> m_Pointers;
};

inline void ReadRecord(const uint8_t* data, size_t size, size_t blockSize, uint32_t options, Record& record)
{
    Blocks blocks(data, size, blockSize);
    MemoryCacherReadBlocks source(blocks.Pointers(), size, blockSize);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, size, options);
    transfer.Transfer(record, "Base");
    transfer.End();
}

inline std::vector<uint8_t> WriteRecord(Record& record, uint32_t options)
{
    RecordTransferTest::MemorySink sink(RecordTransferTest::kFuzzSink);
    BinaryWriteTransfer transfer;
    transfer.Init(sink, options);
    transfer.Transfer(record, "Base");
    transfer.End();
    return sink.Contents();
}
} // namespace SerializeFuzz

// Any bytes as a serialized file held in memory: opened, and every loadable object read.
inline int FuzzSerializedFileHeader(const uint8_t* data, size_t size)
{
    SerializeFuzz::EnsureObjectModel();
    SerializeFuzz::Blocks blocks(data, size, SerializedFileFormat::kMemoryBlockSize);
    SerializedFile file;
    if (!file.InitializeMemoryBlocks(blocks.Pointers(), size, 0, 0))
        return 0;
    std::vector<int32_t> pathIds;
    file.GetLoadablePathIds(pathIds);
    for (int32_t pathId : pathIds)
    {
        Object* object = nullptr;
        file.ReadObject(pathId, 0, kCreateObjectDefault, false, nullptr, object);
        DestroyObjectNow(object);
    }
    // A path ID past the highest one (the highest may be the largest path ID there is).
    const int64_t pastHighest = int64_t(file.GetHighestPathId()) + 1;
    if (pastHighest <= std::numeric_limits<int32_t>::max())
        file.MarkDestroyed(int32_t(pastHighest));
    return 0;
}

// First byte: the format version (mod 10); the rest is a little-endian metadata block, copied so
// that it ends where its allocation ends.
inline int FuzzSerializedFileMetadata(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    uint32_t version = data[0] % 10;
    std::unique_ptr<uint8_t[]> metadata(new uint8_t[size - 1 > 0 ? size - 1 : 1]);
    std::memcpy(metadata.get(), data + 1, size - 1);
    SerializedFile file;
    file.ReadMetadata(version, 16, metadata.get(), size - 1, 1u << 20);
    return 0;
}

// First byte: bit 0 file mode, bits 1-2 the block size (4, 8, 64 or 7,168 bytes); the rest is
// object data of a record. What was read must write, read and write again to the same bytes.
inline int FuzzObjectData(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const size_t kBlockSizes[] = {4, 8, 64, 7168};
    uint32_t options = (data[0] & 1) ? uint32_t(kTransferFileMode) : 0u;
    size_t blockSize = kBlockSizes[(data[0] >> 1) & 3];
    SerializeFuzz::Record first;
    SerializeFuzz::ReadRecord(data + 1, size - 1, blockSize, options & ~kTransferFileMode, first);
    std::vector<uint8_t> written = SerializeFuzz::WriteRecord(first, 0);
    SerializeFuzz::Record second;
    SerializeFuzz::ReadRecord(written.data(), written.size(), blockSize, 0, second);
    if (SerializeFuzz::WriteRecord(second, 0) != written)
        __builtin_trap();
    if (options & kTransferFileMode)
    {
        SerializeFuzz::Record fileMode;
        SerializeFuzz::ReadRecord(data + 1, size - 1, blockSize, kTransferFileMode, fileMode);
    }
    return 0;
}
