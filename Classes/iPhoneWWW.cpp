#include "Classes/iPhoneWWW.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Platform/DeviceInfo.h"
#include "Platform/PlatformURL.h"
#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
ConnectionDelegate::Reallocate gReallocate = &std::realloc;
} // namespace

// The replacement must return blocks that std::free accepts, because the destructor releases the
// buffer with it.
void ConnectionDelegate::SetReallocate(Reallocate reallocate) { gReallocate = reallocate != nullptr ? reallocate : &std::realloc; }

namespace
{
std::atomic<uint64_t> gMaxBodyBytes{ConnectionDelegate::kMaxBodyBytes};
}

void ConnectionDelegate::SetMaxBodyBytes(uint64_t bytes) { gMaxBodyBytes.store(bytes != 0 ? bytes : kMaxBodyBytes); }
uint64_t ConnectionDelegate::MaxBodyBytes() { return gMaxBodyBytes.load(); }

ConnectionDelegate::ConnectionDelegate() : eta(std::numeric_limits<double>::infinity()), startTime(GetTimeSinceStartup())
{
    data = static_cast<uint8_t*>(std::calloc(allocSize, 1));
}

ConnectionDelegate::~ConnectionDelegate()
{
    if (connection)
        connection->Cancel();
    www = nullptr;
    std::free(data);
    std::free(error);
}

void ConnectionDelegate::SetError(const std::string& text)
{
    // Pointers handed out earlier by GetError become invalid here.
    std::free(error);
    error = static_cast<char*>(std::malloc(text.size() + 1));
    if (error != nullptr)
        std::memcpy(error, text.c_str(), text.size() + 1);
}

// The notification comes after the unlock: the mutex is not recursive, so a callee that took the
// lock would deadlock.
void ConnectionDelegate::Finish()
{
    if (www != nullptr)
    {
        www->LockPartialData();
        finished = true;
        www->UnlockPartialData();
        www->OnDataReceived(true);
    }
    else
        finished = true;
}

void ConnectionDelegate::FinishWithError(const std::string& text)
{
    if (connection)
        connection->Cancel();
    // Stored before Finish, so code run by the final notification already finds the text.
    SetError(text);
    Finish();
}

void ConnectionDelegate::DidReceiveResponse(bool isHttp, int status, const std::string& headerLines, int64_t expectedLength)
{
    if (isHttp)
        header += headerLines;
    // An unknown length (zero or negative) leaves the estimate as it was.
    if (expectedLength > 0)
        estimatedSize = size_t(expectedLength);
    uploadFinished = true;
    if (isHttp && (status < 200 || status > 299))
    {
        char text[128];
        std::snprintf(text, sizeof(text), "%d %s", status, PlatformURLConnection::StatusText(status));
        std::string message = text;
        // An empty status text would leave "599 " with its trailing space; this makes it "599".
        while (!message.empty() && message.back() == ' ')
            message.pop_back();
        FinishWithError(message);
    }
}

void ConnectionDelegate::DidReceiveData(const uint8_t* bytes, size_t count)
{
    // Bytes that arrive after the end must not change a buffer already reported as final.
    if (bytes == nullptr || finished)
        return;
    if (www == nullptr)
    {
        if (connection)
            connection->Cancel();
        return;
    }
    bool grew = true;
    // Held across the reallocation as well as the copy, since growing may move the block under a
    // reader on another thread.
    www->LockPartialData();
    if (size + count > allocSize)
    {
        const size_t expected = www->GetExpectedSize();
        // From 2 bytes, a first chunk of 1000 gives 2 * 1.5 + 1000 = 1003. With an announced
        // length of 5000 the next test reserves 5000 at once instead.
        size_t capacity = size_t(double(allocSize) * 1.5 + double(count));
        if (allocSize + count <= expected && expected <= kMaxReservation)
            capacity = expected;
        if (capacity < size + count)
            capacity = size + count;
        void* grown = gReallocate(data, capacity);
        if (grown == nullptr)
            grew = false;
        else
        {
            data = static_cast<uint8_t*>(grown);
            allocSize = capacity;
        }
    }
    if (grew)
    {
        std::memcpy(data + size, bytes, count);
        size += count;
    }
    www->UnlockPartialData();
    // Handled after the unlock because Finish takes the same lock. The old block and size are
    // still valid after a failed reallocation.
    if (!grew)
    {
        ErrorString("WWW: out of memory");
        FinishWithError("WWW: out of memory");
        return;
    }
    eta = WWW::EstimateTimeLeft(size, estimatedSize, startTime);
    www->OnDataReceived(false);
}

void ConnectionDelegate::DidSendBodyData(int64_t totalWritten, int64_t totalExpected)
{
    if (totalExpected > 0)
        uploadProgress = float(totalWritten) / float(totalExpected);
}

void ConnectionDelegate::DidFinishLoading()
{
    if (!finished)
        Finish();
}

void ConnectionDelegate::DidFailWithError(const std::string& description)
{
    // Keeps the first outcome: a late failure does not replace "aborted" or notify twice.
    if (finished)
        return;
    SetError(description);
    Finish();
}

iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int postLength, const Headers& headers, bool cached, int cacheVersion,
                     uint32_t expectedCrc)
    : WWW(cached, cacheVersion, expectedCrc), m_Delegate(std::make_unique<ConnectionDelegate>())
{
    // Set before Start, since the callbacks need the owner to lock and notify.
    m_Delegate->www = this;
    const std::string text = url != nullptr ? url : "";
    m_Url = PlatformURL::Split(text).WithoutUserInfo();

    PlatformURLRequest request;
    request.url = text;
    request.maxBodyBytes = ConnectionDelegate::MaxBodyBytes();
    // Headers go only with a body; a body of length 0 is a GET.
    if (postData != nullptr && postLength > 0)
    {
        request.hasBody = true;
        request.body.assign(static_cast<const uint8_t*>(postData), static_cast<const uint8_t*>(postData) + postLength);
        Headers all = headers;
        if (all.find("Content-Length") == all.end())
            all["Content-Length"] = std::to_string(postLength);
        for (const auto& entry : all)
            request.headers.emplace_back(entry.first, entry.second);
    }
    m_Delegate->connection = PlatformURLConnection::Start(request, m_Delegate.get());
}

iPhoneWWW::~iPhoneWWW()
{
    // Cleared first, so a callback during the cancel cannot call into an owner being destroyed.
    m_Delegate->www = nullptr;
    if (m_Delegate->connection)
        m_Delegate->connection->Cancel();
}

void iPhoneWWW::Cancel()
{
    if (m_Delegate->finished)
        return;
    m_Delegate->aborted = true;
    m_Delegate->FinishWithError("aborted");
}

float iPhoneWWW::GetProgress()
{
    if (m_Delegate->estimatedSize == 0)
        return 0.0f;
    return float(m_Delegate->size) / float(m_Delegate->estimatedSize);
}

void iPhoneWWW::BlockUntilDone()
{
    if (VezerWebStream* stream = GetVezerWebStream(); stream != nullptr && m_Delegate->finished)
        stream->ForceFinish();
}

size_t iPhoneWWW::GetExpectedSize() const
{
    if (m_Delegate->estimatedSize != 0)
        return m_Delegate->estimatedSize;
    // A result of 0 means unknown; DidReceiveData then falls back to growing by half.
    const int streamSize = StreamSize();
    return streamSize > 0 ? size_t(streamSize) : 0;
}
