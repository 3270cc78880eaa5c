/*
 * Carves raw slots out of blocks that never move or shrink, so a slot's address holds for the
 * pool's life.
 */
#include "External/Physics/PhysicsBodyPool.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAlignedAllocator.h>

namespace
{
constexpr size_t kSlotsPerBlock = 64;
constexpr size_t kSlotAlignment = 16;
// Rounded up so that every slot in a block stays aligned: a 600-byte body would take 608.
constexpr size_t kSlotSize = (sizeof(btRigidBody) + kSlotAlignment - 1) / kSlotAlignment * kSlotAlignment;
} // namespace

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
    // The empty test triggers the first block, as the count starts at 0.
    if (m_Blocks.empty() || m_UsedInLastBlock == kSlotsPerBlock)
    {
        m_Blocks.push_back(btAlignedAlloc(kSlotSize * kSlotsPerBlock, int(kSlotAlignment)));
        m_UsedInLastBlock = 0;
    }
    return static_cast<char*>(m_Blocks.back()) + kSlotSize * m_UsedInLastBlock++;
}

void PhysicsBodyPool::Release(void* slot) { m_Free.push_back(slot); }
