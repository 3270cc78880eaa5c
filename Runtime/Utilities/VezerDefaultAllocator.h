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
    // One lock and one look-up in the bitmap: the test of the block's bit finds the nodes it clears.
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
    // A leaf whose path is kept, for the 64 KiB of addresses it covers (key: an address shifted right
    // by 16; all ones for an empty entry). Every node counts the live blocks beneath it; the leaf's own
    // count is always exact, while the change since the leaf entered the cache (wrapping, so it may
    // stand for a decrease) reaches the counts of its three ancestors only when the entry leaves the
    // cache or some leaf empties, which are the only times those counts are read.
    struct CachedLeaf
    {
        uintptr_t key;
        BitPath path;
        size_t ancestorDelta;
    };
    static constexpr int kCachedLeaves = 2;

    // The three below leave the block's leaf in the first cache entry.
    bool SetBlockBit(const void* data);
    // Whether the block's bit is set (false when any level is missing).
    bool FindBlockBit(const void* data);
    // Clears the bit FindBlockBit found, freeing the nodes it leaves empty.
    void ClearBlockBit(const void* data);
    // Unregisters the live block FindBlockBit found and clears its bit; the caller holds the mutex and
    // frees the raw region.
    [[gnu::always_inline]] void* ForgetBlock(void* pointer);
    // Behind the ones above, out of line: bringing a leaf that is not first into the first entry
    // (making its missing nodes when asked), and the freeing of the nodes a cleared bit leaves empty.
    bool BringLeafFirst(uintptr_t address, bool makeMissing);
    void ReleaseEmptyNodes(uintptr_t address);
    void FlushAncestorCounts(CachedLeaf& entry);

    DefaultAllocatorAddressBitmap* m_Bitmap = nullptr;
    // The leaves used last, most recent first: blocks that follow each other mostly lie in one or two
    // leaves, so most operations skip the walk. The cached nodes always exist, since a leaf is only
    // freed with its last block and its entry is emptied then. Under the mutex.
    CachedLeaf m_CachedLeaves[kCachedLeaves];
    SpinThenWaitMutex m_Mutex;
};

class LowLevelAllocator;
extern template class VezerDefaultAllocator<LowLevelAllocator>;
