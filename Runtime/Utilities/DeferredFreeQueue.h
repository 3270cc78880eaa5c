#pragma once

#include <atomic>
#include <cstddef>

#include "Runtime/Utilities/MemoryLabels.h"
#include "Runtime/Utilities/Mutex.h"

// Frees that a worker thread may not do itself, kept for the main thread. Workers append under the
// mutex; the main thread drains the queue at its next allocation or free under a non-temporary label.
// The entries' storage is allocated under GfxThread and doubles when full.
class DeferredFreeQueue
{
public:
    struct Entry
    {
        void* pointer;
        MemoryLabel label;
    };

    DeferredFreeQueue() = default;
    ~DeferredFreeQueue();
    DeferredFreeQueue(const DeferredFreeQueue&) = delete;
    DeferredFreeQueue& operator=(const DeferredFreeQueue&) = delete;

    // False when the storage could not grow; the block is then not queued.
    bool Append(void* pointer, MemoryLabel label);
    // Read without the lock on every allocation of the main thread.
    bool HasPending() const { return m_Pending.load(std::memory_order_acquire); }

    // Hands every queued entry, in order, to freeEntry (pointer, label) under the queue's mutex and
    // empties the queue.
    template<class FreeEntry>
    void Flush(FreeEntry&& freeEntry)
    {
        Mutex::AutoLock lock(m_Mutex);
        m_Pending.store(false, std::memory_order_relaxed);
        for (size_t i = 0; i < m_Count; ++i)
            freeEntry(m_Entries[i].pointer, m_Entries[i].label);
        m_Count = 0;
    }

    size_t GetCount();

private:
    Entry* m_Entries = nullptr;
    size_t m_Count = 0;
    size_t m_Capacity = 0;
    std::atomic<bool> m_Pending{false};
    Mutex m_Mutex;
};
