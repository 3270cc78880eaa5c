/*
 * Sets up the open list's entry array and re-sorts an entry whose node got cheaper. Init must
 * succeed before a search pushes.
 */
#include "Runtime/NavMesh/SearchNodeHeap.h"

#include "Runtime/NavMesh/NavMeshAllocator.h"

SearchNodeHeap::SearchNodeHeap() : m_Heap(nullptr), m_Nodes(nullptr), m_Capacity(0), m_Size(0) {}

SearchNodeHeap::~SearchNodeHeap()
{
    NavFree(m_Heap);
}

bool SearchNodeHeap::Init(int capacity, SearchNode* nodes)
{
    if (capacity <= 0 || nodes == nullptr)
        return false;
    m_Heap = static_cast<Entry*>(NavAlloc(sizeof(Entry) * size_t(capacity + 1)));
    if (m_Heap == nullptr)
        return false;
    m_Nodes = nodes;
    m_Capacity = capacity;
    m_Size = 0;
    return true;
}

void SearchNodeHeap::Update(SearchNode* node)
{
    const uint32_t index = uint32_t(node - m_Nodes);
    // A linear scan finds the entry; a lowered total can only move it toward the root, so BubbleUp
    // is enough.
    for (int i = 0; i < m_Size; ++i)
        if (m_Heap[i].index == index)
        {
            BubbleUp(i, {node->total, index});
            return;
        }
}
