#pragma once

struct SearchNode;

// The open list: a binary min-heap of node pointers on their totals. A node never passes a parent
// with an equal total. Each entry keeps a copy of its node's total beside the pointer, so that the
// sifts compare without reading the nodes: a node's total is set just before its Push or Update,
// never while it waits in the heap.
class SearchNodeHeap
{
public:
    SearchNodeHeap();
    ~SearchNodeHeap();
    SearchNodeHeap(const SearchNodeHeap&) = delete;
    SearchNodeHeap& operator=(const SearchNodeHeap&) = delete;

    bool Init(int capacity);
    void Clear() { m_Size = 0; }
    bool Empty() const { return m_Size == 0; }
    int Size() const { return m_Size; }
    const SearchNode* Top() const { return m_Heap[0].node; }
    void Push(SearchNode* node);
    SearchNode* Pop();
    // A node already in the heap whose total went down.
    void Update(SearchNode* node);

private:
    struct Entry
    {
        float total;
        SearchNode* node;
    };

    void BubbleUp(int index, Entry entry);
    void TrickleDown(int index, Entry entry);

    Entry* m_Heap;
    int m_Capacity;
    int m_Size;
};
