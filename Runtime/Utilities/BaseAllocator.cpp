#include "Runtime/Utilities/BaseAllocator.h"

#include <pthread.h>

namespace
{
    std::atomic<int> s_NextAllocatorIdentifier{0};

    // One counter per label, the last one taking every label outside the table.
    constexpr int kCounterSlots = kMemLabelCount + 1;
    int SlotOfLabel(MemoryLabel label) { return label >= 0 && label < kMemLabelCount ? label : kMemLabelCount; }

    // Every thread counts the bytes of its allocations and frees by label in its own array, so the
    // allocation path has no lock-prefixed instruction; a label's used bytes are the sum over the
    // arrays of the live threads plus what ended threads left (a block freed on another thread than
    // it was allocated on moves bytes between two arrays; the sum stays exact). The arrays of the
    // live threads are linked in a list under a lock that never allocates. Constant-initialised and
    // trivially destructible, so all of this is ready before any static initialiser allocates.
    struct ThreadLabelCounters
    {
        size_t usedBytes[kCounterSlots];
        ThreadLabelCounters* previous;
        ThreadLabelCounters* next;
    };

    struct alignas(64) SharedLabelCounter
    {
        std::atomic<size_t> usedBytes{0};
    };
    // What ended threads counted, and what a thread counts once its own array is gone.
    SharedLabelCounter s_SharedCounters[kCounterSlots];

    pthread_mutex_t s_ThreadCountersLock = PTHREAD_MUTEX_INITIALIZER;
    ThreadLabelCounters* s_ThreadCounters = nullptr;

    enum ThreadCounterState : unsigned char { kCountersUnused, kCountersLinked, kCountersRetired };
    thread_local ThreadLabelCounters t_Counters;
    thread_local ThreadCounterState t_CounterState = kCountersUnused;

    // Folds the thread's counts into the shared counters when the thread ends.
    struct ThreadCountersRetirer
    {
        ~ThreadCountersRetirer()
        {
            pthread_mutex_lock(&s_ThreadCountersLock);
            for (int slot = 0; slot < kCounterSlots; ++slot)
                s_SharedCounters[slot].usedBytes.fetch_add(std::atomic_ref<size_t>(t_Counters.usedBytes[slot]).load(std::memory_order_relaxed),
                                                           std::memory_order_relaxed);
            if (t_Counters.previous != nullptr)
                t_Counters.previous->next = t_Counters.next;
            else
                s_ThreadCounters = t_Counters.next;
            if (t_Counters.next != nullptr)
                t_Counters.next->previous = t_Counters.previous;
            t_CounterState = kCountersRetired;
            pthread_mutex_unlock(&s_ThreadCountersLock);
        }
    };
    thread_local ThreadCountersRetirer t_CountersRetirer;

    void LinkThreadCounters()
    {
        // Touching the retirer makes the thread run its destructor at exit.
        static_cast<void>(&t_CountersRetirer);
        pthread_mutex_lock(&s_ThreadCountersLock);
        t_Counters.previous = nullptr;
        t_Counters.next = s_ThreadCounters;
        if (s_ThreadCounters != nullptr)
            s_ThreadCounters->previous = &t_Counters;
        s_ThreadCounters = &t_Counters;
        t_CounterState = kCountersLinked;
        pthread_mutex_unlock(&s_ThreadCountersLock);
    }

    // Adds (or, wrapping, subtracts) bytes under the label on the calling thread.
    void CountLabelBytes(MemoryLabel label, size_t delta)
    {
        const int slot = SlotOfLabel(label);
        if (t_CounterState == kCountersUnused)
            LinkThreadCounters();
        if (t_CounterState == kCountersLinked)
        {
            // Only this thread writes its array; readers of other threads load it.
            std::atomic_ref<size_t> counter(t_Counters.usedBytes[slot]);
            counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
            return;
        }
        s_SharedCounters[slot].usedBytes.fetch_add(delta, std::memory_order_relaxed);
    }
}

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name), m_AllocatorIdentifier(s_NextAllocatorIdentifier.fetch_add(1, std::memory_order_relaxed))
{
}

BaseAllocator::~BaseAllocator() = default;

void* BaseAllocator::Reallocate(void*, size_t, size_t, MemoryLabel) { return nullptr; }
bool BaseAllocator::TryDeallocate(void* pointer)
{
    if (!Contains(pointer))
        return false;
    Deallocate(pointer);
    return true;
}

bool BaseAllocator::IsReadyForThread() { return true; }
bool BaseAllocator::CheckIntegrity() { return true; }
size_t BaseAllocator::GetUsedBytes() { return Load(m_UsedBytes); }
size_t BaseAllocator::GetUsedBytesWithOverhead() { return Load(m_UsedBytes) + Load(m_OverheadBytes); }
size_t BaseAllocator::GetReservedBytes() { return Load(m_ReservedBytes); }
size_t BaseAllocator::GetPeakUsedBytes() { return Load(m_PeakUsedBytes); }
void BaseAllocator::CountFreeBlocksBySize(size_t*, int) {}
void BaseAllocator::CountUsedBlocksBySize(size_t*, int) {}
size_t BaseAllocator::GetBlockSize(const void*) { return 0; }
void* BaseAllocator::GetBlockStart(const void*) { return nullptr; }
bool BaseAllocator::IsEnabled() { return true; }
const char* BaseAllocator::GetName() { return m_Name; }
void BaseAllocator::AttachThreadAllocator(BaseAllocator*) {}

void BaseAllocator::RegisterAllocation(size_t size, size_t overhead, MemoryLabel label)
{
    size_t used = Load(m_UsedBytes) + size;
    Store(m_UsedBytes, used);
    Store(m_OverheadBytes, Load(m_OverheadBytes) + overhead);
    if (used > Load(m_PeakUsedBytes))
        Store(m_PeakUsedBytes, used);
    Store(m_NumAllocations, Load(m_NumAllocations) + 1);
    AddUsedBytesOfLabel(label, size);
}

void BaseAllocator::UnregisterAllocation(size_t size, size_t overhead, MemoryLabel label)
{
    Store(m_UsedBytes, Load(m_UsedBytes) - size);
    Store(m_OverheadBytes, Load(m_OverheadBytes) - overhead);
    Store(m_NumAllocations, Load(m_NumAllocations) - 1);
    SubtractUsedBytesOfLabel(label, size);
}

size_t BaseAllocator::GetUsedBytesOfLabel(MemoryLabel label)
{
    const int slot = SlotOfLabel(label);
    pthread_mutex_lock(&s_ThreadCountersLock);
    size_t total = s_SharedCounters[slot].usedBytes.load(std::memory_order_relaxed);
    for (ThreadLabelCounters* counters = s_ThreadCounters; counters != nullptr; counters = counters->next)
        total += std::atomic_ref<size_t>(counters->usedBytes[slot]).load(std::memory_order_relaxed);
    pthread_mutex_unlock(&s_ThreadCountersLock);
    return total;
}

void BaseAllocator::AddUsedBytesOfLabel(MemoryLabel label, size_t size) { CountLabelBytes(label, size); }

void BaseAllocator::SubtractUsedBytesOfLabel(MemoryLabel label, size_t size) { CountLabelBytes(label, size_t(0) - size); }
