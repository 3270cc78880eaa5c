/*
 * Finds the ids near a box by hashing grid cells into buckets of linked items. Clear empties the
 * grid and sets the cell size, AddItem enters an id once per cell of its box, and QueryItems walks
 * the cells of its own box and drops repeats. Items and queries must fall between the same two
 * Clears, as they share the cell size. The chains are 16-bit indices into one item array.
 */
#include "Runtime/NavMesh/ProximityGrid.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/NavMesh/NavMeshAllocator.h"

namespace
{
const uint16_t kNoItem = 0xFFFF;

// floor(v) as a cell coordinate of the 16-bit items (held inside their range).
int CellOf(float v)
{
    const float f = std::floor(v);
    // Written so that NaN also ends here; converting it, or a value beyond the range of int, would
    // be undefined.
    if (!(f >= -32768.0f))
        return -32768;
    return f <= 32767.0f ? int(f) : 32767;
}
} // namespace

ProximityGrid::ProximityGrid()
    : m_InverseCellX(1.0f), m_InverseCellZ(1.0f), m_Items(nullptr), m_ItemCount(0), m_ItemCapacity(0), m_Buckets(nullptr), m_BucketCount(0)
{
    ResetBounds();
}

ProximityGrid::~ProximityGrid()
{
    NavFree(m_Buckets);
    NavFree(m_Items);
}

ProximityGrid* ProximityGrid::Create()
{
    void* memory = NavAlloc(sizeof(ProximityGrid));
    return memory != nullptr ? new (memory) ProximityGrid() : nullptr;
}

void ProximityGrid::Delete(ProximityGrid* grid)
{
    if (grid == nullptr)
        return;
    grid->~ProximityGrid();
    NavFree(grid);
}

void ProximityGrid::ResetBounds()
{
    // Inside out and beyond any cell: the first item sets all four, and a query on an empty grid
    // loops over nothing.
    m_Bounds[0] = m_Bounds[1] = 0xFFFF;
    m_Bounds[2] = m_Bounds[3] = -0xFFFF;
}

bool ProximityGrid::Init(int itemCapacity)
{
    // With 0xFFFF items the highest index is 0xFFFE, so kNoItem is never a real one.
    if (itemCapacity <= 0 || itemCapacity > 0xFFFF)
        return false;
    // A power of two, for the mask in Bucket: 100 items give 128 buckets.
    int buckets = 1;
    while (buckets < itemCapacity)
        buckets <<= 1;
    m_Buckets = static_cast<uint16_t*>(NavAlloc(sizeof(uint16_t) * size_t(buckets)));
    m_Items = static_cast<Item*>(NavAlloc(sizeof(Item) * size_t(itemCapacity)));
    if (m_Buckets == nullptr || m_Items == nullptr)
        return false;
    m_BucketCount = buckets;
    m_ItemCapacity = itemCapacity;
    Clear(1.0f, 1.0f);
    return true;
}

void ProximityGrid::Clear(float cellX, float cellZ)
{
    // Bytes of 0xFF make each 16-bit chain head kNoItem.
    std::memset(m_Buckets, 0xFF, sizeof(uint16_t) * size_t(m_BucketCount));
    m_ItemCount = 0;
    ResetBounds();
    m_InverseCellX = 1.0f / cellX;
    m_InverseCellZ = 1.0f / cellZ;
}

uint32_t ProximityGrid::Bucket(int x, int z) const
{
    return ((uint32_t(x) * 73856093u) ^ (uint32_t(z) * 19349663u)) & uint32_t(m_BucketCount - 1);
}

// The capacity counts cells, not ids: with cells of 2, a box from 1 to 5 on both axes covers cells
// 0 to 2 and takes 9 items.
void ProximityGrid::AddItem(uint16_t id, float minX, float minZ, float maxX, float maxZ)
{
    const int x0 = CellOf(minX * m_InverseCellX), x1 = CellOf(maxX * m_InverseCellX);
    const int z0 = CellOf(minZ * m_InverseCellZ), z1 = CellOf(maxZ * m_InverseCellZ);
    m_Bounds[0] = x0 < m_Bounds[0] ? x0 : m_Bounds[0];
    m_Bounds[1] = z0 < m_Bounds[1] ? z0 : m_Bounds[1];
    m_Bounds[2] = x1 > m_Bounds[2] ? x1 : m_Bounds[2];
    m_Bounds[3] = z1 > m_Bounds[3] ? z1 : m_Bounds[3];
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            if (m_ItemCount >= m_ItemCapacity)
                return;
            const uint16_t index = uint16_t(m_ItemCount++);
            Item& item = m_Items[index];
            item.id = id;
            item.x = int16_t(x);
            item.z = int16_t(z);
            const uint32_t h = Bucket(x, z);
            item.next = m_Buckets[h];
            m_Buckets[h] = index;
        }
}

int ProximityGrid::QueryItems(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int maxIds) const
{
    int x0 = CellOf(minX * m_InverseCellX), x1 = CellOf(maxX * m_InverseCellX);
    int z0 = CellOf(minZ * m_InverseCellZ), z1 = CellOf(maxZ * m_InverseCellZ);
    // Clipping to the used cells keeps a huge box from walking empty space.
    x0 = x0 > m_Bounds[0] ? x0 : m_Bounds[0];
    z0 = z0 > m_Bounds[1] ? z0 : m_Bounds[1];
    x1 = x1 < m_Bounds[2] ? x1 : m_Bounds[2];
    z1 = z1 < m_Bounds[3] ? z1 : m_Bounds[3];
    int n = 0;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            for (uint16_t i = m_Buckets[Bucket(x, z)]; i != kNoItem; i = m_Items[i].next)
            {
                const Item& item = m_Items[i];
                // Different cells can share a bucket.
                if (item.x != x || item.z != z)
                    continue;
                bool seen = false;
                for (int k = 0; k < n && !seen; ++k)
                    seen = ids[k] == item.id;
                if (seen)
                    continue;
                // The ids come in cell order, not by distance, so a full list can lack the
                // nearest.
                if (n >= maxIds)
                    return n;
                ids[n++] = item.id;
            }
    return n;
}
