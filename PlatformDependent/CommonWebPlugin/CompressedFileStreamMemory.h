#pragma once

#include "PlatformDependent/CommonWebPlugin/CompressedFileStream.h"

// LZMA into memory blocks, all reserved on the first decoded bytes; the decoder writes straight into
// them. The directory lists only files whose bytes are complete.
class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    ~CompressedFileStreamMemory() override;
    void AddFile(const std::string& name, int offset, int end) override;
    void Close() override;
    DecoderKind GetKind() const override { return kDecoderLzmaMemory; }
    void WriteDecoded(int count) override;
    uint8_t* GetDecodeTarget(int remaining, int& room) override;

    uint8_t** blocks = nullptr;
};
