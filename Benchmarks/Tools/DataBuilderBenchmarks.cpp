// The data builder on a level of N root game objects, each with its Transform, written to a folder
// of its own. BM_BuildRatio builds 10,000 and 100,000 and reports the ratio of the two times
// (linear work gives about 10) and of the times per game object (about 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unistd.h>

#include "Runtime/Utilities/File.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
std::string Description(int gameObjects)
{
    std::string text = R"({ "levels": [ { "gameObjects": [)";
    for (int i = 0; i < gameObjects; ++i)
        text += (i == 0 ? "" : ",") + std::string(R"({ "name": "G)") + std::to_string(i) + "\" }";
    return text + "] } ] }";
}

std::string Folder() { return "/tmp/vezer_databuilder_benchmark_" + std::to_string(getpid()); }

// Seconds for one build; aborts the benchmark when the build fails.
double TimeBuild(benchmark::State& state, const std::string& description)
{
    DataBuildResult result;
    const auto start = std::chrono::steady_clock::now();
    const bool built = BuildDataFolder(description, Folder(), result);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!built)
        state.SkipWithError(result.errors.empty() ? "the build failed" : result.errors.front().c_str());
    return seconds;
}

void BM_BuildGameObjects(benchmark::State& state)
{
    InitializeEngineForDataBuilder();
    const std::string description = Description(int(state.range(0)));
    for (auto _ : state)
        state.SetIterationTime(TimeBuild(state, description));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    DeletePathRecursively(Folder());
}
BENCHMARK(BM_BuildGameObjects)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildRatio(benchmark::State& state)
{
    InitializeEngineForDataBuilder();
    const std::string small = Description(10000);
    const std::string large = Description(100000);
    double smallSeconds = 0;
    double largeSeconds = 0;
    for (auto _ : state)
    {
        smallSeconds += TimeBuild(state, small);
        largeSeconds += TimeBuild(state, large);
    }
    state.counters["ms_10000"] = 1000 * smallSeconds / double(state.iterations());
    state.counters["ms_100000"] = 1000 * largeSeconds / double(state.iterations());
    state.counters["ratio"] = largeSeconds / smallSeconds;
    // Time per game object at 100,000 over that at 10,000: 1 when the time is linear.
    state.counters["per_object_ratio"] = largeSeconds / smallSeconds / 10;
    DeletePathRecursively(Folder());
}
BENCHMARK(BM_BuildRatio)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
