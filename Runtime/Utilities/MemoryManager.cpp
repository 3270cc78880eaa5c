/*
 * Routes each allocation and free by memory label, through a table of atomic pointers, to the
 * allocator serving that label. The first use builds the manager with every label on a fallback
 * heap; SetUpThreadMemory on the main thread then creates the standard allocators, repoints the
 * table and, on each thread that calls it, attaches a stack for the temporary labels. A block its
 * label's allocator refuses is searched for on the main thread, or queued for it by other threads.
 * Tear-down on the main thread points all labels back at the fallback heap before destroying the
 * standard allocators.
 */
#include "Runtime/Utilities/MemoryManager.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/DeferredFreeQueue.h"
#include "Runtime/Utilities/DynamicHeapAllocator.h"
#include "Runtime/Utilities/IphoneNewLabelAllocator.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/StackAllocator.h"
#include "Runtime/Utilities/StaticAllocatorArena.h"
#include "Runtime/Utilities/TLSAllocator.h"
#include "Runtime/Utilities/Thread.h"
#include "Runtime/Utilities/VezerDefaultAllocator.h"

namespace
{
    using DefaultAllocator = VezerDefaultAllocator<LowLevelAllocator>;
    using FallbackAllocator = DynamicHeapAllocator<LowLevelAllocator>;

    constexpr size_t kFallbackPoolSize = 1024 * 1024;
#if defined(VEZER_SANITIZE)
    constexpr bool kSanitizerBuild = true;
#else
    constexpr bool kSanitizerBuild = false;
#endif
    // Room for the out-of-memory text when the temporary label can supply it; otherwise
    // ReportOutOfMemory makes do with a 2048-byte local buffer.
    constexpr size_t kOutOfMemoryTextCapacity = 30720;
    constexpr int kOutOfMemoryLogLine = 895;

    // At least 16, otherwise the next power of two: 0 and 8 become 16, 24 becomes 32 and 64 stays
    // 64.
    size_t RaiseAlignment(size_t alignment) { return alignment <= 16 ? 16 : std::bit_ceil(alignment); }

    bool AcceptsFailure(int options) { return (options & kAllocateOptionReturnNullIfOutOfMemory) != 0; }

    // Plain new will not do here: operator new below calls Manager(), which would enter
    // CreateManagerOnce again while its static is still being initialised.
    MemoryManager* CreateMemoryManager() { return StaticAllocatorArena::New<MemoryManager>(); }

    // Set once, by the first allocation of the process; read without a guard on every call.
    std::atomic<MemoryManager*> s_Manager{nullptr};

    // The function-local static lets one thread build the manager while others arriving meanwhile
    // wait for it. Each of them then stores the same pointer, and later calls take the short path
    // in Manager().
    [[gnu::noinline]] MemoryManager& CreateManagerOnce()
    {
        static MemoryManager* manager = CreateMemoryManager();
        s_Manager.store(manager, std::memory_order_release);
        return *manager;
    }

    // The acquire load pairs with the release store in CreateManagerOnce, so a thread that sees
    // the pointer also sees a fully constructed manager.
    [[gnu::always_inline]] inline MemoryManager& Manager()
    {
        MemoryManager* manager = s_Manager.load(std::memory_order_acquire);
        return manager != nullptr ? *manager : CreateManagerOnce();
    }
}

MemoryManager& MemoryManagerInstance() { return Manager(); }

// Leaves the manager usable at once: all labels, temporary ones included, point at the fallback
// heap, so allocations made before SetUpThreadMemory are served. The fallback heap is not entered
// in m_Allocators, which keeps it out of the totals and alive through tear-down.
MemoryManager::MemoryManager()
{
    m_ThreadStacksMutex = StaticAllocatorArena::New<Mutex>();
    // AddressSanitizer has to see every block as a system allocation of its own: with a pool size of 0
    // every request of the fallback heap becomes a large allocation.
    const size_t poolSize = kSanitizerBuild ? 0 : kFallbackPoolSize;
    m_FallbackAllocator = StaticAllocatorArena::New<FallbackAllocator>(poolSize, 0, FallbackAllocator::kLockEveryOperation, "ALLOC_FALLBACK");
    PointLabels(kMemDefault, MemoryLabel(kMemLabelCount - 1), m_FallbackAllocator);
}

// Both ends are inclusive, so passing the same label twice moves just that one. The heap entry is
// rewritten along with the allocator, so no label keeps the direct heap of an earlier call.
void MemoryManager::PointLabels(MemoryLabel first, MemoryLabel last, BaseAllocator* allocator, HeapAllocator* heap)
{
    for (int label = first; label <= last; ++label)
    {
        m_LabelAllocators[label].store(allocator, std::memory_order_release);
        m_LabelHeaps[label].store(heap, std::memory_order_release);
    }
}

// The slot is filled before the count is released, so a reader that acquires the count finds each
// slot below it set. A null allocator or a full list changes nothing.
void MemoryManager::AppendAllocator(BaseAllocator* allocator)
{
    int count = m_AllocatorCount.load(std::memory_order_relaxed);
    if (allocator == nullptr || count == kMaxAllocators)
        return;
    m_Allocators[count] = allocator;
    m_AllocatorCount.store(count + 1, std::memory_order_release);
}

// Order matters. The temporary allocator must be first in the list, since the totals skip index 0
// and count the thread stacks instead. Labels are pointed in wide ranges first and narrowed
// afterwards, so the later call wins: BaseObject goes to the default heap and then to its own.
void MemoryManager::CreateStandardAllocators()
{
    TLSAllocator::EnsureThreadArray();

    TLSAllocator* temp = StaticAllocatorArena::New<TLSAllocator>("ALLOC_TEMP_THREAD");
    AppendAllocator(temp);
    m_TempAllocator.store(temp, std::memory_order_release);

    DefaultAllocator* defaultAllocator = StaticAllocatorArena::New<DefaultAllocator>("ALLOC_DEFAULT");
    AppendAllocator(defaultAllocator);
    m_DefaultAllocator.store(defaultAllocator, std::memory_order_release);
    PointLabels(kMemDefault, MemoryLabel(kMemLabelSeperator - 1), defaultAllocator, defaultAllocator);
    // The range starts at the separator, so label 88 lands on the temporary allocator together
    // with 89 to 176.
    PointLabels(kMemLabelSeperator, MemoryLabel(kMemLabelCount - 1), temp);
    // Static strings stay on the fallback heap, which tear-down does not destroy, so their blocks
    // outlive the standard allocators.
    PointLabels(kMemStaticString, kMemStaticString, m_FallbackAllocator);

    IphoneNewLabelAllocator* newDelete = StaticAllocatorArena::New<IphoneNewLabelAllocator>("IOS new_delete");
    AppendAllocator(newDelete);
    PointLabels(kMemNewDelete, kMemNewDelete, newDelete);
    m_NewDeleteAllocator.store(newDelete, std::memory_order_release);

    DefaultAllocator* gameObject = StaticAllocatorArena::New<DefaultAllocator>("ALLOC_GAMEOBJECT");
    DefaultAllocator* gfx = StaticAllocatorArena::New<DefaultAllocator>("ALLOC_GFX");
    DefaultAllocator* profiler = StaticAllocatorArena::New<DefaultAllocator>("ALLOC_PROFILER");
    AppendAllocator(gameObject);
    AppendAllocator(gfx);
    AppendAllocator(profiler);
    PointLabels(kMemBaseObject, kMemBaseObject, gameObject, gameObject);
    // By enum order this range covers five labels, from DynamicGeometry through VertexData,
    // ImmediateGeometry and Geometry to BatchedGeometry. Texture needs its own call because
    // Particles lies between and stays on the default heap.
    PointLabels(kMemDynamicGeometry, kMemBatchedGeometry, gfx, gfx);
    PointLabels(kMemTexture, kMemTexture, gfx, gfx);
    PointLabels(kMemProfiler, kMemMemoryProfilerString, profiler, profiler);

    m_StandardAllocatorsCreated.store(true, std::memory_order_release);
    // The queue comes last. Until it is published, DeallocateOutsideOwner finds null and another
    // thread searches for the owner itself instead of queueing.
    m_DeferredFreeQueue.store(StaticAllocatorArena::New<DeferredFreeQueue>(), std::memory_order_release);
}

BaseAllocator* MemoryManager::GetAllocatorForLabel(MemoryLabel label)
{
    if (label < 0 || label >= kMemLabelCount)
        return nullptr;
    BaseAllocator* allocator = m_LabelAllocators[label].load(std::memory_order_acquire);
    TLSAllocator* temp = m_TempAllocator.load(std::memory_order_acquire);
    // A thread without engine set-up has no temporary stack: it is served as Default instead.
    if (temp != nullptr && allocator == temp && label != kMemDefault && !temp->IsReadyForThread())
        return m_LabelAllocators[kMemDefault].load(std::memory_order_acquire);
    return allocator;
}

// Sets threadStack only when the result is the calling thread's own stack; callers cast to
// StackAllocator on the strength of that flag. A label outside the table gives null, which an
// allocation treats as failure and a free as a block without a known owner.
[[gnu::always_inline]] inline BaseAllocator* MemoryManager::ResolveAllocator(MemoryLabel label, bool& threadStack)
{
    threadStack = false;
    if (label < 0 || label >= kMemLabelCount)
        return nullptr;
    BaseAllocator* allocator = m_LabelAllocators[label].load(std::memory_order_acquire);
    TLSAllocator* temp = m_TempAllocator.load(std::memory_order_acquire);
    // Temporary labels are recognised by the allocator they point to, not by number, so once
    // tear-down has repointed them they take the ordinary path to the fallback heap.
    if (temp == nullptr || allocator != temp)
        return allocator;
    // The calling thread's stack, looked up once for the whole operation; a thread without one is
    // served as Default (the temporary allocator itself answers for Default, as GetAllocatorForLabel).
    if (BaseAllocator* stack = temp->GetThreadAllocator())
    {
        threadStack = true;
        return stack;
    }
    return label != kMemDefault ? m_LabelAllocators[kMemDefault].load(std::memory_order_acquire) : allocator;
}

[[gnu::always_inline]] inline bool MemoryManager::HasPendingDeferredFrees() const
{
    DeferredFreeQueue* queue = m_DeferredFreeQueue.load(std::memory_order_acquire);
    return queue != nullptr && queue->HasPending();
}

// Lets the main thread work off frees queued by other threads in the course of its ordinary heap
// calls. Stack operations skip it, and the thread test comes last so that it runs only when
// something is waiting.
[[gnu::always_inline]] inline void MemoryManager::FlushIfPending(bool threadStack)
{
    if (!threadStack && HasPendingDeferredFrees() && CurrentThread::IsMainThread())
        FlushDeferredFrees();
}

// Every other label, through the label table.
[[gnu::always_inline]] inline void* MemoryManager::AllocateRouted(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    bool threadStack;
    BaseAllocator* allocator = ResolveAllocator(label, threadStack);
    FlushIfPending(threadStack);
    alignment = RaiseAlignment(alignment);
    // A null allocator leaves block null and so counts as a failed allocation. Recognising the
    // default allocator by its address allows a call qualified with its class, which also skips
    // the virtual dispatch.
    void* block = nullptr;
    // The thread's stack is called directly, without the virtual dispatch.
    if (threadStack)
        block = static_cast<StackAllocator*>(allocator)->AllocateOnThread(size, alignment, label);
    else if (allocator == nullptr)
        block = nullptr;
    else if (allocator == m_DefaultAllocator.load(std::memory_order_relaxed))
        block = static_cast<DefaultAllocator*>(allocator)->DefaultAllocator::Allocate(size, alignment, label);
    else
        block = allocator->Allocate(size, alignment, label);
    // The alignment has already been raised, so the report shows the one used: 32 for a requested
    // 24.
    if (block == nullptr && !AcceptsFailure(options))
        ReportOutOfMemory(size, alignment, label, line, file);
    return block;
}

[[gnu::always_inline]] inline void MemoryManager::DeallocateRouted(void* pointer, MemoryLabel label)
{
    bool threadStack;
    BaseAllocator* allocator = ResolveAllocator(label, threadStack);
    FlushIfPending(threadStack);
    bool freed;
    if (threadStack)
        freed = static_cast<StackAllocator*>(allocator)->TryDeallocateOnThread(pointer);
    else if (allocator == nullptr)
        freed = false;
    else if (allocator == m_DefaultAllocator.load(std::memory_order_relaxed))
        freed = static_cast<DefaultAllocator*>(allocator)->DefaultAllocator::TryDeallocate(pointer);
    else
        freed = allocator->TryDeallocate(pointer);
    // A refusal is an ordinary case: a block allocated before its label was repointed still
    // belongs to the fallback heap.
    if (!freed)
        DeallocateOutsideOwner(pointer, label);
}

// Handles two cases in place and leaves the rest to AllocateRouted: labels without a direct heap,
// alignments above 16 on the owner labels, and temporary labels on a thread without a stack.
// Labels past the table fail the threadStack test and end up there too.
[[gnu::always_inline]] inline void* MemoryManager::AllocateInline(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    // The temporary labels first: the calling thread's own stack, in place.
    if (label > kMemLabelSeperator)
    {
        bool threadStack;
        BaseAllocator* allocator = ResolveAllocator(label, threadStack);
        if (threadStack)
        {
            if (void* block = static_cast<StackAllocator*>(allocator)->AllocateOnThread(size, RaiseAlignment(alignment), label))
                return block;
            // A stack that cannot serve the request counts as out of memory; no other allocator is
            // tried from here.
            return ReportFailedAllocation(size, RaiseAlignment(alignment), label, options, file, line);
        }
    }
    else if (alignment <= 16)
    {
        if (HeapAllocator* heap = GetHeapForLabel(label))
        {
            FlushIfPending(false);
            if (void* block = heap->HeapAllocator::AllocateAligned16(size, label))
                return block;
            return ReportFailedAllocation(size, 16, label, options, file, line);
        }
    }
    return AllocateRouted(size, alignment, label, options, file, line);
}

// Out of line, so that the inlined allocation paths stay small. It returns null whether or not it
// reports, so callers can return its result directly.
[[gnu::noinline]] void* MemoryManager::ReportFailedAllocation(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    if (!AcceptsFailure(options))
        ReportOutOfMemory(size, alignment, label, line, file);
    return nullptr;
}


// Mirrors AllocateInline, but has no alignment to go by. An over-aligned block of a heap label
// went out through AllocateRouted and comes back through the direct heap; this works because
// PointLabels is given the same object for both table entries of such a label.
[[gnu::always_inline]] inline void MemoryManager::DeallocateInline(void* pointer, MemoryLabel label)
{
    if (pointer == nullptr)
        return;
    if (label > kMemLabelSeperator)
    {
        bool threadStack;
        BaseAllocator* allocator = ResolveAllocator(label, threadStack);
        if (threadStack)
        {
            // The stack can refuse a block that came from another thread, or from a time when this
            // thread had no stack and was served as Default.
            if (!static_cast<StackAllocator*>(allocator)->TryDeallocateOnThread(pointer))
                DeallocateOutsideOwner(pointer, label);
            return;
        }
    }
    else if (HeapAllocator* heap = GetHeapForLabel(label))
    {
        FlushIfPending(false);
        if (!heap->HeapAllocator::TryDeallocate(pointer))
            DeallocateOutsideOwner(pointer, label);
        return;
    }
    DeallocateRouted(pointer, label);
}


// Null means either that there is no NewDelete allocator at the moment or that it failed. Nothing
// is reported here, because NewBlock then repeats the request through NewBlockThroughManager,
// which does report.
[[gnu::always_inline]] inline void* MemoryManager::AllocateNewDelete(size_t size)
{
    IphoneNewLabelAllocator* allocator = m_NewDeleteAllocator.load(std::memory_order_acquire);
    if (allocator == nullptr)
        return nullptr;
    FlushIfPending(false);
    return allocator->AllocateAligned16(size, kMemNewDelete);
}

// The result says whether the pointer was dealt with, not who owned it. False comes back only when
// there is no NewDelete allocator, and DeleteBlock must then free by label. A block from before
// that allocator existed is refused by it and passed on to DeallocateOutsideOwner.
[[gnu::always_inline]] inline bool MemoryManager::DeallocateNewDelete(void* pointer)
{
    IphoneNewLabelAllocator* allocator = m_NewDeleteAllocator.load(std::memory_order_acquire);
    if (allocator == nullptr)
        return false;
    FlushIfPending(false);
    if (!allocator->TryDeallocateOwn(pointer))
        DeallocateOutsideOwner(pointer, kMemNewDelete);
    return true;
}

void* MemoryManager::Allocate(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    return AllocateInline(size, alignment, label, options, file, line);
}

void MemoryManager::Deallocate(void* pointer, MemoryLabel label) { DeallocateInline(pointer, label); }

// A block its label's allocator does not own. The main thread finds the owner; another thread frees
// fallback blocks itself and queues everything else for the main thread, since the owner may be a
// stack it cannot see.
void MemoryManager::DeallocateOutsideOwner(void* pointer, MemoryLabel label)
{
    if (CurrentThread::IsMainThread())
    {
        DeallocateFromOwningAllocator(pointer);
        return;
    }
    // The fallback heap is created with kLockEveryOperation, so its blocks need not wait for the
    // main thread.
    if (m_FallbackAllocator->TryDeallocate(pointer))
        return;
    if (DeferredFreeQueue* queue = m_DeferredFreeQueue.load(std::memory_order_acquire))
    {
        // When the queue cannot grow the block is left alone: freeing it here could touch another
        // thread's stack.
        queue->Append(pointer, label);
        return;
    }
    // There is no queue before CreateStandardAllocators has finished or after
    // ReleaseDeferredFreeQueue, so the search runs on this thread.
    DeallocateFromOwningAllocator(pointer);
}

// IsReadyForThread is asked first, so a thread without a temporary stack passes over the temporary
// allocator. The fallback heap is not listed and is asked last; null means that none of those
// asked knows the pointer.
BaseAllocator* MemoryManager::FindAllocatorOwningPointer(const void* pointer)
{
    int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator->IsReadyForThread() && allocator->Contains(pointer))
            return allocator;
    }
    if (m_FallbackAllocator->Contains(pointer))
        return m_FallbackAllocator;
    return nullptr;
}

void MemoryManager::DeallocateFromOwningAllocator(void* pointer)
{
    // The owner's search and its free in one step per allocator, in FindAllocatorOwningPointer's order.
    int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        if (allocator->IsReadyForThread() && allocator->TryDeallocate(pointer))
            return;
    }
    if (m_FallbackAllocator->TryDeallocate(pointer))
        return;
    // A system block. After shut-down it may instead be a block of an allocator that no longer
    // exists, so it is left alone.
    if (!IsShutDown())
        std::free(pointer);
}

// Widens the search step by step: the allocators this thread can ask, then the recorded stacks of
// all threads, then the system heap. After shut-down an unknown pointer may come from a destroyed
// allocator, so the answer is 0 and the system heap is not asked.
size_t MemoryManager::GetForeignBlockSize(const void* pointer)
{
    if (BaseAllocator* owner = FindAllocatorOwningPointer(pointer))
        return owner->GetBlockSize(pointer);
    {
        // The lock has to cover the GetBlockSize call as well: TearDownThreadMemory unlists a
        // stack under this mutex before deleting it, so a listed stack stays alive while the lock
        // is held.
        Mutex::AutoLock lock(*m_ThreadStacksMutex);
        for (StackAllocator* stack : m_ThreadStacks)
            if (stack != nullptr && stack->IsInsideBlock(pointer))
                return stack->GetBlockSize(pointer);
    }
    return IsShutDown() ? 0 : malloc_usable_size(const_cast<void*>(pointer));
}

// A null pointer, or a block the label's allocator owns, goes to that allocator's own Reallocate.
// A foreign block is moved by allocate, copy and free, in that order, so when the new allocation
// fails the old block is untouched and still the caller's.
void* MemoryManager::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    bool threadStack;
    BaseAllocator* allocator = ResolveAllocator(label, threadStack);
    FlushIfPending(threadStack);
    alignment = RaiseAlignment(alignment);

    void* block = nullptr;
    if (allocator == nullptr)
        block = nullptr;
    else if (pointer == nullptr || allocator->Contains(pointer))
        block = allocator->Reallocate(pointer, size, alignment, label);
    else if ((block = allocator->Allocate(size, alignment, label)) != nullptr)
    {
        // The block moves to the label's allocator; the old one is freed by the rule of a free.
        size_t oldSize = GetForeignBlockSize(pointer);
        // Copies the smaller size so that neither block is overrun: moving 100 bytes to a 200-byte
        // block copies 100, moving them to a 40-byte block copies 40.
        std::memcpy(block, pointer, oldSize < size ? oldSize : size);
        DeallocateOutsideOwner(pointer, label);
    }
    if (block == nullptr && !AcceptsFailure(options))
        ReportOutOfMemory(size, alignment, label, line, file);
    return block;
}

// The manager's own calls, from FlushIfPending and from tear-down, come on the main thread, as
// they must: a queued block may lie on that thread's stack, which other threads cannot reach.
void MemoryManager::FlushDeferredFrees()
{
    DeferredFreeQueue* queue = m_DeferredFreeQueue.load(std::memory_order_acquire);
    if (queue == nullptr)
        return;
    queue->Flush([this](void* pointer, MemoryLabel label) {
        bool threadStack;
        BaseAllocator* allocator = ResolveAllocator(label, threadStack);
        // The queued label names the likely owner, so its allocator is tried before the search
        // through all of them.
        if (allocator == nullptr || !allocator->TryDeallocate(pointer))
            DeallocateFromOwningAllocator(pointer);
    });
}

size_t MemoryManager::GetDeferredFreeCount()
{
    DeferredFreeQueue* queue = m_DeferredFreeQueue.load(std::memory_order_acquire);
    return queue != nullptr ? queue->GetCount() : 0;
}

// The flush comes first, while the labels still lead to living allocators. Exchanging the pointer
// for null keeps later calls from finding the queue, and the destructor is called by hand because
// the object lives in the static arena and did not come from new.
void MemoryManager::ReleaseDeferredFreeQueue()
{
    FlushDeferredFrees();
    DeferredFreeQueue* queue = m_DeferredFreeQueue.exchange(nullptr, std::memory_order_acq_rel);
    if (queue != nullptr)
        queue->~DeferredFreeQueue();
}

// Takes the first empty slot, so slots cleared by ForgetThreadStack are used again. With all slots
// taken nothing is recorded, and the totals leave that stack out.
void MemoryManager::RecordThreadStack(StackAllocator* stack)
{
    Mutex::AutoLock lock(*m_ThreadStacksMutex);
    for (StackAllocator*& slot : m_ThreadStacks)
    {
        if (slot == nullptr)
        {
            slot = stack;
            return;
        }
    }
}

// Must run before the stack is deleted, because GetForeignBlockSize and the totals dereference
// whatever is listed.
void MemoryManager::ForgetThreadStack(StackAllocator* stack)
{
    Mutex::AutoLock lock(*m_ThreadStacksMutex);
    for (StackAllocator*& slot : m_ThreadStacks)
        if (slot == stack)
            slot = nullptr;
}

// May be called again on the same thread: the standard allocators are created once, and a thread
// that already has a stack returns early. A thread that comes before the main thread has created
// them gets its thread array but no stack, and would have to call again later.
void MemoryManager::SetUpThreadMemory()
{
    if (IsShutDown())
        return;
    if (CurrentThread::IsMainThread() && !HasStandardAllocators())
        CreateStandardAllocators();
    TLSAllocator::EnsureThreadArray();
    TLSAllocator* temp = GetTempAllocator();
    if (temp == nullptr || temp->IsReadyForThread())
        return;
#if defined(VEZER_SANITIZE)
    // With an empty block every temporary allocation overflows to a heap block of its own, which
    // AddressSanitizer can watch.
    const size_t stackSize = 0;
#else
    const size_t stackSize = kThreadStackSize;
#endif
    // This allocation falls under NewDelete, not a temporary label, so it does not depend on the
    // stack being set up. The stack is recorded as well as attached, because attaching serves this
    // thread while the record lets other threads find it.
    StackAllocator* stack = new StackAllocator(stackSize, "ALLOC_TEMP_THREAD");
    temp->AttachThreadAllocator(stack);
    RecordThreadStack(stack);
}

// Does two different jobs. On any other thread it gives up that thread's stack and array; on the
// main thread it shuts down the whole manager, and a second call there does nothing.
void MemoryManager::TearDownThreadMemory()
{
    if (!CurrentThread::IsMainThread())
    {
        TLSAllocator* temp = GetTempAllocator();
        if (StackAllocator* stack = temp != nullptr ? static_cast<StackAllocator*>(temp->GetThreadAllocator()) : nullptr)
        {
            ForgetThreadStack(stack);
            delete stack;
        }
        TLSAllocator::ReleaseThreadArray();
        return;
    }

    // The main thread ends the manager. Its own stack and array live until the process exits.
    if (IsShutDown())
        return;
    // The queue is emptied before anything is repointed, since its blocks need their allocators.
    ReleaseDeferredFreeQueue();
    // From here on operator new and delete find no allocator of their own and go by label, which
    // the next line points at the fallback heap.
    m_NewDeleteAllocator.store(nullptr, std::memory_order_release);
    PointLabels(kMemDefault, MemoryLabel(kMemLabelCount - 1), m_FallbackAllocator);
    m_DefaultAllocator.store(nullptr, std::memory_order_release);
    // Kept in a local because the shared count drops to 0 before the destructors run; searches
    // started from then on no longer walk the list.
    int count = GetAllocatorCount();
    m_AllocatorCount.store(0, std::memory_order_release);
    m_TempAllocator.store(nullptr, std::memory_order_release);
    // Set before the destructors, so that a late free of a block nobody claims is left alone and
    // not passed to the system heap.
    m_IsShutDown.store(true, std::memory_order_release);
    for (int i = 0; i < count; ++i)
    {
        // Only the destructor runs: the objects were built in the static arena, so there is no
        // block to free for the allocator itself.
        m_Allocators[i]->~BaseAllocator();
        m_Allocators[i] = nullptr;
    }
}

// The index is not checked here or in the next method; it must be below the current allocator
// count, which is 0 after shut-down.
size_t MemoryManager::GetAllocatorUsedBytes(int index) const { return m_Allocators[index]->GetUsedBytes(); }
size_t MemoryManager::GetAllocatorReservedBytes(int index) const { return m_Allocators[index]->GetReservedBytes(); }

// Starts at 1 because index 0 is the temporary allocator, whose memory is counted through the
// recorded thread stacks. The fallback heap is not in the list and so not in the sum.
size_t MemoryManager::GetTotalAllocatedMemory()
{
    size_t total = 0;
    int count = GetAllocatorCount();
    for (int i = 1; i < count; ++i)
        total += m_Allocators[i]->GetUsedBytes();
    Mutex::AutoLock lock(*m_ThreadStacksMutex);
    for (StackAllocator* stack : m_ThreadStacks)
        if (stack != nullptr)
            total += stack->GetUsedBytes();
    return total;
}

size_t MemoryManager::GetTotalReservedMemory()
{
    size_t total = 0;
    int count = GetAllocatorCount();
    for (int i = 1; i < count; ++i)
        total += m_Allocators[i]->GetReservedBytes();
    Mutex::AutoLock lock(*m_ThreadStacksMutex);
    for (StackAllocator* stack : m_ThreadStacks)
        if (stack != nullptr)
            total += stack->GetReservedBytes();
    return total;
}

// Works out the new text length after snprintf, which returns the length it wanted, not what
// fitted. With capacity 100 and length 90, writing 5 gives 95, while writing 20 gives 99, the
// place of the terminator. An error or an empty write leaves the length as it was.
static size_t AppendText(char* buffer, size_t capacity, size_t length, int written)
{
    if (written <= 0 || length >= capacity)
        return length;
    return length + static_cast<size_t>(written) < capacity ? length + written : capacity - 1;
}

// Returns the text length without the terminator. Once the buffer is full, length stays at
// capacity - 1, so each further snprintf has one byte left and writes only the terminator.
size_t MemoryManager::PrintMemoryOverview(char* buffer, size_t capacity)
{
    if (capacity == 0)
        return 0;
    buffer[0] = '\0';
    size_t length = AppendText(buffer, capacity, 0, std::snprintf(buffer, capacity, "Memory overview\n\n"));
    int count = GetAllocatorCount();
    for (int i = 0; i < count; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        length = AppendText(buffer, capacity, length,
            std::snprintf(buffer + length, capacity - length, "\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                allocator->GetUsedBytes(), allocator->GetPeakUsedBytes(), allocator->GetReservedBytes()));
    }
    return length;
}

void MemoryManager::ReportOutOfMemory(size_t size, size_t alignment, MemoryLabel label, int line, const char* file)
{
    // When even the report's text cannot be had, a shorter one is built on the stack.
    char local[2048];
    // The option to return null is essential: without it a failure here would call
    // ReportOutOfMemory again, and so on without end.
    char* text = static_cast<char*>(Allocate(kOutOfMemoryTextCapacity, 16, kMemMemoryProfilerStringTemp, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    size_t capacity = text != nullptr ? kOutOfMemoryTextCapacity : sizeof(local);
    char* buffer = text != nullptr ? text : local;

    size_t length = AppendText(buffer, capacity, 0,
        std::snprintf(buffer, capacity,
            "Could not allocate memory: System out of memory!\n"
            "Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n"
            "Allocation happend at: Line:%d in %s\n",
            size, static_cast<int>(alignment), GetMemoryLabelName(label), line, file != nullptr ? file : ""));
    // AppendText keeps length below capacity, so the overview has at least one byte to write to
    // and the subtraction cannot wrap.
    PrintMemoryOverview(buffer + length, capacity - length);

    // The text is passed as an argument and not as the format, so percent signs in file names are
    // printed as they are.
    ConsolePrintf("%s", buffer);
    LogString(buffer, 0, "", kOutOfMemoryLogLine, kLogReportBug | kLogFatal | kLogError, 0);
    // When the local buffer was used, text is null and this does nothing.
    Deallocate(text, kMemMemoryProfilerStringTemp);
}

// The entry points.

void* LabeledAlloc(size_t size, MemoryLabel label, int, const char* file, int line)
{
    // The unnamed int parameter is ignored: the request is made with an alignment of 16, and a
    // failure is reported before null is returned.
    return Manager().AllocateInline(size, 16, label, kAllocateOptionNone, file, line);
}

void* LabeledAlignedAlloc(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    return Manager().AllocateInline(size, alignment, label, options, file, line);
}

void* LabeledCalloc(size_t count, size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    MemoryManager& manager = MemoryManagerInstance();
    // Dividing avoids the overflow it tests for. With a 64-bit size_t and size 8, the largest
    // count let through is 2^61 - 1; 2^61 would wrap the product to 0. The report then gives
    // SIZE_MAX as the size, since the real one cannot be expressed.
    if (size != 0 && count > SIZE_MAX / size)
    {
        if (!AcceptsFailure(options))
            manager.ReportOutOfMemory(SIZE_MAX, RaiseAlignment(alignment), label, line, file);
        return nullptr;
    }
    void* block = manager.Allocate(count * size, alignment, label, options, file, line);
    if (block != nullptr)
        std::memset(block, 0, count * size);
    return block;
}

void* LabeledRealloc(void* ptr, size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    return MemoryManagerInstance().Reallocate(ptr, size, alignment, label, options, file, line);
}

namespace
{
    [[gnu::noinline]] void DeallocateThroughManager(void* ptr, MemoryLabel label) { Manager().Deallocate(ptr, label); }
}

void LabeledFree(void* ptr, MemoryLabel label)
{
    // The common case, a label served by an address-bitmap heap while no frees wait for the main
    // thread, calls nothing but the system free; every other case goes the whole way of Deallocate.
    MemoryManager* manager = s_Manager.load(std::memory_order_acquire);
    // A free can be the first call to arrive here; the slow path then creates the manager.
    if (manager == nullptr)
        return DeallocateThroughManager(ptr, label);
    // When frees are waiting, the full Deallocate is taken instead, because that is where the main
    // thread flushes the queue. The lambda leads to DeallocateOutsideOwner, the same way out
    // DeallocateInline uses for a block the heap refuses.
    if (ptr != nullptr)
        if (MemoryManager::HeapAllocator* heap = manager->GetHeapForLabel(label); heap != nullptr && !manager->HasPendingDeferredFrees())
            return heap->DeallocateOrElse(ptr, [manager, label](void* pointer) { manager->DeallocateOutsideOwner(pointer, label); });
    manager->Deallocate(ptr, label);
}

// Acts for the calling thread alone. A thread that does not call it can still use the temporary
// labels, but is served from the Default label's allocator.
void SetUpCurrentThreadMemory() { MemoryManagerInstance().SetUpThreadMemory(); }
void TearDownCurrentThreadMemory() { MemoryManagerInstance().TearDownThreadMemory(); }

size_t GetTempAllocatorUsedBytes()
{
    TLSAllocator* temp = MemoryManagerInstance().GetTempAllocator();
    return temp != nullptr ? temp->GetUsedBytes() : 0;
}

size_t GetTotalAllocatedMemory() { return MemoryManagerInstance().GetTotalAllocatedMemory(); }
size_t GetTotalReservedMemory() { return MemoryManagerInstance().GetTotalReservedMemory(); }
// The two totals are taken one after the other, not under one lock, so the difference is a
// snapshot that other threads' allocations can shift.
size_t GetTotalUnusedReservedMemory()
{
    MemoryManager& manager = MemoryManagerInstance();
    return manager.GetTotalReservedMemory() - manager.GetTotalAllocatedMemory();
}

// Measures the allocator behind the Profiler label, which MemoryProfiler and MemoryProfilerString
// share. Before the standard allocators exist and after shut-down that is the fallback heap.
size_t GetUsedBytesOfLabelAllocator()
{
    BaseAllocator* allocator = MemoryManagerInstance().GetAllocatorForLabel(kMemProfiler);
    return allocator != nullptr ? allocator->GetUsedBytes() : 0;
}

size_t GetUsedBytesOfLabel(MemoryLabel label) { return BaseAllocator::GetUsedBytesOfLabel(label); }

void OnLivenessScanBegin() {}
void OnLivenessScanEnd() {}

// Global operator new and delete: the whole program allocates through the manager under NewDelete.
//
// Not in sanitizer builds: AddressSanitizer must own the global operators to see every allocation, and
// the heaps above then hand out system blocks (see the fallback heap and the thread stacks).
#if !defined(VEZER_SANITIZE)

namespace
{
    // A throwing operator new never returns null: after the out-of-memory report it calls the
    // installed new-handler and retries, and without one throws std::bad_alloc. The nothrow forms
    // answer null instead of throwing.
    [[gnu::noinline]] void* NewBlockThroughManager(size_t size, size_t alignment, const char* file, bool throwing)
    {
        // This first attempt reports a failure; the retries in the loop ask for a plain null, so
        // one operator new gives one report however often the handler runs.
        void* block = LabeledAlignedAlloc(size, alignment, kMemNewDelete, kAllocateOptionNone, file, 0);
        while (block == nullptr)
        {
            // Read anew in each round, because a handler may install another one or remove itself,
            // which is how the loop can end without memory.
            std::new_handler handler = std::get_new_handler();
            if (handler == nullptr)
            {
                if (throwing)
                    throw std::bad_alloc();
                return nullptr;
            }
            if (throwing)
                handler();
            else
            {
                // The nothrow operators are noexcept, so a std::bad_alloc leaving the handler
                // would terminate the program; it is turned into null.
                try
                {
                    handler();
                }
                catch (const std::bad_alloc&)
                {
                    return nullptr;
                }
            }
            block = LabeledAlignedAlloc(size, alignment, kMemNewDelete, kAllocateOptionReturnNullIfOutOfMemory, file, 0);
        }
        return block;
    }

    // The system-heap allocator's own path first; anything it does not take (another alignment, no
    // such allocator yet, an empty system heap) goes the whole way.
    [[gnu::always_inline]] inline void* NewBlock(size_t size, size_t alignment, const char* file, bool throwing)
    {
        // The language requires a non-null pointer even for new of 0 bytes, so such a request
        // becomes one of 4.
        if (size == 0)
            size = 4;
        // A null from the short path is not final: the request is repeated below, where failure
        // handling takes place.
        if (alignment <= 16)
            if (void* block = Manager().AllocateNewDelete(size))
                return block;
        return NewBlockThroughManager(size, alignment, file, throwing);
    }

    // Tries the NewDelete allocator directly and frees by label only when the manager or that
    // allocator does not exist, as after shut-down.
    [[gnu::always_inline]] inline void DeleteBlock(void* pointer)
    {
        if (pointer == nullptr)
            return;
        MemoryManager* manager = s_Manager.load(std::memory_order_acquire);
        if (manager == nullptr || !manager->DeallocateNewDelete(pointer))
            LabeledFree(pointer, kMemNewDelete);
    }

    const char kNewFile[] = "Overloaded New";
    const char kNewArrayFile[] = "Overloaded New[]";
}

void* operator new(size_t size) { return NewBlock(size, 16, kNewFile, true); }
void* operator new[](size_t size) { return NewBlock(size, 16, kNewArrayFile, true); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return NewBlock(size, 16, kNewFile, false); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return NewBlock(size, 16, kNewArrayFile, false); }
// The forms with an alignment reach the short path only up to 16; a type aligned to 64 goes
// straight to NewBlockThroughManager.
void* operator new(size_t size, std::align_val_t alignment) { return NewBlock(size, static_cast<size_t>(alignment), kNewFile, true); }
void* operator new[](size_t size, std::align_val_t alignment) { return NewBlock(size, static_cast<size_t>(alignment), kNewArrayFile, true); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewBlock(size, static_cast<size_t>(alignment), kNewFile, false);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewBlock(size, static_cast<size_t>(alignment), kNewArrayFile, false);
}

// All forms of delete ignore the size and alignment they are given, because the block's owner is
// found from the pointer alone. A block from any form of new can thus come back through any of
// them.
void operator delete(void* pointer) noexcept { DeleteBlock(pointer); }
void operator delete[](void* pointer) noexcept { DeleteBlock(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { DeleteBlock(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { DeleteBlock(pointer); }
void operator delete(void* pointer, size_t) noexcept { DeleteBlock(pointer); }
void operator delete[](void* pointer, size_t) noexcept { DeleteBlock(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { DeleteBlock(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { DeleteBlock(pointer); }
void operator delete(void* pointer, size_t, std::align_val_t) noexcept { DeleteBlock(pointer); }
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept { DeleteBlock(pointer); }
void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { DeleteBlock(pointer); }
void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { DeleteBlock(pointer); }

#endif
