#pragma once

#include <map>
#include <string>

#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Utilities/File.h"

// A source over one file with a small cache of blocks. Unlocked blocks stay cached up to the
// maximum; when a new block is needed the least recently used unlocked one is evicted (the 32-bit
// use counter is the clock). When every block is locked the cache grows beyond its maximum.
// Serialized files on disk use 7,168-byte blocks and at most 2 cached blocks.
class FileCacherRead : public CacheReaderBase
{
public:
    // The file length is taken now. A file that cannot be opened logs "Could not open file %s for
    // read" and leaves an empty source, so every later read reports the data as corrupt.
    FileCacherRead(const std::string& path, size_t blockSize, size_t maximumCachedBlocks);
    ~FileCacherRead() override;

    bool ReadDirect(void* buffer, size_t position, size_t size) override;
    bool AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override;
    void ReleaseBlock(size_t block) override;

    size_t BlockSize() const override { return m_BlockSize; }
    const char* PathName() const override { return m_Path.c_str(); }
    size_t FileSize() const override { return m_FileSize; }

    size_t CachedBlockCount() const { return m_Blocks.size(); }

private:
    struct CachedBlock
    {
        uint8_t* data = nullptr;
        size_t block = 0;
        int lockCount = 0;
        uint32_t lastUse = 0;
    };

    void EvictLeastRecentlyUsed();
    // Bytes of block i that lie inside the file (0 past its end).
    size_t BytesInBlock(size_t block) const;

    std::map<size_t, CachedBlock> m_Blocks;
    size_t m_BlockSize;
    size_t m_MaximumCachedBlocks;
    size_t m_FileSize = 0;
    uint32_t m_UseCounter = 0;
    std::string m_Path;
    File m_File;
};
