#include "PlatformDependent/CommonWebPlugin/StreamCacheFolder.h"

#include "Platform/DeviceInfo.h"
#include "Platform/PlatformURL.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>
#include <cstdio>

StreamCacheFolder::StreamCacheFolder(const std::string& url, int version) : m_Url(url), m_Version(version)
{
    m_TempFolder = GetCachingManager().NewCacheTempFolder();
    if (!m_TempFolder.empty())
        FileOpen(m_LockFile, JoinPath(m_TempFolder, "__lock"), kWritePermission);
}

StreamCacheFolder::~StreamCacheFolder()
{
    CloseCurrent();
    if (m_LockFile.IsOpen())
        FileClose(m_LockFile);
    if (!m_Committed && !m_TempFolder.empty() && IsDirectory(m_TempFolder))
        DeletePathRecursively(m_TempFolder);
}

void StreamCacheFolder::CloseCurrent()
{
    if (m_CurrentFile.IsOpen())
        FileClose(m_CurrentFile);
    m_CurrentFileName.clear();
    m_CurrentEntry = -1;
}

bool StreamCacheFolder::ReserveSpace(int totalSize, std::string& error)
{
    Cache& cache = GetCachingManager().CurrentCache();
    if (m_TempFolder.empty() || (cache.FreeBytes() < totalSize && !cache.FreeSpace(totalSize)))
    {
        error = "Not enough space in cache to write file.";
        return false;
    }
    return true;
}

void StreamCacheFolder::WriteChunk(const std::vector<StreamFileEntry>& entries, const uint8_t* chunk, int n, int64_t pos,
                                   std::string& error)
{
    if (n <= 0 || !error.empty())
        return;
    m_Placed.resize(entries.size(), 0);
    for (;;)
    {
        bool allPlaced = true;
        bool progress = false;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const StreamFileEntry& entry = entries[i];
            const int64_t size = int64_t(entry.end) - entry.offset;
            // The part of this entry in the chunk that is not written yet.
            int64_t start = std::max<int64_t>(int64_t(entry.offset) - pos, 0);
            start = std::max<int64_t>(start, int64_t(entry.offset) + m_Placed[i] - pos);
            const int64_t left = int64_t(entry.end) - pos;
            if (start >= n || left <= 0 || m_Placed[i] >= size)
                continue;
            if (m_CurrentEntry != int(i))
            {
                if (m_CurrentFile.IsOpen())
                {
                    allPlaced = false;
                    continue;
                }
                if (!IsSinglePathComponent(entry.name) ||
                    !FileOpen(m_CurrentFile, JoinPath(m_TempFolder, entry.name), kWritePermission))
                {
                    error = "Couldn't write to cache file!";
                    return;
                }
                m_CurrentFileName = entry.name;
                m_CurrentEntry = int(i);
                progress = true;
            }
            const int64_t count = std::min<int64_t>(n - start, left - start);
            const int64_t filePosition = pos + start - entry.offset;
            if (!FileWriteAt(m_CurrentFile, filePosition, chunk + start, size_t(count)))
            {
                error = "Couldn't write to cache file!";
                return;
            }
            m_Written += count;
            m_Placed[i] = filePosition + count;
            if (m_Placed[i] >= size)
            {
                CloseCurrent();
                progress = true;
            }
        }
        if (allPlaced)
            return;
        if (!progress)
        {
            // Two entries overlap: one waits for a file that cannot be finished in this chunk.
            error = "Invalid Vezer Web File (overlapping files in the directory).";
            return;
        }
    }
}

void StreamCacheFolder::Commit(const std::vector<StreamFileEntry>& entries, std::string& error)
{
    if (!error.empty() || m_Committed || m_TempFolder.empty())
        return;
    CloseCurrent();
    Cache& cache = GetCachingManager().CurrentCache();
    cache.ResolveFolder("", true);

    std::vector<std::string> names;
    for (const StreamFileEntry& entry : entries)
        names.push_back(entry.name);
    const size_t infoSize = WriteCacheInfoNow(m_TempFolder, names);
    if (infoSize == 0)
    {
        error = "Couldn't write cache header file.";
        return;
    }
    m_Written += int64_t(infoSize);

    const std::string finalFolder = cache.ResolveFolder(CacheFolderName(m_Url, m_Version), false);
    if (IsDirectory(finalFolder) && !DeletePathRecursively(finalFolder))
    {
        error = "Couldn't remove existing cached file.";
        return;
    }
    if (m_LockFile.IsOpen())
        FileClose(m_LockFile);
    remove(JoinPath(m_TempFolder, "__lock").c_str());
    if (rename(m_TempFolder.c_str(), finalFolder.c_str()) != 0)
    {
        error = "Couldn't move cache data into place.";
        return;
    }
    m_Committed = true;
    for (const std::string& name : names)
        SetNoBackupFlag(JoinPath(finalFolder, name).c_str());
    ConsolePrintf("%s cached to %s\n", UrlForLog(m_Url).c_str(), finalFolder.c_str());
    cache.AddFolder(finalFolder, m_Written);
}
