#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializeUtility.h"

// Byte-level checks of stored layouts: objects written to and read from memory with the stream
// transfer kinds, expected layouts written field by field, type trees as text.
namespace RecordTransferTest
{
typedef std::vector<uint8_t> Bytes;

// Little-endian fields in the order appended.
class Layout
{
public:
    Layout& U8(uint8_t v) { bytes.push_back(v); return *this; }
    Layout& I32(int32_t v) { return U32(uint32_t(v)); }
    Layout& U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    Layout& F32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    // Length, bytes, zero padding to 4.
    Layout& String(const std::string& text)
    {
        U32(uint32_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return Align();
    }
    Layout& Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    Bytes bytes;
};

// How a memory sink lays out what is written: the block size, the byte unwritten bytes hold and the
// path name it reports.
struct SinkShape
{
    size_t blockSize;
    uint8_t fill;
    const char* pathName;
};

// 64-byte blocks whose unwritten bytes are 0xCD, so padding must be written to read 0.
constexpr SinkShape kCheckedSink = {64, 0xCD, "memory"};
// The fuzz targets' sink: 256-byte blocks, zero filled.
constexpr SinkShape kFuzzSink = {256, 0x00, "fuzz sink"};

class MemorySink : public CacheWriterBase
{
public:
    explicit MemorySink(const SinkShape& shape = kCheckedSink) : m_Shape(shape) {}
    bool FinishWriting(size_t totalSize) override { m_Total = totalSize; return true; }
    void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override
    {
        if (m_Bytes.size() < (block + 1) * m_Shape.blockSize)
            m_Bytes.resize((block + 1) * m_Shape.blockSize, m_Shape.fill);
        begin = m_Bytes.data() + block * m_Shape.blockSize;
        end = begin + m_Shape.blockSize;
    }
    void ReleaseBlock(size_t) override {}
    size_t BlockSize() const override { return m_Shape.blockSize; }
    const char* PathName() const override { return m_Shape.pathName; }
    size_t FileSize() const override { return m_Total; }
    Bytes Contents() const { return Bytes(m_Bytes.begin(), m_Bytes.begin() + long(m_Total)); }

private:
    SinkShape m_Shape;
    Bytes m_Bytes;
    size_t m_Total = 0;
};

// The object's stream write into a memory sink of the given shape.
template<class T>
Bytes WriteObjectToBytes(T& object, uint32_t options = 0, const SinkShape& shape = kCheckedSink)
{
    MemorySink sink(shape);
    BinaryWriteTransfer transfer;
    transfer.Init(sink, options);
    object.TransferWrite(transfer);
    transfer.End();
    return sink.Contents();
}

// The object's stream read of the bytes, copied first into an allocation of exactly their size
// (so a read past the end is a heap overrun the sanitizer sees). The bytes consumed.
template<class T>
size_t ReadObjectFromBytes(const uint8_t* data, size_t size, T& object, uint32_t options = 0)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    uint8_t* blocks[] = {copy.get()};
    MemoryCacherReadBlocks source(blocks, size, size + 1);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, size, options);
    object.TransferRead(transfer);
    return transfer.End();
}

// The bytes read into the object (awoken as a load awakes it when `awake`) and the object written
// back: a fuzz target's round trip.
template<class T>
Bytes ReadAndWriteBack(const uint8_t* data, size_t size, T& object, bool awake)
{
    ReadObjectFromBytes(data, size, object);
    if (awake)
        object.AwakeAfterLoad(kDidLoadFromDisk);
    return WriteObjectToBytes(object);
}

// `written` read into a fresh T (awoken when `awake`) must write the same bytes again; a fuzz
// target stops with a trap otherwise.
template<class T>
void CheckWritesStably(const Bytes& written, bool awake)
{
    T* again = static_cast<T*>(ProduceObject<T>(kMemDefault, kCreateObjectDefault));
    if (ReadAndWriteBack(written.data(), written.size(), *again, awake) != written)
        __builtin_trap();
    DeleteObjectWithLabel(again);
}

// A fuzz target's body for a class's stream read: the bytes read into a fresh T without a game
// object (awoken as a load awakes it when `awake`) and written back, and that written form read
// again writing the same bytes. The object model is started by the caller.
template<class T>
int ReadStably(const uint8_t* data, size_t size, bool awake = false)
{
    T* object = static_cast<T*>(ProduceObject<T>(kMemDefault, kCreateObjectDefault));
    const Bytes written = ReadAndWriteBack(data, size, *object, awake);
    CheckWritesStably<T>(written, awake);
    DeleteObjectWithLabel(object);
    return 0;
}

inline Bytes Write(Object& object, uint32_t options = 0)
{
    return WriteObjectToBytes(object, options);
}

// The bytes consumed.
inline size_t Read(const Bytes& bytes, Object& object, uint32_t options = 0)
{
    return ReadObjectFromBytes(bytes.data(), bytes.size(), object, options);
}

// One line per node, indented by depth: "<type> <name> <byteSize> <metaFlags hex>" and " v<n>" for
// versions other than 1.
inline void Describe(const TypeTree& node, int depth, std::string& out)
{
    char line[256];
    std::snprintf(line, sizeof(line), "%*s%s %s %d 0x%x%s\n", depth * 2, "", node.m_TypeName.c_str(), node.m_FieldName.c_str(), node.m_ByteSize,
                  node.m_MetaFlags, node.m_Version != 1 ? (" v" + std::to_string(node.m_Version)).c_str() : "");
    out += line;
    for (const TypeTree& child : node.m_Children)
        Describe(child, depth + 1, out);
}

inline std::string DescribeTypeTree(Object& object, size_t objectSize)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &object, objectSize);
    object.TransferTypeTree(transfer);
    std::string out;
    Describe(tree, 0, out);
    return out;
}
} // namespace RecordTransferTest
