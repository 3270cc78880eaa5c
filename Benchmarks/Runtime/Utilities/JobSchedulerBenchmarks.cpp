#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Platform/DeviceInfo.h"
#include "Runtime/Utilities/JobScheduler.h"

namespace
{
// A job of `steps` rounds of arithmetic (about a nanosecond each), as per-object work would be.
struct MixInput
{
    uint32_t seed;
    int steps;
};

void* MixJob(void* data)
{
    const MixInput* input = static_cast<const MixInput*>(data);
    uint32_t x = input->seed;
    for (int i = 0; i < input->steps; ++i)
        x = x * 1664525u + 1013904223u;
    return reinterpret_cast<void*>(uintptr_t(x));
}

void RunGroup(JobScheduler& scheduler, std::vector<MixInput>& inputs, std::vector<void*>& results)
{
    const int jobCount = static_cast<int>(inputs.size());
    int group = scheduler.OpenGroup(jobCount);
    for (int i = 0; i < jobCount; ++i)
        scheduler.AddJob(group, &MixJob, &inputs[i], &results[i]);
    scheduler.FinishGroup(group);
    benchmark::DoNotOptimize(results.data());
}

std::vector<MixInput> MakeInputs(int jobCount, int steps)
{
    std::vector<MixInput> inputs(jobCount);
    for (int i = 0; i < jobCount; ++i)
        inputs[i] = {uint32_t(i), steps};
    return inputs;
}

int WorkerCount()
{
    int workers = GetUsableProcessorCount() - 1;
    return workers < 0 ? 0 : (workers > 128 ? 128 : workers);
}
}

// One group of range(0) jobs of range(1) steps each, fanned out over the workers and finished, per
// iteration. Each run makes its own scheduler (and its workers) and ends it, so that no idle workers
// outlive the pair.
static void BM_JobGroupFanOut(benchmark::State& state)
{
    JobScheduler scheduler(WorkerCount(), 4);
    std::vector<MixInput> inputs = MakeInputs(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<void*> results(inputs.size());
    for (auto _ : state)
        RunGroup(scheduler, inputs, results);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["workers"] = scheduler.GetWorkerCount();
}
BENCHMARK(BM_JobGroupFanOut)->ArgsProduct({{1, 16, 256, 4096}, {64, 256, 4096}})->UseRealTime();

// The same work without workers: every job runs as it is added.
static void BM_JobGroupInline(benchmark::State& state)
{
    JobScheduler scheduler(0, 4);
    std::vector<MixInput> inputs = MakeInputs(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<void*> results(inputs.size());
    for (auto _ : state)
        RunGroup(scheduler, inputs, results);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JobGroupInline)->ArgsProduct({{16, 256, 4096}, {64, 256, 4096}});
