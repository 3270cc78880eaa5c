// Instance-ID lookups: the unlocked main-thread path, and the locked path that other threads take,
// with several readers contending for the object-creation mutex, alone and against a thread that
// keeps creating and destroying objects.
#include <benchmark/benchmark.h>

#include <vector>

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

// Thread 0 creates and destroys objects under the mutex; the others look up under it.
void BM_LookupAgainstCreation(benchmark::State& state)
{
    const std::vector<int>& ids = LiveIDs();
    size_t i = size_t(state.thread_index()) * 101;
    for (auto _ : state)
    {
        if (state.thread_index() == 0)
            DestroyObjectNow(CreateObjectOfClass(kClassEditorExtension, 0, kMemBaseObject, kCreateObjectDefault));
        else
            benchmark::DoNotOptimize(FindObjectByInstanceID(ids[i % ids.size()]));
        i += 7919;
    }
}
BENCHMARK(BM_LookupAgainstCreation)->ThreadRange(2, 8)->UseRealTime();
}
