#pragma once

// The timing of a benchmark against its anchor in the same run: the milliseconds of each part and
// their ratio (ours / anchor, 1 = as fast) as counters of the iteration.

#include <chrono>

#include <benchmark/benchmark.h>

namespace BenchmarkRatio
{
inline double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline void Report(benchmark::State& state, const char* oursName, double ours, const char* anchorName, double anchor)
{
    state.counters[oursName] = ours;
    state.counters[anchorName] = anchor;
    state.counters["ratio"] = anchor > 0.0 ? ours / anchor : 0.0;
}
} // namespace BenchmarkRatio
