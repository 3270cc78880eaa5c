#pragma once

#include "PlatformDependent/CommonWebPlugin/FileStream.h"

// A raw body into memory blocks, all reserved on the first write. The web stream sets `totalSize`
// before the first write.
class UncompressedFileStream : public FileStream
{
public:
    ~UncompressedFileStream() override;
    void AddFile(const std::string& name, int offset, int end) override;
    void Close() override;
    void Write(const uint8_t* bytes, int length) override;
    DecoderKind GetKind() const override { return kDecoderRawMemory; }
    int GetTotalSize() const override { return totalSize; }
    int GetProcessedSize() const override { return processedSize; }

    int totalSize = 0;
    int processedSize = 0;
    int blockCount = 0;
    uint8_t** blocks = nullptr;
};
