#include <benchmark/benchmark.h>

#include <cstdlib>
#include <time.h>
#include <vector>

#include "External/TLSF/TLSFHeap.h"
#include "Runtime/Utilities/MemoryManager.h"

// Small-block allocation through the label manager against the plain system heap. Each iteration
// allocates a batch of blocks of 16 to 256 bytes and frees them in reverse order, the common pattern
// of temporary memory.
namespace
{
    constexpr int kBatch = 64;

    size_t SizeOf(int i) { return 16 + static_cast<size_t>(i * 37 % 241); }

    void LabeledSmallBlocks(benchmark::State& state, MemoryLabel label)
    {
        SetUpCurrentThreadMemory();
        void* blocks[kBatch];
        for (auto _ : state)
        {
            for (int i = 0; i < kBatch; ++i)
                blocks[i] = VEZER_MALLOC(label, SizeOf(i));
            benchmark::DoNotOptimize(blocks);
            for (int i = kBatch - 1; i >= 0; --i)
                VEZER_FREE(label, blocks[i]);
        }
        state.SetItemsProcessed(state.iterations() * kBatch);
    }

    void BM_LabeledSmallBlocksDefault(benchmark::State& state) { LabeledSmallBlocks(state, kMemDefault); }
    void BM_LabeledSmallBlocksNewDelete(benchmark::State& state) { LabeledSmallBlocks(state, kMemNewDelete); }
    void BM_LabeledSmallBlocksTemp(benchmark::State& state) { LabeledSmallBlocks(state, kMemDefaultTemp); }
    void BM_LabeledSmallBlocksFallbackHeap(benchmark::State& state) { LabeledSmallBlocks(state, kMemStaticString); }

    double ThreadSeconds()
    {
        timespec now;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    // The labeled batches and the same batches through malloc and free, in turns in one run, timed
    // by the thread's CPU clock (a loaded machine's preemptions stay out); the counters give
    // nanoseconds per allocation and free of each and their ratio.
    //
    // As in a running engine, the label's allocator holds other blocks meanwhile (one here), so the
    // upper nodes of the default allocator's address bitmap stay; without any, every batch would
    // make and free the whole tree (BM_LabeledSmallBlocksDefault measures that case).
    void LabeledAgainstMalloc(benchmark::State& state, MemoryLabel label)
    {
        constexpr int kBatchesPerTurn = 16;
        SetUpCurrentThreadMemory();
        void* held = VEZER_MALLOC(label, 64);
        void* blocks[kBatch];
        double labeled = 0.0;
        double system = 0.0;
        for (auto _ : state)
        {
            const double start = ThreadSeconds();
            for (int batch = 0; batch < kBatchesPerTurn; ++batch)
            {
                for (int i = 0; i < kBatch; ++i)
                    blocks[i] = VEZER_MALLOC(label, SizeOf(i));
                benchmark::DoNotOptimize(blocks);
                for (int i = kBatch - 1; i >= 0; --i)
                    VEZER_FREE(label, blocks[i]);
            }
            const double middle = ThreadSeconds();
            for (int batch = 0; batch < kBatchesPerTurn; ++batch)
            {
                for (int i = 0; i < kBatch; ++i)
                    blocks[i] = std::malloc(SizeOf(i));
                benchmark::DoNotOptimize(blocks);
                for (int i = kBatch - 1; i >= 0; --i)
                    std::free(blocks[i]);
            }
            const double end = ThreadSeconds();
            labeled += middle - start;
            system += end - middle;
        }
        const double pairs = double(state.iterations()) * kBatch * kBatchesPerTurn;
        state.counters["labeled ns"] = labeled * 1e9 / pairs;
        state.counters["malloc ns"] = system * 1e9 / pairs;
        state.counters["ratio"] = system > 0 ? labeled / system : 0;
        VEZER_FREE(label, held);
    }

    void BM_DefaultLabelAgainstMalloc(benchmark::State& state) { LabeledAgainstMalloc(state, kMemDefault); }
    void BM_TempLabelAgainstMalloc(benchmark::State& state) { LabeledAgainstMalloc(state, kMemDefaultTemp); }

    void BM_MallocSmallBlocks(benchmark::State& state)
    {
        void* blocks[kBatch];
        for (auto _ : state)
        {
            for (int i = 0; i < kBatch; ++i)
                blocks[i] = std::malloc(SizeOf(i));
            benchmark::DoNotOptimize(blocks);
            for (int i = kBatch - 1; i >= 0; --i)
                std::free(blocks[i]);
        }
        state.SetItemsProcessed(state.iterations() * kBatch);
    }

    void BM_OperatorNewSmallBlocks(benchmark::State& state)
    {
        SetUpCurrentThreadMemory();
        char* blocks[kBatch];
        for (auto _ : state)
        {
            for (int i = 0; i < kBatch; ++i)
                blocks[i] = new char[SizeOf(i)];
            benchmark::DoNotOptimize(blocks);
            for (int i = kBatch - 1; i >= 0; --i)
                delete[] blocks[i];
        }
        state.SetItemsProcessed(state.iterations() * kBatch);
    }

    // The segregated-fit heap alone: interleaved allocations and frees of mixed sizes in one area.
    void BM_TLSFHeapAllocateFree(benchmark::State& state)
    {
        const size_t areaSize = 4 * 1024 * 1024;
        void* area = std::aligned_alloc(16, areaSize);
        TLSFHeap* heap = TLSFHeap::Create(area, areaSize);
        std::vector<void*> live(1024, nullptr);
        unsigned step = 0;
        for (auto _ : state)
        {
            size_t slot = (step * 7919u) % live.size();
            heap->Free(live[slot]);
            live[slot] = heap->Allocate(16 + (step * 131u) % 2000);
            benchmark::DoNotOptimize(live[slot]);
            ++step;
        }
        state.SetItemsProcessed(state.iterations());
        heap->Destroy();
        std::free(area);
    }

    void BM_TLSFHeapReallocate(benchmark::State& state)
    {
        const size_t areaSize = 4 * 1024 * 1024;
        void* area = std::aligned_alloc(16, areaSize);
        TLSFHeap* heap = TLSFHeap::Create(area, areaSize);
        std::vector<void*> live(256, nullptr);
        unsigned step = 0;
        for (auto _ : state)
        {
            size_t slot = (step * 31u) % live.size();
            void* moved = heap->Reallocate(live[slot], 16 + (step * 977u) % 4000);
            if (moved != nullptr)
                live[slot] = moved;
            ++step;
        }
        state.SetItemsProcessed(state.iterations());
        heap->Destroy();
        std::free(area);
    }
}

BENCHMARK(BM_MallocSmallBlocks);
BENCHMARK(BM_OperatorNewSmallBlocks);
BENCHMARK(BM_LabeledSmallBlocksDefault);
BENCHMARK(BM_LabeledSmallBlocksNewDelete);
BENCHMARK(BM_LabeledSmallBlocksTemp);
BENCHMARK(BM_LabeledSmallBlocksFallbackHeap);
BENCHMARK(BM_DefaultLabelAgainstMalloc);
BENCHMARK(BM_TempLabelAgainstMalloc);
BENCHMARK(BM_TLSFHeapAllocateFree);
BENCHMARK(BM_TLSFHeapReallocate);
