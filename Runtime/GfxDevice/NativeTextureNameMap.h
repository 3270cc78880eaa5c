#pragma once

// The one map from texture identifiers to the GL texture names made for them, shared by both GLES
// devices: filled on a texture's first upload or sampler set-up, by render surfaces and by
// UpdateExternalTexture; read on every texture bind. An open-addressing table with triangular
// probing, kept at most half full and never below 32 buckets; keys -1 and -2 mark empty and
// deleted buckets and are never stored. Main thread only.

#include <cstdint>
#include <utility>

class NativeTextureNameMap
{
public:
    typedef std::pair<int32_t, int32_t> Pair; // texture identifier, GL name

    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kDeletedKey = -2;
    static constexpr uint32_t kMinBuckets = 32;

    NativeTextureNameMap();
    ~NativeTextureNameMap();
    NativeTextureNameMap(const NativeTextureNameMap&) = delete;
    NativeTextureNameMap& operator=(const NativeTextureNameMap&) = delete;

    // The entry's pair, null when absent (or the key is reserved).
    Pair* Find(int32_t key);
    // The entry of the key: the present one (its value unchanged; the caller overwrites it) with
    // false, or the new pair with true. Grows the table first when needed. A reserved key gives
    // null and false.
    std::pair<Pair*, bool> Insert(const Pair& pair);
    // Marks the bucket deleted; false when the key was absent.
    bool Erase(int32_t key);
    // Makes room for extra more entries and at least minBuckets buckets (shrinking first when
    // entries were erased).
    void Resize(uint32_t extra, uint32_t minBuckets);
    // Empty again at 32 buckets (a device died).
    void Clear();

    // The usual writer's call: the key maps to value afterwards.
    void Set(int32_t key, int32_t value);
    // The value, 0 when absent.
    int32_t Get(int32_t key);

    uint32_t GetBucketCount() const { return m_BucketCount; }
    // Live entries.
    uint32_t GetSize() const { return m_ElementCount - m_DeletedCount; }
    // Buckets holding an entry or the deleted marker.
    uint32_t GetElementCount() const { return m_ElementCount; }
    uint32_t GetDeletedCount() const { return m_DeletedCount; }

    template<class F>
    void ForEach(F&& visit) const
    {
        for (uint32_t i = 0; i < m_BucketCount; ++i)
            if (m_Buckets[i].first != kEmptyKey && m_Buckets[i].first != kDeletedKey)
                visit(m_Buckets[i]);
    }

    // Jenkins' 32-bit integer hash.
    static uint32_t Hash(int32_t key);

private:
    // The bucket of the key, or (not found) where it would be inserted; found tells which.
    uint32_t Probe(int32_t key, bool& found) const;
    // A table of the given size with the live entries of this one, swapped in.
    void Rebuild(uint32_t buckets);
    // The smallest power of two >= 32 and >= minBuckets whose half exceeds needed.
    static uint32_t SizeFor(uint32_t needed, uint32_t minBuckets);
    void SetThresholds();
    void MaybeShrink();

    uint32_t m_DeletedCount = 0;
    uint32_t m_ElementCount = 0;
    Pair* m_Buckets = nullptr;
    uint32_t m_BucketCount = kMinBuckets;
    uint32_t m_ShrinkThreshold = 0;
    uint32_t m_EnlargeThreshold = 0;
    bool m_ConsiderShrink = false;
};

NativeTextureNameMap& GetNativeTextureNameMap();
