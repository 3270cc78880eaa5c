/*
 * Tests a stack allocator that serves requests from one fixed block and falls back to separate
 * overflow blocks when a request does not fit. A free below the top lowers the used bytes at once,
 * but the room comes back only when everything above has gone too. The fixture gives each test a
 * fresh 64 KiB stack and notes the overflow bytes in use beforehand, so the tests check growth
 * rather than totals. The last test repeats the main cases through the calls meant for a thread's
 * own stack.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StackAllocator.h"

namespace
{
    constexpr size_t kStackSize = 64 * 1024;

    class StackAllocatorTest : public testing::Test
    {
    protected:
        void SetUp() override { m_OverflowBase = GetUsedBytesOfLabel(kMemTempOverflow); }

        // The label's counter is not this stack's alone, so only the growth since SetUp is looked
        // at.
        size_t OverflowBytes() const { return GetUsedBytesOfLabel(kMemTempOverflow) - m_OverflowBase; }
        char* Allocate(size_t size, size_t alignment = 16) { return static_cast<char*>(m_Stack.Allocate(size, alignment, kMemDefaultTemp)); }

        StackAllocator m_Stack{kStackSize, "TEST_STACK"};
        size_t m_OverflowBase = 0;
    };
}

TEST_F(StackAllocatorTest, OutOfOrderFreesArePoppedWhenTheTopGoes)
{
    char* a = Allocate(100);
    char* b = Allocate(200);
    char* c = Allocate(300);
    ASSERT_TRUE(a && b && c);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // 100 + 200 + 300: the used bytes are the requested sizes, without headers or padding.
    EXPECT_EQ(m_Stack.GetUsedBytes(), 600u);

    m_Stack.Deallocate(b);
    m_Stack.Deallocate(a);
    // 600 - 200 - 100: both frees count although c still lies above them.
    EXPECT_EQ(m_Stack.GetUsedBytes(), 300u);
    // Nothing was popped: new memory still starts above c.
    char* d = Allocate(16);
    EXPECT_GT(d, c);
    m_Stack.Deallocate(d);

    m_Stack.Deallocate(c);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
    EXPECT_FALSE(m_Stack.Contains(a));
    // c, b and a went together, so the next allocation takes a's place.
    EXPECT_EQ(Allocate(100), a);
}

TEST_F(StackAllocatorTest, ARequestTooLargeForTheBlockOverflowsAndSoDoesEverythingAboveIt)
{
    char* first = Allocate(1000);
    // 100000 bytes exceed the whole 65536-byte block, so this overflows whatever is already in
    // use.
    char* large = Allocate(100000);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(m_Stack.IsInsideBlock(large));
    // Contains covers overflow blocks as well, while IsInsideBlock asks about the fixed block
    // alone.
    EXPECT_TRUE(m_Stack.Contains(large));
    EXPECT_GE(OverflowBytes(), 100000u);
    std::memset(large, 7, 100000);

    // 16 bytes would still fit in the block after the first 1000, but what lies above an overflow
    // block overflows too, which keeps the stack in order.
    char* small = Allocate(16);
    EXPECT_FALSE(m_Stack.IsInsideBlock(small));
    EXPECT_TRUE(m_Stack.Contains(small));

    m_Stack.Deallocate(small);
    m_Stack.Deallocate(large);
    EXPECT_EQ(OverflowBytes(), 0u);
    EXPECT_FALSE(m_Stack.Contains(large));
    // With the overflow blocks popped, the top is back inside the block, just above first.
    char* again = Allocate(16);
    EXPECT_TRUE(m_Stack.IsInsideBlock(again));
    EXPECT_GT(again, first);
    m_Stack.Deallocate(again);
    m_Stack.Deallocate(first);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
}

TEST_F(StackAllocatorTest, AllocationsHonourTheirAlignment)
{
    for (size_t alignment : {16u, 32u, 64u, 256u})
    {
        char* data = Allocate(24, alignment);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % alignment, 0u);
    }
    // The full stack size cannot fit beside the blocks made above, so this checks alignment on the
    // overflow path.
    char* overflow = Allocate(kStackSize, 128);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(overflow) % 128, 0u);
}

TEST_F(StackAllocatorTest, GrowingTheTopKeepsItsAddressWhileItFitsAndMovesPastTheBlockEnd)
{
    char* below = Allocate(64);
    char* top = Allocate(100);
    for (int i = 0; i < 100; ++i)
        top[i] = static_cast<char>(i);

    EXPECT_EQ(m_Stack.Reallocate(top, 20000, 16, kMemDefaultTemp), top);
    // The top has nothing above it and can grow where it is; 64 + 30000 gives the 30064 used bytes
    // below.
    EXPECT_EQ(m_Stack.Reallocate(top, 30000, 16, kMemDefaultTemp), top);
    EXPECT_EQ(m_Stack.GetBlockSize(top), 30000u);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 30064u);

    // 131072 bytes are twice the block, so the data has to move to an overflow block and its first
    // 100 bytes must come along.
    char* moved = static_cast<char*>(m_Stack.Reallocate(top, 2 * kStackSize, 16, kMemDefaultTemp));
    ASSERT_NE(moved, top);
    EXPECT_FALSE(m_Stack.IsInsideBlock(moved));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(moved[i], static_cast<char>(i));

    // A block below the top can shrink in place but moves to grow.
    EXPECT_EQ(m_Stack.Reallocate(below, 32, 16, kMemDefaultTemp), below);
    below[0] = 42;
    // 128 bytes exceed even the 64 that this place had at first, so growing needs a new entry on
    // top of the stack.
    char* grown = static_cast<char*>(m_Stack.Reallocate(below, 128, 16, kMemDefaultTemp));
    EXPECT_NE(grown, below);
    EXPECT_EQ(grown[0], 42);

    // The grown block was made last and lies above moved, so it goes first. The zero at the end
    // shows that the places left by both moves were given up as well.
    m_Stack.Deallocate(grown);
    m_Stack.Deallocate(moved);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
    EXPECT_EQ(OverflowBytes(), 0u);
}

TEST_F(StackAllocatorTest, ReallocatingAnOverflowBlockBelowTheTopRelinksTheStack)
{
    char* lower = Allocate(70000);
    char* upper = Allocate(80000);
    std::memset(lower, 3, 70000);

    // Both blocks overflow, and lower sits below upper. When it moves to a new address, upper must
    // link to that address, or popping upper would lead back to the old one.
    char* moved = static_cast<char*>(m_Stack.Reallocate(lower, 500000, 16, kMemDefaultTemp));
    ASSERT_NE(moved, nullptr);
    // The last of the old 70000 bytes shows that the whole content was copied.
    EXPECT_EQ(moved[69999], 3);
    EXPECT_TRUE(m_Stack.Contains(moved));
    EXPECT_TRUE(m_Stack.Contains(upper));

    m_Stack.Deallocate(upper);
    EXPECT_TRUE(m_Stack.Contains(moved));
    m_Stack.Deallocate(moved);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
    EXPECT_EQ(OverflowBytes(), 0u);
}

TEST_F(StackAllocatorTest, ReallocatingABlockOfAnotherStackIsRefusedWithAMessage)
{
    StackAllocator other(1024, "TEST_OTHER");
    char* mine = Allocate(16);
    char* theirs = static_cast<char*>(other.Allocate(16, 16, kMemDefaultTemp));

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    void* result = m_Stack.Reallocate(theirs, 32, 16, kMemDefaultTemp);
    // Both streams are joined, so the check holds whichever of them the message went to.
    std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, nullptr);
    EXPECT_NE(printed.find("Allocation no found in temp allocation list"), std::string::npos) << printed;
    // The refused call leaves this stack with just its own 16 bytes.
    EXPECT_EQ(m_Stack.GetUsedBytes(), 16u);
    EXPECT_TRUE(m_Stack.Contains(mine));
    other.Deallocate(theirs);
    m_Stack.Deallocate(mine);
}

TEST(StackAllocator, DestroyingItReleasesItsOverflowBlocks)
{
    size_t overflowBase = GetUsedBytesOfLabel(kMemTempOverflow);
    size_t labelBase = GetUsedBytesOfLabel(kMemFileTemp);
    {
        StackAllocator stack(4096, "TEST_STACK");
        stack.Allocate(1000, 16, kMemFileTemp);
        // 1000 bytes fit in the 4096-byte block; this request and the next overflow. None is freed
        // by hand, so the destructor has to give them back.
        stack.Allocate(50000, 16, kMemFileTemp);
        stack.Allocate(60000, 16, kMemFileTemp);
        EXPECT_GT(GetUsedBytesOfLabel(kMemTempOverflow), overflowBase);
        // 1000 + 50000 + 60000: the label is charged the requested sizes, for blocks inside and
        // outside the stack alike.
        EXPECT_EQ(GetUsedBytesOfLabel(kMemFileTemp), labelBase + 111000);
    }
    EXPECT_EQ(GetUsedBytesOfLabel(kMemTempOverflow), overflowBase);
    EXPECT_EQ(GetUsedBytesOfLabel(kMemFileTemp), labelBase);
}

TEST_F(StackAllocatorTest, TheThreadPathsFollowTheSameStackRules)
{
    // The memory manager's calls for the thread's own stack, over the cases of the tests above.
    auto allocate = [this](size_t size) { return static_cast<char*>(m_Stack.AllocateOnThread(size, 16, kMemDefaultTemp)); };
    char* a = allocate(100);
    char* b = allocate(200);
    char* c = allocate(300);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a < b && b < c);
    EXPECT_TRUE(m_Stack.TryDeallocateOnThread(b));
    EXPECT_TRUE(m_Stack.TryDeallocateOnThread(a));
    EXPECT_EQ(m_Stack.GetUsedBytes(), 300u);
    char* d = allocate(16);
    EXPECT_GT(d, c);
    EXPECT_TRUE(m_Stack.TryDeallocateOnThread(d));
    EXPECT_TRUE(m_Stack.TryDeallocateOnThread(c));
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
    // The call inside this check makes a live again, and it stays so until the frees at the end.
    EXPECT_EQ(allocate(100), a);

    // Too large for the rest of the block: it overflows, and so does what comes above it.
    char* large = allocate(kStackSize);
    char* above = allocate(10);
    ASSERT_TRUE(large && above);
    EXPECT_FALSE(m_Stack.IsInsideBlock(large));
    EXPECT_FALSE(m_Stack.IsInsideBlock(above));
    EXPECT_GE(OverflowBytes(), kStackSize);
    StackAllocator other(1024, "TEST_OTHER");
    void* theirs = other.Allocate(16, 16, kMemDefaultTemp);
    // A block of another stack is answered with false and left alone, so its owner can still free
    // it below.
    EXPECT_FALSE(m_Stack.TryDeallocateOnThread(theirs));
    EXPECT_TRUE(m_Stack.TryDeallocateOnThread(above));
    EXPECT_TRUE(m_Stack.TryDeallocateOnThread(large));
    EXPECT_TRUE(m_Stack.TryDeallocateOnThread(a));
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
    EXPECT_EQ(OverflowBytes(), 0u);
    other.Deallocate(theirs);
}
