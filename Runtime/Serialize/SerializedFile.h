#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/ExternalReferenceBlockVector.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Utilities/dynamic_array.h"

class CacheReaderBase;

// Format facts of serialized files.
namespace SerializedFileFormat
{
constexpr size_t kHeaderSize = 20;
// Versions 0 and 2..9 are read; 1 and anything above 9 are refused.
constexpr uint32_t kLatestVersion = 9;
constexpr int32_t kTargetPlatform = 9;
constexpr const char* kEngineVersion = "4.2.0f4";
// The build of that version, printed with it at engine start.
constexpr const char* kEngineRevision = "5e7a1c0d2b94";
constexpr uint32_t kObjectEntrySize = 20;
constexpr uint32_t kWideObjectEntrySize = 24;
// Type number and class ID 1012 are read as 1011.
constexpr int32_t kRetiredTypeNumber = 1012;
constexpr int32_t kReplacementTypeNumber = 1011;
// Block sizes of the sources under a serialized file.
constexpr size_t kFileCacheBlockSize = 7168;
constexpr size_t kMemoryBlockSize = 102400;
} // namespace SerializedFileFormat

// Option bits of a serialized file; the rest pass through to the transfer options.
enum SerializedFileOptions : uint32_t
{
    kSerializedFileOpened = 0x100,        // always set once opened
    kSerializedFileBigEndianDefault = 0x200,
    kSerializedFileBuiltinResources = 0x1000000, // version check skipped; objects get all four hide flags
};

// One object of the file. offset is absolute within the file (dataOffset already added).
struct ObjectTableEntry
{
    int32_t pathId = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    int32_t typeId = 0;
    int16_t classId = 0;
    uint16_t destroyed = 0;
};

// One open serialized file: header and metadata read and checked when it is opened, then single
// objects produced on request by path id. Driven by the persistent manager, under whose lock every
// operation runs (main thread or loading thread); there is no lock here.
//
// Layout (positions relative to the read offset, where the file begins inside its reader):
//   header, 20 bytes, four big-endian words whatever the file's byte order: metadataSize,
//   fileSize, version, dataOffset, then the byte order byte (version 9) and 3 reserved bytes.
//   Version 9: the metadata follows the header. Versions 0, 2..8: it ends the file, behind a
//   leading byte order byte, and object offsets count from the start of the file.
// Files whose data is big-endian, and files that carry type trees, are refused with an error: the
// player reads neither.
//
// Objects are mostly read in table order: a lookup tries the entry after the last one read (and
// that one), then the entry at the path id's distance from the first one (a table without gaps),
// before it searches. Between reads the file's read transfer keeps the block it last
// read locked, so objects that share a block set their cursor up once; a read begun while another
// runs (a transfer routine that loads an object of the same file) uses a transfer of its own.
class SerializedFile
{
public:
    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // Opens path through a file block cache (the persistent manager passes 7,168-byte blocks and
    // its cache count). False when the header or metadata fails a check; the owner then deletes the file.
    bool InitializeRead(const std::string& path, const ResourceImageGroup& resourceImages, size_t cacheBlockSize, size_t cacheBlockCount,
                        uint32_t options, size_t readOffset = 0);
    // Opens a file held in memory blocks of 102,400 bytes that the caller owns and keeps alive.
    bool InitializeMemoryBlocks(uint8_t** blocks, size_t totalSize, size_t readOffset, uint32_t options);

    // Reads the object of pathId into object (made when null, of the entry's class, with instanceID
    // and the creation mode). Does nothing for an absent or destroyed entry; logs when the class
    // cannot be produced or the bytes read differ from the entry's size.
    void ReadObject(int32_t pathId, int32_t instanceID, ObjectCreationMode creationMode, bool persistent, bool* typeChanged, Object*& object);

    bool IsAvailable(int32_t pathId) const;
    // Asked only for path ids in the table.
    int GetClassID(int32_t pathId) const;
    // IsAvailable and GetClassID in one look-up: false for a path id absent or destroyed.
    bool GetAvailableClassID(int32_t pathId, int& classId) const
    {
        const ObjectTableEntry* entry = FindEntry(pathId);
        if (entry == nullptr || entry->destroyed != 0)
            return false;
        classId = entry->classId;
        return true;
    }
    // In table order: every entry not destroyed whose class is registered with a factory.
    void GetLoadablePathIds(std::vector<int32_t>& pathIds) const;
    // The same, with the class ID of each as GetClassID gives it (classIDs gets one per path id).
    void GetLoadablePathIds(std::vector<int32_t>& pathIds, std::vector<int>& classIDs) const;
    int32_t GetHighestPathId() const;
    // True for an entry that existed; an absent path id is inserted, destroyed, and false results.
    bool MarkDestroyed(int32_t pathId);

    // The new number of external references.
    size_t AddExternalReference(const ExternalReference& reference);
    const ExternalReferenceBlockVector& GetExternalReferences() const { return m_Externals; }

    const dynamic_array<ObjectTableEntry>& GetObjectTable() const { return m_Objects; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    uint32_t GetOptions() const { return m_Options; }
    uint8_t GetEndianness() const { return m_Endianness; }
    bool IsDirty() const { return m_IsDirty; }
    bool IsLoadedFromMemory() const { return m_LoadedFromMemory; }
    bool IsLoadedFromExplicitPath() const { return m_LoadedFromExplicitPath; }
    void SetLoadedFromExplicitPath(bool value) { m_LoadedFromExplicitPath = value; }
    size_t GetReadOffset() const { return m_ReadOffset; }
    CacheReaderBase* GetReader() const { return m_Reader; }

    // Parses a little-endian metadata block (the bytes after the byte order byte below version 9).
    // Bounded: no field is read past metadataSize; counts that the rest cannot hold fail before
    // anything is reserved. Objects must end at or before dataEnd.
    bool ReadMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* metadata, size_t metadataSize, size_t dataEnd);

private:
    bool FinishInitialize(uint32_t options);
    // Puts a table read out of order in ascending path-id order, without duplicates, and logs it.
    void SortObjectTable();
    bool ReadHeader();
    // The entry of pathId, or null. In place for the common cases, so that reads in table order and
    // references between a file's own objects cost no search.
    const ObjectTableEntry* FindEntry(int32_t pathId) const
    {
        if (m_TableAscending)
        {
            // In a table of unique ascending ids the entry holding pathId is the one the search finds.
            const size_t count = m_Objects.size();
            const size_t next = m_NextEntry;
            if (next < count && m_Objects[next].pathId == pathId)
                return &m_Objects[next];
            if (next - 1 < count && m_Objects[next - 1].pathId == pathId) // next 0 wraps and fails
                return &m_Objects[next - 1];
            // Where pathId lies in a table without gaps: the writer numbers objects 1, 2, ... (an id
            // below the first wraps and fails).
            if (count != 0)
            {
                const size_t dense = size_t(uint32_t(pathId) - uint32_t(m_Objects[0].pathId));
                if (dense < count && m_Objects[dense].pathId == pathId)
                    return &m_Objects[dense];
            }
        }
        return SearchEntry(pathId);
    }
    const ObjectTableEntry* SearchEntry(int32_t pathId) const;
    // GetLoadablePathIds, the class IDs only when asked for.
    void CollectLoadable(std::vector<int32_t>& pathIds, std::vector<int>* classIDs) const;
    // ReadObject for every case but its common one.
    void ReadObjectAnyWay(int32_t pathId, int32_t instanceID, ObjectCreationMode creationMode, bool persistent, bool* typeChanged, Object*& object);
    uint32_t TransferFlags(ObjectCreationMode creationMode) const;
    // Reads object through m_Transfer, bound to the object's range and free; logs a read of other
    // than the range's size.
    void ReadWithFileTransfer(Object& object, int classId);
    // A read begun while m_Transfer is in use, through a transfer of its own; the bytes read.
    size_t ReadNested(Object& object, size_t start, uint32_t size, uint32_t flags);
    const char* ReaderPathName() const;

    size_t m_ReadOffset = 0;
    dynamic_array<ObjectTableEntry> m_Objects;
    // Path ids strictly ascending (every file the writer makes): only then may a lookup take an
    // entry found by position, which is then the one the search would find.
    bool m_TableAscending = true;
    // The entry after the one ReadObject read last.
    size_t m_NextEntry = 0;
    BinaryReadTransfer m_Transfer;
    enum TransferState : uint8_t
    {
        kTransferUnbound, // m_Transfer is not bound yet
        kTransferIdle,    // bound to m_Reader, holding a block
        kTransferBusy,    // a ReadObject is using it
    };
    TransferState m_TransferState = kTransferUnbound;
    int m_ReadingClassId = 0; // the class of the object m_Transfer reads
    uint8_t m_Endianness = 0;
    bool m_IsDirty = false;
    bool m_LoadedFromMemory = false;
    bool m_LoadedFromExplicitPath = false;
    uint32_t m_Options = 0;
    int32_t m_TargetPlatform = -2;
    ExternalReferenceBlockVector m_Externals;
    CacheReaderBase* m_Reader = nullptr;
    ResourceImageGroup m_ResourceImages;
};

// Registers the type names that data may carry for the ones reading code expects (the persistent
// manager calls it once when it is made).
void RegisterTypeRenames();
