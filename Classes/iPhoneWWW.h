#pragma once

// The platform download: a WWW over the platform's URL loading. Its ConnectionDelegate gathers
// the response on the main thread: the header lines, the body in one contiguous buffer, progress,
// the time left and the error text. Main thread, except that readers on other threads (the sound
// layer's mixer reading a web clip) take the partial-data lock: the delegate holds it while it
// grows and fills the buffer and when it marks the transfer finished.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "Platform/PlatformURLConnection.h"
#include "Runtime/Misc/WWW.h"

class iPhoneWWW;

class ConnectionDelegate : public PlatformURLConnectionDelegate
{
public:
    ConnectionDelegate();
    ~ConnectionDelegate() override;
    ConnectionDelegate(const ConnectionDelegate&) = delete;
    ConnectionDelegate& operator=(const ConnectionDelegate&) = delete;

    void DidReceiveResponse(bool isHttp, int status, const std::string& headerLines, int64_t expectedLength) override;
    void DidReceiveData(const uint8_t* bytes, size_t count) override;
    void DidSendBodyData(int64_t totalWritten, int64_t totalExpected) override;
    void DidFinishLoading() override;
    void DidFailWithError(const std::string& description) override;

    // Ends the transfer with the error text: cancels the connection, sets finished and tells the
    // owner's web stream that the data is final.
    void FinishWithError(const std::string& text);

    // The most bytes reserved in one step from an announced length; beyond it the buffer grows
    // with the bytes that really arrive.
    static constexpr size_t kMaxReservation = 64u << 20;
    // The most bytes of a body a download takes: past it, the transfer stops and the download
    // fails with "the body is larger than <n> bytes".
    static constexpr uint64_t kMaxBodyBytes = 512u << 20;
    // The cap downloads started from now on get (0: kMaxBodyBytes again; tests lower it).
    static void SetMaxBodyBytes(uint64_t bytes);
    static uint64_t MaxBodyBytes();
    // The reallocation the buffer grows with (tests make it fail).
    using Reallocate = void* (*)(void* block, size_t size);
    static void SetReallocate(Reallocate reallocate);

    bool finished = false;
    bool uploadFinished = false;
    bool aborted = false;
    uint8_t* data = nullptr;
    char* error = nullptr;
    double eta;
    size_t estimatedSize = 0;
    size_t allocSize = 2;
    size_t size = 0;
    float uploadProgress = 0.0f;
    double startTime;
    std::string header;
    iPhoneWWW* www = nullptr;
    std::shared_ptr<PlatformURLConnection> connection;

private:
    void SetError(const std::string& text);
    void Finish();
};

class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const void* postData, int postLength, const Headers& headers, bool cached, int cacheVersion, uint32_t expectedCrc);
    ~iPhoneWWW() override;

    const uint8_t* GetData() override { return m_Delegate->data; }
    const uint8_t* GetPartialData() override { return m_Delegate->data; }
    size_t GetSize() override { return m_Delegate->size; }
    size_t GetPartialSize() override { return m_Delegate->size; }
    double GetETA() override { return m_Delegate->finished ? 0.0 : m_Delegate->eta; }
    void LockPartialData() override { m_PartialData.lock(); }
    void UnlockPartialData() override { m_PartialData.unlock(); }
    // Stops a transfer that has not finished at once; it then finishes with the error "aborted".
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override { return m_Delegate->uploadFinished ? 1.0f : m_Delegate->uploadProgress; }
    const char* GetError() override { return m_Delegate->error; }
    const char* GetUrl() override { return m_Url.c_str(); }
    std::string GetResponseHeaders() override { return m_Delegate->header; }
    bool IsReadyToRead() override { return m_Delegate->finished; }
    // Finishes the web stream of a finished transfer; a transfer in flight needs the main loop, so
    // it is not waited for here.
    void BlockUntilDone() override;
    int GetType() override { return kPlainDownload; }
    bool IsDownloadFinished() override { return m_Delegate->finished; }

    // The announced length when there was one, else the web stream's.
    size_t GetExpectedSize() const;
    ConnectionDelegate& GetDelegate() { return *m_Delegate; }

private:
    std::mutex m_PartialData;
    std::unique_ptr<ConnectionDelegate> m_Delegate;
    std::string m_Url; // without user information
};
