/*
 * Builds a serialized file in memory from live objects and ready-made bytes, and can then put it
 * on disk. Adding an object only records an entry; WriteToBuffer sorts the entries, encodes the
 * live objects, lays out their data, then composes the metadata and last the header. While an
 * object is encoded, ReferenceMapper turns its pointers into file and path id pairs and may append
 * to the writer's external references, so the metadata has to wait until the last object is
 * encoded. ByteSink fills the data, metadata and file buffers.
 */
#include "Runtime/Serialize/SerializedFileWriter.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

using namespace SerializedFileFormat;

namespace
{
// Appends fields in the byte order the format gives each of them.
class ByteSink
{
public:
    // Keeps a reference, so the vector must outlive the sink; bytes already in it stay and count
    // towards Size.
    explicit ByteSink(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    // Shifts make the result independent of the host's byte order: 9 becomes 00 00 00 09 here and
    // 09 00 00 00 in LittleEndian32.
    void BigEndian32(uint32_t v) { Append({uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}); }
    void LittleEndian32(uint32_t v) { Append({uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }
    void LittleEndian16(uint16_t v) { Append({uint8_t(v), uint8_t(v >> 8)}); }
    void Byte(uint8_t v) { m_Bytes.push_back(v); }
    // The text and its NUL.
    void CString(const std::string& text) { m_Bytes.insert(m_Bytes.end(), text.c_str(), text.c_str() + text.size() + 1); }
    void Bytes(const std::vector<uint8_t>& bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }
    // Pads up to an absolute size, not by a count. The max keeps resize from cutting off bytes
    // when the buffer is already longer.
    void ZerosTo(size_t size) { m_Bytes.resize(std::max(size, m_Bytes.size()), 0); }
    size_t Size() const { return m_Bytes.size(); }

private:
    void Append(std::initializer_list<uint8_t> bytes) { m_Bytes.insert(m_Bytes.end(), bytes); }
    std::vector<uint8_t>& m_Bytes;
};

constexpr size_t kDataAlignment = 16;
constexpr size_t kObjectAlignment = 4;

// Integer division drops the remainder: 21 at alignment 4 gives 24 / 4 * 4 = 24, and 24 stays 24.
size_t RoundUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }
} // namespace

// The file-mode conversion of the pointers of one object being written.
class SerializedFileWriter::ReferenceMapper : public FileReferenceMapper
{
public:
    ReferenceMapper(SerializedFileWriter& writer, const std::map<int32_t, int32_t>& ownPathIds) : m_Writer(writer), m_OwnPathIds(ownPathIds) {}

    // Objects of this file win over the locator, which is asked only for the rest.
    void InstanceIDToFileAndLocalID(int32_t instanceID, FileAndLocalID& out) override
    {
        // The reset leaves fileID at its default for an own object, and both fields at theirs when
        // nothing resolves.
        out = FileAndLocalID();
        auto own = m_OwnPathIds.find(instanceID);
        if (own != m_OwnPathIds.end())
        {
            out.pathID = own->second;
            return;
        }
        std::string pathName;
        int32_t pathId = 0;
        // A locator answer with path id 0 counts as not found, since 0 stands for a null
        // reference.
        if (m_Writer.m_Locator != nullptr && m_Writer.m_Locator->Locate(instanceID, pathName, pathId) && pathId != 0)
        {
            ExternalReference reference;
            reference.pathName = pathName;
            // May lengthen m_Externals in the middle of a build; a file referred to before gets
            // its earlier number again.
            out.fileID = m_Writer.AddExternalReference(reference);
            out.pathID = pathId;
            return;
        }
        // Collected instead of reported here, because the mapper does not know which entry is
        // being written.
        m_Unresolved.push_back(instanceID);
    }

    std::vector<int32_t> m_Unresolved;

private:
    SerializedFileWriter& m_Writer;
    const std::map<int32_t, int32_t>& m_OwnPathIds;
};

SerializedFileWriter::SerializedFileWriter(ObjectLocator* locator) : m_Locator(locator)
{
}

SerializedFileWriter::~SerializedFileWriter() = default;

bool SerializedFileWriter::IsPathIdFree(int32_t pathId) const
{
    if (pathId == 0)
    {
        ErrorString("A serialized file cannot hold an object under path id 0 (it stands for a null reference).");
        return false;
    }
    if (m_PathIds.count(pathId) != 0)
    {
        ErrorString(Format("A serialized file cannot hold two objects under path id %d.", pathId).c_str());
        return false;
    }
    return true;
}

bool SerializedFileWriter::AddObject(int32_t pathId, Object& object)
{
    if (!IsPathIdFree(pathId))
        return false;
    // m_Entries and m_PathIds must change together, or the duplicate check no longer matches the
    // table.
    m_Entries.push_back(Entry{pathId, object.GetClassID(), false, &object, {}});
    m_PathIds.insert(pathId);
    return true;
}

bool SerializedFileWriter::AddObjectData(int32_t pathId, int32_t classID, const uint8_t* data, size_t size, bool destroyed)
{
    if (!IsPathIdFree(pathId))
        return false;
    // The bytes are copied, so the caller may release its buffer afterwards.
    m_Entries.push_back(Entry{pathId, classID, destroyed, nullptr, std::vector<uint8_t>(data, data + size)});
    m_PathIds.insert(pathId);
    return true;
}

// Numbers are index + 1, because file 0 means this file: the first reference gets 1. On a path
// name match the stored reference stays as it is, and the new one's guid and type are ignored.
int32_t SerializedFileWriter::AddExternalReference(const ExternalReference& reference)
{
    for (size_t i = 0; i < m_Externals.size(); ++i)
        if (m_Externals[i].pathName == reference.pathName)
            return int32_t(i + 1);
    m_Externals.push_back(reference);
    return int32_t(m_Externals.size());
}

// Entries given as bytes have no instance ID to compare and are passed over.
int32_t SerializedFileWriter::PathIdOf(int32_t instanceID) const
{
    for (const Entry& entry : m_Entries)
        if (entry.object != nullptr && entry.object->GetInstanceID() == instanceID)
            return entry.pathId;
    return 0;
}

bool SerializedFileWriter::WriteToBuffer(dynamic_array<uint8_t>& out)
{
    // The reader finds objects by binary search: the table is in ascending path id order.
    std::stable_sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) { return a.pathId < b.pathId; });

    // Filled before any object is encoded, so that an object can point to one that comes later in
    // the table.
    std::map<int32_t, int32_t> ownPathIds;
    for (const Entry& entry : m_Entries)
        if (entry.object != nullptr)
            ownPathIds[entry.object->GetInstanceID()] = entry.pathId;

    // An unresolved reference clears this but does not stop the build; out still receives a whole
    // file.
    bool complete = true;
    for (Entry& entry : m_Entries)
    {
        if (entry.object == nullptr)
            continue;
        // One mapper per object, so that its unresolved list belongs to this entry alone.
        ReferenceMapper mapper(*this, ownPathIds);
        dynamic_array<uint8_t> encoded(kMemSerialization);
        MemoryCacheWriter sink(encoded);
        BinaryWriteTransfer transfer;
        transfer.Init(sink, kTransferFileMode);
        transfer.SetFileReferenceMapper(&mapper);
        entry.object->TransferWrite(transfer);
        transfer.End();
        // Replaces the bytes of any earlier build; the object pointer stays set, so each build
        // encodes the object's current state.
        entry.data.assign(encoded.begin(), encoded.end());
        for (int32_t missing : mapper.m_Unresolved)
        {
            ErrorString(Format("The object at path id %d (%s) refers to instance ID %d, which is in no file being written; the reference is written as null.",
                               entry.pathId, ClassNameOfID(entry.classID).c_str(), missing).c_str());
            complete = false;
        }
    }

    // Object data, each object at a multiple of 4 after the previous one.
    std::vector<uint8_t> data;
    // Parallel to m_Entries and counted from the start of the data, not of the file; the order of
    // entries must not change from here on.
    std::vector<uint32_t> offsets;
    {
        ByteSink sink(data);
        for (const Entry& entry : m_Entries)
        {
            // Padding goes before an object, never after the last: a first object of 5 bytes lies
            // at 0 and the second at 8. The entry's size excludes the padding.
            sink.ZerosTo(RoundUp(sink.Size(), kObjectAlignment));
            offsets.push_back(uint32_t(sink.Size()));
            sink.Bytes(entry.data);
        }
    }

    std::vector<uint8_t> metadata;
    {
        ByteSink sink(metadata);
        sink.CString(kEngineVersion);
        sink.LittleEndian32(uint32_t(kTargetPlatform));
        sink.LittleEndian32(0); // no type trees
        sink.LittleEndian32(0); // 4-byte path ids
        sink.LittleEndian32(uint32_t(m_Entries.size()));
        for (size_t i = 0; i < m_Entries.size(); ++i)
        {
            const Entry& entry = m_Entries[i];
            sink.LittleEndian32(uint32_t(entry.pathId));
            sink.LittleEndian32(offsets[i]);
            sink.LittleEndian32(uint32_t(entry.data.size()));
            // The class ID goes in twice, as the 32-bit type number and as a 16-bit class ID. With
            // the destroyed flag the entry comes to 4 + 4 + 4 + 4 + 2 + 2 = 20 bytes, which is
            // kObjectEntrySize.
            sink.LittleEndian32(uint32_t(entry.classID));
            sink.LittleEndian16(uint16_t(int16_t(entry.classID)));
            sink.LittleEndian16(entry.destroyed ? 1 : 0);
        }
        sink.LittleEndian32(uint32_t(m_Externals.size()));
        for (const ExternalReference& reference : m_Externals)
        {
            sink.CString("");
            for (uint32_t word : reference.guid)
                sink.LittleEndian32(word);
            sink.LittleEndian32(uint32_t(reference.type));
            sink.CString(reference.pathName);
        }
        sink.CString("");
    }

    // With 100 bytes of metadata, 20 + 100 = 120 rounds up to 128, and the file holds 8 zero bytes
    // before the data.
    const size_t dataOffset = RoundUp(kHeaderSize + metadata.size(), kDataAlignment);
    const size_t fileSize = dataOffset + data.size();
    std::vector<uint8_t> file;
    file.reserve(fileSize);
    ByteSink sink(file);
    // The metadata's own size, without the padding that follows it.
    sink.BigEndian32(uint32_t(metadata.size()));
    sink.BigEndian32(uint32_t(fileSize));
    sink.BigEndian32(kLatestVersion);
    sink.BigEndian32(uint32_t(dataOffset));
    sink.Byte(0); // little-endian
    sink.Byte(0);
    sink.Byte(0);
    sink.Byte(0);
    sink.Bytes(metadata);
    // Brings the file to exactly the dataOffset stored in the header, which the object offsets are
    // relative to.
    sink.ZerosTo(dataOffset);
    sink.Bytes(data);

    out.assign(file.data(), file.data() + file.size());
    return complete;
}

bool SerializedFileWriter::WriteToFile(const std::string& path)
{
    dynamic_array<uint8_t> bytes(kMemSerialization);
    // An incomplete build is still written to disk, so false can mean a file with null references
    // as well as a failed write; the logged error tells which.
    const bool complete = WriteToBuffer(bytes);
    if (!WriteBytesToFile(bytes.data(), bytes.size(), path))
    {
        ErrorString(Format("Could not write the serialized file '%s'.", path.c_str()).c_str());
        return false;
    }
    return complete;
}
