// A scene's body and shape storage: slots that never overlap, aligned as the library's bodies,
// side by side within a block, the most recently freed one handed out first; the scene's primitive
// shapes in it.
#include <gtest/gtest.h>

#include "DynamicsTestSupport.h"

#include "External/Physics/PhysicsBodyPool.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// A pool of a slot size hands out slots that size rounded up to 16 bytes, side by side.
TEST(PhysicsBodyPool, SlotsOfAGivenSizeAreRoundedToTheAlignment)
{
    const struct
    {
        size_t asked;
        size_t apart;
    } cases[] = {{1, 16}, {16, 16}, {80, 80}, {81, 96}, {0, 16}};
    for (const auto& c : cases)
    {
        PhysicsBodyPool pool(c.asked);
        char* first = static_cast<char*>(pool.Acquire());
        char* second = static_cast<char*>(pool.Acquire());
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(first) % 16) << c.asked;
        EXPECT_EQ(c.apart, size_t(second - first)) << c.asked;
    }
}

class PhysicsShapePoolTest : public DynamicsTest
{
};

// Box, sphere and capsule colliders have their library shapes in slots of the scene's shape pool,
// side by side; a collider resized has its shape made anew in another slot, and the slot it
// leaves is the next one handed out.
TEST_F(PhysicsShapePoolTest, PrimitiveShapesSitInThePoolAndAResizedOneLeavesItsSlotToTheNext)
{
    const auto shapeOf = [](const Collider& collider) { return reinterpret_cast<const char*>(collider.GetShape()->GetCollisionShape()); };
    const ptrdiff_t apart = ptrdiff_t((PhysicsShape::PooledShapeBytes() + 15) / 16 * 16);
    BoxCollider& box = Add<BoxCollider>(Make("Box", Vector3f(0.0f, 0.0f, 0.0f)));
    const Collider* others[] = {&Add<SphereCollider>(Make("Sphere", Vector3f(3.0f, 0.0f, 0.0f))),
                                &Add<CapsuleCollider>(Make("Capsule", Vector3f(6.0f, 0.0f, 0.0f)))};
    for (const Collider* other : others)
    {
        const ptrdiff_t offset = shapeOf(*other) - shapeOf(box);
        EXPECT_NE(0, offset);
        EXPECT_EQ(0, offset % apart) << "slots of one block";
        EXPECT_LT(std::abs(offset), 64 * apart);
    }

    const char* before = shapeOf(box);
    box.SetSize(Vector3f(2.0f, 1.0f, 1.0f));
    EXPECT_NE(before, shapeOf(box)) << "made anew in another slot";
    EXPECT_EQ(0, (shapeOf(box) - before) % apart);
    EXPECT_EQ(before, shapeOf(Add<BoxCollider>(Make("Next", Vector3f(0.0f, 5.0f, 0.0f)))));
}
