// Rays onto a terrain: 100,000 closest-hit rays, slanted, onto a 257 × 257 terrain of hills
// (257 m square, 40 m high) through the engine's closest-hit query (the path of the scripts'
// Physics.Raycast) against the same rays through btCollisionWorld::rayTest with
// ClosestRayResultCallback on a bare Bullet world holding a btHeightfieldTerrainShape over the same
// heights, measured in the same run (the anchor). Counters: engine_ms, bullet_ms, ratio
// (engine / bullet), and both hit counts.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
// Fires one set of rays at the same hills twice, first through the engine's closest-hit query and
// then through a bare Bullet world. HillHeight fills the engine's heightmap, and Bullet's samples
// are read back from that map, so both sides test the heights as stored. RayOf depends only on the
// ray's number, which gives both loops identical rays without storing them. Close hit counts show
// that the two worlds line up, which the timing ratio needs to mean anything.
constexpr int kSide = 257;
constexpr int kRays = 100000;

double Milliseconds(std::chrono::steady_clock::time_point from) { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count(); }

// Stays between 0.5 - 0.45 = 0.05 and 0.5 + 0.45 = 0.95, inside the 0..1 height range. At 40 m
// that is 2 m to 38 m, below the rays' start.
float HillHeight(int x, int y) { return 0.5f + 0.25f * std::sin(float(x) * 0.07f) * std::cos(float(y) * 0.05f) + 0.2f * std::sin(float(x + y) * 0.013f); }

// Ray i: from 60 m up over the terrain, slanted down across a few cells.
Ray RayOf(int i)
{
    // Spreads x over 3.0 to 252.9 m, inside the 256 m side: ray 1 gives 7919 % 2500 = 419, so 41.9
    // + 3 = 44.9.
    const float x = float((i * 7919) % 2500) * 0.1f + 3.0f;
    const float z = float((i * 104729) % 2500) * 0.1f + 3.0f;
    // Sine and cosine of one angle make the sideways part 0.4 for every ray, so only the heading
    // changes. A fall of 60 m is about 65 m along the ray, well within the 200 m limit. A ray that
    // starts near the border can still leave the terrain and miss.
    const Vector3f direction = Normalize(Vector3f(std::sin(float(i)) * 0.4f, -1.0f, std::cos(float(i)) * 0.4f));
    return Ray(Vector3f(x, 60.0f, z), direction);
}

void BM_TerrainClosestRays100kAgainstBulletHeightField(benchmark::State& state)
{
    SetUpCurrentThreadMemory();
    StartObjectModelForTests();
    auto* manager = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
    manager->Reset();
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    // The physics manager is in its slot before the collider is added and before the first query.
    SetManagerInSlot(kPhysicsManagerSlot, manager);

    auto* data = static_cast<TerrainData*>(CreateObjectOfClass(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    data->Reset();
    Heightmap& map = data->GetHeightmap();
    map.SetResolution(kSide);
    // 257 samples bound 256 cells, so each cell is 1 m wide.
    map.SetSize(Vector3f(float(kSide - 1), 40.0f, float(kSide - 1)));
    std::vector<float> heights(size_t(kSide) * kSide);
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i)
            heights[size_t(j) * kSide + size_t(i)] = HillHeight(i, j);
    map.SetHeights(0, 0, kSide, kSide, heights.data(), false);
    GameObject& ground = CreateGameObjectWithComponents("Terrain", "Transform", nullptr);
    auto* collider = static_cast<TerrainCollider*>(AddComponentToGameObject(ground, kClassTerrainCollider));
    collider->SetTerrainData(data->GetInstanceID());

    // The anchor: the same stored heights, rows along x, in a bare world.
    std::vector<int16_t> samples(size_t(kSide) * kSide);
    // Swaps the axes: the engine stores height (x, y) at x * 257 + y, while Bullet expects x to
    // run fastest, at y * 257 + x. The shape keeps a pointer to samples and does not copy them, so
    // the vector has to outlive it.
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y)
            samples[size_t(y) * kSide + size_t(x)] = map.GetHeights()[size_t(x) * kSide + size_t(y)];
    // Turns stored heights into metres: 32766 becomes 40 m and 16383 becomes 20 m.
    const float heightScale = 40.0f / 32766.0f;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    // The 0 and 40 are the height limits from which Bullet takes the shape's box, and 1 selects y
    // as the up axis.
    btHeightfieldTerrainShape shape(kSide, kSide, samples.data(), heightScale, 0.0f, 40.0f, 1, PHY_SHORT, true);
    btCollisionObject object;
    object.setCollisionShape(&shape);
    btTransform pose;
    pose.setIdentity();
    // Bullet centres a height field on the middle of its box. Moving it by (128, 20, 128) puts
    // sample (0, 0) at the origin and height 0 at y = 0, as in the engine.
    pose.setOrigin(btVector3(0.5f * float(kSide - 1), 20.0f, 0.5f * float(kSide - 1)));
    object.setWorldTransform(pose);
    world.addCollisionObject(&object);
    world.updateAabbs();

    for (auto _ : state)
    {
        int engineHits = 0, bulletHits = 0;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRays; ++i)
        {
            // The ray is built inside the timed loop on both sides, so its cost falls on both.
            RaycastHit hit;
            engineHits += RaycastClosest(RayOf(i), 200.0f, hit, ~0u) ? 1 : 0;
        }
        const double engineTime = Milliseconds(start);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRays; ++i)
        {
            const Ray ray = RayOf(i);
            // Bullet takes an end point instead of a length; 200 m along the unit direction equals
            // the engine's limit.
            const Vector3f end = ray.m_Origin + ray.m_Direction * 200.0f;
            const btVector3 from(ray.m_Origin.x, ray.m_Origin.y, ray.m_Origin.z);
            const btVector3 to(end.x, end.y, end.z);
            // A new callback for each ray, because it keeps the closest hit found so far.
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            world.rayTest(from, to, callback);
            bulletHits += callback.hasHit() ? 1 : 0;
        }
        const double bulletTime = Milliseconds(start);
        state.counters["engine_ms"] = engineTime;
        state.counters["bullet_ms"] = bulletTime;
        state.counters["ratio"] = bulletTime > 0.0 ? engineTime / bulletTime : 0.0;
        state.counters["engine_hits"] = engineHits;
        state.counters["bullet_hits"] = bulletHits;
    }
    // The object is declared after the world and so destroyed before it; it has to be taken out
    // first, or the world's destructor would reach a dead object.
    world.removeCollisionObject(&object);
    // The terrain object goes before the data its collider uses, and the manager goes last, once
    // its slot is cleared.
    DestroyObjectChecked(&ground);
    DestroyObjectNow(data);
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    DestroyObjectNow(manager);
}
BENCHMARK(BM_TerrainClosestRays100kAgainstBulletHeightField)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
