/*
 * Keeps downloaded bundles on disk in hashed folders and decides which stay, by last use, size and
 * expiry. The manager turns a URL and version into a folder of the current Cache, whose "__info"
 * text is the lasting record; the in-memory index is rebuilt from those texts by a background
 * thread each time a cache is opened for indexing. That thread and the callers share the index and
 * byte count under the cache's mutex. Stopping the thread must happen without that mutex held,
 * because the thread needs it to finish.
 */
#include "Runtime/Misc/CachingManager.h"

#include "Platform/DeviceInfo.h"
#include "Platform/PlatformDevice.h"
#include "Platform/PlatformURL.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Sha1.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

namespace
{
const char kInfoName[] = "__info";
const char kTempName[] = "Temp";

// Accepts a number only if it takes up the whole text: "12x" stops at the x and fails, and a value
// too large for long long fails through errno. That is why errno is cleared first.
int64_t ParseInteger(const std::string& text, bool& ok)
{
    char* end = nullptr;
    errno = 0;
    const long long value = strtoll(text.c_str(), &end, 10);
    ok = !text.empty() && end != nullptr && *end == '\0' && errno == 0;
    return value;
}

// Empty lines are dropped, so the newline that ends a file adds no entry: "a\n\nb\n" gives "a" and
// "b".
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty())
            lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

bool WriteTextReplacing(const std::string& path, const std::string& text)
{
    File file;
    if (!FileOpen(file, path, kWritePermission, kFileFlagSilent | kFileFlagRetry))
        return false;
    const bool written = FileWrite(file, text.data(), text.size());
    // FileClose comes first in the condition so that the file is closed even when the write
    // failed.
    return FileClose(file) && written;
}

int64_t TreeSize(const std::string& path)
{
    if (!IsDirectory(path))
        return int64_t(GetFileLength(path));
    // ListFolder's entries are used as complete paths, here and in the other loops over folders,
    // so they are not joined to the parent again.
    std::set<std::string> entries;
    ListFolder(path, entries);
    int64_t total = 0;
    for (const std::string& entry : entries)
        total += TreeSize(entry);
    return total;
}

CachingManager* s_Manager = nullptr;
Mutex s_ManagerMutex;
}

// Every lookup by URL goes through this key. Changing how it is formed would leave the folders
// already on disk unreachable by their URL.
std::string CacheFolderName(const std::string& url, int version)
{
    std::string key = UrlForLog(url);
    if (version != 0)
        key += "@" + std::to_string(version);
    return Sha1Hex(key);
}

int64_t CacheTimeNow() { return int64_t(time(nullptr)); }

bool ParseCacheInfoText(const std::string& text, int64_t* time, std::vector<std::string>* names)
{
    const std::vector<std::string> lines = SplitLines(text);
    bool ok = false;
    // The negative first line marks a bundle folder. A cache's root information starts with its
    // expiry time instead and is refused here.
    if (lines.size() < 2 || ParseInteger(lines[0], ok) >= 0 || !ok)
        return false;
    // An unreadable time becomes 0 rather than a failure. The time is stored before the names are
    // checked, so it may have changed even when the result is false.
    if (time != nullptr)
    {
        *time = ParseInteger(lines[1], ok);
        if (!ok)
            *time = 0;
    }
    if (names == nullptr)
        return lines.size() >= 3;
    if (lines.size() < 4)
        return false;
    // Three lines come before the names, which bounds the count: with "-1", a time, "2", "a" and
    // "b" there are 5 lines, so at most 2 names. The check keeps the loop below inside the list.
    const int64_t count = ParseInteger(lines[2], ok);
    if (!ok || count < 0 || count > int64_t(lines.size() - 3))
        return false;
    names->clear();
    for (int64_t i = 0; i < count; ++i)
    {
        const std::string& name = lines[size_t(3 + i)];
        // The names are joined to the folder: only plain names.
        if (!IsSinglePathComponent(name) || name == kInfoName)
            return false;
        names->push_back(name);
    }
    return true;
}

bool ReadCacheInfo(const std::string& folder, int64_t* time, std::vector<std::string>* names)
{
    std::string text;
    const std::string path = JoinPath(folder, kInfoName);
    if (!IsRegularFile(path) || !ReadTextFile(text, path))
        return false;
    return ParseCacheInfoText(text, time, names);
}

size_t WriteCacheInfo(const std::string& folder, const std::vector<std::string>& names, int64_t time)
{
    // This must stay in step with ParseCacheInfoText. Time 100 and the single name "a.txt" give
    // "-1\n100\n1\na.txt\n", and 15 is returned.
    std::string text = "-1\n" + std::to_string(time) + "\n" + std::to_string(names.size()) + "\n";
    for (const std::string& name : names)
        text += name + "\n";
    return WriteTextReplacing(JoinPath(folder, kInfoName), text) ? text.size() : 0;
}

size_t WriteCacheInfoNow(const std::string& folder, const std::vector<std::string>& names)
{
    return WriteCacheInfo(folder, names, CacheTimeNow());
}

// Leaves expiry untouched on failure, so callers set their default before calling.
static bool ReadRootInfo(const std::string& cacheFolder, int64_t& expiry)
{
    std::string text;
    if (!ReadTextFile(text, JoinPath(cacheFolder, kInfoName)))
        return false;
    const std::vector<std::string> lines = SplitLines(text);
    bool ok = false;
    if (lines.empty())
        return false;
    const int64_t value = ParseInteger(lines[0], ok);
    if (ok)
        expiry = value;
    return ok;
}

Cache::Cache(const std::string& root) : m_Root(root) {}

Cache::~Cache()
{
    StopIndexBuilder();
}

// The builder looks at the flag between folders, so this can wait for one folder's size to be
// counted. The flag is cleared after the join, or the next builder would stop at once.
void Cache::StopIndexBuilder()
{
    m_Destroying.store(true);
    m_IndexBuilder.Join(true);
    m_Destroying.store(false);
}

void Cache::Open(const std::string& name, bool buildIndex)
{
    StopIndexBuilder();
    m_Name = name;
    // This default holds only when the root information has no readable expiry; otherwise the
    // stored time replaces it.
    m_ExpiryTime = CacheTimeNow() + m_ExpirationDelay;
    ReadRootInfo(JoinPath(m_Root, m_Name), m_ExpiryTime);
    // Without a build the existing index and byte count stay as they are, and the cache counts as
    // ready immediately.
    if (!buildIndex)
    {
        m_IndexReady.store(true);
        return;
    }
    {
        Mutex::AutoLock lock(m_Mutex);
        m_IndexReady.store(false);
        m_UsedBytes = 0;
        m_Index.clear();
    }
    m_IndexBuilder.SetName("CacheIndexBuilder");
    m_IndexBuilder.Start(&Cache::BuildIndexEntry, this);
}

void* Cache::BuildIndexEntry(void* cache)
{
    static_cast<Cache*>(cache)->BuildIndex();
    return nullptr;
}

void Cache::BuildIndex()
{
    std::set<std::string> entries;
    ListFolder(JoinPath(m_Root, m_Name), entries);
    // Folders are measured outside the lock, so other threads can use the cache meanwhile. After
    // an early stop the index holds just the folders reached, and is still marked ready below.
    for (const std::string& entry : entries)
    {
        if (m_Destroying.load() || m_IndexBuilder.IsQuitSignaled())
            break;
        if (IsDirectory(entry))
            AddFolder(entry, TreeSize(entry));
    }
    Mutex::AutoLock lock(m_Mutex);
    // WriteRootInfo locks m_Mutex again, so this relies on the mutex being recursive. It runs
    // after the loop so that the oldest use it records comes from the new index.
    WriteRootInfo(false);
    m_IndexReady.store(true);
}

void Cache::WaitUntilReady()
{
    m_IndexBuilder.Join(false);
}

std::string Cache::ResolveFolder(const std::string& folder, bool create) const
{
    const std::string path = JoinPath(JoinPath(m_Root, m_Name), folder);
    if (create && !MakeDirectories(path))
        return std::string();
    return path;
}

void Cache::AddFolder(const std::string& folder, int64_t size)
{
    int64_t time = 0;
    if (!ReadCacheInfo(folder, &time, nullptr))
        time = 0;
    // With a delay of 100 and the time now 1000, a folder last used at 899 is deleted and one used
    // at 900 is kept. Time 0, meaning unknown, is exempt here but sorts first in the index, so
    // such a folder is the first candidate for eviction.
    if (time > 0 && time < CacheTimeNow() - m_ExpirationDelay)
    {
        DeletePathRecursively(folder);
        return;
    }
    Mutex::AutoLock lock(m_Mutex);
    m_UsedBytes += size;
    m_Index.emplace(time, Entry{folder, size});
}

// The last use is the index's key and cannot be changed in place, so the entry is copied, erased
// and inserted again. The folder text must match the indexed one exactly; an unknown folder
// changes nothing. Size and used bytes stay the same.
void Cache::UpdateEntry(const std::string& folder, int64_t time)
{
    Mutex::AutoLock lock(m_Mutex);
    for (auto it = m_Index.begin(); it != m_Index.end(); ++it)
    {
        if (it->second.folder == folder)
        {
            Entry entry = it->second;
            m_Index.erase(it);
            m_Index.emplace(time, entry);
            return;
        }
    }
}

bool Cache::FreeSpace(int64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    // With a maximum of 100, 90 used and 30 wanted, evicting an entry of 25 leaves 35 free and
    // ends the loop. If the maximum was lowered below the used bytes, the free amount is negative
    // and even a request for 0 evicts.
    for (auto it = m_Index.begin(); MaximumBytes() - m_UsedBytes < bytes && it != m_Index.end();)
    {
        const std::string& folder = it->second.folder;
        // A folder that has already disappeared is just taken off the books. One that is locked or
        // cannot be deleted keeps its entry and its bytes, and the search moves on to the next
        // oldest.
        if (!IsDirectory(folder) || (!IsPathLocked(folder) && DeletePathRecursively(folder)))
        {
            m_UsedBytes -= it->second.size;
            it = m_Index.erase(it);
        }
        else
            ++it;
    }
    return MaximumBytes() - m_UsedBytes >= bytes;
}

bool Cache::CleanAll()
{
    // Must come before the lock: the builder takes m_Mutex to finish, so joining it with the mutex
    // held would never return.
    StopIndexBuilder();
    Mutex::AutoLock lock(m_Mutex);
    const std::string folder = JoinPath(m_Root, m_Name);
    // On failure the index and byte count are left alone.
    if (IsPathLocked(folder) || !DeletePathRecursively(folder))
        return false;
    m_UsedBytes = 0;
    m_Index.clear();
    m_IndexReady.store(true);
    return true;
}

void Cache::SetExpirationDelay(int seconds)
{
    if (seconds > kMaximumCacheExpirationDelay)
    {
        char text[96];
        snprintf(text, sizeof(text), "Cache expiration may not be higher then %d", kMaximumCacheExpirationDelay);
        ErrorString(text);
        seconds = kMaximumCacheExpirationDelay;
    }
    // The new delay applies from now: the call below moves the cache's own expiry to the current
    // time plus the delay and saves it.
    m_ExpirationDelay = seconds;
    WriteRootInfo(true);
}

void Cache::WriteRootInfo(bool refresh)
{
    Mutex::AutoLock lock(m_Mutex);
    const std::string folder = JoinPath(m_Root, m_Name);
    // The folder is not created for this. When it is absent, even a requested refresh leaves
    // m_ExpiryTime as it was.
    if (!IsDirectory(folder))
        return;
    if (refresh)
        m_ExpiryTime = CacheTimeNow() + m_ExpirationDelay;
    // The index is ordered by last use, so its first key is the oldest; 0 stands for an empty
    // index.
    const int64_t oldest = m_Index.empty() ? 0 : m_Index.begin()->first;
    char text[96];
    snprintf(text, sizeof(text), "%llu\n%d\n%llu\n", static_cast<unsigned long long>(m_ExpiryTime), 1,
             static_cast<unsigned long long>(oldest));
    WriteTextReplacing(JoinPath(folder, kInfoName), text);
}

int64_t Cache::UsedBytes() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_UsedBytes;
}

int64_t Cache::FreeBytes() const
{
    Mutex::AutoLock lock(m_Mutex);
    return MaximumBytes() - m_UsedBytes;
}

std::vector<std::string> Cache::IndexedFolders() const
{
    Mutex::AutoLock lock(m_Mutex);
    std::vector<std::string> folders;
    for (const auto& item : m_Index)
        folders.push_back(item.second.folder);
    return folders;
}

CachingManager::CachingManager(const std::string& root) : m_Root(root)
{
    // m_Current is dereferenced without a check elsewhere, so it is set before anything else
    // happens.
    SetCurrentCache("Shared", kUnlimitedCacheBytes);
    CleanTempFolders();
    m_Enabled.store(true);
}

CachingManager::~CachingManager() = default;

void CachingManager::SetCurrentCache(const std::string& name, int64_t maximumBytes)
{
    // Destroying the old cache joins its index thread before a new one can work on the same
    // folder. References from CurrentCache() end here, and the new cache starts with the default
    // expiration delay.
    m_Current.reset();
    m_Current = std::make_unique<Cache>(m_Root);
    if (IsDirectory(JoinPath(m_Root, name)))
    {
        // An existing cache is opened twice. The first pass only loads the name so that a fresh
        // expiry can be written; the second reads that expiry back and starts the index thread.
        m_Current->Open(name, false);
        m_Current->WriteRootInfo(true);
    }
    m_Current->SetMaximumBytes(maximumBytes);
    m_Current->Open(name, true);
}

std::string CachingManager::CachePath(const std::string& relative, bool create) const
{
    const std::string path = JoinPath(m_Root, relative);
    if (create && !MakeDirectories(path))
        return std::string();
    return path;
}

std::string TempFolderNameFromUuidBytes(const uint8_t bytes[16])
{
    static const char kDigits[] = "0123456789abcdef";
    std::string name;
    for (int word = 0; word < 4; ++word)
    {
        // Bytes 12 34 56 78 (hexadecimal) form the word 78563412, which is written from its lowest
        // digit up as "21436587".
        uint32_t value = uint32_t(bytes[word * 4]) | (uint32_t(bytes[word * 4 + 1]) << 8) | (uint32_t(bytes[word * 4 + 2]) << 16) |
                         (uint32_t(bytes[word * 4 + 3]) << 24);
        for (int digit = 0; digit < 8; ++digit)
        {
            name += kDigits[value & 15];
            value >>= 4;
        }
    }
    return name;
}

std::string CachingManager::NewCacheTempFolder() const
{
    std::string uuid;
    uint8_t bytes[16] = {};
    if (PlatformMakeRandomUuid(uuid))
    {
        std::string hex;
        // Only the hexadecimal digits are kept, so separators in the UUID text do not shift the
        // pairs that are turned into bytes below.
        for (char c : uuid)
        {
            if (isxdigit(static_cast<unsigned char>(c)))
                hex += c;
        }
        for (size_t i = 0; i < 16 && 2 * i + 1 < hex.size(); ++i)
            bytes[i] = uint8_t(strtoul(hex.substr(2 * i, 2).c_str(), nullptr, 16));
    }
    else
        return std::string();
    return CachePath(JoinPath(kTempName, TempFolderNameFromUuidBytes(bytes)), true);
}

void CachingManager::CleanTempFolders() const
{
    std::set<std::string> entries;
    ListFolder(JoinPath(m_Root, kTempName), entries);
    for (const std::string& entry : entries)
    {
        // A folder survives only if it has a "__lock" file and is locked. A leftover "__lock" that
        // nobody holds does not protect it.
        if (!IsRegularFile(JoinPath(entry, "__lock")) || !IsPathLocked(entry))
            DeletePathRecursively(entry);
    }
}

// The returned reference is valid until the list is discarded by DeleteNamedCache or a successful
// CleanCurrentCache.
const std::vector<CacheListEntry>& CachingManager::GetCacheList()
{
    if (m_CacheList == nullptr)
        BuildCacheList();
    return *m_CacheList;
}

bool CachingManager::CleanCurrentCache()
{
    if (!m_Current->CleanAll())
        return false;
    m_CacheList.reset();
    return true;
}

void CachingManager::BuildCacheList()
{
    m_CacheList = std::make_unique<std::vector<CacheListEntry>>();
    std::set<std::string> folders;
    ListFolder(m_Root, folders);
    const int64_t now = CacheTimeNow();
    for (const std::string& folder : folders)
    {
        const std::string name = LastPathComponent(folder);
        if (name == kTempName || !IsDirectory(folder))
            continue;
        CacheListEntry entry;
        entry.name = name;
        // Without readable root information the entry keeps its default expiry, INT32_MAX, rather
        // than being treated as long expired.
        ReadRootInfo(folder, entry.expires);
        if (entry.expires < now)
        {
            DeletePathRecursively(folder);
            continue;
        }
        entry.usedBytes = TreeSize(folder);
        m_CacheList->push_back(entry);
    }
}

bool CachingManager::DeleteNamedCache(const std::string& name)
{
    const std::string folder = JoinPath(m_Root, name);
    // A script's name: one folder directly inside the root, that also stays inside once links are
    // followed (the deletion is recursive).
    if (!IsSinglePathComponent(name) || name == kTempName || !PathResolvesInside(folder, m_Root, false))
    {
        char text[160];
        snprintf(text, sizeof(text), "Caching: \"%.100s\" is not the name of a cache folder; nothing deleted", name.c_str());
        ErrorString(text);
        return false;
    }
    // Refused without an error message, unlike an invalid name above: the name is fine, but the
    // folder is in use.
    if (name == m_Current->GetName() || IsPathLocked(folder))
        return false;
    // Discarded before the result is known, since a deletion that fails midway may still have
    // changed the folder's size.
    m_CacheList.reset();
    return DeletePathRecursively(folder);
}

bool CachingManager::IsVersionCached(const std::string& url, int version)
{
    std::vector<std::string> names;
    // Passing names asks for the strict check of count and names. The answer rests on the "__info"
    // text; the bundle's files are not looked at.
    return ReadCacheInfo(m_Current->ResolveFolder(CacheFolderName(url, version), false), nullptr, &names);
}

bool CachingManager::MarkAsUsed(const std::string& url, int version)
{
    const std::string folder = m_Current->ResolveFolder(CacheFolderName(url, version), false);
    std::vector<std::string> names;
    if (!ReadCacheInfo(folder, nullptr, &names))
        return false;
    const int64_t now = CacheTimeNow();
    // The whole text is rewritten, which is why the names had to be read first. The file keeps the
    // new time for later index builds, while UpdateEntry moves the folder in the present index.
    WriteCacheInfo(folder, names, now);
    m_Current->UpdateEntry(folder, now);
    return true;
}

void CachingManager::SetNoBackupFlag(const std::string& url, int version)
{
    const std::string folder = m_Current->ResolveFolder(CacheFolderName(url, version), false);
    std::vector<std::string> names;
    if (ReadCacheInfo(folder, nullptr, &names))
    {
        for (const std::string& name : names)
            ::SetNoBackupFlag(JoinPath(folder, name).c_str());
    }
}

void CachingManager::ResetNoBackupFlag(const std::string& url, int version)
{
    const std::string folder = m_Current->ResolveFolder(CacheFolderName(url, version), false);
    std::vector<std::string> names;
    if (ReadCacheInfo(folder, nullptr, &names))
    {
        for (const std::string& name : names)
            ::ResetNoBackupFlag(JoinPath(folder, name).c_str());
    }
}

CachingManager& GetCachingManager()
{
    // The lock covers creation and the pointer, not later use of the returned reference, which
    // ends when the manager is recreated or destroyed.
    Mutex::AutoLock lock(s_ManagerMutex);
    if (s_Manager == nullptr)
    {
        std::string library;
        GetUserLibraryPath(library);
        s_Manager = new CachingManager(library.empty() ? library : JoinPath(library, "VezerCache"));
    }
    return *s_Manager;
}

void RecreateCachingManager(const std::string& root)
{
    Mutex::AutoLock lock(s_ManagerMutex);
    // The old manager goes first, so its index thread has ended before the new one touches the
    // disk.
    delete s_Manager;
    s_Manager = new CachingManager(root);
}

void DestroyCachingManager()
{
    Mutex::AutoLock lock(s_ManagerMutex);
    delete s_Manager;
    // Cleared so that the next GetCachingManager creates a new manager instead of returning the
    // deleted one.
    s_Manager = nullptr;
}
