#include "Runtime/Utilities/LowLevelAllocator.h"

static_assert(LowLevelAllocator::kPrefixSize >= sizeof(size_t) && LowLevelAllocator::kPrefixSize % 16 == 0);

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
