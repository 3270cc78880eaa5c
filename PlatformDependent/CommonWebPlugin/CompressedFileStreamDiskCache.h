#pragma once

#include "PlatformDependent/CommonWebPlugin/CompressedFileStream.h"
#include "PlatformDependent/CommonWebPlugin/StreamCacheFolder.h"

// LZMA into a folder of the bundle cache. The folder is committed when the stream is closed with
// all of its data decoded and no error; otherwise it is deleted with the decoder.
class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& url, int version) : folder(url, version) {}
    void AddFile(const std::string& name, int offset, int end) override;
    void Close() override;
    DecoderKind GetKind() const override { return kDecoderLzmaCache; }
    void WriteDecoded(int count) override;

    StreamCacheFolder folder;
};
