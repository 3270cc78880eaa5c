/*
 * Owns the entry array of the queue: Append grows and fills it under the mutex, and the destructor
 * gives the array back.
 */
#include "Runtime/Utilities/DeferredFreeQueue.h"

#include "Runtime/Utilities/MemoryManager.h"

DeferredFreeQueue::~DeferredFreeQueue()
{
    Mutex::AutoLock lock(m_Mutex);
    LabeledFree(m_Entries, kMemGfxThread);
    m_Entries = nullptr;
    m_Count = m_Capacity = 0;
}

bool DeferredFreeQueue::Append(void* pointer, MemoryLabel label)
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_Count == m_Capacity)
    {
        size_t capacity = m_Capacity == 0 ? 1 : m_Capacity * 2;
        void* grown = LabeledRealloc(m_Entries, capacity * sizeof(Entry), alignof(Entry), kMemGfxThread, kAllocateOptionNone, __FILE__, __LINE__);
        // m_Entries and m_Capacity are replaced only after success, so a failed growth leaves the
        // queue's fields as they were.
        if (grown == nullptr)
            return false;
        m_Entries = static_cast<Entry*>(grown);
        m_Capacity = capacity;
    }
    m_Entries[m_Count++] = Entry{pointer, label};
    // Set after the entry is in place, so a true HasPending leads Flush to it.
    m_Pending.store(true, std::memory_order_release);
    return true;
}

size_t DeferredFreeQueue::GetCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Count;
}
