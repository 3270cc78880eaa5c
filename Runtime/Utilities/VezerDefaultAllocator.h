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
    size_t GetBlockSize(const void* pointer) override;
    void* GetBlockStart(const void* pointer) override;

private:
    bool SetBlockBit(const void* data);
    void ClearBlockBit(const void* data);
    bool TestBlockBit(const void* data) const;

    DefaultAllocatorAddressBitmap* m_Bitmap = nullptr;
    Mutex m_Mutex;
};

class LowLevelAllocator;
extern template class VezerDefaultAllocator<LowLevelAllocator>;
