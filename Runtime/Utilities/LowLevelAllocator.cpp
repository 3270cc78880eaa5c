#include "Runtime/Utilities/LowLevelAllocator.h"

#include <cstdint>
#include <cstdlib>

static_assert(LowLevelAllocator::kPrefixSize >= sizeof(size_t) && LowLevelAllocator::kPrefixSize % 16 == 0);

static void* ToSystem(const void* pointer) { return const_cast<char*>(static_cast<const char*>(pointer)) - LowLevelAllocator::kPrefixSize; }

static void* FromSystem(void* system, size_t size)
{
    *static_cast<size_t*>(system) = size;
    return static_cast<char*>(system) + LowLevelAllocator::kPrefixSize;
}

void* LowLevelAllocator::Allocate(size_t size)
{
    if (size > SIZE_MAX - kPrefixSize)
        return nullptr;
    void* system = std::malloc(size + kPrefixSize);
    return system != nullptr ? FromSystem(system, size) : nullptr;
}

void* LowLevelAllocator::AllocateZeroed(size_t count, size_t size)
{
    if (size != 0 && count > (SIZE_MAX - kPrefixSize) / size)
        return nullptr;
    void* system = std::calloc(1, count * size + kPrefixSize);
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

void LowLevelAllocator::Free(void* pointer)
{
    if (pointer != nullptr)
        std::free(ToSystem(pointer));
}

size_t LowLevelAllocator::GetSize(const void* pointer) { return *static_cast<const size_t*>(ToSystem(pointer)); }
