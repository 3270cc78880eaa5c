#include "Runtime/NavMesh/SearchNodePool.h"

#include <cstring>

#include "Runtime/NavMesh/NavMeshAllocator.h"

namespace
{
const uint16_t kNullIndex = 0xFFFF;
}

uint32_t SearchNodeHash(PolygonRef ref)
{
    uint32_t h = ~(ref * 32767u);
    h ^= h >> 10;
    h *= 9u;
    h ^= h >> 6;
    h += ~(h << 11);
    h ^= h >> 16;
    return h;
}

SearchNodePool::SearchNodePool() : m_Nodes(nullptr), m_Buckets(nullptr), m_Next(nullptr), m_Capacity(0), m_BucketCount(0), m_Count(0) {}

SearchNodePool::~SearchNodePool()
{
    NavFree(m_Nodes);
    NavFree(m_Buckets);
    NavFree(m_Next);
}

bool SearchNodePool::Init(int capacity, int bucketCount)
{
    if (capacity <= 0 || capacity > 0xFFFF || bucketCount <= 0 || (bucketCount & (bucketCount - 1)) != 0)
        return false;
    m_Nodes = static_cast<SearchNode*>(NavAlloc(sizeof(SearchNode) * size_t(capacity)));
    m_Buckets = static_cast<uint16_t*>(NavAlloc(sizeof(uint16_t) * size_t(bucketCount)));
    m_Next = static_cast<uint16_t*>(NavAlloc(sizeof(uint16_t) * size_t(capacity)));
    if (m_Nodes == nullptr || m_Buckets == nullptr || m_Next == nullptr)
        return false;
    m_Capacity = capacity;
    m_BucketCount = bucketCount;
    std::memset(m_Next, 0xFF, sizeof(uint16_t) * size_t(capacity));
    Clear();
    return true;
}

void SearchNodePool::Clear()
{
    std::memset(m_Buckets, 0xFF, sizeof(uint16_t) * size_t(m_BucketCount));
    m_Count = 0;
}

SearchNode* SearchNodePool::Find(PolygonRef ref) const
{
    const uint32_t bucket = SearchNodeHash(ref) & uint32_t(m_BucketCount - 1);
    for (uint16_t i = m_Buckets[bucket]; i != kNullIndex; i = m_Next[i])
        if (m_Nodes[i].ref == ref)
            return &m_Nodes[i];
    return nullptr;
}

SearchNode* SearchNodePool::Acquire(PolygonRef ref)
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
