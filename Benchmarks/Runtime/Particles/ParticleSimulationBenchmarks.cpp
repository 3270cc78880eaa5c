// 10,000 particles under gravity for 300 frames of 1/30 s through the particle driver
// (ParticleSystemBeginUpdateAll and ParticleSystemEndUpdateAll: preparation, the update job,
// sub-steps of 1/60 s, ageing, integration, bounds), and the anchor in the same run: the same
// integration as plain loops over arrays of positions, velocities and lifetimes. Colour and size
// over the lifetime are evaluated per draw, not per step, so they cost the simulation nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"

namespace
{
constexpr int kParticles = 10000;
constexpr int kFrames = 300;
constexpr float kFrame = 1.0f / 30.0f;

// The benchmark's own world, made and torn down by each run: a system left behind would be
// stepped by every later update of the program's other particle benchmarks.
struct DriverWorld
{
    PhysicsManager* physics = nullptr;
    GameObject* holder = nullptr;
    ParticleSystem* system = nullptr;

    DriverWorld()
    {
        StartObjectModelForTests();
        physics = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
        physics->Reset();
        physics->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetManagerInSlot(kPhysicsManagerSlot, physics);
        holder = &CreateGameObjectWithComponents("particles", "Transform", nullptr);
        system = static_cast<ParticleSystem*>(AddComponentToGameObject(*holder, kClassParticleSystem));
        InitialModule& initial = system->GetInitialModule();
        initial.SetMaxNumParticles(kParticles);
        initial.SetGravityModifier(1.0f);
        initial.GetLifeTimeCurve().SetScalar(100.0f);
        initial.GetSpeedCurve().SetScalar(5.0f);
        system->GetReadOnlyState().randomSeed = 7;
    }
    ~DriverWorld()
    {
        DestroyGameObjectHierarchy(*holder);
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroyObjectNow(physics);
    }
};

void BM_TenThousandParticlesThroughTheDriver(benchmark::State& state)
{
    DriverWorld world;
    ParticleSystem& system = *world.system;
    for (auto _ : state)
    {
        state.PauseTiming();
        system.Clear();
        system.Emit(kParticles);
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            ParticleSystemBeginUpdateAll(kFrame);
            ParticleSystemEndUpdateAll();
        }
        benchmark::DoNotOptimize(system.GetState().minMaxAABB);
    }
    if (system.GetParticleCount() != size_t(kParticles))
        state.SkipWithError("particles died");
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles * kFrames);
}
BENCHMARK(BM_TenThousandParticlesThroughTheDriver)->Unit(benchmark::kMillisecond);

// The anchor: two sub-steps of 1/60 s a frame; each adds the step's gravity to the velocities,
// ages the particles and moves them, then the bounds are taken, as the driver's step does.
void BM_ParticlePlainLoopAnchor(benchmark::State& state)
{
    std::vector<Vector3f> position(kParticles), velocity(kParticles);
    std::vector<float> lifetime(kParticles);
    const Vector3f gravity(0.0f, -9.81f, 0.0f);
    const float h = kFrame / 2.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < kParticles; ++i)
        {
            position[size_t(i)] = Vector3f(0.0f, 0.0f, 0.0f);
            velocity[size_t(i)] = Vector3f(0.0f, 0.0f, 5.0f);
            lifetime[size_t(i)] = 100.0f;
        }
        state.ResumeTiming();
        MinMaxAABB box;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            for (int step = 0; step < 2; ++step)
            {
                const Vector3f delta = gravity * h;
                for (int i = 0; i < kParticles; ++i)
                    velocity[size_t(i)] += delta;
                for (int i = 0; i < kParticles; ++i)
                    lifetime[size_t(i)] -= h;
                for (int i = 0; i < kParticles; ++i)
                    position[size_t(i)] += velocity[size_t(i)] * h;
            }
            box.Init();
            for (int i = 0; i < kParticles; ++i)
                box.Encapsulate(position[size_t(i)]);
        }
        benchmark::DoNotOptimize(box);
        benchmark::DoNotOptimize(lifetime.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kParticles * kFrames);
}
BENCHMARK(BM_ParticlePlainLoopAnchor)->Unit(benchmark::kMillisecond);
} // namespace
