// The core's allocators: the chained arena's fit test and blocks, the in-place bump allocator's
// bound, the labelled allocator's memory, and the record construction helpers.
#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Animation/Core/CountingAllocator.h"
#include "Runtime/Animation/Core/DadarirAllocator.h"
#include "Runtime/Animation/Core/InPlaceAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"

using dadarir::memory::ChainedAllocator;

namespace
{
// Tells whether the bytes from p to p + size lie wholly in the block's data; ending exactly at the
// data's end still counts as inside.
bool InsideData(const ChainedAllocator::Block* block, const void* p, size_t size)
{
    const char* at = static_cast<const char*>(p);
    return at >= block->dataStart && at + size <= block->dataStart + block->dataSize;
}
} // namespace

TEST(ChainedAllocator, FitTestCountsTheWorstAlignmentGap)
{
    struct Case
    {
        size_t size;
        bool fitsFirstBlock;
    };
    // The test adds the largest possible gap, alignment - 1, to the size: 85 + 15 = 100 fits in
    // the block of 100, 86 + 15 = 101 does not. That holds even if the actual gap would be
    // smaller.
    for (const Case c : {Case{85, true}, Case{86, false}})
    {
        ChainedAllocator allocator(4096);
        allocator.AddBlock(100);
        ASSERT_NE(allocator.FirstBlock(), nullptr);
        EXPECT_EQ(allocator.FirstBlock()->dataSize, 100u) << "the first block gets exactly the size asked";
        void* p = allocator.Allocate(c.size, 16);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        EXPECT_EQ(allocator.CurrentBlock() == allocator.FirstBlock(), c.fitsFirstBlock) << c.size;
        if (!c.fitsFirstBlock)
        {
            EXPECT_EQ(allocator.CurrentBlock()->dataSize, 4096u) << "an overflow starts a default block";
            EXPECT_EQ(allocator.FirstBlock()->next, allocator.CurrentBlock());
        }
        EXPECT_TRUE(InsideData(allocator.CurrentBlock(), p, c.size));
        allocator.ReleaseAll();
    }
}

TEST(ChainedAllocator, ALeastAlignmentRaisesEveryRequestAndBlocksKeepTheirLabel)
{
    // Both labels are measured before the allocator takes its first block, since memory already in
    // use by others counts under them too.
    const size_t animation = GetUsedBytesOfLabel(kMemAnimation);
    const size_t before = GetUsedBytesOfLabel(kMemAudio);
    ChainedAllocator allocator(256, kMemAudio, 16);
    // The four requests ask for alignments from 1 to 8 but each gets 16. At offsets 0, 16 and 32
    // lie a, b and c; c ends at 52, so d goes to 64, which is c + 32.
    char* a = static_cast<char*>(allocator.Allocate(4, 1));
    char* b = static_cast<char*>(allocator.Allocate(4, 4));
    char* c = static_cast<char*>(allocator.Allocate(20, 8));
    char* d = static_cast<char*>(allocator.Allocate(1, 1));
    ASSERT_NE(a, nullptr);
    for (const char* p : {a, b, c, d})
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(b, a + 16) << "small requests still follow one another closely";
    EXPECT_EQ(c, b + 16);
    EXPECT_EQ(d, c + 32);
    // At least, not exactly, because a block may cost more than its data bytes. After ReleaseAll
    // the count must be back to the very number measured before.
    EXPECT_GE(GetUsedBytesOfLabel(kMemAudio), before + 256);
    EXPECT_EQ(GetUsedBytesOfLabel(kMemAnimation), animation);
    allocator.ReleaseAll();
    EXPECT_EQ(GetUsedBytesOfLabel(kMemAudio), before);
}

TEST(ChainedAllocator, BlocksByDefaultSizeOrRequestAndReleaseAll)
{
    const size_t before = GetUsedBytesOfLabel(kMemAnimation);
    ChainedAllocator allocator(256);
    allocator.ReleaseAll(); // an empty chain: nothing to do
    // A request of 0 bytes still starts the chain and returns the data's start, but uses up
    // nothing: the next request, a, gets the same address.
    void* first = allocator.Allocate(0, 4);
    ASSERT_NE(allocator.FirstBlock(), nullptr);
    EXPECT_EQ(first, allocator.FirstBlock()->dataStart);
    EXPECT_EQ(allocator.FirstBlock()->dataSize, 256u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(allocator.FirstBlock()->dataStart) % 16, 0u);

    // Consecutive requests fill the block in order, each at its alignment.
    char* a = static_cast<char*>(allocator.Allocate(10, 4));
    // The 10 bytes at a end at offset 10, so the next address at a multiple of 16 is offset 16.
    char* b = static_cast<char*>(allocator.Allocate(4, 16));
    EXPECT_EQ(a, static_cast<char*>(first));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
    EXPECT_GT(b, a + 9);

    // 1000 is above the default of 256, so the new block has just the 1000 bytes, with none added
    // for the alignment gap the fit test counts. The request must still lie inside it.
    void* big = allocator.Allocate(1000, 16);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(allocator.CurrentBlock()->dataSize, 1000u) << "a request above the default size gets its own size";
    EXPECT_TRUE(InsideData(allocator.CurrentBlock(), big, 1000));
    EXPECT_GE(GetUsedBytesOfLabel(kMemAnimation), before + 256 + 1000);

    allocator.AddBlock(0);
    EXPECT_EQ(allocator.CurrentBlock()->dataSize, 1000u) << "a block of 0 adds nothing";
    // The least size holds for blocks added to a chain that has one already; a first block may be
    // smaller, as the 100 bytes in the fit test are.
    allocator.AddBlock(10);
    EXPECT_EQ(allocator.CurrentBlock()->dataSize, 256u) << "a later block is at least the default size";

    allocator.ReleaseAll();
    EXPECT_EQ(allocator.FirstBlock(), nullptr);
    EXPECT_EQ(allocator.CurrentBlock(), nullptr);
    EXPECT_EQ(GetUsedBytesOfLabel(kMemAnimation), before);
    // ReleaseAll empties the allocator but does not end its use: the next request starts again
    // with a block of the default size.
    EXPECT_NE(allocator.Allocate(8, 4), nullptr) << "allocation starts a new chain";
    EXPECT_EQ(allocator.FirstBlock()->dataSize, 256u);
    allocator.ReleaseAll();
}

TEST(InPlaceAllocator, ServesInsideItsBlockAndNeverGrows)
{
    alignas(16) char block[80];
    dadarir::memory::InPlaceAllocator allocator(block, 64);
    // The whole 64 bytes can be taken in one request. After that even one byte is refused, though
    // the array behind has 80, because the bound is the size given.
    EXPECT_EQ(allocator.Allocate(64, 16), block);
    EXPECT_EQ(allocator.Allocate(1, 1), nullptr);

    // The range runs from byte 4 to byte 44 of the array. The first request skips 12 bytes to
    // reach 16 and ends at 24; 21 more would end at 45 and are refused, 20 end at 44 exactly.
    dadarir::memory::InPlaceAllocator second(block + 4, 40);
    EXPECT_EQ(second.Allocate(8, 16), block + 16) << "aligned inside the block";
    EXPECT_EQ(second.Allocate(21, 4), nullptr) << "a refusal changes nothing";
    EXPECT_EQ(second.Allocate(20, 4), block + 24);
    // The alignment gap counts as used: 12 + 8 + 20 = 40.
    EXPECT_EQ(second.Used(), 40u);
}

TEST(DadarirAllocator, AllocatesUnderItsLabelAtTheAlignment)
{
    dadarir::memory::DadarirAllocator allocator(kMemAnimation);
    const size_t before = GetUsedBytesOfLabel(kMemAnimation);
    void* p = allocator.Allocate(100, 64);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    EXPECT_GE(GetUsedBytesOfLabel(kMemAnimation), before + 100);
    allocator.Deallocate(p);
    // Freeing null must do nothing, and the count after it shows that it did not.
    allocator.Deallocate(nullptr);
    EXPECT_EQ(GetUsedBytesOfLabel(kMemAnimation), before);
}

TEST(ConstantRecordConstruction, ArraysOfCountZeroAreNullAndRecordsAreAnnounced)
{
    struct Record
    {
        int32_t value = -1;
        float weight = 0.25f;
    };
    CountingAllocator allocator;
    // A count of 0 gives null without asking the allocator at all, so both counters stay at 0.
    // Code that walks such an array must go by the count.
    EXPECT_EQ(dadarir::ConstructArray<Record>(allocator, 0), nullptr);
    EXPECT_EQ(dadarir::AllocateFloatArray(allocator, 0, 4), nullptr);
    EXPECT_EQ(allocator.allocations, 0);
    EXPECT_EQ(allocator.notices, 0);

    Record* records = dadarir::ConstructArray<Record>(allocator, 3, 16);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(records) % 16, 0u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(records[i].value, -1) << "each element default-constructed";
    Record* one = dadarir::Construct<Record>(allocator);
    EXPECT_EQ(one->weight, 0.25f);
    // The array of three is one allocation and one notice, not three; the single record is the
    // second.
    EXPECT_EQ(allocator.allocations, 2);
    EXPECT_EQ(allocator.notices, 2);
    // The text is compared letter by letter, so it has to match the helper's spelling as it
    // stands.
    EXPECT_STREQ(allocator.lastTypeName, "unknow");
    dadarir::Destroy(allocator, records);
    dadarir::Destroy(allocator, one);
    // Null carries no type to deduce, so the record type is given by hand; destroying null does
    // nothing.
    dadarir::Destroy<Record>(allocator, nullptr);
}
