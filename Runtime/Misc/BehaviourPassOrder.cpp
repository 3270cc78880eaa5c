#include "Runtime/Misc/BehaviourPassOrder.h"

#include "Runtime/BaseClasses/BehaviourPassChanges.h"

BehaviourPassOrder::Walk::Walk(BehaviourPassOrder& order, ListWalk<Behaviour>& walk, BehaviourPass pass)
    : m_Order(order),
      m_ChangesAddress(GetBehaviourPassChangesAddress()),
      m_Walk(&walk),
      m_Outer(s_Innermost),
      m_Changes(m_ChangesAddress->load(std::memory_order_relaxed)),
      m_Pass(pass)
{
    s_Innermost = this;
    if (order.m_Taken && order.m_Changes == m_Changes)
    {
        m_Mode = Mode::kInOrder;
        return;
    }
    order.m_Taken = false;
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
    s_Innermost = m_Outer;
    const uint32_t changes = m_ChangesAddress->load(std::memory_order_relaxed);
    if (m_Mode == Mode::kTaking && changes == m_Changes)
    {
        m_Order.m_Changes = m_Changes;
        m_Order.m_Taken = true;
    }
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
    if (Changed())
        TurnOff(false);
    else if (!node.GetOwner()->IsRestingUntilWoken(m_Pass))
        m_Order.m_Entries.push_back({&node, node.GetOwner()});
}

void BehaviourPassOrder::Walk::Ran(BehaviourListNode* const* nodes, int count)
{
    if (count <= 1)
        return;
    if (m_Mode == Mode::kInOrder)
    {
        // A run calls neighbours in the list, none of them resting, so neighbours in the order too.
        m_Position += size_t(count - 1);
        s_VisitsInOrder += uint64_t(count - 1);
    }
    else if (m_Mode == Mode::kTaking)
    {
        for (int i = 1; i < count; ++i)
            m_Order.m_Entries.push_back({nodes[i], nodes[i]->GetOwner()});
    }
}

uint64_t BehaviourPassOrder::Walk::GetVisitsInOrder() { return s_VisitsInOrder; }

uint64_t BehaviourPassOrder::Walk::GetOrderMismatches() { return s_OrderMismatches; }
