#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Serialize/AsyncOperation.h"

class AssetBundle;
class VezerWebStream;

// A bundle made from a web stream held in memory: the bytes are fed to a stream of their own at
// construction, decoded on its worker, waited for on the loading thread, and the bundle is made on
// the main thread. A header that does not parse ends the request at once (logged), not queued.
class AssetBundleCreateRequest : public PreloadManagerOperation
{
public:
    AssetBundleCreateRequest(const uint8_t* bytes, size_t length);
    ~AssetBundleCreateRequest() override;

    float GetProgress() override;
    void RunOnLoadingThread() override;
    void FinishOnMainThread() override;
    bool NeedsMainThreadFinish() override { return true; }

    // Before the main-thread step: the bundle is made without its compatibility checks.
    void DisableCompatibilityChecks() { m_DisableChecks = true; }
    // The bundle made, or null (none yet, or the load failed).
    AssetBundle* GetAssetBundle() const;
    int GetBundleInstanceID() const { return m_BundleInstanceID; }

private:
    VezerWebStream* m_Stream = nullptr;
    int m_BundleInstanceID = 0;
    bool m_DisableChecks = false;
};
