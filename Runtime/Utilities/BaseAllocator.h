#pragma once

#include <atomic>
#include <cstddef>

#include "Runtime/Utilities/MemoryLabels.h"

// The used bytes of every label, counted by each thread in an array of its own so that counting takes
// no lock-prefixed instruction; a label's used bytes are the sum over the arrays of the live threads
// plus what ended threads left (a block freed on another thread than it was allocated on moves bytes
// between two arrays; the sum stays exact). An allocator that counts under a lock of its own may keep
// an array of its own instead, linked with the threads' while it lives. Kept inline here because every
// allocation and free counts.
namespace LabelByteCounters
{
    // One counter per label, the last one taking every label outside the table.
    constexpr int kSlots = kMemLabelCount + 1;
    inline int SlotOf(MemoryLabel label) { return label >= 0 && label < kMemLabelCount ? label : kMemLabelCount; }

    struct CounterArray
    {
        size_t usedBytes[kSlots];
        CounterArray* previous;
        CounterArray* next;
    };
    enum ThreadState : unsigned char { kUnused, kLinked, kRetired };

    // Constant-initialised and trivially destructible, so reading them needs no per-thread set-up
    // call and all of this is ready before any static initialiser allocates.
    constinit inline thread_local CounterArray t_Counters{};
    constinit inline thread_local ThreadState t_State = kUnused;

    // Links the thread's array on its first count, or counts in the shared counters once it is gone.
    void CountOutsideThreadArray(int slot, size_t delta);

    // Adds (or, wrapping, subtracts) bytes under the label on the calling thread.
    inline void Count(MemoryLabel label, size_t delta)
    {
        const int slot = SlotOf(label);
        if (t_State != kLinked)
        {
            CountOutsideThreadArray(slot, delta);
            return;
        }
        // Only this thread writes its array; readers of other threads load it.
        std::atomic_ref<size_t> counter(t_Counters.usedBytes[slot]);
        counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
    }

    // An array that an allocator keeps: linked into the sums at its construction and folded into the
    // shared counters at its destruction.
    void LinkOwnedArray(CounterArray& counters);
    void UnlinkOwnedArray(CounterArray& counters);
    // Adds (or, wrapping, subtracts) bytes under the label in an owned array; one writer at a time.
    inline void CountIn(CounterArray& counters, MemoryLabel label, size_t delta)
    {
        std::atomic_ref<size_t> counter(counters.usedBytes[SlotOf(label)]);
        counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
    }
}

// The interface every allocator of the memory manager implements, with the counters they share.
// Alignments are powers of two of at least 16; the manager raises smaller ones before calling.
//
// Counters: an allocator updates its own counters from one thread at a time (under its lock, or on its
// own thread for the per-thread stacks); other threads may read them at any time for statistics.
// Besides its own counters, registering a block also counts its bytes under the block's label, so
// the used bytes of every label are known process-wide (GetUsedBytesOfLabel).
class BaseAllocator
{
public:
    // blockOverhead: the overhead every block costs at least (see m_BlockOverhead); 0 for allocators
    // without such a floor.
    explicit BaseAllocator(const char* name, size_t blockOverhead = 0);
    virtual ~BaseAllocator();
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    // The label is recorded with the block so that its bytes are counted under it until it is freed.
    virtual void* Allocate(size_t size, size_t alignment, MemoryLabel label) = 0;
    virtual void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label);
    virtual void Deallocate(void* pointer) = 0;
    // True for a live block of this allocator.
    virtual bool Contains(const void* pointer) = 0;
    // Frees the block when it is a live block of this allocator and answers true; otherwise changes
    // nothing and answers false. Contains and Deallocate in one: allocators that can answer and free
    // in one look-up override it.
    virtual bool TryDeallocate(void* pointer);
    virtual bool IsReadyForThread();
    virtual bool CheckIntegrity();
    virtual size_t GetUsedBytes();
    virtual size_t GetUsedBytesWithOverhead();
    virtual size_t GetReservedBytes();
    virtual size_t GetPeakUsedBytes();
    // Histograms of block counts by floor(log2 size), the last bucket taking everything larger.
    virtual void CountFreeBlocksBySize(size_t* histogram, int bucketCount);
    virtual void CountUsedBlocksBySize(size_t* histogram, int bucketCount);
    // The size requested for the block.
    virtual size_t GetBlockSize(const void* pointer);
    virtual void* GetBlockStart(const void* pointer);
    virtual bool IsEnabled();
    virtual const char* GetName();
    virtual void AttachThreadAllocator(BaseAllocator* allocator);

    // Drawn from a process-wide counter at construction; written into the headers of heap blocks.
    int GetAllocatorIdentifier() const { return m_AllocatorIdentifier; }
    size_t GetNumberOfAllocations() const { return m_NumAllocations.load(std::memory_order_relaxed); }
    size_t GetOverheadBytes() const { return Load(m_OverheadBytes) + Load(m_NumAllocations) * m_BlockOverhead; }

    // Bytes of live blocks allocated under the label, over all allocators and threads.
    static size_t GetUsedBytesOfLabel(MemoryLabel label);
    // For allocators whose own counters stay untouched: counts (or uncounts) bytes under a label only.
    static void AddUsedBytesOfLabel(MemoryLabel label, size_t size) { LabelByteCounters::Count(label, size); }
    static void SubtractUsedBytesOfLabel(MemoryLabel label, size_t size) { LabelByteCounters::Count(label, size_t(0) - size); }

protected:
    void RegisterAllocation(size_t size, size_t overhead, MemoryLabel label)
    {
        Store(m_OverheadBytes, Load(m_OverheadBytes) + (overhead - m_BlockOverhead));
        CountBlockOfLeastOverhead(size);
        AddUsedBytesOfLabel(label, size);
    }
    void UnregisterAllocation(size_t size, size_t overhead, MemoryLabel label)
    {
        Store(m_OverheadBytes, Load(m_OverheadBytes) - (overhead - m_BlockOverhead));
        UncountBlockOfLeastOverhead(size);
        SubtractUsedBytesOfLabel(label, size);
    }
    // The allocator's own counters only, for allocators that count labels in an array of their own.
    void CountBlockOfLeastOverhead(size_t size)
    {
        size_t used = Load(m_UsedBytes) + size;
        Store(m_UsedBytes, used);
        if (used > Load(m_PeakUsedBytes))
            Store(m_PeakUsedBytes, used);
        Store(m_NumAllocations, Load(m_NumAllocations) + 1);
    }
    void UncountBlockOfLeastOverhead(size_t size)
    {
        Store(m_UsedBytes, Load(m_UsedBytes) - size);
        Store(m_NumAllocations, Load(m_NumAllocations) - 1);
    }
    void AddReservedBytes(size_t size) { Store(m_ReservedBytes, Load(m_ReservedBytes) + size); }
    void SubtractReservedBytes(size_t size) { Store(m_ReservedBytes, Load(m_ReservedBytes) - size); }
    void AddOverheadBytes(size_t size) { Store(m_OverheadBytes, Load(m_OverheadBytes) + size); }
    void SubtractOverheadBytes(size_t size) { Store(m_OverheadBytes, Load(m_OverheadBytes) - size); }

private:
    // One writer at a time (see above), so a plain load and store suffice; the atomics only make the
    // readers of other threads well defined.
    static size_t Load(const std::atomic<size_t>& counter) { return counter.load(std::memory_order_relaxed); }
    static void Store(std::atomic<size_t>& counter, size_t value) { counter.store(value, std::memory_order_relaxed); }

    const char* m_Name;
    int m_AllocatorIdentifier;
    // The overhead bytes are m_OverheadBytes plus this much for every live block, so that registering a
    // block of the least overhead leaves m_OverheadBytes alone.
    const size_t m_BlockOverhead;
    std::atomic<size_t> m_UsedBytes{0};
    std::atomic<size_t> m_ReservedBytes{0};
    std::atomic<size_t> m_OverheadBytes{0};
    std::atomic<size_t> m_PeakUsedBytes{0};
    std::atomic<size_t> m_NumAllocations{0};
};
