#pragma once

#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Thread.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The bundle cache: downloaded web streams kept as folders of their contained files, one folder per
// (URL, version), under the user Library's "VezerCache". Layout below the root:
//   "Temp"/T           a writer's folder in progress, with its "__lock" (T: 32 hexadecimal digits)
//   C/"__info"         a cache's root information: "<expiry>\n1\n<oldest use>\n"
//   C/F/"__info"       a bundle folder's: "-1\n<last use>\n<file count>\n<name>\n..."
//   C/F/<name>         the bundle's files
// F is CacheFolderName(url, version). Times are seconds since 1970. Names read back from "__info"
// are plain file names; any other makes the information invalid.

constexpr int kMaximumCacheExpirationDelay = 12960000; // 150 days, in seconds
constexpr int64_t kUnlimitedCacheBytes = 0x7FFFFFFFFFFFFFFFLL;

// The SHA-1 hexadecimal digits of the normalised URL (scheme and host lower-cased, port and path
// kept, no user information, query or fragment), with "@<version>" appended for a version other
// than 0. Bundles of different hosts or paths never share a folder.
std::string CacheFolderName(const std::string& url, int version);

// Reads folder/"__info". With `names`, requires the count and that many plain names.
bool ReadCacheInfo(const std::string& folder, int64_t* time, std::vector<std::string>* names);
// Replaces folder/"__info"; the bytes written, 0 on failure.
size_t WriteCacheInfo(const std::string& folder, const std::vector<std::string>& names, int64_t time);
size_t WriteCacheInfoNow(const std::string& folder, const std::vector<std::string>& names);
// The texts the reader and the writer agree on.
bool ParseCacheInfoText(const std::string& text, int64_t* time, std::vector<std::string>* names);

int64_t CacheTimeNow();

// One cache folder under the root and its index of bundle folders by last use, oldest first.
class Cache
{
public:
    Cache(const std::string& root);
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Sets the name and expiry; with `buildIndex` the index is rebuilt on a thread of its own.
    void Open(const std::string& name, bool buildIndex);
    // root/name/folder; with `create` the folders are made (empty text when that fails).
    std::string ResolveFolder(const std::string& folder, bool create) const;

    void AddFolder(const std::string& folder, int64_t size);
    void UpdateEntry(const std::string& folder, int64_t time);
    // Evicts unlocked folders, least recently used first, until `bytes` are free.
    bool FreeSpace(int64_t bytes);
    bool CleanAll();
    void SetExpirationDelay(int seconds);
    void WriteRootInfo(bool refresh);
    void WaitUntilReady();

    const std::string& GetName() const { return m_Name; }
    int64_t UsedBytes() const;
    int64_t FreeBytes() const;
    int64_t MaximumBytes() const { return m_MaximumBytes.load(); }
    void SetMaximumBytes(int64_t bytes) { m_MaximumBytes.store(bytes); }
    int ExpirationDelay() const { return m_ExpirationDelay; }
    int64_t ExpiryTime() const { return m_ExpiryTime; }
    bool IsReady() const { return m_IndexReady.load(); }
    // The index's folders, least recently used first.
    std::vector<std::string> IndexedFolders() const;

private:
    struct Entry
    {
        std::string folder;
        int64_t size;
    };
    static void* BuildIndexEntry(void* cache);
    void BuildIndex();
    void StopIndexBuilder();

    std::string m_Root;
    std::string m_Name;
    int64_t m_ExpiryTime = INT32_MAX;
    int64_t m_UsedBytes = 0;
    std::atomic<int64_t> m_MaximumBytes{kUnlimitedCacheBytes};
    int m_ExpirationDelay = kMaximumCacheExpirationDelay;
    Thread m_IndexBuilder;
    mutable Mutex m_Mutex;
    std::atomic<bool> m_IndexReady{true};
    std::atomic<bool> m_Destroying{false};
    std::multimap<int64_t, Entry> m_Index;
};

// One cache folder directly under the root, as the scripts' cache index lists it.
struct CacheListEntry
{
    std::string name;
    int64_t usedBytes = 0; // bytes of the files inside
    int64_t expires = INT32_MAX; // seconds since 1970
};

// The process-wide cache service: the current cache ("Shared") and whether caching is enabled.
class CachingManager
{
public:
    explicit CachingManager(const std::string& root);
    ~CachingManager();

    const std::string& GetRoot() const { return m_Root; }
    Cache& CurrentCache() { return *m_Current; }
    void SetCurrentCache(const std::string& name, int64_t maximumBytes);
    bool IsEnabled() const { return m_Enabled.load(); }
    void SetEnabled(bool enabled) { m_Enabled.store(enabled); }

    // root/relative; with `create` the folder and its parents are made (empty text on failure).
    std::string CachePath(const std::string& relative, bool create) const;
    // A new writer's folder root/"Temp"/T, created.
    std::string NewCacheTempFolder() const;
    // Deletes every folder under root/"Temp" that holds no lock.
    void CleanTempFolders() const;

    // The caches under the root but "Temp", built on first use and kept until DeleteNamedCache; a
    // cache whose expiry time has passed is deleted from disk and left out. Main thread.
    const std::vector<CacheListEntry>& GetCacheList();
    // Deletes root/name unless it is the current cache or locked, or the name is not one plain path
    // component; discards the list. Whether it was deleted.
    bool DeleteNamedCache(const std::string& name);
    // The current cache's CleanAll; a deleted folder discards the list. Whether it was deleted.
    bool CleanCurrentCache();

    bool IsVersionCached(const std::string& url, int version);
    bool MarkAsUsed(const std::string& url, int version);
    void SetNoBackupFlag(const std::string& url, int version);
    void ResetNoBackupFlag(const std::string& url, int version);

private:
    // Lists the caches afresh: every folder of the root but "Temp", its size counted at once; one
    // whose root information has expired is deleted and left out.
    void BuildCacheList();

    std::string m_Root;
    std::unique_ptr<Cache> m_Current;
    std::atomic<bool> m_Enabled{false};
    std::unique_ptr<std::vector<CacheListEntry>> m_CacheList;
};

// Created on first use under the user Library folder.
CachingManager& GetCachingManager();
// Replaces the process-wide manager by one at `root` (tests, and a changed Library folder).
void RecreateCachingManager(const std::string& root);
void DestroyCachingManager();

// The 32 hexadecimal digits of a temporary folder's name from a UUID's 16 bytes: four little-endian
// words, each written least significant digit first.
std::string TempFolderNameFromUuidBytes(const uint8_t bytes[16]);
