/*
 * Serves blocks from TLSF pools and falls back to single system blocks when no pool will take a
 * request. AllocateFromPools picks or creates the pool, AllocateBlock adds the header and the
 * statistics, and DeallocateKnownBlock finds the owner again through the address index or the
 * large list. Operations that allocate or free pass on whether they hold the mutex, and the
 * helpers then lock only what is not yet covered. A pool enters its list and the address index
 * together and leaves both together.
 */
#include "Runtime/Utilities/DynamicHeapAllocator.h"

#include <cstdio>
#include <cstring>

#include "External/TLSF/TLSFHeap.h"
#include "Runtime/Utilities/AllocationHeader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/Thread.h"

// Holds the mutex only when take is true; a null m_Mutex records that it was not taken, so the
// destructor leaves it alone. Helpers pass !held, which keeps one thread from locking the mutex
// twice.
template<class LowLevel>
class DynamicHeapAllocator<LowLevel>::ScopedLock
{
public:
    ScopedLock(SpinThenWaitMutex& mutex, bool take) : m_Mutex(take ? &mutex : nullptr)
    {
        if (m_Mutex != nullptr)
            m_Mutex->Lock();
    }
    ~ScopedLock()
    {
        if (m_Mutex != nullptr)
            m_Mutex->Unlock();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    SpinThenWaitMutex* m_Mutex;
};

template<class LowLevel>
DynamicHeapAllocator<LowLevel>::DynamicHeapAllocator(size_t poolSize, size_t splitSize, int flags, const char* name)
    : BaseAllocator(name), m_SplitSize(splitSize), m_Flags(flags), m_PoolSize(poolSize)
{
}

template<class LowLevel>
DynamicHeapAllocator<LowLevel>::~DynamicHeapAllocator()
{
    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    for (PoolList* list : {&m_FirstPools, &m_SecondPools})
    {
        // Unlink moves list->front on, which is what ends this loop.
        while (Pool* pool = list->front)
        {
            Unlink(*list, pool);
            pool->heap->Destroy();
            LowLevel::Free(pool->memory);
            LowLevel::Free(pool);
        }
    }
    while (LargeAllocation* large = m_LargeAllocations)
    {
        m_LargeAllocations = large->next;
        LowLevel::Free(large->raw);
        LowLevel::Free(large);
    }
    LowLevel::Free(m_PoolsByAddress);
}

// Rounds a request up to one of 32 steps per power of two, so that blocks of nearly the same size
// share a size class and freed space is easier to reuse.
template<class LowLevel>
size_t DynamicHeapAllocator<LowLevel>::RoundRequest(size_t rawSize)
{
    // Sizes up to 32 stay exact; this also keeps 0 away from __builtin_clzll, whose result for 0
    // is undefined.
    if (rawSize <= 32)
        return rawSize;
    int log2 = 63 - __builtin_clzll(static_cast<unsigned long long>(rawSize));
    // For 1000 log2 is 9, so the step is 16 and the result 1008.
    size_t step = size_t(1) << (log2 - 5);
    // The rounding could wrap around; 0 tells the caller that the request cannot be met.
    if (rawSize > SIZE_MAX - step)
        return 0;
    return (rawSize + step - 1) & ~(step - 1);
}

// A pool without a neighbour on one side is at that end of the list, so the list's own front or
// back is changed instead. Removing the only pool leaves both null.
template<class LowLevel>
void DynamicHeapAllocator<LowLevel>::Unlink(PoolList& list, Pool* pool)
{
    (pool->prev != nullptr ? pool->prev->next : list.front) = pool->next;
    (pool->next != nullptr ? pool->next->prev : list.back) = pool->prev;
    pool->prev = pool->next = nullptr;
}

template<class LowLevel>
void DynamicHeapAllocator<LowLevel>::PushFront(PoolList& list, Pool* pool)
{
    pool->prev = nullptr;
    pool->next = list.front;
    (list.front != nullptr ? list.front->prev : list.back) = pool;
    list.front = pool;
}

// When the caller does not hold the lock, the system memory, the heap and the record are made
// before it is taken; only the list and index changes need it. On null, no pool was linked or
// counted.
template<class LowLevel>
typename DynamicHeapAllocator<LowLevel>::Pool* DynamicHeapAllocator<LowLevel>::CreatePool(PoolList& list, size_t size, bool held)
{
    void* memory = LowLevel::Allocate(size);
    if (memory == nullptr)
        return nullptr;
    TLSFHeap* heap = TLSFHeap::Create(memory, size);
    Pool* pool = heap != nullptr ? static_cast<Pool*>(LowLevel::AllocateZeroed(1, sizeof(Pool))) : nullptr;
    if (pool == nullptr)
    {
        LowLevel::Free(memory);
        return nullptr;
    }
    pool->heap = heap;
    pool->memory = static_cast<char*>(memory);
    pool->size = size;
    pool->list = &list;
    {
        ScopedLock lock(m_Mutex, !held);
        // The index goes first because it is the step that can fail; the list and the reserved
        // bytes then need no undoing.
        if (AddToAddressIndex(pool))
        {
            PushFront(list, pool);
            AddReservedBytes(size);
            return pool;
        }
    }
    heap->Destroy();
    LowLevel::Free(memory);
    LowLevel::Free(pool);
    return nullptr;
}

// Keeps m_PoolsByAddress sorted by the start of each pool's memory, the order FindPool's binary
// search relies on. False means that the array could not grow and is unchanged.
template<class LowLevel>
bool DynamicHeapAllocator<LowLevel>::AddToAddressIndex(Pool* pool)
{
    if (m_PoolIndexCount == m_PoolIndexCapacity)
    {
        const size_t capacity = m_PoolIndexCapacity == 0 ? 16 : 2 * m_PoolIndexCapacity;
        Pool** grown = static_cast<Pool**>(LowLevel::Allocate(capacity * sizeof(Pool*)));
        if (grown == nullptr)
            return false;
        // memcpy must not be given a null source, even for 0 bytes, and the first growth has no
        // old array.
        if (m_PoolIndexCount != 0)
            std::memcpy(grown, m_PoolsByAddress, m_PoolIndexCount * sizeof(Pool*));
        LowLevel::Free(m_PoolsByAddress);
        m_PoolsByAddress = grown;
        m_PoolIndexCapacity = capacity;
    }
    size_t at = m_PoolIndexCount;
    // Shifts later pools up until the right slot is free: with starts 10 and 30, a pool at 20
    // moves 30 to slot 2 and takes slot 1.
    while (at > 0 && m_PoolsByAddress[at - 1]->memory > pool->memory)
    {
        m_PoolsByAddress[at] = m_PoolsByAddress[at - 1];
        --at;
    }
    m_PoolsByAddress[at] = pool;
    ++m_PoolIndexCount;
    return true;
}

template<class LowLevel>
void DynamicHeapAllocator<LowLevel>::RemoveFromAddressIndex(Pool* pool)
{
    for (size_t i = 0; i < m_PoolIndexCount; ++i)
    {
        if (m_PoolsByAddress[i] != pool)
            continue;
        std::memmove(m_PoolsByAddress + i, m_PoolsByAddress + i + 1, (m_PoolIndexCount - i - 1) * sizeof(Pool*));
        --m_PoolIndexCount;
        return;
    }
}

// Takes the pool out of the list and the index first, so a thread that searches under the lock can
// no longer reach it when its memory is returned.
template<class LowLevel>
void DynamicHeapAllocator<LowLevel>::ReleasePool(PoolList& list, Pool* pool, bool held)
{
    {
        ScopedLock lock(m_Mutex, !held);
        Unlink(list, pool);
        RemoveFromAddressIndex(pool);
    }
    pool->heap->Destroy();
    SubtractReservedBytes(pool->size);
    LowLevel::Free(pool->memory);
    LowLevel::Free(pool);
}

template<class LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateInPool(Pool& pool, size_t rawSize)
{
    // A heap refuses a request only when no free block is as large, and only a free or a resize
    // makes a larger one.
    if (pool.refusedRequest != 0 && rawSize >= pool.refusedRequest)
        return nullptr;
    void* raw = pool.heap->Allocate(rawSize);
    // Reached only when rawSize is below the former limit or there was none, so the limit can only
    // fall here: after refusals of 4096 and 2048, a request for 1024 is still tried.
    if (raw == nullptr)
        pool.refusedRequest = rawSize;
    return raw;
}

// Tries the front pool, then the others from the back, then a new pool; null sends the caller to a
// large allocation. size is the caller's byte count and decides about the pool limits, while
// rawSize is what the heap is asked for.
template<class LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateFromPools(PoolList& list, size_t rawSize, size_t size, Pool*& pool, bool held)
{
    void* raw = nullptr;
    if (list.front != nullptr && (raw = AllocateInPool(*list.front, rawSize)) != nullptr)
    {
        pool = list.front;
        return raw;
    }
    // Requests of a quarter of the pool size or more may still use the front pool's free space,
    // but get no search and no new pool.
    if (size >= m_PoolSize / 4)
        return nullptr;

    for (Pool* candidate = list.back; candidate != nullptr && candidate != list.front; candidate = candidate->prev)
    {
        if ((raw = AllocateInPool(*candidate, rawSize)) != nullptr)
        {
            // Reordering needs the lock even on the owning thread, because other threads may be
            // walking the list.
            ScopedLock lock(m_Mutex, !held);
            Unlink(list, candidate);
            PushFront(list, candidate);
            pool = candidate;
            return raw;
        }
    }

    // A new pool, as large as the system allows, but never one that the request would fill half of.
    Pool* fresh = nullptr;
    for (size_t poolSize = m_PoolSize; fresh == nullptr; poolSize /= 2)
    {
        // Ends the halving. With a pool size of 1024 KB, a request of 200 KB tries 1024, then 512
        // if that fails, and stops at 256 because 400 is not below it. The quarter check above
        // keeps 2 * size from overflowing.
        if (2 * size >= poolSize)
            return nullptr;
        fresh = CreatePool(list, poolSize, held);
    }
    if ((raw = AllocateInPool(*fresh, rawSize)) == nullptr)
    {
        ReleasePool(list, fresh, held);
        return nullptr;
    }
    pool = fresh;
    return raw;
}

template<class LowLevel>
void* DynamicHeapAllocator<LowLevel>::Allocate(size_t size, size_t alignment, MemoryLabel label)
{
    const bool lockAll = LocksEveryOperation();
    ScopedLock lock(m_Mutex, lockAll);
    return AllocateBlock(size, alignment, label, lockAll);
}

template<class LowLevel>
void* DynamicHeapAllocator<LowLevel>::AllocateBlock(size_t size, size_t alignment, MemoryLabel label, bool held)
{
    size_t rawSize = RoundRequest(AllocationHeader::GetRawSize(size, alignment));
    if (rawSize == 0 || alignment > AllocationHeader::kMaxAlignment)
        return nullptr;

    Pool* pool = nullptr;
    LargeAllocation* large = nullptr;
    void* raw = AllocateFromPools(ListForRequest(rawSize), rawSize, size, pool, held);
    if (raw != nullptr)
    {
        // Counts the requested bytes, not the rounded ones; the free subtracts the same number,
        // which it reads from the header.
        pool->blockCount += 1;
        pool->usedBytes += size;
    }
    else
    {
        large = static_cast<LargeAllocation*>(LowLevel::Allocate(sizeof(LargeAllocation)));
        raw = large != nullptr ? LowLevel::Allocate(rawSize) : nullptr;
        if (raw == nullptr)
        {
            LowLevel::Free(large);
            std::printf("DynamicHeapAllocator out of memory - Could not get memory for large allocation\n");
            return nullptr;
        }
        large->raw = raw;
        large->size = size;
        AddReservedBytes(size);
        ScopedLock listLock(m_Mutex, !held);
        large->next = m_LargeAllocations;
        m_LargeAllocations = large;
    }

    // The caller's pointer lies behind the header and any alignment padding, so it differs from
    // raw, the address that must be freed.
    void* data = AllocationHeader::Write(raw, size, alignment, GetAllocatorIdentifier(), label);
    RegisterAllocation(size, AllocationHeader::GetOverhead(alignment), label);
    if (large != nullptr)
        large->data = data;
    return data;
}

template<class LowLevel>
typename DynamicHeapAllocator<LowLevel>::Pool* DynamicHeapAllocator<LowLevel>::FindPool(const void* pointer, PoolList*& list)
{
    // The last pool that starts at or before the address is the only one that can hold it.
    const char* address = static_cast<const char*>(pointer);
    // Afterwards low is the number of pools that start at or before the address. With 50-byte
    // pools at 100, 200 and 300, address 220 gives 2 and so the pool at 200; 260 gives 2 as well
    // but lies past 250 and belongs to none.
    size_t low = 0, high = m_PoolIndexCount;
    while (low < high)
    {
        const size_t middle = low + (high - low) / 2;
        if (m_PoolsByAddress[middle]->memory <= address)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0)
        return nullptr;
    Pool* pool = m_PoolsByAddress[low - 1];
    if (address >= pool->memory + pool->size)
        return nullptr;
    list = pool->list;
    return pool;
}

template<class LowLevel>
void DynamicHeapAllocator<LowLevel>::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    bool freed;
    {
        const bool lockAll = LocksEveryOperation();
        ScopedLock lock(m_Mutex, lockAll);
        freed = DeallocateKnownBlock(pointer, lockAll);
    }
    // Logged outside the lock: logging may allocate.
    if (!freed)
        ErrorString("Could not find reallocpointer in LargeAllocationlist");
}

// Returns false, with nothing changed, for a pointer in no pool and not on the large list. The
// header's fields are asked for only after a match, because TryDeallocate may pass a pointer of
// another heap.
template<class LowLevel>
bool DynamicHeapAllocator<LowLevel>::DeallocateKnownBlock(void* pointer, bool held)
{
    const AllocationHeader* header = AllocationHeader::Of(pointer);

    PoolList* list = nullptr;
    if (Pool* pool = FindPool(pointer, list))
    {
        // Read before the heap frees the block, because the header lies inside it.
        size_t size = header->GetRequestedSize();
        UnregisterAllocation(size, AllocationHeader::GetOverhead(header->GetAlignment()), header->GetLabel());
        pool->blockCount -= 1;
        pool->usedBytes -= size;
        pool->heap->Free(header->GetRawStart());
        // The freed space may merge into a larger free block than before, so the refused size no
        // longer holds.
        pool->refusedRequest = 0;
        if (pool->blockCount == 0)
            ReleasePool(*list, pool, held);
        return true;
    }

    ScopedLock listLock(m_Mutex, !held);
    // link points at the pointer that leads to the record, so the first record is unlinked the
    // same way as a later one.
    for (LargeAllocation** link = &m_LargeAllocations; *link != nullptr; link = &(*link)->next)
    {
        LargeAllocation* large = *link;
        if (large->data != pointer)
            continue;
        UnregisterAllocation(large->size, AllocationHeader::GetOverhead(header->GetAlignment()), header->GetLabel());
        SubtractReservedBytes(large->size);
        *link = large->next;
        LowLevel::Free(large->raw);
        LowLevel::Free(large);
        return true;
    }
    return false;
}

template<class LowLevel>
void* DynamicHeapAllocator<LowLevel>::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label)
{
    if (pointer == nullptr)
        return Allocate(size, alignment, label);
    // Starts true so that a failed allocation, which leaves the old block in use, is not reported
    // as a missing block.
    bool freedOld = true;
    void* data = nullptr;
    {
        const bool lockAll = LocksEveryOperation();
        ScopedLock lock(m_Mutex, lockAll);
        data = ReallocateBlock(pointer, size, alignment, label, lockAll, freedOld);
    }
    // Logged outside the lock: logging may allocate.
    if (!freedOld)
        ErrorString("Could not find reallocpointer in LargeAllocationlist");
    return data;
}

// Tries to resize inside the pool, and otherwise allocates, copies and frees. When it returns
// null, the old block has not been freed and still belongs to the caller.
template<class LowLevel>
void* DynamicHeapAllocator<LowLevel>::ReallocateBlock(void* pointer, size_t size, size_t alignment, MemoryLabel label, bool held, bool& freedOld)
{
    size_t rawSize = RoundRequest(AllocationHeader::GetRawSize(size, alignment));
    if (rawSize == 0 || alignment > AllocationHeader::kMaxAlignment)
        return nullptr;

    const AllocationHeader* header = AllocationHeader::Of(pointer);
    const size_t oldSize = header->GetRequestedSize();
    const size_t keptBytes = oldSize < size ? oldSize : size;

    PoolList* list = nullptr;
    if (Pool* pool = FindPool(pointer, list))
    {
        char* oldRaw = static_cast<char*>(header->GetRawStart());
        // An old offset of 80 with 100 kept bytes needs 180 bytes, even if the new raw size is
        // only 116.
        const size_t oldDataOffset = static_cast<char*>(pointer) - oldRaw;
        // The kept bytes stay at their old offset until they are moved, so the block must reach them.
        const size_t heapRequest = rawSize > oldDataOffset + keptBytes ? rawSize : oldDataOffset + keptBytes;
        // Taken now, because resizing may move the block and with it the header.
        const size_t oldOverhead = AllocationHeader::GetOverhead(header->GetAlignment());
        const MemoryLabel oldLabel = header->GetLabel();
        char* raw = static_cast<char*>(pool->heap->Reallocate(oldRaw, heapRequest));
        pool->refusedRequest = 0;
        if (raw != nullptr)
        {
            UnregisterAllocation(oldSize, oldOverhead, oldLabel);
            size_t dataOffset = AllocationHeader::GetPadding(raw, alignment) + sizeof(AllocationHeader);
            if (dataOffset != oldDataOffset)
                std::memmove(raw + dataOffset, raw + oldDataOffset, keptBytes);
            // Written after the move, since the new header could otherwise overwrite kept bytes at
            // their old offset.
            void* data = AllocationHeader::Write(raw, size, alignment, GetAllocatorIdentifier(), label);
            RegisterAllocation(size, AllocationHeader::GetOverhead(alignment), label);
            pool->usedBytes = pool->usedBytes - oldSize + size;
            return data;
        }
    }

    // A large block, or a pool that cannot hold the new size: move to a new block.
    void* data = AllocateBlock(size, alignment, label, held);
    if (data == nullptr)
        return nullptr;
    std::memcpy(data, pointer, keptBytes);
    // The old block is freed only after its bytes were copied; held goes along so that the lock is
    // not taken twice.
    freedOld = DeallocateKnownBlock(pointer, held);
    return data;
}

template<class LowLevel>
bool DynamicHeapAllocator<LowLevel>::Contains(const void* pointer)
{
    // Without the flag the main thread is treated as the heap's owner and searches unlocked; other
    // threads take the lock.
    ScopedLock lock(m_Mutex, LocksEveryOperation() || !CurrentThread::IsMainThread());
    PoolList* list = nullptr;
    if (FindPool(pointer, list) != nullptr)
        return true;
    for (LargeAllocation* large = m_LargeAllocations; large != nullptr; large = large->next)
        if (large->data == pointer)
            return true;
    return false;
}

template<class LowLevel>
bool DynamicHeapAllocator<LowLevel>::TryDeallocate(void* pointer)
{
    // The lock Contains would take, held through the free.
    const bool take = LocksEveryOperation() || !CurrentThread::IsMainThread();
    ScopedLock lock(m_Mutex, take);
    // Passing take on tells the helper whether it must still lock for its list changes.
    return pointer != nullptr && DeallocateKnownBlock(pointer, take);
}

template<class LowLevel>
bool DynamicHeapAllocator<LowLevel>::CheckIntegrity()
{
    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    bool intact = true;
    for (PoolList* list : {&m_FirstPools, &m_SecondPools})
    {
        for (Pool* pool = list->front; pool != nullptr; pool = pool->next)
        {
            // The heap check stands first in the expression so that it runs for each pool, even
            // after one has failed.
            intact = pool->heap->CheckIntegrity() && intact;
            size_t blocks = 0;
            pool->heap->Walk([](void*, size_t, bool used, void* user) { *static_cast<size_t*>(user) += used ? 1 : 0; }, &blocks);
            // The heap's own count must match blockCount, which decides when a pool is released.
            intact = intact && blocks == pool->blockCount;
        }
    }
    return intact;
}

namespace
{
    struct Histogram
    {
        size_t* counters;
        int bucketCount;
        bool countUsed;
    };

    void CountBlock(void*, size_t size, bool used, void* user)
    {
        Histogram* histogram = static_cast<Histogram*>(user);
        if (used != histogram->countUsed)
            return;
        // The bucket is the whole part of log2: 100 bytes go to bucket 6, for 64 to 127. Sizes
        // beyond the last bucket are counted in it, so bucketCount must be at least 1.
        int bucket = size == 0 ? 0 : 63 - __builtin_clzll(static_cast<unsigned long long>(size));
        histogram->counters[bucket < histogram->bucketCount - 1 ? bucket : histogram->bucketCount - 1] += 1;
    }
}

template<class LowLevel>
void DynamicHeapAllocator<LowLevel>::CountFreeBlocksBySize(size_t* histogram, int bucketCount)
{
    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    std::memset(histogram, 0, sizeof(size_t) * bucketCount);
    Histogram state{histogram, bucketCount, false};
    for (PoolList* list : {&m_FirstPools, &m_SecondPools})
        for (Pool* pool = list->front; pool != nullptr; pool = pool->next)
            pool->heap->Walk(CountBlock, &state);
}

template<class LowLevel>
void DynamicHeapAllocator<LowLevel>::CountUsedBlocksBySize(size_t* histogram, int bucketCount)
{
    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    Histogram state{histogram, bucketCount, true};
    for (PoolList* list : {&m_FirstPools, &m_SecondPools})
        for (Pool* pool = list->front; pool != nullptr; pool = pool->next)
            pool->heap->Walk(CountBlock, &state);
}

template<class LowLevel>
size_t DynamicHeapAllocator<LowLevel>::GetBlockSize(const void* pointer)
{
    return AllocationHeader::Of(pointer)->GetRequestedSize();
}

template<class LowLevel>
void* DynamicHeapAllocator<LowLevel>::GetBlockStart(const void* pointer)
{
    return const_cast<void*>(pointer);
}

template<class LowLevel>
size_t DynamicHeapAllocator<LowLevel>::GetPoolCount()
{
    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    size_t count = 0;
    for (PoolList* list : {&m_FirstPools, &m_SecondPools})
        for (Pool* pool = list->front; pool != nullptr; pool = pool->next)
            ++count;
    return count;
}

template<class LowLevel>
size_t DynamicHeapAllocator<LowLevel>::GetLargeAllocationCount()
{
    SpinThenWaitMutex::AutoLock lock(m_Mutex);
    size_t count = 0;
    for (LargeAllocation* large = m_LargeAllocations; large != nullptr; large = large->next)
        ++count;
    return count;
}

// The members are defined in this .cpp, so another LowLevel type needs its own instantiation here.
template class DynamicHeapAllocator<LowLevelAllocator>;
