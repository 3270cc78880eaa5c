/*
 * Serves requests by moving a cursor through the newest block of a chain and appends another block
 * when a request might not fit. Space left in an earlier block is not used again, and memory goes
 * back only when the whole chain is released.
 */
#include "Runtime/Animation/Core/ChainedAllocator.h"

#include <algorithm>

#include "Runtime/Utilities/MemoryManager.h"

namespace dadarir
{
namespace memory
{
ChainedAllocator::Block* ChainedAllocator::NewBlock(size_t dataSize)
{
    void* memory = LabeledAlignedAlloc(dataSize + kBlockSlack, 16, m_Label, kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->dataStart = reinterpret_cast<char*>(AlignAddress(reinterpret_cast<uintptr_t>(block + 1), 16));
    block->dataSize = dataSize;
    return block;
}

void ChainedAllocator::Append(Block* block)
{
    if (m_CurrentBlock == nullptr)
        m_FirstBlock = block;
    else
        m_CurrentBlock->next = block;
    m_CurrentBlock = block;
    m_Cursor = block->dataStart;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment)
{
    alignment = std::max(alignment, m_LeastAlignment);
    if (m_FirstBlock == nullptr)
    {
        Block* first = NewBlock(m_DefaultBlockSize);
        if (first == nullptr)
            return nullptr;
        Append(first);
    }
    // Counts the worst gap, not the actual one: 16 bytes at alignment 16 need 31 left, even if the
    // cursor is already aligned. It also catches a request larger than the first block made just
    // above, which then stays empty.
    if (m_Cursor + size + alignment - 1 > m_CurrentBlock->dataStart + m_CurrentBlock->dataSize)
    {
        Block* block = NewBlock(std::max(m_DefaultBlockSize, size));
        if (block == nullptr)
            return nullptr;
        Append(block);
    }
    char* result = reinterpret_cast<char*>(AlignAddress(reinterpret_cast<uintptr_t>(m_Cursor), alignment));
    m_Cursor = result + size;
    return result;
}

void ChainedAllocator::AddBlock(size_t size)
{
    if (size == 0)
        return;
    // On failure the chain stays as it was, and a later Allocate makes its own block.
    Block* block = NewBlock(m_FirstBlock == nullptr ? size : std::max(m_DefaultBlockSize, size));
    if (block != nullptr)
        Append(block);
}

void ChainedAllocator::ReleaseAll()
{
    for (Block* block = m_FirstBlock; block != nullptr;)
    {
        // Read before the free, since the header lies in the freed memory.
        Block* next = block->next;
        LabeledFree(block, m_Label);
        block = next;
    }
    m_FirstBlock = m_CurrentBlock = nullptr;
    m_Cursor = nullptr;
}
} // namespace memory
} // namespace dadarir
