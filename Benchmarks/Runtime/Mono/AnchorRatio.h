#pragma once

// A benchmark and its anchor in one run: the anchor records the time of each of its runs, the
// measured benchmark reports its own time over the median of those as the counter "ratio". Times
// are the thread's CPU time, as the benchmark's CPU column, so that a busy machine does not skew
// the ratio. Register the anchor first; the repetitions of one benchmark run back to back, so every
// repetition of the measured one sees all of the anchor's.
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
        return state.iterations() > 0 ? elapsed / double(state.iterations()) : 0.0;
    }

    void RecordAnchor(double seconds) { m_Anchor.push_back(seconds); }

    void Report(benchmark::State& state, double seconds) const
    {
        if (m_Anchor.empty() || seconds <= 0.0)
            return;
        std::vector<double> sorted = m_Anchor;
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

    std::vector<double> m_Anchor;
};
