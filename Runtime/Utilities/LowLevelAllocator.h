#pragma once

#include <cstddef>

// The system layer under the engine's heap allocators. Every block carries a 16-byte prefix holding
// its size, so callers get 16-byte aligned memory whose size is known without asking the system heap.
class LowLevelAllocator
{
public:
    static constexpr size_t kPrefixSize = 16;

    static void* Allocate(size_t size);
    // count * size bytes, the whole system block zeroed; null when the product overflows.
    static void* AllocateZeroed(size_t count, size_t size);
    static void* Reallocate(void* pointer, size_t size);
    static void Free(void* pointer);
    // The size last asked for the block.
    static size_t GetSize(const void* pointer);
};
