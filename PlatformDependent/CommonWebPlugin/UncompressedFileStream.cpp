#include "PlatformDependent/CommonWebPlugin/UncompressedFileStream.h"

#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

UncompressedFileStream::~UncompressedFileStream() { FreeStreamBlocks(blocks, totalSize); }

void UncompressedFileStream::AddFile(const std::string& name, int offset, int end)
{
    if (processedSize >= end)
        entries.push_back(StreamFileEntry{name, end, blocks, offset});
}

void UncompressedFileStream::Write(const uint8_t* bytes, int length)
{
    if (!error.empty() || length <= 0)
        return;
    if (blocks == nullptr)
    {
        if (totalSize < 0 || totalSize > GetMaximumDecodedStreamSize())
        {
            char text[128];
            snprintf(text, sizeof(text), "Invalid Vezer Web File (decoded size %d is outside 0 to %d bytes).", totalSize,
                     GetMaximumDecodedStreamSize());
            error = text;
            return;
        }
        blocks = AllocateStreamBlocks(totalSize);
        if (blocks == nullptr)
        {
            error = "Invalid Vezer Web File (out of memory for the decoded data).";
            return;
        }
        blockCount = StreamBlockCount(totalSize);
    }
    const int64_t end = int64_t(processedSize) + length;
    if (end > totalSize)
    {
        char text[96];
        snprintf(text, sizeof(text), "Processing more than expected, %lld < %d", static_cast<long long>(end), totalSize);
        ErrorString(text);
        processedSize = int(std::min<int64_t>(end, INT32_MAX));
        return;
    }
    CopyIntoStreamBlocks(blocks, processedSize, bytes, length);
    processedSize = int(end);
}

void UncompressedFileStream::Close()
{
    ReadDirectoryFromBlocks(*this, blocks, processedSize, false);
    CheckCrc();
}
