// A scene's body storage: slots that never overlap, aligned as the library's bodies, side by side
// within a block, the most recently freed one handed out first.
#include <gtest/gtest.h>

#include "External/Physics/PhysicsBodyPool.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cstdint>
#include <vector>

TEST(PhysicsBodyPool, SlotsAreAlignedApartAndReusedLastFreedFirst)
{
    PhysicsBodyPool pool;
    // Past two blocks of 64, so a block boundary is crossed.
    std::vector<char*> slots;
    for (int i = 0; i < 150; ++i)
        slots.push_back(static_cast<char*>(pool.Acquire()));
    for (char* slot : slots)
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(slot) % 16);
    std::vector<char*> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_GE(size_t(sorted[i] - sorted[i - 1]), sizeof(btRigidBody)) << "slot " << i << " overlaps the one before";
    EXPECT_EQ(slots[0] + (slots[1] - slots[0]) * 5, slots[5]) << "bodies made in a row sit side by side";

    // A body lives in a slot, and a freed slot is the next one handed out.
    btRigidBody* body = new (slots[70]) btRigidBody(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, nullptr));
    body->~btRigidBody();
    pool.Release(slots[70]);
    pool.Release(slots[3]);
    EXPECT_EQ(slots[3], pool.Acquire());
    EXPECT_EQ(slots[70], pool.Acquire());
    char* fresh = static_cast<char*>(pool.Acquire());
    EXPECT_EQ(slots.end(), std::find(slots.begin(), slots.end(), fresh));
}
