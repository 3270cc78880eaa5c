#pragma once

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "Runtime/Utilities/File.h"

#include <string>
#include <vector>

// The folder a cache writer fills: a temporary folder of the bundle cache with its "__lock", into
// which the contained files are written one at a time as their bytes arrive, and which the commit
// moves to the cache folder of (url, version). Worker thread only.
class StreamCacheFolder
{
public:
    StreamCacheFolder(const std::string& url, int version);
    ~StreamCacheFolder();
    StreamCacheFolder(const StreamCacheFolder&) = delete;
    StreamCacheFolder& operator=(const StreamCacheFolder&) = delete;

    // Fails with the cache's message when `totalSize` bytes cannot be made free.
    bool ReserveSpace(int totalSize, std::string& error);
    // Places the chunk of `n` decoded bytes found at data position `pos` into the entries' files.
    void WriteChunk(const std::vector<StreamFileEntry>& entries, const uint8_t* chunk, int n, int64_t pos, std::string& error);
    // Moves the folder into the cache; only for complete data without an error.
    void Commit(const std::vector<StreamFileEntry>& entries, std::string& error);

    const std::string& GetTempFolder() const { return m_TempFolder; }
    int64_t GetWritten() const { return m_Written; }

private:
    void CloseCurrent();

    File m_CurrentFile;
    File m_LockFile;
    std::string m_CurrentFileName;
    int m_CurrentEntry = -1;
    std::string m_TempFolder;
    std::string m_Url;
    int m_Version = 0;
    int64_t m_Written = 0;
    bool m_Committed = false;
    // Per entry, the bytes of its file written so far.
    std::vector<int64_t> m_Placed;
};
