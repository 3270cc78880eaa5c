/*
 * Turns a bundle folder already in the cache into registered streams and an AssetBundle object, in
 * two steps. RunOnLoadingThread finds the folder, refreshes its time stamp, checks the CRC if one
 * was given and registers the files by name. FinishOnMainThread then works from m_Names, which is
 * non-empty only when every listed file was registered, so it doubles as the sign of success.
 */
#include "Runtime/Misc/AsyncCachedVezerWebStream.h"

#include "Platform/PlatformURL.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/Crc32.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cstdio>
#include <memory>

AsyncCachedVezerWebStream::AsyncCachedVezerWebStream(const std::string& url, int version, uint32_t expectedCrc)
    : m_Url(url), m_Version(version), m_ExpectedCrc(expectedCrc)
{
}

AsyncCachedVezerWebStream* LoadFromCacheAsync(const std::string& url, int version, uint32_t expectedCrc)
{
    auto* operation = new AsyncCachedVezerWebStream(url, version, expectedCrc);
    PreloadScheduler::Get().Enqueue(*operation);
    return operation;
}

void AsyncCachedVezerWebStream::RunOnLoadingThread()
{
    Cache& cache = GetCachingManager().CurrentCache();
    const std::string folder = cache.ResolveFolder(CacheFolderName(m_Url, m_Version), false);
    if (folder.empty())
    {
        m_Error = "Cannot find cache folder for " + UrlForLog(m_Url);
        return;
    }
    // The names are checked to be plain file names before any is joined to the folder.
    std::vector<std::string> names;
    if (!ReadCacheInfo(folder, nullptr, &names))
    {
        m_Error = "Could not read __info file.";
        return;
    }
    // One time value goes to both the info file and the cache's entry, so the two agree.
    const int64_t now = CacheTimeNow();
    WriteCacheInfo(folder, names, now);
    cache.UpdateEntry(folder, now);

    // An expected CRC of zero turns the check off, and no file content is read here.
    if (m_ExpectedCrc != 0)
    {
        // One CRC runs through all files in the order of the list, so the order counts as well as
        // the bytes. A file of 100000 bytes can arrive as 65536 and then 34464 bytes; a read of 0
        // ends it.
        uint32_t crc = Crc32Begin();
        std::vector<uint8_t> buffer(65536);
        for (const std::string& name : names)
        {
            File file;
            if (!FileOpen(file, JoinPath(folder, name), kReadPermission))
                continue;
            for (size_t read; (read = FileRead(file, buffer.data(), buffer.size())) > 0;)
                crc = Crc32Update(crc, buffer.data(), read);
            FileClose(file);
        }
        crc = Crc32Finish(crc);
        if (crc != m_ExpectedCrc)
        {
            // No stream has been registered by this operation yet, so there is nothing to unload
            // before leaving.
            DeletePathRecursively(folder);
            char text[160];
            snprintf(text, sizeof(text), "CRC Mismatch. Expected %lx, got %lx. Will not load cached AssetBundle",
                     static_cast<unsigned long>(m_ExpectedCrc), static_cast<unsigned long>(crc));
            m_Error = text;
            return;
        }
    }

    PersistentManager& manager = GetPersistentManager();
    // Held from the name check through a possible rollback, so another thread taking this lock can
    // neither claim a name in between nor see half a bundle.
    manager.Lock();
    for (const std::string& name : names)
    {
        // A conflicting name is never put in m_Names, so the rollback below leaves the stream of
        // its present owner alone. A name listed twice also ends here, at its second turn.
        if (manager.IsStreamLoaded(name))
        {
            m_Error = "Cannot load cached AssetBundle. A file of the same name is already loaded from another AssetBundle.";
            m_Fatal = true;
            break;
        }
        if (!manager.LoadExternalStream(name, JoinPath(folder, name)))
        {
            m_Error = "Cannot load cached AssetBundle.";
            break;
        }
        m_Names.push_back(name);
    }
    if (!m_Error.empty())
    {
        // Nothing stays registered for a failed load.
        for (const std::string& name : m_Names)
            manager.UnloadExternalStream(name);
        m_Names.clear();
    }
    manager.Unlock();
}

void AsyncCachedVezerWebStream::FinishOnMainThread()
{
    // After a failure, or with an empty list, the instance ID stays 0.
    if (!m_Names.empty())
    {
        PersistentManager& manager = GetPersistentManager();
        AssetBundle* bundle = nullptr;
        // The bundle object is looked for as object 1 of the first listed file; its class is
        // checked before it is dereferenced.
        if (manager.GetClassIDInFile(m_Names[0], 1) == kClassAssetBundle)
            bundle = dynamic_cast<AssetBundle*>(DereferencePPtr(manager.FindLoadedObjectId(m_Names[0], 1)));
        if (bundle == nullptr)
        {
            bundle = static_cast<AssetBundle*>(CreateObjectOfClass(kClassAssetBundle, 0, kMemBaseObject, kCreateObjectDefault));
            bundle->Reset();
            bundle->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        }
        bundle->m_CachedVersion = m_Version;
        bundle->m_CachedFiles = std::make_unique<std::vector<std::string>>(m_Names);
        m_BundleInstanceID = bundle->GetInstanceID();
    }
    // Reached on failure too, so being done does not mean loaded: callers must look at GetError.
    MarkDone();
}
