#pragma once

// A dadarir allocator that counts what passes through it, over the engine's labelled allocator:
// the construction helpers' notices and the balance of makes and frees.

#include "Runtime/Animation/Core/DadarirAllocator.h"
#include "Runtime/Utilities/MemoryLabels.h"

class CountingAllocator : public dadarir::memory::Allocator
{
public:
    void* Allocate(size_t size, size_t alignment) override
    {
        if (failAfter == 0)
            return nullptr;
        if (failAfter > 0)
            --failAfter;
        ++allocations;
        return inner.Allocate(size, alignment);
    }
    void Deallocate(void* p) override
    {
        if (p != nullptr)
            ++deallocations;
        inner.Deallocate(p);
    }
    void NotifyAllocation(size_t, size_t, size_t, const char* typeName, const char*, int) override
    {
        ++notices;
        lastTypeName = typeName;
    }
    // Allocations not given back.
    int Live() const { return allocations - deallocations; }

    dadarir::memory::DadarirAllocator inner{kMemAnimation};
    int allocations = 0, deallocations = 0, notices = 0;
    // The number of allocations that succeed before every further one fails (-1: all succeed).
    int failAfter = -1;
    const char* lastTypeName = nullptr;
};
