/*
 * Tests an allocator that puts a header, and padding where needed, in front of each block and a
 * guard behind it, and that records live blocks by address in a bitmap. The first tests read the
 * bytes around a block to pin that layout; later ones compare the counters and Contains with their
 * own lists of live blocks. Bitmap nodes count as overhead and go with their last block, so an
 * emptied allocator must report no overhead. The last two tests share one allocator between
 * threads, first by handing blocks over to be freed, then by moving blocks while new ones are
 * made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Utilities/AllocationHeader.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Thread.h"
#include "Runtime/Utilities/VezerDefaultAllocator.h"

namespace
{
    using DefaultAllocator = VezerDefaultAllocator<LowLevelAllocator>;

    // Copies the bytes out instead of casting the pointer, because some fields lie at unaligned
    // addresses, such as the guard one byte after an aligned start.
    template<class T>
    T ReadAt(const void* base, ptrdiff_t offset)
    {
        T value;
        std::memcpy(&value, static_cast<const char*>(base) + offset, sizeof(T));
        return value;
    }
}

TEST(VezerDefaultAllocator, OneByteBlockCarriesHeaderAndGuardAroundIt)
{
    DefaultAllocator allocator("TEST_DEFAULT");
    void* data = allocator.Allocate(1, 16, kMemFile);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 16, 0u);

    // The system block starts 16-byte aligned, so the header needs no padding in front.
    void* raw = static_cast<char*>(data) - sizeof(AllocationHeader);
    // 1 byte + 16 of header + 4 of guard + 15 of worst-case padding.
    EXPECT_EQ(LowLevelAllocator::GetSize(raw), 36u);
    // The size is stored shifted left by one, with bit 0 telling whether there is padding in
    // front. Size 1 without padding therefore reads as 2.
    EXPECT_EQ(ReadAt<uint64_t>(data, -16), 1u << 1);
    EXPECT_EQ(ReadAt<int32_t>(data, -8), kMemFile);
    EXPECT_EQ(ReadAt<uint16_t>(data, -4), allocator.GetAllocatorIdentifier());
    // The last hex digit is the alignment's power of two: 16 is 2 to the 4th.
    EXPECT_EQ(ReadAt<uint16_t>(data, -2), 0xDFA4);
    // The guard starts right after the last data byte, without rounding up.
    EXPECT_EQ(ReadAt<uint32_t>(data, 1), 0xFDFDFDFDu);

    EXPECT_EQ(allocator.GetUsedBytes(), 1u);
    // Used bytes count the one byte asked for, reserved bytes the whole system block.
    EXPECT_EQ(allocator.GetReservedBytes(), AllocationHeader::GetRawSize(1, 16));
    EXPECT_EQ(allocator.GetBlockSize(data), 1u);
    allocator.Deallocate(data);
}

TEST(VezerDefaultAllocator, LargeAlignmentsPadTheFrontAndRecordThePadding)
{
    DefaultAllocator allocator("TEST_DEFAULT");
    for (size_t alignment : {32u, 64u, 256u, 4096u})
    {
        // Collect enough blocks to meet both padded and unpadded system addresses.
        std::vector<void*> blocks;
        bool sawPadding = false;
        for (int i = 0; i < 16; ++i)
        {
            void* data = allocator.Allocate(40, alignment, kMemDefault);
            ASSERT_NE(data, nullptr);
            blocks.push_back(data);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % alignment, 0u) << alignment;
            // The exponent is added to the mark: 32 gives 0xDFA5 and 4096 gives 0xDFAC.
            EXPECT_EQ(ReadAt<uint16_t>(data, -2), 0xDFA0 + __builtin_ctzll(alignment));
            EXPECT_EQ(ReadAt<uint32_t>(data, 40), 0xFDFDFDFDu);

            uint64_t sizeWord = ReadAt<uint64_t>(data, -16);
            // 40 is stored as 80, or as 81 when there is padding in front.
            EXPECT_EQ(sizeWord >> 1, 40u);
            // Without padding there is no length in front of the header, and the bytes before it
            // are not this block's to read.
            if ((sizeWord & 1) == 0)
                continue;
            sawPadding = true;
            // The length of the padding takes the padding's own last 4 bytes, just before the
            // 16-byte header.
            uint32_t padding = ReadAt<uint32_t>(data, -20);
            ASSERT_GT(padding, 0u);
            ASSERT_LT(padding, alignment);
            // Stepping back over header and padding must give the system's address. With alignment
            // 64 and a system address 16 past a multiple of 64, the header alone would end at 32,
            // so 32 bytes of padding put the data at the next multiple.
            const unsigned char* raw = static_cast<const unsigned char*>(data) - 16 - padding;
            EXPECT_EQ(LowLevelAllocator::GetSize(raw), AllocationHeader::GetRawSize(40, alignment));
            // The padding is filled up to the 4 bytes that hold its length.
            for (uint32_t k = 0; k < padding - 4; ++k)
                ASSERT_EQ(raw[k], 0xAA) << k;
        }
        // If no block had needed padding, the checks above would have been skipped and the test
        // would prove nothing.
        EXPECT_TRUE(sawPadding) << alignment;
        for (void* data : blocks)
            allocator.Deallocate(data);
    }
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
}

TEST(VezerDefaultAllocator, ContainsOnlyTheDataPointersOfLiveBlocks)
{
    DefaultAllocator allocator("TEST_DEFAULT");
    DefaultAllocator other("TEST_OTHER");
    char* data = static_cast<char*>(allocator.Allocate(64, 16, kMemDefault));
    void* foreign = other.Allocate(64, 16, kMemDefault);
    int onStack = 0;

    EXPECT_TRUE(allocator.Contains(data));
    EXPECT_FALSE(allocator.Contains(data + 1));
    // Unlike data + 1, this address is aligned as a block's start would be, and it lies inside a
    // live block, but no block begins there.
    EXPECT_FALSE(allocator.Contains(data + 16));
    EXPECT_FALSE(allocator.Contains(foreign));
    EXPECT_FALSE(allocator.Contains(&onStack));
    EXPECT_FALSE(allocator.Contains(nullptr));

    allocator.Deallocate(data);
    // The memory may already be gone, so the answer has to come from the address alone.
    EXPECT_FALSE(allocator.Contains(data));
    other.Deallocate(foreign);
}

TEST(VezerDefaultAllocator, ReallocateKeepsTheBytesWhateverPaddingTheNewRegionNeeds)
{
    DefaultAllocator allocator("TEST_DEFAULT");
    // The pairs of alignments make padding appear, disappear or change its length, so the data can
    // sit at another distance from the start of the region after the move. The sizes cover growth
    // as well as shrinking below the 200 bytes first allocated.
    const struct
    {
        size_t fromAlignment, toAlignment, toSize;
    } cases[] = {{64, 64, 20000}, {16, 256, 5000}, {4096, 16, 100}, {256, 64, 10}, {16, 16, 1 << 20}};
    for (const auto& c : cases)
    {
        unsigned char* data = static_cast<unsigned char*>(allocator.Allocate(200, c.fromAlignment, kMemDefault));
        // Multiples of 7 do not repeat within 200 bytes when cut to a byte, so data moved to a
        // wrong offset shows up.
        for (int i = 0; i < 200; ++i)
            data[i] = static_cast<unsigned char>(i * 7);
        unsigned char* moved = static_cast<unsigned char*>(allocator.Reallocate(data, c.toSize, c.toAlignment, kMemFile));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(moved) % c.toAlignment, 0u);
        // When shrinking, only the bytes that still fit can be compared: 100 in the third case and
        // 10 in the fourth.
        size_t kept = c.toSize < 200 ? c.toSize : 200;
        for (size_t i = 0; i < kept; ++i)
            ASSERT_EQ(moved[i], static_cast<unsigned char>(i * 7)) << c.fromAlignment << " -> " << c.toAlignment;
        // The guard has to be written anew behind the new size.
        EXPECT_EQ(ReadAt<uint32_t>(moved, static_cast<ptrdiff_t>(c.toSize)), 0xFDFDFDFDu);
        // The block was made under another label; the one given to Reallocate replaces it in the
        // header.
        EXPECT_EQ(ReadAt<int32_t>(moved, -8), kMemFile);
        EXPECT_TRUE(allocator.Contains(moved));
        EXPECT_EQ(allocator.GetUsedBytes(), c.toSize);
        allocator.Deallocate(moved);
    }
    // A null block makes this a plain allocation, and even size 0 gives a real block that has to
    // be freed.
    void* fresh = allocator.Reallocate(nullptr, 0, 16, kMemDefault);
    EXPECT_TRUE(allocator.Contains(fresh));
    allocator.Deallocate(fresh);
}

TEST(VezerDefaultAllocator, CountersAndBitmapFollowManyScatteredBlocks)
{
    DefaultAllocator allocator("TEST_DEFAULT");
    // The fixed seed repeats the same steps in each run.
    std::mt19937 random(7);
    std::vector<std::pair<void*, size_t>> live;
    size_t usedBytes = 0, peak = 0;
    for (int step = 0; step < 3000; ++step)
    {
        // Two steps in three allocate, so the list grows to about a thousand live blocks by the
        // end.
        if (live.empty() || random() % 3 != 0)
        {
            // About one size in 16 is drawn from below 300000, the others from below 500. Size 0
            // can occur and still counts as an allocation.
            size_t size = random() % (random() % 16 == 0 ? 300000 : 500);
            // Shifting 16 by 0, 1 or 2 gives alignments of 16, 32 and 64.
            void* data = allocator.Allocate(size, size_t(16) << (random() % 3), kMemDefault);
            ASSERT_NE(data, nullptr);
            live.push_back({data, size});
            usedBytes += size;
            peak = std::max(peak, usedBytes);
        }
        else
        {
            size_t index = random() % live.size();
            allocator.Deallocate(live[index].first);
            // Nothing was allocated since the free, so the address cannot belong to a new block
            // yet.
            EXPECT_FALSE(allocator.Contains(live[index].first));
            usedBytes -= live[index].second;
            // The last entry fills the gap; the order of the list does not matter.
            live[index] = live.back();
            live.pop_back();
        }
    }
    EXPECT_EQ(allocator.GetUsedBytes(), usedBytes);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), peak);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), live.size());
    for (auto& [data, size] : live)
        EXPECT_TRUE(allocator.Contains(data));
    for (auto& [data, size] : live)
        allocator.Deallocate(data);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    // Every bitmap node went with its last block.
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}

TEST(VezerDefaultAllocator, ALeafGoesWithItsLastBlockWhileBlocksOfOtherLeavesComeAndGo)
{
    DefaultAllocator allocator("TEST_DEFAULT");
    // Blocks of 3 KiB until they lie in at least four 64 KiB leaves of the bitmap.
    std::vector<void*> blocks;
    std::vector<uintptr_t> leaves;
    // Dropping the low 16 bits gives the number of the 64 KiB range that holds the address.
    auto leafOf = [](const void* p) { return reinterpret_cast<uintptr_t>(p) >> 16; };
    // The limit of 4096 blocks, about 12 MB, ends the loop even if the addresses never spread over
    // four leaves.
    while (leaves.size() < 4 && blocks.size() < 4096)
    {
        void* data = allocator.Allocate(3000, 16, kMemDefault);
        ASSERT_NE(data, nullptr);
        blocks.push_back(data);
        if (std::find(leaves.begin(), leaves.end(), leafOf(data)) == leaves.end())
            leaves.push_back(leafOf(data));
    }
    ASSERT_GE(leaves.size(), 4u);

    // Free them taking the leaves in turns, so that consecutive frees touch different leaves. Each
    // free gives back the block's own overhead, and more exactly when it was its leaf's last block.
    const size_t blockOverhead = AllocationHeader::GetOverhead(16);
    // Each inner list holds the blocks of the leaf with the same index in leaves.
    std::vector<std::vector<void*>> byLeaf(leaves.size());
    for (void* data : blocks)
        byLeaf[std::find(leaves.begin(), leaves.end(), leafOf(data)) - leaves.begin()].push_back(data);
    std::vector<void*> live = blocks;
    // Round n frees the nth block of each leaf that still has one, so leaves with fewer blocks
    // empty first while the others stay in use.
    for (size_t round = 0; !live.empty(); ++round)
    {
        for (std::vector<void*>& leafBlocks : byLeaf)
        {
            if (round >= leafBlocks.size())
                continue;
            void* data = leafBlocks[round];
            const bool lastOfLeaf = round + 1 == leafBlocks.size();
            const size_t before = allocator.GetOverheadBytes();
            allocator.Deallocate(data);
            // Overhead only falls here, as nothing is allocated in this loop, so the unsigned
            // difference cannot wrap.
            const size_t given = before - allocator.GetOverheadBytes();
            if (lastOfLeaf)
                EXPECT_GT(given, blockOverhead);
            else
                EXPECT_EQ(given, blockOverhead);
            live.erase(std::find(live.begin(), live.end(), data));
            // Checked after each single free, so a leaf removed too early or in place of another
            // shows up at once.
            ASSERT_FALSE(allocator.Contains(data));
            for (void* other : live)
                ASSERT_TRUE(allocator.Contains(other));
        }
    }
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}

namespace
{
    struct SharedAllocatorRun
    {
        DefaultAllocator* allocator;
        // Blocks handed from each thread to the next, which frees them.
        std::atomic<void*> handOver[4][64];
        // The workers only raise this flag; the main thread checks it after joining them.
        std::atomic<bool> failed{false};
    };

    struct SharedAllocatorThread
    {
        SharedAllocatorRun* run;
        int index;
    };

    void* AllocateAndFreeOnSharedAllocator(void* data)
    {
        SharedAllocatorThread* self = static_cast<SharedAllocatorThread*>(data);
        SharedAllocatorRun& run = *self->run;
        // Each thread gets its own seed, so their sequences differ from one another but repeat
        // between runs.
        std::mt19937 random(self->index + 1);
        std::vector<void*> live;
        for (int step = 0; step < 20000; ++step)
        {
            // At 200 live blocks the thread has to free. With none left and a draw for freeing,
            // the step does nothing.
            if (live.size() < 200 && random() % 2 == 0)
            {
                size_t size = random() % 64 == 0 ? 200000 : random() % 400;
                void* block = run.allocator->Allocate(size, 16, kMemFile);
                if (block == nullptr)
                    run.failed = true;
                else
                    live.push_back(block);
            }
            else if (!live.empty())
            {
                size_t at = random() % live.size();
                void* block = live[at];
                live[at] = live.back();
                live.pop_back();
                // Every other block goes to the next thread; whatever that slot held is freed here.
                if (step % 2 == 0)
                    block = run.handOver[(self->index + 1) % 4][random() % 64].exchange(block);
                // The exchange on a slot stores one block and takes out the old one in a single
                // atomic step, so no block can be freed twice. Null means that the slot was still
                // empty.
                if (block != nullptr && !run.allocator->TryDeallocate(block))
                    run.failed = true;
            }
        }
        // Frees what the thread still holds itself; blocks left in the slots are for the main
        // thread.
        for (void* block : live)
            run.allocator->Deallocate(block);
        return nullptr;
    }
}

TEST(VezerDefaultAllocator, ThreadsSharingItKeepEveryCounterExact)
{
    DefaultAllocator allocator("TEST_DEFAULT");
    // Taken before the run, since other code may already have bytes under this label.
    const size_t labelBase = GetUsedBytesOfLabel(kMemFile);
    SharedAllocatorRun run;
    run.allocator = &allocator;
    for (auto& slots : run.handOver)
        for (auto& slot : slots)
            slot = nullptr;
    // Each thread keeps a pointer to its entry, so the array has to live until the joins.
    SharedAllocatorThread selves[4];
    Thread threads[4];
    for (int i = 0; i < 4; ++i)
    {
        selves[i] = {&run, i};
        threads[i].Start(&AllocateAndFreeOnSharedAllocator, &selves[i]);
    }
    for (Thread& t : threads)
        t.Join(false);
    // After the joins no other thread touches the slots, so the blocks left in them can be freed
    // without a race.
    EXPECT_FALSE(run.failed.load());
    for (auto& slots : run.handOver)
        for (auto& slot : slots)
            if (void* block = slot.load())
                allocator.Deallocate(block);

    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetReservedBytes(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0u);
    // Blocks freed on another thread than they were made on leave every label's bytes exact.
    EXPECT_EQ(GetUsedBytesOfLabel(kMemFile), labelBase);
    // Every bitmap node went with its last block.
    EXPECT_EQ(allocator.GetOverheadBytes(), 0u);
}

namespace
{
    // Blocks the main thread made, handed one at a time to a worker that moves each one (growing it
    // tenfold) and frees it, while the main thread goes on allocating blocks of the first size: those
    // land at the places the moves give back.
    struct MovedBlockRun
    {
        DefaultAllocator* allocator;
        // Holds one block on its way to the worker, or null when there is none.
        std::atomic<void*> handed{nullptr};
        // Counts the finished blocks; the main thread waits on it before it hands over the next.
        std::atomic<int> moved{0};
        std::atomic<bool> done{false};
        std::atomic<bool> failed{false};
    };

    constexpr size_t kHandedBlockSize = 4000;

    void* MoveAndFreeHandedBlocks(void* data)
    {
        MovedBlockRun& run = *static_cast<MovedBlockRun*>(data);
        while (!run.done.load(std::memory_order_acquire))
        {
            // Taking the block and leaving null behind is one step, so each block is handled once.
            // The acquire pairs with the main thread's release store and makes what was written to
            // the block before visible here.
            void* block = run.handed.exchange(nullptr, std::memory_order_acq_rel);
            if (block == nullptr)
                continue;
            void* grown = run.allocator->Reallocate(block, 10 * kHandedBlockSize, 16, kMemFile);
            if (grown == nullptr || !run.allocator->TryDeallocate(grown))
                run.failed = true;
            // Raised only after the free, so the main thread knows that the allocator is done with
            // the block. It is raised after a failure too, or the main thread would wait for ever.
            run.moved.fetch_add(1, std::memory_order_acq_rel);
        }
        return nullptr;
    }
}

TEST(VezerDefaultAllocator, ABlockMovedOnAWorkerLeavesItsOldPlaceToABlockMadeThereMeanwhile)
{
    DefaultAllocator allocator("TEST_DEFAULT");
    MovedBlockRun run;
    run.allocator = &allocator;
    Thread worker;
    worker.Start(&MoveAndFreeHandedBlocks, &run);

    std::mt19937 random(7);
    int lost = 0;
    void* next = allocator.Allocate(kHandedBlockSize, 16, kMemFile);
    for (int handed = 0; handed < 40000 && lost == 0; ++handed)
    {
        // From here on the block belongs to the worker, and the main thread must not use it again.
        run.handed.store(next, std::memory_order_release);
        // A varying pause, so that the next allocation meets the worker's move at every point.
        for (volatile unsigned spin = random() % 2048; spin != 0; spin = spin - 1)
        {
        }
        // Made while the move may be under way, so it can land on the address being given back. If
        // the move cleared its bitmap bit only after releasing the old region, it would wipe out
        // the bit of this new block.
        next = allocator.Allocate(kHandedBlockSize, 16, kMemFile);
        // Round 0 waits until the count is 1, round 1 until it is 2, so at most one block is on
        // its way at a time.
        while (run.moved.load(std::memory_order_acquire) <= handed)
        {
        }
        // The move is over: the block made meanwhile must still be known as this allocator's.
        if (!allocator.Contains(next))
            ++lost;
    }
    // Each block handed over has been counted by now, so the worker has nothing left to do when it
    // sees this.
    run.done = true;
    worker.Join(false);
    EXPECT_EQ(lost, 0) << "a block made where a moved block had been was lost from the bitmap";
    EXPECT_FALSE(run.failed.load());
    // The last block was never handed over and is still live. It is freed here only if the
    // allocator still knows it.
    if (lost == 0)
        allocator.Deallocate(next);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
}
