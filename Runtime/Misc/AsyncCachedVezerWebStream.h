#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Serialize/AsyncOperation.h"

// Loads a bundle from the bundle cache: on the loading thread the cached folder of (url, version)
// is touched, its files checked against the expected CRC and registered with the persistent
// manager; on the main thread the bundle's AssetBundle object is found (or an empty one made).
// Errors are texts; `fatal` marks a conflict that downloading again would not mend.
class AsyncCachedVezerWebStream : public PreloadManagerOperation
{
public:
    AsyncCachedVezerWebStream(const std::string& url, int version, uint32_t expectedCrc);

    void RunOnLoadingThread() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() override { return true; }

    int GetBundleInstanceID() const { return m_BundleInstanceID; }
    const std::string& GetError() const { return m_Error; }
    bool IsFatal() const { return m_Fatal; }

private:
    std::string m_Url;
    int m_Version;
    uint32_t m_ExpectedCrc;
    std::string m_Error;
    bool m_Fatal = false;
    int m_BundleInstanceID = 0;
    std::vector<std::string> m_Names; // registered on the loading thread
};

// Queues the load on the preload scheduler; the caller holds the returned reference.
AsyncCachedVezerWebStream* LoadFromCacheAsync(const std::string& url, int version, uint32_t expectedCrc);
