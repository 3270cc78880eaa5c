#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

class Object;

// The process-wide map from instance ID to live object: open addressing with a fixed integer hash,
// triangular probing (offsets 0, 1, 3, 6, 10 ...) and tombstones for erased keys. Lookups and
// inserts allocate nothing; only a rebuild allocates one bucket array (label STL). Keys -1 (empty)
// and -2 (deleted) can never be stored; instance IDs are even, so neither is ever asked for.
//
// Writers are not locked: the object registry (BaseObject.cpp) owns the one instance and
// serialises every change and every Find. FindConcurrent may run on any number of threads while one
// writer changes the map: each bucket carries a version that is odd while the writer changes it,
// and a rebuilt bucket array replaces the old one for new readers at once, while the old one is
// freed only after every reader that may still walk it has left.
class InstanceIdMap
{
public:
    struct Bucket
    {
        int32_t key;
        uint32_t version; // even, and odd while the writer changes the bucket
        Object* value;
    };

    // (index of the key or -1, index where it would be inserted or -1 when found)
    struct Position
    {
        int64_t found;
        int64_t insertAt;
    };

    class iterator
    {
    public:
        iterator() = default;
        iterator(const InstanceIdMap* map, Bucket* bucket, Bucket* end) : m_Map(map), m_Bucket(bucket), m_End(end) {}
        Bucket& operator*() const { return *m_Bucket; }
        Bucket* operator->() const { return m_Bucket; }
        iterator& operator++()
        {
            ++m_Bucket;
            SkipEmpty();
            return *this;
        }
        bool operator==(const iterator& other) const { return m_Bucket == other.m_Bucket; }
        bool operator!=(const iterator& other) const { return m_Bucket != other.m_Bucket; }
        // Advances past buckets holding the empty key, and the deleted key while any bucket is deleted.
        void SkipEmpty();

    private:
        const InstanceIdMap* m_Map = nullptr;
        Bucket* m_Bucket = nullptr;
        Bucket* m_End = nullptr;
    };

    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kDeletedKey = -2;
    static constexpr uint32_t kMinBuckets = 32;

    // The bucket count is the smallest power of two that is at least 32 and at least the wanted count.
    explicit InstanceIdMap(uint32_t wantedBuckets = 0);
    ~InstanceIdMap();
    InstanceIdMap(const InstanceIdMap&) = delete;
    InstanceIdMap& operator=(const InstanceIdMap&) = delete;

    Position FindPosition(int32_t key) const;
    iterator Find(int32_t key);
    // Any thread, while at most one writer changes the map: the value of the key at one instant
    // during the call (none when absent). False, with nothing read, when the calling thread could
    // not get one of the map's reader slots (more threads read than there are slots, or the thread
    // is ending); the caller then reads under the writers' lock with Find.
    bool FindConcurrent(int32_t key, Object*& value) const;
    // The caller runs ResizeDelta (1) first. A key already present keeps its value; inserted is false.
    iterator Insert(int32_t key, Object* value, bool* inserted);
    // 1 when the key was present and is now erased, else 0. Never rebuilds the table.
    size_t Erase(int32_t key);
    // The size check before inserting n elements: may shrink after erasures, or grow.
    void ResizeDelta(uint32_t n);

    iterator begin();
    iterator end();

    uint32_t BucketCount() const { return m_BucketCount; }
    uint32_t UsedCount() const { return m_UsedCount; }
    uint32_t DeletedCount() const { return m_DeletedCount; }
    uint32_t Size() const { return m_UsedCount - m_DeletedCount; }
    bool Empty() const { return m_UsedCount == m_DeletedCount; }
    uint32_t ShrinkThreshold() const { return m_ShrinkThreshold; }
    uint32_t EnlargeThreshold() const { return m_EnlargeThreshold; }

    bool IsEmptyBucket(const Bucket& b) const { return b.key == m_EmptyKey; }
    bool IsDeletedBucket(const Bucket& b) const { return m_DeletedCount > 0 && b.key == m_DeletedKey; }

private:
    void Rebuild(uint32_t requestedSize);
    // The writer's change of one live bucket, in the order concurrent readers rely on.
    static void WriteBucket(Bucket& bucket, int32_t key, Object* value);
    void SetThresholds();
    void Swap(InstanceIdMap& other);
    uint32_t Hash(int32_t key) const;

    uint32_t m_DeletedCount = 0;
    bool m_UseDeleted = false;
    bool m_UseEmpty = false;
    int32_t m_DeletedKey = kDeletedKey;
    Object* m_DeletedValue = nullptr;
    int32_t m_EmptyKey = kEmptyKey;
    Object* m_EmptyValue = nullptr;
    Bucket* m_Buckets = nullptr;
    // The array concurrent readers walk: m_Buckets once it is complete. On a cache line of its
    // own: the writer's counters above change with every insert and erase.
    alignas(64) std::atomic<Bucket*> m_SharedBuckets{nullptr};
    char m_SharedBucketsLine[64 - sizeof(std::atomic<Bucket*>)] = {};
    uint32_t m_BucketCount = 0;
    uint32_t m_UsedCount = 0;
    uint32_t m_ShrinkThreshold = 0;
    uint32_t m_EnlargeThreshold = 0;
    bool m_ConsiderShrink = false;
};
