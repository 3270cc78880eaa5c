/*
 * Hashes a position's cell and a ray's main direction into a 64-bit key and keeps one surface
 * plane per key. Insert and Lookup both go through Key and then Find, so they agree on the bucket
 * only when given the same cell size and positions in the same space. The table stays at most half
 * full, which is what lets the probing in Find end.
 */
#include "Runtime/Particles/ParticleSystem/CollisionCellCache.h"

#include <cmath>
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Utilities/MurmurHash.h"

namespace
{
constexpr uint64_t kCellSeed = 0xDEADBEEF186726FEull;
constexpr float kCellHeight = 4.0f;

// floor(v) as a 32-bit integer, saturated; not a number is 0.
int32_t CellOf(float v) { return SaturatingInt32(std::floor(double(v))); }

// Ties go to x, then y, and a zero vector gives 1. For example (0.2, -0.9, 0.3) is mainly -y and
// gives 3.
uint32_t DirectionIndex(const Vector3f& v)
{
    const float x = std::fabs(v.x), y = std::fabs(v.y), z = std::fabs(v.z);
    if (x >= y && x >= z)
        return v.x > 0.0f ? 0u : 1u;
    if (y >= z)
        return v.y > 0.0f ? 2u : 3u;
    return v.z > 0.0f ? 4u : 5u;
}
} // namespace

CollisionCellCache::CollisionCellCache() : m_Records(kMemParticles), m_Full(kMemParticles)
{
    m_Records.resize_initialized(kMinBuckets, CollisionCellRecord{});
    m_Full.resize_initialized(kMinBuckets, 0);
}

void CollisionCellCache::Key(const Vector3f& position, const Vector3f& direction, float cellSize, uint32_t& low, uint32_t& high)
{
    // With cell size 0.5, (1.2, 3.0, -0.1) falls in cell (2, 1, -1). The cell size must not be
    // zero.
    const int32_t cell[3] = {CellOf(position.x / cellSize), CellOf(position.y / (kCellHeight * cellSize)), CellOf(position.z / cellSize)};
    const uint64_t h = MurmurHash64A(cell, int(sizeof(cell)), kCellSeed);
    // The six directions of one cell differ only in low, so their probes start at the same bucket.
    low = uint32_t(h) ^ DirectionIndex(direction);
    high = uint32_t(h >> 32);
}

size_t CollisionCellCache::Find(uint32_t low, uint32_t high) const
{
    const size_t mask = m_Records.size() - 1;
    size_t index = high & mask;
    // The step grows by one each time, which reaches every bucket of a power-of-two table: from 30
    // of 32 it goes to 31, 1, 4, 8.
    for (size_t k = 1;; ++k)
    {
        if (!m_Full[index] || (m_Records[index].keyLow == low && m_Records[index].keyHigh == high))
            return index;
        index = (index + k) & mask;
    }
}

void CollisionCellCache::Grow()
{
    size_t size = kMinBuckets;
    // The 17th element in 32 buckets gives 64, as 32 / 2 is not above 17.
    while (size / 2 <= m_Elements + 1)
        size *= 2;
    if (size <= m_Records.size())
        return;
    dynamic_array<CollisionCellRecord> old(kMemParticles);
    dynamic_array<uint8_t> oldFull(kMemParticles);
    old.swap(m_Records);
    oldFull.swap(m_Full);
    m_Records.resize_initialized(size, CollisionCellRecord{});
    m_Full.resize_initialized(size, 0);
    // The mask has changed, so each record needs a new search; m_Elements stays the same.
    for (size_t i = 0; i < old.size(); ++i)
        if (oldFull[i])
        {
            const size_t at = Find(old[i].keyLow, old[i].keyHigh);
            m_Records[at] = old[i];
            m_Full[at] = 1;
        }
}

void CollisionCellCache::Insert(const Vector3f& position, const Vector3f& direction, const Vector3f& normal, float distance, int colliderID,
                                int secondID, float cellSize)
{
    // Room for one more: grown once more than half the buckets would be full.
    if (m_Elements + 1 > m_Records.size() / 2)
        Grow();
    uint32_t low, high;
    Key(position, direction, cellSize, low, high);
    // Searched only after any growth, which moves the buckets.
    const size_t at = Find(low, high);
    if (!m_Full[at])
    {
        m_Full[at] = 1;
        ++m_Elements;
    }
    m_Records[at] = CollisionCellRecord{low, high, normal, distance, colliderID, secondID};
}

bool CollisionCellCache::Lookup(const Vector3f& position, const Vector3f& direction, Vector3f& normal, float& distance, int& colliderID,
                                int& secondID, float cellSize) const
{
    uint32_t low, high;
    Key(position, direction, cellSize, low, high);
    const size_t at = Find(low, high);
    // A miss leaves the output arguments untouched, which CollisionModule::Update relies on.
    if (!m_Full[at])
        return false;
    const CollisionCellRecord& record = m_Records[at];
    normal = record.normal;
    distance = record.distance;
    colliderID = record.colliderID;
    secondID = record.secondID;
    return true;
}
