/*
 * Hands out aligned pieces of one static buffer, moving s_Used forward past padding and object
 * alike. There is no lock and no way to free, so objects have to be placed one at a time and their
 * memory lasts as long as the program.
 */
#include "Runtime/Utilities/StaticAllocatorArena.h"

#include <cstdint>

#include "Runtime/Utilities/DeferredFreeQueue.h"
#include "Runtime/Utilities/DynamicHeapAllocator.h"
#include "Runtime/Utilities/IphoneNewLabelAllocator.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/TLSAllocator.h"
#include "Runtime/Utilities/VezerDefaultAllocator.h"

namespace
{
    // Allows for the worst padding in front of a T: size 40 with alignment 16 counts as 55.
    template<class T>
    constexpr size_t Slot() { return sizeof(T) + alignof(T) - 1; }

    // Everything MemoryManager places: itself and its thread-slot lock, the fallback heap, the
    // temporary allocator, the four default allocators, the system-heap allocator and the deferred
    // free queue.
    constexpr size_t kCapacity = Slot<MemoryManager>() + Slot<Mutex>() + Slot<DynamicHeapAllocator<LowLevelAllocator>>() +
        Slot<TLSAllocator>() + 4 * Slot<VezerDefaultAllocator<LowLevelAllocator>>() + Slot<IphoneNewLabelAllocator>() +
        Slot<DeferredFreeQueue>();

    alignas(64) unsigned char s_Buffer[kCapacity];
    size_t s_Used = 0;
}

void* StaticAllocatorArena::Allocate(size_t size, size_t alignment)
{
    uintptr_t base = reinterpret_cast<uintptr_t>(s_Buffer);
    // Aligns the address, not the offset. With the buffer's base a multiple of 64, 40 bytes used
    // and alignment 16, the offset is 48.
    size_t offset = ((base + s_Used + alignment - 1) & ~(uintptr_t(alignment) - 1)) - base;
    // Subtracting avoids an overflow for a huge size; a refused request leaves s_Used as it was.
    if (offset > kCapacity || size > kCapacity - offset)
        return nullptr;
    s_Used = offset + size;
    return s_Buffer + offset;
}

size_t StaticAllocatorArena::GetCapacity() { return kCapacity; }
size_t StaticAllocatorArena::GetUsedBytes() { return s_Used; }
