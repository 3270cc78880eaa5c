// The Steam binding's per-frame pump: 1,000 reports of 20 bytes delivered through the game tests'
// native fake to one subscriber, against a plain managed loop of Marshal.PtrToStructure and a
// delegate call over the same 1,000 blocks, and the floor between them: the plain loop with a
// reader found by id, the records queued and then raised. One iteration is one batch of 1,000; the
// pump and the floor report their mean batch time over the anchor's as "ratio", and the anchor is
// registered first. The anchor's mean is that of its measured run (the median over its
// repetitions): the library's short warm-up runs before it, with their first-batch costs, do not
// count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Common/BenchmarkScriptRuntime.h"
#include "Game/SteamNativeFake.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// The anchor's mean batch time of each of its runs, with the run's iteration count.
struct AnchorRun
{
    double mean;
    benchmark::IterationCount iterations;
};
std::vector<AnchorRun> gAnchorRuns;

MonoImage* TestsImage()
{
    static MonoImage* image = []() -> MonoImage* {
        if (!StartBenchmarkScriptRuntime())
            return nullptr;
        RegisterSteamNativeFake();
        return OpenBenchmarkAssembly("TestData/Managed/VezerGameTests.dll");
    }();
    return image;
}

MonoMethod* Method(const char* description) { return FindBenchmarkMethod(TestsImage(), description); }

// Prepares the service once; the batch method answers the number of reports it delivered.
MonoMethod* Batch(benchmark::State& state, const char* description)
{
    MonoMethod* prepare = TestsImage() != nullptr ? Method("VezerGameTests.SteamBenchmarks:Prepare()") : nullptr;
    MonoObject* exception = nullptr;
    MonoObject* failure = prepare != nullptr ? mono_runtime_invoke(prepare, nullptr, nullptr, &exception) : nullptr;
    if (failure == nullptr || exception != nullptr)
    {
        state.SkipWithError("the game tests' assembly or the Steam service did not start");
        return nullptr;
    }
    const std::string text = ManagedStringToStdString(reinterpret_cast<MonoString*>(failure));
    if (!text.empty())
    {
        state.SkipWithError(text.c_str());
        return nullptr;
    }
    return Method(description);
}

// Times each batch. Answers the mean.
double RunBatches(benchmark::State& state, MonoMethod* batch)
{
    double total = 0.0;
    MonoObject* exception = nullptr;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        MonoObject* delivered = mono_runtime_invoke(batch, nullptr, nullptr, &exception);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (exception != nullptr || delivered == nullptr || *static_cast<int*>(mono_object_unbox(delivered)) != 1000)
            state.SkipWithError("a batch did not deliver its 1,000 reports");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    return state.iterations() > 0 ? total / double(state.iterations()) : 0.0;
}

// The mean over the anchor's mean of its measured run (0 without one).
double AnchorRatioOf(double mean)
{
    benchmark::IterationCount most = 0;
    for (const AnchorRun& run : gAnchorRuns)
        most = std::max(most, run.iterations);
    std::vector<double> sorted;
    for (const AnchorRun& run : gAnchorRuns)
        if (run.iterations == most && run.mean > 0.0)
            sorted.push_back(run.mean);
    if (sorted.empty())
        return 0.0;
    std::sort(sorted.begin(), sorted.end());
    return mean / sorted[sorted.size() / 2];
}

void BM_SteamReportsReadByAPlainLoop(benchmark::State& state)
{
    if (MonoMethod* batch = Batch(state, "VezerGameTests.SteamBenchmarks:Anchor()"))
        gAnchorRuns.push_back({RunBatches(state, batch), state.iterations()});
}
BENCHMARK(BM_SteamReportsReadByAPlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor: the plain loop with the pump's contract (a reader found by id, the records queued,
// then raised).
void BM_SteamReportsReadQueuedAndRaisedByAPlainLoop(benchmark::State& state)
{
    MonoMethod* batch = Batch(state, "VezerGameTests.SteamBenchmarks:QueuedFloor()");
    if (batch != nullptr)
        state.counters["ratio"] = AnchorRatioOf(RunBatches(state, batch));
}
BENCHMARK(BM_SteamReportsReadQueuedAndRaisedByAPlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SteamReportsThroughThePump(benchmark::State& state)
{
    MonoMethod* batch = Batch(state, "VezerGameTests.SteamBenchmarks:Pump()");
    if (batch == nullptr)
        return;
    state.counters["ratio"] = AnchorRatioOf(RunBatches(state, batch));
}
BENCHMARK(BM_SteamReportsThroughThePump)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
