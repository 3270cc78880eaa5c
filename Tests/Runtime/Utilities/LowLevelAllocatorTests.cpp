#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Utilities/LowLevelAllocator.h"

TEST(LowLevelAllocator, ZeroedBlocksAreZeroWhateverTheHeapHeldThereBefore)
{
    // Small sizes are cleared by hand from the heap's free lists, large ones come from calloc.
    for (size_t size : {size_t(1), size_t(520), size_t(16392), size_t(70000), size_t(1) << 20})
    {
        // Leave dirty memory of the same size class behind, where the next request is likely served.
        void* dirty = std::malloc(size + LowLevelAllocator::kPrefixSize);
        ASSERT_NE(dirty, nullptr);
        std::memset(dirty, 0xCD, size + LowLevelAllocator::kPrefixSize);
        std::free(dirty);

        const unsigned char* block = static_cast<const unsigned char*>(LowLevelAllocator::AllocateZeroed(1, size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        EXPECT_EQ(LowLevelAllocator::GetSize(block), size);
        size_t nonZero = 0;
        for (size_t i = 0; i < size; ++i)
            nonZero += block[i] != 0;
        EXPECT_EQ(nonZero, 0u) << size;
        LowLevelAllocator::Free(const_cast<unsigned char*>(block));
    }
    EXPECT_EQ(LowLevelAllocator::AllocateZeroed(SIZE_MAX / 8, 16), nullptr);
}
