#include "Runtime/BaseClasses/InstanceIdMap.h"

#include <thread>
#include <utility>

#include "Runtime/Utilities/MemoryManager.h"

namespace
{
constexpr float kShrinkFactor = 0.2f;
constexpr float kEnlargeFactor = 0.5f;

// The smallest power of two, at least 32 and at least minWanted, at which count elements stay
// below half of it.
uint32_t MinBuckets(uint32_t count, uint32_t minWanted)
{
    uint32_t size = InstanceIdMap::kMinBuckets;
    while (size < minWanted || float(count) >= float(size) * kEnlargeFactor)
        size *= 2;
    return size;
}

// A bucket array follows one header bucket whose version field holds the array's length, so a
// concurrent reader takes the array and its length from one pointer.
InstanceIdMap::Bucket* AllocateBuckets(uint32_t count, int32_t emptyKey)
{
    auto* block = static_cast<InstanceIdMap::Bucket*>(
        VEZER_MALLOC_ALIGNED(kMemSTL, sizeof(InstanceIdMap::Bucket) * (size_t(count) + 1), alignof(InstanceIdMap::Bucket)));
    block[0] = {0, count, nullptr};
    InstanceIdMap::Bucket* buckets = block + 1;
    for (uint32_t i = 0; i < count; ++i)
        buckets[i] = {emptyKey, 0, nullptr};
    return buckets;
}

void FreeBuckets(InstanceIdMap::Bucket* buckets)
{
    if (buckets != nullptr)
        VEZER_FREE(kMemSTL, buckets - 1);
}

uint32_t LengthOf(const InstanceIdMap::Bucket* buckets) { return buckets[-1].version; }

// Concurrent readers. Each reading thread owns one slot, on a cache line of its own, whose count is
// odd while the thread walks a bucket array; a writer that replaced an array waits until every slot
// that was odd has moved on before it frees the old array. Readers write only their own line.
struct alignas(64) ReaderSlot
{
    std::atomic<uint64_t> count{0};
    std::atomic<bool> taken{false};
};
constexpr int kReaderSlots = 128;
ReaderSlot gReaderSlots[kReaderSlots];

thread_local ReaderSlot* tReaderSlot = nullptr;
thread_local bool tReaderSlotGone = false;

// Gives the thread's slot back when the thread ends; lookups after that take the locked path.
struct ReaderSlotRelease
{
    bool armed = false;
    ~ReaderSlotRelease()
    {
        if (ReaderSlot* slot = tReaderSlot)
        {
            tReaderSlot = nullptr;
            slot->taken.store(false, std::memory_order_release);
        }
        tReaderSlotGone = true;
    }
};
thread_local ReaderSlotRelease tReaderSlotRelease;

ReaderSlot* ClaimReaderSlot()
{
    if (tReaderSlotGone)
        return nullptr;
    for (ReaderSlot& slot : gReaderSlots)
    {
        bool expected = false;
        if (!slot.taken.load(std::memory_order_relaxed) && slot.taken.compare_exchange_strong(expected, true))
        {
            tReaderSlotRelease.armed = true;
            tReaderSlot = &slot;
            return &slot;
        }
    }
    return nullptr;
}

// After a new array was published: returns once no reader can still be walking an older one.
void WaitForConcurrentReaders()
{
    for (ReaderSlot& slot : gReaderSlots)
    {
        const uint64_t count = slot.count.load(std::memory_order_seq_cst);
        if ((count & 1) == 0)
            continue;
        for (int spin = 0; slot.count.load(std::memory_order_acquire) == count; ++spin)
        {
            if (spin > 64)
                std::this_thread::yield();
        }
    }
}
}

void InstanceIdMap::iterator::SkipEmpty()
{
    while (m_Bucket != m_End && (m_Map->IsEmptyBucket(*m_Bucket) || m_Map->IsDeletedBucket(*m_Bucket)))
        ++m_Bucket;
}

InstanceIdMap::InstanceIdMap(uint32_t wantedBuckets)
{
    uint32_t size = kMinBuckets;
    while (size < wantedBuckets)
        size *= 2;
    m_BucketCount = size;
    SetThresholds();
    // Defining the empty key fills every bucket with it.
    m_UseEmpty = true;
    m_EmptyKey = kEmptyKey;
    m_EmptyValue = nullptr;
    m_Buckets = AllocateBuckets(m_BucketCount, m_EmptyKey);
    // Defining the deleted key would drop deleted buckets; a new table has none.
    m_UseDeleted = true;
    m_DeletedKey = kDeletedKey;
    m_DeletedValue = nullptr;
    m_SharedBuckets.store(m_Buckets, std::memory_order_release);
}

InstanceIdMap::~InstanceIdMap() { FreeBuckets(m_Buckets); }

void InstanceIdMap::WriteBucket(Bucket& bucket, int32_t key, Object* value)
{
    std::atomic_ref<uint32_t> version(bucket.version);
    const uint32_t before = bucket.version;
    version.store(before + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    std::atomic_ref<int32_t>(bucket.key).store(key, std::memory_order_relaxed);
    std::atomic_ref<Object*>(bucket.value).store(value, std::memory_order_relaxed);
    version.store(before + 2, std::memory_order_release);
}

bool InstanceIdMap::FindConcurrent(int32_t key, Object*& value) const
{
    ReaderSlot* slot = tReaderSlot;
    if (slot == nullptr && (slot = ClaimReaderSlot()) == nullptr)
        return false;
    // Entering: the count's store is ordered before the array's load (both sequentially
    // consistent), so a writer that publishes a new array either sees this reader or is seen.
    const uint64_t count = slot->count.load(std::memory_order_relaxed);
    slot->count.store(count + 1, std::memory_order_seq_cst);
    Bucket* const buckets = m_SharedBuckets.load(std::memory_order_seq_cst);
    const uint32_t mask = LengthOf(buckets) - 1;
    value = nullptr;
    uint32_t bucket = Hash(key) & mask;
    for (uint32_t probe = 0, retries = 0;;)
    {
        Bucket& b = buckets[bucket];
        const uint32_t before = std::atomic_ref<uint32_t>(b.version).load(std::memory_order_acquire);
        const int32_t found = std::atomic_ref<int32_t>(b.key).load(std::memory_order_relaxed);
        if (found == key)
        {
            Object* const candidate = std::atomic_ref<Object*>(b.value).load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            const uint32_t after = std::atomic_ref<uint32_t>(b.version).load(std::memory_order_relaxed);
            if ((before & 1) == 0 && before == after)
            {
                value = candidate;
                break;
            }
            // The writer is changing this bucket: read it again.
            if (++retries > 64)
                std::this_thread::yield();
            continue;
        }
        // Buckets never become empty again while an array is in use: the key is absent.
        if (found == kEmptyKey)
            break;
        ++probe;
        bucket = (bucket + probe) & mask;
    }
    slot->count.store(count + 2, std::memory_order_release);
    return true;
}

void InstanceIdMap::SetThresholds()
{
    m_ShrinkThreshold = uint32_t(float(m_BucketCount) * kShrinkFactor);
    m_EnlargeThreshold = uint32_t(float(m_BucketCount) * kEnlargeFactor);
    m_ConsiderShrink = false;
}

// Robert Jenkins' 32-bit integer hash.
uint32_t InstanceIdMap::Hash(int32_t key) const
{
    uint32_t a = uint32_t(key);
    a = (a + 0x7ed55d16) + (a << 12);
    a = (a ^ 0xc761c23c) ^ (a >> 19);
    a = (a + 0x165667b1) + (a << 5);
    a = (a + 0xd3a2646c) ^ (a << 9);
    a = (a + 0xfd7046c5) + (a << 3);
    a = (a ^ 0xb55a4ec2) ^ (a >> 16);
    return a;
}

InstanceIdMap::Position InstanceIdMap::FindPosition(int32_t key) const
{
    const uint32_t mask = m_BucketCount - 1;
    uint32_t bucket = Hash(key) & mask;
    int64_t insertAt = -1;
    for (uint32_t probe = 0;; ++probe)
    {
        const Bucket& b = m_Buckets[bucket];
        if (IsEmptyBucket(b))
            return {-1, insertAt == -1 ? int64_t(bucket) : insertAt};
        if (IsDeletedBucket(b))
        {
            if (insertAt == -1)
                insertAt = bucket;
        }
        else if (b.key == key)
            return {int64_t(bucket), -1};
        bucket = (bucket + probe + 1) & mask;
    }
}

InstanceIdMap::iterator InstanceIdMap::Find(int32_t key)
{
    if (Empty())
        return end();
    Position pos = FindPosition(key);
    if (pos.found == -1)
        return end();
    return iterator(this, m_Buckets + pos.found, m_Buckets + m_BucketCount);
}

InstanceIdMap::iterator InstanceIdMap::Insert(int32_t key, Object* value, bool* inserted)
{
    Position pos = FindPosition(key);
    Bucket* const bucketsEnd = m_Buckets + m_BucketCount;
    if (pos.found != -1)
    {
        if (inserted)
            *inserted = false;
        return iterator(this, m_Buckets + pos.found, bucketsEnd);
    }
    Bucket& b = m_Buckets[pos.insertAt];
    if (IsDeletedBucket(b))
        --m_DeletedCount;
    else
        ++m_UsedCount;
    WriteBucket(b, key, value);
    if (inserted)
        *inserted = true;
    return iterator(this, &b, bucketsEnd);
}

size_t InstanceIdMap::Erase(int32_t key)
{
    iterator it = Find(key);
    if (it == end())
        return 0;
    WriteBucket(*it, m_DeletedKey, m_DeletedValue);
    ++m_DeletedCount;
    m_ConsiderShrink = true;
    return 1;
}

void InstanceIdMap::ResizeDelta(uint32_t n)
{
    if (m_ConsiderShrink)
    {
        const uint32_t live = Size();
        if (live < m_ShrinkThreshold && m_BucketCount > kMinBuckets)
        {
            uint32_t size = m_BucketCount / 2;
            while (size > kMinBuckets && float(live) < float(size) * kShrinkFactor)
                size /= 2;
            Rebuild(size);
        }
        m_ConsiderShrink = false;
    }
    if (m_UsedCount + n <= m_EnlargeThreshold)
        return;
    const uint32_t needed = MinBuckets(m_UsedCount + n, 0);
    if (needed <= m_BucketCount)
        return;
    Rebuild(MinBuckets(Size() + n, 0));
}

void InstanceIdMap::Rebuild(uint32_t requestedSize)
{
    InstanceIdMap rebuilt(0);
    FreeBuckets(rebuilt.m_Buckets);
    rebuilt.m_BucketCount = MinBuckets(Size(), requestedSize);
    rebuilt.m_Buckets = AllocateBuckets(rebuilt.m_BucketCount, m_EmptyKey);
    rebuilt.SetThresholds();

    const uint32_t mask = rebuilt.m_BucketCount - 1;
    for (iterator it = begin(); it != end(); ++it)
    {
        uint32_t bucket = rebuilt.Hash(it->key) & mask;
        for (uint32_t probe = 0; !rebuilt.IsEmptyBucket(rebuilt.m_Buckets[bucket]); ++probe)
            bucket = (bucket + probe + 1) & mask;
        rebuilt.m_Buckets[bucket] = {it->key, 0, it->value};
        ++rebuilt.m_UsedCount;
    }
    Swap(rebuilt);
    // The old array (now the rebuilt map's, which frees it) goes once no reader walks it.
    m_SharedBuckets.store(m_Buckets, std::memory_order_seq_cst);
    WaitForConcurrentReaders();
}

void InstanceIdMap::Swap(InstanceIdMap& other)
{
    std::swap(m_DeletedCount, other.m_DeletedCount);
    std::swap(m_UseDeleted, other.m_UseDeleted);
    std::swap(m_UseEmpty, other.m_UseEmpty);
    std::swap(m_DeletedKey, other.m_DeletedKey);
    std::swap(m_DeletedValue, other.m_DeletedValue);
    std::swap(m_EmptyKey, other.m_EmptyKey);
    std::swap(m_EmptyValue, other.m_EmptyValue);
    std::swap(m_Buckets, other.m_Buckets);
    std::swap(m_BucketCount, other.m_BucketCount);
    std::swap(m_UsedCount, other.m_UsedCount);
    std::swap(m_ShrinkThreshold, other.m_ShrinkThreshold);
    std::swap(m_EnlargeThreshold, other.m_EnlargeThreshold);
    std::swap(m_ConsiderShrink, other.m_ConsiderShrink);
}

InstanceIdMap::iterator InstanceIdMap::begin()
{
    iterator it(this, m_Buckets, m_Buckets + m_BucketCount);
    it.SkipEmpty();
    return it;
}

InstanceIdMap::iterator InstanceIdMap::end()
{
    return iterator(this, m_Buckets + m_BucketCount, m_Buckets + m_BucketCount);
}
