// 100,000 closest rays cast from C# (Physics.Raycast with a hit record, the event cameras' road)
// into 1,000 static unit boxes, against btCollisionWorld::rayTest with ClosestRayResultCallback
// on a bare Bullet world of the same boxes, in the same run. Counters: engine_ms, bullet_ms,
// ratio.
#include <benchmark/benchmark.h>

#include "../Dynamics/PhysicsBenchmarkScenes.h"
#include "ScriptBenchmarkSupport.h"

namespace
{
using namespace PhysicsBenchmark;

void BM_ClosestRays100kFromCSharpAgainstBulletRayTest(benchmark::State& state)
{
    if (BenchmarkTestsImage() == nullptr)
    {
        state.SkipWithError("the runtime or the test assemblies did not load");
        return;
    }
    MonoMethod* loop = BenchmarkMethod("VezerTests.PhysicsCalls:CastDown(int)");
    EngineScene engine(false);
    BulletScene bullet(false);
    bullet.world.updateAabbs();
    int count = kRays;
    void* args[] = {&count};
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        auto start = std::chrono::steady_clock::now();
        MonoObject* hits = mono_runtime_invoke(loop, nullptr, args, &exception);
        const double engineTime = Milliseconds(start);
        start = std::chrono::steady_clock::now();
        const int bulletHits = BulletClosestRays(bullet);
        Report(state, engineTime, Milliseconds(start));
        state.counters["engine_hits"] = hits != nullptr ? *static_cast<int*>(mono_object_unbox(hits)) : -1;
        state.counters["bullet_hits"] = bulletHits;
    }
}
BENCHMARK(BM_ClosestRays100kFromCSharpAgainstBulletRayTest)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
