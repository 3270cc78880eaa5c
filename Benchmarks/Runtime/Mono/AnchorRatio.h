#pragma once

// A benchmark and its anchor in one run: the anchor records the time of each of its runs, the
// measured benchmark reports its own time over the median of the anchor's measured runs as the
// counter "ratio". Times are the thread's CPU time, as the benchmark's CPU column, so that a busy
// machine does not skew the ratio. Register the anchor first; the repetitions of one benchmark run
// back to back, so every repetition of the measured one sees all of the anchor's.
//
// The library calls a benchmark several times: short calibration runs of growing iteration counts,
// then the run it reports (and each repetition, at the count found). A calibration run is one the
// next recorded run outgrows; only the others count, so the anchor's median is taken over the same
// runs as the times the library reports.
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

    // The anchor's time per iteration in the run of the state.
    void RecordAnchor(const benchmark::State& state, double seconds) { m_Anchor.push_back({seconds, state.iterations()}); }

    void Report(benchmark::State& state, double seconds) const
    {
        std::vector<double> sorted;
        for (size_t i = 0; i < m_Anchor.size(); ++i)
            if (i + 1 == m_Anchor.size() || m_Anchor[i + 1].iterations <= m_Anchor[i].iterations)
                sorted.push_back(m_Anchor[i].seconds);
        if (sorted.empty() || seconds <= 0.0)
            return;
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
    std::vector<Run> m_Anchor;
};
