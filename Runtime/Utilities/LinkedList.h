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
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = nullptr;
        m_Next = nullptr;
    }

private:
    friend class List<T>;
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
    Node m_Root;
};
