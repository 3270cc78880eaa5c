/*
 * Carves memory from one block by moving a top pointer, and chains the allocations through the
 * header in front of each one's data. The free position is not stored but computed from the top
 * entry's address and size, so a wrong size in that header would misplace the next allocation.
 * What the block cannot hold comes from the memory manager and joins the same chain; addresses
 * alone tell the two kinds apart.
 */
#include "Runtime/Utilities/StackAllocator.h"

#include <cstring>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/LowLevelAllocator.h"
#include "Runtime/Utilities/MemoryManager.h"

StackAllocator::StackAllocator(size_t blockSize, const char* name) : BaseAllocator(name)
{
    m_Block = blockSize != 0 ? static_cast<char*>(LowLevelAllocator::Allocate(blockSize)) : nullptr;
    // With a size of zero or a failed allocation, IsInsideBlock is false for every pointer and
    // each request overflows.
    m_BlockSize = m_Block != nullptr ? blockSize : 0;
    AddReservedBytes(m_BlockSize);
}

StackAllocator::~StackAllocator()
{
    // Releases whatever is still allocated, overflow blocks included.
    while (m_Top != nullptr)
        Deallocate(m_Top);
    SubtractReservedBytes(m_BlockSize);
    LowLevelAllocator::Free(m_Block);
}

void* StackAllocator::Allocate(size_t size, size_t alignment, MemoryLabel label)
{
    // Rounding the header room keeps the data aligned whenever start is. With the 32-byte header
    // and alignment 16, a request for 100 bytes takes AlignUp(132, 16) = 144.
    const size_t headerRoom = AlignUp(sizeof(Header), alignment);
    if (size > SIZE_MAX - headerRoom - alignment)
        return nullptr;
    const size_t total = AlignUp(size + headerRoom, alignment);

    char* start = nullptr;
    if (m_Top == nullptr || IsInsideBlock(m_Top))
    {
        char* candidate = AlignUp(FreePosition(), alignment);
        // Strictly less: on an exact fit, a zero-size allocation would have its data at the
        // block's end address, where IsInsideBlock takes it for an overflow entry.
        if (IsInsideBlock(candidate) && total < static_cast<size_t>(m_Block + m_BlockSize - candidate))
            start = candidate;
    }
    if (start == nullptr)
    {
        // The caller's request is reported by the manager if it fails, so this one stays quiet.
        start = static_cast<char*>(LabeledAlignedAlloc(total, alignment, kMemTempOverflow, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
        if (start == nullptr)
            return nullptr;
    }

    return Push(start + headerRoom, start, size, label);
}

void StackAllocator::Pop()
{
    Header* header = HeaderOf(m_Top);
    // Both fields are read before the free, because the header lies in the memory being given
    // back.
    void* memory = header->memoryStart;
    m_Top = header->previous;
    if (!IsInsideBlock(memory))
        LabeledFree(memory, kMemTempOverflow);
}

void StackAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    Header* header = HeaderOf(pointer);
    // A block marked earlier has already been unregistered and must not be counted out twice.
    if (!IsFreed(pointer))
        UnregisterAllocation(SizeOf(pointer), sizeof(Header), MemoryLabel(header->label));
    // With A, B and C allocated in turn, freeing B only marks it; freeing C then pops C and B and
    // leaves A on top.
    if (pointer != m_Top)
    {
        header->sizeAndFreed |= 1;
        return;
    }
    Pop();
    PopFreedRun();
}

void StackAllocator::PopFreedRun()
{
    while (m_Top != nullptr && IsFreed(m_Top))
        Pop();
}

void* StackAllocator::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label)
{
    if (pointer == nullptr)
        return Allocate(size, alignment, label);

    Header* header = HeaderOf(pointer);
    const size_t oldSize = SizeOf(pointer);
    const bool wasFreed = IsFreed(pointer);
    const MemoryLabel oldLabel = MemoryLabel(header->label);
    const size_t keptBytes = oldSize < size ? oldSize : size;
    const size_t headerRoom = AlignUp(sizeof(Header), alignment);
    if (size > SIZE_MAX - headerRoom - alignment)
        return nullptr;

    if (IsInsideBlock(pointer))
    {
        char* freePosition = AlignUp(FreePosition(), alignment);
        char* blockEnd = m_Block + m_BlockSize;
        size_t room = IsInsideBlock(m_Top) && freePosition <= blockEnd ? static_cast<size_t>(blockEnd - freePosition) : 0;
        // Resizing in place works for the top entry, which has free space after it, and for a
        // lower one that does not grow. A lower one that shrinks gives no space back yet, as the
        // free position depends on the top alone.
        if ((oldSize >= size || pointer == m_Top) && reinterpret_cast<uintptr_t>(pointer) % alignment == 0 && size < room + oldSize)
        {
            if (!wasFreed)
            {
                UnregisterAllocation(oldSize, sizeof(Header), oldLabel);
                RegisterAllocation(size, sizeof(Header), label);
            }
            header->sizeAndFreed = (static_cast<uint64_t>(size) << 1) | (wasFreed ? 1u : 0u);
            header->label = label;
            return pointer;
        }
        void* moved = Allocate(size, alignment, label);
        if (moved == nullptr)
            return nullptr;
        // The new allocation is on top now, so the old one is only marked by Deallocate and its
        // space waits for the entries above it.
        std::memcpy(moved, pointer, keptBytes);
        Deallocate(pointer);
        return moved;
    }

    // An overflow block: find the allocation just above it first, so that a block this stack does not
    // know is refused before anything changes.
    void* above = nullptr;
    if (pointer != m_Top)
    {
        // Overflow entries all lie above those in the block, so the walk can end at the first
        // entry inside it.
        for (void* entry = m_Top; entry != nullptr && !IsInsideBlock(entry); entry = HeaderOf(entry)->previous)
        {
            if (HeaderOf(entry)->previous == pointer)
            {
                above = entry;
                break;
            }
        }
        if (above == nullptr)
        {
            LogString("Allocation no found in temp allocation list", 0, "", __LINE__, kLogReportBug | kLogFatal | kLogError, 0);
            return nullptr;
        }
    }

    char* oldStart = static_cast<char*>(header->memoryStart);
    void* previous = header->previous;
    const size_t oldOffset = static_cast<char*>(pointer) - oldStart;
    size_t total = AlignUp(size + headerRoom, alignment);
    // The reallocation must keep the old data at its old offset until it is moved. Shrinking 200
    // bytes to 100 while going from alignment 64 to 16 needs 64 + 100 = 164 bytes, more than the
    // 144 computed above.
    if (total < oldOffset + keptBytes)
        total = oldOffset + keptBytes;
    char* start = static_cast<char*>(LabeledRealloc(oldStart, total, alignment, kMemTempOverflow, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (start == nullptr)
        return nullptr;

    char* data = start + headerRoom;
    // The ranges may overlap, and the new header may cover the old data's first bytes, so the move
    // comes before any header write.
    if (headerRoom != oldOffset)
        std::memmove(data, start + oldOffset, keptBytes);
    Header* moved = HeaderOf(data);
    moved->sizeAndFreed = static_cast<uint64_t>(size) << 1;
    moved->previous = previous;
    moved->memoryStart = start;
    moved->label = label;
    moved->reserved = 0;
    if (!wasFreed)
        UnregisterAllocation(oldSize, sizeof(Header), oldLabel);
    RegisterAllocation(size, sizeof(Header), label);

    // The block may have a new address; whatever pointed at the old data, m_Top or the entry
    // above, must follow it.
    if (pointer == m_Top)
        m_Top = data;
    else
        HeaderOf(above)->previous = data;
    return data;
}

bool StackAllocator::Contains(const void* pointer)
{
    if (m_Top == nullptr)
        return false;
    if (IsInsideBlock(pointer))
        return true;
    // Compares addresses only, so a foreign pointer's header is never read.
    for (const void* entry = m_Top; entry != nullptr && !IsInsideBlock(entry); entry = HeaderOf(entry)->previous)
        if (entry == pointer)
            return true;
    return false;
}

bool StackAllocator::TryDeallocate(void* pointer)
{
    if (!StackAllocator::Contains(pointer))
        return false;
    StackAllocator::Deallocate(pointer);
    return true;
}

size_t StackAllocator::GetBlockSize(const void* pointer) { return SizeOf(pointer); }
void* StackAllocator::GetBlockStart(const void* pointer) { return const_cast<void*>(pointer); }
