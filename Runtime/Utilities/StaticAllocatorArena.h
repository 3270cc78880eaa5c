#pragma once

#include <cstddef>
#include <new>
#include <utility>

// Static storage for the memory manager and its standard allocators, which exist before any heap
// does: a buffer taken from the front by a bump pointer and never given back. Its size is the sum of
// the objects the manager places in it, so a placement past the end means that sum is out of date.
class StaticAllocatorArena
{
public:
    // Null when the request would pass the end of the buffer.
    static void* Allocate(size_t size, size_t alignment);

    // Constructs an object in the arena; null (no object) when it does not fit.
    template<class T, class... Args>
    static T* New(Args&&... args)
    {
        void* memory = Allocate(sizeof(T), alignof(T));
        return memory != nullptr ? new (memory) T(std::forward<Args>(args)...) : nullptr;
    }

    static size_t GetCapacity();
    static size_t GetUsedBytes();
};
