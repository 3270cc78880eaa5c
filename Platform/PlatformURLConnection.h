#pragma once

// URL loading: http, https and file transfers run on one worker thread, or on the main thread
// itself while it waits for its loop's posted sources with nothing else to do; their events reach
// the connection's delegate on the main thread, through the main run loop, between frames. Per
// transfer the events come in this order: upload progress (for a body), one response (the final
// one: redirects and password challenges are followed first), data chunks, then either the finish
// or a failure. After Cancel returns, the delegate hears nothing more.
//
// Rules the loader keeps: redirects go only to http and https, at most 20 hops (more fail); 301,
// 302 and 303 go on as a GET without the body; 307 and 308 repeat a request with a body only to
// the same scheme, host and port, else their response is the final one; Authorization and
// Cookie headers go only to the same origin (so nothing with a body or credentials goes from
// https to http); TLS peers are always verified
// (against the system's authorities and the file named by the "WebRequestCAFile" setting, when
// set); a transfer that moves no byte for the idle time-out (60 s) fails. The URL's user name and
// password answer only a password challenge (Basic or Digest) from the URL's own scheme, host and
// port, over https, once; they are never sent before a challenge nor to another origin. A URL or
// header that holds a CR, LF or NUL fails the request before anything is sent.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class PlatformRunLoop;

using PlatformHeaderList = std::vector<std::pair<std::string, std::string>>;

// A response's header lines come as one text: each line "Name: value\n", in the order sent, the
// value without the blanks after the colon. This splits such a text into names and values.
PlatformHeaderList SplitHeaderLines(const std::string& lines);

struct PlatformURLRequest
{
    std::string url; // may hold user information
    // With a body the request is a POST, else a GET.
    bool hasBody = false;
    std::vector<uint8_t> body;
    PlatformHeaderList headers; // sent in this order; a name given twice is sent twice
    // Past this many bytes of the final response's body the transfer fails with "the body is
    // larger than <n> bytes"; 0: no cap.
    uint64_t maxBodyBytes = 0;
};

// Called on the main thread.
class PlatformURLConnectionDelegate
{
public:
    virtual ~PlatformURLConnectionDelegate() = default;
    // isHttp: an http(s) response with its status and header lines (see SplitHeaderLines); a file
    // gives false, status 0 and no lines. expectedLength is -1 when not announced.
    virtual void DidReceiveResponse(bool isHttp, int status, const std::string& headerLines, int64_t expectedLength) = 0;
    virtual void DidReceiveData(const uint8_t* data, size_t size) = 0;
    virtual void DidSendBodyData(int64_t totalWritten, int64_t totalExpected) {}
    virtual void DidFinishLoading() = 0;
    virtual void DidFailWithError(const std::string& description) = 0;
};

class PlatformURLConnection
{
public:
    // Starts the transfer at once. The delegate is not owned; it must outlive the connection or
    // its Cancel. Events go to the loop given (the main loop by default).
    static std::shared_ptr<PlatformURLConnection> Start(const PlatformURLRequest& request, PlatformURLConnectionDelegate* delegate,
                                                        PlatformRunLoop* loop = nullptr);
    ~PlatformURLConnection();

    // Main thread: stops the transfer; no event reaches the delegate any more.
    void Cancel();
    bool IsCancelled() const;

    // Seconds without a byte moved before a transfer fails (60 by default; tests shorten it).
    static void SetIdleTimeout(int seconds);
    static int GetIdleTimeout();

    // Turns of the transfers taken by a thread waiting for its loop's posted sources instead of the
    // worker (tests and benchmarks read it).
    static uint64_t WaiterTurns();

    // The text for a HTTP status code ("Not Found" for 404), empty when unknown.
    static const char* StatusText(int status);

    struct Shared;

private:
    explicit PlatformURLConnection(std::shared_ptr<Shared> shared) : m_Shared(std::move(shared)) {}
    std::shared_ptr<Shared> m_Shared;
};

// A header name or value, or a URL, fit for a request: no CR, LF or NUL.
bool IsSafeRequestText(const std::string& text);
