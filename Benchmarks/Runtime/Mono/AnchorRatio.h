#pragma once

// A benchmark and its anchor in one run: the anchor records the time of each of its runs, the
// measured benchmark reports its own time over the median of those as the counter "ratio". Times
// are the thread's CPU time, as the benchmark's CPU column, so that a busy machine does not skew
// the ratio. Register the anchor first; the repetitions of one benchmark run back to back, so every
// repetition of the measured one sees all of the anchor's. The library runs each benchmark a few
// times with growing iteration counts (1, 10, 100, ...) before its measured run: only the anchor's
// runs of the most iterations (the measured run and its repetitions) count, since the short ones
// carry first-iteration costs and would pull the median by however many of them a benchmark took.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

class AnchorRatio
{
public:
    // Times the loop of the benchmark body (which runs the state's iterations).
    template<class Body>
    static double TimePerIteration(benchmark::State& state, Body&& body)
    {
        const double start = ThreadSeconds();
        for (auto _ : state)
            body();
        const double elapsed = ThreadSeconds() - start;
        s_LastIterations = state.iterations();
        return state.iterations() > 0 ? elapsed / double(state.iterations()) : 0.0;
    }

    // A time the anchor's run took per iteration, measured by the latest TimePerIteration (whose
    // iteration count it is kept with).
    void RecordAnchor(double seconds) { m_Anchor.push_back({seconds, s_LastIterations}); }

    void Report(benchmark::State& state, double seconds) const
    {
        if (m_Anchor.empty() || seconds <= 0.0)
            return;
        benchmark::IterationCount most = 0;
        for (const Run& run : m_Anchor)
            most = std::max(most, run.iterations);
        std::vector<double> sorted;
        for (const Run& run : m_Anchor)
            if (run.iterations == most)
                sorted.push_back(run.seconds);
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.size() % 2 == 1 ? sorted[sorted.size() / 2]
                                                      : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2.0;
        state.counters["ratio"] = seconds / median;
    }

private:
    static double ThreadSeconds()
    {
        timespec now = {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    struct Run
    {
        double seconds;
        benchmark::IterationCount iterations;
    };

    // Benchmarks run on the main thread one at a time.
    inline static benchmark::IterationCount s_LastIterations = 0;
    std::vector<Run> m_Anchor;
};
