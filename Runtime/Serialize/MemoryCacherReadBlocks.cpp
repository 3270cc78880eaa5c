/*
 * Presents separate memory blocks as one continuous source. Acquiring a block gives a pointer
 * straight into the caller's memory, and ReadDirect goes through the same call to copy a range
 * that may cross block borders. Bytes past the end read as zeros, with a false result.
 */
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>
#include <cstring>

MemoryCacherReadBlocks::MemoryCacherReadBlocks(uint8_t** blocks, size_t totalSize, size_t blockSize)
    : m_Blocks(blocks), m_TotalSize(totalSize), m_BlockSize(blockSize)
{
}

// The blocks belong to the caller.
MemoryCacherReadBlocks::~MemoryCacherReadBlocks() = default;

bool MemoryCacherReadBlocks::AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end)
{
    size_t start = block * m_BlockSize;
    if (start >= m_TotalSize)
    {
        // Past the last byte: an empty range (a cursor may stand at the very end of the data).
        static uint8_t s_Empty[4];
        begin = end = s_Empty;
        return true;
    }
    begin = m_Blocks[block];
    end = begin + std::min(m_BlockSize, m_TotalSize - start);
    return true;
}

bool MemoryCacherReadBlocks::ReadDirect(void* buffer, size_t position, size_t size)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t available = position < m_TotalSize ? std::min(size, m_TotalSize - position) : 0;
    // With position and size both 0, the subtraction below would wrap.
    if (available > 0)
    {
        // With 100-byte blocks, reading 100 bytes at position 150 visits blocks 1 and 2 and copies
        // 50 bytes from each.
        size_t last = (position + available - 1) / m_BlockSize;
        for (size_t i = position / m_BlockSize; i <= last; i++)
        {
            uint8_t* begin;
            uint8_t* end;
            AcquireBlock(i, begin, end);
            size_t blockStart = i * m_BlockSize;
            size_t from = std::max(position, blockStart);
            size_t to = std::min(position + available, blockStart + size_t(end - begin));
            std::memcpy(out + (from - position), begin + (from - blockStart), to - from);
            ReleaseBlock(i);
        }
    }
    if (available < size)
    {
        std::memset(out + available, 0, size - available);
        return false;
    }
    return true;
}

const uint8_t* MemoryCacherReadBlocks::GetAddressOfMemory()
{
    // Only the first block's address: the blocks need not be adjacent, so it covers the whole data
    // only when one block holds it all.
    return m_TotalSize > 0 ? m_Blocks[0] : nullptr;
}
