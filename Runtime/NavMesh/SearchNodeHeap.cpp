#include "Runtime/NavMesh/SearchNodeHeap.h"

#include "Runtime/NavMesh/NavMeshAllocator.h"
#include "Runtime/NavMesh/SearchNodePool.h"

SearchNodeHeap::SearchNodeHeap() : m_Heap(nullptr), m_Capacity(0), m_Size(0) {}

SearchNodeHeap::~SearchNodeHeap()
{
    NavFree(m_Heap);
}

bool SearchNodeHeap::Init(int capacity)
{
    if (capacity <= 0)
        return false;
    m_Heap = static_cast<Entry*>(NavAlloc(sizeof(Entry) * size_t(capacity + 1)));
    if (m_Heap == nullptr)
        return false;
    m_Capacity = capacity;
    m_Size = 0;
    return true;
}

void SearchNodeHeap::Push(SearchNode* node)
{
    // The heap is as large as the pool, which hands out each node once.
    if (m_Size > m_Capacity)
        return;
    BubbleUp(m_Size++, {node->total, node});
}

SearchNode* SearchNodeHeap::Pop()
{
    SearchNode* top = m_Heap[0].node;
    --m_Size;
    if (m_Size > 0)
        TrickleDown(0, m_Heap[m_Size]);
    return top;
}

void SearchNodeHeap::Update(SearchNode* node)
{
    for (int i = 0; i < m_Size; ++i)
        if (m_Heap[i].node == node)
        {
            BubbleUp(i, {node->total, node});
            return;
        }
}

void SearchNodeHeap::BubbleUp(int index, Entry entry)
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

void SearchNodeHeap::TrickleDown(int index, Entry entry)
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
