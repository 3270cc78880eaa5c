/*
 * Allocates a search's node array and its hash chains, and empties them between searches. Init
 * must succeed before the other calls.
 */
#include "Runtime/NavMesh/SearchNodePool.h"

#include <cstring>

#include "Runtime/NavMesh/NavMeshAllocator.h"

SearchNodePool::SearchNodePool() : m_Nodes(nullptr), m_Buckets(nullptr), m_Next(nullptr), m_Capacity(0), m_BucketCount(0), m_Count(0) {}

SearchNodePool::~SearchNodePool()
{
    NavFree(m_Nodes);
    NavFree(m_Buckets);
    NavFree(m_Next);
}

bool SearchNodePool::Init(int capacity, int bucketCount)
{
    // Index 0xFFFF ends a chain, so 65,535 nodes use 0 to 65,534. Lookups mask with bucketCount -
    // 1, hence the power of two.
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
    // Emptying the buckets is enough: Acquire rewrites a node's m_Next when it hands the node out.
    std::memset(m_Buckets, 0xFF, sizeof(uint16_t) * size_t(m_BucketCount));
    m_Count = 0;
}
