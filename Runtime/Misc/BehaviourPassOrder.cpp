/*
 * Decides for each walk of a bucket whether the stored order can be followed, should be taken
 * afresh or is left alone. The constructor picks the mode by comparing change counts, TakeNode and
 * Ran collect entries during a taking, and the destructor makes them valid only if the counts
 * stood still.
 */
#include "Runtime/Misc/BehaviourPassOrder.h"

#include "Runtime/BaseClasses/BehaviourPassChanges.h"
#include "Runtime/BaseClasses/LayerChanges.h"
#include "Runtime/BaseClasses/Transform.h"

void BehaviourPassOrder::Walk::ReadRestCounts(uint32_t (&counts)[3])
{
    // Relaxed loads are enough because the values are only compared for equality.
    counts[0] = Transform::GetWatchedPoseWritesAddress()->load(std::memory_order_relaxed);
    counts[1] = GetLayerChangesAddress()->load(std::memory_order_relaxed);
    counts[2] = GetWrapperLinkChangesAddress()->load(std::memory_order_relaxed);
}

bool BehaviourPassOrder::Walk::RestCountsStand(const uint32_t (&counts)[3])
{
    uint32_t now[3];
    ReadRestCounts(now);
    return now[0] == counts[0] && now[1] == counts[1] && now[2] == counts[2];
}

BehaviourPassOrder::Walk::Walk(BehaviourPassOrder& order, ListWalk<Behaviour>& walk, BehaviourPass pass)
    : m_Order(order),
      m_ChangesAddress(GetBehaviourPassChangesAddress()),
      m_Walk(&walk),
      m_Outer(s_Innermost),
      m_Changes(m_ChangesAddress->load(std::memory_order_relaxed)),
      m_Pass(pass)
{
    s_Innermost = this;
    ReadRestCounts(m_RestCounts);
    if (order.m_Taken && order.m_Changes == m_Changes &&
        (!order.m_PassesRestsUntilChanged ||
         (order.m_RestCounts[0] == m_RestCounts[0] && order.m_RestCounts[1] == m_RestCounts[1] && order.m_RestCounts[2] == m_RestCounts[2])))
    {
        m_Mode = Mode::kInOrder;
        return;
    }
    order.m_Taken = false;
    // Suppose the last walk ended at count 7 and the count is now 8: this walk takes nothing. If
    // it also ends at 8, the next one takes the order and the one after can follow it. An order
    // dropped for its rest counts alone is retaken at once, as this test ignores them.
    if (order.m_ChangesAfterLastWalk != m_Changes)
    {
        m_Mode = Mode::kOff;
        return;
    }
    m_Mode = Mode::kTaking;
    order.m_Entries.clear();
}

BehaviourPassOrder::Walk::~Walk()
{
    // Restores the enclosing walk, so nested walks must end in the reverse order of their making.
    s_Innermost = m_Outer;
    const uint32_t changes = m_ChangesAddress->load(std::memory_order_relaxed);
    // An order passing over rests until changed holds only from counts that stood through the walk.
    if (m_Mode == Mode::kTaking && changes == m_Changes && (!m_TakesRestsUntilChanged || RestCountsStand(m_RestCounts)))
    {
        m_Order.m_Changes = m_Changes;
        m_Order.m_Taken = true;
        m_Order.m_PassesRestsUntilChanged = m_TakesRestsUntilChanged;
        for (int i = 0; i < 3; ++i)
            m_Order.m_RestCounts[i] = m_RestCounts[i];
    }
    // Stored in every mode, since the next walk needs it to tell whether anything changed in
    // between.
    m_Order.m_ChangesAfterLastWalk = changes;
}

void BehaviourPassOrder::Walk::TurnOff(bool mismatched)
{
    if (mismatched)
        ++s_OrderMismatches;
    m_Mode = Mode::kOff;
    m_Order.m_Taken = false;
}

void BehaviourPassOrder::Walk::TakeNode(BehaviourListNode& node)
{
    // Once the count moved, what was taken may no longer be the list.
    const Behaviour* owner = node.GetOwner();
    // A rest until woken needs no flag, because waking moves the pass count. A rest until changed
    // can end without that, so skipping one ties the whole order to the three rest counts.
    if (Changed())
        TurnOff(false);
    else if (owner->IsRestingUntilWoken(m_Pass))
        return;
    else if (owner->IsRestingUntilChangedStanding(m_Pass))
        m_TakesRestsUntilChanged = true;
    else
        m_Order.m_Entries.push_back({&node, owner});
}

void BehaviourPassOrder::Walk::Ran(BehaviourListNode* const* nodes, int count)
{
    if (count <= 1)
        return;
    // After a run of 3 from position 4, the position becomes 6, the last behaviour called, which
    // is where NextInOrder expects the list walk to stand.
    if (m_Mode == Mode::kInOrder)
    {
        // A run calls neighbours in the list, none of them resting, so neighbours in the order too.
        m_Position += size_t(count - 1);
        s_VisitsInOrder += uint64_t(count - 1);
    }
    else if (m_Mode == Mode::kTaking)
    {
        // Starts at 1 because the visited node already went through Take before its call.
        for (int i = 1; i < count; ++i)
            m_Order.m_Entries.push_back({nodes[i], nodes[i]->GetOwner()});
    }
}

uint64_t BehaviourPassOrder::Walk::GetVisitsInOrder() { return s_VisitsInOrder; }

uint64_t BehaviourPassOrder::Walk::GetOrderMismatches() { return s_OrderMismatches; }
