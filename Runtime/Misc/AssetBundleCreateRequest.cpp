/*
 * Turns bytes in memory into a bundle in stages that hand over through one stream. The constructor
 * checks the header, feeds the stream and queues the request; the loading thread then waits for
 * decoding, and the main thread builds the bundle and marks the request done. A rejected header
 * leaves the stream null, which the other methods read as nothing to do.
 */
#include "Runtime/Misc/AssetBundleCreateRequest.h"

#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <atomic>

AssetBundleCreateRequest::AssetBundleCreateRequest(const uint8_t* bytes, size_t length)
{
    WebStreamHeader header;
    const int parsed = VezerWebStream::ParseHeader(header, bytes, bytes + length);
    // FeedData takes the length as an int, so longer input is refused before the cast.
    if (parsed != kWebStreamHeaderComplete || length > size_t(INT32_MAX))
    {
        ErrorString(parsed == kWebStreamHeaderNeedsMoreData ? "Asset bundle is incomplete" : "Error parsing asset bundle");
        MarkDone();
        return;
    }
    m_Stream = new VezerWebStream("", 0, 0);
    m_Stream->GetWorker().ApplyPriority(static_cast<ThreadPriority>(PreloadScheduler::Get().ThreadPriority()));
    m_Stream->Retain();
    m_Stream->FeedData(bytes, int(length), true);
    // Queued last, because the loading thread uses the stream as soon as it picks the request up.
    PreloadScheduler::Get().Enqueue(*this);
}

AssetBundleCreateRequest::~AssetBundleCreateRequest()
{
    if (m_Stream != nullptr)
        m_Stream->Release();
}

float AssetBundleCreateRequest::GetProgress()
{
    if (m_Stream == nullptr)
        return 1.0f;
    if (IsDone())
        return 1.0f;
    m_Stream->Update();
    const float progress = m_Stream->GetProgress();
    SetProgress(progress);
    return progress;
}

void AssetBundleCreateRequest::RunOnLoadingThread()
{
    if (m_Stream != nullptr)
        m_Stream->ForceFinish();
}

void AssetBundleCreateRequest::FinishOnMainThread()
{
    AssetBundle* bundle = LoadAssetBundleFromStream(m_Stream, "<unknown>", m_DisableChecks);
    m_BundleInstanceID = bundle != nullptr ? bundle->GetInstanceID() : 0;
    // Keeps the write of the instance ID ahead of the done mark.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    MarkDone();
}

AssetBundle* AssetBundleCreateRequest::GetAssetBundle() const
{
    return dynamic_cast<AssetBundle*>(FindObjectByInstanceID(m_BundleInstanceID));
}
