#pragma once

// The character-controller manager's allocator: the C library's heap directly.

#include "External/Physics/PhysicsControllerAllocator.h"

class ControllerManagerAllocator : public PhysicsControllerAllocator
{
public:
    void* Allocate(size_t size) override;
    void* Reallocate(void* block, size_t size) override;
    void Free(void* block) override;
};
