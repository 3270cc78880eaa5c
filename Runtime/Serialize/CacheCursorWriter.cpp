/*
 * Moves a write cursor through a sink's blocks, keeping one block locked from Init until End.
 * SetPosition is where the lock passes from block to block; WriteSlow calls it whenever data
 * reaches a block's end, and WriteBytes hands WriteSlow what does not fit.
 */
#include "Runtime/Serialize/CacheCursorWriter.h"

#include <algorithm>

#include "Runtime/Serialize/CacheWriterBase.h"

void CacheCursorWriter::Init(CacheWriterBase& sink)
{
    m_Sink = &sink;
    m_BlockSize = sink.BlockSize();
    m_Block = 0;
    sink.AcquireBlock(0, m_BlockBegin, m_BlockEnd);
    m_Current = m_BlockBegin;
}

bool CacheCursorWriter::End()
{
    size_t position = Position();
    m_Sink->ReleaseBlock(m_Block);
    return m_Sink->FinishWriting(position);
}

void CacheCursorWriter::SetPosition(size_t position)
{
    // With 64-byte blocks, position 100 gives block 1 and offset 36; staying in the same block
    // keeps its lock.
    size_t block = position / m_BlockSize;
    if (block != m_Block)
    {
        m_Sink->ReleaseBlock(m_Block);
        m_Block = block;
        m_Sink->AcquireBlock(block, m_BlockBegin, m_BlockEnd);
    }
    m_Current = m_BlockBegin + (position - block * m_BlockSize);
}

void CacheCursorWriter::WriteSlow(const void* bytes, size_t n)
{
    // Fills the rest of the locked block, then moves on block by block; a write that ends exactly
    // at a block's end leaves the cursor at the start of the next block.
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    size_t position = Position();
    size_t done = 0;
    for (;;)
    {
        size_t inBlock = std::min(n - done, size_t(m_BlockEnd - m_Current));
        std::memcpy(m_Current, in + done, inBlock);
        done += inBlock;
        SetPosition(position + done);
        if (done == n)
            return;
    }
}

void CacheCursorWriter::WriteBytes(const void* bytes, size_t n)
{
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    // Strictly less, so the cursor stays before the block's end; an exact fit takes the slow path,
    // which locks the next block.
    if (n < size_t(m_BlockEnd - m_Current))
    {
        std::memcpy(m_Current, in, n);
        m_Current += n;
        return;
    }
    while (n > 0)
    {
        size_t piece = std::min(n, m_BlockSize);
        WriteSlow(in, piece);
        in += piece;
        n -= piece;
    }
}

void CacheCursorWriter::AlignTo4()
{
    // Offset 6 gives 2; the outer remainder turns 4 into 0 for an aligned offset.
    size_t pad = (4 - size_t(m_Current - m_BlockBegin) % 4) % 4;
    const uint8_t zero = 0;
    for (size_t i = 0; i < pad; i++)
        Write(zero);
}
