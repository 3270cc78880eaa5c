#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Utilities/dynamic_array.h"

// A sink into one contiguous byte buffer that the caller owns, handed out in blocks of 256 bytes.
// The buffer grows by whole blocks while a cursor writes (the capacity doubling, or to the new size
// when that is more) and is cut to the exact total, its owned storage trimmed, when writing ends.
class MemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr size_t kBlockSize = 256;

    explicit MemoryCacheWriter(dynamic_array<uint8_t>& buffer) : m_Buffer(buffer) {}
    ~MemoryCacheWriter() override;

    bool FinishWriting(size_t totalSize) override;
    void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override;
    void ReleaseBlock(size_t block) override { m_LockCount--; }

    size_t BlockSize() const override { return kBlockSize; }
    const char* PathName() const override { return "MemoryStream"; }
    size_t FileSize() const override { return m_Buffer.size(); }

    int GetLockCount() const { return m_LockCount; }

private:
    dynamic_array<uint8_t>& m_Buffer;
    int m_LockCount = 0;
};
