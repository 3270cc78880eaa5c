#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

#include "Runtime/Utilities/MemoryLabels.h"

class BaseAllocator;
class DeferredFreeQueue;
class IphoneNewLabelAllocator;
class LowLevelAllocator;
class Mutex;
class StackAllocator;
class TLSAllocator;
template<class LowLevel>
class VezerDefaultAllocator;

// Every engine allocation names its label, size, alignment and source location; the memory manager
// routes it to the allocator that serves the label. Bit 0 of options: the caller accepts failure
// (null is returned without an out-of-memory report). Alignments are raised to a power of two of at
// least 16.
enum AllocateOptions { kAllocateOptionNone = 0, kAllocateOptionReturnNullIfOutOfMemory = 1 };

void* LabeledAlloc(size_t size, MemoryLabel label, int unused, const char* file, int line);
void* LabeledAlignedAlloc(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
void* LabeledCalloc(size_t count, size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
void* LabeledRealloc(void* ptr, size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
// The label need not be the one the block was allocated under; the owning allocator frees it.
void LabeledFree(void* ptr, MemoryLabel label);

// Per-thread memory: every engine thread calls SetUpCurrentThreadMemory on entry (it gets its
// temporary stack) and TearDownCurrentThreadMemory on exit. On the main thread the set-up creates the
// standard allocators and the tear-down ends the manager.
void SetUpCurrentThreadMemory();
void TearDownCurrentThreadMemory();

// Statistics. The totals cover every allocator but the temporary one, plus every thread's stack.
size_t GetTempAllocatorUsedBytes();
size_t GetTotalAllocatedMemory();
size_t GetTotalReservedMemory();
size_t GetTotalUnusedReservedMemory();
// Used bytes of the allocator serving label Profiler.
size_t GetUsedBytesOfLabelAllocator();
// Bytes of live blocks allocated under the label, whichever thread or allocator holds them.
size_t GetUsedBytesOfLabel(MemoryLabel label);

// Hooks around the scripting host's scan for unreferenced assets.
void OnLivenessScanBegin();
void OnLivenessScanEnd();

// Memory the engine's allocators do not see (graphics buffers and textures), kept in the allocation
// registry. Owner null means the address itself.
void TrackAllocation(const void* address, size_t size, const void* owner, const char* file, int line);
void UntrackAllocation(const void* address);

#define VEZER_MALLOC(label, size) LabeledAlignedAlloc((size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VEZER_MALLOC_ALIGNED(label, size, align) LabeledAlignedAlloc((size), (align), (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VEZER_MALLOC_NULL(label, size) LabeledAlignedAlloc((size), 16, (label), kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__)
#define VEZER_CALLOC(label, count, size) LabeledCalloc((count), (size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VEZER_REALLOC(label, ptr, size) LabeledRealloc((ptr), (size), 16, (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VEZER_REALLOC_ALIGNED(label, ptr, size, align) LabeledRealloc((ptr), (size), (align), (label), kAllocateOptionNone, __FILE__, __LINE__)
#define VEZER_FREE(label, ptr) LabeledFree((ptr), (label))

// VEZER_NEW(Type, label)(constructor arguments) and VEZER_DELETE(pointer, label).
#define VEZER_NEW(type, label) new (LabeledAlignedAlloc(sizeof(type), alignof(type), (label), kAllocateOptionNone, __FILE__, __LINE__)) type

template<class T>
void VezerDelete(T* object, MemoryLabel label)
{
    if (object == nullptr)
        return;
    object->~T();
    LabeledFree(const_cast<void*>(static_cast<const volatile void*>(object)), label);
}
#define VEZER_DELETE(ptr, label) VezerDelete((ptr), (label))

// The process-wide router from labels to allocators. It lives in static storage and is built by the
// first allocation of the process; until the main thread's memory set-up, and again after its
// tear-down, every label is served by the fallback heap "ALLOC_FALLBACK".
//
// Threads: any thread may allocate and free. A thread whose free its own view of the allocators cannot
// place leaves the block for the main thread (the deferred free queue). The label table and the
// allocator list are written only by the main thread's set-up and tear-down.
class MemoryManager
{
public:
    static constexpr int kMaxAllocators = 16;
    static constexpr int kMaxThreadSlots = 128;
    static constexpr size_t kThreadStackSize = 64 * 1024;

    MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    void* Allocate(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    void Deallocate(void* pointer, MemoryLabel label);

    // The allocator serving the label on the calling thread, or null for labels outside the table.
    BaseAllocator* GetAllocatorForLabel(MemoryLabel label);
    // The allocator whose live block this is, as the calling thread sees them (its own stack only).
    BaseAllocator* FindAllocatorOwningPointer(const void* pointer);

    void SetUpThreadMemory();
    void TearDownThreadMemory();
    // Frees what the queue holds and releases it; engine end, before the main thread's tear-down.
    void ReleaseDeferredFreeQueue();
    // Main thread only.
    void FlushDeferredFrees();
    size_t GetDeferredFreeCount();

    int GetAllocatorCount() const { return m_AllocatorCount.load(std::memory_order_acquire); }
    BaseAllocator* GetAllocator(int index) const { return m_Allocators[index]; }
    size_t GetAllocatorUsedBytes(int index) const;
    size_t GetAllocatorReservedBytes(int index) const;
    BaseAllocator* GetFallbackAllocator() const { return m_FallbackAllocator; }
    TLSAllocator* GetTempAllocator() const { return m_TempAllocator.load(std::memory_order_acquire); }
    bool HasStandardAllocators() const { return m_StandardAllocatorsCreated.load(std::memory_order_acquire); }
    bool IsShutDown() const { return m_IsShutDown.load(std::memory_order_acquire); }

    size_t GetTotalAllocatedMemory();
    size_t GetTotalReservedMemory();

    // Writes "Memory overview" and one line per listed allocator; returns the length written (the text
    // is cut at capacity).
    size_t PrintMemoryOverview(char* buffer, size_t capacity);
    void ReportOutOfMemory(size_t size, size_t alignment, MemoryLabel label, int line, const char* file);

    // The global operators' path for NewDelete while its system-heap allocator serves it: the
    // same work as Allocate (alignment 16) and Deallocate for that label, without the routing and
    // the virtual calls. AllocateNewDelete answers null when that allocator does not serve the
    // label (before the standard allocators, after the tear-down) or the system heap is out of
    // memory; the caller then takes Allocate. DeallocateNewDelete answers false, having done
    // nothing, when that allocator does not serve the label. Any thread.
    void* AllocateNewDelete(size_t size);
    bool DeallocateNewDelete(void* pointer);

private:
    friend void* LabeledAlloc(size_t size, MemoryLabel label, int unused, const char* file, int line);
    friend void* LabeledAlignedAlloc(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    friend void LabeledFree(void* ptr, MemoryLabel label);

    using HeapAllocator = VezerDefaultAllocator<LowLevelAllocator>;

    // Allocate and Deallocate, expanded into the entry points as well: the temporary labels go to the
    // calling thread's stack, a label served by one of the address-bitmap heaps to that heap
    // (alignment 16 for an allocation), and everything else through the label table (the routing).
    // LabeledFree serves the heap labels itself and leaves the rest to Deallocate.
    void* AllocateInline(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    void DeallocateInline(void* pointer, MemoryLabel label);
    void* AllocateRouted(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    void DeallocateRouted(void* pointer, MemoryLabel label);
    void* ReportFailedAllocation(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    // The address-bitmap heap serving the label, or null when another kind of allocator serves it.
    HeapAllocator* GetHeapForLabel(MemoryLabel label) const
    {
        return static_cast<unsigned>(label) < static_cast<unsigned>(kMemLabelCount) ? m_LabelHeaps[label].load(std::memory_order_acquire) : nullptr;
    }
    void CreateStandardAllocators();
    void AppendAllocator(BaseAllocator* allocator);
    // heap: the allocator itself when it is an address-bitmap heap.
    void PointLabels(MemoryLabel first, MemoryLabel last, BaseAllocator* allocator, HeapAllocator* heap = nullptr);
    // The allocator that does the work for the label on the calling thread: as GetAllocatorForLabel,
    // but for the temporary labels the thread's own stack (threadStack set), found once per call.
    BaseAllocator* ResolveAllocator(MemoryLabel label, bool& threadStack);
    // Frees what worker threads queued, on the main thread, unless the thread's stack serves the call.
    void FlushIfPending(bool threadStack);
    // Whether worker threads left frees for the main thread.
    bool HasPendingDeferredFrees() const;
    void DeallocateFromOwningAllocator(void* pointer);
    void DeallocateOutsideOwner(void* pointer, MemoryLabel label);
    size_t GetForeignBlockSize(const void* pointer);
    void RecordThreadStack(StackAllocator* stack);
    void ForgetThreadStack(StackAllocator* stack);

    std::atomic<TLSAllocator*> m_TempAllocator{nullptr};
    BaseAllocator* m_FallbackAllocator = nullptr;
    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    std::atomic<int> m_AllocatorCount{0};
    StackAllocator* m_ThreadStacks[kMaxThreadSlots] = {};
    Mutex* m_ThreadStacksMutex = nullptr;
    std::atomic<bool> m_StandardAllocatorsCreated{false};
    std::atomic<bool> m_IsShutDown{false};
    std::atomic<DeferredFreeQueue*> m_DeferredFreeQueue{nullptr};
    std::atomic<BaseAllocator*> m_LabelAllocators[kMemLabelCount] = {};
    // Per label, the entry of m_LabelAllocators when that is an address-bitmap heap, else null: the
    // entry points call those heaps directly, without the virtual dispatch.
    std::atomic<HeapAllocator*> m_LabelHeaps[kMemLabelCount] = {};
    // "IOS new_delete" while it serves kMemNewDelete (written with the label table).
    std::atomic<IphoneNewLabelAllocator*> m_NewDeleteAllocator{nullptr};
    // "ALLOC_DEFAULT" while it exists.
    std::atomic<BaseAllocator*> m_DefaultAllocator{nullptr};
};

// The manager, built on first use.
MemoryManager& MemoryManagerInstance();
