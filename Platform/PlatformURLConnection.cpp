#include "Platform/PlatformURLConnection.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
// Calls go through the table below, not the header's argument-checking macros.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>
#include <chrono>
#include <mutex>
#include <new>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <thread>
#include <unistd.h>

#include "Platform/LazyLibrary.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlatformURL.h"

struct PlatformURLConnection::Shared
{
    PlatformRunLoop* loop = nullptr;
    PlatformURLConnectionDelegate* delegate = nullptr; // main thread only
    std::atomic<bool> cancelled{false};
    std::atomic<bool> ended{false}; // the worker has let go of the transfer
};

namespace
{
// The web library is loaded by the first request, not at the start: it and the libraries it
// brings take the dynamic loader milliseconds to bind.
#define VEZER_CURL_FUNCTIONS(X) \
    X(curl_easy_cleanup) \
    X(curl_slist_free_all) \
    X(curl_multi_wakeup) \
    X(curl_global_init) \
    X(curl_multi_init) \
    X(curl_multi_remove_handle) \
    X(curl_multi_cleanup) \
    X(curl_multi_add_handle) \
    X(curl_easy_strerror) \
    X(curl_multi_perform) \
    X(curl_multi_info_read) \
    X(curl_multi_poll) \
    X(curl_multi_fdset) \
    X(curl_multi_timeout) \
    X(curl_easy_init) \
    X(curl_easy_reset) \
    X(curl_slist_append) \
    X(curl_easy_setopt) \
    X(curl_easy_getinfo) \
    X(curl_url) \
    X(curl_url_set) \
    X(curl_url_get) \
    X(curl_url_cleanup) \
    X(curl_free)

struct CurlLibrary
{
#define VEZER_CURL_POINTER(name) decltype(&::name) name = nullptr;
    VEZER_CURL_FUNCTIONS(VEZER_CURL_POINTER)
#undef VEZER_CURL_POINTER
};
CurlLibrary gCurl;

// Loads the library once (any thread); false, logged once, when it cannot be loaded. The file name
// carries the library's interface number, which has not changed since its 7.16 release.
bool CurlLibraryReady()
{
    static const bool ready = [] {
        const char* const files[] = {"libcurl.so.4"};
        const LazyLibraryFunction functions[] = {
#define VEZER_CURL_FUNCTION(name) {#name, reinterpret_cast<void**>(&gCurl.name), 0},
            VEZER_CURL_FUNCTIONS(VEZER_CURL_FUNCTION)
#undef VEZER_CURL_FUNCTION
        };
        return BindLazyLibrary("web requests", files, 1, functions, int(sizeof(functions) / sizeof(functions[0])));
    }();
    return ready;
}

std::atomic<int> gIdleTimeout{60};

// The transfers' open sockets numbered past what a descriptor set can name: while there is one,
// the worker waits in the library's own poll, which can watch them.
std::atomic<int> gWideSockets{0};

std::atomic<uint64_t> gWaiterTurns{0};

curl_socket_t OpenSocket(void*, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t fd = socket(address->family, address->socktype, address->protocol);
    if (fd >= FD_SETSIZE)
        gWideSockets.fetch_add(1);
    return fd;
}

int CloseSocket(void*, curl_socket_t fd)
{
    if (fd >= FD_SETSIZE)
        gWideSockets.fetch_sub(1);
    return close(fd);
}

// The settings key naming a file of extra certificate authorities (PEM) that TLS peers may chain to.
const char kCAFileSetting[] = "WebRequestCAFile";
const char kSystemCAFolder[] = "/etc/ssl/certs";

using Shared = PlatformURLConnection::Shared;

// Redirects are followed here, not by the library (which would resend a 307's or 308's body to
// any origin): at most this many hops.
constexpr int kMostRedirects = 20;

// What becomes of a redirect response, decided once its headers are in.
enum class RedirectStep
{
    kNone,    // not a redirect, or one that is not followed: the response is the final one
    kFollow,  // the next request goes to nextUrl; this response's body is dropped
    kFail,    // the transfer fails with redirectFailure
};

size_t OnHeader(char* data, size_t size, size_t count, void* user);
size_t OnWrite(char* data, size_t size, size_t count, void* user);
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded);

// The options every transfer sets alike: set once on a new or reset handle, not for each request.
void SetCommonOptions(CURL* e)
{
    gCurl.curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    gCurl.curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    gCurl.curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L); // followed by the worker (DecideRedirect)
    gCurl.curl_easy_setopt(e, CURLOPT_UNRESTRICTED_AUTH, 0L);
    gCurl.curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    gCurl.curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    gCurl.curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    gCurl.curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    gCurl.curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnWrite);
    gCurl.curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    gCurl.curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    gCurl.curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &OpenSocket);
    gCurl.curl_easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, &CloseSocket);
}

// Easy handles of ended transfers, for the next transfers: a new handle costs its allocation and
// set-up on each request. A handle comes out with the common options set; each transfer sets the
// rest it needs (URL, its own pointers, time-outs, request headers) before it starts. A transfer
// that set any other option (a body, credentials, an extra certificate file) gives its handle back
// reset, so that none of it reaches a later request. Connections live in the worker's multi handle
// either way. Any thread.
class EasyHandlePool
{
public:
    ~EasyHandlePool()
    {
        for (CURL* easy : m_Idle)
            gCurl.curl_easy_cleanup(easy);
    }
    CURL* Take()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (!m_Idle.empty())
            {
                CURL* easy = m_Idle.back();
                m_Idle.pop_back();
                return easy;
            }
        }
        CURL* easy = gCurl.curl_easy_init();
        if (easy != nullptr)
            SetCommonOptions(easy);
        return easy;
    }
    // The handle must be out of any multi handle. needsReset: an option beyond the common and the
    // per-transfer ones was set on it.
    void Give(CURL* easy, bool needsReset)
    {
        if (needsReset)
        {
            gCurl.curl_easy_reset(easy);
            SetCommonOptions(easy);
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Idle.size() < kMostIdle)
            {
                m_Idle.push_back(easy);
                return;
            }
        }
        gCurl.curl_easy_cleanup(easy);
    }

private:
    static constexpr size_t kMostIdle = 8;
    std::mutex m_Mutex;
    std::vector<CURL*> m_Idle; // guarded by m_Mutex
};
EasyHandlePool gEasyHandles;

// One transfer, owned by the worker thread.
struct Transfer
{
    std::shared_ptr<Shared> shared;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    PlatformHeaderList requestHeaders; // as asked for, for the headers of later hops
    std::vector<uint8_t> body;
    std::string url;
    std::string responseHeaders; // the current response's, as SplitHeaderLines reads them
    bool responseSent = false;
    bool outOfMemory = false;
    uint64_t maxBodyBytes = 0; // 0: none
    uint64_t bodyBytes = 0;    // of the final response's body so far
    bool bodyTooLarge = false;
    bool hasBody = false;
    bool hasCredentials = false; // the URL's user information, answering challenges
    bool resetHandle = false;    // options beyond the per-transfer ones were set on the handle
    int redirects = 0;
    RedirectStep redirect = RedirectStep::kNone;
    std::string nextUrl;
    bool nextKeepsBody = false;
    bool nextSameOrigin = false;
    std::string redirectFailure;
    int64_t lastUploaded = -1;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        if (easy != nullptr)
            gEasyHandles.Give(easy, resetHandle);
        if (headers != nullptr)
            gCurl.curl_slist_free_all(headers);
    }
};

bool SetRequestHeaders(Transfer& t, bool withCredentialHeaders);

// The events of one turn of the worker, handed to the loops in one post each at the turn's end
// (fewer wake-ups and locks than a post per event); null on other threads.
struct OutgoingEvent
{
    PlatformRunLoop* loop;
    std::function<void()> work;
};
thread_local std::vector<OutgoingEvent>* t_Outbox = nullptr;

void FlushOutbox(std::vector<OutgoingEvent>& outbox)
{
    for (size_t begin = 0; begin < outbox.size();)
    {
        PlatformRunLoop* loop = outbox[begin].loop;
        size_t end = begin + 1;
        while (end < outbox.size() && outbox[end].loop == loop)
            ++end;
        auto batch = std::make_shared<std::vector<std::function<void()>>>();
        batch->reserve(end - begin);
        for (size_t i = begin; i < end; ++i)
            batch->push_back(std::move(outbox[i].work));
        loop->PostSourceFromAnyThread(
            [batch] {
                for (auto& work : *batch)
                    work();
            },
            kRunLoopDefaultMode);
        begin = end;
    }
    outbox.clear();
}

// Hands an event to the delegate on the connection's loop, unless cancelled by then.
template<class Event>
void Post(const std::shared_ptr<Shared>& shared, Event event)
{
    std::function<void()> work = [shared, event = std::move(event)]() mutable {
        if (!shared->cancelled.load(std::memory_order_acquire) && shared->delegate != nullptr)
            event(*shared->delegate);
    };
    if (t_Outbox != nullptr)
        t_Outbox->push_back(OutgoingEvent{shared->loop, std::move(work)});
    else
        shared->loop->PostSourceFromAnyThread(std::move(work), kRunLoopDefaultMode);
}

void PostFailure(const std::shared_ptr<Shared>& shared, std::string text)
{
    Post(shared, [text = std::move(text)](PlatformURLConnectionDelegate& d) { d.DidFailWithError(text); });
}

void SendResponse(Transfer& t)
{
    if (t.responseSent)
        return;
    t.responseSent = true;
    long status = 0;
    gCurl.curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    gCurl.curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    const char* scheme = nullptr;
    gCurl.curl_easy_getinfo(t.easy, CURLINFO_SCHEME, &scheme);
    const bool isHttp = scheme != nullptr && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
    // The final response's headers are sent once and read no more here.
    std::string headers = isHttp ? std::move(t.responseHeaders) : std::string();
    t.responseHeaders.clear();
    Post(t.shared, [isHttp, status = isHttp ? int(status) : 0, headers = std::move(headers), length = int64_t(length)](PlatformURLConnectionDelegate& d) {
        d.DidReceiveResponse(isHttp, status, headers, length);
    });
}

// A Location header's reference resolved against the request's URL; empty when it cannot be.
std::string ResolveLocation(const std::string& base, const std::string& location)
{
    CURLU* url = gCurl.curl_url();
    if (url == nullptr)
        return std::string();
    std::string resolved;
    char* text = nullptr;
    if (gCurl.curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        gCurl.curl_url_set(url, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
        gCurl.curl_url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK)
        resolved = text;
    if (text != nullptr)
        gCurl.curl_free(text);
    gCurl.curl_url_cleanup(url);
    return resolved;
}

bool SameOrigin(const PlatformURL& a, const PlatformURL& b)
{
    return a.scheme == b.scheme && strcasecmp(a.host.c_str(), b.host.c_str()) == 0 && a.EffectivePort() == b.EffectivePort();
}

// Once a response's headers are in: whether it redirects, and where. 301, 302 and 303 go on as a
// GET without the body; 307 and 308 repeat the request, but one with a body only to the same
// origin (scheme, host and port), else the 307 or 308 is the final response. Credentials (the
// URL's, and Authorization and Cookie headers) go only to the same origin, and so never from https
// to http.
void DecideRedirect(Transfer& t)
{
    t.redirect = RedirectStep::kNone;
    long status = 0;
    gCurl.curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return;
    const PlatformHeaderList headers = SplitHeaderLines(t.responseHeaders);
    const std::string* location = nullptr;
    for (const auto& header : headers)
        if (strcasecmp(header.first.c_str(), "Location") == 0)
            location = &header.second;
    if (location == nullptr)
        return;
    const PlatformURL next = PlatformURL::Split(ResolveLocation(t.url, *location));
    if ((next.scheme != "http" && next.scheme != "https") || !next.Validate().empty())
    {
        t.redirect = RedirectStep::kFail;
        t.redirectFailure = "a redirect to a URL that is not http or https";
        return;
    }
    const bool keepsBody = t.hasBody && (status == 307 || status == 308);
    const bool sameOrigin = SameOrigin(PlatformURL::Split(t.url), next);
    if (keepsBody && !sameOrigin)
        return;
    if (t.redirects >= kMostRedirects)
    {
        t.redirect = RedirectStep::kFail;
        t.redirectFailure = "more than " + std::to_string(kMostRedirects) + " redirects";
        return;
    }
    t.redirect = RedirectStep::kFollow;
    t.nextUrl = next.WithoutUserInfo();
    t.nextKeepsBody = keepsBody;
    t.nextSameOrigin = sameOrigin;
}

// Room for a response's usual header lines at once.
constexpr size_t kHeaderLinesReserve = 512;

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/")
    {
        t.responseHeaders.clear(); // a new response (after a redirect, a challenge or a 100)
        try
        {
            t.responseHeaders.reserve(kHeaderLinesReserve);
        }
        catch (const std::bad_alloc&)
        {
            t.outOfMemory = true;
            return 0;
        }
    }
    else if (line.empty())
        DecideRedirect(t);
    else
    {
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos)
        {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            try
            {
                t.responseHeaders.append(line.substr(0, colon)).append(": ").append(value).append("\n");
            }
            catch (const std::bad_alloc&)
            {
                t.outOfMemory = true;
                return 0;
            }
        }
    }
    return n;
}

size_t OnWrite(char* data, size_t size, size_t count, void* user)
{
    Transfer& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t.shared->cancelled.load(std::memory_order_acquire))
        return 0;
    if (t.redirect != RedirectStep::kNone)
        return n; // a redirect's own body
    SendResponse(t);
    if (n == 0)
        return 0;
    t.bodyBytes += n;
    if (t.maxBodyBytes > 0 && t.bodyBytes > t.maxBodyBytes)
    {
        t.bodyTooLarge = true;
        return 0;
    }
    try
    {
        std::vector<uint8_t> chunk(reinterpret_cast<const uint8_t*>(data), reinterpret_cast<const uint8_t*>(data) + n);
        Post(t.shared, [chunk = std::move(chunk)](PlatformURLConnectionDelegate& d) { d.DidReceiveData(chunk.data(), chunk.size()); });
    }
    catch (const std::bad_alloc&)
    {
        t.outOfMemory = true;
        return 0;
    }
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded)
{
    Transfer& t = *static_cast<Transfer*>(user);
    if (t.shared->cancelled.load(std::memory_order_acquire))
        return 1;
    if (t.hasBody && uploadTotal > 0 && uploaded != t.lastUploaded)
    {
        t.lastUploaded = uploaded;
        Post(t.shared, [uploaded = int64_t(uploaded), total = int64_t(uploadTotal)](PlatformURLConnectionDelegate& d) {
            d.DidSendBodyData(uploaded, total);
        });
    }
    return 0;
}

// The multi handle's transfers and the thread that drives them: whoever holds m_Drive. That is
// the worker thread for one turn at a time (it waits for its sockets without it), or a thread
// waiting for its loop's posted sources (PlatformRunLoop::WaitForPostedSource), which drives every
// transfer itself until a source is posted to its loop instead of sleeping until the worker posts
// one; asynchronous transfers go on on the worker while no one waits. Events are posted under
// m_Drive at the end of each turn, so their order does not depend on who drives. Transfers come
// and go through a command list that the starting thread fills and the driver empties.
class Worker : public PlatformRunLoop::WaitWork
{
public:
    static Worker& Get()
    {
        static Worker worker;
        return worker;
    }

    // A new transfer waits a moment for a waiter to take it up (a caller that waits for its result
    // at once) before the worker is woken for it: by the start timer, which the worker's and a
    // waiter's polls watch. It is armed by the first transfer added after its last expiry, so that
    // transfers that follow one another closely, each taken up by a waiter, arm it and wake the
    // worker once in a while rather than each time.
    void Add(std::unique_ptr<Transfer> transfer)
    {
        m_Live.fetch_add(1);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Added.push_back(std::move(transfer));
        }
        if (m_StartTimer < 0)
            Wake();
        else if (!m_StartTimerArmed.exchange(true))
            SetStartTimer(kStartDelayMicroseconds);
    }

    void Remove(const std::shared_ptr<Shared>& shared)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Removed.push_back(shared); // held until handled, so that its address names no newer transfer
        }
        Wake();
    }

    bool DoWhileWaiting(PlatformRunLoop& loop, double seconds) override
    {
        if (m_Live.load() == 0 || m_PollsLocked.load())
            return false;
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        std::unique_lock<std::mutex> drive(m_Drive, std::defer_lock);
        // The worker holds it for a turn: wait that out, but not a long turn (a TLS handshake).
        while (!drive.try_lock())
        {
            if (m_PollsLocked.load() || Clock::now() - start > std::chrono::microseconds(kMostDriveWaitMicroseconds))
                return false;
            std::this_thread::yield();
        }
        const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        std::vector<OutgoingEvent>* const outbox = t_Outbox;
        t_Outbox = &m_WaiterOutbox;
        for (;;)
        {
            Turn();
            gWaiterTurns.fetch_add(1, std::memory_order_relaxed);
            if (loop.HasPostedSource() || m_Live.load() == 0)
                break;
            // Whole milliseconds: what is left under one is the loop's own wait.
            const long left = long(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (left <= 0)
                break;
            curl_waitfd wake[2] = {{m_WakeEvent, CURL_WAIT_POLLIN, 0}, {m_StartTimer, CURL_WAIT_POLLIN, 0}};
            gCurl.curl_multi_poll(m_Multi, wake, 2, int(left), nullptr);
            if ((wake[0].revents & CURL_WAIT_POLLIN) != 0)
                ReadCounter(m_WakeEvent);
            if ((wake[1].revents & CURL_WAIT_POLLIN) != 0)
            {
                m_StartTimerArmed.store(false);
                ReadCounter(m_StartTimer);
            }
        }
        t_Outbox = outbox;
        drive.unlock();
        // The worker's wait may watch sockets that changed meanwhile, or none while it was kept out.
        if (m_WorkerParked.exchange(false) || m_Live.load() > 0)
            Signal(m_HandBack);
        return true;
    }

    void EndWaiting() override { gCurl.curl_multi_wakeup(m_Multi); }

private:
    // The longest a waiter waits for the worker's turn to end before it leaves the transfers to
    // the worker for its wait.
    static constexpr int kMostDriveWaitMicroseconds = 200;
    // The longest a poll waits with transfers running (the library may want a turn sooner).
    static constexpr long kMostPollMilliseconds = 1000;
    // The longest a new transfer waits for a waiter to take it up before the worker starts it.
    static constexpr long kStartDelayMicroseconds = 500;

    Worker()
    {
        gCurl.curl_global_init(CURL_GLOBAL_DEFAULT);
        m_Multi = gCurl.curl_multi_init();
        m_WakeEvent = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        m_HandBack = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        // Without counters the worker keeps the transfers to itself and polls under the lock.
        m_Shareable = m_WakeEvent >= 0 && m_HandBack >= 0;
        if (m_Shareable)
            m_StartTimer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        m_Thread = std::thread([this] { Run(); });
        if (m_Shareable)
            PlatformRunLoop::SetWaitWork(this);
    }

    // Ends the driver's wait: a write to the wake-up counter, which the worker's poll and a
    // waiter's watch beside the transfers' sockets (cheaper to signal and to clear than the
    // library's own wake-up socket pair); the library's wake-up where no counter could be made.
    void Wake()
    {
        if (m_WakeEvent < 0)
        {
            gCurl.curl_multi_wakeup(m_Multi);
            return;
        }
        Signal(m_WakeEvent);
    }

    static void Signal(int counter)
    {
        const uint64_t one = 1;
        ssize_t written = write(counter, &one, sizeof(one));
        (void)written; // a full counter has its wake-up pending already
    }

    // Arms the start timer to expire once after the microseconds.
    void SetStartTimer(long microseconds)
    {
        itimerspec when{};
        when.it_value.tv_nsec = microseconds * 1000;
        timerfd_settime(m_StartTimer, 0, &when, nullptr);
    }

    // Clears an event counter or the expiries of a timer.
    static void ReadCounter(int counter)
    {
        uint64_t count = 0;
        ssize_t got = read(counter, &count, sizeof(count));
        (void)got;
    }

    ~Worker()
    {
        if (m_Shareable)
            PlatformRunLoop::SetWaitWork(nullptr);
        m_Stop.store(true);
        Wake();
        if (m_HandBack >= 0)
            Signal(m_HandBack);
        if (m_Thread.joinable())
            m_Thread.join();
        for (const auto& transfer : m_Active)
            gCurl.curl_multi_remove_handle(m_Multi, transfer->easy);
        m_Active.clear();
        ReleaseRetired();
        gCurl.curl_multi_cleanup(m_Multi);
        if (m_WakeEvent >= 0)
            close(m_WakeEvent);
        if (m_HandBack >= 0)
            close(m_HandBack);
        if (m_StartTimer >= 0)
            close(m_StartTimer);
    }

    // One turn of the driver, under m_Drive: the commands, the library's work, the ended
    // transfers' events posted, their handles back to the pool.
    void Turn()
    {
        TakeCommands();
        int running = 0;
        gCurl.curl_multi_perform(m_Multi, &running);
        int left = 0;
        while (CURLMsg* message = gCurl.curl_multi_info_read(m_Multi, &left))
            if (message->msg == CURLMSG_DONE)
                Finish(message->easy_handle, message->data.result);
        FlushOutbox(*t_Outbox);
        ReleaseRetired();
    }

    void TakeCommands()
    {
        // Swapped with lists kept here, so that neither side allocates for each command.
        std::vector<std::unique_ptr<Transfer>>& added = m_TakenAdded;
        std::vector<std::shared_ptr<Shared>>& removed = m_TakenRemoved;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            added.swap(m_Added);
            removed.swap(m_Removed);
        }
        for (auto& transfer : added)
        {
            if (transfer->shared->cancelled.load())
            {
                m_Live.fetch_sub(1);
                continue;
            }
            if (gCurl.curl_multi_add_handle(m_Multi, transfer->easy) != CURLM_OK)
            {
                transfer->shared->ended.store(true);
                PostFailure(transfer->shared, "the request could not be started");
                m_Live.fetch_sub(1);
                continue;
            }
            m_Active.push_back(std::move(transfer));
        }
        added.clear();
        for (const auto& key : removed)
        {
            const size_t index = FindActive(key.get());
            if (index == m_Active.size())
                continue;
            gCurl.curl_multi_remove_handle(m_Multi, m_Active[index]->easy);
            EraseActive(index);
            m_Live.fetch_sub(1);
        }
        removed.clear();
    }

    // The index of the shared state's active transfer; m_Active.size() when none.
    size_t FindActive(const Shared* shared) const
    {
        size_t index = 0;
        while (index < m_Active.size() && m_Active[index]->shared.get() != shared)
            ++index;
        return index;
    }

    void EraseActive(size_t index)
    {
        if (index + 1 != m_Active.size())
            m_Active[index] = std::move(m_Active.back());
        m_Active.pop_back();
    }

    void Finish(CURL* easy, CURLcode result)
    {
        Transfer* t = nullptr;
        gCurl.curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
        if (t == nullptr)
            return;
        if (result == CURLE_OK && t->redirect == RedirectStep::kFollow)
        {
            gCurl.curl_multi_remove_handle(m_Multi, easy);
            if (FollowRedirect(*t) && gCurl.curl_multi_add_handle(m_Multi, easy) == CURLM_OK)
                return;
            PostFailure(t->shared, t->outOfMemory ? "out of memory" : "the redirect could not be followed");
            t->shared->ended.store(true, std::memory_order_release);
            Retire(*t);
            return;
        }
        if (result == CURLE_OK && t->redirect == RedirectStep::kFail)
            PostFailure(t->shared, t->redirectFailure);
        else if (result == CURLE_OK)
        {
            SendResponse(*t);
            Post(t->shared, [](PlatformURLConnectionDelegate& d) { d.DidFinishLoading(); });
        }
        else
        {
            std::string text;
            if (t->outOfMemory)
                text = "out of memory";
            else if (t->bodyTooLarge)
                text = "the body is larger than " + std::to_string(t->maxBodyBytes) + " bytes";
            else if (t->errorBuffer[0] != '\0')
                text = t->errorBuffer;
            else
                text = gCurl.curl_easy_strerror(result);
            PostFailure(t->shared, text);
        }
        t->shared->ended.store(true, std::memory_order_release);
        Retire(*t);
    }

    // An ended transfer leaves the active ones; its handle leaves the multi handle and goes back
    // to the pool in ReleaseRetired, once the turn's events are on their way to the loops.
    void Retire(Transfer& t)
    {
        const size_t index = FindActive(t.shared.get());
        if (index == m_Active.size())
            return;
        m_Retired.push_back(std::move(m_Active[index]));
        EraseActive(index);
    }

    void ReleaseRetired()
    {
        for (const auto& transfer : m_Retired)
            gCurl.curl_multi_remove_handle(m_Multi, transfer->easy);
        m_Live.fetch_sub(int(m_Retired.size()));
        m_Retired.clear();
    }

    // The handle set up for the decided next hop; false when it cannot be.
    static bool FollowRedirect(Transfer& t)
    {
        CURL* e = t.easy;
        ++t.redirects;
        t.url = t.nextUrl;
        t.redirect = RedirectStep::kNone;
        t.responseHeaders.clear();
        t.lastUploaded = -1;
        gCurl.curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
        if (!t.nextKeepsBody && t.hasBody)
        {
            t.hasBody = false;
            gCurl.curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        if (!t.nextSameOrigin)
        {
            if (t.hasCredentials)
            {
                t.hasCredentials = false;
                gCurl.curl_easy_setopt(e, CURLOPT_USERNAME, nullptr);
                gCurl.curl_easy_setopt(e, CURLOPT_PASSWORD, nullptr);
            }
            if (!SetRequestHeaders(t, false))
                return false;
        }
        return true;
    }

    // The worker's poll set: the transfers' sockets as the library wants them watched, and the
    // longest wait in milliseconds; -1 when the set cannot be made (a socket past what a
    // descriptor set can name, or no socket yet) and the library's own poll must wait.
    int CollectPollSet(std::vector<pollfd>& fds) const
    {
        fds.clear();
        long timeout = -1;
        gCurl.curl_multi_timeout(m_Multi, &timeout);
        if (timeout < 0 || timeout > kMostPollMilliseconds)
            timeout = kMostPollMilliseconds;
        if (!m_Shareable)
            return -1;
        if (m_Active.empty())
            return int(timeout);
        if (gWideSockets.load() > 0)
            return -1;
        fd_set read, write, except;
        FD_ZERO(&read);
        FD_ZERO(&write);
        FD_ZERO(&except);
        int most = -1;
        if (gCurl.curl_multi_fdset(m_Multi, &read, &write, &except, &most) != CURLM_OK || most < 0)
            return -1;
        for (int fd = 0; fd <= most; ++fd)
        {
            const short events = short((FD_ISSET(fd, &read) ? POLLIN : 0) | (FD_ISSET(fd, &write) ? POLLOUT : 0) |
                                       (FD_ISSET(fd, &except) ? POLLPRI : 0));
            if (events != 0)
                fds.push_back(pollfd{fd, events, 0});
        }
        return int(timeout);
    }

    void Run()
    {
        std::vector<OutgoingEvent> outbox;
        t_Outbox = &outbox;
        std::vector<pollfd> fds;
        bool woken = false;        // the wake-up counter was seen set: cleared once the worker drives
        bool timerExpired = false; // likewise the start timer
        while (!m_Stop.load())
        {
            std::unique_lock<std::mutex> drive(m_Drive, std::try_to_lock);
            if (!drive.owns_lock())
            {
                // A waiter drives; it signals m_HandBack when it lets go (the store and its
                // exchange there, then the second try here, leave no hand-back unseen).
                m_WorkerParked.store(true);
                if (!drive.try_lock())
                {
                    pollfd back{m_HandBack, POLLIN, 0};
                    poll(&back, 1, int(kMostPollMilliseconds));
                    ReadCounter(m_HandBack);
                    m_WorkerParked.store(false);
                    continue;
                }
                m_WorkerParked.store(false);
            }
            if (woken)
                ReadCounter(m_WakeEvent);
            woken = false;
            if (timerExpired)
            {
                // Cleared before the commands are taken: a later Add arms it again.
                m_StartTimerArmed.store(false);
                ReadCounter(m_StartTimer);
            }
            timerExpired = false;
            Turn();
            const int timeout = CollectPollSet(fds);
            if (timeout < 0)
            {
                // Waiters leave the transfers to this wait.
                m_PollsLocked.store(true);
                curl_waitfd wake[2] = {{m_WakeEvent, CURL_WAIT_POLLIN, 0}, {m_StartTimer, CURL_WAIT_POLLIN, 0}};
                const unsigned count = m_WakeEvent < 0 ? 0 : m_StartTimer < 0 ? 1 : 2;
                gCurl.curl_multi_poll(m_Multi, count > 0 ? wake : nullptr, count, int(kMostPollMilliseconds), nullptr);
                m_PollsLocked.store(false);
                woken = (wake[0].revents & CURL_WAIT_POLLIN) != 0;
                timerExpired = (wake[1].revents & CURL_WAIT_POLLIN) != 0;
                continue;
            }
            drive.unlock();
            fds.push_back(pollfd{m_WakeEvent, POLLIN, 0});
            fds.push_back(pollfd{m_StartTimer, POLLIN, 0});
            fds.push_back(pollfd{m_HandBack, POLLIN, 0});
            poll(fds.data(), nfds_t(fds.size()), timeout);
            woken = (fds[fds.size() - 3].revents & POLLIN) != 0;
            timerExpired = (fds[fds.size() - 2].revents & POLLIN) != 0;
            if ((fds.back().revents & POLLIN) != 0)
                ReadCounter(m_HandBack);
        }
        t_Outbox = nullptr;
    }

    CURLM* m_Multi = nullptr;
    int m_WakeEvent = -1; // an event counter; -1 without one
    int m_HandBack = -1;  // an event counter: a waiter let go of the drive
    int m_StartTimer = -1; // a timer: new transfers not taken up by a waiter; -1: Add wakes at once
    std::atomic<bool> m_StartTimerArmed{false};
    bool m_Shareable = false;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    std::mutex m_Mutex;
    std::vector<std::unique_ptr<Transfer>> m_Added; // guarded by m_Mutex
    std::vector<std::shared_ptr<Shared>> m_Removed; // guarded by m_Mutex
    // Transfers added and not yet let go of (taken out, ended or failed to start).
    std::atomic<int> m_Live{0};
    std::atomic<bool> m_WorkerParked{false}; // the worker waits for a waiter's hand-back
    std::atomic<bool> m_PollsLocked{false};  // the worker waits in the library's poll, holding m_Drive
    std::mutex m_Drive; // the driver's: the multi handle and everything below
    std::vector<std::unique_ptr<Transfer>> m_TakenAdded; // the commands in hand
    std::vector<std::shared_ptr<Shared>> m_TakenRemoved;
    // In no order; few at a time, so searched in turn.
    std::vector<std::unique_ptr<Transfer>> m_Active;
    std::vector<std::unique_ptr<Transfer>> m_Retired; // ended this turn
    std::vector<OutgoingEvent> m_WaiterOutbox;        // a waiter's turns' events
};

bool EqualsIgnoringCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The handle's request headers from the asked-for ones; without credential headers (Authorization,
// Cookie) for a hop to another origin. False when out of memory.
bool SetRequestHeaders(Transfer& t, bool withCredentialHeaders)
{
    curl_slist* list = nullptr;
    bool hasExpect = false;
    for (const auto& header : t.requestHeaders)
    {
        // The length always comes from the body itself; another value would break the stream.
        if (EqualsIgnoringCase(header.first, "Content-Length"))
            continue;
        if (!withCredentialHeaders && (EqualsIgnoringCase(header.first, "Authorization") || EqualsIgnoringCase(header.first, "Cookie")))
            continue;
        hasExpect = hasExpect || EqualsIgnoringCase(header.first, "Expect");
        const std::string line = header.second.empty() ? header.first + ";" : header.first + ": " + header.second;
        curl_slist* grown = gCurl.curl_slist_append(list, line.c_str());
        if (grown == nullptr)
        {
            if (list != nullptr)
                gCurl.curl_slist_free_all(list);
            return false;
        }
        list = grown;
    }
    if (t.hasBody && !hasExpect)
        if (curl_slist* grown = gCurl.curl_slist_append(list, "Expect:"))
            list = grown;
    gCurl.curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, list);
    if (t.headers != nullptr)
        gCurl.curl_slist_free_all(t.headers);
    t.headers = list;
    return true;
}

// Configures the handle; empty on success, else why the request cannot be made.
std::string Configure(Transfer& t, const PlatformURLRequest& request)
{
    if (!IsSafeRequestText(request.url))
        return "the URL holds a line break or NUL character";
    for (const auto& header : request.headers)
        if (!IsSafeRequestText(header.first) || !IsSafeRequestText(header.second) || header.first.empty() ||
            header.first.find(':') != std::string::npos)
            return "a request header name or value holds a line break, NUL or ':' character, or is empty";
    const PlatformURL url = PlatformURL::Split(request.url);
    const std::string why = url.Validate();
    if (!why.empty())
        return why;

    t.easy = gEasyHandles.Take();
    if (t.easy == nullptr)
        return "out of memory";
    CURL* e = t.easy;
    t.url = url.WithoutUserInfo();
    // Every option a transfer may set, beyond the common ones, is set here or marks the handle for
    // a reset when it goes back to the pool.
    gCurl.curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    gCurl.curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    gCurl.curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    gCurl.curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    gCurl.curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    gCurl.curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    const std::string caFile = PlatformInfoDictionary::Main().GetString(kCAFileSetting);
    if (!caFile.empty())
    {
        t.resetHandle = true;
        gCurl.curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str());
        if (access(kSystemCAFolder, R_OK) == 0)
            gCurl.curl_easy_setopt(e, CURLOPT_CAPATH, kSystemCAFolder);
    }
    const long idle = gIdleTimeout.load();
    gCurl.curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, idle);
    gCurl.curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, idle);

    // Credentials only over https, and only once a challenge asks for them: with two methods
    // allowed the first request goes out without any, and libcurl keeps them to the first origin.
    if (url.hasUserInfo && url.scheme == "https")
    {
        gCurl.curl_easy_setopt(e, CURLOPT_USERNAME, url.User().c_str());
        gCurl.curl_easy_setopt(e, CURLOPT_PASSWORD, url.Password().c_str());
        gCurl.curl_easy_setopt(e, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC | CURLAUTH_DIGEST));
        t.hasCredentials = true;
        t.resetHandle = true;
    }

    if (request.hasBody)
    {
        t.hasBody = true;
        t.resetHandle = true;
        t.body = request.body;
        gCurl.curl_easy_setopt(e, CURLOPT_POST, 1L);
        gCurl.curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
        gCurl.curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.empty() ? "" : reinterpret_cast<const char*>(t.body.data()));
    }
    t.requestHeaders = request.headers;
    t.maxBodyBytes = request.maxBodyBytes;
    if (!SetRequestHeaders(t, true))
        return "out of memory";
    return std::string();
}
} // namespace

PlatformHeaderList SplitHeaderLines(const std::string& lines)
{
    PlatformHeaderList headers;
    std::string_view rest(lines);
    while (!rest.empty())
    {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string_view value = line.substr(colon + 1);
        if (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return headers;
}

bool IsSafeRequestText(const std::string& text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos; }

std::shared_ptr<PlatformURLConnection> PlatformURLConnection::Start(const PlatformURLRequest& request, PlatformURLConnectionDelegate* delegate,
                                                                    PlatformRunLoop* loop)
{
    auto shared = std::make_shared<Shared>();
    shared->loop = loop != nullptr ? loop : &PlatformRunLoop::Main();
    shared->delegate = delegate;
    std::shared_ptr<PlatformURLConnection> connection(new PlatformURLConnection(shared));

    std::unique_ptr<Transfer> transfer;
    std::string why;
    try
    {
        transfer = std::make_unique<Transfer>();
        transfer->shared = shared;
        why = CurlLibraryReady() ? Configure(*transfer, request) : "the web library cannot be loaded";
    }
    catch (const std::bad_alloc&)
    {
        why = "out of memory";
    }
    if (!why.empty())
    {
        shared->ended.store(true);
        PostFailure(shared, why);
    }
    else
        Worker::Get().Add(std::move(transfer));
    return connection;
}

PlatformURLConnection::~PlatformURLConnection() { Cancel(); }

void PlatformURLConnection::Cancel()
{
    if (m_Shared->cancelled.exchange(true))
        return;
    m_Shared->delegate = nullptr;
    // A transfer that has ended is no longer the worker's: nothing to stop.
    if (!m_Shared->ended.load(std::memory_order_acquire))
        Worker::Get().Remove(m_Shared);
}

bool PlatformURLConnection::IsCancelled() const { return m_Shared->cancelled.load(); }

uint64_t PlatformURLConnection::WaiterTurns() { return gWaiterTurns.load(); }

void PlatformURLConnection::SetIdleTimeout(int seconds) { gIdleTimeout.store(seconds > 0 ? seconds : 1); }

int PlatformURLConnection::GetIdleTimeout() { return gIdleTimeout.load(); }

const char* PlatformURLConnection::StatusText(int status)
{
    switch (status)
    {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 305: return "Use Proxy";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "";
    }
}
