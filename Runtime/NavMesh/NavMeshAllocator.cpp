/*
 * Forwards navigation allocations through two swappable global pointers; a block goes to whichever
 * free function is installed when it is released, so swap only while no blocks are outstanding.
 */
#include "Runtime/NavMesh/NavMeshAllocator.h"

#include "Runtime/Utilities/MemoryManager.h"

namespace
{
void* DefaultNavAlloc(size_t size)
{
    return LabeledAlignedAlloc(size, 4, kMemNavigation, kAllocateOptionNone, "", 64);
}

void DefaultNavFree(void* pointer)
{
    LabeledFree(pointer, kMemNavigation);
}

NavAllocFunction g_NavAlloc = &DefaultNavAlloc;
NavFreeFunction g_NavFree = &DefaultNavFree;
} // namespace

void* NavAlloc(size_t size)
{
    return g_NavAlloc(size);
}

void NavFree(void* pointer)
{
    // Replacement free functions therefore never receive null from here.
    if (pointer != nullptr)
        g_NavFree(pointer);
}

void SetNavAllocator(NavAllocFunction allocate, NavFreeFunction free)
{
    // Each half falls back separately.
    g_NavAlloc = allocate != nullptr ? allocate : &DefaultNavAlloc;
    g_NavFree = free != nullptr ? free : &DefaultNavFree;
}
