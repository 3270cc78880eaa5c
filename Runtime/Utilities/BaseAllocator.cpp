#include "Runtime/Utilities/BaseAllocator.h"

#include <pthread.h>

using namespace LabelByteCounters;

namespace
{
    std::atomic<int> s_NextAllocatorIdentifier{0};

    // The counter arrays are linked in a list under a lock that never allocates.
    struct alignas(64) SharedLabelCounter
    {
        std::atomic<size_t> usedBytes{0};
    };
    // What ended threads and destroyed allocators counted, and what a thread counts once its own array
    // is gone.
    SharedLabelCounter s_SharedCounters[kSlots];

    pthread_mutex_t s_ThreadCountersLock = PTHREAD_MUTEX_INITIALIZER;
    // The arrays of the live threads and of the allocators that keep their own.
    CounterArray* s_CounterArrays = nullptr;

    // Under s_ThreadCountersLock.
    void Link(CounterArray& counters)
    {
        counters.previous = nullptr;
        counters.next = s_CounterArrays;
        if (s_CounterArrays != nullptr)
            s_CounterArrays->previous = &counters;
        s_CounterArrays = &counters;
    }
    void FoldAndUnlink(CounterArray& counters)
    {
        for (int slot = 0; slot < kSlots; ++slot)
            s_SharedCounters[slot].usedBytes.fetch_add(std::atomic_ref<size_t>(counters.usedBytes[slot]).load(std::memory_order_relaxed),
                                                       std::memory_order_relaxed);
        if (counters.previous != nullptr)
            counters.previous->next = counters.next;
        else
            s_CounterArrays = counters.next;
        if (counters.next != nullptr)
            counters.next->previous = counters.previous;
    }

    // Folds the thread's counts into the shared counters when the thread ends. A thread-key
    // destructor, not a thread_local object with one: registering such an object takes the dynamic
    // loader's lock on the thread's first count, which runs inside a heap's lock, while a library
    // being loaded on another thread holds the loader's lock and allocates (a deadlock).
    void RetireThreadCounters(void*)
    {
        pthread_mutex_lock(&s_ThreadCountersLock);
        FoldAndUnlink(t_Counters);
        t_State = kRetired;
        pthread_mutex_unlock(&s_ThreadCountersLock);
    }
    pthread_key_t s_RetireKey;
    pthread_once_t s_RetireKeyOnce = PTHREAD_ONCE_INIT;
    void MakeRetireKey() { pthread_key_create(&s_RetireKey, &RetireThreadCounters); }

    void LinkThreadCounters()
    {
        pthread_once(&s_RetireKeyOnce, &MakeRetireKey);
        // A value that is not null makes the thread run the key's destructor at exit.
        pthread_setspecific(s_RetireKey, &t_Counters);
        pthread_mutex_lock(&s_ThreadCountersLock);
        Link(t_Counters);
        t_State = kLinked;
        pthread_mutex_unlock(&s_ThreadCountersLock);
    }
}

void LabelByteCounters::LinkOwnedArray(CounterArray& counters)
{
    pthread_mutex_lock(&s_ThreadCountersLock);
    Link(counters);
    pthread_mutex_unlock(&s_ThreadCountersLock);
}

void LabelByteCounters::UnlinkOwnedArray(CounterArray& counters)
{
    pthread_mutex_lock(&s_ThreadCountersLock);
    FoldAndUnlink(counters);
    pthread_mutex_unlock(&s_ThreadCountersLock);
}

void LabelByteCounters::CountOutsideThreadArray(int slot, size_t delta)
{
    if (t_State == kUnused)
        LinkThreadCounters();
    if (t_State == kLinked)
    {
        std::atomic_ref<size_t> counter(t_Counters.usedBytes[slot]);
        counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
        return;
    }
    s_SharedCounters[slot].usedBytes.fetch_add(delta, std::memory_order_relaxed);
}

BaseAllocator::BaseAllocator(const char* name, size_t blockOverhead)
    : m_Name(name), m_AllocatorIdentifier(s_NextAllocatorIdentifier.fetch_add(1, std::memory_order_relaxed)), m_BlockOverhead(blockOverhead)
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
size_t BaseAllocator::GetUsedBytesWithOverhead() { return Load(m_UsedBytes) + GetOverheadBytes(); }
size_t BaseAllocator::GetReservedBytes() { return Load(m_ReservedBytes); }
size_t BaseAllocator::GetPeakUsedBytes() { return Load(m_PeakUsedBytes); }
void BaseAllocator::CountFreeBlocksBySize(size_t*, int) {}
void BaseAllocator::CountUsedBlocksBySize(size_t*, int) {}
size_t BaseAllocator::GetBlockSize(const void*) { return 0; }
void* BaseAllocator::GetBlockStart(const void*) { return nullptr; }
bool BaseAllocator::IsEnabled() { return true; }
const char* BaseAllocator::GetName() { return m_Name; }
void BaseAllocator::AttachThreadAllocator(BaseAllocator*) {}

size_t BaseAllocator::GetUsedBytesOfLabel(MemoryLabel label)
{
    const int slot = SlotOf(label);
    pthread_mutex_lock(&s_ThreadCountersLock);
    size_t total = s_SharedCounters[slot].usedBytes.load(std::memory_order_relaxed);
    for (CounterArray* counters = s_CounterArrays; counters != nullptr; counters = counters->next)
        total += std::atomic_ref<size_t>(counters->usedBytes[slot]).load(std::memory_order_relaxed);
    pthread_mutex_unlock(&s_ThreadCountersLock);
    return total;
}

