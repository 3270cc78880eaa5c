/*
 * Keeps a map from address to record and a byte total behind one mutex; both change under the same
 * lock, so the total stays the sum of the recorded sizes. The free functions at the end forward to
 * the single registry that Get builds on first use. A block must be untracked before its address
 * can be tracked again.
 */
#include "Runtime/Utilities/AllocationRegistry.h"

#include <cstdio>
#include <new>
#include <unordered_map>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Mutex.h"

namespace
{
    template<class T>
    struct MemoryProfilerAllocator
    {
        using value_type = T;
        MemoryProfilerAllocator() = default;
        // Containers rebind the allocator to their own internal types, which takes this
        // conversion; there is no state to copy.
        template<class U>
        MemoryProfilerAllocator(const MemoryProfilerAllocator<U>&) {}
        T* allocate(size_t count)
        {
            void* memory = LabeledAlignedAlloc(count * sizeof(T), alignof(T), kMemMemoryProfiler, kAllocateOptionNone, __FILE__, __LINE__);
            // Standard containers expect an exception here, never null; Track turns it into false.
            if (memory == nullptr)
                throw std::bad_alloc();
            return static_cast<T*>(memory);
        }
        void deallocate(T* pointer, size_t) { LabeledFree(pointer, kMemMemoryProfiler); }
        // Any instance can free what another allocated, since all use the same label and hold no
        // state.
        template<class U>
        bool operator==(const MemoryProfilerAllocator<U>&) const { return true; }
    };

    using RecordMap = std::unordered_map<const void*, AllocationRegistry::Record, std::hash<const void*>, std::equal_to<const void*>,
        MemoryProfilerAllocator<std::pair<const void* const, AllocationRegistry::Record>>>;
}

struct AllocationRegistry::Impl
{
    Mutex mutex;
    RecordMap records;
    size_t totalBytes = 0;
};

AllocationRegistry::AllocationRegistry() : m_Impl(new (LabeledAlignedAlloc(sizeof(Impl), alignof(Impl), kMemMemoryProfiler, kAllocateOptionNone, __FILE__, __LINE__)) Impl())
{
}

AllocationRegistry& AllocationRegistry::Get()
{
    // Never destroyed: blocks may be untracked by static destructors at exit.
    alignas(AllocationRegistry) static unsigned char storage[sizeof(AllocationRegistry)];
    // The language runs this initialiser once, even when several threads make the first call
    // together.
    static AllocationRegistry* registry = new (storage) AllocationRegistry();
    return *registry;
}

bool AllocationRegistry::Track(const void* address, size_t size, const void* owner, const char* file, int line)
{
    // A copy, because another thread may erase the found record as soon as the lock is released.
    Record old;
    {
        Mutex::AutoLock lock(m_Impl->mutex);
        auto found = m_Impl->records.find(address);
        if (found == m_Impl->records.end())
        {
            // The node allocation reports exhausted memory itself; the block then stays untracked.
            try
            {
                m_Impl->records.emplace(address, Record{size, owner, file, line});
            }
            catch (const std::bad_alloc&)
            {
                return false;
            }
            // Added only after the insert succeeded, so a failed one leaves the total unchanged.
            m_Impl->totalBytes += size;
            return true;
        }
        old = found->second;
    }
    // The first record stays and so does the total: counting the size again would make the total drift
    // upward for good, since the untrack subtracts the recorded size only once.
    char message[1024];
    // The lock is already released, so logging cannot block on this mutex if it leads back into
    // the registry.
    std::snprintf(message, sizeof(message), "allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?",
        address, old.file, old.line, static_cast<int>(old.size), file, line, static_cast<int>(size));
    ErrorString(message);
    return false;
}

void AllocationRegistry::Untrack(const void* address)
{
    if (address == nullptr)
        return;
    Mutex::AutoLock lock(m_Impl->mutex);
    auto found = m_Impl->records.find(address);
    if (found == m_Impl->records.end())
        return;
    // Read the size before the erase destroys the record. A block tracked with 100 bytes and again
    // with 40 added 100, and exactly 100 goes here.
    m_Impl->totalBytes -= found->second.size;
    m_Impl->records.erase(found);
}

size_t AllocationRegistry::GetTotalBytes()
{
    Mutex::AutoLock lock(m_Impl->mutex);
    return m_Impl->totalBytes;
}

// On false, the caller's record is left untouched.
bool AllocationRegistry::Find(const void* address, Record& record)
{
    Mutex::AutoLock lock(m_Impl->mutex);
    auto found = m_Impl->records.find(address);
    if (found == m_Impl->records.end())
        return false;
    record = found->second;
    return true;
}

void TrackAllocation(const void* address, size_t size, const void* owner, const char* file, int line)
{
    // A block without an owner is recorded as its own owner.
    AllocationRegistry::Get().Track(address, size, owner != nullptr ? owner : address, file, line);
}

void UntrackAllocation(const void* address) { AllocationRegistry::Get().Untrack(address); }
