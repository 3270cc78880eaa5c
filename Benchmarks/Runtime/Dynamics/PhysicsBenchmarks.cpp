// The physics step and the closest-hit ray, each against the same work done on a bare Bullet
// world in the same run (the anchor, PhysicsBenchmarkScenes.h):
//   - 100, 1,000 and 10,000 unit boxes dropped in columns ten high onto a static ground, 300 fixed
//     steps of 0.02 s through the physics manager, against stepSimulation(0.02, 0) on a world of
//     the same boxes; the per-body cost of each size (engine_us_per_body, bullet_us_per_body: a
//     step's time over its boxes) shows how the step scales, and the bodies awake after each step,
//     summed (engine_awake_steps, bullet_awake_steps), that both simulate about as much; and,
//     beside the pair, the same Bullet world with a box shape of its own for each body, as each
//     engine collider has (bullet_own_shapes_us_per_body: the library in the engine's layout);
//   - 100,000 rays from above into 1,000 static unit boxes through the manager's closest-hit
//     query, against btCollisionWorld::rayTest with ClosestRayResultCallback.
// Counters: engine_ms, bullet_ms and ratio (engine / bullet), of each iteration of the rays, of
// all iterations of the steps (their mean times).
#include <benchmark/benchmark.h>

#include "PhysicsBenchmarkScenes.h"
#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsScene.h"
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
    double engineTotal = 0.0, bulletTotal = 0.0, shapedTotal = 0.0;
    int iterations = 0;
    for (auto _ : state)
    {
        // Each step is timed alone: between steps the bodies still awake are counted, to show that
        // both worlds simulate about as much.
        EngineScene engine(true, boxes);
        double engineTime = 0.0, engineAwake = 0.0;
        const std::vector<PhysicsActor*>& actors = GetPhysicsScene()->GetActors();
        for (int i = 0; i < kSteps; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            engine.manager->SimulateFixedStep();
            engineTime += Milliseconds(start);
            engineAwake += double(std::count_if(actors.begin(), actors.end(), [](const PhysicsActor* a) { return a->IsDynamic() && !a->IsSleeping(); }));
        }

        BulletScene bullet(true, boxes);
        double bulletTime = 0.0, bulletAwake = 0.0;
        for (int i = 0; i < kSteps; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            bullet.world.stepSimulation(kStep, 0);
            bulletTime += Milliseconds(start);
            bulletAwake += double(std::count_if(bullet.bodies.begin() + 1, bullet.bodies.end(), [](const auto& b) { return b->isActive(); }));
        }
        // Not the anchor: the same world with a box shape a body, as the engine's colliders have.
        BulletScene shaped(true, boxes, true);
        for (int i = 0; i < kSteps; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            shaped.world.stepSimulation(kStep, 0);
            shapedTotal += Milliseconds(start);
        }
        engineTotal += engineTime;
        bulletTotal += bulletTime;
        ++iterations;
        state.counters["engine_awake_steps"] = engineAwake;
        state.counters["bullet_awake_steps"] = bulletAwake;
    }
    // The times of all iterations, each iteration's mean.
    Report(state, engineTotal / iterations, bulletTotal / iterations);
    const double bodySteps = double(boxes) * kSteps * iterations;
    state.counters["engine_us_per_body"] = engineTotal * 1000.0 / bodySteps;
    state.counters["bullet_us_per_body"] = bulletTotal * 1000.0 / bodySteps;
    state.counters["bullet_own_shapes_us_per_body"] = shapedTotal * 1000.0 / bodySteps;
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
