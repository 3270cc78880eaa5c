#pragma once

#include <cstdint>

#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/SpinThenWaitMutex.h"

// The nodes of the address bitmap, root first; defined with the allocator.
struct DefaultAllocatorAddressBitmap;
struct DefaultAllocatorBitmapLevel2;
struct DefaultAllocatorBitmapLevel3;
struct DefaultAllocatorBitmapLeaf;

// Serves most labels: every block is its own system allocation (through the low-level layer) with the
// heap block header, and an address bitmap records where live blocks start so that Contains is a few
// indexed loads. The bitmap has one bit per 16-byte unit of the 48-bit address space, in a four-level
// tree whose nodes are made on first use and freed when their last block goes.
//
// Threads: any thread may call any operation; the mutex covers the counters and the bitmap, the
// system calls run outside it.
template<class LowLevel>
class VezerDefaultAllocator : public BaseAllocator
{
public:
    explicit VezerDefaultAllocator(const char* name);
    ~VezerDefaultAllocator() override;

    void* Allocate(size_t size, size_t alignment, MemoryLabel label) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label) override;
    void Deallocate(void* pointer) override;
    bool Contains(const void* pointer) override;
    // One lock and one walk of the bitmap: the test of the block's bit finds the nodes it clears.
    bool TryDeallocate(void* pointer) override;
    size_t GetBlockSize(const void* pointer) override;
    void* GetBlockStart(const void* pointer) override;

private:
    // The nodes on the way to a block's bit, below the root.
    struct BitPath
    {
        DefaultAllocatorBitmapLevel2* level2;
        DefaultAllocatorBitmapLevel3* level3;
        DefaultAllocatorBitmapLeaf* leaf;
    };

    bool SetBlockBit(const void* data);
    // Fills the path and answers whether the block's bit is set (false when any level is missing).
    bool FindBlockBit(const void* data, BitPath& path);
    // Clears a set bit found through the path (the cached one, as FindBlockBit leaves it), freeing
    // the nodes it leaves empty.
    void ClearBlockBit(const void* data, const BitPath& path);
    // Unregisters a live block and clears its bit; the caller holds the mutex and frees the raw region.
    void* ForgetBlock(void* pointer, const BitPath& path);
    // Behind the three above, out of line: the walks for an address outside the cached leaf (they
    // make it the cached one) and the freeing of the nodes a cleared bit leaves empty.
    bool MakeLeafPath(uintptr_t address);
    bool WalkToLeaf(uintptr_t address, BitPath& path);
    void ReleaseEmptyNodes(uintptr_t address, const BitPath& path);
    // Adds the cached leaf's pending change to the counts of its ancestors.
    void FlushAncestorCounts();

    DefaultAllocatorAddressBitmap* m_Bitmap = nullptr;
    // The path to the leaf used last, for the 64 KiB of addresses that leaf covers (key: the address
    // shifted right by 16; all ones when nothing is cached). Blocks that follow each other mostly
    // share a leaf, so most operations skip the walk. The cached nodes always exist: a leaf is only
    // freed with its last block, and freeing the cached leaf clears the cache. Under the mutex.
    uintptr_t m_LastLeafKey = ~uintptr_t(0);
    BitPath m_LastPath = {};
    // Every node counts the live blocks beneath it. The cached leaf's count is always exact; the change
    // since it became the cached one (wrapping, so it may stand for a decrease) is added to its three
    // ancestors only when the cache moves or the leaf empties, which are the only times those
    // counts are read.
    size_t m_AncestorCountDelta = 0;
    SpinThenWaitMutex m_Mutex;
};

class LowLevelAllocator;
extern template class VezerDefaultAllocator<LowLevelAllocator>;
