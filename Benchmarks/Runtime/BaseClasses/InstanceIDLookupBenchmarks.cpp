// Instance-ID lookups: the unlocked main-thread path, the path that other threads take, with
// several readers at once, alone and while one thread keeps creating and destroying objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "Common/ThreadTimes.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/RegisterEngineClasses.h"

namespace
{
constexpr int kLiveObjects = 20000;

const std::vector<int>& LiveIDs()
{
    static const std::vector<int> ids = [] {
        InitializeObjectRegistry();
        RegisterEngineClasses();
        RunClassRegistration();
        std::vector<int> made;
        made.reserve(kLiveObjects);
        for (int i = 0; i < kLiveObjects; ++i)
            made.push_back(CreateObjectOfClass(kClassEditorExtension, 0, kMemBaseObject, kCreateObjectDefault)->GetInstanceID());
        return made;
    }();
    return ids;
}

void BM_DereferencePPtrUnlocked(benchmark::State& state)
{
    const std::vector<int>& ids = LiveIDs();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DereferencePPtr(ids[i]));
        i = (i + 7919) % ids.size();
    }
}
BENCHMARK(BM_DereferencePPtrUnlocked);

void BM_FindObjectByInstanceIDContended(benchmark::State& state)
{
    const std::vector<int>& ids = LiveIDs();
    size_t i = size_t(state.thread_index()) * 101;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(FindObjectByInstanceID(ids[i % ids.size()]));
        i += 7919;
    }
}
BENCHMARK(BM_FindObjectByInstanceIDContended)->ThreadRange(1, 8)->UseRealTime();

// The same walk over the live IDs, n lookups; the time taken from the calling thread's clocks,
// less the time it stood in the run queue (on a shared machine with more threads than cores the
// preemption is not the lookup's cost; waiting for a lock is).
template<class Lookup>
double NanosecondsPerLookup(Lookup lookup, const std::vector<int>& ids, size_t start, int n)
{
    const ThreadTimes begin = ThreadTimes::Now();
    size_t i = start;
    for (int k = 0; k < n; ++k)
    {
        benchmark::DoNotOptimize(lookup(ids[i]));
        i += 7919;
        if (i >= ids.size())
            i -= ids.size();
    }
    const ThreadTimes spent = ThreadTimes::Now() - begin;
    return (spent.wall - spent.runQueue) * 1e9 / double(n);
}

// The argument is the number of reader threads. One more thread creates and destroys objects
// through the registry for as long as they read. Each iteration measures, in the same run, the
// unlocked main-thread lookup as the anchor, then the readers' lookups against the creator.
void BM_LookupAgainstCreation(benchmark::State& state)
{
    const std::vector<int>& ids = LiveIDs();
    const int readers = int(state.range(0));
    constexpr int kLookups = 200000;
    double anchorTotal = 0.0, readerTotal = 0.0, worstReader = 0.0;
    long created = 0;
    for (auto _ : state)
    {
        anchorTotal += NanosecondsPerLookup([](int id) { return DereferencePPtr(id); }, ids, 0, kLookups);

        std::atomic<bool> stop{false};
        std::atomic<int> ready{0};
        std::thread creator([&] {
            ready.fetch_add(1);
            long made = 0;
            while (!stop.load(std::memory_order_relaxed))
            {
                DestroyObjectNow(CreateObjectOfClass(kClassEditorExtension, 0, kMemBaseObject, kCreateObjectDefault));
                ++made;
            }
            created += made;
        });
        while (ready.load() == 0)
            std::this_thread::yield();
        std::vector<double> perReader(size_t(readers), 0.0);
        std::vector<std::thread> threads;
        for (int r = 0; r < readers; ++r)
            threads.emplace_back([&, r] {
                perReader[size_t(r)] = NanosecondsPerLookup([](int id) { return FindObjectByInstanceID(id); }, ids, size_t(r) * 101, kLookups);
            });
        for (std::thread& thread : threads)
            thread.join();
        stop.store(true);
        creator.join();
        for (double value : perReader)
        {
            readerTotal += value / double(readers);
            worstReader = std::max(worstReader, value);
        }
    }
    const double runs = double(state.iterations());
    state.counters["anchor ns"] = anchorTotal / runs;
    state.counters["reader ns"] = readerTotal / runs;
    state.counters["worst reader ns"] = worstReader;
    state.counters["ratio"] = anchorTotal > 0.0 ? readerTotal / anchorTotal : 0.0;
    state.counters["created per lookup"] = double(created) / (runs * readers * kLookups);
}
BENCHMARK(BM_LookupAgainstCreation)->Arg(2)->Arg(4)->Arg(8)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
