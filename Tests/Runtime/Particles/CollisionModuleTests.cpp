/*
 * Drives the particle collision module directly, then inside a playing system. The direct tests
 * build particles with Moving, hand planes or a ray service to Update through ParticleSystemState,
 * and look at the velocity, position, lifetime and count that remain. World collisions carry state
 * from one update to the next: the next particle to trace and a cache of planes already hit, with
 * a ray budget that the caller refills. GroundRaycast records the rays cast, which makes that
 * visible. Collision events are collected in a current list and become readable as the finished
 * list after Swap.
 */
#include "ParticleTestSupport.h"

#include <cmath>
#include <vector>

#include "External/Physics/PhysicsRaycast.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Particles/ParticleSystem/CollisionCellCache.h"
#include "Runtime/Particles/ParticleSystem/ParticleCollisionEvents.h"

namespace
{
// n particles at the point moving with the velocity, living 4 s of 4.
ParticleSystemParticles Moving(size_t n, const Vector3f& position, const Vector3f& velocity)
{
    ParticleSystemParticles particles;
    particles.SetParticleCount(n);
    for (size_t i = 0; i < n; ++i)
    {
        particles.position[i] = position;
        particles.velocity[i] = velocity;
        particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.startLifetime[i] = particles.lifetime[i] = 4.0f;
        particles.randomSeed[i] = uint32_t(i);
    }
    return particles;
}

// Answers every segment with a hit on the ground plane y = 0 where it crosses it, and records the
// tags it was asked for.
class GroundRaycast : public PhysicsRaycast
{
public:
    std::vector<std::vector<uint32_t>> batches;
    bool staticOnly = false;
    // The hits are packed at the front of the array and carry the index of their segment, so a
    // miss leaves no gap and the result is the number of hits.
    int Raycast(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, uint32_t, bool onlyStatic) override
    {
        staticOnly = onlyStatic;
        batches.emplace_back();
        int found = 0;
        for (int i = 0; i < count; ++i)
        {
            batches.back().push_back(segments[i].tag);
            const Vector3f a = segments[i].start, b = segments[i].end;
            // The start must be above the ground and the end on or below it. From y = 1 to y = -1
            // the fraction is 1 / (1 + 1) = 0.5, the middle of the segment. 77 and 78 are made-up
            // collider and component IDs that must turn up in the events later.
            if (a.y > 0.0f && b.y <= 0.0f)
                hits[found++] = RaycastSegmentHit{i, a + (b - a) * (a.y / (a.y - b.y)), Vector3f(0, 1, 0), 77, 78};
        }
        return found;
    }
};

// One particle over or under the plane: its height, its vertical speed before and after, and the
// module's settings. A speed counts as positive when it leads away from the plane.
struct PlaneCase
{
    const char* name;
    float height, speed, bounce, dampen;
    bool collides;
    float speedAfter;
};

TEST(CollisionModuleTest, PlanesBounceTheParticlesThatReachThem)
{
    // One plane through the origin facing up.
    const PlaneCase cases[] = {
        {"below, bounce 1", -3.0f, -2.0f, 1.0f, 0.0f, true, 2.0f},
        {"bounce 0.5", -3.0f, -2.0f, 0.5f, 0.0f, true, 1.0f},
        {"dampen 0.5", -3.0f, -2.0f, 1.0f, 0.5f, true, 1.0f},
        {"inside the radius", 0.005f, -2.0f, 1.0f, 0.0f, true, 2.0f},
        {"outside the radius", 0.02f, -2.0f, 1.0f, 0.0f, false, -2.0f},
        {"sliding along it", 0.005f, 0.0f, 1.0f, 0.0f, false, 0.0f},
    };
    for (const PlaneCase& c : cases)
    {
        CollisionModule collision;
        collision.SetBounce(c.bounce);
        collision.SetDampen(c.dampen);
        ParticleSystemReadOnlyState settings;
        ParticleSystemState state;
        state.collisionPlanes.push_back(ParticleCollisionPlane{Vector3f(0, 1, 0), 0.0f});
        // A particle without vertical speed gets a sideways one, so that it slides along the plane
        // instead of resting.
        ParticleSystemParticles particles = Moving(1, Vector3f(0.0f, c.height, 0.0f), Vector3f(c.speed == 0.0f ? 1.0f : 0.0f, c.speed, 0.0f));
        collision.Update(settings, state, particles, 0, 0.02f);
        EXPECT_FLOAT_EQ(c.speedAfter, particles.velocity[0].y) << c.name;
        // A hit may place the particle anywhere above the plane, but a miss must leave the height
        // exactly as it was.
        if (c.collides)
            EXPECT_GT(particles.position[0].y, 0.0f) << c.name << ": placed back above the plane";
        else
            EXPECT_EQ(c.height, particles.position[0].y) << c.name;
    }
}

TEST(CollisionModuleTest, CollisionsTakeLifeAndKillSlowOrSpentParticles)
{
    ParticleSystemReadOnlyState settings;
    ParticleSystemState state;
    state.collisionPlanes.push_back(ParticleCollisionPlane{Vector3f(0, 1, 0), 0.0f});
    CollisionModule collision;
    collision.SetEnergyLossOnCollision(0.25f);
    ParticleSystemParticles particles = Moving(2, Vector3f(0.0f, -1.0f, 0.0f), Vector3f(0.0f, -2.0f, 0.0f));
    // A different speed, to show that the life lost does not depend on it.
    particles.velocity[1] = Vector3f(0.0f, -3.0f, 0.0f);
    // Each collision takes a second of the start lifetime of 4; exactly 0 left still lives, below 0
    // the particle is removed at once. (The step's own ageing is not part of the module.)
    const size_t alive[] = {2, 2, 2, 2, 0};
    for (int hit = 1; hit <= 5; ++hit)
    {
        // The last bounce left the particles above the plane and moving up, so they are put below
        // it and turned down again before the next hit.
        for (size_t i = 0; i < particles.GetParticleCount(); ++i)
            particles.position[i] = Vector3f(0.0f, -1.0f, 0.0f), particles.velocity[i].y = -std::fabs(particles.velocity[i].y);
        collision.Update(settings, state, particles, 0, 0.02f);
        EXPECT_EQ(alive[hit - 1], particles.GetParticleCount()) << hit;
        if (particles.GetParticleCount() > 0)
            EXPECT_FLOAT_EQ(4.0f - float(hit), particles.lifetime[0]) << hit;
    }

    // A minimum kill speed of 1 removes a particle bounced to 0.5; the faster one lives.
    CollisionModule slow;
    slow.SetMinKillSpeed(1.0f);
    // A bounce of 0.25 turns 2 into 0.5, under the kill speed, and 8 into 2, over it.
    slow.SetBounce(0.25f);
    ParticleSystemParticles two = Moving(2, Vector3f(0.0f, -1.0f, 0.0f), Vector3f(0.0f, -2.0f, 0.0f));
    two.velocity[1] = Vector3f(0.0f, -8.0f, 0.0f);
    slow.Update(settings, state, two, 0, 0.02f);
    // Removing the first particle moves the last one into its slot, and that slot must then be
    // handled again. The speed of 2 below shows that the moved particle was not skipped.
    ASSERT_EQ(1u, two.GetParticleCount());
    EXPECT_FLOAT_EQ(2.0f, two.velocity[0].y) << "the faster particle moved into the slot";

    CollisionModule damaged;
    damaged.SetDampen(2.0f);
    damaged.SetBounce(-1.0f);
    damaged.SetParticleRadius(0.0f);
    damaged.SetVoxelSize(std::nanf(""));
    // Brings the values back into range: dampen to at most 1, bounce to at least 0, the radius to
    // at least 0.01. Not a number compares false with everything, so the voxel size needs more
    // than a plain comparison with a limit.
    damaged.CheckConsistency();
    EXPECT_EQ(1.0f, damaged.GetDampen());
    EXPECT_EQ(0.0f, damaged.GetBounce());
    EXPECT_EQ(0.01f, damaged.GetParticleRadius());
    EXPECT_GT(damaged.GetVoxelSize(), 0.0f);
}

TEST(CollisionModuleTest, WorldCollisionsTraceTheirShareAndCacheWhatTheyHit)
{
    GroundRaycast ground;
    ParticleSystemReadOnlyState settings;
    settings.moveWithTransform = false;
    ParticleSystemState state;
    state.raycast = &ground;
    CollisionModule collision;
    collision.SetType(CollisionModule::kWorld);
    // At this quality the rays are limited by the budget and their hits are kept in the cache; the
    // module further down keeps its default quality and does neither.
    collision.SetQuality(1);
    collision.SetCollisionMessages(true);
    // 250 particles about to cross the ground; a budget of 100 a frame.
    ParticleSystemParticles particles = Moving(250, Vector3f(0.0f, 1.0f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
    // The particles traced by each update, with the end excluded. The third batch stops at the end
    // of the list with 50 rays and does not wrap round; the fourth starts again at 0.
    const std::pair<uint32_t, uint32_t> ranges[] = {{0, 100}, {100, 200}, {200, 250}, {0, 100}};
    for (auto [from, to] : ranges)
    {
        // Filled up before each update, because the update takes its rays from it.
        state.rayBudget = 100;
        collision.Update(settings, state, particles, 0, 0.02f);
        ASSERT_EQ(size_t(to - from), ground.batches.back().size());
        EXPECT_EQ(from, ground.batches.back().front());
        EXPECT_EQ(to - 1, ground.batches.back().back());
        EXPECT_TRUE(ground.staticOnly) << "cached planes come from static colliders";
    }
    EXPECT_EQ(0, state.rayBudget) << "the rays cast are taken from the budget";
    // Every particle stands 1 above the ground: the rays reach 4 cells (2 units) down and hit it,
    // but no particle is close enough to touch it in a step.
    EXPECT_EQ(1.0f, particles.position[249].y);
    // The 250 particles share one point and one direction, so their hits fall on the same entry.
    EXPECT_EQ(1u, collision.GetCellCache().GetElementCount()) << "one cell, one direction";

    // Untraced particles in that cell about to cross find the cached plane and bounce.
    ParticleSystemParticles falling = Moving(3, Vector3f(0.1f, -0.01f, 0.1f), Vector3f(0.0f, -1.0f, 0.0f));
    // With no rays left, a bounce can only come from the plane cached by the updates above.
    state.rayBudget = 0;
    state.nextParticleToTrace = 0;
    collision.Update(settings, state, falling, 0, 0.02f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(1.0f, falling.velocity[i].y) << i;
    ASSERT_EQ(3u, state.collisionEvents.GetCurrentCount());
    // The IDs given by GroundRaycast are kept with the cached plane, so an event made without a
    // ray still names its collider.
    EXPECT_EQ(77, state.collisionEvents.GetCurrent(0).colliderInstanceID);
    EXPECT_EQ(78, state.collisionEvents.GetCurrent(0).componentInstanceID);
    EXPECT_FLOAT_EQ(-1.0f, state.collisionEvents.GetCurrent(0).velocity.y) << "the incoming velocity";

    // High quality: every particle every step, against every collider, no cache.
    CollisionModule high;
    high.SetType(CollisionModule::kWorld);
    // GroundRaycast answers only segments that start above 0, so the ray for a particle at -0.01
    // has to begin higher up. Its place one step earlier, -0.01 + 1 * 0.02 = 0.01, is above the
    // ground.
    ParticleSystemParticles crossing = Moving(5, Vector3f(0.0f, -0.01f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f));
    high.Update(settings, state, crossing, 0, 0.02f);
    // The budget is still 0 from the part before, and five rays are cast all the same.
    EXPECT_EQ(5u, ground.batches.back().size());
    EXPECT_FALSE(ground.staticOnly);
    EXPECT_FLOAT_EQ(1.0f, crossing.velocity[4].y);
    EXPECT_EQ(0u, high.GetCellCache().GetElementCount());
}

TEST(CollisionModuleTest, CellKeysGroupCellsAndDirectionsAndTheTableGrows)
{
    // Joins the two halves of a key into one number, so that keys can be compared at once.
    auto key = [](const Vector3f& p, const Vector3f& v) {
        uint32_t low, high;
        CollisionCellCache::Key(p, v, 0.5f, low, high);
        return (uint64_t(high) << 32) | low;
    };
    // A cell is 4 voxels, here 2 units, so heights 1.9 and 0.1 share one while 2.1 does not. The
    // direction is reduced to its largest axis and sign: (1, 0.5, 0) and (0.9, -0.9, 0.1) both
    // count as +x, the tie going to x.
    EXPECT_EQ(key(Vector3f(0.2f, 1.9f, 0.4f), Vector3f(1, 0.5f, 0)), key(Vector3f(0.3f, 0.1f, 0.1f), Vector3f(0.9f, -0.9f, 0.1f)));
    EXPECT_NE(key(Vector3f(0.2f, 1.9f, 0.4f), Vector3f(1, 0, 0)), key(Vector3f(0.2f, 1.9f, 0.4f), Vector3f(-1, 0, 0)));
    EXPECT_NE(key(Vector3f(0.2f, 1.9f, 0.4f), Vector3f(1, 0, 0)), key(Vector3f(0.2f, 2.1f, 0.4f), Vector3f(1, 0, 0))) << "the next cell up";
    EXPECT_EQ(key(Vector3f(std::nanf(""), 0, 0), Vector3f(1, 0, 0)), key(Vector3f(0, 0, 0), Vector3f(1, 0, 0))) << "not a number is cell 0";

    CollisionCellCache cache;
    cache.Insert(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), 1.0f, 5, 6, 0.5f);
    // Another point in the same cell with the same direction has the same key, so the entry is
    // overwritten and the count stays 1.
    cache.Insert(Vector3f(0.1f, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1), 2.0f, 7, 8, 0.5f);
    Vector3f normal;
    float distance;
    int collider, second;
    ASSERT_TRUE(cache.Lookup(Vector3f(0.2f, 0.5f, 0.2f), Vector3f(1, 0.2f, 0), normal, distance, collider, second, 0.5f));
    EXPECT_EQ(2.0f, distance) << "the second plane replaced the first";
    EXPECT_EQ(7, collider);
    EXPECT_EQ(1u, cache.GetElementCount());
    // With cells of 2 units, x = 5 lies in cell 2, where nothing was inserted.
    EXPECT_FALSE(cache.Lookup(Vector3f(5, 0, 0), Vector3f(1, 0, 0), normal, distance, collider, second, 0.5f));
    // Cell (0, 0, 0) with +x and the saturated cell are keys like any other.
    cache.Insert(Vector3f(1e30f, 1e30f, 1e30f), Vector3f(1, 0, 0), Vector3f(1, 0, 0), 3.0f, 9, 9, 0.5f);
    EXPECT_TRUE(cache.Lookup(Vector3f(1e30f, 1e30f, 1e30f), Vector3f(1, 0, 0), normal, distance, collider, second, 0.5f));
    EXPECT_EQ(3.0f, distance);

    CollisionCellCache growing;
    // The table doubles once more than half of its buckets are in use: 16 keys fit in 32, the 17th
    // makes it 64, the 33rd 128.
    const std::pair<int, size_t> sizes[] = {{16, 32}, {17, 64}, {32, 64}, {33, 128}};
    int inserted = 0;
    for (auto [keys, buckets] : sizes)
    {
        // The counter runs on from row to row, so a row adds only the keys still missing. Points
        // 10 units apart are 5 cells apart, so no two share a key.
        for (; inserted < keys; ++inserted)
            growing.Insert(Vector3f(float(inserted) * 10.0f, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), 0.0f, 1, 1, 0.5f);
        EXPECT_EQ(buckets, growing.GetBucketCount()) << keys << " keys";
    }
    // Looks up the keys inserted before the table grew as well, since growing has to move them to
    // new buckets.
    for (int i = 0; i < 33; ++i)
        EXPECT_TRUE(growing.Lookup(Vector3f(float(i) * 10.0f, 0, 0), Vector3f(1, 0, 0), normal, distance, collider, second, 0.5f)) << i;
}

class CollisionEventTest : public ParticleWorldTest
{
};

TEST_F(CollisionEventTest, EventsAreSortedGroupedCutToCapacityAndSkipDestroyedColliders)
{
    GameObject& a = CreateGameObjectWithComponents("a", "Transform", "BoxCollider", nullptr);
    GameObject& b = CreateGameObjectWithComponents("b", "Transform", "BoxCollider", nullptr);
    m_Made.push_back(a.GetInstanceID());
    m_Made.push_back(b.GetInstanceID());
    const int colliderA = GetComponent<BoxCollider>(a)->GetInstanceID();
    const int colliderB = GetComponent<BoxCollider>(b)->GetInstanceID();
    ParticleCollisionEvents events;
    auto event = [](int id, float x) { return ParticleCollisionEvent{Vector3f(x, 0, 0), Vector3f(0, 1, 0), Vector3f(0, -1, 0), id, id}; };
    // The two colliders alternate, so their events lie together only after Sort: three for b and
    // two for a.
    for (auto [id, x] : {std::pair{colliderB, 1.0f}, {colliderA, 2.0f}, {colliderB, 3.0f}, {colliderA, 4.0f}, {colliderB, 5.0f}})
        events.Add(event(id, x));
    // Sort works on the current list and so comes before Swap, which makes that list the finished
    // one.
    events.Sort();
    events.Swap();
    EXPECT_EQ(5u, events.GetFinishedCount());
    ParticleCollisionEvent out[8];
    // The events hold collider IDs, while the question is asked with the game object's ID, so the
    // colliders are looked up at the time of asking.
    EXPECT_EQ(3u, events.GetEvents(b.GetInstanceID(), out, 8));
    EXPECT_EQ(2u, events.GetEvents(a.GetInstanceID(), out, 8));
    EXPECT_EQ(2u, events.GetEvents(b.GetInstanceID(), out, 2)) << "cut to the capacity";
    EXPECT_EQ(0u, events.GetEvents(12345, out, 8));
    // Kept before the object is destroyed, as the reference must not be used afterwards.
    const int idA = a.GetInstanceID();
    DestroyGameObjectHierarchy(a);
    EXPECT_EQ(0u, events.GetEvents(idA, out, 8)) << "a destroyed collider's events reach nobody";
    // Nothing was added since the first swap, so an empty list becomes the finished one.
    events.Swap();
    EXPECT_EQ(0u, events.GetFinishedCount()) << "a frame without collisions";
}
} // namespace

namespace
{
// World collisions on the physics' own ray service: sparks falling on a ground box bounce, and
// their events name the ground after the frame.
TEST_F(CollisionEventTest, SparksBounceOffAColliderThroughThePhysicsRayService)
{
    ASSERT_NE(nullptr, GetRaycastInterface());
    GameObject& ground = CreateGameObjectWithComponents("ground", "Transform", "BoxCollider", nullptr);
    m_Made.push_back(ground.GetInstanceID());
    GetComponent<Transform>(ground)->SetPosition(Vector3f(0.0f, -0.5f, 0.0f));
    // A box 1 high centred at y = -0.5 has its top at y = 0, and a width of 20 puts the sparks at
    // x = 0 to 3 well inside it.
    GetComponent<Transform>(ground)->SetLocalScale(Vector3f(20.0f, 1.0f, 20.0f));

    ParticleSystem& sparks = MakeSystem(Vector3f(0.0f, 1.0f, 0.0f));
    Configure(sparks, 0.0f, 5.0f, 0.0f);
    sparks.GetReadOnlyState().moveWithTransform = false;
    CollisionModule& collision = sparks.GetCollisionModule();
    collision.SetEnabled(true);
    collision.SetType(CollisionModule::kWorld);
    collision.SetCollisionMessages(true);
    collision.SetBounce(0.5f);
    sparks.Play();
    std::vector<ParticleRecord> records(4, ParticleRecord{});
    for (size_t i = 0; i < records.size(); ++i)
    {
        records[i].position = Vector3f(float(i), 1.0f, 0.0f);
        // At this speed a frame of 0.02 s covers 0.08 units, so a height of 1 is used up in the
        // 13th frame; the loop below allows 15.
        records[i].velocity = Vector3f(0.0f, -4.0f, 0.0f);
        records[i].lifetime = records[i].startLifetime = 5.0f;
        records[i].size = 0.1f;
    }
    sparks.SetParticles(records.data(), records.size());
    bool eventsSeen = false;
    // Stops at the first frame with events, because a later frame would replace the finished list.
    for (int frame = 0; frame < 15 && !eventsSeen; ++frame)
    {
        Frame(0.02f);
        eventsSeen = sparks.GetState().collisionEvents.GetFinishedCount() > 0;
    }
    ASSERT_TRUE(eventsSeen);
    ParticleCollisionEvent out[8];
    // The sparks fall side by side from one height at one speed, so they hit in the same frame and
    // a single list holds the four events.
    EXPECT_EQ(4u, sparks.GetState().collisionEvents.GetEvents(ground.GetInstanceID(), out, 8)) << "one per spark, all on the ground";
    EXPECT_NEAR(0.0f, out[0].intersection.y, 1e-3f);
    EXPECT_NEAR(1.0f, out[0].normal.y, 1e-4f);
    for (const ParticleRecord& p : Records(sparks))
    {
        EXPECT_GT(p.velocity.y, 0.0f) << "bounced";
        EXPECT_GE(p.position.y, 0.0f) << "above the ground";
    }
}
} // namespace
