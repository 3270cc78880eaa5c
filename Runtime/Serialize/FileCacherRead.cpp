/*
 * Serves a file's bytes either through cached, lock-counted blocks or straight into a caller's
 * buffer. AcquireBlock fills a block on a miss and pins it, ReleaseBlock unpins it, and eviction
 * passes over pinned blocks, so addresses handed out stay valid until the matching release. The
 * length taken in the constructor bounds both paths, and bytes the file fails to deliver become
 * zeros.
 */
#include "Runtime/Serialize/FileCacherRead.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maximumCachedBlocks)
    : m_BlockSize(blockSize), m_MaximumCachedBlocks(maximumCachedBlocks), m_Path(MakeAbsolutePath(path))
{
    if (FileOpen(m_File, m_Path, kReadPermission, kFileFlagSilent))
    {
        m_FileSize = GetFileLength(m_Path);
        return;
    }
    // Each object read from a file makes a reader of its own: a file that cannot be opened is
    // reported once per run, with the cause.
    static Mutex reportedMutex;
    // Shared by all readers under the mutex and never deleted, so it stays usable during static
    // destruction.
    static std::set<std::string>* reported = new std::set<std::string>;
    Mutex::AutoLock lock(reportedMutex);
    if (reported->insert(m_Path).second)
        ErrorString(Format("Could not open file %s for read: %s", m_Path.c_str(), FileReadProblem(m_Path).c_str()).c_str());
}

FileCacherRead::~FileCacherRead()
{
    // CachedBlock does not free its data itself, so each buffer is freed here or on eviction.
    for (auto& entry : m_Blocks)
        VEZER_FREE(kMemSerialization, entry.second.data);
    m_Blocks.clear();
    FileClose(m_File);
}

size_t FileCacherRead::BytesInBlock(size_t block) const
{
    // With 7,168-byte blocks, a 10,000-byte file has 2,832 bytes in block 1 and 0 in block 2.
    // Testing start first keeps the subtraction from wrapping.
    size_t start = block * m_BlockSize;
    return start < m_FileSize ? std::min(m_BlockSize, m_FileSize - start) : 0;
}

void FileCacherRead::EvictLeastRecentlyUsed()
{
    auto victim = m_Blocks.end();
    for (auto it = m_Blocks.begin(); it != m_Blocks.end(); ++it)
    {
        if (it->second.lockCount == 0 && (victim == m_Blocks.end() || it->second.lastUse < victim->second.lastUse))
            victim = it;
    }
    if (victim == m_Blocks.end())
        return; // every block is locked: the cache grows
    VEZER_FREE(kMemSerialization, victim->second.data);
    m_Blocks.erase(victim);
}

bool FileCacherRead::AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end)
{
    bool complete = true;
    auto it = m_Blocks.find(block);
    if (it == m_Blocks.end())
    {
        // Makes room before inserting, so with a maximum of 2 an unlocked block goes before the
        // third arrives.
        if (m_Blocks.size() >= m_MaximumCachedBlocks)
            EvictLeastRecentlyUsed();
        CachedBlock cached;
        cached.data = static_cast<uint8_t*>(VEZER_MALLOC_ALIGNED(kMemSerialization, m_BlockSize, 16));
        cached.block = block;
        size_t wanted = BytesInBlock(block);
        if (wanted > 0)
        {
            size_t got = FileReadAt(m_File, int64_t(block * m_BlockSize), cached.data, wanted);
            if (got < wanted)
            {
                // The file shrank since it was opened, or the read failed: never hand out stale bytes.
                std::memset(cached.data + got, 0, wanted - got);
                ErrorString(Format("Could not read %zu bytes at position %zu of file %s", wanted, block * m_BlockSize, m_Path.c_str()).c_str());
                complete = false;
            }
        }
        it = m_Blocks.emplace(block, cached).first;
    }
    CachedBlock& cached = it->second;
    // Hits and misses both take a new stamp, so the smallest stamp marks the eviction victim.
    // Locks are counted, so each acquire needs its own release.
    cached.lastUse = ++m_UseCounter;
    cached.lockCount++;
    begin = cached.data;
    // The buffer is always a full block, but end stops at the file's last byte; past the file,
    // begin equals end.
    end = cached.data + BytesInBlock(block);
    return complete;
}

void FileCacherRead::ReleaseBlock(size_t block)
{
    auto it = m_Blocks.find(block);
    if (it == m_Blocks.end())
        return;
    // Shrinks a cache that grew while its blocks were locked. At or below the maximum, the
    // unlocked block stays for reuse.
    if (--it->second.lockCount == 0 && m_Blocks.size() > m_MaximumCachedBlocks)
        EvictLeastRecentlyUsed();
}

bool FileCacherRead::ReadDirect(void* buffer, size_t position, size_t size)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    // For a 100-byte file, 20 bytes from position 90 give 10 available: the error is logged, the
    // other 10 are zeroed and the result is false.
    size_t available = position < m_FileSize ? std::min(size, m_FileSize - position) : 0;
    if (available < size)
        ErrorString("m_FileSize - position < size");
    size_t got = available > 0 ? FileReadAt(m_File, int64_t(position), out, available) : 0;
    if (got < size)
    {
        // Whatever the file did not deliver is zeros, never the buffer's old contents.
        std::memset(out + got, 0, size - got);
        return false;
    }
    return true;
}
