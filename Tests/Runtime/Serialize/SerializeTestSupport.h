#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Utilities/ConsoleCapture.h"

typedef std::vector<uint8_t> Bytes;

// Byte arrays written field by field, in the byte order each field of the format states.
class ByteBuilder
{
public:
    ByteBuilder& BE32(uint32_t v) { return Raw({uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}); }
    ByteBuilder& LE32(uint32_t v) { return Raw({uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }
    ByteBuilder& LE16(uint16_t v) { return Raw({uint8_t(v), uint8_t(v >> 8)}); }
    ByteBuilder& LE64(uint64_t v) { return LE32(uint32_t(v)).LE32(uint32_t(v >> 32)); }
    ByteBuilder& U8(uint8_t v) { return Raw({v}); }
    // The text and its NUL.
    ByteBuilder& CString(const char* text) { bytes.insert(bytes.end(), text, text + std::strlen(text) + 1); return *this; }
    ByteBuilder& Raw(std::initializer_list<uint8_t> list) { bytes.insert(bytes.end(), list); return *this; }
    ByteBuilder& Append(const Bytes& other) { bytes.insert(bytes.end(), other.begin(), other.end()); return *this; }
    ByteBuilder& ZerosTo(size_t size) { bytes.resize(size, 0); return *this; }
    size_t Size() const { return bytes.size(); }
    Bytes bytes;
};

struct FixtureObject
{
    int32_t pathId;
    int16_t classId;
    Bytes data;
    uint16_t destroyed = 0;
};

struct FixtureExternal
{
    std::string pathName;
    int32_t type = 0;
    uint32_t guid[4] = {0, 0, 0, 0};
};

// Writes a serialized file from the format's description: the oracle the reader is checked against.
// Objects follow one another at multiples of 4; version 9 puts the data at a multiple of 16 after
// the metadata, older versions between the header and the metadata.
struct FileFixture
{
    uint32_t version = 9;
    std::string engineVersion = "4.2.0f4";
    int32_t platform = 9;
    uint32_t typeTrees = 0;
    uint32_t wideIds = 0;
    uint8_t endianness = 0;
    std::vector<FixtureObject> objects;
    std::vector<FixtureExternal> externals;

    Bytes Metadata(const std::vector<uint32_t>& offsets) const
    {
        ByteBuilder m;
        if (version >= 7)
            m.CString(engineVersion.c_str());
        if (version >= 8)
            m.LE32(uint32_t(platform));
        m.LE32(typeTrees);
        if (version >= 7)
            m.LE32(wideIds);
        m.LE32(uint32_t(objects.size()));
        for (size_t i = 0; i < objects.size(); i++)
        {
            const FixtureObject& o = objects[i];
            if (wideIds != 0)
                m.LE64(uint64_t(uint32_t(o.pathId)) | 0x0000000100000000ull); // high half is ignored
            else
                m.LE32(uint32_t(o.pathId));
            m.LE32(offsets[i]).LE32(uint32_t(o.data.size())).LE32(uint32_t(o.classId)).LE16(uint16_t(o.classId)).LE16(o.destroyed);
        }
        m.LE32(uint32_t(externals.size()));
        for (const FixtureExternal& e : externals)
        {
            if (version >= 6)
                m.CString("");
            if (version >= 5)
                m.LE32(e.guid[0]).LE32(e.guid[1]).LE32(e.guid[2]).LE32(e.guid[3]).LE32(uint32_t(e.type));
            m.CString(e.pathName.c_str());
        }
        if (version >= 5)
            m.CString("");
        return m.bytes;
    }

    Bytes Build() const
    {
        // Object data: each object at a multiple of 4 after the previous one.
        ByteBuilder data;
        std::vector<uint32_t> offsets;
        for (const FixtureObject& o : objects)
        {
            data.ZerosTo((data.Size() + 3) & ~size_t(3));
            offsets.push_back(uint32_t(data.Size()));
            data.Append(o.data);
        }
        ByteBuilder file;
        if (version == 9)
        {
            Bytes metadata = Metadata(offsets);
            uint32_t dataOffset = uint32_t((20 + metadata.size() + 15) & ~size_t(15));
            uint32_t fileSize = dataOffset + uint32_t(data.Size());
            file.BE32(uint32_t(metadata.size())).BE32(fileSize).BE32(version).BE32(dataOffset).U8(endianness).Raw({0, 0, 0});
            file.Append(metadata).ZerosTo(dataOffset).Append(data.bytes);
        }
        else
        {
            // Offsets count from the start of the file: the data follows the header.
            for (uint32_t& offset : offsets)
                offset += 20;
            Bytes metadata = Metadata(offsets);
            uint32_t metadataSize = uint32_t(metadata.size()) + 1;
            uint32_t fileSize = 20 + uint32_t(data.Size()) + metadataSize;
            file.BE32(metadataSize).BE32(fileSize).BE32(version).BE32(0xFFFF).Raw({0, 0, 0, 0});
            file.Append(data.bytes).U8(endianness).Append(metadata);
        }
        return file.bytes;
    }
};

// A memory sink of fixed-size blocks that the tests read back as one byte array.
class TestBlockWriter : public CacheWriterBase
{
public:
    explicit TestBlockWriter(size_t blockSize) : m_BlockSize(blockSize) {}
    bool FinishWriting(size_t totalSize) override { m_Total = totalSize; return true; }
    void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override
    {
        while (m_Blocks.size() <= block)
            m_Blocks.emplace_back(m_BlockSize, 0xCD); // not zero: padding must be written, not found
        begin = m_Blocks[block].data();
        end = begin + m_BlockSize;
    }
    void ReleaseBlock(size_t) override {}
    size_t BlockSize() const override { return m_BlockSize; }
    const char* PathName() const override { return "test blocks"; }
    size_t FileSize() const override { return m_Total; }

    Bytes Contents() const
    {
        Bytes all;
        for (const Bytes& block : m_Blocks)
            all.insert(all.end(), block.begin(), block.end());
        all.resize(m_Total);
        return all;
    }

private:
    size_t m_BlockSize;
    size_t m_Total = 0;
    std::vector<Bytes> m_Blocks;
};

// A memory source over a copy of bytes cut into blocks of blockSize, counting what cursors ask of it.
class TestBlockSource : public CacheReaderBase
{
public:
    TestBlockSource(const Bytes& bytes, size_t blockSize) : m_Bytes(bytes), m_BlockSize(blockSize)
    {
        for (size_t at = 0; at < m_Bytes.size(); at += blockSize)
            m_Pointers.push_back(m_Bytes.data() + at);
        if (m_Pointers.empty())
            m_Pointers.push_back(m_Bytes.data());
        m_Inner = std::make_unique<MemoryCacherReadBlocks>(m_Pointers.data(), m_Bytes.size(), blockSize);
    }
    bool ReadDirect(void* buffer, size_t position, size_t size) override
    {
        directReads++;
        return m_Inner->ReadDirect(buffer, position, size);
    }
    bool AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override
    {
        acquisitions++;
        return m_Inner->AcquireBlock(block, begin, end);
    }
    void ReleaseBlock(size_t block) override { m_Inner->ReleaseBlock(block); }
    size_t BlockSize() const override { return m_BlockSize; }
    const char* PathName() const override { return "test source"; }
    size_t FileSize() const override { return m_Bytes.size(); }

    int acquisitions = 0;
    int directReads = 0;

private:
    Bytes m_Bytes;
    size_t m_BlockSize;
    std::vector<uint8_t*> m_Pointers;
    std::unique_ptr<MemoryCacherReadBlocks> m_Inner;
};

template<class T>
Bytes WriteToBytes(T& data, uint32_t options = 0, size_t blockSize = 256)
{
    TestBlockWriter sink(blockSize);
    BinaryWriteTransfer transfer;
    transfer.Init(sink, options);
    transfer.Transfer(data, "Base");
    transfer.End();
    return sink.Contents();
}

// Reads data from all of bytes; answers the bytes the walk consumed.
template<class T>
size_t ReadFromBytes(const Bytes& bytes, T& data, uint32_t options = 0, size_t blockSize = 256)
{
    TestBlockSource source(bytes, blockSize);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, bytes.size(), options);
    transfer.Transfer(data, "Base");
    return transfer.End();
}

template<class T>
void BuildTypeTree(T& data, TypeTree& tree, uint32_t options = 0)
{
    TypeTreeTransfer transfer(tree, options, &data, sizeof(T));
    transfer.Transfer(data, "Base");
}

// One line per node, indented by depth: "<type> <name> <byteSize> <index> <metaFlags hex>",
// with " array" for array nodes.
std::string DescribeTypeTree(const TypeTree& tree);

// Everything logged while alive, as one text; the console still shows it.
class LogCapture
{
public:
    std::string Text() const { return m_Console.Text(); }
    bool Contains(const std::string& text) const { return Text().find(text) != std::string::npos; }
    int Count(const std::string& text) const;

private:
    ConsoleCapture m_Console;
};

// Answers file-mode persistent pointers as instance ID = 1000 x m_FileID + m_PathID while alive.
class FakePersistentStore : public PersistentObjectStore
{
public:
    FakePersistentStore() { SetPersistentObjectStore(this); }
    ~FakePersistentStore() override { SetPersistentObjectStore(nullptr); }
    int FileObjectIdToInstanceId(const FileAndLocalID& in) override { return in.pathID == 0 ? 0 : 1000 * in.fileID + in.pathID; }
    void InstanceIdToFileObjectId(int instanceID, FileAndLocalID& out) override
    {
        out.fileID = instanceID / 1000;
        out.pathID = instanceID % 1000;
    }
};

// Class IDs of the test objects, free in this binary.
enum SerializeTestClassID
{
    kClassSerializeTestObject = 209,
    kClassSerializeTestAbstract = 210,
};

#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"

// An engine object with a scalar, a string and a reference: int32 m_Value, string m_Label,
// PPtr<Object> m_Other (20 bytes for a two-letter label).
class SerializeTestObject : public Object
{
public:
    static constexpr int kClassID = kClassSerializeTestObject;
    SerializeTestObject(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()

    int32_t m_Value = -1;
    std::string m_Label = "unread";
    PPtr<Object> m_Other;
    uint32_t m_LastReadOptions = 0; // not serialized: the options of the last read
};

template<class TransferFunction>
void SerializeTestObject::Transfer(TransferFunction& transfer)
{
    if (TransferFunction::IsReading())
        m_LastReadOptions = transfer.GetOptions();
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Label, "m_Label");
    transfer.Transfer(m_Other, "m_Other");
}
