/*
 * Grows the caller's buffer block by block and hands out pointers straight into it. A later
 * AcquireBlock may reallocate, so earlier pointers hold only until then, and FinishWriting comes
 * last.
 */
#include "Runtime/Serialize/MemoryCacheWriter.h"

#include <algorithm>

MemoryCacheWriter::~MemoryCacheWriter() = default;

bool MemoryCacheWriter::FinishWriting(size_t totalSize)
{
    if (m_Buffer.capacity() < totalSize)
        m_Buffer.reserve(totalSize);
    m_Buffer.resize_uninitialized(totalSize);
    if (m_Buffer.owns_data() && m_Buffer.capacity() != totalSize)
    {
        // Trimmed to exactly the bytes written: a copy of exact capacity takes the buffer's place.
        dynamic_array<uint8_t> trimmed(m_Buffer.get_label());
        trimmed.assign(m_Buffer.begin(), m_Buffer.end());
        m_Buffer.swap(trimmed);
    }
    return true;
}

void MemoryCacheWriter::AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end)
{
    // Block 2 needs 768 bytes; from a capacity of 512 the reserve asks for 1024.
    const size_t newEnd = kBlockSize * (block + 1);
    // Going back to an earlier block must not shrink the buffer.
    const size_t size = std::max(m_Buffer.size(), newEnd);
    if (m_Buffer.capacity() < size)
        m_Buffer.reserve(std::max(2 * m_Buffer.capacity(), size));
    m_Buffer.resize_uninitialized(size);
    begin = m_Buffer.data() + kBlockSize * block;
    end = m_Buffer.data() + newEnd;
    m_LockCount++;
}
