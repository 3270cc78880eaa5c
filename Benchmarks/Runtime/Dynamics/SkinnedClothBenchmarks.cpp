// Eight skinned cloths of 33 x 33 vertices, each in a cloth scene of its own: one frame's stepping
// (ten solver iterations) of all eight through the job workers, against the same stepping on this
// thread in the same run (the anchor). The skinning before and the copy after are not timed.
// Counters: workers_ms, single_ms and ratio (workers / single).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "External/Physics/PhysicsSkinnedCloth.h"
#include "Runtime/Utilities/JobScheduler.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
constexpr int kCloths = 8;
constexpr int kSide = 33;
constexpr int kFrames = 20;

double Milliseconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

struct Capes
{
    std::vector<std::unique_ptr<PhysicsClothScene>> scenes;
    std::vector<Vector3f> skin;

    Capes()
    {
        PhysicsSkinnedClothDescription description;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                description.points.push_back(Vector3f(float(x) * 0.05f, -float(y) * 0.05f, 0.0f));
        for (int y = 0; y + 1 < kSide; ++y)
            for (int x = 0; x + 1 < kSide; ++x)
            {
                const uint16_t a = uint16_t(y * kSide + x);
                description.triangles.insert(description.triangles.end(),
                                             {a, uint16_t(a + 1), uint16_t(a + kSide), uint16_t(a + 1), uint16_t(a + kSide + 1), uint16_t(a + kSide)});
            }
        description.bendingStiffness = 0.5f;
        description.solverIterations = 10;
        skin = description.points;
        std::vector<PhysicsClothConstrainCoefficients> coefficients(skin.size());
        for (auto& c : coefficients)
            c.maxDistance = 0.3f;
        for (int i = 0; i < kCloths; ++i)
        {
            scenes.push_back(std::make_unique<PhysicsClothScene>());
            PhysicsSkinnedCloth* cloth = PhysicsSkinnedCloth::Create(*scenes.back(), description);
            cloth->SetConstrainPositions(skin.data());
            cloth->SetConstrainCoefficients(coefficients.data(), uint32_t(coefficients.size()));
        }
    }
};

void* StepScene(void* scene)
{
    static_cast<PhysicsClothScene*>(scene)->Simulate(1.0f / 60.0f);
    return nullptr;
}

void BM_SkinnedCloths8x33x33OneFrameOnWorkersAgainstOneThread(benchmark::State& state)
{
    // The memory set-up the player runs first: without it every engine and library block comes
    // from the locked fallback heap.
    SetUpCurrentThreadMemory();
    StartObjectModelForTests();
    CreateJobScheduler(4);
    Capes onWorkers;
    Capes onThisThread;
    for (auto _ : state)
    {
        JobScheduler& scheduler = GetJobScheduler();
        auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            const JobScheduler::JobGroupID group = scheduler.OpenGroup(kCloths);
            for (auto& scene : onWorkers.scenes)
                scheduler.AddJob(group, &StepScene, scene.get());
            scheduler.FinishGroup(group);
        }
        const double workers = Milliseconds(start) / kFrames;
        start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame)
            for (auto& scene : onThisThread.scenes)
                StepScene(scene.get());
        const double single = Milliseconds(start) / kFrames;
        state.counters["workers_ms"] = workers;
        state.counters["single_ms"] = single;
        state.counters["ratio"] = workers / single;
    }
    DestroyJobScheduler();
}
BENCHMARK(BM_SkinnedCloths8x33x33OneFrameOnWorkersAgainstOneThread)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
