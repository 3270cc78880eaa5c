#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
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

// A sink of 64-byte blocks whose unwritten bytes are 0xCD, so padding must be written to read 0.
class MemorySink : public CacheWriterBase
{
public:
    bool FinishWriting(size_t totalSize) override { m_Total = totalSize; return true; }
    void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override
    {
        if (m_Bytes.size() < (block + 1) * kBlockSize)
            m_Bytes.resize((block + 1) * kBlockSize, 0xCD);
        begin = m_Bytes.data() + block * kBlockSize;
        end = begin + kBlockSize;
    }
    void ReleaseBlock(size_t) override {}
    size_t BlockSize() const override { return kBlockSize; }
    const char* PathName() const override { return "memory"; }
    size_t FileSize() const override { return m_Total; }
    Bytes Contents() const { return Bytes(m_Bytes.begin(), m_Bytes.begin() + long(m_Total)); }

private:
    static constexpr size_t kBlockSize = 64;
    Bytes m_Bytes;
    size_t m_Total = 0;
};

inline Bytes Write(Object& object, uint32_t options = 0)
{
    MemorySink sink;
    BinaryWriteTransfer transfer;
    transfer.Init(sink, options);
    object.TransferWrite(transfer);
    transfer.End();
    return sink.Contents();
}

// The bytes consumed.
inline size_t Read(const Bytes& bytes, Object& object, uint32_t options = 0)
{
    Bytes copy = bytes;
    uint8_t* blocks[] = {copy.data()};
    MemoryCacherReadBlocks source(blocks, copy.size(), copy.size() + 1);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, copy.size(), options);
    object.TransferRead(transfer);
    return transfer.End();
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
