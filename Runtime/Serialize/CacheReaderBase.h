#pragma once

#include <cstddef>
#include <cstdint>

// A source of serialized bytes handed out in fixed-size blocks, locked while a cursor reads them.
// Block i covers positions [i x BlockSize(), (i + 1) x BlockSize()); every block size is a multiple
// of 4. A source does no locking of its own: one cursor uses it at a time.
class CacheReaderBase
{
public:
    virtual ~CacheReaderBase();

    // Copies size bytes from position into buffer, bypassing the block cache. Bytes the source
    // cannot deliver are zero-filled and the result is false.
    virtual bool ReadDirect(void* buffer, size_t position, size_t size) = 0;

    // Locks block i and gives the address range of its bytes (end - begin is the block size, less
    // for the last block, 0 past the end). False when the block could not be filled completely;
    // the missing bytes are then zeros.
    virtual bool AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) = 0;
    virtual void ReleaseBlock(size_t block) = 0;

    virtual size_t BlockSize() const = 0;
    // Name of the source for messages.
    virtual const char* PathName() const = 0;
    virtual size_t FileSize() const = 0;

    // The whole contents for a source held in one piece; the base logs and returns null.
    virtual const uint8_t* GetAddressOfMemory();
};
