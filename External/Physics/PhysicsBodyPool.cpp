#include "External/Physics/PhysicsBodyPool.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAlignedAllocator.h>

namespace
{
constexpr size_t kSlotsPerBlock = 64;
constexpr size_t kSlotAlignment = 16;

constexpr size_t RoundedSlot(size_t bytes) { return (bytes + kSlotAlignment - 1) / kSlotAlignment * kSlotAlignment; }
} // namespace

PhysicsBodyPool::PhysicsBodyPool() : m_SlotBytes(RoundedSlot(sizeof(btRigidBody))) {}

PhysicsBodyPool::PhysicsBodyPool(size_t slotBytes) : m_SlotBytes(RoundedSlot(slotBytes > 0 ? slotBytes : 1)) {}

PhysicsBodyPool::~PhysicsBodyPool()
{
    for (void* block : m_Blocks)
        btAlignedFree(block);
}

void* PhysicsBodyPool::Acquire()
{
    if (!m_Free.empty())
    {
        void* slot = m_Free.back();
        m_Free.pop_back();
        return slot;
    }
    if (m_Blocks.empty() || m_UsedInLastBlock == kSlotsPerBlock)
    {
        m_Blocks.push_back(btAlignedAlloc(m_SlotBytes * kSlotsPerBlock, int(kSlotAlignment)));
        m_UsedInLastBlock = 0;
    }
    return static_cast<char*>(m_Blocks.back()) + m_SlotBytes * m_UsedInLastBlock++;
}

void PhysicsBodyPool::Release(void* slot) { m_Free.push_back(slot); }
