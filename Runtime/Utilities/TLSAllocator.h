#pragma once

#include "Runtime/Utilities/BaseAllocator.h"

// Stands in the label table for all temporary labels and forwards every call to the calling
// thread's own allocator (its StackAllocator). Each thread keeps an array of kMaxAllocators
// allocator pointers, one per TLSAllocator index; the array is made on first need under label Thread
// and released by the thread's memory tear-down.
class TLSAllocator : public BaseAllocator
{
public:
    static constexpr int kMaxAllocators = 10;

    explicit TLSAllocator(const char* name);

    void* Allocate(size_t size, size_t alignment, MemoryLabel label) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    bool TryDeallocate(void* pointer) override;
    // True when the calling thread has an allocator attached at this index.
    bool IsReadyForThread() override;
    bool CheckIntegrity() override;
    size_t GetUsedBytes() override;
    size_t GetUsedBytesWithOverhead() override;
    size_t GetReservedBytes() override;
    size_t GetBlockSize(const void* pointer) override;
    void* GetBlockStart(const void* pointer) override;
    // Sets the calling thread's entry when it is empty; a set entry is never replaced.
    void AttachThreadAllocator(BaseAllocator* allocator) override;

    // The calling thread's allocator at this index, or null.
    BaseAllocator* GetThreadAllocator() const
    {
        return t_ThreadAllocators != nullptr && m_Index < kMaxAllocators ? t_ThreadAllocators[m_Index] : nullptr;
    }
    int GetIndex() const { return m_Index; }

    // The calling thread's array of allocators: made when missing, and released (entries and all).
    static void EnsureThreadArray();
    static void ReleaseThreadArray();

private:
    // Constant-initialised and trivially destructible, so reading it needs no per-thread set-up call.
    constinit static inline thread_local BaseAllocator** t_ThreadAllocators = nullptr;

    int m_Index;
};
