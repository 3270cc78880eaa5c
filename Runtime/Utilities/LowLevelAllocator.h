#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The system layer under the engine's heap allocators. Every block carries a 16-byte prefix holding
// its size, so callers get 16-byte aligned memory whose size is known without asking the system heap.
// Allocate, Free and GetSize are inline: the default allocator calls them on every operation.
class LowLevelAllocator
{
public:
    static constexpr size_t kPrefixSize = 16;

    static void* Allocate(size_t size)
    {
        if (size > SIZE_MAX - kPrefixSize)
            return nullptr;
        void* system = std::malloc(size + kPrefixSize);
        return system != nullptr ? FromSystem(system, size) : nullptr;
    }
    // count * size bytes, the whole system block zeroed; null when the product overflows.
    static void* AllocateZeroed(size_t count, size_t size);
    static void* Reallocate(void* pointer, size_t size);
    static void Free(void* pointer)
    {
        if (pointer != nullptr)
            std::free(ToSystem(pointer));
    }
    // The size last asked for the block.
    static size_t GetSize(const void* pointer) { return *static_cast<const size_t*>(ToSystem(pointer)); }

private:
    static void* ToSystem(const void* pointer) { return const_cast<char*>(static_cast<const char*>(pointer)) - kPrefixSize; }
    static void* FromSystem(void* system, size_t size)
    {
        *static_cast<size_t*>(system) = size;
        return static_cast<char*>(system) + kPrefixSize;
    }
};
