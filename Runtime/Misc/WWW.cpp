/*
 * Implements the shared part of a download: its lifetime, the detection and feeding of a web
 * stream, and the completion callback. The platform download reports arrivals to OnDataReceived,
 * which looks for a stream header and, once it is complete, passes on the bytes not yet fed. From
 * then on the stream, not the transfer, decides IsDone. CallWhenDone builds on that with a polled
 * record that owns a reference to the download.
 */
#include "Runtime/Misc/WWW.h"

#include <algorithm>

#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Platform/DeviceInfo.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
struct DoneRecord
{
    WWW* download;
    WWW::DoneFunction function;
    void* userData;
    WWW::CleanupFunction cleanup;
};

// Serves as the delayed call's clean-up and is called directly when no call can be registered; in
// that case the done function never runs.
void CleanupDoneRecord(void* data)
{
    DoneRecord* record = static_cast<DoneRecord*>(data);
    record->download->Release();
    if (record->cleanup != nullptr)
        record->cleanup(record->userData);
    delete record;
}

// Matches the record's address, so other registrations of the same function on the same object
// stay.
bool IsRecord(void* userData, void* match) { return userData == match; }
} // namespace

WWW* WWW::Create(const char* url, const void* postData, int postLength, const Headers& headers, bool cached, int cacheVersion, uint32_t expectedCrc)
{
    ApplicationShell* shell = GetApplicationShell();
    WWW* download = shell != nullptr ? shell->CreateWWW(url != nullptr ? url : "", postData, postLength, headers, cached, cacheVersion, expectedCrc)
                                     : nullptr;
    if (download == nullptr)
        ErrorString("WWW: web requests are not available without the application shell");
    return download;
}

void WWW::Release()
{
    // fetch_sub gives the count before the decrement, so 1 means this was the last reference. The
    // acquire-release order makes other threads' earlier writes visible before the delete.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

WWW::~WWW()
{
    if (m_Stream != nullptr)
        m_Stream->Release();
}

bool WWW::IsCached() { return m_Stream != nullptr ? !m_Stream->GetCacheUrl().empty() : m_Cached; }

void WWW::SetThreadPriority(int priority)
{
    // Kept as well for a stream that is made later.
    m_ThreadPriority = priority;
    if (m_Stream != nullptr)
        m_Stream->GetWorker().ApplyPriority(ThreadPriority(priority));
}

bool WWW::IsDone()
{
    if (m_Stream != nullptr)
        return m_Stream->IsDone();
    return IsDownloadFinished();
}

void WWW::OnDataReceived(bool final)
{
    ++(final ? m_FinalArrivals : m_DataArrivals);
    if (!m_StreamChecked)
    {
        LockPartialData();
        const uint8_t* data = GetPartialData();
        const size_t size = GetPartialSize();
        WebStreamHeader header;
        const int result = data != nullptr ? VezerWebStream::ParseHeader(header, data, data + size) : kWebStreamHeaderNeedsMoreData;
        UnlockPartialData();
        // A header still incomplete when the transfer ends is no web stream either.
        if (result == kWebStreamHeaderInvalid || (final && result != kWebStreamHeaderComplete))
            m_StreamChecked = true;
        else if (result == kWebStreamHeaderComplete)
        {
            const char* url = GetUrl();
            m_Stream = new VezerWebStream(m_Cached && url != nullptr ? std::string(url) : std::string(), m_Cached ? m_CacheVersion : 0, m_ExpectedCrc);
            m_Stream->GetWorker().ApplyPriority(ThreadPriority(m_ThreadPriority));
            m_Stream->Retain();
            m_StreamChecked = true;
        }
    }
    if (m_Stream != nullptr)
    {
        LockPartialData();
        const uint8_t* data = GetPartialData();
        const size_t size = GetPartialSize();
        // If arrivals bring the size to 10, 500 and 800 and the header is complete at the second,
        // the stream gets 500 bytes, then 300. A final call feeds even 0 new bytes, so that the
        // stream learns of the end.
        if (size > m_BytesFed || final)
            m_Stream->FeedData(data + m_BytesFed, int(size - m_BytesFed), final);
        m_BytesFed = size;
        UnlockPartialData();
    }
}

int WWW::StreamSize() const
{
    if (m_Stream == nullptr || !m_Stream->headerParsed.load())
        return 0;
    return int(m_Stream->GetHeader().completeSize);
}

double WWW::EstimateTimeLeft(size_t received, size_t expected, double startTime)
{
    const double remaining = expected > received ? double(expected - received) : 0.0;
    // The floor keeps a call right after the start from dividing by zero. With 250 of 1000 bytes
    // after 5 s the rate is 50 and 15 s are left.
    const double elapsed = std::max(GetTimeSinceStartup() - startTime, 0.1);
    const double rate = double(received) / elapsed;
    return remaining / rate;
}

void WWW::CallWhenDone(WWW* download, DoneFunction function, Object* object, void* userData, CleanupFunction cleanup)
{
    download->Retain();
    DoneRecord* record = new DoneRecord{download, function, userData, cleanup};
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (manager == nullptr || object == nullptr)
    {
        CleanupDoneRecord(record);
        return;
    }
    manager->CallDelayed(&WWW::PollWhenDone, object, 0.0f, record, -1.0f, &CleanupDoneRecord, kRunDynamicFrameRate | kWaitForNextFrame);
}

void WWW::PollWhenDone(Object* object, void* data)
{
    DoneRecord* record = static_cast<DoneRecord*>(data);
    if (!record->download->IsDone())
        return;
    // Read first, since the function may destroy the object. After it, the record is only compared
    // by address, not read.
    const int instanceID = object->GetInstanceID();
    record->function(object, record->userData);
    // Cancelling this very call frees the record (the clean-up above).
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelCallDelayed(instanceID, &WWW::PollWhenDone, &IsRecord, record);
}
