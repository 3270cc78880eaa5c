/*
 * Checks that an allocator can tell its own blocks from those of other heaps by looking at the
 * pointer. It allocates from four allocators and from malloc, questions ownership and sizes, then
 * grows its blocks and returns each block to where it came from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Utilities/DynamicHeapAllocator.h"
#include "Runtime/Utilities/IphoneNewLabelAllocator.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/StackAllocator.h"
#include "Runtime/Utilities/VezerDefaultAllocator.h"

TEST(IphoneNewLabelAllocator, RecognisesItsOwnBlocksAmongEveryOtherHeapsBlocks)
{
    IphoneNewLabelAllocator allocator("TEST_NEW_DELETE");
    VezerDefaultAllocator<LowLevelAllocator> defaultAllocator("TEST_DEFAULT");
    DynamicHeapAllocator<LowLevelAllocator> heap(64 * 1024, 0, 1, "TEST_HEAP");
    StackAllocator stack(4096, "TEST_STACK");

    void* own = allocator.Allocate(40, 16, kMemNewDelete);
    void* ownAligned = allocator.Allocate(40, 128, kMemNewDelete);
    void* system = std::malloc(40);
    // One sample of each kind: default blocks with normal and wider alignment, a pool block, a
    // large block (100000 is over a quarter of the 64 KiB pool), and a stack block.
    void* foreign[] = {defaultAllocator.Allocate(40, 16, kMemDefault), defaultAllocator.Allocate(40, 64, kMemDefault),
                       heap.Allocate(40, 16, kMemDefault), heap.Allocate(100000, 16, kMemDefault),
                       stack.Allocate(40, 16, kMemDefaultTemp)};

    EXPECT_TRUE(allocator.Contains(own));
    EXPECT_TRUE(allocator.Contains(ownAligned));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ownAligned) % 128, 0u);
    // Ownership holds for the exact pointer returned, not for an address inside the block.
    EXPECT_FALSE(allocator.Contains(static_cast<char*>(own) + 16));
    for (void* block : foreign)
        EXPECT_FALSE(allocator.Contains(block));
#if !defined(VEZER_SANITIZE)
    // A plain system block too (the sanitizer forbids the look in front of a block it made).
    EXPECT_FALSE(allocator.Contains(system));
#endif

    EXPECT_EQ(allocator.GetBlockSize(own), 40u);
    // The system may hand out more than was asked for, so this is a lower bound, while
    // GetBlockSize gives exactly 40.
    EXPECT_GE(allocator.GetSystemBlockSize(own), 40u);
    // Its own counters stay at zero; the label still counts the bytes.
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);

    std::memset(own, 9, 40);
    void* grown = allocator.Reallocate(own, 5000, 16, kMemNewDelete);
    // This block also drops from 128-byte to 16-byte alignment while it grows, and must still be
    // recognised.
    void* grownAligned = allocator.Reallocate(ownAligned, 5000, 16, kMemNewDelete);
    // Byte 39 is the last of the original 40, so finding 9 there shows that the copy reached the
    // end of the old block.
    EXPECT_EQ(static_cast<unsigned char*>(grown)[39], 9);
    EXPECT_TRUE(allocator.Contains(grown));
    EXPECT_TRUE(allocator.Contains(grownAligned));
    allocator.Deallocate(grown);
    allocator.Deallocate(grownAligned);

    defaultAllocator.Deallocate(foreign[0]);
    defaultAllocator.Deallocate(foreign[1]);
    heap.Deallocate(foreign[2]);
    heap.Deallocate(foreign[3]);
    stack.Deallocate(foreign[4]);
    std::free(system);
}
