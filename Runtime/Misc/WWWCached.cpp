/*
 * Gets an asset bundle from the cache when it can and by download otherwise. Polling IsDone drives
 * the work: the base class asks IsDownloadFinished, which may replace a cache load by a download
 * or the reverse. A bundle not yet cached typically takes a failed cache load, a caching download
 * and a second cache load. If that one fails without a fatal error, a plain download follows and
 * the bundle is read from its stream. m_Done marks the end after an error or a cancel.
 */
#include "Runtime/Misc/WWWCached.h"

#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Platform/PlatformURL.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/AsyncCachedVezerWebStream.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
const char kDataOnlyAsBundle[] = "WWWCached data can only be accessed using the assetBundle property!";
constexpr double kBlockingPollSeconds = 0.05;

void MainThreadPreloadStep()
{
    if (PreloadScheduler* scheduler = PreloadScheduler::GetIfExists())
        scheduler->UpdateMainThread();
}
} // namespace

// The base gets false for cached; whether bytes go into the cache is chosen for each inner
// download in StartDownload.
WWWCached::WWWCached(const std::string& url, int version, uint32_t crc) : WWW(false, version, crc), m_Url(url) {}

WWWCached* WWWCached::Create(const std::string& url, int version, uint32_t crc)
{
    WWWCached* www = new WWWCached(url, version, crc);
    if (!GetCachingManager().IsEnabled() || !www->StartCacheLoad())
        www->StartDownload(false);
    return www;
}

WWWCached::~WWWCached()
{
    ReleaseCacheLoad();
    ReleaseDownload();
}

bool WWWCached::StartCacheLoad()
{
    ReleaseCacheLoad();
    m_CacheLoad = LoadFromCacheAsync(m_Url, m_CacheVersion, m_ExpectedCrc);
    return m_CacheLoad != nullptr;
}

void WWWCached::StartDownload(bool caching)
{
    ReleaseDownload();
    ConsolePrintf("starting www download: %s\n", UrlForLog(m_Url).c_str());
    m_Download = WWW::Create(m_Url.c_str(), nullptr, 0, {}, caching, m_CacheVersion, m_ExpectedCrc);
    if (m_Download != nullptr)
        m_Download->SetThreadPriority(m_ThreadPriority);
    else
    {
        m_Error = "WWW: web requests are not available";
        m_Done = true;
    }
}

void WWWCached::ReleaseDownload()
{
    if (m_Download != nullptr)
        m_Download->Release();
    m_Download = nullptr;
}

void WWWCached::ReleaseCacheLoad()
{
    if (m_CacheLoad != nullptr)
        m_CacheLoad->Release();
    m_CacheLoad = nullptr;
}

bool WWWCached::CacheLoadHasBundle() const { return m_CacheLoad != nullptr && m_CacheLoad->IsDone() && m_CacheLoad->GetBundleInstanceID() != 0; }

const uint8_t* WWWCached::GetData()
{
    ErrorString(kDataOnlyAsBundle);
    return nullptr;
}

const uint8_t* WWWCached::GetPartialData()
{
    ErrorString(kDataOnlyAsBundle);
    return nullptr;
}

size_t WWWCached::GetSize()
{
    ErrorString(kDataOnlyAsBundle);
    return 0;
}

size_t WWWCached::GetPartialSize()
{
    ErrorString(kDataOnlyAsBundle);
    return 0;
}

double WWWCached::GetETA()
{
    if (m_LoadedFromCache || CacheLoadHasBundle())
        return 0.0;
    return m_Download != nullptr ? m_Download->GetETA() : 0.0;
}

float WWWCached::GetProgress()
{
    // m_LoadedFromCache is set once a caching download has succeeded, so progress stays at 1
    // through the cache load that follows, when no download is held.
    if (m_LoadedFromCache || CacheLoadHasBundle())
        return 1.0f;
    return m_Download != nullptr ? m_Download->GetProgress() : 0.0f;
}

const char* WWWCached::GetError()
{
    if (!m_Error.empty())
        return m_Error.c_str();
    return m_Download != nullptr ? m_Download->GetError() : nullptr;
}

bool WWWCached::IsReadyToRead()
{
    if (const char* error = GetError())
    {
        ErrorString((std::string("You are trying to load data from a www stream which had the following error when downloading.\n") + error).c_str());
        return false;
    }
    return m_Download != nullptr ? m_Download->IsReadyToRead() : true;
}

void WWWCached::BlockUntilDone()
{
    while (!IsDone())
    {
        if (m_Download != nullptr)
            m_Download->BlockUntilDone();
        // This loop occupies the main thread, so the scheduler's main-thread step has to run from
        // here for the cache load to move on.
        if (m_CacheLoad != nullptr)
            MainThreadPreloadStep();
        Thread::SleepSeconds(kBlockingPollSeconds);
    }
}

void WWWCached::SetThreadPriority(int priority)
{
    // Remembered for downloads that a later poll starts.
    m_ThreadPriority = priority;
    if (m_Download != nullptr)
        m_Download->SetThreadPriority(priority);
}

// Not a plain query: a call can start or release a download or a cache load. A step that sets
// m_Done still returns false, and the next call returns true.
bool WWWCached::IsDownloadFinished()
{
    if (m_Done)
        return true;
    if (m_Download != nullptr)
    {
        if (!m_Download->IsDone())
            return false;
        const bool cached = m_Download->IsCached();
        const char* error = m_Download->GetError();
        VezerWebStream* stream = m_Download->GetVezerWebStream();
        const std::string streamError = stream != nullptr ? stream->GetError() : std::string();
        // A plain download is kept, since GetAssetBundle reads the bundle from its stream.
        if (error == nullptr && !cached)
            return true;
        if (cached && error == nullptr && streamError.empty())
        {
            // Set before the cache load, so that if the load fails the next download is a plain
            // one and the cycle cannot repeat.
            m_LoadedFromCache = true;
            ConsolePrintf("loading from cache: %s\n", UrlForLog(m_Url).c_str());
            if (StartCacheLoad())
                ReleaseDownload();
            else
                StartDownload(false);
            return false;
        }
        // A caching download whose stream failed is tried again without the cache.
        if (cached && !streamError.empty())
        {
            StartDownload(false);
            return false;
        }
        // Copied before the release, which may delete the download the pointer came from.
        m_Error = error != nullptr ? error : streamError;
        m_Done = true;
        ReleaseDownload();
        return false;
    }
    if (m_CacheLoad != nullptr)
    {
        if (!m_CacheLoad->IsDone())
            return false;
        if (m_CacheLoad->GetBundleInstanceID() != 0)
        {
            AssetBundle* bundle = dynamic_cast<AssetBundle*>(FindObjectByInstanceID(m_CacheLoad->GetBundleInstanceID()));
            // The ID can outlive the bundle, as after an unload; there is nothing left to check
            // and the load counts as done.
            if (bundle == nullptr)
                return true;
            std::string failure;
            if (!CheckAssetBundleCompatibility(*bundle, m_Url, failure))
            {
                m_Error = failure;
                m_Done = true;
                return false;
            }
            return true;
        }
        // A fatal failure ends with its error. Otherwise a download takes over: a plain one when a
        // caching download has already been tried, else one into the cache if that is ready.
        if (m_CacheLoad->IsFatal())
        {
            m_Error = m_CacheLoad->GetError();
            m_Done = true;
        }
        else if (m_LoadedFromCache)
            StartDownload(false);
        else
            StartDownload(GetCachingManager().CurrentCache().IsReady());
        ReleaseCacheLoad();
        return false;
    }
    return false;
}

AssetBundle* WWWCached::GetAssetBundle()
{
    BlockUntilDone();
    if (m_Download != nullptr && !m_Download->IsCached())
    {
        VezerWebStream* stream = m_Download->GetVezerWebStream();
        if (stream == nullptr)
            return nullptr;
        stream->ForceFinish();
        return LoadAssetBundleFromStream(stream, m_Url, false);
    }
    if (m_CacheLoad == nullptr)
        return nullptr;
    // From here on the caller has the bundle, so Cancel leaves it loaded.
    m_BundleTaken = true;
    return dynamic_cast<AssetBundle*>(FindObjectByInstanceID(m_CacheLoad->GetBundleInstanceID()));
}

void WWWCached::Cancel()
{
    if (m_Download != nullptr)
        m_Download->Cancel();
    if (m_CacheLoad != nullptr && !m_BundleTaken)
    {
        // Waits for the load to end, so that a bundle still on its way is unloaded below and not
        // left behind.
        while (!m_CacheLoad->IsDone())
        {
            MainThreadPreloadStep();
            Thread::SleepSeconds(kBlockingPollSeconds);
        }
        if (m_CacheLoad->GetBundleInstanceID() != 0)
        {
            // Fetching it also sets m_BundleTaken, so a second Cancel does not unload again.
            if (AssetBundle* bundle = GetAssetBundle())
                UnloadAssetBundle(bundle, true);
        }
    }
    m_Done = true;
}
