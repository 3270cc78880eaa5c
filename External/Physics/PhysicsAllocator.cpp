#include "External/Physics/PhysicsAllocator.h"

#include "Runtime/Utilities/MemoryManager.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>

namespace
{
std::atomic<bool> gInstalled{false};

void* AllocateForLibrary(size_t size, int alignment)
{
    const size_t aligned = alignment > 16 ? size_t(alignment) : 16;
    return LabeledAlignedAlloc(size > 0 ? size : 1, aligned, kMemPhysics, kAllocateOptionNone, __FILE__, __LINE__);
}

void FreeForLibrary(void* block)
{
    if (block != nullptr)
        LabeledFree(block, kMemPhysics);
}

// Before main: no library object exists yet, so no block of the library's default allocator can
// reach the hook's free.
struct InstallAtStart
{
    InstallAtStart() { PhysicsAllocator::Install(); }
} gInstallAtStart;
} // namespace

void PhysicsAllocator::Install()
{
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(AllocateForLibrary, FreeForLibrary);
        gInstalled.store(true, std::memory_order_release);
        return true;
    }();
    (void)installed;
}

bool PhysicsAllocator::IsInstalled() { return gInstalled.load(std::memory_order_acquire); }
