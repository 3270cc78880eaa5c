#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Utilities/dynamic_array.h"

// A sink of separately allocated 256-byte blocks (16-byte aligned, under the writer's label), kept
// from one write to the next so that a series of objects written from block 0 reuses them. When
// writing ends the block list is cut to what the total needs (total / 256 + 1 blocks). The blocks
// are read back through a MemoryCacherReadBlocks over GetBlocks().
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr size_t kBlockSize = 256;

    // The block list starts with room for blockListCapacity entries and doubles when full.
    explicit BlockMemoryCacheWriter(MemoryLabel label, size_t blockListCapacity = 256);
    // Frees every block and the list.
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    bool FinishWriting(size_t totalSize) override;
    void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override;
    void ReleaseBlock(size_t block) override { m_LockCount--; }

    size_t BlockSize() const override { return kBlockSize; }
    const char* PathName() const override { return "MemoryStream"; }
    // The total last given to FinishWriting.
    size_t FileSize() const override { return m_Size; }

    uint8_t** GetBlocks() { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    int GetLockCount() const { return m_LockCount; }

private:
    void ResizeBlockList(size_t count);

    size_t m_Size = 0;
    int m_LockCount = 0;
    MemoryLabel m_Label;
    dynamic_array<uint8_t*> m_Blocks;
};
