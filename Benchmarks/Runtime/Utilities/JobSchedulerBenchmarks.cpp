#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Classes/DeviceInfo.h"
#include "Runtime/Utilities/JobScheduler.h"

namespace
{
// A small piece of arithmetic, as a typical per-object job would do.
void* MixJob(void* data)
{
    uint32_t x = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
    for (int i = 0; i < 64; ++i)
        x = x * 1664525u + 1013904223u;
    return reinterpret_cast<void*>(uintptr_t(x));
}

int WorkerCount()
{
    int workers = GetProcessorCount() - 1;
    return workers < 0 ? 0 : (workers > 128 ? 128 : workers);
}
}

// One group of range(0) jobs fanned out over the workers and finished, per iteration.
static void BM_JobGroupFanOut(benchmark::State& state)
{
    static JobScheduler scheduler(WorkerCount(), 4);
    const int jobCount = static_cast<int>(state.range(0));
    std::vector<void*> results(jobCount);
    for (auto _ : state)
    {
        int group = scheduler.OpenGroup(jobCount);
        for (int i = 0; i < jobCount; ++i)
            scheduler.AddJob(group, &MixJob, reinterpret_cast<void*>(uintptr_t(i)), &results[i]);
        scheduler.FinishGroup(group);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * jobCount);
    state.counters["workers"] = scheduler.GetWorkerCount();
}
BENCHMARK(BM_JobGroupFanOut)->Arg(1)->Arg(16)->Arg(256)->Arg(4096)->UseRealTime();

// The same work without workers: every job runs as it is added.
static void BM_JobGroupInline(benchmark::State& state)
{
    static JobScheduler scheduler(0, 4);
    const int jobCount = static_cast<int>(state.range(0));
    std::vector<void*> results(jobCount);
    for (auto _ : state)
    {
        int group = scheduler.OpenGroup(jobCount);
        for (int i = 0; i < jobCount; ++i)
            scheduler.AddJob(group, &MixJob, reinterpret_cast<void*>(uintptr_t(i)), &results[i]);
        scheduler.FinishGroup(group);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * jobCount);
}
BENCHMARK(BM_JobGroupInline)->Arg(16)->Arg(256)->Arg(4096);
