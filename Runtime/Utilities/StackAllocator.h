#pragma once

#include <cstdint>

#include "Runtime/Utilities/BaseAllocator.h"

// A fixed block used last-in-first-out, owned by one thread and taking no lock. A request that does
// not fit overflows to heap memory under TempOverflow; once an overflow allocation is on top, later
// ones overflow too until it is popped, so allocations inside the block always lie below the
// overflow ones. A block freed out of order is only marked; its space returns when it reaches the top,
// and a run of marked blocks is popped at once.
class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, size_t alignment, MemoryLabel label) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label) override;
    void Deallocate(void* pointer) override;
    // True for any pointer into the block while something is allocated, and for live overflow blocks.
    bool Contains(const void* pointer) override;
    bool TryDeallocate(void* pointer) override;
    size_t GetBlockSize(const void* pointer) override;
    void* GetBlockStart(const void* pointer) override;

    bool IsInsideBlock(const void* pointer) const
    {
        return static_cast<const char*>(pointer) >= m_Block && static_cast<const char*>(pointer) < m_Block + m_BlockSize;
    }

    // The header just before every allocation's data.
    struct Header
    {
        uint64_t sizeAndFreed;  // requested size << 1; bit 0: freed but not yet popped
        void* previous;         // data of the allocation below, or null
        void* memoryStart;      // where the allocation's memory starts (in the block or an overflow block)
        int32_t label;
        uint32_t reserved;
    };
    static_assert(sizeof(Header) % 16 == 0, "the header keeps aligned data aligned");

private:
    static Header* HeaderOf(const void* data) { return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(data)) - sizeof(Header)); }
    static size_t SizeOf(const void* data) { return static_cast<size_t>(HeaderOf(data)->sizeAndFreed >> 1); }
    static bool IsFreed(const void* data) { return (HeaderOf(data)->sizeAndFreed & 1) != 0; }
    char* FreePosition() const;
    void Pop();

    char* m_Block;
    size_t m_BlockSize;
    void* m_Top = nullptr;
};
