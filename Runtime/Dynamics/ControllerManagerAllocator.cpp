/*
 * Hands each request straight to malloc, realloc and free, so a failed allocation comes back as
 * null.
 */
#include "Runtime/Dynamics/ControllerManagerAllocator.h"

#include <cstdlib>

void* ControllerManagerAllocator::Allocate(size_t size) { return std::malloc(size); }

void* ControllerManagerAllocator::Reallocate(void* block, size_t size) { return std::realloc(block, size); }

void ControllerManagerAllocator::Free(void* block) { std::free(block); }
