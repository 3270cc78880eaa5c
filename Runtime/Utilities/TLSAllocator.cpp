/*
 * Routes each call to an allocator picked by two keys: the calling thread, through a thread-local
 * array, and this object's index in it. Attaching creates the array on demand; releasing it frees
 * the array but not the allocators it points to.
 */
#include "Runtime/Utilities/TLSAllocator.h"

#include <atomic>

#include "Runtime/Utilities/MemoryManager.h"

namespace
{
    std::atomic<int> s_NextIndex{0};
}

// Indices are never reused. An object numbered kMaxAllocators or higher has no slot, so
// GetThreadAllocator gives null for it on every thread. Relaxed order is enough, as the numbers
// only have to differ.
TLSAllocator::TLSAllocator(const char* name) : BaseAllocator(name), m_Index(s_NextIndex.fetch_add(1, std::memory_order_relaxed))
{
}

void TLSAllocator::EnsureThreadArray()
{
    // The zeroed memory matters: a null entry means that nothing is attached.
    if (t_ThreadAllocators == nullptr)
        t_ThreadAllocators = static_cast<BaseAllocator**>(
            LabeledCalloc(kMaxAllocators, sizeof(BaseAllocator*), 16, kMemThread, kAllocateOptionNone, __FILE__, __LINE__));
}

void TLSAllocator::ReleaseThreadArray()
{
    BaseAllocator** array = t_ThreadAllocators;
    // Cleared before the free, so that during LabeledFree this thread already counts as having no
    // allocators.
    t_ThreadAllocators = nullptr;
    LabeledFree(array, kMemThread);
}

bool TLSAllocator::IsReadyForThread() { return GetThreadAllocator() != nullptr; }

void TLSAllocator::AttachThreadAllocator(BaseAllocator* allocator)
{
    EnsureThreadArray();
    if (t_ThreadAllocators != nullptr && m_Index < kMaxAllocators && t_ThreadAllocators[m_Index] == nullptr)
        t_ThreadAllocators[m_Index] = allocator;
}

// The memory manager serves a thread without an allocator from another label, so the forwarding
// calls below may assume one is attached.
void* TLSAllocator::Allocate(size_t size, size_t alignment, MemoryLabel label) { return GetThreadAllocator()->Allocate(size, alignment, label); }
void* TLSAllocator::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label)
{
    return GetThreadAllocator()->Reallocate(pointer, size, alignment, label);
}
// The pointer goes to the calling thread's allocator, whichever thread allocated it, so it has to
// be freed where it was made.
void TLSAllocator::Deallocate(void* pointer) { GetThreadAllocator()->Deallocate(pointer); }
bool TLSAllocator::Contains(const void* pointer)
{
    // Unlike the forwarding calls above, this query may come from a thread with nothing attached,
    // which owns no pointer.
    BaseAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr && allocator->Contains(pointer);
}
bool TLSAllocator::TryDeallocate(void* pointer)
{
    BaseAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr && allocator->TryDeallocate(pointer);
}
bool TLSAllocator::CheckIntegrity()
{
    BaseAllocator* allocator = GetThreadAllocator();
    // Without an allocator there is nothing to check, which counts as intact.
    return allocator == nullptr || allocator->CheckIntegrity();
}
size_t TLSAllocator::GetBlockSize(const void* pointer) { return GetThreadAllocator()->GetBlockSize(pointer); }
void* TLSAllocator::GetBlockStart(const void* pointer) { return GetThreadAllocator()->GetBlockStart(pointer); }

// This and the two totals below cover the calling thread alone.
size_t TLSAllocator::GetUsedBytes()
{
    BaseAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr ? allocator->GetUsedBytes() : 0;
}
size_t TLSAllocator::GetUsedBytesWithOverhead()
{
    BaseAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr ? allocator->GetUsedBytesWithOverhead() : 0;
}
size_t TLSAllocator::GetReservedBytes()
{
    BaseAllocator* allocator = GetThreadAllocator();
    return allocator != nullptr ? allocator->GetReservedBytes() : 0;
}
