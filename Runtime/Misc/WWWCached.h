#pragma once

// The download object of LoadFromCacheOrDownload: loads a bundle from the bundle cache, or
// downloads it into the cache and then loads it from there; when caching fails it downloads the
// bundle into memory. Its data is reachable only as an asset bundle. Main thread.

#include <string>

#include "Runtime/Misc/WWW.h"

class AssetBundle;
class AsyncCachedVezerWebStream;

class WWWCached : public WWW
{
public:
    // Starts a cache load when caching is enabled, else a plain download.
    static WWWCached* Create(const std::string& url, int version, uint32_t crc);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    size_t GetSize() override;
    size_t GetPartialSize() override;
    double GetETA() override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override { return 0.0f; }
    const char* GetError() override;
    const char* GetUrl() override { return m_Url.c_str(); }
    bool IsReadyToRead() override;
    // Drives the download, the preload scheduler's main-thread step and 0.05 s sleeps until done.
    void BlockUntilDone() override;
    int GetType() override { return kCachedDownload; }
    void SetThreadPriority(int priority) override;
    ~WWWCached() override;
    // One step of the state machine: true once the bundle is available or the request has ended.
    bool IsDownloadFinished() override;

    // Blocks until done; the bundle of the plain download's web stream, or of the cache load (null
    // when there is none or it is gone). The script takes it at most once from a cache load.
    AssetBundle* GetAssetBundle();

    bool IsLoadedFromCache() const { return m_LoadedFromCache; }
    WWW* GetDownload() const { return m_Download; }

private:
    WWWCached(const std::string& url, int version, uint32_t crc);
    void StartDownload(bool caching);
    bool StartCacheLoad();
    bool CacheLoadHasBundle() const;
    void ReleaseDownload();
    void ReleaseCacheLoad();

    std::string m_Url;
    bool m_LoadedFromCache = false;
    bool m_Done = false;
    WWW* m_Download = nullptr;
    std::string m_Error;
    AsyncCachedVezerWebStream* m_CacheLoad = nullptr;
    bool m_BundleTaken = false;
};
