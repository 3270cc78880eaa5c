#pragma once

#include <cstdint>

// A hashed uniform grid over the x/z plane: the crowd refills it every update with a box per agent
// and obstacle and asks it for the ids near each agent. Fixed capacity; nothing allocates after Init.
class ProximityGrid
{
public:
    static ProximityGrid* Create();
    static void Delete(ProximityGrid* grid);

    bool Init(int itemCapacity);
    void Clear(float cellX, float cellZ);
    // Each cell of the box gets an item; when the capacity is reached the rest of the box is dropped.
    void AddItem(uint16_t id, float minX, float minZ, float maxX, float maxZ);
    // The ids of the items in the box's cells, each once, at most maxIds.
    int QueryItems(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int maxIds) const;

    int GetItemCount() const { return m_ItemCount; }

private:
    ProximityGrid();
    ~ProximityGrid();
    ProximityGrid(const ProximityGrid&) = delete;
    ProximityGrid& operator=(const ProximityGrid&) = delete;

    struct Item
    {
        uint16_t id;
        uint16_t next;
        int16_t x, z;
    };

    void ResetBounds();
    uint32_t Bucket(int x, int z) const;

    float m_InverseCellX;
    float m_InverseCellZ;
    Item* m_Items;
    int m_ItemCount;
    int m_ItemCapacity;
    uint16_t* m_Buckets;
    int m_BucketCount;
    int m_Bounds[4]; // min x, min z, max x, max z of the cells used
};
