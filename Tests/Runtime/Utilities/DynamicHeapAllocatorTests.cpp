/*
 * Exercises a pool-based heap through its public calls and checks its counters after each stage.
 * Requests below a quarter of the pool size are carved out of shared pools, while larger ones
 * become allocations of their own, and the tests walk both paths as well as moves between them.
 * Most tests use the fixture's fresh heap of 64 KiB pools; the one about many pools builds its own
 * heap with a size split. Tests that free their blocks finish by expecting no pools or no reserved
 * bytes, so a leaked block shows up as a pool that stays.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Utilities/DynamicHeapAllocator.h"
#include "Runtime/Utilities/LowLevelAllocator.h"

namespace
{
    using Heap = DynamicHeapAllocator<LowLevelAllocator>;
    // 65536 bytes, which puts the border to large allocations at 16384. The block sizes used below
    // are chosen around these two numbers, so changing the pool size changes which path they take.
    constexpr size_t kPoolSize = 64 * 1024;

    class DynamicHeapAllocatorTest : public testing::Test
    {
    protected:
        // Built anew for each test, so pool counts and the peak start at zero. The second argument
        // is zero here and 2048 in the test that wants small and big blocks kept in separate
        // pools.
        Heap m_Heap{kPoolSize, 0, Heap::kLockEveryOperation, "TEST_HEAP"};
    };
}

TEST_F(DynamicHeapAllocatorTest, FreeingTheLastBlockOfAPoolReleasesThePool)
{
    void* a = m_Heap.Allocate(100, 16, kMemDefault);
    void* b = m_Heap.Allocate(3000, 64, kMemDefault);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 64, 0u);
    EXPECT_EQ(m_Heap.GetPoolCount(), 1u);
    EXPECT_EQ(m_Heap.GetReservedBytes(), kPoolSize);
    // Used bytes count what was asked for, 100 + 3000, without headers, rounding or the padding
    // for the 64-byte alignment. Reserved bytes count the whole pool instead.
    EXPECT_EQ(m_Heap.GetUsedBytes(), 3100u);

    m_Heap.Deallocate(a);
    // Block b still lives in the pool, so freeing a alone must not release it.
    EXPECT_EQ(m_Heap.GetPoolCount(), 1u);
    m_Heap.Deallocate(b);
    EXPECT_EQ(m_Heap.GetPoolCount(), 0u);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
    EXPECT_EQ(m_Heap.GetUsedBytes(), 0u);
    // The peak is a high-water mark: it stays at 3100 although nothing is in use any more.
    EXPECT_EQ(m_Heap.GetPeakUsedBytes(), 3100u);
}

TEST_F(DynamicHeapAllocatorTest, RequestsOfAQuarterPoolOrMoreBecomeLargeAllocations)
{
    // The border itself belongs to the large side: 16383 bytes still go into a pool, 16384 do not,
    // and 196608 would not fit into a pool at all.
    const struct
    {
        size_t size;
        bool large;
    } cases[] = {{kPoolSize / 4 - 1, false}, {kPoolSize / 4, true}, {kPoolSize * 3, true}};
    for (const auto& c : cases)
    {
        char* data = static_cast<char*>(m_Heap.Allocate(c.size, 16, kMemDefault));
        ASSERT_NE(data, nullptr);
        // Touching the full size proves that the memory is really there, and would damage
        // neighbouring bookkeeping if the block were too short.
        std::memset(data, 1, c.size);
        EXPECT_EQ(m_Heap.GetLargeAllocationCount(), c.large ? 1u : 0u) << c.size;
        EXPECT_EQ(m_Heap.GetPoolCount(), c.large ? 0u : 1u) << c.size;
        // A large allocation adds its size to the reserved bytes, a pool the pool's size.
        EXPECT_EQ(m_Heap.GetReservedBytes(), c.large ? c.size : kPoolSize) << c.size;
        EXPECT_TRUE(m_Heap.Contains(data));
        // A pool holds every address inside it; a large block only its data pointer.
        EXPECT_EQ(m_Heap.Contains(data + 1), !c.large);
        // Each case ends with an empty heap, which the counts expected by the next case depend on.
        m_Heap.Deallocate(data);
        EXPECT_FALSE(m_Heap.Contains(data));
        EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
    }
}

TEST_F(DynamicHeapAllocatorTest, FullPoolsAreJoinedByNewOnesAndEachIsReleasedWhenEmpty)
{
    std::vector<void*> blocks;
    // Stops with the first block of the third pool. At 8064 bytes a block, at most 8 fit into
    // 65536 (8 * 8064 = 64512), so two pools are full and the third has just begun.
    while (m_Heap.GetPoolCount() < 3)
        blocks.push_back(m_Heap.Allocate(8000, 16, kMemDefault));
    EXPECT_EQ(m_Heap.GetReservedBytes(), 3 * kPoolSize);
    EXPECT_TRUE(m_Heap.CheckIntegrity());

    size_t histogram[20];
    m_Heap.CountFreeBlocksBySize(histogram, 20);
    // Cleared between the two calls so that no count of free blocks can enter the sum below.
    std::memset(histogram, 0, sizeof(histogram));
    m_Heap.CountUsedBlocksBySize(histogram, 20);
    size_t used = 0;
    for (size_t count : histogram)
        used += count;
    EXPECT_EQ(used, blocks.size());
    // Bucket 12 covers 4096 up to 8191, since 2^12 <= 8064 < 2^13.
    EXPECT_EQ(histogram[12], blocks.size()); // 8000 bytes with their header round up to 8064

    for (void* block : blocks)
        m_Heap.Deallocate(block);
    EXPECT_EQ(m_Heap.GetPoolCount(), 0u);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
}

// Many pools of both lists, released and made again while blocks of the others live: every free,
// Contains and size question finds the block's own pool, and nothing outside a pool is claimed.
TEST_F(DynamicHeapAllocatorTest, BlocksFindTheirPoolAmongManyPoolsAsPoolsComeAndGo)
{
    // The split at 2048 lies between the two size ranges drawn below, 1000 to 1899 and 3000 to
    // 6999, so both pool lists fill up.
    Heap split{kPoolSize, 2048, 0, "TEST_SPLIT_HEAP"};
    std::vector<std::pair<void*, size_t>> blocks;
    uint32_t seed = 3;
    // A small generator with a fixed start, so each run makes the same sequence. The shift drops
    // the low bits, which repeat quickly in such a generator: the lowest one merely alternates,
    // and next() % 2 would follow it.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 4; ++round)
    {
        // The targets are 12, 18, 24 and 30 pools, so each round has to open new pools beside
        // those that survived the last one.
        while (split.GetPoolCount() < size_t(12 + 6 * round))
        {
            const size_t size = next() % 2 == 0 ? 1000 + next() % 900 : 3000 + next() % 4000;
            void* block = split.Allocate(size, 16, kMemDefault);
            ASSERT_NE(block, nullptr);
            std::memset(block, 0xA5, size);
            blocks.push_back({block, size});
        }
        // Free every other block in a shuffled order: whole pools empty and are released.
        for (size_t i = blocks.size(); i > 1; --i)
            std::swap(blocks[i - 1], blocks[next() % i]);
        // After the shuffle the second half is a random choice of blocks. With 101 blocks, 50 stay
        // and 51 are freed.
        const size_t keep = blocks.size() / 2;
        for (size_t i = keep; i < blocks.size(); ++i)
        {
            ASSERT_TRUE(split.Contains(blocks[i].first));
            // The size reported is the one requested, not the rounded size of the block, so the
            // stored pair can be compared directly.
            ASSERT_EQ(split.GetBlockSize(blocks[i].first), blocks[i].second);
            split.Deallocate(blocks[i].first);
        }
        blocks.resize(keep);
        // The survivors are asked again because releasing pools changes the set that lookups
        // search; a stale entry would show here.
        for (const auto& [block, size] : blocks)
        {
            ASSERT_TRUE(split.Contains(block));
            ASSERT_EQ(split.GetBlockSize(block), size);
        }
        int outside = 0;
        EXPECT_FALSE(split.Contains(&outside));
        EXPECT_TRUE(split.CheckIntegrity());
    }
    // TryDeallocate reports whether the heap owned the pointer, so each remaining block must still
    // be found as the pools disappear.
    for (const auto& block : blocks)
        EXPECT_TRUE(split.TryDeallocate(block.first));
    EXPECT_EQ(split.GetPoolCount(), 0u);
    EXPECT_EQ(split.GetReservedBytes(), 0u);
}

// A full pool refuses a request and is not asked again for one as large, until a block of it is
// freed: then the hole it leaves serves the next request that the front pool cannot.
TEST_F(DynamicHeapAllocatorTest, APoolThatRefusedARequestServesAgainOnceABlockOfItIsFreed)
{
    std::vector<void*> first;
    while (m_Heap.GetPoolCount() < 2)
        first.push_back(m_Heap.Allocate(8000, 16, kMemDefault));
    // Moving this block over leaves in first exactly the blocks of the first pool, and its size is
    // then the number of blocks a pool holds.
    std::vector<void*> later = {first.back()}; // the block that opened the second pool
    first.pop_back();
    const size_t perPool = first.size();
    // With three or more blocks, first[1] has a used neighbour on both sides, so freeing it leaves
    // a hole for one block of this size and no more.
    ASSERT_GE(perPool, 3u);
    while (m_Heap.GetPoolCount() < 3)
        later.push_back(m_Heap.Allocate(8000, 16, kMemDefault));

    // With 8 blocks to a pool, the third pool already holds one, so 7 of the next 8 requests fill
    // it and the eighth must land in this hole.
    m_Heap.Deallocate(first[1]);
    // The third pool takes as many as the first held; the next request goes to the first's hole.
    for (size_t i = 0; i < perPool; ++i)
        later.push_back(m_Heap.Allocate(8000, 16, kMemDefault));
    EXPECT_EQ(m_Heap.GetPoolCount(), 3u);
    // Now all three pools are full again, hole included, so one more request has to open a fourth.
    later.push_back(m_Heap.Allocate(8000, 16, kMemDefault));
    EXPECT_EQ(m_Heap.GetPoolCount(), 4u);
    EXPECT_TRUE(m_Heap.CheckIntegrity());

    // This pointer was already freed above; leaving it in the list would free it twice.
    first.erase(first.begin() + 1);
    for (void* block : first)
        m_Heap.Deallocate(block);
    for (void* block : later)
        m_Heap.Deallocate(block);
    EXPECT_EQ(m_Heap.GetPoolCount(), 0u);
}

TEST_F(DynamicHeapAllocatorTest, ReallocateKeepsBytesWithinAPoolAndAcrossTheLargePath)
{
    // The border is 16384, so the steps go from pool to pool (100, 5000), pool to large (40000),
    // large to large (200000), large to pool (60) and within pools again (1).
    const size_t sizes[] = {100, 5000, 40000, 200000, 60, 1};
    unsigned char* data = static_cast<unsigned char*>(m_Heap.Allocate(50, 32, kMemDefault));
    for (int i = 0; i < 50; ++i)
        data[i] = static_cast<unsigned char>(i + 1);
    size_t size = 50;
    for (size_t next : sizes)
    {
        data = static_cast<unsigned char*>(m_Heap.Reallocate(data, next, 32, kMemFile));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 32, 0u);
        // Only bytes that existed before and still fit can be compared: 50 for most steps, but 1
        // when shrinking from 60 to 1.
        for (size_t i = 0; i < std::min<size_t>({size, next, 50}); ++i)
            ASSERT_EQ(data[i], i + 1) << next;
        EXPECT_EQ(m_Heap.GetBlockSize(data), next);
        // One block is live throughout, so a move that forgot to release the old block would leave
        // its size in this count.
        EXPECT_EQ(m_Heap.GetUsedBytes(), next);
        size = next;
    }
    EXPECT_TRUE(m_Heap.CheckIntegrity());
    m_Heap.Deallocate(data);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
    EXPECT_EQ(m_Heap.GetNumberOfAllocations(), 0u);
}

TEST_F(DynamicHeapAllocatorTest, FreeingAnUnknownPointerLogsAndChangesNothing)
{
    void* kept = m_Heap.Allocate(100, 16, kMemDefault);
    alignas(16) char elsewhere[64] = {};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The pointer lies 32 bytes into the array, so a look at what stands in front of it stays
    // inside the array.
    m_Heap.Deallocate(elsewhere + 32);
    // Both streams are joined, so the test holds whichever of them the message goes to.
    std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Could not find reallocpointer in LargeAllocationlist"), std::string::npos) << printed;
    EXPECT_EQ(m_Heap.GetUsedBytes(), 100u);
    EXPECT_TRUE(m_Heap.Contains(kept));
    m_Heap.Deallocate(kept);
}

TEST_F(DynamicHeapAllocatorTest, RandomOperationsMatchAReferenceModel)
{
    std::mt19937 random(99);
    // Maps each live address to its size and fill byte. A heap that handed out an address still in
    // use would overwrite an entry here, and the counts at the end would disagree.
    std::map<unsigned char*, std::pair<size_t, unsigned char>> live;
    size_t usedBytes = 0;
    for (int step = 0; step < 5000; ++step)
    {
        // About one size in twenty is drawn from 0 to 29999 and so may cross the border to large
        // allocations at 16384. Zero can come up too, and even then a non-null pointer is
        // expected.
        size_t size = random() % (random() % 20 == 0 ? 30000 : 700);
        size_t alignment = size_t(16) << (random() % 3);
        unsigned char value = static_cast<unsigned char>(step);
        // 0 allocates, 1 frees and 2 reallocates. An empty model forces an allocation, because
        // there is no block to pick and the modulo below would divide by zero.
        int action = live.empty() ? 0 : static_cast<int>(random() % 3);
        if (action == 0)
        {
            unsigned char* data = static_cast<unsigned char*>(m_Heap.Allocate(size, alignment, kMemDefault));
            ASSERT_NE(data, nullptr);
            std::memset(data, value, size);
            live[data] = {size, value};
            usedBytes += size;
            continue;
        }
        auto it = live.begin();
        std::advance(it, random() % live.size());
        // The entry is copied, not referenced, so data and entry stay usable after the erase
        // below.
        auto [data, entry] = *it;
        // Checking the old bytes just before the block is freed or moved reveals a write by any
        // operation since it was filled.
        for (size_t i = 0; i < entry.first; ++i)
            ASSERT_EQ(data[i], entry.second);
        live.erase(it);
        usedBytes -= entry.first;
        if (action == 1)
        {
            m_Heap.Deallocate(data);
            continue;
        }
        unsigned char* moved = static_cast<unsigned char*>(m_Heap.Reallocate(data, size, alignment, kMemDefault));
        ASSERT_NE(moved, nullptr);
        for (size_t i = 0; i < std::min(size, entry.first); ++i)
            ASSERT_EQ(moved[i], entry.second);
        std::memset(moved, value, size);
        live[moved] = {size, value};
        usedBytes += size;
    }
    EXPECT_TRUE(m_Heap.CheckIntegrity());
    EXPECT_EQ(m_Heap.GetUsedBytes(), usedBytes);
    EXPECT_EQ(m_Heap.GetNumberOfAllocations(), live.size());
    for (auto& [data, entry] : live)
        m_Heap.Deallocate(data);
    EXPECT_EQ(m_Heap.GetPoolCount(), 0u);
    EXPECT_EQ(m_Heap.GetReservedBytes(), 0u);
}
