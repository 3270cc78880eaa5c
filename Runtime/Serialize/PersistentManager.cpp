/*
 * Ties instance IDs to objects inside serialized files, opens those files on demand and reads
 * objects from them. A path name becomes an index into parallel slot lists, the Remapper pairs
 * (file index, path ID) with an instance ID, and per-file tables translate a file's own reference
 * numbers to those indexes. LoadObject leaves what it reads in a thread-loaded record;
 * IntegrateObject later takes that record, registers the object and wakes it. Where both are held,
 * the main mutex (files and identifiers) is taken before the integration mutex (thread-loaded
 * records).
 */
#include "Runtime/Serialize/PersistentManager.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/LoadingSignal.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Set by the constructor; the destructor clears it only when it still points at the object being
// destroyed.
PersistentManager* gPersistentManager = nullptr;

constexpr int kPoolChunkSize = 16384;
// Options of the explicit opens: opened, and built-in resources for the default resource files.
constexpr uint32_t kExplicitOpenOptions = kSerializedFileOpened;

// What GetStream returns for an index outside the slots. It is reset on each such call, so nothing
// written to it carries over.
StreamEntry gNoStream;
}

// ---------------------------------------------------------------------------------------------
// Remapper

Remapper::Remapper()
    : m_Pool(true, "Remapper pool", kNodeBlockSize, kPoolChunkSize, kMemPoolAlloc)
    , m_ByObject(std::less<FileObjectId>(), MemoryPoolAllocator<ByObjectValue>(&m_Pool))
    , m_ByID(std::less<int32_t>(), MemoryPoolAllocator<ByIDValue>(&m_Pool))
{
}

int32_t Remapper::GetOrCreateRecordedInstanceID(const FileObjectId& id)
{
    // File index -1 stands for no file, so such a reference becomes the null ID.
    if (id.serializedFileIndex == -1)
        return 0;
    auto found = m_ByObject.find(id);
    if (found != m_ByObject.end())
        return found->second;
    // Tested before the addition, which would otherwise overflow a signed integer. The last ID
    // that can still be given out is INT32_MAX, reached from INT32_MAX - 2.
    if (m_HighestInstanceID > INT32_MAX - 2)
    {
        ErrorString(Format("No instance ID is left for path ID %d of a data file: the reference reads as none", int(id.localId)).c_str());
        return 0;
    }
    // IDs advance by 2, so they keep the parity of the starting value: after 10000 comes 10002.
    m_HighestInstanceID += 2;
    // Both maps are filled together, because Remove and RemoveFile use the entry of one to find
    // its counterpart in the other.
    m_ByObject.emplace(id, m_HighestInstanceID);
    m_ByID.emplace(m_HighestInstanceID, id);
    return m_HighestInstanceID;
}

bool Remapper::IsInActiveBlock(int32_t instanceID) const
{
    // Both ends belong to the block, and file index -1 means that no block is active.
    return m_ActiveBlockFile != -1 && instanceID >= m_ActiveBlockStart && instanceID <= m_ActiveBlockEnd;
}

bool Remapper::InstanceIDToFileObjectId(int32_t instanceID, FileObjectId& out) const
{
    // The active block is asked before the maps. Its path IDs are computed, not stored: with a
    // block starting at 20000, instance ID 20006 is path ID 3.
    if (IsInActiveBlock(instanceID))
    {
        out.serializedFileIndex = m_ActiveBlockFile;
        out.localId = (instanceID - m_ActiveBlockStart) / 2;
        return true;
    }
    auto found = m_ByID.find(instanceID);
    if (found == m_ByID.end())
    {
        // Cleared so that a caller who ignores the result does not go on with an older identifier.
        out = FileObjectId();
        return false;
    }
    out = found->second;
    return true;
}

bool Remapper::IsKnown(int32_t instanceID) const
{
    FileObjectId unused;
    return InstanceIDToFileObjectId(instanceID, unused);
}

void Remapper::Remove(int32_t instanceID)
{
    // An ID known only through the active block has no map entry, so nothing happens for it.
    auto found = m_ByID.find(instanceID);
    if (found == m_ByID.end())
        return;
    // This erase comes first because its key is read through the iterator that the next erase
    // invalidates.
    m_ByObject.erase(found->second);
    m_ByID.erase(found);
}

void Remapper::RemoveFile(int32_t fileIndex, std::vector<int32_t>& removedIDs)
{
    // Relies on keys ordered by file index and then path ID. The range from (file, INT32_MIN) to
    // just before (file + 1, INT32_MIN) then holds all of the file's entries, negative path IDs
    // included.
    auto first = m_ByObject.lower_bound(FileObjectId{fileIndex, INT32_MIN});
    auto last = m_ByObject.lower_bound(FileObjectId{fileIndex + 1, INT32_MIN});
    for (auto it = first; it != last; ++it)
    {
        removedIDs.push_back(it->second);
        // The ID map is emptied while the range in the object map is still intact; that range goes
        // in one erase afterwards.
        m_ByID.erase(it->second);
    }
    m_ByObject.erase(first, last);
}

void Remapper::CollectLoadedInstanceIDs(int32_t fileIndex, std::set<int32_t>& out) const
{
    // Walks the same key range as RemoveFile but changes no mapping; it keeps only the IDs for
    // which an object is found.
    auto first = m_ByObject.lower_bound(FileObjectId{fileIndex, INT32_MIN});
    auto last = m_ByObject.lower_bound(FileObjectId{fileIndex + 1, INT32_MIN});
    for (auto it = first; it != last; ++it)
    {
        if (FindObjectByInstanceID(it->second) != nullptr)
            out.insert(it->second);
    }
}

void Remapper::SetActiveBlock(int32_t start, int32_t end, int32_t fileIndex)
{
    // One block is active at a time, so this replaces the former one, whose IDs then resolve only
    // if the map holds them. Passing file index -1 switches the block off.
    m_ActiveBlockStart = start;
    m_ActiveBlockEnd = end;
    m_ActiveBlockFile = fileIndex;
}

// ---------------------------------------------------------------------------------------------
// PersistentManager

const int32_t* PersistentManager::SortedIntMap::Find(int32_t key) const
{
    // A binary search, which needs the pairs sorted by key; Set keeps them so. The result points
    // into the list, so it must not be kept across a Set.
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key, [](const std::pair<int32_t, int32_t>& p, int32_t k) { return p.first < k; });
    return it != m_Pairs.end() && it->first == key ? &it->second : nullptr;
}

void PersistentManager::SortedIntMap::Set(int32_t key, int32_t value)
{
    // The search gives either the pair to overwrite or the place where a new key keeps the order.
    auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key, [](const std::pair<int32_t, int32_t>& p, int32_t k) { return p.first < k; });
    if (it != m_Pairs.end() && it->first == key)
        it->second = value;
    else
        m_Pairs.insert(it, {key, value});
}

bool PersistentManager::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    // Names that differ only in case compare as equal, so a container ordered by this treats them
    // as one key.
    return CompareIgnoringCase(a, b) < 0;
}

// Both thread-loaded lists take their nodes from the same pool, so the pool must be constructed
// before them and outlive them.
PersistentManager::PersistentManager(int cacheCount)
    : m_Remapper(VEZER_NEW(Remapper, kMemSerialization)())
    , m_CacheCount(cacheCount)
    , m_ThreadLoadedListPool(true, "Remapper pool", ListNodeBlockSize<ThreadLoadedRecord>(), kPoolChunkSize, kMemPoolAlloc)
    , m_ThreadLoadedList(MemoryPoolAllocator<ThreadLoadedRecord>(&m_ThreadLoadedListPool))
    , m_ThreadLoadedMap(kMemSerialization)
    , m_RetiredThreadLoadedList(MemoryPoolAllocator<ThreadLoadedRecord>(&m_ThreadLoadedListPool))
    , m_RetiredThreadLoadedMap(kMemSerialization)
    , m_ObjectStore(*this)
{
    // Makes this object reachable through the globals. The destructor withdraws each of the two
    // only if it is still this object's, so a manager installed later is left in place.
    gPersistentManager = this;
    SetPersistentObjectStore(&m_ObjectStore);
    RegisterTypeRenames();
}

PersistentManager::~PersistentManager()
{
    {
        // The lock ends with this scope, so the main mutex is no longer held when
        // ClearThreadLoaded takes the integration mutex.
        Mutex::AutoLock lock(m_Mutex);
        for (StreamEntry& entry : m_Streams)
            CloseStream(entry);
        VEZER_DELETE(m_Remapper, kMemSerialization);
        m_Remapper = nullptr;
        ClearTransferTypeRenames();
    }
    ClearThreadLoaded();
    if (&GetPersistentObjectStore() == &m_ObjectStore)
        SetPersistentObjectStore(nullptr);
    if (gPersistentManager == this)
        gPersistentManager = nullptr;
}

void PersistentManager::Destroy()
{
    PersistentManager* manager = gPersistentManager;
    VEZER_DELETE(manager, kMemManager);
    gPersistentManager = nullptr;
}

void PersistentManager::AddStream()
{
    // The three lists grow together, so one file index is valid in each of them. InsertPathName
    // calls this once for each new name, which keeps name index and slot index equal.
    m_Streams.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

// --- Files

StreamEntry& PersistentManager::GetStream(int fileIndex)
{
    // Opens lazily: an open slot is returned as it is, otherwise the name is resolved and the file
    // opened. Callers must test the stream, which stays null when the open fails. The failure is
    // not remembered, so the next call tries again.
    if (fileIndex < 0 || size_t(fileIndex) >= m_Streams.size())
    {
        gNoStream = StreamEntry();
        return gNoStream;
    }
    StreamEntry& entry = m_Streams[fileIndex];
    if (entry.stream != nullptr)
        return entry;

    const std::string pathName = PathIndexToPathName(fileIndex);
    if (pathName.empty())
        return entry;
    const std::string path = RemapPath(pathName);
    if (!IsRegularFile(path))
        return entry;

    entry.stream = VEZER_NEW(SerializedFile, kMemSerialization)();
    entry.resourceImages = CreateResourceImageGroup(path);
    const uint32_t options = DefaultResourcePath(pathName) ? uint32_t(kSerializedFileBuiltinResources) : 0u;
    if (!entry.stream->InitializeRead(path, entry.resourceImages, SerializedFileFormat::kFileCacheBlockSize, size_t(m_CacheCount), options, 0))
    {
        // Also destroys the resource images created above, so the slot is empty again after a
        // failed open.
        CloseStream(entry);
        return entry;
    }
    // Must follow a successful open, because the file's reference list is available only then.
    // Without it no reference from this file could be translated to a global index.
    RegisterStreamReferences(entry, fileIndex);
    return entry;
}

SerializedFile* PersistentManager::GetStreamByName(const std::string& pathName)
{
    // Asking for an unknown name adds a slot for it, even when no file can be opened.
    return GetStream(InsertPathName(pathName, true)).stream;
}

bool PersistentManager::IsStreamLoaded(const std::string& pathName)
{
    Mutex::AutoLock lock(m_Mutex);
    // A query must not add a slot, hence no creation here; it does not open the file either.
    int index = InsertPathName(pathName, false);
    return index >= 0 && m_Streams[index].stream != nullptr;
}

void PersistentManager::RegisterStreamReferences(StreamEntry& entry, int fileIndex)
{
    // Records the file's references in both directions, counted from 1. If the first reference of
    // file 4 leads to global index 7, then local 1 maps to 7 and global 7 maps to 1.
    SerializedFile& file = *entry.stream;
    // The maximum keeps the slot's highest path ID from falling when a file is opened into it
    // again.
    entry.highestPathId = std::max(entry.highestPathId, file.GetHighestPathId());
    const ExternalReferenceBlockVector& references = file.GetExternalReferences();
    for (size_t k = 1; k <= references.size(); ++k)
    {
        // May add path names, and with them slots: indexes stay valid, the slot lists are deques.
        int global = InsertExternalReference(references[k - 1], true);
        m_GlobalToLocal[fileIndex].Set(global, int32_t(k));
        m_LocalToGlobal[fileIndex].Set(int32_t(k), global);
    }
    // Number 0 is the file itself. It is written after the loop, so a file that lists itself among
    // its references still finds its own index as 0.
    m_GlobalToLocal[fileIndex].Set(fileIndex, 0);
    m_LocalToGlobal[fileIndex].Set(0, fileIndex);
}

void PersistentManager::CloseStream(StreamEntry& entry)
{
    // Works on an empty slot too. The file is deleted before the resource images it was opened
    // with. The slot's reference tables are not touched; a caller that keeps the slot in use
    // clears them itself.
    if (entry.stream != nullptr)
        VEZER_DELETE(entry.stream, kMemSerialization);
    entry.stream = nullptr;
    DestroyResourceImageGroup(entry.resourceImages);
}

bool PersistentManager::FinishExplicitOpen(const std::string& pathName, int fileIndex, bool opened)
{
    // The shared last step of the three explicit opens, called with the slot already holding the
    // new file.
    StreamEntry& entry = m_Streams[fileIndex];
    if (!opened)
    {
        CloseStream(entry);
        return false;
    }
    // Numbers left by a file that held this slot earlier would translate the new file's references
    // wrongly, so both tables are emptied before they are filled again.
    m_GlobalToLocal[fileIndex].Clear();
    m_LocalToGlobal[fileIndex].Clear();
    RegisterStreamReferences(entry, fileIndex);
    Mutex::AutoLock names(m_NamesMutex);
    m_ExplicitlyLoadedNames.insert(pathName);
    return true;
}

bool PersistentManager::LoadExternalStream(const std::string& pathName, const std::string& filePath)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathName(pathName, true);
    if (index == -1)
        return false;
    StreamEntry& entry = m_Streams[index];
    // Reported, but the open goes on and replaces the file, whereas LoadExternalStreamAtOffset
    // refuses an occupied slot.
    if (entry.stream != nullptr)
        ErrorString("Tryng to load a stream which is already loaded.");
    // Tested before the slot is closed, so a missing path leaves the present file open.
    if (!IsRegularFile(filePath))
        return false;
    // The file already in the slot is closed rather than left behind unowned and still open.
    CloseStream(entry);
    entry.stream = VEZER_NEW(SerializedFile, kMemSerialization)();
    bool opened = entry.stream->InitializeRead(filePath, ResourceImageGroup(), SerializedFileFormat::kFileCacheBlockSize, size_t(m_CacheCount),
                                               kExplicitOpenOptions, 0);
    // The mark makes UnloadUnusedStreams keep the file. GetStream reopens by the slot's name and
    // knows nothing of this path.
    if (opened)
        entry.stream->SetLoadedFromExplicitPath(true);
    return FinishExplicitOpen(pathName, index, opened);
}

bool PersistentManager::LoadExternalStreamAtOffset(const std::string& pathName, const std::string& filePath, uint32_t options, size_t readOffset)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathName(pathName, true);
    if (index == -1)
        return false;
    StreamEntry& entry = m_Streams[index];
    // An occupied slot or a missing file ends the call with the slot unchanged, though a new name
    // has already been given its index.
    if (entry.stream != nullptr || !IsRegularFile(filePath))
        return false;
    entry.stream = VEZER_NEW(SerializedFile, kMemSerialization)();
    bool opened = entry.stream->InitializeRead(filePath, ResourceImageGroup(), SerializedFileFormat::kFileCacheBlockSize, size_t(m_CacheCount), options,
                                               readOffset);
    if (opened)
        entry.stream->SetLoadedFromExplicitPath(true);
    return FinishExplicitOpen(pathName, index, opened);
}

bool PersistentManager::LoadStreamFromMemory(const std::string& pathName, uint8_t** blocks, size_t readOffset, size_t byteSize)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathName(pathName, true);
    if (index == -1)
        return false;
    StreamEntry& entry = m_Streams[index];
    // A file already in the slot is replaced here without an error.
    CloseStream(entry);
    entry.stream = VEZER_NEW(SerializedFile, kMemSerialization)();
    const uint32_t options = kExplicitOpenOptions | (DefaultResourcePath(pathName) ? uint32_t(kSerializedFileBuiltinResources) : 0u);
    // Needs no explicit-path mark: UnloadUnusedStreams also keeps files that report being loaded
    // from memory.
    bool opened = entry.stream->InitializeMemoryBlocks(blocks, byteSize, readOffset, options);
    return FinishExplicitOpen(pathName, index, opened);
}

void PersistentManager::UnloadExternalStream(const std::string& pathName)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathName(pathName, false);
    if (index < 0 || m_Streams[index].stream == nullptr)
        return;
    // Only the file and its reference tables go. The instance IDs of its objects stay mapped, so
    // they resolve again once the slot has a file.
    CloseStream(m_Streams[index]);
    m_GlobalToLocal[index].Clear();
    m_LocalToGlobal[index].Clear();
    Mutex::AutoLock names(m_NamesMutex);
    m_ExplicitlyLoadedNames.erase(pathName);
}

bool PersistentManager::IsFileLoaded(const std::string& pathName)
{
    // The names have a mutex of their own, so this query does not wait for a load that holds the
    // main one.
    Mutex::AutoLock names(m_NamesMutex);
    return m_ExplicitlyLoadedNames.count(pathName) != 0;
}

void PersistentManager::UnloadUnusedStreams()
{
    Mutex::AutoLock lock(m_Mutex);
    int closed = 0;
    int kept = 0;
    for (size_t index = 0; index < m_Streams.size(); ++index)
    {
        StreamEntry& entry = m_Streams[index];
        if (entry.stream == nullptr)
            continue;
        // GetStream could not bring these back from their names alone. The others are reopened on
        // the next access, so closing them loses nothing but the open file.
        if (entry.stream->IsLoadedFromMemory() || entry.stream->IsLoadedFromExplicitPath())
        {
            ++kept;
            continue;
        }
        CloseStream(entry);
        m_GlobalToLocal[index].Clear();
        m_LocalToGlobal[index].Clear();
        ++closed;
    }
    ConsolePrintf("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: %d)\n", closed, kept, 0);
}

void PersistentManager::SetPathRemap(const std::string& pathName, const std::string& path)
{
    // An empty path removes the remap, and RemapPath then falls back to the name made absolute. A
    // change takes effect at the next open; a file already open stays as it is.
    if (path.empty())
        m_PathRemaps.erase(pathName);
    else
        m_PathRemaps[pathName] = path;
}

std::string PersistentManager::RemapPath(const std::string& pathName) const
{
    auto found = m_PathRemaps.find(pathName);
    return found != m_PathRemaps.end() ? found->second : MakeAbsolutePath(pathName);
}

bool PersistentManager::DefaultResourcePath(const std::string& pathName)
{
    return CompareIgnoringCase(pathName, "library/vezer default resources") == 0 || CompareIgnoringCase(pathName, "library/vezer_web_old") == 0;
}

// --- Identifiers

int PersistentManager::FindLoadedObjectId(const std::string& pathName, int32_t localId)
{
    Mutex::AutoLock lock(m_Mutex);
    // No file is opened and no object is looked for: the pair simply gets its instance ID, and a
    // new path name gets a slot.
    return m_Remapper->GetOrCreateInstanceID(FileObjectId{InsertPathName(pathName, true), localId});
}

int PersistentManager::ReferencedExternalFileIndex(int activeFileIndex, int32_t fileID) const
{
    // The active index must be a valid slot. A file ID that the table does not hold gives -1,
    // which the conversions to instance IDs turn into the null ID.
    const int32_t* mapped = m_LocalToGlobal[activeFileIndex].Find(fileID);
    return mapped != nullptr ? *mapped : -1;
}

int PersistentManager::FileObjectIdToInstanceId(const FileAndLocalID& reference)
{
    const int global = ReferencedFileIndex(reference);
    return global >= 0 ? m_Remapper->GetOrCreateInstanceID(FileObjectId{global, reference.pathID}) : 0;
}

// In place in the object store's call below, which every reference read passes through.
[[gnu::always_inline]] inline int PersistentManager::FileObjectIdToInstanceIdOfClass(const FileAndLocalID& reference, int classID)
{
    // Refuses a reference only when the stored class is known and is neither the wanted class nor
    // derived from it. Whatever cannot be decided passes: a file not open, a path ID not
    // available, or a stored class without a record.
    const int global = ReferencedFileIndex(reference);
    if (global < 0)
        return 0;
    // Only a file already open is asked: opening another one here would change when files open.
    // A reference into a file not open yet is checked when it is followed.
    const SerializedFile* file = nullptr;
    // File ID 0 is the file being read, whose entry is already at hand.
    if (reference.fileID == 0)
        file = m_ActiveEntry->stream;
    else if (size_t(global) < m_Streams.size())
        file = m_Streams[global].stream;
    int storedClassID = -1;
    if (file != nullptr && file->GetAvailableClassID(reference.pathID, storedClassID) && storedClassID != classID)
    {
        if (GetClassRecord(storedClassID) != nullptr && !IsDerivedFromClassID(storedClassID, classID))
        {
            LogReferenceOfOtherClass(reference.pathID, global, storedClassID, classID);
            return 0;
        }
    }
    return m_Remapper->GetOrCreateInstanceID(FileObjectId{global, reference.pathID});
}

int PersistentManager::ObjectStore::FileObjectIdToInstanceIdOfClass(const FileAndLocalID& in, int classID)
{
    return m_Manager.FileObjectIdToInstanceIdOfClass(in, classID);
}

void PersistentManager::LogReferenceOfOtherClass(int32_t pathID, int fileIndex, int storedClassID, int classID)
{
    ErrorString(Format("The object at path ID %d of '%s' is a %s where the data expects a %s: the reference reads as none", int(pathID),
                       PathIndexToPathName(fileIndex).c_str(), ClassNameOfID(storedClassID).c_str(), ClassNameOfID(classID).c_str())
                    .c_str());
}

std::string PersistentManager::DescribeInstanceID(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    FileObjectId id;
    // The remapper is asked first and the loaded blocks after it; an ID that neither knows gives
    // an empty string.
    if (m_Remapper->InstanceIDToFileObjectId(instanceID, id) && id.serializedFileIndex >= 0)
        return Format("path ID %d of '%s'", int(id.localId), PathIndexToPathName(id.serializedFileIndex).c_str());
    // IDs in a block go up by 2, so only even distances count. With a block starting at 20000, ID
    // 20006 is path ID 3, while 20007 names nothing.
    for (const LoadedBlock& block : m_LoadedBlocks)
        if (instanceID >= block.start && instanceID <= block.end && (instanceID - block.start) % 2 == 0)
            return Format("path ID %d of '%s'", (instanceID - block.start) / 2, block.pathName.c_str());
    return std::string();
}

FileAndLocalID PersistentManager::InstanceIdToFileObjectId(int instanceID)
{
    // Expresses the ID relative to the active file. The default result comes back for ID 0, when
    // no file is active, or when the ID is unknown.
    FileAndLocalID result;
    FileObjectId id;
    const int active = GetActiveFileIndex();
    if (instanceID == 0 || active < 0 || !m_Remapper->InstanceIDToFileObjectId(instanceID, id))
        return result;

    if (const int32_t* local = m_GlobalToLocal[active].Find(id.serializedFileIndex))
        result.fileID = *local;
    else
    {
        SerializedFile* file = m_Streams[active].stream;
        if (file == nullptr)
            return result;
        // The first reference from the active file to this one is appended to the file's list.
        // Both tables then learn the number, so the next lookup finds it instead of appending a
        // second reference.
        result.fileID = int32_t(file->AddExternalReference(PathIndexToExternalReference(id.serializedFileIndex)));
        m_GlobalToLocal[active].Set(id.serializedFileIndex, result.fileID);
        m_LocalToGlobal[active].Set(result.fileID, id.serializedFileIndex);
    }
    result.pathID = id.localId;
    return result;
}

bool PersistentManager::FindOpenStream(int instanceID, FileObjectId& id, SerializedFile*& file)
{
    // May open the file as a side effect. After true, the identifier is filled in and the file is
    // not null; the callers here hold the main mutex.
    if (!m_Remapper->InstanceIDToFileObjectId(instanceID, id) || id.serializedFileIndex < 0)
        return false;
    file = GetStream(id.serializedFileIndex).stream;
    return file != nullptr;
}

bool PersistentManager::IsInstanceIdOnDisk(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    // Asked first, because an object being read or waiting for integration needs no file lookup.
    if (IsLoadingOrThreadLoaded(instanceID))
        return true;
    FileObjectId id;
    SerializedFile* file = nullptr;
    if (!FindOpenStream(instanceID, id, file) || !file->IsAvailable(id.localId))
        return false;
    // An object whose class has no record or is abstract could not be created, so it counts as not
    // on disk.
    const ClassRecord* record = GetClassRecord(file->GetClassID(id.localId));
    return record != nullptr && !record->isAbstract;
}

int PersistentManager::GetClassIDInFile(const std::string& pathName, int32_t localId)
{
    Mutex::AutoLock lock(m_Mutex);
    // May add a slot and open the file; -1 covers both a file that cannot be opened and a path ID
    // it does not have.
    SerializedFile* file = GetStream(InsertPathName(pathName, true)).stream;
    return file != nullptr && file->IsAvailable(localId) ? file->GetClassID(localId) : -1;
}

void PersistentManager::MakeUnpersistent(int instanceID, int mode)
{
    // Looked up before the main mutex is taken: the object-creation mutex is never held while
    // waiting for it.
    Object* object = FindObjectByInstanceID(instanceID);
    // An ID without an object in memory goes on, so the mapping of an unloaded object can be
    // removed too.
    if (object != nullptr && !object->IsPersistent())
        return;

    Mutex::AutoLock lock(m_Mutex);
    // Mode 1 also marks the object destroyed in its file. This has to precede Remove, which drops
    // the mapping that FindOpenStream needs.
    if (mode == 1)
    {
        FileObjectId id;
        SerializedFile* file = nullptr;
        if (FindOpenStream(instanceID, id, file))
            file->MarkDestroyed(id.localId);
    }
    m_Remapper->Remove(instanceID);
    if (object != nullptr)
        SetPersistentBit(object, false);
}

bool PersistentManager::UnloadStream(const std::string& pathName)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathName(pathName, false);
    if (index < 0)
        return false;
    // Forgets the instance IDs of the file's objects but closes no file, the reverse of
    // UnloadExternalStream. The list of removed IDs is not used here, and true means only that the
    // name is known.
    std::vector<int32_t> removed;
    m_Remapper->RemoveFile(index, removed);
    return true;
}

void PersistentManager::GetLoadedInstanceIDsOfFile(const std::string& pathName, std::set<int32_t>& out)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathName(pathName, false);
    if (index >= 0)
        m_Remapper->CollectLoadedInstanceIDs(index, out);
}

void PersistentManager::ReserveLowInstanceIDs()
{
    {
        Mutex::AutoLock lock(m_Mutex);
        // The counter is only raised, never lowered: 9999 or less becomes 10000, so the next ID
        // handed out is 10002. A higher value stays.
        if (m_Remapper->GetHighestInstanceID() <= 9999)
            m_Remapper->SetHighestInstanceID(10000);
    }
    ::ReserveLowInstanceIDs();
}

// --- Loading

Object* PersistentManager::LoadObjectThreaded(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    // An object already read by the loading thread is integrated instead of being read again,
    // which would make a second object for the same ID.
    if (Object* integrated = IntegrateObject(instanceID))
        return integrated;

    FileObjectId id;
    SerializedFile* file = nullptr;
    if (!FindOpenStream(instanceID, id, file))
        return nullptr;
    Object* object = nullptr;
    // References inside the object are numbered relative to its file, so that file must be the
    // active one during the read. It is popped before the object wakes.
    PushActiveFile(id.serializedFileIndex);
    file->ReadObject(id.localId, instanceID, kCreateObjectDefault, true, nullptr, object);
    PopActiveFile();
    if (object != nullptr)
        AwakeObjectAfterLoad(*object, kDidLoadFromDisk);
    return object;
}

ThreadLoadedRecord& PersistentManager::AddThreadLoadedRecord(int instanceID)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    // List nodes do not move when others are added or erased, so the reference stays good after
    // the mutex is released, until this record itself is erased.
    return AddThreadLoadedRecordLocked(instanceID);
}

ThreadLoadedRecord& PersistentManager::AddThreadLoadedRecordLocked(int instanceID)
{
    // One probe of the map: the slot is taken first and given its node when the ID is new.
    const std::pair<ThreadLoadedList::iterator*, bool> slot = m_ThreadLoadedMap.Insert(instanceID, m_ThreadLoadedList.end());
    // A known ID returns its existing record unchanged, so one ID never has two nodes.
    if (!slot.second)
        return **slot.first;
    // Until the insert below, the map slot holds the list's end iterator. The caller must hold the
    // integration mutex so that nobody follows it.
    ThreadLoadedRecord record;
    record.instanceID = instanceID;
    *slot.first = m_ThreadLoadedList.insert(m_ThreadLoadedList.end(), record);
    return **slot.first;
}

Object* PersistentManager::LoadObject(int instanceID)
{
    // Reads one object but does not register it or run its main-thread awake; both are left to
    // IntegrateObject, which finds the object through its record.
    Mutex::AutoLock lock(m_Mutex);
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        // An object already stored is returned even if its loading-thread awake is not marked
        // done, which FindThreadLoadedObject would refuse.
        if (const ThreadLoadedList::iterator* found = m_ThreadLoadedMap.Find(instanceID))
            if (Object* object = std::atomic_ref<Object*>((*found)->object).load(std::memory_order_acquire))
                return object;
    }

    FileObjectId id;
    SerializedFile* file = nullptr;
    if (!FindOpenStream(instanceID, id, file))
        return nullptr;

    PushActiveFile(id.serializedFileIndex);
    // Made before the read starts, so IsLoadingOrThreadLoaded answers true for the ID throughout.
    ThreadLoadedRecord& record = AddThreadLoadedRecord(instanceID);
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_SingleLoadSet.insert(instanceID);
    }
    // Objects addressed through the active block are read as not persistent, as their IDs are
    // computed from the block's range.
    const bool persistent = !m_Remapper->IsInActiveBlock(instanceID);
    Object* object = nullptr;
    bool typeChanged = false;
    file->ReadObject(id.localId, instanceID, kCreateObjectFromNonMainThread, persistent, &typeChanged, object);
    PopActiveFile();

    // A failed read skips this, yet the record is still marked done below. IntegrateObject can
    // then remove it and return null instead of reporting an unfinished load.
    if (object != nullptr)
    {
        // As a batch read stores it (ReadListedObject).
        std::atomic_ref<Object*>(record.object).store(object, std::memory_order_release);
        object->AwakeOnLoadingThread();
    }
    // Last, under the mutex: whoever sees the flag sees the finished object.
    MarkThreadAwakeDone(record, typeChanged);
    return object;
}

void PersistentManager::IntegrateRecord(const ThreadLoadedRecord& record)
{
    // Entered with the integration mutex locked and left with it unlocked. Registering happens
    // under the mutex, so no other holder sees the ID gone from the records but not yet
    // registered. The wake runs after the unlock, since it may ask for thread-loaded objects
    // itself.
    Object* object = record.object;
    if (object != nullptr)
        RegisterObjectInstance(object);
    m_IntegrationMutex.Unlock();
    if (object != nullptr)
        AwakeObjectAfterLoad(*object, kDidLoadFromDiskThreaded);
}

Object* PersistentManager::IntegrateObject(int instanceID)
{
    // Locked by hand rather than by scope because IntegrateRecord releases it partway; each early
    // return must unlock it itself. Null can mean no record, an unfinished one, or a read that
    // gave no object.
    m_IntegrationMutex.Lock();
    const ThreadLoadedList::iterator* found = m_ThreadLoadedMap.Find(instanceID);
    if (found == nullptr)
    {
        m_IntegrationMutex.Unlock();
        return nullptr;
    }
    const ThreadLoadedList::iterator node = *found;
    // An unfinished record stays in the list, so a later call can still integrate it.
    if (!node->threadAwakeDone)
    {
        m_IntegrationMutex.Unlock();
        ErrorString("Internal thread activation error. Activating object that has not been fully thread loaded.");
        return nullptr;
    }
    // Copied because the erase below frees the node, while the object is still needed afterwards.
    const ThreadLoadedRecord record = *node;
    m_ThreadLoadedList.erase(node);
    m_ThreadLoadedMap.Erase(instanceID);
    // The loading thread may wait for the empty list (SetIntegrationMode); told before the object
    // wakes, since a wake may itself wait for the loads.
    if (m_ThreadLoadedList.empty())
        GetLoadingSignal().Notify();
    IntegrateRecord(record);
    return record.object;
}

bool PersistentManager::HasThreadLoadedObjects()
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    return !m_ThreadLoadedList.empty();
}

Object* PersistentManager::FindThreadLoadedObject(int instanceID)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    // A record whose awake on the loading thread has not finished holds an object still being made.
    const ThreadLoadedList::iterator* found = m_ThreadLoadedMap.Find(instanceID);
    if (found == nullptr || !(*found)->threadAwakeDone)
        return nullptr;
    return std::atomic_ref<Object*>((*found)->object).load(std::memory_order_acquire);
}

bool PersistentManager::IsLoadingOrThreadLoaded(int instanceID)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    // A record counts whether or not its read has finished, unlike in FindThreadLoadedObject.
    return m_ThreadLoadedMap.Contains(instanceID) || m_SingleLoadSet.count(instanceID) != 0;
}

void PersistentManager::ClearThreadLoaded()
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    ReleaseRetiredThreadLoadedLocked();
    m_SingleLoadSet.clear();
    // The map goes before the list, since its iterators point at the nodes freed below.
    m_ThreadLoadedMap.Clear();
    // Objects never integrated were never registered: nothing else would free them.
    for (ThreadLoadedRecord& record : m_ThreadLoadedList)
        DeleteObjectWithLabel(record.object);
    m_ThreadLoadedList.clear();
    // The list is empty now, which a waiting loading thread has to be told here as well.
    GetLoadingSignal().Notify();
}

// ---------------------------------------------------------------------------------------------
// PathNamePersistentManager

int PathNamePersistentManager::InsertPathName(const std::string& pathName, bool create)
{
    // Names are matched in lower case but kept as first given. "Data/A" and "data/a" share one
    // slot, and PathIndexToPathName returns whichever spelling came first.
    const std::string lower = ToLowerCopy(pathName);
    auto found = m_IndexByLowerName.find(lower);
    if (found != m_IndexByLowerName.end())
        return found->second;
    if (!create)
        return -1;
    // Taken before the name is appended, so it is the position of both the new name and the slot
    // that AddStream makes.
    const int index = int(m_PathNames.size());
    m_IndexByLowerName.emplace(lower, index);
    m_PathNames.push_back(pathName);
    AddStream();
    return index;
}

std::string PathNamePersistentManager::PathIndexToPathName(int fileIndex)
{
    // An index out of range gives an empty name, which GetStream takes as nothing to open.
    return fileIndex >= 0 && size_t(fileIndex) < m_PathNames.size() ? m_PathNames[fileIndex] : std::string();
}

ExternalReference PathNamePersistentManager::PathIndexToExternalReference(int fileIndex)
{
    ExternalReference reference;
    // A copy of its own: the stored name shares no buffer with it.
    const std::string name = PathIndexToPathName(fileIndex);
    reference.pathName.assign(name.data(), name.size());
    reference.type = 0;
    return reference;
}

// ---------------------------------------------------------------------------------------------

PersistentManager* InitPersistentManager(int cacheCount)
{
    // The constructor stores the object in the global pointer, so the result need not be kept.
    // Destroy deletes it under the same memory label.
    return VEZER_NEW(PathNamePersistentManager, kMemManager)(cacheCount);
}

PersistentManager& GetPersistentManager()
{
    // Needs a living manager. Before InitPersistentManager or after Destroy, use
    // GetPersistentManagerPtr and test for null.
    return *gPersistentManager;
}

PersistentManager* GetPersistentManagerPtr()
{
    return gPersistentManager;
}
