#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamDiskCache.h"

#include <algorithm>

void CompressedFileStreamDiskCache::AddFile(const std::string& name, int offset, int end)
{
    entries.push_back(StreamFileEntry{name, end, nullptr, offset});
}

void CompressedFileStreamDiskCache::WriteDecoded(int count)
{
    if (decodedSize == 0)
    {
        if (!folder.ReserveSpace(totalSize, error))
            return;
        if (!ParseDirectory(outputBuffer, size_t(count)))
            return;
    }
    count = std::min(count, totalSize - decodedSize);
    Mutex::AutoLock lock(entriesMutex);
    folder.WriteChunk(entries, outputBuffer, count, decodedSize, error);
}

void CompressedFileStreamDiskCache::Close()
{
    if (decodedSize == totalSize && initialised)
    {
        Mutex::AutoLock lock(entriesMutex);
        folder.Commit(entries, error);
    }
    CloseDecoder();
}
