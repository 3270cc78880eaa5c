#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Utilities/dynamic_array.h"

// A source over one contiguous byte buffer that the caller owns and keeps alive, handed out in
// blocks of 256 bytes. Used to read an object's fields back from memory (object copies).
class MemoryCacheReader : public CacheReaderBase
{
public:
    static constexpr size_t kBlockSize = 256;

    explicit MemoryCacheReader(dynamic_array<uint8_t>& buffer) : m_Buffer(buffer) {}
    ~MemoryCacheReader() override;

    bool ReadDirect(void* buffer, size_t position, size_t size) override;
    // A block that starts at or past the buffer's end is an empty range (both addresses null).
    bool AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override;
    void ReleaseBlock(size_t block) override { m_LockCount--; }

    size_t BlockSize() const override { return kBlockSize; }
    const char* PathName() const override { return "MemoryStream"; }
    size_t FileSize() const override { return m_Buffer.size(); }
    const uint8_t* GetAddressOfMemory() override { return m_Buffer.data(); }

    int GetLockCount() const { return m_LockCount; }

private:
    dynamic_array<uint8_t>& m_Buffer;
    int m_LockCount = 0;
};
