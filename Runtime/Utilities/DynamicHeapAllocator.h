#pragma once

#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/SpinThenWaitMutex.h"

class TLSFHeap;

// A heap of pools: each pool is one system block managed by a two-level segregated-fit heap, and
// requests too large for a pool become single system blocks on the large-allocation list. Requests
// below the split size use the first pool list, the others the second. The pool that last served a
// request moves to the front of its list; a pool is released as soon as its last block is freed.
// Every block carries the heap block header (AllocationHeader).
//
// Threads: with kLockEveryOperation every operation holds the lock; without it one thread owns the
// heap and the lock covers only the pool and large-allocation lists, which other threads may search.
// The lock is not recursive: each public operation takes it at most once, and the helpers below are
// told (held) whether their caller already holds it.
template<class LowLevel>
class DynamicHeapAllocator : public BaseAllocator
{
public:
    // Flag bit 0: lock every operation (needed whenever more than one thread uses the heap).
    enum { kLockEveryOperation = 1 };

    DynamicHeapAllocator(size_t poolSize, size_t splitSize, int flags, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, size_t alignment, MemoryLabel label) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label) override;
    void Deallocate(void* pointer) override;
    // True when a pool's memory holds the pointer or it is the data of a large allocation.
    bool Contains(const void* pointer) override;
    // Contains and Deallocate under one lock, with one search of the pools and the large list.
    bool TryDeallocate(void* pointer) override;
    bool CheckIntegrity() override;
    void CountFreeBlocksBySize(size_t* histogram, int bucketCount) override;
    void CountUsedBlocksBySize(size_t* histogram, int bucketCount) override;
    size_t GetBlockSize(const void* pointer) override;
    void* GetBlockStart(const void* pointer) override;

    size_t GetPoolCount();
    size_t GetLargeAllocationCount();

private:
    struct PoolList;
    struct Pool
    {
        Pool* prev;
        Pool* next;
        TLSFHeap* heap;
        char* memory;
        size_t size;
        size_t blockCount;
        size_t usedBytes;
        PoolList* list; // the list the pool is on
        // The smallest raw request the pool's heap refused since a block of it was last freed or
        // resized (0: none); a request at least as large would be refused too, so it is not asked.
        size_t refusedRequest;
    };
    struct PoolList
    {
        Pool* front = nullptr;
        Pool* back = nullptr;
    };
    struct LargeAllocation
    {
        LargeAllocation* next;
        void* raw;
        void* data;
        size_t size;
    };

    class ScopedLock;

    static size_t RoundRequest(size_t rawSize);
    bool LocksEveryOperation() const { return (m_Flags & kLockEveryOperation) != 0; }
    PoolList& ListForRequest(size_t rawSize) { return rawSize < m_SplitSize ? m_FirstPools : m_SecondPools; }
    void* AllocateBlock(size_t size, size_t alignment, MemoryLabel label, bool held);
    // freedOld false: the block moved but its old place was not found.
    void* ReallocateBlock(void* pointer, size_t size, size_t alignment, MemoryLabel label, bool held, bool& freedOld);
    void* AllocateFromPools(PoolList& list, size_t rawSize, size_t size, Pool*& pool, bool held);
    static void* AllocateInPool(Pool& pool, size_t rawSize);
    Pool* CreatePool(PoolList& list, size_t size, bool held);
    void ReleasePool(PoolList& list, Pool* pool, bool held);
    bool DeallocateKnownBlock(void* pointer, bool held);
    Pool* FindPool(const void* pointer, PoolList*& list);
    bool AddToAddressIndex(Pool* pool);
    void RemoveFromAddressIndex(Pool* pool);
    static void Unlink(PoolList& list, Pool* pool);
    static void PushFront(PoolList& list, Pool* pool);

    size_t m_SplitSize;
    PoolList m_FirstPools;
    PoolList m_SecondPools;
    SpinThenWaitMutex m_Mutex;
    int m_Flags;
    size_t m_PoolSize;
    LargeAllocation* m_LargeAllocations = nullptr;
    // Every pool of both lists in the order of their memory, for the search of a block's pool (a
    // heap of many pools frees without walking them); changed under the lock with the lists.
    Pool** m_PoolsByAddress = nullptr;
    size_t m_PoolIndexCount = 0;
    size_t m_PoolIndexCapacity = 0;
};

class LowLevelAllocator;
extern template class DynamicHeapAllocator<LowLevelAllocator>;
