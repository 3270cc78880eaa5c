// The physics step and the closest-hit ray, each against the same work done on a bare Bullet
// world in the same run (the anchor, PhysicsBenchmarkScenes.h):
//   - 100, 1,000 and 10,000 unit boxes dropped in columns ten high onto a static ground, 300 fixed
//     steps of 0.02 s through the physics manager, against stepSimulation(0.02, 0) on a world of
//     the same boxes; the per-body cost of each size (engine_us_per_body, bullet_us_per_body: a
//     step's time over its boxes) shows how the step scales;
//   - 100,000 rays from above into 1,000 static unit boxes through the manager's closest-hit
//     query, against btCollisionWorld::rayTest with ClosestRayResultCallback.
// Counters: engine_ms, bullet_ms and ratio (engine / bullet) of each iteration.
#include <benchmark/benchmark.h>

#include "PhysicsBenchmarkScenes.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
using namespace PhysicsBenchmark;

void SimulateFixedStepsAgainstBullet(benchmark::State& state, int boxes)
{
    // The memory set-up the player runs first: without it every engine and library block comes
    // from the locked fallback heap.
    SetUpCurrentThreadMemory();
    StartObjectModelForTests();
    for (auto _ : state)
    {
        EngineScene engine(true, boxes);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i)
            engine.manager->SimulateFixedStep();
        const double engineTime = Milliseconds(start);

        BulletScene bullet(true, boxes);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i)
            bullet.world.stepSimulation(kStep, 0);
        const double bulletTime = Milliseconds(start);
        Report(state, engineTime, bulletTime);
        const double bodySteps = double(boxes) * kSteps;
        state.counters["engine_us_per_body"] = engineTime * 1000.0 / bodySteps;
        state.counters["bullet_us_per_body"] = bulletTime * 1000.0 / bodySteps;
    }
}

void BM_SimulateFixedStep100BoxesAgainstBullet(benchmark::State& state) { SimulateFixedStepsAgainstBullet(state, 100); }
BENCHMARK(BM_SimulateFixedStep100BoxesAgainstBullet)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SimulateFixedStep1000BoxesAgainstBullet(benchmark::State& state) { SimulateFixedStepsAgainstBullet(state, kBoxes); }
BENCHMARK(BM_SimulateFixedStep1000BoxesAgainstBullet)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SimulateFixedStep10000BoxesAgainstBullet(benchmark::State& state) { SimulateFixedStepsAgainstBullet(state, 10000); }
BENCHMARK(BM_SimulateFixedStep10000BoxesAgainstBullet)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ClosestRays100kAgainstBulletRayTest(benchmark::State& state)
{
    // The memory set-up the player runs first: without it every engine and library block comes
    // from the locked fallback heap.
    SetUpCurrentThreadMemory();
    StartObjectModelForTests();
    EngineScene engine(false);
    BulletScene bullet(false);
    bullet.world.updateAabbs();
    for (auto _ : state)
    {
        int engineHits = 0, bulletHits = 0;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRays; ++i)
        {
            RaycastHit hit;
            engineHits += RaycastClosest(RayOf(i), 100.0f, hit, ~0u) ? 1 : 0;
        }
        const double engineTime = Milliseconds(start);
        start = std::chrono::steady_clock::now();
        bulletHits = BulletClosestRays(bullet);
        Report(state, engineTime, Milliseconds(start));
        state.counters["engine_hits"] = engineHits;
        state.counters["bullet_hits"] = bulletHits;
    }
}
BENCHMARK(BM_ClosestRays100kAgainstBulletRayTest)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
