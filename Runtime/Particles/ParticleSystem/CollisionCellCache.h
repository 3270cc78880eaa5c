#pragma once

// The world collisions' memory at medium and low quality: for a cell of space (four times taller
// than wide) and the main direction a ray took from it, the surface plane that ray hit. Particles
// without a ray of their own in a step look their cell up. Open addressing over a power-of-two
// table of 32-byte records, at least 32 buckets, grown when half full; records are never removed.
// Each bucket keeps its own state (empty or full), so every key, whatever its bits, can be stored.
// Used by its own system's job only.

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

struct CollisionCellRecord
{
    uint32_t keyLow;
    uint32_t keyHigh;
    Vector3f normal;
    float distance;
    int32_t colliderID;
    int32_t secondID;
};
static_assert(sizeof(CollisionCellRecord) == 32);

class CollisionCellCache
{
public:
    static constexpr size_t kMinBuckets = 32;

    CollisionCellCache();

    // The key of a position (its cell for the cell size) and a direction (one of six half-axes).
    static void Key(const Vector3f& position, const Vector3f& direction, float cellSize, uint32_t& low, uint32_t& high);

    // Stores the plane (n.x + d = 0) and the IDs for the key, replacing those of an equal key.
    void Insert(const Vector3f& position, const Vector3f& direction, const Vector3f& normal, float distance, int colliderID, int secondID,
                float cellSize);
    // The stored plane and IDs of the key, or false.
    bool Lookup(const Vector3f& position, const Vector3f& direction, Vector3f& normal, float& distance, int& colliderID, int& secondID,
                float cellSize) const;

    size_t GetBucketCount() const { return m_Records.size(); }
    size_t GetElementCount() const { return m_Elements; }

private:
    // The bucket of the key, or of the empty bucket where it would go.
    size_t Find(uint32_t low, uint32_t high) const;
    void Grow();

    dynamic_array<CollisionCellRecord> m_Records;
    dynamic_array<uint8_t> m_Full;
    size_t m_Elements = 0;
};
