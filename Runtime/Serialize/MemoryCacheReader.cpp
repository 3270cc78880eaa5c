/*
 * Serves the caller's buffer either by copy or as 256-byte windows straight into it, so the buffer
 * must not reallocate while a block is in use.
 */
#include "Runtime/Serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

MemoryCacheReader::~MemoryCacheReader() = default;

bool MemoryCacheReader::ReadDirect(void* buffer, size_t position, size_t size)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    // Testing position first keeps the unsigned subtraction from wrapping.
    const size_t available = position < m_Buffer.size() ? std::min(size, m_Buffer.size() - position) : 0;
    if (available > 0)
        std::memcpy(out, m_Buffer.data() + position, available);
    if (available < size)
    {
        std::memset(out + available, 0, size - available);
        return false;
    }
    return true;
}

bool MemoryCacheReader::AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end)
{
    const size_t start = block * kBlockSize;
    if (start < m_Buffer.size())
    {
        begin = m_Buffer.data() + start;
        // With 300 bytes, block 1 starts at 256 and spans 44.
        end = begin + std::min(m_Buffer.size() - start, kBlockSize);
    }
    else
    {
        begin = nullptr;
        end = nullptr;
    }
    // Counted for an empty range too, since ReleaseBlock decrements regardless.
    m_LockCount++;
    return true;
}
