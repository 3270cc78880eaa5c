#pragma once

// The engine's download object behind the scripts' web requests: reference counted, with one set
// of virtual operations for data, progress, errors and completion. The platform download (made by
// the application shell) carries the transfer and calls OnDataReceived as bytes arrive.
// Main thread, but for Retain and Release (atomic) and the partial data: a reader on another
// thread holds LockPartialData while it looks at GetPartialData, GetPartialSize and
// IsDownloadFinished, and the platform download holds it while it grows its buffer.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class Object;
class VezerWebStream;

class WWW
{
public:
    using Headers = std::map<std::string, std::string>; // ordered by byte comparison of the names

    // The platform download for the request (postLength -1: no body), started at once; null (with
    // an error logged) without a shell that makes them.
    static WWW* Create(const char* url, const void* postData, int postLength, const Headers& headers, bool cached = false, int cacheVersion = 0,
                       uint32_t expectedCrc = 0);

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // The last release deletes the download.
    void Release();
    int GetRefCount() const { return m_RefCount.load(); }

    // The virtual operations, in slot order.
    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual size_t GetSize() = 0;
    virtual size_t GetPartialSize() = 0;
    virtual double GetETA() = 0; // seconds left
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    virtual const char* GetError() = 0; // null when there is none
    virtual void Reserved(int) {}
    virtual const char* GetUrl() = 0; // never with user information
    virtual std::string GetResponseHeaders() { return m_ResponseHeaders; }
    virtual bool IsReadyToRead() = 0;
    virtual void BlockUntilDone() = 0;
    virtual bool HasCrossDomainPolicy() { return true; }
    virtual int GetType() = 0; // kPlainDownload or kCachedDownload
    virtual VezerWebStream* GetVezerWebStream() { return m_Stream; }
    // Whether the download's web stream writes into the bundle cache (before a stream: the request's wish).
    virtual bool IsCached();
    // Also applied to the web stream's worker once there is one.
    virtual void SetThreadPriority(int priority);
    virtual ~WWW();
    virtual bool IsDownloadFinished() = 0;

    enum
    {
        kPlainDownload = 1,
        kCachedDownload = 2,
    };

    int GetThreadPriority() const { return m_ThreadPriority; }
    int GetCacheVersion() const { return m_CacheVersion; }
    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }

    // Done: the web stream is complete when there is one, else the transfer has finished.
    bool IsDone();
    // Called by the platform download after each arrival and once more at the end (final): detects
    // a web stream in the first bytes (parsed again on each arrival until its header is complete)
    // and feeds it everything received since the last call.
    void OnDataReceived(bool final);
    // How often OnDataReceived ran, without and with final (the platform download's contract).
    int GetDataArrivals() const { return m_DataArrivals; }
    int GetFinalArrivals() const { return m_FinalArrivals; }
    // The size a web stream's header announces once parsed, else 0.
    int StreamSize() const;
    // (expected - received, at least 0) / (received / max(now - startTime, 0.1 s)); seconds.
    static double EstimateTimeLeft(size_t received, size_t expected, double startTime);

    // Calls function(object, userData) once the download is done, checked once per frame by a
    // delayed call on the object; the download is retained while the call is registered. When the
    // call goes (done, cancelled, object gone), the download is released and cleanup(userData)
    // runs when given.
    using DoneFunction = void (*)(Object* object, void* userData);
    using CleanupFunction = void (*)(void* userData);
    static void CallWhenDone(WWW* download, DoneFunction function, Object* object, void* userData, CleanupFunction cleanup);
    // The delayed call CallWhenDone schedules.
    static void PollWhenDone(Object* object, void* record);

protected:
    WWW(bool cached, int cacheVersion, uint32_t expectedCrc) : m_Cached(cached), m_CacheVersion(cacheVersion), m_ExpectedCrc(expectedCrc) {}

    bool m_Cached;
    int m_CacheVersion;
    uint32_t m_ExpectedCrc;
    int m_ThreadPriority = 2;
    std::string m_ResponseHeaders;

private:
    VezerWebStream* m_Stream = nullptr; // owned reference
    bool m_StreamChecked = false;       // a stream was made, or the data is not a web stream
    size_t m_BytesFed = 0;
    int m_DataArrivals = 0;
    int m_FinalArrivals = 0;
    std::atomic<int> m_RefCount{1};
};
