#pragma once

#include <cstddef>
#include <cstdint>

// A sink of serialized bytes: hands out blocks for a cursor to fill, block i covering positions
// [i x BlockSize(), (i + 1) x BlockSize()).
class CacheWriterBase
{
public:
    virtual ~CacheWriterBase();

    // Told once, after the last byte, how many bytes were written.
    virtual bool FinishWriting(size_t totalSize) = 0;
    // Whether the sink compresses what it is given; no sink of this engine does.
    virtual bool IsCompressing() const { return false; }

    // Makes block i exist, locks it and gives its address range.
    virtual void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) = 0;
    virtual void ReleaseBlock(size_t block) = 0;

    virtual size_t BlockSize() const = 0;
    virtual const char* PathName() const = 0;
    // Bytes written so far, as known to the sink.
    virtual size_t FileSize() const = 0;

    // The whole contents for a sink held in one piece; the base logs and returns null.
    virtual uint8_t* GetAddressOfMemory();
};
