#pragma once

#include "Runtime/NavMesh/SearchNodePool.h"

// The open list: a binary min-heap of the nodes of one array on their totals. A node never passes a
// parent with an equal total. Each entry keeps a copy of its node's total beside the node's index
// in the array, so that the sifts compare without reading the nodes (a node's total is set just
// before its Push or Update, never while it waits in the heap) and an entry is 8 bytes, both
// children of a node within 16.
class SearchNodeHeap
{
public:
    SearchNodeHeap();
    ~SearchNodeHeap();
    SearchNodeHeap(const SearchNodeHeap&) = delete;
    SearchNodeHeap& operator=(const SearchNodeHeap&) = delete;

    // The heap holds nodes of `nodes` only (a pool's array).
    bool Init(int capacity, SearchNode* nodes);
    void Clear() { m_Size = 0; }
    bool Empty() const { return m_Size == 0; }
    int Size() const { return m_Size; }
    const SearchNode* Top() const { return &m_Nodes[m_Heap[0].index]; }
    void Push(SearchNode* node);
    SearchNode* Pop();
    // A node already in the heap whose total went down.
    void Update(SearchNode* node);

private:
    struct Entry
    {
        float total;
        uint32_t index;
    };

    void BubbleUp(int index, Entry entry);
    void TrickleDown(int index, Entry entry);

    Entry* m_Heap;
    SearchNode* m_Nodes;
    int m_Capacity;
    int m_Size;
};

// Inline: a search pops a node for every expansion and pushes one for most neighbours it reaches.
inline void SearchNodeHeap::Push(SearchNode* node)
{
    // The heap is as large as the pool, which hands out each node once.
    if (m_Size > m_Capacity)
        return;
    BubbleUp(m_Size++, {node->total, uint32_t(node - m_Nodes)});
}

inline SearchNode* SearchNodeHeap::Pop()
{
    SearchNode* top = &m_Nodes[m_Heap[0].index];
    --m_Size;
    if (m_Size > 0)
        TrickleDown(0, m_Heap[m_Size]);
    return top;
}

inline void SearchNodeHeap::BubbleUp(int index, Entry entry)
{
    int parent = (index - 1) / 2;
    while (index > 0 && m_Heap[parent].total > entry.total)
    {
        m_Heap[index] = m_Heap[parent];
        index = parent;
        parent = (index - 1) / 2;
    }
    m_Heap[index] = entry;
}

// Down the smaller children to a leaf, then up to the entry's place.
inline void SearchNodeHeap::TrickleDown(int index, Entry entry)
{
    int child = index * 2 + 1;
    while (child < m_Size)
    {
        if (child + 1 < m_Size && m_Heap[child].total > m_Heap[child + 1].total)
            ++child;
        m_Heap[index] = m_Heap[child];
        index = child;
        child = index * 2 + 1;
    }
    BubbleUp(index, entry);
}
