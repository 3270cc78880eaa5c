// The game's web clients against the loopback server, wall-clock time of each batch:
// - 1,000 GETs of a small answer through HTTP.Request, each sent when the last is answered (kept
//   connections), against the same 1,000 GETs through libcurl's easy interface (one handle, which
//   keeps its connection);
// - an echo conversation of 1,000 messages of 1 KiB through HTTP.WebSocket, each sent when the last
//   one's echo arrived, against the same payloads echoed by the same peer over a raw socket with
//   frames made by hand.
// Each measured benchmark reports its time over its anchor's median as "ratio"; register order
// runs every anchor first.
#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/LoopbackServer.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// Two pairs of benchmarks share one loopback server and two anchor records. The libcurl and
// raw-socket runs append the seconds of their batches to gCurlGets and gRawEchoes; the
// HTTP.Request and HTTP.WebSocket runs divide their mean batch by the median found there, so a
// ratio needs its anchor to have run earlier in the same process. The script-driven pair calls
// static methods of the tests' assembly by name, and its batch methods answer an empty string on
// success. Time is set by hand: one iteration is one whole batch, and the WebSocket handshakes
// stay outside it.
constexpr int kRequests = 1000;
constexpr int kMessages = 1000;
constexpr int kMessageBytes = 1024;

LoopbackServer* gServer = nullptr;
MonoImage* gTests = nullptr;
// Seconds on the engine's clock. Only Frame() advances it, so engine time moves by a fixed step
// however long a frame really takes; the measurements use steady_clock instead.
double gNow = 0.0;
double FrameClock() { return gNow; }

// Made on first use and never deleted, so one server and its port serve all the benchmarks of the
// process. Callers ask IsRunning() before they build a URL.
LoopbackServer& Server()
{
    if (gServer == nullptr)
        gServer = new LoopbackServer();
    return *gServer;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Batch times of one anchor in seconds. The median keeps one slow batch, such as the first with
// its connection set-up, from moving the ratio: times of 0.09, 0.04 and 0.05 sort to 0.04, 0.05,
// 0.09, index 3 / 2 = 1 picks 0.05, and a measured mean of 0.10 reports 2.0. An even count takes
// the upper of the two middle values.
struct Anchor
{
    std::vector<double> times;
    void Report(benchmark::State& state, double seconds) const
    {
        // When the anchor was filtered out or failed before its first batch, the counter is left
        // out instead of showing a made-up ratio.
        if (times.empty())
            return;
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        state.counters["ratio"] = seconds / sorted[sorted.size() / 2];
    }
};
Anchor gCurlGets;
Anchor gRawEchoes;

// The slot is filled last, so the manager is reset and awake before it can be found there. T must
// have a kClassID that belongs to the given slot, as the cast-free call checks neither.
template<class T>
void MakeManager(int slot)
{
    Object* manager = CreateObjectOfClass(T::kClassID, 0, kMemManager, kCreateObjectDefault);
    manager->Reset();
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    SetManagerInSlot(slot, manager);
}

// The clock moves before the loop runs, so each pass sees a time 1/30 s later than the one before;
// 30 calls make one engine second.
void Frame()
{
    gNow += 1.0 / 30.0;
    // With the end-of-frame pass, which resumes the pump's coroutines.
    PlayerLoop(false, true, nullptr);
}

// The runtime with the game's assemblies and the tests' (the benchmarks' managed side), the pump's
// script, the time managers the player loop reads.
bool EnsureHost()
{
    // The lambda runs once and its answer is kept, a failure too: after a false, later benchmarks
    // skip at once and nothing is tried again.
    static const bool ready = [] {
        StartObjectModelForTests(&InstallScriptingHost);
        const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
        const char* argv[] = {""};
        // Another benchmark in the same program may have started the runtime already; an existing
        // root domain is kept, and only the steps after this block are added.
        if (GetScriptingRootDomain() == nullptr)
        {
            if (!InitializeScriptingRuntime({managed}, managed, 1, argv))
                return false;
            RegisterStrippedInternalCalls();
        }
        auto* manager = static_cast<MonoManager*>(CreateObjectOfClass(kClassMonoManager, 0, kMemManager, kCreateObjectDefault));
        manager->SetAssemblyNames({"VezerEngine.dll", "", "Assembly-CSharp.dll", "VezerGameTests.dll", "Assembly-CSharp-firstpass.dll", "PluginRestKit.dll"});
        SetCurrentDirectory(std::string(VEZER_BUILD_DIR) + "/TestData");
        manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        MonoClass* pump = manager->GetClassInAssembly("MainThreadPump", "HTTP", "Assembly-CSharp.dll");
        if (pump == nullptr)
            return false;
        CreateMonoScriptForClass(pump);
        MonoAssembly* tests = mono_domain_assembly_open(mono_domain_get(), (std::string(VEZER_BUILD_DIR) + "/TestData/Managed/VezerGameTests.dll").c_str());
        if (tests == nullptr)
            return false;
        // Call() searches this image, so it has to be set before the first Call(); EnsureHost()
        // returning true guarantees that.
        gTests = mono_assembly_get_image(tests);
        MakeManager<TimeManager>(kTimeManagerSlot);
        MakeManager<DelayedCallManager>(kDelayedCallManagerSlot);
        // The clock is switched once the time manager exists, and the first frame then runs at
        // 1/30 s, before any benchmark is timed.
        SetRealTimeSource(&FrameClock);
        Frame();
        return true;
    }();
    return ready;
}

// Finds a static method by its full "Namespace.Class:Method(types)" description and passes every
// argument as a managed string, so 1000 requests travel as "1000". A missing method and a thrown
// exception come back as text through the same return value as the method's own answer; a caller
// that expects an empty string therefore sees each of them as a failure.
std::string Call(const char* description, std::initializer_list<std::string> arguments)
{
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = mono_method_desc_search_in_image(desc, gTests);
    mono_method_desc_free(desc);
    if (method == nullptr)
        return std::string("no method ") + description;
    std::vector<void*> values;
    // For reference types Mono wants the object pointer itself in the argument array, not the
    // address of a variable that holds it.
    for (const std::string& argument : arguments)
        values.push_back(NewManagedString(argument.c_str()));
    MonoObject* thrown = nullptr;
    // With a place for the exception given, Mono stores it there and returns, so it has to be
    // tested before the result is read.
    MonoObject* result = mono_runtime_invoke(method, nullptr, values.empty() ? nullptr : values.data(), &thrown);
    if (thrown != nullptr)
        return std::string(description) + " threw";
    return ManagedStringToStdString(reinterpret_cast<MonoString*>(result));
}

// libcurl takes any other return than the full byte count as a write error and fails the transfer;
// with no callback it would print the body to stdout.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_LoopbackGetsThroughLibcurlEasy(benchmark::State& state)
{
    if (!Server().IsRunning())
    {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    const std::string url = Server().Http("/respond?body=pong");
    // One handle serves all the batches. A new handle per request would open a connection each
    // time and make the anchor slower than intended.
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRequests; ++i)
            if (curl_easy_perform(curl) != CURLE_OK)
                state.SkipWithError("a GET failed");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        gCurlGets.times.push_back(seconds);
    }
    curl_easy_cleanup(curl);
}

void BM_LoopbackGetsThroughHttpRequest(benchmark::State& state)
{
    if (!Server().IsRunning() || !EnsureHost())
    {
        state.SkipWithError("no loopback server or no script host");
        return;
    }
    const std::string url = Server().Http("/respond?body=pong");
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        // The managed side runs the whole batch within this one call, so the clock may be read as
        // soon as it returns.
        const std::string failure = Call("VezerGameTests.WebBenchmarks:Gets(string,string)", {url, std::to_string(kRequests)});
        const double seconds = Seconds(start);
        if (!failure.empty())
            state.SkipWithError(failure.c_str());
        state.SetIterationTime(seconds);
        total += seconds;
    }
    gCurlGets.Report(state, total / double(state.iterations()));
}

// A client frame of the payload, masked with a fixed key.
std::string MaskedFrame(const std::string& payload)
{
    std::string frame;
    // Final text frame, then the mask bit with 126, which announces a 16-bit length, high byte
    // first: 1024 gives 0x04, 0x00. This form fits payloads of 126 to 65535 bytes only.
    frame += char(0x81);
    frame += char(0x80 | 126);
    frame += char(payload.size() >> 8);
    frame += char(payload.size() & 255);
    const char key[4] = {0x12, 0x34, 0x56, 0x78};
    frame.append(key, 4);
    // The key repeats every four bytes: 'x' (0x78) at index 0 is sent as 0x78 ^ 0x12 = 0x6A. The
    // frame for 1 KiB is 2 + 2 + 4 + 1024 = 1032 bytes.
    for (size_t i = 0; i < payload.size(); ++i)
        frame += char(payload[i] ^ key[i & 3]);
    return frame;
}

// TCP may hand over an echo in several pieces, so it reads on until count bytes have arrived. A
// closed connection (0) and an error (-1) both answer false.
bool ReadExactly(int fd, char* bytes, size_t count)
{
    while (count > 0)
    {
        const ssize_t n = read(fd, bytes, count);
        if (n <= 0)
            return false;
        bytes += n;
        count -= size_t(n);
    }
    return true;
}

void BM_WebSocketEchoOverARawSocket(benchmark::State& state)
{
    if (!Server().IsRunning())
    {
        state.SkipWithError("the loopback server did not start");
        return;
    }
    const std::string address = Server().WebSocket("/");
    // stoi stops at the first character that is no digit, so an address ending in ":8080/" gives
    // 8080.
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(uint16_t(port));
    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    // Frames leave at once instead of waiting for an acknowledgement of earlier data, a wait that
    // would count as echo time.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0)
    {
        state.SkipWithError("no connection to the WebSocket peer");
        close(fd);
        return;
    }
    const std::string handshake = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                  "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                  "Sec-WebSocket-Version: 13\r\n\r\n";
    if (write(fd, handshake.data(), handshake.size()) != ssize_t(handshake.size()))
        state.SkipWithError("the handshake could not be written");
    std::string answer;
    char c;
    // Read byte by byte so that nothing after the blank line is taken; a byte too many would shift
    // every echo that follows.
    while (answer.find("\r\n\r\n") == std::string::npos && read(fd, &c, 1) == 1)
        answer += c;
    const std::string frame = MaskedFrame(std::string(kMessageBytes, 'x'));
    // The peer's frames carry no mask key: 2 + 2 bytes of header and 1024 of payload, 1028 in all.
    // The fixed size lets the loop skip parsing.
    std::vector<char> echo(4 + kMessageBytes);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kMessages; ++i)
            if (write(fd, frame.data(), frame.size()) != ssize_t(frame.size()) || !ReadExactly(fd, echo.data(), echo.size()))
            {
                state.SkipWithError("the echo failed");
                break;
            }
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        gRawEchoes.times.push_back(seconds);
    }
    close(fd);
}

void BM_WebSocketEchoThroughHttpWebSocket(benchmark::State& state)
{
    if (!Server().IsRunning() || !EnsureHost())
    {
        state.SkipWithError("no loopback server or no script host");
        return;
    }
    Call("VezerGameTests.WebBenchmarks:Connect(string)", {Server().WebSocket("/")});
    // The handshake runs on the client's threads: it is waited for by the clock (a first one, alone
    // in the program, also starts the threads and compiles the client), not by a count of frames.
    std::string connected = "false";
    // Only "false" keeps the wait going. An error text from Call() ends it at once, and the test
    // below then skips the benchmark, as it does after 20 seconds.
    for (const auto start = std::chrono::steady_clock::now(); connected == "false" && Seconds(start) < 20.0;)
    {
        Frame();
        connected = Call("VezerGameTests.WebBenchmarks:Connected()", {});
        if (connected == "false")
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (connected != "true")
    {
        state.SkipWithError("the socket did not connect");
        return;
    }
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const std::string failure = Call("VezerGameTests.WebBenchmarks:Echoes(string,string)", {std::to_string(kMessages), std::to_string(kMessageBytes)});
        const double seconds = Seconds(start);
        if (!failure.empty())
            state.SkipWithError(failure.c_str());
        state.SetIterationTime(seconds);
        total += seconds;
    }
    Call("VezerGameTests.WebBenchmarks:Close()", {});
    gRawEchoes.Report(state, total / double(state.iterations()));
}
} // namespace

// Three fixed iterations give each anchor a true middle value. Keep each anchor registered ahead
// of its partner, or the partner finds no times and reports no ratio.
BENCHMARK(BM_LoopbackGetsThroughLibcurlEasy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoopbackGetsThroughHttpRequest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WebSocketEchoOverARawSocket)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WebSocketEchoThroughHttpWebSocket)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
