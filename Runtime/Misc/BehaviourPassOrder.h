#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/BehaviourManager.h"

// The behaviours of a bucket's live list that its pass does something for, in the list's order:
// all but those at rest until woken in that pass (Behaviour::IsRestingUntilWoken), whose visit
// would do nothing. While it holds, the pass visits these instead of walking the list, and so
// passes over the resting ones without reading them. Main thread only.
//
// The order is taken by a pass that finds it out of date while nothing was counted since the
// bucket's pass before (a bucket whose behaviours keep changing keeps being walked along the list,
// at no cost of taking), as that pass walks the list, and holds as long as the count of behaviour
// pass changes (BehaviourPassChanges.h) stays where it was when that pass began: while it stays,
// the live list holds the same nodes in the same order, none of their behaviours was destroyed,
// and none was put to rest or woken (nodes are added only to the pending list; every add,
// removal, enable, disable, activation, destruction, rest and wake from a rest until woken moves
// the count). An order that also passes over behaviours at rest until changed whose rests stood
// when it was taken (Behaviour::IsRestingUntilChangedStanding) holds only while, besides, the
// counts that end such a rest stay where they were then: the watched transforms' pose writes, the
// layer writes and the wrappers' link changes.
class BehaviourPassOrder
{
public:
    // A behaviour of the order and its node in the bucket's live list.
    struct Entry
    {
        BehaviourListNode* node;
        const Behaviour* owner;
    };

    // One pass's walk of a bucket: made on the stack beside the list walk (innermost first, as
    // walks nest). While the order holds, NextInOrder gives the behaviours to visit and keeps the list
    // walk's place at each (ListWalk::VisitedSlot), so that the pass can go on along the list from
    // there, exactly as the list walk would, once a call moves the count. Otherwise the pass walks
    // the list and tells each node it visits (Take), for the order of the next pass. A behaviour run
    // tells how many it called (Ran).
    class Walk
    {
    public:
        Walk(BehaviourPassOrder& order, ListWalk<Behaviour>& walk, BehaviourPass pass);
        // Completes a taking that saw no pass change.
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        // The innermost walk when it belongs to that list walk, else null.
        static Walk* Of(const ListWalk<Behaviour>& walk)
        {
            return s_Innermost != nullptr && s_Innermost->m_Walk == &walk ? s_Innermost : nullptr;
        }

        // While the order holds, the node of the next behaviour in it, now the list walk's visited
        // node; null when the order is walked to its end (Done) or no longer holds. Inline: the pass
        // asks it for every behaviour.
        BehaviourListNode* NextInOrder()
        {
            if (m_Mode != Mode::kInOrder)
                return nullptr;
            const std::vector<Entry>& entries = m_Order.m_Entries;
            // A pass change since the order was taken may have unlinked, destroyed, put to rest or
            // woken any behaviour: the pass goes on along the list from where the walk stands.
            if (Changed())
            {
                TurnOff(false);
                return nullptr;
            }
            // The walk stands at the behaviour visited last (a run leaves it at the last it called).
            if (m_Position != kBeforeFirst && (m_Position >= entries.size() || *m_Walk->VisitedSlot() != entries[m_Position].node))
            {
                TurnOff(true);
                return nullptr;
            }
            const size_t position = m_Position + 1;
            if (position >= entries.size())
            {
                m_Mode = Mode::kDone;
                return nullptr;
            }
            m_Position = position;
            // The read-ahead of the list walk, along the order: what the next visit reads, its
            // behaviour asked for a visit earlier, a step apart.
            if (position + 1 < entries.size())
                entries[position + 1].owner->PrefetchForPass();
            if (position + 2 < entries.size())
                __builtin_prefetch(entries[position + 2].owner);
            if (position + 3 < entries.size())
                __builtin_prefetch(entries[position + 3].node);
            ++s_VisitsInOrder;
            BehaviourListNode* node = entries[position].node;
            *m_Walk->VisitedSlot() = node;
            return node;
        }
        // Whether the order held to its end: every behaviour the pass does something for was
        // visited, and nothing is left to walk.
        bool Done() const { return m_Mode == Mode::kDone; }
        // The list walk visits the node, before its call.
        void Take(BehaviourListNode& node)
        {
            if (m_Mode == Mode::kTaking)
                TakeNode(node);
        }
        // A run called its first count nodes (the visited one first); the walk stands at the last.
        void Ran(BehaviourListNode* const* nodes, int count);
        // While the walk follows the order unchanged, its entries from the one visited last to
        // the end (empty otherwise): hints for a read-ahead further than the list's links reach (a
        // run's gathering checks each behaviour in a few instructions, far less than a fetch from
        // memory takes). Their behaviours live until the next pass change is counted.
        std::span<const Entry> EntriesFromVisited() const
        {
            if (m_Mode != Mode::kInOrder || m_Position == kBeforeFirst || Changed() || m_Position >= m_Order.m_Entries.size())
                return {};
            return std::span<const Entry>(m_Order.m_Entries).subspan(m_Position);
        }

        // How many behaviours were visited along an order, and how many times an order was found
        // unlike the list although no pass change was counted (never, while the order is kept
        // right), since the process started.
        static uint64_t GetVisitsInOrder();
        static uint64_t GetOrderMismatches();

    private:
        enum class Mode : uint8_t
        {
            kInOrder,
            kDone,
            kTaking,
            kOff,
        };
        static constexpr size_t kBeforeFirst = size_t(-1);
        bool Changed() const
        {
            return m_ChangesAddress->load(std::memory_order_relaxed) != m_Changes ||
                   (m_Mode == Mode::kInOrder && m_Order.m_PassesRestsUntilChanged && !RestCountsStand(m_RestCounts));
        }
        // The counts that end a rest until changed, now.
        static void ReadRestCounts(uint32_t (&counts)[3]);
        static bool RestCountsStand(const uint32_t (&counts)[3]);
        void TakeNode(BehaviourListNode& node);
        // Stops following and taking the order for the rest of the walk; mismatched, the order was
        // unlike the list although no pass change was counted.
        void TurnOff(bool mismatched);

        BehaviourPassOrder& m_Order;
        const std::atomic<uint32_t>* m_ChangesAddress;
        ListWalk<Behaviour>* m_Walk;
        Walk* m_Outer;
        // The order's index of the behaviour visited last; the count when the walk began.
        size_t m_Position = kBeforeFirst;
        uint32_t m_Changes;
        // The counts that end a rest until changed when the walk began, and whether the order
        // being taken passes over such a rest.
        uint32_t m_RestCounts[3];
        bool m_TakesRestsUntilChanged = false;
        BehaviourPass m_Pass;
        Mode m_Mode;
        static inline thread_local Walk* s_Innermost = nullptr;
        static inline uint64_t s_VisitsInOrder = 0;
        static inline uint64_t s_OrderMismatches = 0;
    };

    // The read-ahead of a walk along the list: the lines of the next two behaviours after the node,
    // a step apart (the node two ahead and the behaviour one ahead, and what the behaviour one ahead
    // points to, its lines asked for a visit earlier).
    static void AheadInList(const ListWalk<Behaviour>& walk, const BehaviourListNode* node)
    {
        const BehaviourListNode* next = walk.Peek(node);
        if (next == nullptr)
            return;
        next->GetOwner()->PrefetchForPass();
        if (const BehaviourListNode* afterNext = walk.Peek(next))
        {
            __builtin_prefetch(afterNext->GetOwner());
            if (const BehaviourListNode* third = walk.Peek(afterNext))
                __builtin_prefetch(third);
        }
    }

private:
    std::vector<Entry> m_Entries;
    // The count of pass changes the order was taken at, while m_Taken; the count when the bucket's
    // last walk ended.
    uint32_t m_Changes = 0;
    uint32_t m_ChangesAfterLastWalk = 0;
    bool m_Taken = false;
    // The order passes over behaviours at rest until changed; the counts that end such a rest when
    // it was taken.
    bool m_PassesRestsUntilChanged = false;
    uint32_t m_RestCounts[3] = {};
};
