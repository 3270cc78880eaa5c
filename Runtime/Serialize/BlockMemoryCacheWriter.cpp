/*
 * Stores written data in a list of fixed-size blocks that grows when a block past its end is
 * acquired and is cut once the total size is known.
 */
#include "Runtime/Serialize/BlockMemoryCacheWriter.h"

#include "Runtime/Utilities/MemoryManager.h"

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemoryLabel label, size_t blockListCapacity) : m_Label(label), m_Blocks(label)
{
    m_Blocks.reserve(blockListCapacity);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    ResizeBlockList(0);
    m_Blocks.clear();
}

void BlockMemoryCacheWriter::ResizeBlockList(size_t count)
{
    while (m_Blocks.size() > count)
    {
        VEZER_FREE(m_Label, m_Blocks.back());
        m_Blocks.pop_back();
    }
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<uint8_t*>(VEZER_MALLOC_ALIGNED(m_Label, kBlockSize, 16)));
}

bool BlockMemoryCacheWriter::FinishWriting(size_t totalSize)
{
    m_Size = totalSize;
    // A total of 255 bytes keeps one block; a total of 256 keeps two.
    ResizeBlockList(totalSize / kBlockSize + 1);
    return true;
}

void BlockMemoryCacheWriter::AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end)
{
    // Growing the list moves only the pointers, so addresses handed out for earlier blocks stay
    // valid.
    if (m_Blocks.size() < block + 1)
        ResizeBlockList(block + 1);
    m_LockCount++;
    begin = m_Blocks[block];
    end = begin + kBlockSize;
}
