// URL loading against the loopback server: the order of events on the main loop, bodies and
// headers, failures, https with and without the test authority, credentials across challenges and
// redirects, bodies across redirects and their hop limit, unsafe request texts, cancelling, and the
// main thread driving transfers itself while it waits for the loop's posted sources.
#include "Platform/PlatformURLConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "Common/LoopbackServer.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlatformRunLoop.h"

namespace
{
struct Recorder : PlatformURLConnectionDelegate
{
    std::vector<std::string> events;
    std::string body;
    std::string headerLines;
    PlatformHeaderList headers;
    int status = -1;
    int64_t expected = -2;
    bool done = false;
    std::string error;
    int64_t uploaded = 0;

    void DidReceiveResponse(bool isHttp, int s, const std::string& lines, int64_t length) override
    {
        events.push_back(isHttp ? "response" : "file-response");
        status = s;
        headerLines = lines;
        headers = SplitHeaderLines(lines);
        expected = length;
    }
    void DidReceiveData(const uint8_t* data, size_t size) override
    {
        if (events.empty() || events.back() != "data")
            events.push_back("data");
        body.append(reinterpret_cast<const char*>(data), size);
    }
    void DidSendBodyData(int64_t written, int64_t) override { uploaded = written; }
    void DidFinishLoading() override
    {
        events.push_back("finish");
        done = true;
    }
    void DidFailWithError(const std::string& text) override
    {
        events.push_back("fail");
        error = text;
        done = true;
    }
    std::string Header(const std::string& name) const
    {
        for (const auto& h : headers)
            if (h.first == name)
                return h.second;
        return "<none>";
    }
};

class URLConnectionTest : public WithLoopbackServer<testing::Test>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
        PlatformInfoDictionary::Main().Remove("WebRequestCAFile");
    }
    void TearDown() override { PlatformInfoDictionary::Main().Remove("WebRequestCAFile"); }

    // Runs the main loop until the recorder is done (at most 20 s of wall time).
    static void Pump(Recorder& r, double seconds = 20.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!r.done && std::chrono::steady_clock::now() < end)
        {
            PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static Recorder Fetch(const std::string& url, PlatformHeaderList headers = {}, const std::string* body = nullptr)
    {
        Recorder r;
        PlatformURLRequest request;
        request.url = url;
        request.headers = std::move(headers);
        if (body != nullptr)
        {
            request.hasBody = true;
            request.body.assign(body->begin(), body->end());
        }
        auto connection = PlatformURLConnection::Start(request, &r);
        Pump(r);
        return r;
    }
    static std::string Log() { return Fetch(s_Server->Http("/log")).body; }

    // Runs the main loop until the recorder is done, waiting for posted sources whenever it has
    // nothing to run (at most 20 s of wall time).
    static void PumpWaiting(Recorder& r, double seconds = 20.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!r.done && std::chrono::steady_clock::now() < end)
            if (PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false) == kRunLoopRunFinished && !r.done)
                PlatformRunLoop::Main().WaitForPostedSource(1.0);
    }
    static Recorder FetchWaiting(const std::string& url)
    {
        Recorder r;
        PlatformURLRequest request;
        request.url = url;
        auto connection = PlatformURLConnection::Start(request, &r);
        PumpWaiting(r);
        return r;
    }
    static double SecondsSince(std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

};
} // namespace

TEST_F(URLConnectionTest, GetAndPostDeliverResponseDataFinishInOrder)
{
    Recorder get = Fetch(s_Server->Http("/echo?a=1"), {{"X-Ignored", "no"}});
    EXPECT_EQ(get.events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.Header("Content-Type"), "text/plain");
    EXPECT_EQ(get.expected, int64_t(get.body.size()));
    EXPECT_EQ(get.body.rfind("GET /echo?a=1\n", 0), 0u) << get.body;

    const std::string body(5000, 'b');
    Recorder post = Fetch(s_Server->Http("/echo"), {{"X-One", "1"}, {"Content-Length", "7"}}, &body);
    EXPECT_EQ(post.events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(post.body.rfind("POST /echo\n", 0), 0u);
    EXPECT_NE(post.body.find("X-One: 1\n"), std::string::npos);
    EXPECT_NE(post.body.find("Content-Length: 5000\n"), std::string::npos) << "the length comes from the body";
    EXPECT_EQ(post.body.substr(post.body.size() - 5000), body);
    EXPECT_EQ(post.uploaded, 5000);
}

// A response's header lines as sent, in order, a name sent twice twice, the blanks after the colon
// dropped; names and values split again from them.
TEST_F(URLConnectionTest, ResponseHeaderLinesKeepOrderRepeatsAndValues)
{
    Recorder r = Fetch(s_Server->Http("/respond?body=b&header=X-A:%20%20one&header=X-A:two:2&header=X-Empty:&header=X-B:%09b%20c"));
    ASSERT_EQ(r.events, (std::vector<std::string>{"response", "data", "finish"}));
    const size_t first = r.headerLines.find("X-A: ");
    ASSERT_NE(first, std::string::npos) << r.headerLines;
    EXPECT_EQ(r.headerLines.substr(first), "X-A: one\nX-A: two:2\nX-Empty: \nX-B: b c\nContent-Length: 1\n");
    PlatformHeaderList own;
    for (const auto& header : r.headers)
        if (header.first.rfind("X-", 0) == 0)
            own.push_back(header);
    EXPECT_EQ(own, (PlatformHeaderList{{"X-A", "one"}, {"X-A", "two:2"}, {"X-Empty", ""}, {"X-B", "b c"}}));
    EXPECT_EQ(r.Header("Content-Length"), "1");
}

TEST_F(URLConnectionTest, StatusLengthAndFailures)
{
    Recorder missing = Fetch(s_Server->Http("/nothing"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(std::string(PlatformURLConnection::StatusText(404)), "Not Found");

    Recorder unannounced = Fetch(s_Server->Http("/nolength?n=3000"));
    EXPECT_EQ(unannounced.expected, -1);
    EXPECT_EQ(unannounced.body, std::string(3000, 'x'));
    EXPECT_EQ(unannounced.events.back(), "finish");

    Recorder refused = Fetch("http://127.0.0.1:1/");
    EXPECT_EQ(refused.events, std::vector<std::string>{"fail"});
    EXPECT_FALSE(refused.error.empty());

    Recorder truncated = Fetch(s_Server->Http("/hugelength"));
    EXPECT_EQ(truncated.expected, int64_t(3000000000));
    EXPECT_EQ(truncated.events.back(), "fail");
}

TEST_F(URLConnectionTest, FileUrlsAndRedirectsOnlyToWebSchemes)
{
    const std::string path = s_Server->Folder() + "/file.txt";
    std::ofstream(path) << "file body";
    Recorder file = Fetch("file://" + path);
    EXPECT_EQ(file.events, (std::vector<std::string>{"file-response", "data", "finish"}));
    EXPECT_EQ(file.body, "file body");

    Recorder toOther = Fetch(s_Server->Http("/redirect?to=") + s_Server->Other("/echo"));
    EXPECT_EQ(toOther.events, (std::vector<std::string>{"response", "data", "finish"})) << "one response: the final one";
    EXPECT_EQ(toOther.status, 200);
    EXPECT_EQ(toOther.body.rfind("GET /echo\n", 0), 0u);

    Recorder toFile = Fetch(s_Server->Http("/redirect?to=file://") + path);
    EXPECT_EQ(toFile.events.back(), "fail");
    EXPECT_EQ(toFile.body.find("file body"), std::string::npos);
    std::remove(path.c_str());
}

// Redirects of a request with a body: 307 and 308 repeat it, body and all, only to the same origin
// (else their response is the final one); 301, 302 and 303 go on as a GET without the body, and
// no credential header goes to another origin. Whatever the hops, the delegate hears one response.
TEST_F(URLConnectionTest, RedirectsCarryABodyOnlyToTheSameOrigin)
{
    PlatformInfoDictionary::Main().Set("WebRequestCAFile", s_Server->CAFile());
    const std::string http = std::to_string(s_Server->HttpPort());
    const std::string https = std::to_string(s_Server->HttpsPort());
    const std::string otherHttps = s_Server->OtherHttps("");
    const std::string otherHttpsPort = otherHttps.substr(otherHttps.rfind(':') + 1);
    const std::string other = std::to_string(s_Server->OtherPort());
    struct Case
    {
        const char* name;
        std::string url;
        int status;
        std::string bodyStart; // of the final response
        std::string log;       // the requests the server saw
    };
    const Case cases[] = {
        {"307, same origin", s_Server->Http("/redirect?code=307&to=%2Fecho"), 200, "POST /echo\n",
         http + " /redirect auth=1\n" + http + " /echo auth=1\n"},
        {"308, same origin", s_Server->Https("/redirect?code=308&to=%2Fecho"), 200, "POST /echo\n",
         https + " /redirect auth=1\n" + https + " /echo auth=1\n"},
        {"307, other http origin", s_Server->Http("/redirect?code=307&to=") + s_Server->Other("/echo"), 307, "moved", http + " /redirect auth=1\n"},
        {"307, other https origin", s_Server->Https("/redirect?code=307&to=") + s_Server->OtherHttps("/echo"), 307, "moved",
         https + " /redirect auth=1\n"},
        {"307, https to http", s_Server->Https("/redirect?code=307&to=") + s_Server->Http("/echo"), 307, "moved", https + " /redirect auth=1\n"},
        {"303", s_Server->Http("/redirect?code=303&to=%2Fecho"), 200, "GET /echo\n", http + " /redirect auth=1\n" + http + " /echo auth=1\n"},
        {"302, https to http", s_Server->Https("/redirect?code=302&to=") + s_Server->Http("/echo"), 200, "GET /echo\n",
         https + " /redirect auth=1\n" + http + " /echo auth=0\n"},
        {"301, other origin", s_Server->OtherHttps("/redirect?code=301&to=") + s_Server->Other("/echo"), 200, "GET /echo\n",
         otherHttpsPort + " /redirect auth=1\n" + other + " /echo auth=0\n"},
    };
    const std::string body = "the posted body";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log();
        Recorder r = Fetch(c.url, {{"Authorization", "Bearer secret"}}, &body);
        EXPECT_EQ(r.events, (std::vector<std::string>{"response", "data", "finish"})) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body.rfind(c.bodyStart, 0), 0u) << r.body;
        const bool carried = r.body.find(body) != std::string::npos;
        EXPECT_EQ(carried, c.bodyStart == "POST /echo\n") << r.body;
        EXPECT_EQ(Log(), c.log);
    }

    // Twenty hops are followed, the twenty-first is not.
    Recorder twenty = Fetch(s_Server->Http("/chain?n=20&code=307"));
    EXPECT_EQ(twenty.events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(twenty.body, "end");
    Recorder more = Fetch(s_Server->Http("/chain?n=21"));
    EXPECT_EQ(more.events, std::vector<std::string>{"fail"});
    EXPECT_NE(more.error.find("redirects"), std::string::npos) << more.error;
}

TEST_F(URLConnectionTest, HttpsIsVerifiedAgainstTheConfiguredAuthority)
{
    Recorder untrusted = Fetch(s_Server->Https("/echo"));
    EXPECT_EQ(untrusted.events, std::vector<std::string>{"fail"});
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;

    PlatformInfoDictionary::Main().Set("WebRequestCAFile", s_Server->CAFile());
    Recorder trusted = Fetch(s_Server->Https("/echo"));
    EXPECT_EQ(trusted.events, (std::vector<std::string>{"response", "data", "finish"})) << trusted.error;
    EXPECT_EQ(trusted.status, 200);
}

TEST_F(URLConnectionTest, CredentialsAnswerOnlyTheOwnOriginsChallengeOverHttps)
{
    PlatformInfoDictionary::Main().Set("WebRequestCAFile", s_Server->CAFile());
    Log();
    const std::string https = std::to_string(s_Server->HttpsPort());
    const std::string other = std::to_string(s_Server->OtherPort());
    const std::string http = std::to_string(s_Server->HttpPort());

    // Sent once challenged, not before.
    Recorder good = Fetch("https://user:pass@127.0.0.1:" + https + "/auth");
    EXPECT_EQ(good.status, 200);
    EXPECT_EQ(Log(), https + " /auth auth=0\n" + https + " /auth auth=1\n");

    // Wrong credentials: answered once, then the 401 stands.
    Recorder wrong = Fetch("https://user:nope@127.0.0.1:" + https + "/auth");
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(Log(), https + " /auth auth=0\n" + https + " /auth auth=1\n");

    // Over plain http they are never sent.
    Recorder plain = Fetch("http://user:pass@127.0.0.1:" + http + "/auth");
    EXPECT_EQ(plain.status, 401);
    EXPECT_EQ(Log(), http + " /auth auth=0\n");

    // A redirect to another origin does not take them along.
    Recorder redirected = Fetch("https://user:pass@127.0.0.1:" + https + "/redirect?to=" + s_Server->Other("/auth"));
    EXPECT_EQ(redirected.status, 401);
    EXPECT_EQ(Log(), https + " /redirect auth=0\n" + other + " /auth auth=0\n");
}

// Handles go back to a pool and serve the next requests: none of a request's headers, body,
// credentials or extra authority reaches a later one. Repeated, so that later requests get a
// handle an earlier one used.
TEST_F(URLConnectionTest, ALaterRequestCarriesNothingOfAnEarlierOne)
{
    const std::string body = "the posted body";
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        PlatformInfoDictionary::Main().Set("WebRequestCAFile", s_Server->CAFile());
        Recorder post = Fetch("https://user:pass@127.0.0.1:" + std::to_string(s_Server->HttpsPort()) + "/echo",
                              {{"Authorization", "Bearer secret"}}, &body);
        EXPECT_EQ(post.body.rfind("POST /echo\n", 0), 0u) << post.body;
        Recorder withHeader = Fetch(s_Server->Http("/echo"), {{"X-Kept", "no"}});
        EXPECT_NE(withHeader.body.find("X-Kept: no\n"), std::string::npos) << withHeader.body;
        PlatformInfoDictionary::Main().Remove("WebRequestCAFile");

        Recorder get = Fetch(s_Server->Http("/echo"));
        EXPECT_EQ(get.events, (std::vector<std::string>{"response", "data", "finish"}));
        EXPECT_EQ(get.body.rfind("GET /echo\n", 0), 0u) << get.body;
        for (const char* left : {"Authorization", "X-Kept", "Content-Length", "the posted body"})
            EXPECT_EQ(get.body.find(left), std::string::npos) << left << " in\n" << get.body;
        Recorder untrusted = Fetch(s_Server->Https("/echo"));
        EXPECT_EQ(untrusted.events, std::vector<std::string>{"fail"}) << "the authority of an earlier request";
    }
}

TEST_F(URLConnectionTest, LineBreaksAndNulFailTheRequestBeforeSending)
{
    Log();
    const PlatformHeaderList bad[] = {
        {{"X-A", "1\r\nX-Injected: 1"}}, {{"X-A\n", "1"}}, {{std::string("X\0A", 3), "1"}}, {{"X-A", std::string("1\0", 2)}}, {{"", "v"}},
    };
    for (const PlatformHeaderList& headers : bad)
    {
        const std::string body = "b";
        Recorder r = Fetch(s_Server->Http("/echo"), headers, &body);
        EXPECT_EQ(r.events, std::vector<std::string>{"fail"});
    }
    Recorder url = Fetch(s_Server->Http("/echo\r\nX-Injected: 1"));
    EXPECT_EQ(url.events, std::vector<std::string>{"fail"});
    EXPECT_EQ(Log(), "") << "nothing reached the server";
}

TEST_F(URLConnectionTest, CancelStopsEventsAtOnce)
{
    Recorder r;
    PlatformURLRequest request;
    request.url = s_Server->Http("/slow");
    auto connection = PlatformURLConnection::Start(request, &r);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (r.body.empty() && std::chrono::steady_clock::now() < end)
    {
        PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(r.body, "0123456789");
    connection->Cancel();
    EXPECT_TRUE(connection->IsCancelled());
    const size_t seen = r.events.size();
    Pump(r, 0.3);
    EXPECT_EQ(r.events.size(), seen);
    EXPECT_FALSE(r.done);
}

TEST_F(URLConnectionTest, IdleTransfersFail)
{
    const int saved = PlatformURLConnection::GetIdleTimeout();
    PlatformURLConnection::SetIdleTimeout(1);
    Recorder r = Fetch(s_Server->Http("/slow"));
    PlatformURLConnection::SetIdleTimeout(saved);
    EXPECT_EQ(r.events.back(), "fail");
    EXPECT_EQ(r.body, "0123456789");
}

// Whoever drives a transfer, the worker while frames run or the main thread while it waits, the
// delegate hears the same: events, status, header lines, body and error texts.
TEST_F(URLConnectionTest, AWaitingMainThreadDeliversWhatTheWorkerDelivers)
{
    const std::string path = s_Server->Folder() + "/waited.txt";
    std::ofstream(path) << "file body";
    const std::string urls[] = {
        s_Server->Http("/echo?a=1"),
        s_Server->Http("/respond?body=b&header=X-A:%20one&header=X-A:two"),
        s_Server->Http("/nothing"),
        "http://127.0.0.1:1/",
        s_Server->Http("/redirect?to=") + s_Server->Other("/echo"),
        s_Server->Http("/chain?n=21"),
        s_Server->Http("/hugelength"),
        "file://" + path,
    };
    const auto withoutDate = [](const std::string& lines) {
        std::string kept;
        for (const auto& header : SplitHeaderLines(lines))
            if (header.first != "Date")
                kept += header.first + ": " + header.second + "\n";
        return kept;
    };
    const uint64_t turnsBefore = PlatformURLConnection::WaiterTurns();
    for (const std::string& url : urls)
    {
        SCOPED_TRACE(url);
        const Recorder framed = Fetch(url);
        const Recorder waited = FetchWaiting(url);
        ASSERT_TRUE(framed.done);
        ASSERT_TRUE(waited.done);
        EXPECT_EQ(waited.events, framed.events);
        EXPECT_EQ(waited.status, framed.status);
        EXPECT_EQ(waited.expected, framed.expected);
        EXPECT_EQ(withoutDate(waited.headerLines), withoutDate(framed.headerLines));
        EXPECT_EQ(waited.body, framed.body);
        EXPECT_EQ(waited.error, framed.error);
    }
    EXPECT_GT(PlatformURLConnection::WaiterTurns(), turnsBefore) << "the waits drove transfers";
    std::remove(path.c_str());
}

// A wait for a transfer whose answer is late drives it on the waiting thread and returns once its
// events are posted, long before the wait's time is out.
TEST_F(URLConnectionTest, AWaitDrivesItsOwnTransferAndEndsWithItsEvents)
{
    Recorder r;
    PlatformURLRequest request;
    request.url = s_Server->Http("/interim?delay=0.3");
    const uint64_t turnsBefore = PlatformURLConnection::WaiterTurns();
    const auto start = std::chrono::steady_clock::now();
    auto connection = PlatformURLConnection::Start(request, &r);
    int waits = 0;
    while (!r.done && SecondsSince(start) < 20.0)
    {
        PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
        if (!r.done)
        {
            EXPECT_TRUE(PlatformRunLoop::Main().WaitForPostedSource(30.0));
            ++waits;
        }
    }
    EXPECT_LT(SecondsSince(start), 10.0);
    EXPECT_EQ(r.events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "final");
    EXPECT_LE(waits, 2) << "the events of one turn come in one post";
    EXPECT_GE(PlatformURLConnection::WaiterTurns(), turnsBefore + 2) << "the wait drove the transfer, before and after the answer";
}

// A transfer the worker runs while frames run (no waiter turns then) is taken over by a wait; a
// post from another thread ends that wait early, a wait with nothing posted runs its time out, a
// cancel from a timer while the loop waits stops every event, and a later request goes on as usual.
TEST_F(URLConnectionTest, AWaitTakesOverTheWorkersTransferUntilAPostOrACancel)
{
    PlatformRunLoop& loop = PlatformRunLoop::Main();
    Recorder r;
    PlatformURLRequest request;
    request.url = s_Server->Http("/slow");
    uint64_t turns = PlatformURLConnection::WaiterTurns();
    auto connection = PlatformURLConnection::Start(request, &r);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (r.body.empty() && std::chrono::steady_clock::now() < end)
    {
        loop.RunInMode(kRunLoopDefaultMode, 0.0, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(r.body, "0123456789");
    EXPECT_EQ(PlatformURLConnection::WaiterTurns(), turns) << "running frames drives nothing on the main thread";

    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(loop.WaitForPostedSource(0.2));
    EXPECT_GE(SecondsSince(start), 0.19);
    EXPECT_GT(PlatformURLConnection::WaiterTurns(), turns);

    bool ran = false;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        loop.PostSourceFromAnyThread([&] { ran = true; }, kRunLoopDefaultMode);
    });
    turns = PlatformURLConnection::WaiterTurns();
    start = std::chrono::steady_clock::now();
    EXPECT_TRUE(loop.WaitForPostedSource(30.0));
    EXPECT_LT(SecondsSince(start), 10.0);
    EXPECT_GT(PlatformURLConnection::WaiterTurns(), turns) << "the wait drove the stalled transfer until the post";
    poster.join();
    loop.RunInMode(kRunLoopDefaultMode, 0.0, false);
    EXPECT_TRUE(ran);

    const size_t seen = r.events.size();
    turns = PlatformURLConnection::WaiterTurns();
    loop.PerformAfterDelay([&] { connection->Cancel(); }, 0.1);
    EXPECT_EQ(loop.RunInMode(kRunLoopDefaultMode, 5.0, false), kRunLoopRunFinished);
    EXPECT_GT(PlatformURLConnection::WaiterTurns(), turns) << "the loop's wait for the timer drove the transfer";
    EXPECT_FALSE(loop.WaitForPostedSource(0.2));
    loop.RunInMode(kRunLoopDefaultMode, 0.0, false);
    EXPECT_EQ(r.events.size(), seen);
    EXPECT_FALSE(r.done);

    const Recorder after = FetchWaiting(s_Server->Http("/echo"));
    EXPECT_EQ(after.events, (std::vector<std::string>{"response", "data", "finish"}));
}

// A wait that ends before its transfer hands the transfer back: the worker answers it while
// frames run, without waiting out its own poll.
TEST_F(URLConnectionTest, TheWorkerTakesATransferBackWhenAWaitEnds)
{
    Recorder r;
    PlatformURLRequest request;
    request.url = s_Server->Http("/interim?delay=0.3");
    const auto start = std::chrono::steady_clock::now();
    auto connection = PlatformURLConnection::Start(request, &r);
    EXPECT_FALSE(PlatformRunLoop::Main().WaitForPostedSource(0.05));
    Pump(r);
    EXPECT_EQ(r.events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_LT(SecondsSince(start), 0.8) << "the answer came at 0.3 s";
}
