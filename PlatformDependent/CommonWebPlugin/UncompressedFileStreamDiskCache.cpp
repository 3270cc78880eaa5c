#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamDiskCache.h"

#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

void UncompressedFileStreamDiskCache::AddFile(const std::string& name, int offset, int end)
{
    entries.push_back(StreamFileEntry{name, end, nullptr, offset});
}

void UncompressedFileStreamDiskCache::Write(const uint8_t* bytes, int length)
{
    if (length <= 0 || processedSize > totalSize || !error.empty())
        return;
    if (totalSize < 0 || totalSize > GetMaximumDecodedStreamSize())
    {
        char text[128];
        snprintf(text, sizeof(text), "Invalid Vezer Web File (decoded size %d is outside 0 to %d bytes).", totalSize,
                 GetMaximumDecodedStreamSize());
        error = text;
        return;
    }
    if (!directoryRead)
    {
        // The first bytes are kept until the directory in them reads completely; it lies in the
        // first memory block's worth of data.
        const int headLimit = std::min(totalSize, kStreamMemoryBlockSize);
        const int taken = std::min(length, headLimit - int(m_Head.size()));
        m_Head.insert(m_Head.end(), bytes, bytes + std::max(taken, 0));
        bytes += std::max(taken, 0);
        length -= std::max(taken, 0);
        if (!ParseDirectory(m_Head.data(), m_Head.size()))
        {
            if (int(m_Head.size()) < headLimit)
                error.clear();
            return;
        }
        if (!folder.ReserveSpace(totalSize, error))
            return;
        directoryRead = true;
        WriteChunks(m_Head.data(), int(m_Head.size()));
        m_Head.clear();
        m_Head.shrink_to_fit();
        if (!error.empty())
            return;
    }
    WriteChunks(bytes, length);
}

void UncompressedFileStreamDiskCache::WriteChunks(const uint8_t* bytes, int length)
{
    while (length > 0)
    {
        const int count = std::min(length, kChunkSize);
        if (int64_t(processedSize) + count > totalSize)
        {
            char text[96];
            snprintf(text, sizeof(text), "Processing more than expected, %lld < %d", static_cast<long long>(processedSize) + count,
                     totalSize);
            ErrorString(text);
            processedSize = int(std::min<int64_t>(int64_t(processedSize) + count, INT32_MAX));
            return;
        }
        {
            Mutex::AutoLock lock(entriesMutex);
            folder.WriteChunk(entries, bytes, count, processedSize, error);
        }
        if (!error.empty())
            return;
        processedSize += count;
        bytes += count;
        length -= count;
    }
}

void UncompressedFileStreamDiskCache::Close()
{
    if (processedSize == totalSize)
    {
        Mutex::AutoLock lock(entriesMutex);
        folder.Commit(entries, error);
    }
}
