#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/ExternalReferenceBlockVector.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Utilities/FlatIntMap.h"
#include "Runtime/Utilities/MemoryPool.h"
#include "Runtime/Utilities/MemoryPoolAllocator.h"
#include "Runtime/Utilities/Mutex.h"

class SerializedFile;
class LoadedObjectQueue;
struct LoadProgress;

// An object of a serialized file as the persistent manager knows it: the file's index in the
// manager's file list and the object's path id in that file. Ordered by file, then path id.
struct FileObjectId
{
    int32_t serializedFileIndex = -1;
    int32_t localId = 0;

    bool operator==(const FileObjectId& other) const { return serializedFileIndex == other.serializedFileIndex && localId == other.localId; }
    bool operator<(const FileObjectId& other) const
    {
        return serializedFileIndex != other.serializedFileIndex ? serializedFileIndex < other.serializedFileIndex : localId < other.localId;
    }
};

// Hands out the instance IDs of objects from files and remembers them both ways. IDs are positive
// and even, each new one the highest so far plus 2. While a file is loaded as a block, its objects'
// IDs are block start + 2 x path id and are not recorded. Guarded by the persistent manager's main
// mutex; locks nothing itself.
class Remapper
{
public:
    Remapper();
    Remapper(const Remapper&) = delete;
    Remapper& operator=(const Remapper&) = delete;

    // 0 for file -1, for a path id outside the active block of its file, and (with an error) when
    // the IDs are used up.
    int32_t GetOrCreateInstanceID(const FileObjectId& id)
    {
        if (m_ActiveBlockFile != -1 && id.serializedFileIndex == m_ActiveBlockFile)
        {
            // In 64 bits: the path id comes from a file. One outside the block names no object of it.
            const int64_t instanceID = int64_t(m_ActiveBlockStart) + 2 * int64_t(id.localId);
            return instanceID >= m_ActiveBlockStart && instanceID <= m_ActiveBlockEnd ? int32_t(instanceID) : 0;
        }
        return GetOrCreateRecordedInstanceID(id);
    }
    // False (and {-1, 0}) for an ID handed out by neither the maps nor the active block.
    bool InstanceIDToFileObjectId(int32_t instanceID, FileObjectId& out) const;
    bool IsKnown(int32_t instanceID) const;
    void Remove(int32_t instanceID);
    // Forgets every pair of the file; appends their IDs.
    void RemoveFile(int32_t fileIndex, std::vector<int32_t>& removedIDs);
    // Adds the IDs of the file whose objects are in the object registry.
    void CollectLoadedInstanceIDs(int32_t fileIndex, std::set<int32_t>& out) const;

    int32_t GetHighestInstanceID() const { return m_HighestInstanceID; }
    void SetHighestInstanceID(int32_t id) { m_HighestInstanceID = id; }

    // The block of a file loaded whole: IDs start .. end (inclusive) belong to the file.
    void SetActiveBlock(int32_t start, int32_t end, int32_t fileIndex);
    void ClearActiveBlock() { SetActiveBlock(0, 0, -1); }
    bool IsInActiveBlock(int32_t instanceID) const;
    int32_t GetActiveBlockFile() const { return m_ActiveBlockFile; }

    size_t GetRecordedCount() const { return m_ByID.size(); }

private:
    typedef std::pair<const FileObjectId, int32_t> ByObjectValue;
    typedef std::pair<const int32_t, FileObjectId> ByIDValue;

public:
    // Both maps' nodes, sized for this host's tree nodes.
    static constexpr int kNodeBlockSize =
        TreeNodeBlockSize<ByObjectValue>() > TreeNodeBlockSize<ByIDValue>() ? TreeNodeBlockSize<ByObjectValue>() : TreeNodeBlockSize<ByIDValue>();

private:
    MemoryPool m_Pool;
    std::map<FileObjectId, int32_t, std::less<FileObjectId>, MemoryPoolAllocator<ByObjectValue>> m_ByObject;
    std::map<int32_t, FileObjectId, std::less<int32_t>, MemoryPoolAllocator<ByIDValue>> m_ByID;
    // GetOrCreateInstanceID outside the active block: the maps' ID, made when new.
    int32_t GetOrCreateRecordedInstanceID(const FileObjectId& id);

    int32_t m_HighestInstanceID = 0;
    int32_t m_ActiveBlockStart = 0;
    int32_t m_ActiveBlockEnd = 0;
    int32_t m_ActiveBlockFile = -1;
};

// One slot of the manager's file list: the open file (none while closed or when it cannot be
// opened), the companion resource images it reads through, and the highest path id ever seen in it.
struct StreamEntry
{
    SerializedFile* stream = nullptr;
    ResourceImageGroup resourceImages;
    int32_t highestPathId = 0;
};

// An object read off the main thread, kept out of the object registry until the main thread
// integrates it. threadAwakeDone is written last, under the integration mutex; object is stored
// atomically as soon as the read ends (lookups on other threads load it atomically), classID (the
// object's header class) with the flag.
struct ThreadLoadedRecord
{
    int32_t instanceID = 0;
    int32_t reserved = 0;
    Object* object = nullptr;
    bool typeChanged = false;
    bool threadAwakeDone = false;
    int32_t classID = 0;
};

// The one owner of every open serialized file and of the mapping between objects in files and
// instance IDs. A file index, once given to a path name, lives as long as the manager; its file is
// opened on demand whenever one of its objects is needed and may be closed again when unused.
//
// Locks (recursive): the main mutex guards the files, the reference maps, the remapper, the path
// names and the active-file stack, and is held for a whole load; the integration mutex guards the
// thread-loaded structures; the names mutex the explicitly loaded names. Order: main, then
// integration, then the object registry's object-creation mutex; the names mutex only inside the
// main mutex. Never wait for the main mutex while holding the object-creation mutex.
class PersistentManager
{
public:
    // Publishes the manager as the process's singleton and object store, and registers the type
    // renames of serialized data. cacheCount: blocks of each opened file's cache.
    explicit PersistentManager(int cacheCount);
    virtual ~PersistentManager();
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // The file index of the path name of an external reference.
    virtual int InsertExternalReference(const ExternalReference& reference, bool create) = 0;
    // The file index of a path name; -1 when it has none and create is false.
    virtual int InsertPathName(const std::string& pathName, bool create) = 0;
    virtual std::string PathIndexToPathName(int fileIndex) = 0;
    virtual ExternalReference PathIndexToExternalReference(int fileIndex) = 0;

    // Destroys the singleton (quit).
    static void Destroy();

    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }

    // --- Files
    // The slot, its file opened on demand. The caller holds the main mutex.
    StreamEntry& GetStream(int fileIndex);
    // Takes no lock.
    SerializedFile* GetStreamByName(const std::string& pathName);
    bool IsStreamLoaded(const std::string& pathName);
    // Opens a file under a path name from where the caller chooses. A file already in the slot is
    // closed first.
    bool LoadExternalStream(const std::string& pathName, const std::string& filePath);
    bool LoadExternalStreamAtOffset(const std::string& pathName, const std::string& filePath, uint32_t options, size_t readOffset);
    // The blocks stay the caller's and must outlive the file.
    bool LoadStreamFromMemory(const std::string& pathName, uint8_t** blocks, size_t readOffset, size_t byteSize);
    void UnloadExternalStream(const std::string& pathName);
    bool IsFileLoaded(const std::string& pathName);
    // Closes every file that was opened on demand (its objects stay, its IDs stay known).
    void UnloadUnusedStreams();

    // An empty path removes the remap. Set at start-up, before any file is read; takes no lock.
    void SetPathRemap(const std::string& pathName, const std::string& path);
    // The remap target, else the name made absolute.
    std::string RemapPath(const std::string& pathName) const;
    static bool DefaultResourcePath(const std::string& pathName);

    // --- Identifiers
    int FindLoadedObjectId(const std::string& pathName, int32_t localId);
    // The persistent pointer (file id, path id) of the file on top of the active-file stack as an
    // instance ID; 0 for a null pointer or a file id the file does not know. Caller holds the main mutex.
    int FileObjectIdToInstanceId(const FileAndLocalID& reference);
    // The same for a reference declared to classID: 0, with an error naming the file and path ID,
    // when the referenced file is open and holds there an object of a class not derived from it.
    // Defined in place for the object store (LocalIDToInstanceIDOfClass), through which it is called.
    inline int FileObjectIdToInstanceIdOfClass(const FileAndLocalID& reference, int classID);
    // "path ID 3 of 'level0'" for an ID the remapper knows or one of a file loaded as a block (its
    // objects are checked after the block is closed), else empty.
    std::string DescribeInstanceID(int instanceID);
    // The other way; an object of a file the top file does not reference yet adds an external
    // reference to it. (0, 0) for 0 and unknown IDs. Caller holds the main mutex.
    FileAndLocalID InstanceIdToFileObjectId(int instanceID);
    bool IsInstanceIdOnDisk(int instanceID);
    int GetClassIDInFile(const std::string& pathName, int32_t localId);
    // Mode 1 also marks the object destroyed in its file.
    void MakeUnpersistent(int instanceID, int mode);
    // Forgets the IDs of the file's objects (the file stays open); false for an unknown name.
    bool UnloadStream(const std::string& pathName);
    void GetLoadedInstanceIDsOfFile(const std::string& pathName, std::set<int32_t>& out);
    // Later objects from files get IDs above 10,000, later run-time objects below -10,000.
    void ReserveLowInstanceIDs();

    // --- Loading
    // Main thread: integrates a thread-loaded copy, or reads the object now and wakes it (mode 1).
    Object* LoadObjectThreaded(int instanceID);
    // Any other thread: reads the object into a thread-loaded record without registering it.
    Object* LoadObject(int instanceID);
    // Main thread: registers and wakes (mode 3) a thread-loaded object; none without a record.
    Object* IntegrateObject(int instanceID);
    bool HasThreadLoadedObjects();
    // Integration is enabled and the first record is ready: IntegrateAll would integrate now.
    bool HasIntegrableObjects();
    // The thread-loaded object of the ID once its awake on the loading thread is done; else none.
    Object* FindThreadLoadedObject(int instanceID);
    bool IsLoadingOrThreadLoaded(int instanceID);

    // --- Batch loads and integration (PersistentManagerThreaded.cpp)
    // Loading thread: reads the listed objects into thread-loaded records, skipping IDs already
    // loaded or thread-loaded; the progress advances once per ID.
    void LoadObjectsThreaded(const int32_t* instanceIDs, int count, LoadProgress* progress);
    // Loading thread: reads objects of a file by path id into thread-loaded records. With count -1
    // every loadable object is read: pathIds and instanceIDs are filled here and the count is added
    // to the progress total; otherwise pathIds holds count path ids and instanceIDs gets their IDs.
    // As a block, the objects get consecutive IDs after the highest so far and are not persistent.
    // 0, or 1 (outputs untouched) when the path name has no index or its file cannot be opened.
    int LoadFileCompletely(const std::string& pathName, std::vector<int32_t>& pathIds, std::vector<int32_t>& instanceIDs, int count, bool loadAsBlock,
                           LoadProgress* progress);
    // Loading thread: lets the main thread integrate by budget and returns once it has integrated
    // every record (the main thread signals when the list is empty).
    void SetIntegrationMode();
    // Main thread, once a frame: integrates ready records in order until the budget (seconds) is
    // spent; always one when the first is ready, none when the first is not. Never waits for a lock.
    void IntegrateAll(double budgetSeconds);
    // Main thread: registers and wakes (mode 3) every record at once through a loaded-object queue.
    void AwakeThreadLoaded();
    // Moves every record's object into the queue (records without one are dropped) and empties the
    // thread-loaded structures; their nodes are freed by ReleaseRetiredThreadLoaded, or at the next
    // extract or clear.
    void ExtractThreadLoaded(LoadedObjectQueue& queue);
    // Frees the nodes of the structures the last ExtractThreadLoaded emptied. The loading thread
    // calls it once it has handed a level over, while the main thread runs the finish.
    void ReleaseRetiredThreadLoaded();
    // The queue's objects woken with mode 3, bucket by bucket.
    void AwakeQueue(LoadedObjectQueue& queue);
    // Main thread: reads the object's data again from its file and wakes it with mode 1.
    bool ReloadFromDisk(Object& object);
    // Sets to 0 every ID that has a thread-loaded record or is in the object registry.
    void RemoveAlreadyLoadedIds(int32_t* instanceIDs, int count);

    // The global file index a reference of the top active file names; -1 for null or unknown.
    int ReferencedFileIndex(const FileAndLocalID& reference)
    {
        const int active = m_ActiveFileIndex;
        if (reference.pathID == 0 || active < 0)
            return -1;
        if (reference.fileID == 0)
            return active;
        return ReferencedExternalFileIndex(active, reference.fileID);
    }
    // The file index on top of the active-file stack (-1 when empty). Caller holds the main mutex.
    int GetActiveFileIndex() const { return m_ActiveFileIndex; }
    void PushActiveFile(int fileIndex)
    {
        m_ActiveFiles.push_back(fileIndex);
        m_ActiveFileIndex = fileIndex;
        m_ActiveEntry = &m_Streams[fileIndex];
    }
    void PopActiveFile()
    {
        m_ActiveFiles.pop_back();
        m_ActiveFileIndex = m_ActiveFiles.empty() ? -1 : m_ActiveFiles.back();
        m_ActiveEntry = m_ActiveFileIndex < 0 ? nullptr : &m_Streams[m_ActiveFileIndex];
    }

    Remapper& GetRemapper() { return *m_Remapper; }
    Mutex& GetMainMutex() { return m_Mutex; }
    Mutex& GetIntegrationMutex() { return m_IntegrationMutex; }
    int GetCacheCount() const { return m_CacheCount; }

protected:
    // Grows the file list and both reference-map lists by one empty entry (a new path name).
    void AddStream();

private:
    // Sorted pairs of 32-bit integers, searched by binary search.
    class SortedIntMap
    {
    public:
        // Null when absent.
        const int32_t* Find(int32_t key) const;
        void Set(int32_t key, int32_t value);
        void Clear() { m_Pairs.clear(); }
        size_t Size() const { return m_Pairs.size(); }

    private:
        std::vector<std::pair<int32_t, int32_t>> m_Pairs;
    };

    typedef std::list<ThreadLoadedRecord, MemoryPoolAllocator<ThreadLoadedRecord>> ThreadLoadedList;
    typedef FlatIntMap<ThreadLoadedList::iterator> ThreadLoadedMap;

    struct CaseInsensitiveLess
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    // The object store the object registry calls.
    class ObjectStore final : public PersistentObjectStore
    {
    public:
        explicit ObjectStore(PersistentManager& manager) : m_Manager(manager) {}
        Object* LoadObjectThreaded(int instanceID) override { return m_Manager.LoadObjectThreaded(instanceID); }
        Object* LoadObject(int instanceID) override { return m_Manager.LoadObject(instanceID); }
        bool IsInstanceIdOnDisk(int instanceID) override { return m_Manager.IsInstanceIdOnDisk(instanceID); }
        void MakeUnpersistent(int instanceID, int mode) override { m_Manager.MakeUnpersistent(instanceID, mode); }
        void InstanceIdToFileObjectId(int instanceID, FileAndLocalID& out) override { out = m_Manager.InstanceIdToFileObjectId(instanceID); }
        int FileObjectIdToInstanceId(const FileAndLocalID& in) override { return m_Manager.FileObjectIdToInstanceId(in); }
        // Out of line, next to the manager's conversion, which it takes in: every reference of every
        // object read passes here.
        int FileObjectIdToInstanceIdOfClass(const FileAndLocalID& in, int classID) override;
        std::string DescribeInstanceID(int instanceID) override { return m_Manager.DescribeInstanceID(instanceID); }

    private:
        PersistentManager& m_Manager;
    };

    // The error of a reference whose object is of a class the data does not expect; out of line, so
    // that the conversion of every reference stays short.
    [[gnu::cold, gnu::noinline]] void LogReferenceOfOtherClass(int32_t pathID, int fileIndex, int storedClassID, int classID);
    // ReferencedFileIndex for a reference into another file (fileID not 0).
    int ReferencedExternalFileIndex(int activeFileIndex, int32_t fileID) const;
    void RegisterStreamReferences(StreamEntry& entry, int fileIndex);
    void CloseStream(StreamEntry& entry);
    // After the slot's file opened, or closes the slot when it did not: the common end of the
    // explicit opens.
    bool FinishExplicitOpen(const std::string& pathName, int fileIndex, bool opened);
    // The Remapper's file of the ID and its opened file; false when either is missing.
    bool FindOpenStream(int instanceID, FileObjectId& id, SerializedFile*& file);
    // The record of instanceID, added at the end of the list when there is none; the second one
    // with the integration mutex held.
    ThreadLoadedRecord& AddThreadLoadedRecord(int instanceID);
    ThreadLoadedRecord& AddThreadLoadedRecordLocked(int instanceID);

    // Sets the record's thread-awake-done flag (with the type-changed flag and the object's header
    // class) under the integration mutex and, while integration is enabled, signals the main
    // thread that it can integrate.
    void MarkThreadAwakeDone(ThreadLoadedRecord& record, bool typeChanged);
    // A batch's last read record, whose thread-awake-done mark waits for the next lock section of
    // the batch (the next object's, or the batch's end): one section per object instead of two.
    struct PendingMark
    {
        ThreadLoadedRecord* record = nullptr;
        bool typeChanged = false;
        int32_t classID = 0;
    };
    // With the integration mutex held: marks the pending record, if any, and empties the mark;
    // true when the main thread is to be signalled (after the mutex is released).
    bool ApplyPendingMarkLocked(PendingMark& pending);
    // Ends a batch read: applies its last marks, forgets the batch's single loads and signals the
    // main thread when there is something to integrate.
    void FinishBatchRead(PendingMark* pending, size_t count);
    // With the integration mutex held: frees the nodes of the structures ExtractThreadLoaded
    // retired.
    void ReleaseRetiredThreadLoadedLocked();
    // Entered with the integration mutex held; leaves it released.
    void IntegrateRecord(const ThreadLoadedRecord& record);
    void ClearThreadLoaded();
    // The common step of the batch loads: one listed object of the file read into a record, whose
    // mark is left in pending (the previous one's is set first). The caller holds the main mutex
    // with the file on top of the active-file stack, and applies the last mark at the batch's end.
    // upcomingID, when not 0, is a later object of the batch whose record's memory is fetched now.
    void ReadListedObject(int instanceID, int32_t localId, SerializedFile& file, bool persistent, LoadProgress* progress, PendingMark& pending,
                          int32_t upcomingID = 0);
    // The read of ReadListedObject into a record the caller has (its progress, object, awake and
    // mark); no lock.
    void ReadIntoRecord(ThreadLoadedRecord& record, int32_t localId, SerializedFile& file, bool persistent, LoadProgress* progress, PendingMark& pending);
    // The objects of a file loaded as a block (instance IDs ids, 0 for none; path ids localIds),
    // with the file on top of the active-file stack, the main mutex held and integration off:
    // ReadListedObject's steps, with one integration-mutex section per chunk of objects. Ends the
    // batch.
    void ReadBlockObjects(const std::vector<int32_t>& ids, const std::vector<int32_t>& localIds, SerializedFile& file, LoadProgress* progress);

    // Deques: a slot stays where it is while path names are added (references to it are held
    // across InsertPathName).
    std::deque<StreamEntry> m_Streams;
    std::deque<SortedIntMap> m_GlobalToLocal;
    std::deque<SortedIntMap> m_LocalToGlobal;
    Remapper* m_Remapper;
    std::map<std::string, std::string, CaseInsensitiveLess> m_PathRemaps;
    int m_CacheCount;
    std::deque<int> m_ActiveFiles;
    // The back of m_ActiveFiles, -1 when it is empty.
    int m_ActiveFileIndex = -1;
    // The slot of the file on top of m_ActiveFiles (null when empty), for the references of the
    // object being read, which mostly name that file.
    StreamEntry* m_ActiveEntry = nullptr;
    std::set<std::string> m_ExplicitlyLoadedNames;
    Mutex m_Mutex;
    Mutex m_IntegrationMutex;
    Mutex m_NamesMutex;
    bool m_IntegrationEnabled = false;
    MemoryPool m_ThreadLoadedListPool;
    ThreadLoadedList m_ThreadLoadedList;
    ThreadLoadedMap m_ThreadLoadedMap;
    // What ExtractThreadLoaded took out of the two above, its nodes freed later (after the level's
    // hand-over, while the main thread runs the finish) or at the next extract or clear.
    ThreadLoadedList m_RetiredThreadLoadedList;
    ThreadLoadedMap m_RetiredThreadLoadedMap;
    std::set<int32_t> m_SingleLoadSet;
    // The instance IDs of every file loaded as a block, with its path name: the ranges never
    // overlap, and no ID of one is handed out again.
    struct LoadedBlock
    {
        int32_t start;
        int32_t end;
        std::string pathName;
    };
    // One block per range: a range is taken again by a later load of its file once it is free.
    std::vector<LoadedBlock> m_LoadedBlocks;
    // No object in memory or thread-loaded has an ID of the block [start, end] (even IDs).
    bool IsBlockFree(int32_t start, int32_t end);
    ObjectStore m_ObjectStore;
};

// Names files by their path names, compared without ASCII case; each name keeps the spelling it
// was first given.
class PathNamePersistentManager : public PersistentManager
{
public:
    explicit PathNamePersistentManager(int cacheCount) : PersistentManager(cacheCount) {}
    ~PathNamePersistentManager() override = default;

    int InsertExternalReference(const ExternalReference& reference, bool create) override { return InsertPathName(reference.pathName, create); }
    int InsertPathName(const std::string& pathName, bool create) override;
    // Empty for an index never given.
    std::string PathIndexToPathName(int fileIndex) override;
    ExternalReference PathIndexToExternalReference(int fileIndex) override;

private:
    std::map<std::string, int> m_IndexByLowerName;
    std::vector<std::string> m_PathNames;
};

// Engine start-up, before any serialized file is read: a PathNamePersistentManager (label Manager)
// with the given cache count (the player uses 2).
PersistentManager* InitPersistentManager(int cacheCount = 2);
PersistentManager& GetPersistentManager();
// None before start-up and after quit.
PersistentManager* GetPersistentManagerPtr();
