/*
 * Exercises TLSFHeap over caller-supplied memory: creation limits, alignment, merging of freed
 * blocks, exhaustion, resizing and a long random run. Most tests share a fixture that builds a
 * heap over a 64 KiB area and records the size of its single initial block as the capacity. They
 * observe the heap through WalkAll, which lists its blocks, and through CheckIntegrity. The
 * fixture checks integrity once more before destroying the heap, so damage left by a test body
 * still fails that test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "External/TLSF/TLSFHeap.h"

namespace
{
    struct WalkedBlock
    {
        void* block;
        size_t size;
        bool used;
    };

    // The callback captures nothing and reaches the result vector through the user pointer, so
    // each visited block is appended in walk order.
    std::vector<WalkedBlock> WalkAll(const TLSFHeap* heap)
    {
        std::vector<WalkedBlock> blocks;
        heap->Walk([](void* block, size_t size, bool used, void* user) {
            static_cast<std::vector<WalkedBlock>*>(user)->push_back({block, size, used});
        }, &blocks);
        return blocks;
    }

    class TLSFHeapTest : public testing::Test
    {
    protected:
        static constexpr size_t kAreaSize = 64 * 1024;

        void SetUp() override
        {
            // 65536 / 16 gives 4096 chunks; Chunk's alignment gives Create a 16-byte aligned
            // start.
            m_Area.assign(kAreaSize / 16, {});
            m_Heap = TLSFHeap::Create(m_Area.data(), kAreaSize);
            ASSERT_NE(m_Heap, nullptr);
            // A fresh heap walks as one free block, so the first entry's size is the largest
            // request the area can serve.
            m_Capacity = WalkAll(m_Heap).front().size;
        }
        void TearDown() override
        {
            EXPECT_TRUE(m_Heap->CheckIntegrity());
            m_Heap->Destroy();
        }

        struct alignas(16) Chunk
        {
            unsigned char bytes[16];
        };
        std::vector<Chunk> m_Area;
        TLSFHeap* m_Heap = nullptr;
        size_t m_Capacity = 0;
    };
}

TEST(TLSFHeapCreate, RefusesAreasOutsideItsRangeAndMisalignedMemory)
{
    // The 16-byte alignment makes area + 8 certain to be misaligned, so that refusal tests
    // alignment and not size.
    alignas(16) static unsigned char area[8192];
    const size_t minimum = TLSFHeap::GetMinAreaSize();
    ASSERT_LT(minimum, sizeof(area));
    EXPECT_EQ(TLSFHeap::Create(area, minimum - 1), nullptr);
    EXPECT_EQ(TLSFHeap::Create(area + 8, minimum), nullptr);
    EXPECT_EQ(TLSFHeap::Create(area, TLSFHeap::GetMaxAreaSize() + 1), nullptr);

    TLSFHeap* smallest = TLSFHeap::Create(area, minimum);
    ASSERT_NE(smallest, nullptr);
    // An area of the minimum size has room for one 16-byte block; the second request must return
    // null.
    void* only = smallest->Allocate(16);
    EXPECT_NE(only, nullptr);
    EXPECT_EQ(smallest->Allocate(16), nullptr);
    smallest->Free(only);
    EXPECT_TRUE(smallest->CheckIntegrity());
}

TEST_F(TLSFHeapTest, StartsAsOneFreeBlockAndHandsOutAlignedBlocksOfAtLeastTheSizeAsked)
{
    auto blocks = WalkAll(m_Heap);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_FALSE(blocks[0].used);

    // The sizes sit on and around multiples of 16. Blocks stay allocated, so each request is
    // served beside live ones.
    for (size_t size : {1u, 15u, 16u, 17u, 255u, 256u, 1000u, 4097u})
    {
        void* block = m_Heap->Allocate(size);
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        EXPECT_GE(TLSFHeap::GetBlockSize(block), size);
        std::memset(block, 0x5A, size);
        EXPECT_TRUE(m_Heap->CheckIntegrity());
    }
}

TEST_F(TLSFHeapTest, FreedNeighboursMergeBackIntoOneBlockInAnyOrder)
{
    // The orders cover merging upwards, downwards and, in {0, 2, 1}, a middle block freed last
    // between two free neighbours.
    const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 0, 2}};
    for (const auto& order : orders)
    {
        void* blocks[3] = {m_Heap->Allocate(100), m_Heap->Allocate(200), m_Heap->Allocate(300)};
        for (void* block : blocks)
            ASSERT_NE(block, nullptr);
        for (int index : order)
        {
            m_Heap->Free(blocks[index]);
            ASSERT_TRUE(m_Heap->CheckIntegrity());
        }
        auto walked = WalkAll(m_Heap);
        ASSERT_EQ(walked.size(), 1u) << order[0] << order[1] << order[2];
        EXPECT_FALSE(walked[0].used);
        // Equality with the initial size shows that the space spent on splitting comes back too.
        EXPECT_EQ(walked[0].size, m_Capacity);
    }
}

TEST_F(TLSFHeapTest, ServesTheWholeAreaAndFailsWhenNothingFits)
{
    void* all = m_Heap->Allocate(m_Capacity);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(m_Heap->Allocate(16), nullptr);
    m_Heap->Free(all);
    EXPECT_EQ(m_Heap->Allocate(m_Capacity + 1), nullptr);
    // The assignment inside the macro replaces the freed pointer, so the next Free releases this
    // new block.
    EXPECT_NE(all = m_Heap->Allocate(m_Capacity / 2), nullptr);
    m_Heap->Free(all);
}

TEST_F(TLSFHeapTest, ReallocateGrowsInPlaceIntoAFreeNeighbourAndMovesOtherwise)
{
    unsigned char* a = static_cast<unsigned char*>(m_Heap->Allocate(64));
    for (int i = 0; i < 64; ++i)
        a[i] = static_cast<unsigned char>(i);

    // The rest of the area follows a, so it grows where it is.
    EXPECT_EQ(m_Heap->Reallocate(a, 1000), a);
    void* b = m_Heap->Allocate(64);
    ASSERT_NE(b, nullptr);

    // Now b sits right above a: growing a further must move it and keep its bytes.
    unsigned char* moved = static_cast<unsigned char*>(m_Heap->Reallocate(a, 3000));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(moved[i], i);

    // Shrinking stays in place and returns the tail.
    EXPECT_EQ(m_Heap->Reallocate(moved, 32), moved);
    EXPECT_EQ(moved[31], 31);

    // A request larger than the area fails and leaves the block alone.
    EXPECT_EQ(m_Heap->Reallocate(b, m_Capacity * 2), nullptr);
    EXPECT_NE(m_Heap->Reallocate(nullptr, 16), nullptr);
    m_Heap->Free(moved);
    m_Heap->Free(b);
}

TEST_F(TLSFHeapTest, RandomOperationsKeepContentsAndStructure)
{
    std::mt19937 random(1234);
    // Maps each live block to its requested size and the byte that fills it.
    std::map<unsigned char*, std::pair<size_t, unsigned char>> live;
    auto fill = [](unsigned char* block, size_t size, unsigned char value) { std::memset(block, value, size); };
    auto intact = [](unsigned char* block, size_t size, unsigned char value) {
        for (size_t i = 0; i < size; ++i)
            if (block[i] != value)
                return false;
        return true;
    };

    for (int step = 0; step < 4000; ++step)
    {
        if (step % 100 == 0)
        {
            ASSERT_TRUE(m_Heap->CheckIntegrity()) << step;
        }
        int action = static_cast<int>(random() % 3);
        // Sizes are 1 to 300, but about one time in eight the range widens to 6000.
        size_t size = 1 + random() % (random() % 8 == 0 ? 6000 : 300);
        unsigned char value = static_cast<unsigned char>(step);
        // With nothing live, any action becomes an allocation, so the other branch always has a
        // block to pick.
        if (action == 0 || live.empty())
        {
            if (unsigned char* block = static_cast<unsigned char*>(m_Heap->Allocate(size)))
            {
                fill(block, size, value);
                live[block] = {size, value};
            }
        }
        else
        {
            auto it = live.begin();
            std::advance(it, random() % live.size());
            // The binding copies the map entry, so block and entry stay usable after the erase
            // below.
            auto [block, entry] = *it;
            ASSERT_TRUE(intact(block, entry.first, entry.second));
            live.erase(it);
            if (action == 1)
            {
                m_Heap->Free(block);
                continue;
            }
            unsigned char* moved = static_cast<unsigned char*>(m_Heap->Reallocate(block, size));
            // A failed resize leaves the old block in place, so it returns to the map with its old
            // size and fill.
            if (moved == nullptr)
            {
                live[block] = entry;
                continue;
            }
            // Only the shorter length must survive: 300 bytes cut to 40, or 40 grown to 300, both
            // check 40.
            ASSERT_TRUE(intact(moved, std::min(size, entry.first), entry.second));
            fill(moved, size, value);
            live[moved] = {size, value};
        }
    }
    ASSERT_TRUE(m_Heap->CheckIntegrity());

    size_t usedBlocks = 0;
    for (const WalkedBlock& block : WalkAll(m_Heap))
        usedBlocks += block.used ? 1 : 0;
    // Agreement with the map shows that no block was lost or left marked used.
    EXPECT_EQ(usedBlocks, live.size());
    for (auto& [block, entry] : live)
        m_Heap->Free(block);
    // Once everything is freed, merging must leave a single block again.
    EXPECT_EQ(WalkAll(m_Heap).size(), 1u);
}
