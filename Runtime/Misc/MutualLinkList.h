#pragma once

#include <cstddef>

#include "Runtime/Utilities/MemoryLabels.h"
#include "Runtime/Utilities/dynamic_array.h"

class Object;
class EngineMessage;
class MutualLinkList;

// Two-way links between an object and its users, so that either side can drop a link in constant
// time and the other side stays consistent. An asset (a motion, an avatar, a controller) keeps a
// MutualLinkList of its users and tells them when it is reloaded or destroyed; a user that only
// listens holds a one-way MutualLinkNode, two objects that depend on each other link two lists.
//
// Invariant: for the pair at position i of list A with partner list B and back index b, B's pair at
// b has partner A and back index i; for a pair with partner node N (back index -1), N's list is A
// and N's position is i.
//
// Main thread only; nothing is locked.

// What both sides of a link have: the engine object that receives the messages sent to this side.
struct MutualLinkEnd
{
    explicit MutualLinkEnd(Object* owner) : m_Owner(owner) {}
    Object* GetOwner() const { return m_Owner; }
    void SetOwner(Object* owner) { m_Owner = owner; }

    Object* m_Owner;
};

// A one-way link of a listener into one list. Unlinks itself when destroyed.
class MutualLinkNode : public MutualLinkEnd
{
public:
    explicit MutualLinkNode(Object* owner = nullptr) : MutualLinkEnd(owner), m_List(nullptr), m_Index(-1) {}
    ~MutualLinkNode();
    MutualLinkNode(const MutualLinkNode&) = delete;
    MutualLinkNode& operator=(const MutualLinkNode&) = delete;

    bool IsLinked() const { return m_List != nullptr; }
    MutualLinkList* GetList() const { return m_List; }
    // Position of this node's pair in its list; -1 when not linked.
    int GetIndex() const { return m_Index; }

private:
    friend class MutualLinkList;
    MutualLinkList* m_List;
    int m_Index;
};

class MutualLinkList : public MutualLinkEnd
{
public:
    // The partner is a MutualLinkNode when backIndex is -1, else a MutualLinkList whose pair at
    // backIndex mirrors this one.
    struct LinkPair
    {
        MutualLinkEnd* partner;
        int backIndex;
    };

    // Pairs are stored in a dynamic_array under label, growing by doubling from 1.
    explicit MutualLinkList(Object* owner = nullptr, MemoryLabel label = kMemDefault);
    // Clears first, so no partner is left pointing at a dead list.
    ~MutualLinkList();
    MutualLinkList(const MutualLinkList&) = delete;
    MutualLinkList& operator=(const MutualLinkList&) = delete;

    // Links node one way into this list; a node linked elsewhere (or here) is first unlinked.
    void LinkNode(MutualLinkNode& node);
    // Links two lists to each other.
    static void LinkMutual(MutualLinkList& a, MutualLinkList& b);
    // Removes the node's link, if any.
    static void UnlinkNode(MutualLinkNode& node);
    // Removes every link of this list from both sides and frees the pair array (unless it is lent
    // storage).
    void Clear();
    // Grows the pair array to hold at least count pairs.
    void Reserve(size_t count);
    // Lends the list storage for capacity pairs; only while the list is empty. Lent storage is
    // never freed; growing past it moves the pairs into storage of the list's own.
    void AssignExternalStorage(LinkPair* storage, size_t capacity);

    // Removes the pair at index: the last pair moves into its place and its mirror is repaired.
    // The partner of the removed pair is not told (the callers unlink it themselves).
    void RemoveAt(size_t index);

    // Sends message with empty data to the owner of every partner, from the last link to the first.
    // Receivers may unlink themselves or others during the walk: each step continues below the last
    // position visited and never above the current count, so no pair is visited twice.
    void SendMessageToAll(const EngineMessage& message);

    // The walk of SendMessageToAll with any visitor, called with each partner's owner.
    template<class Visitor>
    void ForEachPartnerOwnerFromLast(Visitor&& visit)
    {
        size_t c = m_Pairs.size();
        while (c > 0)
        {
            visit(m_Pairs[c - 1].partner->m_Owner);
            c = m_Pairs.size() < c - 1 ? m_Pairs.size() : c - 1;
        }
    }

    size_t size() const { return m_Pairs.size(); }
    size_t capacity() const { return m_Pairs.capacity(); }
    bool empty() const { return m_Pairs.empty(); }
    const LinkPair& operator[](size_t index) const { return m_Pairs[index]; }
    MemoryLabel GetMemoryLabel() const { return m_Pairs.get_label(); }

private:
    void Append(MutualLinkEnd* partner, int backIndex);

    dynamic_array<LinkPair> m_Pairs;
};
