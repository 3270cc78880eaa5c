// The persistent manager's loads off the main thread and their integration on it: batch reads
// into thread-loaded records (loading thread), per-frame integration within a time budget and
// integration of everything at once through a loaded-object queue (main thread).

#include "Runtime/Serialize/PersistentManager.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "Platform/DeviceInfo.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/LoadingSignal.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Thread.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// How many objects ahead a batch fetches the map's memory for a record: the read of one object
// takes long enough to hide a fetch from main memory.
constexpr size_t kRecordPrefetchDistance = 4;

void AdvanceProgress(LoadProgress* progress)
{
    if (progress != nullptr)
        progress->Advance(1.0f);
}
}

void PersistentManager::RemoveAlreadyLoadedIds(int32_t* instanceIDs, int count)
{
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        for (int i = 0; i < count; ++i)
            if (instanceIDs[i] != 0 && m_ThreadLoadedMap.Contains(instanceIDs[i]))
                instanceIDs[i] = 0;
    }
    LockObjectCreation();
    MarkKnownInstanceIDs(instanceIDs, count);
    UnlockObjectCreation();
}

bool PersistentManager::ApplyPendingMarkLocked(PendingMark& pending)
{
    if (pending.record == nullptr)
        return false;
    pending.record->typeChanged = pending.typeChanged;
    pending.record->classID = pending.classID;
    pending.record->threadAwakeDone = true;
    pending.record = nullptr;
    // While integration is off the main thread has nothing to do with the record yet.
    return m_IntegrationEnabled;
}

void PersistentManager::FinishBatchRead(PendingMark* pending, size_t count)
{
    bool integrable = false;
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        for (size_t i = 0; i < count; ++i)
            integrable = ApplyPendingMarkLocked(pending[i]) || integrable;
        m_SingleLoadSet.clear();
    }
    if (integrable)
        GetLoadingSignal().Notify();
}

void PersistentManager::ReadListedObject(int instanceID, int32_t localId, SerializedFile& file, bool persistent, LoadProgress* progress,
                                         PendingMark& pending, int32_t upcomingID)
{
    ThreadLoadedRecord* added = nullptr;
    bool integrable = false;
    {
        // One section for the previous object's mark, the checks and the record. Within a batch
        // the main mutex is held, so no other thread integrates or loads meanwhile: the mark only
        // has to come before the batch ends.
        Mutex::AutoLock integration(m_IntegrationMutex);
        integrable = ApplyPendingMarkLocked(pending);
        if (upcomingID != 0)
            m_ThreadLoadedMap.Prefetch(upcomingID);
        // Already read by a single-object load during this batch; or listed again (a list or an
        // object table may name a path id twice), where a second copy would take the record's
        // place and the first one would never be freed.
        if (m_SingleLoadSet.empty() || m_SingleLoadSet.count(instanceID) == 0)
        {
            added = &AddThreadLoadedRecordLocked(instanceID);
            if (added->object != nullptr)
                added = nullptr;
        }
    }
    if (integrable)
        GetLoadingSignal().Notify();
    if (added == nullptr)
    {
        AdvanceProgress(progress);
        return;
    }
    ReadIntoRecord(*added, localId, file, persistent, progress, pending);
}

void PersistentManager::ReadIntoRecord(ThreadLoadedRecord& record, int32_t localId, SerializedFile& file, bool persistent, LoadProgress* progress,
                                       PendingMark& pending)
{
    Object* object = nullptr;
    bool typeChanged = false;
    file.ReadObject(localId, record.instanceID, kCreateObjectFromNonMainThread, persistent, &typeChanged, object);
    AdvanceProgress(progress);
    if (object != nullptr)
    {
        // Without the integration mutex: a load nested in the awake, on this thread, finds the
        // object through the record; any other thread either holds the main mutex (held here) or
        // loads the pointer atomically.
        std::atomic_ref<Object*>(record.object).store(object, std::memory_order_release);
        object->AwakeOnLoadingThread();
    }
    // Set with the next section, under the mutex: whoever sees the flag sees the finished object.
    // The class is read here, while the object is fresh in the cache.
    pending.record = &record;
    pending.typeChanged = typeChanged;
    pending.classID = object != nullptr ? object->GetHeaderClassID() : 0;
}

void PersistentManager::ReadBlockObjects(const std::vector<int32_t>& ids, const std::vector<int32_t>& localIds, SerializedFile& file,
                                         LoadProgress* progress)
{
    // The block's IDs are new: no other thread knows them, and none can take the records before
    // the batch ends (integrating one by ID or extracting them needs the main mutex, held here;
    // integration by budget is off, as the caller checked). So the records of a chunk of objects
    // are added, and the marks of the chunk before set, in one section.
    constexpr size_t kChunk = 32;
    ThreadLoadedRecord* records[kChunk];
    PendingMark marks[kChunk];
    size_t markCount = 0;
    for (size_t begin = 0; begin < ids.size(); begin += kChunk)
    {
        const size_t end = std::min(ids.size(), begin + kChunk);
        bool integrable = false;
        {
            Mutex::AutoLock integration(m_IntegrationMutex);
            for (size_t m = 0; m < markCount; ++m)
                integrable = ApplyPendingMarkLocked(marks[m]) || integrable;
            markCount = 0;
            // The next chunk's slots, fetched while this chunk is read: a run of IDs takes
            // consecutive slots, 4 to a cache line.
            for (size_t next = end; next < std::min(ids.size(), end + kChunk); next += 4)
                m_ThreadLoadedMap.Prefetch(ids[next]);
            for (size_t i = begin; i < end; ++i)
                records[i - begin] = ids[i] != 0 ? &AddThreadLoadedRecordLocked(ids[i]) : nullptr;
        }
        if (integrable)
            GetLoadingSignal().Notify();
        for (size_t i = begin; i < end; ++i)
        {
            ThreadLoadedRecord* record = records[i - begin];
            // As in ReadListedObject: read by a single-object load during this batch (only a
            // holder of the main mutex, this thread, adds to the set meanwhile), or listed again.
            if (record == nullptr || (!m_SingleLoadSet.empty() && m_SingleLoadSet.count(ids[i]) != 0) ||
                std::atomic_ref<Object*>(record->object).load(std::memory_order_relaxed) != nullptr)
            {
                AdvanceProgress(progress);
                continue;
            }
            ReadIntoRecord(*record, localIds[i], file, false, progress, marks[markCount++]);
        }
    }
    FinishBatchRead(marks, markCount);
}

void PersistentManager::LoadObjectsThreaded(const int32_t* instanceIDs, int count, LoadProgress* progress)
{
    if (count <= 0)
        return;
    Mutex::AutoLock lock(m_Mutex);
    std::vector<int32_t> ids(instanceIDs, instanceIDs + count);
    RemoveAlreadyLoadedIds(ids.data(), count);

    PendingMark pending;
    for (int32_t instanceID : ids)
    {
        FileObjectId id;
        SerializedFile* file = nullptr;
        if (instanceID == 0 || !FindOpenStream(instanceID, id, file))
        {
            AdvanceProgress(progress);
            continue;
        }
        PushActiveFile(id.serializedFileIndex);
        ReadListedObject(instanceID, id.localId, *file, true, progress, pending);
        PopActiveFile();
    }

    FinishBatchRead(&pending, 1);
}

int PersistentManager::LoadFileCompletely(const std::string& pathName, std::vector<int32_t>& pathIds, std::vector<int32_t>& instanceIDs, int count,
                                          bool loadAsBlock, LoadProgress* progress)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = InsertPathName(pathName, true);
    if (fileIndex == -1)
        return 1;
    SerializedFile* file = GetStream(fileIndex).stream;
    if (file == nullptr)
        return 1;

    std::vector<int32_t> localIds;
    if (count == -1)
        file->GetLoadablePathIds(localIds);
    else
        localIds.assign(pathIds.begin(), pathIds.begin() + std::min<size_t>(pathIds.size(), size_t(std::max(count, 0))));
    if (count == -1 && progress != nullptr)
        progress->total += float(localIds.size());

    std::vector<int32_t> ids(localIds.size(), 0);
    if (loadAsBlock)
    {
        // The block spans every path id of the file, not only the listed ones: a reference into
        // the file resolves by the block's formula while it is active, and must never land on an ID
        // the remapper hands out later.
        int32_t highestPathId = std::max<int32_t>(0, file->GetHighestPathId());
        for (int32_t localId : localIds)
            highestPathId = std::max(highestPathId, localId);
        // A file loaded as a block again (a level loaded once more) takes the IDs of its previous
        // block when none of them is in use any more: the block's formula gives each path id the
        // ID it had, so the identifier space does not shrink with every load of the level.
        int32_t start = 0, end = 0;
        for (LoadedBlock& block : m_LoadedBlocks)
            if (block.pathName == pathName && int64_t(block.end) - block.start >= 2 * int64_t(highestPathId) && IsBlockFree(block.start, block.end))
            {
                start = block.start;
                end = block.end;
                break;
            }
        if (start == 0)
        {
            start = m_Remapper->GetHighestInstanceID() + 2;
            if (highestPathId > (INT32_MAX - start) / 2)
            {
                ErrorString(Format("The path ids of '%s' are too large to load it as a block", pathName.c_str()).c_str());
                return 1;
            }
            end = start + 2 * highestPathId;
            m_Remapper->SetHighestInstanceID(end);
            m_LoadedBlocks.push_back({start, end, pathName});
        }
        m_Remapper->SetActiveBlock(start, end, fileIndex);
        for (size_t i = 0; i < localIds.size(); ++i)
            ids[i] = localIds[i] > 0 ? start + 2 * localIds[i] : 0;
    }
    else
    {
        for (size_t i = 0; i < localIds.size(); ++i)
            ids[i] = m_Remapper->GetOrCreateInstanceID(FileObjectId{fileIndex, localIds[i]});
        RemoveAlreadyLoadedIds(ids.data(), int(ids.size()));
    }

    bool readInChunks = false;
    {
        // Room for the whole batch at once, rather than growing the map on the way.
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_ThreadLoadedMap.Reserve(m_ThreadLoadedMap.Size() + ids.size());
        // A level's block is read with integration off (after SetIntegrationMode).
        readInChunks = loadAsBlock && !m_IntegrationEnabled;
    }
    PushActiveFile(fileIndex);
    if (readInChunks)
        ReadBlockObjects(ids, localIds, *file, progress);
    else
    {
        PendingMark pending;
        for (size_t i = 0; i < ids.size(); ++i)
        {
            if (ids[i] == 0)
                AdvanceProgress(progress);
            else
                ReadListedObject(ids[i], localIds[i], *file, !loadAsBlock, progress, pending,
                                 i + kRecordPrefetchDistance < ids.size() ? ids[i + kRecordPrefetchDistance] : 0);
        }
        FinishBatchRead(&pending, 1);
    }
    PopActiveFile();
    if (loadAsBlock)
        m_Remapper->ClearActiveBlock();

    if (count == -1)
        pathIds = localIds;
    instanceIDs = ids;
    return 0;
}

bool PersistentManager::IsBlockFree(int32_t start, int32_t end)
{
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        for (int64_t id = start; id <= end; id += 2)
            if (m_ThreadLoadedMap.Contains(int32_t(id)))
                return false;
    }
    for (int64_t id = start; id <= end; id += 2)
        if (FindObjectByInstanceID(int32_t(id)) != nullptr)
            return false;
    return true;
}

void PersistentManager::SetIntegrationMode()
{
    ChangeSignal& signal = GetLoadingSignal();
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_IntegrationEnabled = true;
    }
    signal.Notify();
    // The main thread signals when it has emptied the list.
    for (;;)
    {
        const uint64_t seen = signal.Generation();
        {
            Mutex::AutoLock integration(m_IntegrationMutex);
            if (m_ThreadLoadedList.empty())
                break;
        }
        signal.WaitForChange(seen);
    }
    Mutex::AutoLock integration(m_IntegrationMutex);
    m_IntegrationEnabled = false;
}

void PersistentManager::MarkThreadAwakeDone(ThreadLoadedRecord& record, bool typeChanged)
{
    bool integrable = false;
    // Read here, while the object is fresh in the cache, for the queue that takes the records.
    const int32_t classID = record.object != nullptr ? record.object->GetHeaderClassID() : 0;
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        record.typeChanged = typeChanged;
        record.classID = classID;
        record.threadAwakeDone = true;
        integrable = m_IntegrationEnabled;
    }
    // While integration is off the main thread has nothing to do with the record yet.
    if (integrable)
        GetLoadingSignal().Notify();
}

bool PersistentManager::HasIntegrableObjects()
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    return m_IntegrationEnabled && !m_ThreadLoadedList.empty() && m_ThreadLoadedList.front().threadAwakeDone;
}

void PersistentManager::IntegrateAll(double budgetSeconds)
{
    // The frame never waits for the loading thread.
    if (!m_IntegrationMutex.TryLock())
        return;
    if (!m_IntegrationEnabled || m_ThreadLoadedList.empty())
    {
        m_IntegrationMutex.Unlock();
        return;
    }
    const double start = GetTimeSinceStartup();
    for (;;)
    {
        ThreadLoadedList::iterator first = m_ThreadLoadedList.begin();
        if (!first->threadAwakeDone)
        {
            m_IntegrationMutex.Unlock();
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            return;
        }
        const ThreadLoadedRecord record = *first;
        m_ThreadLoadedMap.Erase(record.instanceID);
        m_ThreadLoadedList.erase(first);
        // Told before the object wakes: a wake that waits for the loads itself (a script reload
        // stops the loading thread) must not keep the loading thread waiting for it.
        if (m_ThreadLoadedList.empty())
            GetLoadingSignal().Notify();
        IntegrateRecord(record);

        if (!m_IntegrationMutex.TryLock())
        {
            // The list may have emptied meanwhile; the loading thread looks again.
            GetLoadingSignal().Notify();
            return;
        }
        // The time is checked after each object: one object may overrun the budget.
        if (!m_IntegrationEnabled || m_ThreadLoadedList.empty() || GetTimeSinceStartup() - start > budgetSeconds)
        {
            m_IntegrationMutex.Unlock();
            return;
        }
    }
}

void PersistentManager::ExtractThreadLoaded(LoadedObjectQueue& queue)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    ReleaseRetiredThreadLoadedLocked();
    // Each bucket sized for the records of its classes, rather than every bucket for all records.
    size_t counts[LoadedObjectQueue::kBucketCount] = {};
    for (const ThreadLoadedRecord& record : m_ThreadLoadedList)
        if (record.object != nullptr)
            ++counts[LoadedObjectQueue::BucketOf(record.threadAwakeDone ? record.classID : record.object->GetHeaderClassID())];
    queue.ReserveBuckets(counts);
    for (const ThreadLoadedRecord& record : m_ThreadLoadedList)
    {
        if (record.object == nullptr)
            continue;
        if (record.threadAwakeDone)
            queue.Add(*record.object, record.instanceID, record.classID);
        else
            queue.Add(*record.object);
    }
    // Emptied at once; the list's nodes go back to their pool later and the map's slots are
    // cleared later (the retired list shares the pool, so both swaps only exchange roots).
    m_RetiredThreadLoadedMap.Swap(m_ThreadLoadedMap);
    m_RetiredThreadLoadedList.swap(m_ThreadLoadedList);
    GetLoadingSignal().Notify();
}

void PersistentManager::ReleaseRetiredThreadLoadedLocked()
{
    m_RetiredThreadLoadedMap.Clear();
    m_RetiredThreadLoadedList.clear();
}

void PersistentManager::ReleaseRetiredThreadLoaded()
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    ReleaseRetiredThreadLoadedLocked();
}

void PersistentManager::AwakeThreadLoaded()
{
    LoadedObjectQueue queue(kMemSerialization);
    ExtractThreadLoaded(queue);
    ReleaseRetiredThreadLoaded();
    queue.Lock();
    queue.AwakeAll(kDidLoadFromDiskThreaded);
}

void PersistentManager::AwakeQueue(LoadedObjectQueue& queue)
{
    queue.AwakeAll(kDidLoadFromDiskThreaded);
}

bool PersistentManager::ReloadFromDisk(Object& object)
{
    Mutex::AutoLock lock(m_Mutex);
    FileObjectId id;
    if (!m_Remapper->InstanceIDToFileObjectId(object.GetInstanceID(), id))
    {
        ErrorString("Trying to reload asset from disk that is not stored on disk");
        return false;
    }
    SerializedFile* file = id.serializedFileIndex != -1 ? GetStream(id.serializedFileIndex).stream : nullptr;
    if (file == nullptr || !file->IsAvailable(id.localId))
    {
        ErrorString("Trying to reload asset but can't find object on disk");
        return false;
    }
    Object* target = &object;
    PushActiveFile(id.serializedFileIndex);
    file->ReadObject(id.localId, object.GetInstanceID(), kCreateObjectDefault, true, nullptr, target);
    PopActiveFile();
    AwakeObjectAfterLoad(object, kDidLoadFromDisk);
    return true;
}
