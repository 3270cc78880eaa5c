#pragma once

#include <cstddef>
#include <new>

#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/MemoryPool.h"

// A standard-container allocator whose single-element requests (the nodes of a map, set or list)
// come from a MemoryPool that the container's owner keeps alive longer than the container. Any
// other request, or a node larger than the pool's blocks, falls back to the heap under the pool
// allocator label. Not locked: the pool's owner serialises access, as for the pool itself.
template<class T>
class MemoryPoolAllocator
{
public:
    typedef T value_type;

    explicit MemoryPoolAllocator(MemoryPool* pool) noexcept : m_Pool(pool) {}
    template<class U>
    MemoryPoolAllocator(const MemoryPoolAllocator<U>& other) noexcept : m_Pool(other.GetPool()) {}

    T* allocate(size_t n)
    {
        if (FromPool(n))
        {
            if (void* block = m_Pool->Allocate())
                return static_cast<T*>(block);
            throw std::bad_alloc();
        }
        void* memory = VEZER_MALLOC_ALIGNED(kMemPoolAlloc, n * sizeof(T), alignof(T));
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }

    void deallocate(T* p, size_t n) noexcept
    {
        if (FromPool(n))
            m_Pool->Free(p);
        else
            VEZER_FREE(kMemPoolAlloc, p);
    }

    MemoryPool* GetPool() const noexcept { return m_Pool; }

    template<class U>
    bool operator==(const MemoryPoolAllocator<U>& other) const noexcept { return m_Pool == other.GetPool(); }
    template<class U>
    bool operator!=(const MemoryPoolAllocator<U>& other) const noexcept { return m_Pool != other.GetPool(); }

private:
    // Pool blocks lie at multiples of the block size from 16-aligned chunks.
    bool FromPool(size_t n) const noexcept
    {
        return n == 1 && m_Pool != nullptr && sizeof(T) <= size_t(m_Pool->GetBlockSize()) && alignof(T) <= 16 &&
               size_t(m_Pool->GetBlockSize()) % alignof(T) == 0;
    }

    MemoryPool* m_Pool;
};

// Block sizes for pools of container nodes on this host: a tree node has a colour word and three
// links before its value, a list node two links. Rounded up to the pointer alignment.
template<class Value>
constexpr int TreeNodeBlockSize()
{
    constexpr size_t align = alignof(Value) > alignof(void*) ? alignof(Value) : alignof(void*);
    return int((4 * sizeof(void*) + sizeof(Value) + align - 1) / align * align);
}

template<class Value>
constexpr int ListNodeBlockSize()
{
    constexpr size_t align = alignof(Value) > alignof(void*) ? alignof(Value) : alignof(void*);
    return int((2 * sizeof(void*) + sizeof(Value) + align - 1) / align * align);
}
