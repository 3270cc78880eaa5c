#include "Runtime/BaseClasses/InstanceIdMap.h"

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

InstanceIdMap::Bucket* AllocateBuckets(uint32_t count, int32_t emptyKey)
{
    auto* buckets = static_cast<InstanceIdMap::Bucket*>(
        VEZER_MALLOC_ALIGNED(kMemSTL, sizeof(InstanceIdMap::Bucket) * count, alignof(InstanceIdMap::Bucket)));
    for (uint32_t i = 0; i < count; ++i)
        buckets[i] = {emptyKey, nullptr};
    return buckets;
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
}

InstanceIdMap::~InstanceIdMap()
{
    if (m_Buckets)
        VEZER_FREE(kMemSTL, m_Buckets);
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
    b.key = key;
    b.value = value;
    if (inserted)
        *inserted = true;
    return iterator(this, &b, bucketsEnd);
}

size_t InstanceIdMap::Erase(int32_t key)
{
    iterator it = Find(key);
    if (it == end())
        return 0;
    it->key = m_DeletedKey;
    it->value = m_DeletedValue;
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
    VEZER_FREE(kMemSTL, rebuilt.m_Buckets);
    rebuilt.m_BucketCount = MinBuckets(Size(), requestedSize);
    rebuilt.m_Buckets = AllocateBuckets(rebuilt.m_BucketCount, m_EmptyKey);
    rebuilt.SetThresholds();

    const uint32_t mask = rebuilt.m_BucketCount - 1;
    for (iterator it = begin(); it != end(); ++it)
    {
        uint32_t bucket = rebuilt.Hash(it->key) & mask;
        for (uint32_t probe = 0; !rebuilt.IsEmptyBucket(rebuilt.m_Buckets[bucket]); ++probe)
            bucket = (bucket + probe + 1) & mask;
        rebuilt.m_Buckets[bucket] = *it;
        ++rebuilt.m_UsedCount;
    }
    Swap(rebuilt);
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
