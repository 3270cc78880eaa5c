/*
 * Keeps integer pairs in one flat bucket array searched by open addressing. Lookups and inserts
 * both go through Probe, which needs a power-of-two bucket count and at least one empty bucket to
 * stop. Erase leaves a marker behind, and m_ElementCount goes on counting it until an insert
 * reuses the bucket or Rebuild drops it. Resize, which Insert runs first, is where the table
 * grows, shrinks or sheds markers, so a Pair pointer from Find or Insert holds only until the next
 * Insert, Resize or Clear.
 */
#include "Runtime/GfxDevice/NativeTextureNameMap.h"

#include "Runtime/Utilities/MemoryManager.h"

namespace
{
NativeTextureNameMap::Pair* AllocateEmpty(uint32_t count)
{
    auto* buckets = static_cast<NativeTextureNameMap::Pair*>(
        VEZER_MALLOC_ALIGNED(kMemSTL, sizeof(NativeTextureNameMap::Pair) * count, 16));
    // Each key has to be written: probes stop on kEmptyKey, and zeroed memory would read as
    // entries for key 0.
    for (uint32_t i = 0; i < count; ++i)
        buckets[i] = {NativeTextureNameMap::kEmptyKey, 0};
    return buckets;
}
} // namespace

NativeTextureNameMap::NativeTextureNameMap()
{
    m_Buckets = AllocateEmpty(kMinBuckets);
    SetThresholds();
}

NativeTextureNameMap::~NativeTextureNameMap() { VEZER_FREE(kMemSTL, m_Buckets); }

uint32_t NativeTextureNameMap::Hash(int32_t key)
{
    // Unsigned arithmetic, so negative keys convert and the sums wrap without undefined behaviour.
    uint32_t h = uint32_t(key);
    h = (h + 0x7ED55D16u) + (h << 12);
    h = (h ^ 0xC761C23Cu) ^ (h >> 19);
    h = (h + 0x165667B1u) + (h << 5);
    h = (h + 0xD3A2646Cu) ^ (h << 9);
    h = (h + 0xFD7046C5u) + (h << 3);
    h = (h ^ 0xB55A4F09u) ^ (h >> 16);
    return h;
}

void NativeTextureNameMap::SetThresholds()
{
    // At 32 buckets the limits are 6 and 16. They derive from m_BucketCount, so it must be set
    // before this call.
    m_ShrinkThreshold = uint32_t(m_BucketCount * 0.2f);
    m_EnlargeThreshold = uint32_t(m_BucketCount * 0.5f);
    m_ConsiderShrink = false;
}

// Strictly more than twice needed: 15 gives 32 buckets, 16 gives 64.
uint32_t NativeTextureNameMap::SizeFor(uint32_t needed, uint32_t minBuckets)
{
    uint32_t size = kMinBuckets;
    while (size < minBuckets || size / 2 <= needed)
        size *= 2;
    return size;
}

uint32_t NativeTextureNameMap::Probe(int32_t key, bool& found) const
{
    const uint32_t mask = m_BucketCount - 1;
    uint32_t bucket = Hash(key) & mask;
    // The first deleted bucket is only remembered, since the key may still sit further along the
    // chain; it is returned once an empty bucket proves the key absent.
    uint32_t firstDeleted = UINT32_MAX;
    // The table is never full, so an empty bucket ends every probe.
    for (uint32_t step = 1;; ++step)
    {
        const int32_t at = m_Buckets[bucket].first;
        if (at == kEmptyKey)
        {
            found = false;
            return firstDeleted != UINT32_MAX ? firstDeleted : bucket;
        }
        if (at == kDeletedKey && m_DeletedCount > 0)
        {
            if (firstDeleted == UINT32_MAX)
                firstDeleted = bucket;
        }
        else if (at == key)
        {
            found = true;
            return bucket;
        }
        // Offsets from the start run 1, 3, 6, 10 and so on, which reach every bucket of a
        // power-of-two table.
        bucket = (bucket + step) & mask;
    }
}

NativeTextureNameMap::Pair* NativeTextureNameMap::Find(int32_t key)
{
    if (GetSize() == 0 || key == kEmptyKey || key == kDeletedKey)
        return nullptr;
    bool found = false;
    const uint32_t bucket = Probe(key, found);
    return found ? &m_Buckets[bucket] : nullptr;
}

std::pair<NativeTextureNameMap::Pair*, bool> NativeTextureNameMap::Insert(const Pair& pair)
{
    if (pair.first == kEmptyKey || pair.first == kDeletedKey)
        return {nullptr, false};
    // Must come before Probe: a rebuild moves the entries and would make the bucket index stale.
    Resize(1, 0);
    bool found = false;
    const uint32_t bucket = Probe(pair.first, found);
    if (found)
        return {&m_Buckets[bucket], false};
    // A reused marker is already counted in m_ElementCount, so only the deleted count changes.
    if (m_Buckets[bucket].first == kDeletedKey)
        --m_DeletedCount;
    else
        ++m_ElementCount;
    m_Buckets[bucket] = pair;
    return {&m_Buckets[bucket], true};
}

bool NativeTextureNameMap::Erase(int32_t key)
{
    Pair* entry = Find(key);
    if (entry == nullptr)
        return false;
    *entry = {kDeletedKey, 0};
    // m_ElementCount stays as it is; the marker keeps longer probe chains through this bucket
    // intact.
    ++m_DeletedCount;
    m_ConsiderShrink = true;
    return true;
}

void NativeTextureNameMap::MaybeShrink()
{
    const uint32_t live = GetSize();
    if (live < m_ShrinkThreshold && m_BucketCount > kMinBuckets)
    {
        // With 256 buckets and 10 live entries this goes to 128, then 64, and stops there because
        // 64 is below 66.
        uint32_t size = m_BucketCount / 2;
        while (size > kMinBuckets && size >= 66 && float(live) < size * 0.2f)
            size /= 2;
        Rebuild(size);
    }
    m_ConsiderShrink = false;
}

void NativeTextureNameMap::Resize(uint32_t extra, uint32_t minBuckets)
{
    if (m_ConsiderShrink)
        MaybeShrink();
    const uint32_t needed = m_ElementCount + extra;
    if (minBuckets < m_BucketCount && needed <= m_EnlargeThreshold)
        return;
    if (m_BucketCount >= SizeFor(needed, minBuckets))
        return;
    // Sized by live entries, as markers are not carried over: 16 occupied buckets of 32, 10 of
    // them deleted, plus one new entry give 7, so the table is rebuilt at 32.
    Rebuild(SizeFor(needed - m_DeletedCount, minBuckets));
}

void NativeTextureNameMap::Rebuild(uint32_t buckets)
{
    Pair* fresh = AllocateEmpty(buckets);
    const uint32_t mask = buckets - 1;
    uint32_t count = 0;
    for (uint32_t i = 0; i < m_BucketCount; ++i)
    {
        const Pair& pair = m_Buckets[i];
        if (pair.first == kEmptyKey || pair.first == kDeletedKey)
            continue;
        // Keys are already distinct, so the first empty bucket will do without comparing.
        uint32_t bucket = Hash(pair.first) & mask;
        for (uint32_t step = 1; fresh[bucket].first != kEmptyKey; ++step)
            bucket = (bucket + step) & mask;
        fresh[bucket] = pair;
        ++count;
    }
    VEZER_FREE(kMemSTL, m_Buckets);
    m_Buckets = fresh;
    m_BucketCount = buckets;
    m_ElementCount = count;
    m_DeletedCount = 0;
    SetThresholds();
}

void NativeTextureNameMap::Clear()
{
    VEZER_FREE(kMemSTL, m_Buckets);
    m_Buckets = AllocateEmpty(kMinBuckets);
    m_BucketCount = kMinBuckets;
    m_ElementCount = 0;
    m_DeletedCount = 0;
    SetThresholds();
}

void NativeTextureNameMap::Set(int32_t key, int32_t value)
{
    if (Pair* entry = Find(key))
    {
        entry->second = value;
        return;
    }
    auto inserted = Insert({key, value});
    if (inserted.first != nullptr)
        inserted.first->second = value;
}

int32_t NativeTextureNameMap::Get(int32_t key)
{
    const Pair* entry = Find(key);
    // A stored 0 looks the same as an absent key here; Find tells them apart.
    return entry != nullptr ? entry->second : 0;
}

NativeTextureNameMap& GetNativeTextureNameMap()
{
    static NativeTextureNameMap map;
    return map;
}
