#pragma once

#include "Runtime/Serialize/CacheReaderBase.h"

// A source over memory blocks that the caller owns and keeps alive: block i is blocks[i], each
// blockSize bytes but the last, which holds the rest of totalSize. Nothing is locked or copied
// when a block is acquired.
class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(uint8_t** blocks, size_t totalSize, size_t blockSize);
    ~MemoryCacherReadBlocks() override;

    bool ReadDirect(void* buffer, size_t position, size_t size) override;
    bool AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override;
    void ReleaseBlock(size_t block) override {}

    size_t BlockSize() const override { return m_BlockSize; }
    const char* PathName() const override { return "none"; }
    size_t FileSize() const override { return m_TotalSize; }
    const uint8_t* GetAddressOfMemory() override;

private:
    uint8_t** m_Blocks;
    size_t m_TotalSize;
    size_t m_BlockSize;
};
