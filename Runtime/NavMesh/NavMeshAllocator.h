#pragma once

#include <cstddef>

// Every allocation of the navigation core goes through this pair. It defaults to the engine's
// labelled allocation under the label Navigation (alignment 4); a null answer means out of memory.
typedef void* (*NavAllocFunction)(size_t size);
typedef void (*NavFreeFunction)(void* pointer);

void* NavAlloc(size_t size);
// Null is ignored.
void NavFree(void* pointer);

// Replaces the pair; null restores the default. Nothing in the program replaces it; tests do, to
// run out of memory.
void SetNavAllocator(NavAllocFunction allocate, NavFreeFunction free);
