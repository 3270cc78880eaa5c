#pragma once

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavStatus.h"

// A node of a search: the position where the search enters the polygon, the cost from the start,
// the total with the heuristic, 1 + the parent's index in its pool (bits 0-29) with the open and
// closed bits, the polygon, and the path search's heuristic of the polygon (set when the node is
// first opened: it depends on the polygon and the search's end alone).
struct SearchNode
{
    enum : uint32_t
    {
        kParentMask = 0x3FFFFFFFu,
        kOpen = 0x40000000u,
        kClosed = 0x80000000u,
    };

    Vector3f position;
    float cost;
    float total;
    uint32_t parentAndFlags;
    PolygonRef ref;
    float heuristic;

    uint32_t ParentIndex() const { return parentAndFlags & kParentMask; } // 1 + index, 0 for none
    bool IsOpen() const { return (parentAndFlags & kOpen) != 0; }
    bool IsClosed() const { return (parentAndFlags & kClosed) != 0; }
};

// Nodes handed out in array order, found by reference through 16-bit hash chains, alive until
// Clear. At most 65,535 nodes.
class SearchNodePool
{
public:
    SearchNodePool();
    ~SearchNodePool();
    SearchNodePool(const SearchNodePool&) = delete;
    SearchNodePool& operator=(const SearchNodePool&) = delete;

    bool Init(int capacity, int bucketCount);
    void Clear();
    SearchNode* Find(PolygonRef ref) const;
    // The node of the reference, a new one when it has none; null when the pool is full.
    SearchNode* Acquire(PolygonRef ref);

    uint32_t IndexOf(const SearchNode* node) const { return uint32_t(node - m_Nodes); }
    SearchNode* NodeAt(uint32_t index) const { return &m_Nodes[index]; }
    SearchNode* ParentOf(const SearchNode* node) const { return node->ParentIndex() != 0 ? &m_Nodes[node->ParentIndex() - 1] : nullptr; }
    int GetCapacity() const { return m_Capacity; }
    int GetCount() const { return m_Count; }

private:
    static constexpr uint16_t kNullIndex = 0xFFFF;

    SearchNode* m_Nodes;
    uint16_t* m_Buckets;
    uint16_t* m_Next;
    int m_Capacity;
    int m_BucketCount;
    int m_Count;
};

// The bucket hash of a reference, in unsigned 32-bit arithmetic.
inline uint32_t SearchNodeHash(PolygonRef ref)
{
    uint32_t h = ~(ref * 32767u);
    h ^= h >> 10;
    h *= 9u;
    h ^= h >> 6;
    h += ~(h << 11);
    h ^= h >> 16;
    return h;
}

// Inline: a search finds or acquires a node for every neighbour it looks at.
inline SearchNode* SearchNodePool::Find(PolygonRef ref) const
{
    const uint32_t bucket = SearchNodeHash(ref) & uint32_t(m_BucketCount - 1);
    for (uint16_t i = m_Buckets[bucket]; i != kNullIndex; i = m_Next[i])
        if (m_Nodes[i].ref == ref)
            return &m_Nodes[i];
    return nullptr;
}

inline SearchNode* SearchNodePool::Acquire(PolygonRef ref)
{
    const uint32_t bucket = SearchNodeHash(ref) & uint32_t(m_BucketCount - 1);
    for (uint16_t i = m_Buckets[bucket]; i != kNullIndex; i = m_Next[i])
        if (m_Nodes[i].ref == ref)
            return &m_Nodes[i];
    if (m_Count >= m_Capacity)
        return nullptr;
    const uint16_t index = uint16_t(m_Count++);
    SearchNode& node = m_Nodes[index];
    node.cost = 0.0f;
    node.total = 0.0f;
    node.heuristic = 0.0f;
    node.parentAndFlags = 0;
    node.ref = ref;
    m_Next[index] = m_Buckets[bucket];
    m_Buckets[bucket] = index;
    return &node;
}
