/*
 * Opens a serialized file from a path or from memory blocks and reads its objects on request. Both
 * ways of opening end in ReadHeader, which locates the metadata block and has ReadMetadata fill
 * the object table and the external references. A read looks a path id up in that table, kept in
 * ascending order for binary search, and runs the object's field walk over the entry's byte range.
 * Successive reads share one transfer that is moved from range to range, while a read begun inside
 * another gets a transfer of its own.
 */
#include "Runtime/Serialize/SerializedFile.h"

#include <algorithm>
#include <cstring>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Word.h"

using namespace SerializedFileFormat;

SerializedFile::SerializedFile() : m_Objects(kMemSerialization)
{
}

SerializedFile::~SerializedFile()
{
    // The transfer was bound to m_Reader by its first Init, so its cursor is released before the
    // reader is deleted. A file from which no object was read through it has nothing bound.
    if (m_TransferState != kTransferUnbound)
        m_Transfer.GetCache().Release();
    VEZER_DELETE(m_Reader, kMemFile);
    m_Reader = nullptr;
    m_Externals.clear();
    m_Objects.clear();
}

bool SerializedFile::InitializeRead(const std::string& path, const ResourceImageGroup& resourceImages, size_t cacheBlockSize,
                                    size_t cacheBlockCount, uint32_t options, size_t readOffset)
{
    m_Reader = VEZER_NEW(FileCacherRead, kMemFile)(path, cacheBlockSize, cacheBlockCount);
    m_ReadOffset = readOffset;
    // Only kept at this point: the images reach a cursor when a transfer is bound to the reader,
    // on the first object read or on a nested one.
    m_ResourceImages = resourceImages;
    return FinishInitialize(options);
}

bool SerializedFile::InitializeMemoryBlocks(uint8_t** blocks, size_t totalSize, size_t readOffset, uint32_t options)
{
    m_LoadedFromMemory = true;
    // The reader is told that the data is cut into pieces of kMemoryBlockSize, so the caller's
    // blocks must have that size. No resource images are set on this path.
    m_Reader = VEZER_NEW(MemoryCacherReadBlocks, kMemFile)(blocks, totalSize, kMemoryBlockSize);
    m_ReadOffset = readOffset;
    return FinishInitialize(options);
}

bool SerializedFile::FinishInitialize(uint32_t options)
{
    m_Options = options | kSerializedFileOpened;
    // A starting value taken from the options; ReadHeader replaces it with the byte order the file
    // itself states. Without a reader there is nothing to parse, and opening succeeds with that
    // default.
    m_Endianness = (options & kSerializedFileBigEndianDefault) ? 1 : 0;
    return m_Reader != nullptr ? ReadHeader() : true;
}

static uint32_t BigEndian32(const uint8_t* bytes)
{
    // Each byte is widened to uint32_t before the shift, as a set top bit shifted as an int would
    // land in the sign. Bytes 00 00 01 02 give 0x102 = 258 on any host.
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

const char* SerializedFile::ReaderPathName() const
{
    return m_Reader != nullptr ? m_Reader->PathName() : "";
}

bool SerializedFile::ReadHeader()
{
    // Positions are kept in 64 bits, so that adding the 32-bit sizes from the header to the start
    // cannot wrap around and slip under the length checks.
    const uint64_t length = m_Reader->FileSize();
    const uint64_t start = m_ReadOffset;

    // Refusals of the header itself are silent: the owner tries files that may not be serialized files.
    if (start + kHeaderSize > length)
        return false;
    uint8_t header[kHeaderSize];
    if (!m_Reader->ReadDirect(header, start, kHeaderSize))
        return false;
    // These four header words are big-endian whatever byte order the file states for the rest of
    // its contents.
    const uint32_t metadataSize = BigEndian32(header + 0);
    const uint32_t fileSize = BigEndian32(header + 4);
    const uint32_t version = BigEndian32(header + 8);
    uint32_t dataOffset = BigEndian32(header + 12);
    if (metadataSize == 0xFFFFFFFF || version == 1 || version > kLatestVersion)
        return false;

    uint64_t metadataPosition;
    uint64_t metadataBytes;
    uint64_t dataEnd;
    uint8_t endianness;
    // Version 9 puts the metadata right after the header, with the byte order in the header
    // itself, and counts object offsets from dataOffset. The other accepted versions keep the
    // metadata at the end of the file, led by one byte for the order, and count object offsets
    // from the start of the file.
    if (version == 9)
    {
        if (start + fileSize > length || dataOffset > fileSize)
            return false;
        metadataPosition = start + kHeaderSize;
        metadataBytes = metadataSize;
        if (metadataPosition + metadataBytes > length)
            return false;
        endianness = header[16];
        dataEnd = fileSize;
    }
    else
    {
        // A metadata size of 0 would leave no room for the order byte and make the subtraction of
        // 1 below wrap around.
        if (metadataSize == 0 || start + fileSize > length || metadataSize > fileSize)
            return false;
        // With start 0, fileSize 1000 and metadataSize 200, the order byte lies at 800, the
        // metadata fills the 199 bytes from 801 to 999, and object data must end by 800.
        uint64_t orderPosition = start + fileSize - metadataSize;
        if (!m_Reader->ReadDirect(&endianness, orderPosition, 1))
            return false;
        metadataPosition = orderPosition + 1;
        metadataBytes = metadataSize - 1;
        dataOffset = 0;
        dataEnd = fileSize - metadataSize;
    }
    if (endianness > 1)
        return false;
    m_Endianness = endianness;
    if (endianness == 1)
    {
        // The object data of such a file is big-endian too; handing out objects with their
        // constructor state would report a failed read as a success.
        ErrorString(Format("Failed to read file '%s': its data is big-endian, which this player cannot read.", m_Reader->PathName()).c_str());
        return false;
    }

    // The size comes from the file, but the checks above have bounded it by the file's length. The
    // block is needed only during the parse: table entries and strings are copied out of it, so it
    // can be freed whatever the result.
    uint8_t* metadata = static_cast<uint8_t*>(VEZER_MALLOC(kMemSerialization, size_t(metadataBytes)));
    bool parsed = m_Reader->ReadDirect(metadata, metadataPosition, size_t(metadataBytes)) &&
                  ReadMetadata(version, dataOffset, metadata, size_t(metadataBytes), size_t(dataEnd));
    VEZER_FREE(kMemSerialization, metadata);
    if (!parsed)
    {
        // Unlike the header's refusals this one is reported, because the header has been accepted
        // by now. Where ReadMetadata has already logged a specific reason, this general message
        // follows it.
        ErrorString(Format("Failed to read file '%s' because it is corrupted.", m_Reader->PathName()).c_str());
        return false;
    }
    return true;
}

namespace
{
// Walks a little-endian metadata block; a field that does not fit fails the walk.
class MetadataCursor
{
public:
    MetadataCursor(const uint8_t* begin, size_t size) : m_Position(begin), m_End(begin + size) {}

    size_t Remaining() const { return size_t(m_End - m_Position); }

    template<class T>
    bool Read(T& value)
    {
        if (Remaining() < sizeof(T))
            return false;
        // Copied rather than read through a cast pointer, because fields that follow a string can
        // start at any address.
        std::memcpy(&value, m_Position, sizeof(T));
        m_Position += sizeof(T);
        return true;
    }

    bool Skip(size_t n)
    {
        if (Remaining() < n)
            return false;
        m_Position += n;
        return true;
    }

    // Up to the first NUL or the end of the block, whichever comes first; then one byte past it.
    void ReadString(std::string& text)
    {
        // This cannot fail: at the end of the block it yields an empty string and stays there. A
        // block cut short is therefore noticed only by the next Read, Take or CanHold.
        const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(m_Position, 0, Remaining()));
        const uint8_t* stop = nul != nullptr ? nul : m_End;
        text.assign(reinterpret_cast<const char*>(m_Position), size_t(stop - m_Position));
        m_Position = stop < m_End ? stop + 1 : m_End;
    }

    // The next n bytes, skipped; null (nothing skipped) when fewer are left.
    const uint8_t* Take(size_t n)
    {
        if (Remaining() < n)
            return nullptr;
        const uint8_t* taken = m_Position;
        m_Position += n;
        return taken;
    }

    // Whether count entries of at least entrySize bytes each can lie in what is left.
    bool CanHold(uint32_t count, uint64_t entrySize) const { return uint64_t(count) * entrySize <= Remaining(); }

private:
    const uint8_t* m_Position;
    const uint8_t* m_End;
};

bool IsExpectedEngineVersion(const std::string& version)
{
    // A version text with a line feed is judged only by what follows the first one, which must be
    // exactly "1"; the part before it is ignored. A text without a line feed must equal
    // kEngineVersion in full.
    size_t lineFeed = version.find('\n');
    if (lineFeed != std::string::npos)
        return version.compare(lineFeed + 1, std::string::npos, "1") == 0;
    return version == kEngineVersion;
}
} // namespace

// Reads the fields strictly in stream order, since none has a position of its own: a field skipped
// or added for the wrong version would shift all later ones. On false the members may be partly
// filled. dataEnd is relative to the file's start, like the stored object offsets.
bool SerializedFile::ReadMetadata(uint32_t version, uint32_t dataOffset, const uint8_t* metadata, size_t metadataSize, size_t dataEnd)
{
    MetadataCursor cursor(metadata, metadataSize);

    std::string engineVersion;
    if (version >= 7)
        cursor.ReadString(engineVersion);
    if (version >= 8)
    {
        if (!cursor.Read(m_TargetPlatform))
            return false;
        if (m_TargetPlatform != kTargetPlatform)
        {
            ErrorString(Format("The file can not be loaded because it was created for another build target that is not compatible with this platform.\n"
                               "Please make sure to build asset bundles using the build target platform that it is used by.\n"
                               "File's Build target is: %d\n"
                               "File: \"%s\"\n",
                               m_TargetPlatform, ReaderPathName()).c_str());
            return false;
        }
    }

    uint32_t typeTrees = 0;
    if (!cursor.Read(typeTrees))
        return false;
    if (typeTrees != 0)
    {
        // The type data that follows has no layout this player knows, so nothing after it could be
        // found: refuse the file rather than misread every later field.
        ErrorString("Serialized file contains typetrees, which this player cannot read.");
        return false;
    }

    uint32_t wideIds = 0;
    if (version >= 7 && !cursor.Read(wideIds))
        return false;
    const uint32_t entrySize = wideIds != 0 ? kWideObjectEntrySize : kObjectEntrySize;

    uint32_t objectCount = 0;
    // The count is checked against the bytes left before it sizes the reservation, so a damaged
    // count cannot ask for more memory than a table of the block's size needs.
    if (!cursor.Read(objectCount) || !cursor.CanHold(objectCount, entrySize))
        return false;
    m_Objects.clear();
    m_Objects.reserve(objectCount);
    m_TableAscending = true;
    m_NextEntry = 0;
    // The whole table is in the block (checked above): each entry is taken field by field from it.
    const uint8_t* table = cursor.Take(size_t(objectCount) * entrySize);
    for (uint32_t i = 0; i < objectCount; i++)
    {
        const uint8_t* field = table + size_t(i) * entrySize;
        ObjectTableEntry entry;
        // Of a wide id only the low 32 bits are used: the first four bytes of a little-endian id.
        std::memcpy(&entry.pathId, field, sizeof(entry.pathId));
        // The fields after the id fill the last 16 bytes of an entry, whether the id is narrow or
        // wide. Counting back from the entry's end therefore serves both layouts.
        field += entrySize - 16;
        uint32_t offset = 0;
        std::memcpy(&offset, field, sizeof(offset));
        std::memcpy(&entry.size, field + 4, sizeof(entry.size));
        std::memcpy(&entry.typeId, field + 8, sizeof(entry.typeId));
        std::memcpy(&entry.classId, field + 12, sizeof(entry.classId));
        std::memcpy(&entry.destroyed, field + 14, sizeof(entry.destroyed));

        // Summed in 64 bits: offset 0xFFFFFFFF with dataOffset 0x1000 would wrap to 0xFFF in 32
        // bits and pass for a valid start. Start and size must each stay below 2^31, and the
        // object must end within the data.
        uint64_t objectStart = uint64_t(offset) + dataOffset;
        if ((objectStart & 0xFFFFFFFF80000000ull) != 0 || (entry.size & 0x80000000u) != 0 || objectStart + entry.size > dataEnd)
            return false;
        entry.offset = uint32_t(objectStart);
        // Translated once on loading, for both the type and the class number, so that later
        // lookups in the table meet only the replacement.
        if (entry.typeId == kRetiredTypeNumber)
            entry.typeId = kReplacementTypeNumber;
        if (entry.classId == kRetiredTypeNumber)
            entry.classId = kReplacementTypeNumber;
        // An equal id counts as out of order too, so duplicates also lead to SortObjectTable,
        // which removes them.
        if (!m_Objects.empty() && entry.pathId <= m_Objects.back().pathId)
            m_TableAscending = false;
        m_Objects.push_back(entry);
    }
    if (!m_TableAscending)
        SortObjectTable();

    // The version matters only if there are objects to read: a file with an empty table passes, as
    // does one opened with kSerializedFileBuiltinResources.
    if (!m_Objects.empty() && (m_Options & kSerializedFileBuiltinResources) == 0 && !IsExpectedEngineVersion(engineVersion))
    {
        ErrorString(Format("Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.", ReaderPathName(),
                           kEngineVersion, engineVersion.c_str()).c_str());
        return false;
    }

    // Smallest external reference: its strings' terminators, and guid and type from version 5.
    uint64_t referenceSize = 1 + (version >= 6 ? 1 : 0) + (version >= 5 ? 20 : 0);
    uint32_t referenceCount = 0;
    if (!cursor.Read(referenceCount) || !cursor.CanHold(referenceCount, referenceSize))
        return false;
    m_Externals.resize(referenceCount);
    for (uint32_t i = 0; i < referenceCount; i++)
    {
        ExternalReference& reference = m_Externals[i];
        std::string dropped;
        // Read only to move the cursor past it; the reference does not keep this string.
        if (version >= 6)
            cursor.ReadString(dropped);
        if (version >= 5)
        {
            for (uint32_t& word : reference.guid)
            {
                if (!cursor.Read(word))
                    return false;
            }
            if (!cursor.Read(reference.type))
                return false;
        }
        cursor.ReadString(reference.pathName);
    }

    if (version >= 5)
    {
        std::string trailing;
        cursor.ReadString(trailing);
    }
    return true;
}

void SerializedFile::SortObjectTable()
{
    // Lookups search the table by path id: it is put in ascending order, and of a path id listed
    // more than once only the first entry stays.
    std::stable_sort(m_Objects.begin(), m_Objects.end(), [](const ObjectTableEntry& a, const ObjectTableEntry& b) { return a.pathId < b.pathId; });
    size_t kept = 0, duplicates = 0;
    for (size_t i = 0; i < m_Objects.size(); ++i)
    {
        if (kept != 0 && m_Objects[kept - 1].pathId == m_Objects[i].pathId)
        {
            ++duplicates;
            continue;
        }
        m_Objects[kept++] = m_Objects[i];
    }
    m_Objects.resize_uninitialized(kept);
    ErrorString(Format("The object table of serialized file \"%s\" lists its path ids out of order%s: they are read in ascending order%s.",
                       ReaderPathName(), duplicates != 0 ? Format(" and %zu of them more than once", duplicates).c_str() : "",
                       duplicates != 0 ? ", each from its first entry" : "")
                    .c_str());
    m_TableAscending = true;
}

// Binary search, so the table must be in ascending order. The result points into the table and may
// dangle once an entry is inserted; null means that the id is not listed. Destroyed entries are
// found as well, and callers check for them.
const ObjectTableEntry* SerializedFile::SearchEntry(int32_t pathId) const
{
    const ObjectTableEntry* found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathId,
                                                     [](const ObjectTableEntry& entry, int32_t key) { return entry.pathId < key; });
    return found != m_Objects.end() && found->pathId == pathId ? found : nullptr;
}

// The rare paths of ReadObject, out of line so that its common path stays short.
[[gnu::noinline]] static Object* ProduceObjectToRead(int classId, int32_t instanceID, ObjectCreationMode creationMode)
{
    // On failure the caller gets null after the message, and ReadObjectAnyWay then leaves without
    // reading.
    Object* object = CreateObjectOfClass(classId, instanceID, kMemBaseObject, creationMode);
    if (object == nullptr)
        ErrorString(("Could not produce class with ID " + FormatInt(classId)).c_str());
    return object;
}

[[gnu::cold, gnu::noinline]] static void LogMismatchedRead(int classId, size_t bytesRead, uint32_t size)
{
    if (classId == kClassMonoBehaviour)
        ErrorString(Format("A script behaviour has a different serialization layout when loading. (Read %d bytes but expected %d bytes)\n"
                           "Did you #ifdef VEZER_EDITOR a section of your serialized properties in any of your scripts?",
                           int(bytesRead), int(size)).c_str());
    else
        ErrorString(Format("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
                           ClassNameOfID(classId).c_str(), int(bytesRead), int(size)).c_str());
}

uint32_t SerializedFile::TransferFlags(ObjectCreationMode creationMode) const
{
    // The file's own options go into each read, with the file mode added. The threaded flag
    // depends on the single call, so it is not stored in m_Options.
    uint32_t flags = m_Options | kTransferFileMode;
    if (creationMode == kCreateObjectFromNonMainThread)
        flags |= kTransferThreadedLoad;
    return flags;
}

[[gnu::always_inline]] inline void SerializedFile::ReadWithFileTransfer(Object& object, int classId)
{
    // Busy for the length of the walk: an object loaded from this file by the walk then goes to
    // ReadNested and cannot move the cursor in use here. ReadNested does not come through this
    // method, so m_ReadingClassId still names the outer object afterwards.
    m_TransferState = kTransferBusy;
    // Kept here rather than across the call: after it the common path needs only the file and the object.
    m_ReadingClassId = classId;
    object.TransferRead(m_Transfer);
    m_TransferState = kTransferIdle;
    // The cursor's range is the entry's: [start, start + size).
    if (!m_Transfer.GetCache().FinishAtRangeEnd()) [[unlikely]]
    {
        const CacheCursorReader& cache = m_Transfer.GetCache();
        LogMismatchedRead(m_ReadingClassId, cache.Position() - cache.RangeStart(), uint32_t(cache.RangeEnd() - cache.RangeStart()));
    }
}

void SerializedFile::ReadObject(int32_t pathId, int32_t instanceID, ObjectCreationMode creationMode, bool persistent, bool* typeChanged, Object*& object)
{
    // The common case, on a path of its own that keeps little across the object's field walk: the
    // entry after the last one read (FindEntry's own first try), an object to read into, and the
    // file's transfer bound and free. Everything else takes ReadObjectAnyWay.
    const size_t index = m_NextEntry;
    Object* const target = object;
    if (target == nullptr || m_TransferState != kTransferIdle || !m_TableAscending || index >= m_Objects.size() ||
        m_Objects[index].pathId != pathId || m_Objects[index].destroyed != 0) [[unlikely]]
    {
        ReadObjectAnyWay(pathId, instanceID, creationMode, persistent, typeChanged, object);
        return;
    }
    const ObjectTableEntry& entry = m_Objects[index];
    // Advanced before the walk, so loads nested in it start from the updated position. After the
    // entry at index 3 is read, a request for the id at index 4 takes this path again, while
    // another id goes through FindEntry. The entry is not used after the walk, when the table may
    // have moved.
    m_NextEntry = index + 1;
    SetPersistentBit(target, persistent);
    if (typeChanged != nullptr)
        *typeChanged = false;
    m_Transfer.Reopen(m_ReadOffset + entry.offset, entry.size, TransferFlags(creationMode));
    ReadWithFileTransfer(*target, entry.classId);
    if (m_Options & kSerializedFileBuiltinResources)
        target->Object::SetHideFlags(kHideInHierarchy | kHideInspector | kDontSave | kNotEditable);
}

void SerializedFile::ReadObjectAnyWay(int32_t pathId, int32_t instanceID, ObjectCreationMode creationMode, bool persistent, bool* typeChanged,
                                      Object*& object)
{
    const ObjectTableEntry* entry = FindEntry(pathId);
    // An unknown or destroyed id is skipped without a message, leaving object and typeChanged as
    // the caller passed them.
    if (entry == nullptr || entry->destroyed != 0)
        return;
    m_NextEntry = size_t(entry - m_Objects.begin()) + 1;
    // Copied: a load begun by the transfer routine may grow the table.
    const uint32_t size = entry->size;
    const int classId = entry->classId;
    const size_t start = m_ReadOffset + entry->offset;

    if (object == nullptr)
    {
        object = ProduceObjectToRead(classId, instanceID, creationMode);
        if (object == nullptr)
            return;
    }
    SetPersistentBit(object, persistent);
    // Set before the read: nothing the read does looks at it.
    if (typeChanged != nullptr)
        *typeChanged = false;

    const uint32_t flags = TransferFlags(creationMode);
    // The shared transfer is in the middle of an outer object here, so this one is read with a
    // local transfer and its byte count is compared directly.
    if (m_TransferState == kTransferBusy)
    {
        const size_t bytesRead = ReadNested(*object, start, size, flags);
        if (bytesRead != size)
            LogMismatchedRead(classId, bytesRead, size);
    }
    else
    {
        // Once bound, the transfer only needs a new range and flags. Binding it to the reader and
        // the images happens once, on the first read that finds it unbound.
        if (m_TransferState == kTransferIdle)
            m_Transfer.Reopen(start, size, flags);
        else
        {
            // The file's images are fixed once it is open: the bound cursor keeps them.
            m_Transfer.Init(*m_Reader, start, size, flags);
            m_Transfer.GetCache().SetResourceImageGroup(m_ResourceImages);
            m_TransferState = kTransferIdle;
        }
        ReadWithFileTransfer(*object, classId);
    }

    // Applied after the walk, so these flags replace any that it has set. The qualified call runs
    // Object's version without virtual dispatch.
    if (m_Options & kSerializedFileBuiltinResources)
        object->Object::SetHideFlags(kHideInHierarchy | kHideInspector | kDontSave | kNotEditable);
}

size_t SerializedFile::ReadNested(Object& object, size_t start, uint32_t size, uint32_t flags)
{
    BinaryReadTransfer transfer;
    transfer.Init(*m_Reader, start, size, flags);
    transfer.GetCache().SetResourceImageGroup(m_ResourceImages);
    object.TransferRead(transfer);
    // The number of bytes the walk consumed, which the caller compares with the entry's size.
    return transfer.End() - start;
}

bool SerializedFile::IsAvailable(int32_t pathId) const
{
    const ObjectTableEntry* entry = FindEntry(pathId);
    return entry != nullptr && entry->destroyed == 0;
}

int SerializedFile::GetClassID(int32_t pathId) const
{
    const ObjectTableEntry* entry = FindEntry(pathId);
    // -1 stands for an id that is not listed; a destroyed entry still answers with its class.
    return entry != nullptr ? entry->classId : -1;
}

namespace
{
bool ClassHasFactory(int classId)
{
    const ClassRecord* record = GetClassRecord(classId);
    return record != nullptr && record->factory != nullptr;
}

// Which entries can be loaded (not destroyed, and of a class registered with a factory), the class
// looked up once: a table lists thousands of objects of a handful of classes.
class LoadableClasses
{
public:
    bool Contains(const ObjectTableEntry& entry)
    {
        if (entry.destroyed != 0)
            return false;
        // Class ids outside the array cannot be cached, so they are looked up each time instead of
        // indexing out of bounds.
        if (entry.classId < 0 || entry.classId >= kClassCount)
            return ClassHasFactory(entry.classId);
        uint8_t& known = m_Known[entry.classId];
        if (known == kUnknown)
            known = ClassHasFactory(entry.classId) ? kLoadable : kNotLoadable;
        return known == kLoadable;
    }

private:
    enum : uint8_t { kUnknown, kLoadable, kNotLoadable };
    // Zero-filled, which must mean kUnknown: that enumerator has to stay first.
    uint8_t m_Known[kClassCount] = {};
};
}

void SerializedFile::GetLoadablePathIds(std::vector<int32_t>& pathIds) const { CollectLoadable(pathIds, nullptr); }

void SerializedFile::GetLoadablePathIds(std::vector<int32_t>& pathIds, std::vector<int>& classIDs) const { CollectLoadable(pathIds, &classIDs); }

void SerializedFile::CollectLoadable(std::vector<int32_t>& pathIds, std::vector<int>* classIDs) const
{
    LoadableClasses loadable;
    // Results are appended to what the caller's vectors already hold. One class is pushed for each
    // path id, so vectors of equal length stay parallel.
    pathIds.reserve(pathIds.size() + m_Objects.size());
    if (classIDs != nullptr)
        classIDs->reserve(classIDs->size() + m_Objects.size());
    for (const ObjectTableEntry& entry : m_Objects)
    {
        if (!loadable.Contains(entry))
            continue;
        pathIds.push_back(entry.pathId);
        // A table that names a path id twice answers for it with the entry FindEntry finds.
        if (classIDs != nullptr)
            classIDs->push_back(m_TableAscending ? entry.classId : GetClassID(entry.pathId));
    }
}

int32_t SerializedFile::GetHighestPathId() const
{
    // The last entry has the highest id because the table is ascending; entries marked destroyed
    // count too. An empty table gives 0.
    return m_Objects.empty() ? 0 : m_Objects.back().pathId;
}

// Returns whether the id was already listed. An unlisted id gets an entry of its own, so later
// lookups find it as destroyed; the file is marked dirty in both cases.
bool SerializedFile::MarkDestroyed(int32_t pathId)
{
    m_IsDirty = true;
    ObjectTableEntry* found = std::lower_bound(m_Objects.begin(), m_Objects.end(), pathId,
                                               [](const ObjectTableEntry& entry, int32_t key) { return entry.pathId < key; });
    if (found != m_Objects.end() && found->pathId == pathId)
    {
        found->destroyed = 1;
        return true;
    }
    ObjectTableEntry entry;
    entry.pathId = pathId;
    entry.destroyed = 1;
    // Inserted at the lower bound, which keeps the table ascending. Entries behind it move up by
    // one, so m_NextEntry may now name a different object; ReadObject compares the path id before
    // it relies on that index.
    m_Objects.insert(found, entry);
    return false;
}

size_t SerializedFile::AddExternalReference(const ExternalReference& reference)
{
    m_Externals.push_back(reference);
    // The new reference's position counted from 1: the first one added to an empty list returns 1,
    // not 0.
    return m_Externals.size();
}

void RegisterTypeRenames()
{
    static const char* const kRenames[][2] = {
        {"PPtr<TransformComponent>", "PPtr<Transform>"},
        {"PPtr<FileTexture>", "PPtr<Texture2D>"},
        {"PPtr<FileTexture>", "PPtr<Texture>"},
        {"PPtr<Animation>", "PPtr<AnimationClip>"},
        {"PPtr<GOComponent>", "PPtr<Component>"},
        {"PPtr<Script>", "PPtr<TextAsset>"},
        {"UniqueIdentifier", "GUID"},
        {"Vector3f", "Vector2f"},
        {"Vector3f", "Vector4f"},
        {"vector_set", "set"},
        {"vector_map", "map"},
        {"map", "vector"},
        {"set", "vector"},
        {"list", "vector"},
        {"deque", "vector"},
        {"dynamic_array", "vector"},
        {"TypelessData", "dynamic_array"},
        {"tricky_vector", "vector"},
        {"PPtr<DataTemplate>", "PPtr<Prefab>"},
        {"PPtr<EditorExtension>", "PPtr<Object>"},
        {"GUIStyle", "vector"},
        {"Generic Mono", "GUIStyle"},
        {"Generic Mono", "RectOffset"},
        {"Generic Mono", "GUIStyleState"},
        {"PPtr<$Texture2D>", "PPtr<Texture2D>"},
        {"PPtr<$Font>", "PPtr<Font>"},
        {"PPtr<AvatarBodyMask>", "PPtr<AvatarMask>"},
        {"AvatarSkeletonMaskElement", "TransformMaskElement"},
    };
    // Registered pair by pair, because a name can occur in several: "Vector3f" is paired with both
    // "Vector2f" and "Vector4f", and "map" stands on the right of one pair and on the left of
    // another.
    for (const auto& rename : kRenames)
        RegisterTypeRename(rename[0], rename[1]);
}
