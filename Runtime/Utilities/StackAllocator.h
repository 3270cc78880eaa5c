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

    // The memory manager's calls for the calling thread's own stack: the common cases (a request that
    // fits the block; freeing the top allocation inside it) inline, everything else as above.
    [[gnu::always_inline]] void* AllocateOnThread(size_t size, size_t alignment, MemoryLabel label)
    {
        if (m_Top == nullptr || IsInsideBlock(m_Top))
        {
            const size_t headerRoom = AlignUp(sizeof(Header), alignment);
            char* candidate = AlignUp(FreePosition(), alignment);
            if (size <= m_BlockSize && IsInsideBlock(candidate) &&
                AlignUp(size + headerRoom, alignment) < static_cast<size_t>(m_Block + m_BlockSize - candidate))
                return Push(candidate + headerRoom, candidate, size, label);
        }
        return Allocate(size, alignment, label);
    }
    [[gnu::always_inline]] bool TryDeallocateOnThread(void* pointer)
    {
        // Inside the block the top allocation has no overflow memory to give back.
        if (pointer == nullptr || pointer != m_Top || !IsInsideBlock(pointer))
            return TryDeallocate(pointer);
        Header* header = HeaderOf(pointer);
        if (!IsFreed(pointer))
            UnregisterAllocation(SizeOf(pointer), sizeof(Header), MemoryLabel(header->label));
        m_Top = header->previous;
        if (m_Top != nullptr && IsFreed(m_Top))
            PopFreedRun();
        return true;
    }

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
    static size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) & ~(alignment - 1); }
    static char* AlignUp(char* pointer, size_t alignment)
    {
        return reinterpret_cast<char*>(AlignUp(reinterpret_cast<uintptr_t>(pointer), alignment));
    }
    char* FreePosition() const { return m_Top != nullptr ? static_cast<char*>(m_Top) + SizeOf(m_Top) : m_Block; }
    // Writes the header of a new top allocation whose memory starts at start and registers it.
    void* Push(char* data, char* start, size_t size, MemoryLabel label)
    {
        Header* header = HeaderOf(data);
        header->sizeAndFreed = static_cast<uint64_t>(size) << 1;
        header->previous = m_Top;
        header->memoryStart = start;
        header->label = label;
        header->reserved = 0;
        m_Top = data;
        RegisterAllocation(size, sizeof(Header), label);
        return data;
    }
    void Pop();
    // Pops the run of freed allocations on top.
    void PopFreedRun();

    char* m_Block;
    size_t m_BlockSize;
    void* m_Top = nullptr;
};
