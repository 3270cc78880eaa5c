#pragma once

#include "PlatformDependent/CommonWebPlugin/FileStream.h"

#include <lzma.h>

// An LZMA body: a 13-byte header (5 property bytes, then the decoded size as a 64-bit little-endian
// number of which the low 32 bits count) and the raw LZMA data, which may end with an end marker.
// Decoded bytes go through one 256 KiB output buffer to WriteDecoded, unless a subclass decodes
// straight into its own storage.
class CompressedFileStream : public FileStream
{
public:
    static constexpr int kLzmaHeaderSize = 13;
    static constexpr int kOutputBufferSize = 0x40000;

    ~CompressedFileStream() override;
    void Close() override;
    void Write(const uint8_t* bytes, int length) override;
    int GetTotalSize() const override { return totalSize; }
    int GetProcessedSize() const override { return decodedSize; }

    // Takes `count` fresh bytes at the start of `outputBuffer`, for data position `decodedSize`; the
    // caller counts them afterwards.
    virtual void WriteDecoded(int count) = 0;
    // Where the next decoded bytes (data position `decodedSize`) go and how many of the `remaining`
    // fit there: the start of `outputBuffer` unless overridden. Null, with `error` set, on failure.
    virtual uint8_t* GetDecodeTarget(int remaining, int& room);

    bool initialised = false;
    lzma_stream state = LZMA_STREAM_INIT;
    int totalSize = 0;
    int decodedSize = 0;
    uint8_t* outputBuffer = nullptr;

protected:
    // Frees the output buffer and the decoder state; the base Close of the subclasses.
    void CloseDecoder();

private:
    // Consumes the header from the front of [bytes, bytes + length).
    bool ReadLzmaHeader(const uint8_t*& bytes, int& length);
    void Decompress(const uint8_t* bytes, int length);

    lzma_allocator m_Allocator{};
    bool m_Ended = false;
};
