// Networking on 127.0.0.1 against a raw UDP socket pair doing the same exchange in the same run.
//   BM_RPCRoundTrip            a client's call of 64 parameter bytes through both network managers
//                              (peer threads, receive queues, dispatch, the registry) to the server's
//                              handler, which calls back; one iteration is the whole round trip.
//   BM_RawUDPRoundTrip         the anchor: the same message bytes to a UDP socket and straight back.
//   BM_StateSyncOf200Transforms  a pass of state synchronisation: the server's 200 network views
//                              observe transforms that all moved, its update sends their delta
//                              updates, and the client's updates apply them to its 200 copies.
//   BM_StateSizedPass          a pass of 200 state-update-sized messages (timestamp, 127, view ID,
//                              40 bytes of state), unreliable sequenced, server to client, until the
//                              client has taken them all: the transport's share of the pass.
//   BM_RawUDPStateSizedPass    the anchor: the same 200 datagrams over a raw socket pair.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "External/Networking/RPCRegistry.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/NetworkViewID.h"

namespace
{
constexpr int kPassMessages = 200;
constexpr int kStateBytes = 40;

NetworkManager* NewManager()
{
    auto* manager = static_cast<NetworkManager*>(ProduceObject<NetworkManager>(kMemDefault, kCreateObjectDefault));
    AllocateInstanceIDLocked(manager);
    return manager;
}

struct Session
{
    NetworkManager* server = nullptr;
    NetworkManager* client = nullptr;
    bool ready = false;
    int echoes = 0;
    int statesTaken = 0;
};

void Echo(RPCParameters& parameters)
{
    auto* session = static_cast<Session*>(parameters.user);
    BitStream back(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
    RPCRegistry::Send(session->server->GetPeer(), "BenchEchoed", &back, kPacketHighPriority, kReliableOrdered, 0, parameters.sender, false, nullptr);
}

void Echoed(RPCParameters& parameters)
{
    ++static_cast<Session*>(parameters.user)->echoes;
}

// Two managers in session on 127.0.0.1, once a process.
Session& GetSession()
{
    static Session session = [] {
        Session made;
        setenv("VEZER_NETWORK_BIND_ADDRESS", "127.0.0.1", 1);
        StartObjectModelForTests();
        made.server = NewManager();
        made.client = NewManager();
        if (made.server->InitializeServer(4, 0, false) != 0 ||
            made.client->Connect("127.0.0.1", made.server->GetLocalPort(), 0, "") != 0)
            return made;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!made.client->IsClient() && std::chrono::steady_clock::now() < end)
        {
            made.server->NetworkUpdate();
            made.client->NetworkUpdate();
        }
        made.ready = made.client->IsClient();
        return made;
    }();
    static bool registered = false;
    if (!registered && session.ready)
    {
        registered = true;
        session.server->GetRPCRegistry().Register("BenchEcho", &Echo, &session);
        session.client->GetRPCRegistry().Register("BenchEchoed", &Echoed, &session);
    }
    return session;
}

// A pair of UDP sockets on 127.0.0.1: a sender and an echoing receiver.
struct RawPair
{
    int a = -1;
    int b = -1;
    sockaddr_in addressA{};
    sockaddr_in addressB{};
    RawPair()
    {
        for (auto [socketFd, address] : {std::pair<int*, sockaddr_in*>{&a, &addressA}, {&b, &addressB}})
        {
            *socketFd = socket(AF_INET, SOCK_DGRAM, 0);
            address->sin_family = AF_INET;
            address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bind(*socketFd, reinterpret_cast<sockaddr*>(address), sizeof(*address));
            socklen_t length = sizeof(*address);
            getsockname(*socketFd, reinterpret_cast<sockaddr*>(address), &length);
            timeval timeout{1, 0};
            setsockopt(*socketFd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        }
    }
    ~RawPair()
    {
        close(a);
        close(b);
    }
};

std::vector<uint8_t> CallBytes()
{
    BitStream parameters;
    for (int i = 0; i < 64; ++i)
        parameters.Write(uint8_t(i));
    BitStream message;
    RPCRegistry::WriteCall(message, "BenchEcho", &parameters, nullptr);
    return std::vector<uint8_t>(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed());
}

std::vector<uint8_t> StateBytes()
{
    BitStream message;
    message.Write(uint8_t(kIDTimestamp));
    message.Write(NetworkClock::GetTimeMs());
    message.Write(uint8_t(kNetworkStateUpdate));
    NetworkViewID::Allocated(60).Write(message);
    for (int i = 0; i < kStateBytes; ++i)
        message.Write(uint8_t(i));
    return std::vector<uint8_t>(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed());
}

void BM_RPCRoundTrip(benchmark::State& state)
{
    Session& session = GetSession();
    if (!session.ready)
    {
        state.SkipWithError("no session on 127.0.0.1");
        return;
    }
    BitStream parameters;
    for (int i = 0; i < 64; ++i)
        parameters.Write(uint8_t(i));
    for (auto _ : state)
    {
        const int before = session.echoes;
        RPCRegistry::Send(session.client->GetPeer(), "BenchEcho", &parameters, kPacketHighPriority, kReliableOrdered, 0,
                          session.client->GetServerAddress(), false, nullptr);
        while (session.echoes == before)
        {
            session.server->NetworkUpdate();
            session.client->NetworkUpdate();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RPCRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RawUDPRoundTrip(benchmark::State& state)
{
    RawPair pair;
    const std::vector<uint8_t> bytes = CallBytes();
    uint8_t buffer[2048];
    for (auto _ : state)
    {
        sendto(pair.a, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&pair.addressB), sizeof(pair.addressB));
        const ssize_t got = recv(pair.b, buffer, sizeof(buffer), 0);
        sendto(pair.b, buffer, size_t(got > 0 ? got : 0), 0, reinterpret_cast<sockaddr*>(&pair.addressA), sizeof(pair.addressA));
        benchmark::DoNotOptimize(recv(pair.a, buffer, sizeof(buffer), 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawUDPRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_StateSizedPass(benchmark::State& state)
{
    Session& session = GetSession();
    if (!session.ready)
    {
        state.SkipWithError("no session on 127.0.0.1");
        return;
    }
    const std::vector<uint8_t> bytes = StateBytes();
    const SystemAddress clientAddress = session.server->GetPeer().GetConnectionList().front();
    NetworkPeer& receiver = session.client->GetPeer();
    int64_t lost = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kPassMessages; ++i)
            session.server->GetPeer().Send(bytes.data(), bytes.size(), kPacketHighPriority, kUnreliableSequenced, 0, clientAddress, false);
        int taken = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (taken < kPassMessages && std::chrono::steady_clock::now() < end)
        {
            if (NetworkPacket* packet = receiver.Receive())
            {
                ++taken;
                receiver.DeallocatePacket(packet);
            }
        }
        lost += kPassMessages - taken;
    }
    state.counters["lost"] = double(lost);
    state.SetItemsProcessed(state.iterations() * kPassMessages);
}
BENCHMARK(BM_StateSizedPass)->UseRealTime()->Unit(benchmark::kMicrosecond);

template<class T>
T* Make()
{
    auto* object = static_cast<T*>(ProduceObject<T>(kMemBaseObject, kCreateObjectDefault));
    AllocateInstanceIDLocked(object);
    return object;
}

// A transform observed by a network view of the manager (which is in slot 14 while the view joins).
Transform* MakeSyncedTransform(NetworkManager* manager, uint32_t id)
{
    SetManagerInSlot(kNetworkManagerSlot, manager);
    GameObject* gameObject = Make<GameObject>();
    Transform* transform = Make<Transform>();
    AttachComponent(*gameObject, *transform);
    NetworkView* view = Make<NetworkView>();
    AttachComponent(*gameObject, *view);
    view->Reset();
    ActivateGameObject(*gameObject);
    view->SetViewID(NetworkViewID::Allocated(id));
    SetManagerInSlot(kNetworkManagerSlot, nullptr);
    return transform;
}

void BM_StateSyncOf200Transforms(benchmark::State& state)
{
    Session& session = GetSession();
    if (!session.ready)
    {
        state.SkipWithError("no session on 127.0.0.1");
        return;
    }
    static std::vector<std::pair<Transform*, Transform*>> pairs = [&] {
        std::vector<std::pair<Transform*, Transform*>> made;
        // Server IDs 1..49 are its first batch; the rest of its IDs come from batches it owns.
        for (int i = 0; i < kPassMessages; ++i)
        {
            const NetworkViewID id = session.server->AllocateViewID();
            made.emplace_back(MakeSyncedTransform(session.server, id.GetIndex()), MakeSyncedTransform(session.client, id.GetIndex()));
        }
        return made;
    }();
    session.server->SetSendRate(1.0e6f);
    float x = 0.0f;
    for (auto _ : state)
    {
        // The manager sends at most once a tick of the network clock (milliseconds): a pass starts
        // on a tick after the last one's, so that each pass sends (untimed wait).
        state.PauseTiming();
        for (const uint64_t last = NetworkClock::GetTimeMs(); NetworkClock::GetTimeMs() == last;)
        {
        }
        state.ResumeTiming();
        x += 1.0f;
        for (auto& pair : pairs)
            pair.first->SetLocalTRS(Vector3f(x, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
        session.server->NetworkUpdate();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (pairs.back().second->GetLocalPosition().x != x && std::chrono::steady_clock::now() < end)
            session.client->NetworkUpdate();
    }
    int behind = 0;
    for (auto& pair : pairs)
        behind += pair.second->GetLocalPosition().x != x ? 1 : 0;
    state.counters["behind"] = double(behind);
    state.SetItemsProcessed(state.iterations() * kPassMessages);
}
BENCHMARK(BM_StateSyncOf200Transforms)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_RawUDPStateSizedPass(benchmark::State& state)
{
    RawPair pair;
    const std::vector<uint8_t> bytes = StateBytes();
    uint8_t buffer[2048];
    int64_t lost = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kPassMessages; ++i)
            sendto(pair.a, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&pair.addressB), sizeof(pair.addressB));
        for (int i = 0; i < kPassMessages; ++i)
            if (recv(pair.b, buffer, sizeof(buffer), 0) <= 0)
                ++lost;
    }
    state.counters["lost"] = double(lost);
    state.SetItemsProcessed(state.iterations() * kPassMessages);
}
BENCHMARK(BM_RawUDPStateSizedPass)->UseRealTime()->Unit(benchmark::kMicrosecond);
} // namespace
