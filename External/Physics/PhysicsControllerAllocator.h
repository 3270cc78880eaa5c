#pragma once

// Where a character-controller manager takes the memory of the controllers it makes. Any thread.

#include <cstddef>

class PhysicsControllerAllocator
{
public:
    virtual ~PhysicsControllerAllocator() = default;
    virtual void* Allocate(size_t size) = 0;
    virtual void* Reallocate(void* block, size_t size) = 0;
    virtual void Free(void* block) = 0;
};
