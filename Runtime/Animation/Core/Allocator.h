#pragma once

// The evaluation core never calls the engine's memory functions itself: whatever it makes or frees
// goes through an allocator its caller passes. Records are constructed in place by the helpers at
// the end; an array of count 0 is null and allocates nothing.

#include <cstddef>
#include <cstdint>
#include <new>

#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
namespace memory
{
class Allocator
{
public:
    // address rounded up to a multiple of alignment (a power of two).
    static uintptr_t AlignAddress(uintptr_t address, size_t alignment) { return address + ((0 - address) & (alignment - 1)); }

    // size bytes at a multiple of alignment, or null.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;
    // Told before every record construction: the bytes, the element count, the alignment, the type
    // name ("unknow") and no place. Nothing here listens.
    virtual void NotifyAllocation(size_t size, size_t count, size_t alignment, const char* typeName, const char* file, int line) {}

protected:
    ~Allocator() = default;
};

inline constexpr const char* kUnknownTypeName = "unknow";
} // namespace memory

// An alignment asked of Construct and ConstructArray is a least one: never below the type's own
// (records holding pointers need 8 bytes on this host where the stored forms say 4).
template<class T>
constexpr size_t AlignmentFor(size_t alignment)
{
    return alignment > alignof(T) ? alignment : alignof(T);
}

// One default-constructed T from the allocator, or null when it has no memory.
template<class T>
T* Construct(memory::Allocator& allocator, size_t alignment = alignof(T))
{
    alignment = AlignmentFor<T>(alignment);
    allocator.NotifyAllocation(sizeof(T), 1, alignment, memory::kUnknownTypeName, nullptr, 0);
    void* memory = allocator.Allocate(sizeof(T), alignment);
    return memory != nullptr ? new (memory) T() : nullptr;
}

// count default-constructed T in a row; null for count 0 or when the allocator has no memory.
template<class T>
T* ConstructArray(memory::Allocator& allocator, size_t count, size_t alignment = alignof(T))
{
    if (count == 0)
        return nullptr;
    alignment = AlignmentFor<T>(alignment);
    allocator.NotifyAllocation(sizeof(T) * count, count, alignment, memory::kUnknownTypeName, nullptr, 0);
    void* memory = allocator.Allocate(sizeof(T) * count, alignment);
    if (memory == nullptr)
        return nullptr;
    T* elements = static_cast<T*>(memory);
    for (size_t i = 0; i < count; ++i)
        new (elements + i) T();
    return elements;
}

// count elements copied from elements, for records made in code; null for count 0 or when the
// allocator has no memory.
template<class T>
T* ConstructCopy(memory::Allocator& allocator, const T* elements, size_t count, size_t alignment = alignof(T))
{
    T* copy = ConstructArray<T>(allocator, count, alignment);
    for (size_t i = 0; copy != nullptr && i < count; ++i)
        copy[i] = elements[i];
    return copy;
}

// count offset pointers to targets[0 .. count-1]; null for count 0 or when the allocator has no
// memory.
template<class T>
OffsetPtr<T>* ConstructPointers(memory::Allocator& allocator, T* const* targets, size_t count)
{
    OffsetPtr<T>* pointers = ConstructArray<OffsetPtr<T>>(allocator, count);
    for (size_t i = 0; pointers != nullptr && i < count; ++i)
        pointers[i].Set(targets[i]);
    return pointers;
}

// count uninitialised floats; null for count 0.
inline float* AllocateFloatArray(memory::Allocator& allocator, size_t count, size_t alignment)
{
    if (count == 0)
        return nullptr;
    allocator.NotifyAllocation(sizeof(float) * count, count, alignment, memory::kUnknownTypeName, nullptr, 0);
    return static_cast<float*>(allocator.Allocate(sizeof(float) * count, alignment));
}

// Records in the core are trivially destructible; a destroy gives the memory back.
template<class T>
void Destroy(memory::Allocator& allocator, T* record)
{
    if (record != nullptr)
        allocator.Deallocate(record);
}
} // namespace dadarir
