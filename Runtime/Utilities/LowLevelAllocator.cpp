#include "Runtime/Utilities/LowLevelAllocator.h"

#include <cstring>

static_assert(LowLevelAllocator::kPrefixSize >= sizeof(size_t) && LowLevelAllocator::kPrefixSize % 16 == 0);

namespace
{
    // Below this the system heap serves blocks from its per-thread cache, which its calloc skips, so
    // clearing the bytes here is cheaper; above it calloc can hand out pages that are already zero.
    constexpr size_t kClearedHereBelow = 64 * 1024;
    // Called through a pointer, so that the compiler does not merge malloc and memset back into calloc.
    void* (*volatile s_ClearBytes)(void*, int, size_t) = std::memset;
}

void* LowLevelAllocator::AllocateZeroed(size_t count, size_t size)
{
    if (size != 0 && count > (SIZE_MAX - kPrefixSize) / size)
        return nullptr;
    const size_t systemSize = count * size + kPrefixSize;
    void* system;
    if (systemSize < kClearedHereBelow)
    {
        system = std::malloc(systemSize);
        if (system != nullptr)
            s_ClearBytes(system, 0, systemSize);
    }
    else
        system = std::calloc(1, systemSize);
    return system != nullptr ? FromSystem(system, count * size) : nullptr;
}

void* LowLevelAllocator::Reallocate(void* pointer, size_t size)
{
    if (pointer == nullptr)
        return Allocate(size);
    if (size > SIZE_MAX - kPrefixSize)
        return nullptr;
    void* system = std::realloc(ToSystem(pointer), size + kPrefixSize);
    return system != nullptr ? FromSystem(system, size) : nullptr;
}
