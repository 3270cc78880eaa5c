// Sequential loopback GETs through the script download object (events to the main loop; the main
// thread, waiting for them with nothing else to do, drives the transfer itself) against a plain
// libcurl easy-handle loop, both on one in-process keep-alive responder.
// BM_DownloadObjectGetInterleaved alternates short blocks of both on the same kept connections,
// so that both see the same machine load, and reports the ratio. Goal: the download object
// within 1.3 times the easy loop per request. Between them it times the floor of the download
// object's shape, done plainly (HandedOffGets): the same easy GET on a worker thread, handed to it
// and its end handed back to the waiting caller, each through a mutex and a condition variable;
// "floor_us", the download object over it ("over_floor") and it over the easy loop
// ("floor_ratio"); "waiter_turns" counts the transfer turns per GET the waiting main thread drove.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <curl/curl.h>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Common/WebRequestShell.h"
#include "Platform/PlatformRunLoop.h"
#include "Platform/PlatformURLConnection.h"
#include "Runtime/Misc/WWW.h"

namespace
{
// Answers every request on every connection with a fixed 5-byte body, keeping connections open.
class KeepAliveResponder
{
public:
    KeepAliveResponder()
    {
        m_Listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        listen(m_Listener, 16);
        m_Acceptor = std::thread([this] { Accept(); });
    }
    ~KeepAliveResponder()
    {
        m_Stop = true;
        shutdown(m_Listener, SHUT_RDWR);
        close(m_Listener);
        m_Acceptor.join();
        for (std::thread& t : m_Connections)
            t.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/b"; }
    int Connections() const { return m_Accepted.load(); }

private:
    void Accept()
    {
        while (!m_Stop)
        {
            const int client = accept(m_Listener, nullptr, nullptr);
            if (client < 0)
                return;
            ++m_Accepted;
            m_Connections.emplace_back([client] { Serve(client); });
        }
    }
    static void Serve(int client)
    {
        static const char kResponse[] = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Type: text/plain\r\n\r\nhello";
        std::string pending;
        char buffer[4096];
        for (;;)
        {
            const ssize_t n = read(client, buffer, sizeof(buffer));
            if (n <= 0)
                break;
            pending.append(buffer, size_t(n));
            size_t end;
            while ((end = pending.find("\r\n\r\n")) != std::string::npos)
            {
                pending.erase(0, end + 4);
                if (write(client, kResponse, sizeof(kResponse) - 1) < 0)
                    break;
            }
        }
        close(client);
    }

    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Accepted{0};
    std::thread m_Acceptor;
    std::vector<std::thread> m_Connections;
};

KeepAliveResponder& Responder()
{
    static KeepAliveResponder responder;
    return responder;
}

void DownloadObjectGet(const std::string& url)
{
    WWW* www = WWW::Create(url.c_str(), nullptr, -1, WWW::Headers());
    PlatformRunLoop& loop = PlatformRunLoop::Main();
    // Nothing else to do: wait for the download's events (the wait drives the transfer).
    while (!www->IsDone())
        if (loop.RunInMode(kRunLoopDefaultMode, 0.0, false) == kRunLoopRunFinished && !www->IsDone())
            loop.WaitForPostedSource(1.0);
    benchmark::DoNotOptimize(www->GetSize());
    www->Release();
}

void BM_DownloadObjectGet(benchmark::State& state)
{
    ScopedWebRequestShell shell;
    const std::string url = Responder().Url();
    const int connectionsBefore = Responder().Connections();
    for (auto _ : state)
        DownloadObjectGet(url);
    state.counters["connections"] = Responder().Connections() - connectionsBefore;
}
BENCHMARK(BM_DownloadObjectGet)->Iterations(1000)->Unit(benchmark::kMicrosecond);

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// A worker thread with a kept easy handle: Get hands it one GET and waits for its end, the two
// thread hand-offs of the download object (a transfer on the worker, its end on the caller's
// thread) with nothing else around the easy GET.
class HandedOffGets
{
public:
    explicit HandedOffGets(const std::string& url) : m_Url(url)
    {
        m_Thread = std::thread([this] { Run(); });
    }
    ~HandedOffGets()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stop = true;
        }
        m_Signal.notify_all();
        m_Thread.join();
    }
    HandedOffGets(const HandedOffGets&) = delete;
    HandedOffGets& operator=(const HandedOffGets&) = delete;

    void Get()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        ++m_Asked;
        m_Signal.notify_all();
        m_Signal.wait(lock, [this] { return m_Done == m_Asked; });
    }

private:
    void Run()
    {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, m_Url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;)
        {
            m_Signal.wait(lock, [this] { return m_Stop || m_Done != m_Asked; });
            if (m_Stop)
                break;
            lock.unlock();
            benchmark::DoNotOptimize(curl_easy_perform(easy));
            lock.lock();
            ++m_Done;
            m_Signal.notify_all();
        }
        lock.unlock();
        curl_easy_cleanup(easy);
    }

    std::string m_Url;
    std::mutex m_Mutex;
    std::condition_variable m_Signal;
    int64_t m_Asked = 0; // guarded by m_Mutex
    int64_t m_Done = 0;  // guarded by m_Mutex
    bool m_Stop = false; // guarded by m_Mutex
    std::thread m_Thread;
};

// Blocks of 50 GETs, each side in turn; the measured time is the download object's per GET.
void BM_DownloadObjectGetInterleaved(benchmark::State& state)
{
    constexpr int kBlock = 50;
    ScopedWebRequestShell shell;
    const std::string url = Responder().Url();
    const int connectionsBefore = Responder().Connections();
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    HandedOffGets handedOff(url);
    DownloadObjectGet(url); // the connections open before timing
    curl_easy_perform(easy);
    handedOff.Get();
    using Clock = std::chrono::steady_clock;
    const uint64_t turnsBefore = PlatformURLConnection::WaiterTurns();
    double ours = 0.0;
    double floor = 0.0;
    double anchor = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            DownloadObjectGet(url);
        const Clock::time_point middle = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            handedOff.Get();
        const Clock::time_point floorEnd = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            benchmark::DoNotOptimize(curl_easy_perform(easy));
        const Clock::time_point end = Clock::now();
        const double oursBlock = std::chrono::duration<double>(middle - start).count();
        ours += oursBlock;
        floor += std::chrono::duration<double>(floorEnd - middle).count();
        anchor += std::chrono::duration<double>(end - floorEnd).count();
        state.SetIterationTime(oursBlock / kBlock);
    }
    curl_easy_cleanup(easy);
    const double gets = double(state.iterations() * kBlock);
    state.counters["anchor_us"] = anchor * 1e6 / gets;
    state.counters["ratio"] = anchor > 0.0 ? ours / anchor : 0.0;
    state.counters["floor_us"] = floor * 1e6 / gets;
    state.counters["over_floor"] = floor > 0.0 ? ours / floor : 0.0;
    state.counters["floor_ratio"] = anchor > 0.0 ? floor / anchor : 0.0;
    state.counters["waiter_turns"] = double(PlatformURLConnection::WaiterTurns() - turnsBefore) / gets;
    state.counters["connections"] = Responder().Connections() - connectionsBefore;
}
BENCHMARK(BM_DownloadObjectGetInterleaved)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

void BM_CurlEasyLoopGet(benchmark::State& state)
{
    const std::string url = Responder().Url();
    const int connectionsBefore = Responder().Connections();
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    for (auto _ : state)
        benchmark::DoNotOptimize(curl_easy_perform(easy));
    curl_easy_cleanup(easy);
    state.counters["connections"] = Responder().Connections() - connectionsBefore;
}
BENCHMARK(BM_CurlEasyLoopGet)->Iterations(1000)->Unit(benchmark::kMicrosecond);
} // namespace
