#pragma once

#include <cstddef>
#include <iterator>

// An intrusive doubly linked list: the objects it holds embed a ListNode<T> each (one per list they
// can be in) and the list links the nodes, so linking and unlinking never allocate and take
// constant time. A List<T> is circular with a sentinel node; an empty list's sentinel points to
// itself. Neither lists nor nodes are copyable or movable (nodes point at each other and at the
// sentinel). Nothing is locked.

template<class T>
class List;
template<class T>
class ListElement;
template<class T>
class ListWalk;

// A node in at most one list, standing for its owner. Linked exactly when it has a successor;
// unlinks itself when destroyed, so a destroyed owner never stays in a list.
template<class T>
class ListNode
{
public:
    explicit ListNode(T* owner = nullptr) : m_Owner(owner) {}
    ~ListNode() { RemoveFromList(); }
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    T* GetOwner() const { return m_Owner; }
    bool IsInList() const { return m_Next != nullptr; }
    // Nothing when the node is in no list.
    void RemoveFromList()
    {
        if (!IsInList())
            return;
        for (ListWalk<T>* walk = ListWalk<T>::s_Innermost; walk != nullptr; walk = walk->m_Outer)
        {
            if (walk->m_Current == this)
                walk->m_Current = m_Prev;
        }
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = nullptr;
        m_Next = nullptr;
    }

private:
    friend class List<T>;
    friend class ListWalk<T>;
    ListNode* m_Prev = nullptr;
    ListNode* m_Next = nullptr;
    T* m_Owner;
};

// The nodes in the order of linking; iteration yields their owners.
template<class T>
class List
{
public:
    using Node = ListNode<T>;

    List()
    {
        m_Root.m_Prev = &m_Root;
        m_Root.m_Next = &m_Root;
    }
    // Unlinks every node.
    ~List() { Clear(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    bool Empty() const { return m_Root.m_Next == &m_Root; }
    // Counts the nodes: linear time.
    size_t Size() const
    {
        size_t count = 0;
        for (const Node* node = m_Root.m_Next; node != &m_Root; node = node->m_Next)
            ++count;
        return count;
    }
    Node* Front() { return Empty() ? nullptr : m_Root.m_Next; }

    // Appends the node, unlinking it from whatever list holds it first.
    void PushBack(Node& node)
    {
        node.RemoveFromList();
        node.m_Prev = m_Root.m_Prev;
        node.m_Next = &m_Root;
        m_Root.m_Prev->m_Next = &node;
        m_Root.m_Prev = &node;
    }
    // Appends an object that is its own node; it becomes the node's owner.
    void PushBack(ListElement<T>& element)
    {
        element.m_Owner = static_cast<T*>(&element);
        PushBack(static_cast<Node&>(element));
    }
    // Moves every node of the other list to the end of this one, keeping their order.
    void SpliceToEnd(List& other)
    {
        if (other.Empty())
            return;
        Node* first = other.m_Root.m_Next;
        Node* last = other.m_Root.m_Prev;
        other.m_Root.m_Next = &other.m_Root;
        other.m_Root.m_Prev = &other.m_Root;

        first->m_Prev = m_Root.m_Prev;
        m_Root.m_Prev->m_Next = first;
        last->m_Next = &m_Root;
        m_Root.m_Prev = last;
    }
    void Clear()
    {
        while (!Empty())
            m_Root.m_Next->RemoveFromList();
    }

    class iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T**;
        using reference = T*;

        explicit iterator(const Node* node) : m_Node(node) {}
        T* operator*() const { return m_Node->m_Owner; }
        iterator& operator++()
        {
            m_Node = m_Node->m_Next;
            return *this;
        }
        bool operator!=(const iterator& other) const { return m_Node != other.m_Node; }
        bool operator==(const iterator& other) const { return m_Node == other.m_Node; }

    private:
        const Node* m_Node;
    };
    iterator begin() const { return iterator(m_Root.m_Next); }
    iterator end() const { return iterator(&m_Root); }

private:
    friend class ListWalk<T>;
    Node m_Root;
};

// A walk over a list, in order, that stays valid whatever the visited code links or unlinks: it
// holds the node visited last, and when that node leaves the list (or moves to another) the walk
// steps back to its predecessor, so unlinking any node, the visited one included, never loses the
// walk's place and never visits a gone node. Nodes appended meanwhile are visited. The walked list
// must neither be spliced into another nor destroyed during the walk. Walks of one thread nest (they
// end in reverse order); each sees the unlinking done on its own thread, which is the only thread
// allowed to change the walked list. Nothing is linked or written in the list by the walk itself.
template<class T>
class ListWalk
{
public:
    explicit ListWalk(List<T>& list) : m_Root(&list.m_Root), m_Current(&list.m_Root), m_Outer(s_Innermost) { s_Innermost = this; }
    ~ListWalk() { s_Innermost = m_Outer; }
    ListWalk(const ListWalk&) = delete;
    ListWalk& operator=(const ListWalk&) = delete;

    // The node after the one visited last; null at the end of the list.
    ListNode<T>* Next()
    {
        ListNode<T>* next = m_Current->m_Next;
        if (next == m_Root)
            return nullptr;
        m_Current = next;
        return next;
    }
    // The node after the given one of the walked list (the one visited last when null), without
    // moving the walk; null at the end of the list. What the visited code does may change it, so
    // what was peeked holds only until visited code runs.
    ListNode<T>* Peek(const ListNode<T>* after = nullptr) const
    {
        ListNode<T>* next = (after != nullptr ? after : m_Current)->m_Next;
        return next != m_Root ? next : nullptr;
    }
    // The slot of the node visited last, for a caller that visits nodes after it by itself (peeked
    // in order, each still linked when visited): storing each node there before its visit keeps the
    // walk's place exactly as Next would, and an unlinking then steps the slot back as usual.
    ListNode<T>** VisitedSlot() { return &m_Current; }

private:
    friend class ListNode<T>;
    ListNode<T>* m_Root;
    ListNode<T>* m_Current;
    ListWalk* m_Outer;
    static inline thread_local ListWalk* s_Innermost = nullptr;
};
