#pragma once

#include "PlatformDependent/CommonWebPlugin/StreamCacheFolder.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStream.h"

#include <vector>

// A raw body into a folder of the bundle cache; committed as the LZMA cache writer's.
class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    static constexpr int kChunkSize = 0x40000;

    UncompressedFileStreamDiskCache(const std::string& url, int version) : folder(url, version) {}
    void AddFile(const std::string& name, int offset, int end) override;
    void Close() override;
    void Write(const uint8_t* bytes, int length) override;
    DecoderKind GetKind() const override { return kDecoderRawCache; }

    bool directoryRead = false;
    StreamCacheFolder folder;

private:
    void WriteChunks(const uint8_t* bytes, int length);

    std::vector<uint8_t> m_Head;
};
