#pragma once

#include <cstddef>
#include <new>
#include <utility>

#include "Runtime/Utilities/MemoryLabels.h"

// Every engine allocation names its label, size, alignment and source location; the memory manager
// routes it to the allocator that serves the label. Bit 0 of options: the caller accepts failure
// (null is returned without an out-of-memory report).
enum AllocateOptions { kAllocateOptionNone = 0, kAllocateOptionReturnNullIfOutOfMemory = 1 };

void* LabeledAlloc(size_t size, MemoryLabel label, int unused, const char* file, int line);
void* LabeledAlignedAlloc(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
void* LabeledCalloc(size_t count, size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
void* LabeledRealloc(void* ptr, size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
void LabeledFree(void* ptr, MemoryLabel label);

// Per-thread memory: every engine thread calls SetUpCurrentThreadMemory on entry (it gets its
// temporary stack) and TearDownCurrentThreadMemory on exit. On the main thread the set-up creates the
// standard allocators and the tear-down ends the manager.
void SetUpCurrentThreadMemory();
void TearDownCurrentThreadMemory();

#define VEZER_MALLOC(label, size) LabeledAlignedAlloc((size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VEZER_MALLOC_ALIGNED(label, size, align) LabeledAlignedAlloc((size), (align), (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VEZER_MALLOC_NULL(label, size) LabeledAlignedAlloc((size), 16, (label), kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__)
#define VEZER_CALLOC(label, count, size) LabeledCalloc((count), (size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VEZER_REALLOC(label, ptr, size) LabeledRealloc((ptr), (size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VEZER_REALLOC_ALIGNED(label, ptr, size, align) LabeledRealloc((ptr), (size), (align), (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VEZER_FREE(label, ptr) LabeledFree((ptr), (label))

// VEZER_NEW(Type, label)(constructor arguments) and VEZER_DELETE(pointer, label).
#define VEZER_NEW(type, label) new (LabeledAlignedAlloc(sizeof(type), alignof(type), (label), kAllocateOptionNone, __FILE__, __LINE__)) type

template<class T>
void VezerDelete(T* object, MemoryLabel label)
{
    if (object == nullptr)
        return;
    object->~T();
    LabeledFree(const_cast<void*>(static_cast<const volatile void*>(object)), label);
}
#define VEZER_DELETE(ptr, label) VezerDelete((ptr), (label))
