#pragma once

#include "Runtime/Utilities/BaseAllocator.h"
#include "Runtime/Utilities/Mutex.h"

struct DefaultAllocatorAddressBitmap;

// Serves most labels: every block is its own system allocation (through the low-level layer) with the
// heap block header, and an address bitmap records where live blocks start so that Contains is a few
// indexed loads. The bitmap has one bit per 16-byte unit of the 48-bit address space, in a four-level
// tree whose nodes are made on first use and freed when their last block goes.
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
    // The nodes on the way to a block's bit; defined with the bitmap.
    struct BitPath;

    bool SetBlockBit(const void* data);
    // Fills the path and answers whether the block's bit is set (false when any level is missing).
    bool FindBlockBit(const void* data, BitPath& path) const;
    // Clears a set bit found through the path, freeing the nodes it leaves empty.
    void ClearBlockBit(const void* data, const BitPath& path);
    // Unregisters a live block and clears its bit; the caller holds the mutex and frees the raw region.
    void* ForgetBlock(void* pointer, const BitPath& path);

    DefaultAllocatorAddressBitmap* m_Bitmap = nullptr;
    Mutex m_Mutex;
};

class LowLevelAllocator;
extern template class VezerDefaultAllocator<LowLevelAllocator>;
