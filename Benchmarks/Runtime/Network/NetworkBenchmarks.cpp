// Networking on 127.0.0.1 against a raw UDP socket pair doing the same exchange in the same run.
// Each pair of managers is made for one benchmark and torn down after it (the managers disconnect
// and go, with the game objects made for it), so that a benchmark measures the same alone and in
// the program. The benchmarks of the managers time their anchor too, interleaved with their own
// work so that both see the same load, and report "anchor_us" and "ratio" (theirs over the anchor's,
// the times summed over the run).
//   BM_RPCRoundTrip            a client's call of 64 parameter bytes through both network managers
//                              (peer threads, receive queues, dispatch, the registry) to the server's
//                              handler, which calls back; one measured unit is the whole round trip;
//                              the anchor is BM_RawUDPRoundTrip's, in blocks of 50 each in turn.
//                              Between them, the transport library alone does the same round trip
//                              (TransportPair: the same bytes, reliable, both hosts serviced in the
//                              one thread, no network threads): "transport_us", and the call over
//                              it ("over_transport") and it over the raw round trip
//                              ("transport_ratio"), so that the layer's own share shows in one run.
//   BM_RawUDPRoundTrip         the anchor: the same message bytes to a UDP socket and straight back.
//   BM_StateSyncOf200Transforms  a pass of state synchronisation: the server's 200 network views
//                              observe transforms that all moved, its update sends their delta
//                              updates, and the client's updates apply them to its 200 copies; the
//                              anchor is BM_RawUDPStateSizedPass's pass, after each pass.
//   BM_StateSizedPass          a pass of 200 state-update-sized messages (timestamp, 127, view ID,
//                              40 bytes of state), unreliable sequenced, server to client in one
//                              send burst as the manager's pass sends them, until the client has
//                              taken them all: the transport's share of the pass; the same anchor.
//   BM_RawUDPStateSizedPass    the anchor: the same 200 datagrams over a raw socket pair.
#include <benchmark/benchmark.h>

#include <enet/enet.h>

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
#include "Runtime/Misc/GameObjectUtility.h"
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

template<class T>
T* Make()
{
    auto* object = static_cast<T*>(ProduceObject<T>(kMemBaseObject, kCreateObjectDefault));
    AllocateInstanceIDLocked(object);
    return object;
}

// Two managers in session on 127.0.0.1 for one benchmark, with the echo calls registered.
class Session
{
public:
    Session()
    {
        setenv("VEZER_NETWORK_BIND_ADDRESS", "127.0.0.1", 1);
        StartObjectModelForTests();
        server = NewManager();
        client = NewManager();
        if (server->InitializeServer(4, 0, false) != 0 || client->Connect("127.0.0.1", server->GetLocalPort(), 0, "") != 0)
            return;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!client->IsClient() && std::chrono::steady_clock::now() < end)
        {
            server->NetworkUpdate();
            client->NetworkUpdate();
        }
        ready = client->IsClient();
        server->GetRPCRegistry().Register("BenchEcho", &Echo, this);
        client->GetRPCRegistry().Register("BenchEchoed", &Echoed, this);
    }
    ~Session()
    {
        for (GameObject* gameObject : m_Made)
            DestroyGameObjectHierarchy(*gameObject);
        client->Disconnect(0);
        server->Disconnect(0);
        DestroyObjectChecked(client);
        DestroyObjectChecked(server);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A transform observed by a network view of the manager (which is in its slot while the view
    // joins); it goes with the session.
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
        m_Made.push_back(gameObject);
        return transform;
    }

    NetworkManager* server = nullptr;
    NetworkManager* client = nullptr;
    bool ready = false;
    int echoes = 0;

private:
    static void Echo(RPCParameters& parameters)
    {
        auto* session = static_cast<Session*>(parameters.user);
        BitStream back(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
        RPCRegistry::Send(session->server->GetPeer(), "BenchEchoed", &back, kPacketHighPriority, kReliableOrdered, 0, parameters.sender, false,
                          nullptr);
    }
    static void Echoed(RPCParameters& parameters) { ++static_cast<Session*>(parameters.user)->echoes; }

    std::vector<GameObject*> m_Made;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The anchor's time and the ratio of the summed times, for a benchmark timed by hand.
void ReportRatio(benchmark::State& state, double ours, double anchor, double anchorUnits)
{
    state.counters["anchor_us"] = anchorUnits > 0.0 ? anchor * 1e6 / anchorUnits : 0.0;
    state.counters["ratio"] = anchor > 0.0 ? ours / anchor : 0.0;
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

// The transport library alone: a server host on 127.0.0.1 and a client host connected to it, both
// serviced by the caller's thread without waiting; the plainest shape of the call's round trip.
struct TransportPair
{
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* toServer = nullptr;
    ENetPeer* toClient = nullptr;
    TransportPair()
    {
        enet_initialize();
        ENetAddress address{};
        address.host = htonl(INADDR_LOOPBACK);
        address.port = 0;
        server = enet_host_create(&address, 1, 1, 0, 0);
        client = enet_host_create(nullptr, 1, 1, 0, 0);
        if (server == nullptr || client == nullptr)
            return;
        address.port = server->address.port;
        ENetPeer* connecting = enet_host_connect(client, &address, 1, 0);
        ENetEvent event;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((toServer == nullptr || toClient == nullptr) && std::chrono::steady_clock::now() < end)
        {
            if (enet_host_service(server, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                toClient = event.peer;
            if (enet_host_service(client, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                toServer = connecting;
        }
    }
    ~TransportPair()
    {
        if (toServer != nullptr)
            enet_peer_reset(toServer);
        if (toClient != nullptr)
            enet_peer_reset(toClient);
        if (client != nullptr)
            enet_host_destroy(client);
        if (server != nullptr)
            enet_host_destroy(server);
    }
    TransportPair(const TransportPair&) = delete;
    TransportPair& operator=(const TransportPair&) = delete;
    bool Ready() const { return toServer != nullptr && toClient != nullptr; }

    // The bytes to the server, reliable; the server sends what it got back; the client takes it.
    void RoundTrip(const std::vector<uint8_t>& bytes)
    {
        enet_peer_send(toServer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(client);
        ENetEvent event;
        for (bool echoed = false; !echoed;)
        {
            if (enet_host_service(server, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                enet_peer_send(toClient, 0, enet_packet_create(event.packet->data, event.packet->dataLength, ENET_PACKET_FLAG_RELIABLE));
                enet_packet_destroy(event.packet);
                enet_host_flush(server);
            }
            if (enet_host_service(client, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                benchmark::DoNotOptimize(event.packet->data[0]);
                enet_packet_destroy(event.packet);
                echoed = true;
            }
        }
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

// One raw round trip of the bytes, and one raw pass of the datagrams; the lost datagrams.
void RawRoundTrip(RawPair& pair, const std::vector<uint8_t>& bytes)
{
    uint8_t buffer[2048];
    sendto(pair.a, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&pair.addressB), sizeof(pair.addressB));
    const ssize_t got = recv(pair.b, buffer, sizeof(buffer), 0);
    sendto(pair.b, buffer, size_t(got > 0 ? got : 0), 0, reinterpret_cast<sockaddr*>(&pair.addressA), sizeof(pair.addressA));
    benchmark::DoNotOptimize(recv(pair.a, buffer, sizeof(buffer), 0));
}

int RawPass(RawPair& pair, const std::vector<uint8_t>& bytes)
{
    uint8_t buffer[2048];
    for (int i = 0; i < kPassMessages; ++i)
        sendto(pair.a, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&pair.addressB), sizeof(pair.addressB));
    int lost = 0;
    for (int i = 0; i < kPassMessages; ++i)
        if (recv(pair.b, buffer, sizeof(buffer), 0) <= 0)
            ++lost;
    return lost;
}

// Blocks of 50 round trips each side in turn; the measured time is the call's per round trip.
void BM_RPCRoundTrip(benchmark::State& state)
{
    constexpr int kBlock = 50;
    Session session;
    if (!session.ready)
    {
        state.SkipWithError("no session on 127.0.0.1");
        return;
    }
    RawPair pair;
    TransportPair transport;
    if (!transport.Ready())
    {
        state.SkipWithError("no transport pair on 127.0.0.1");
        return;
    }
    const std::vector<uint8_t> bytes = CallBytes();
    BitStream parameters;
    for (int i = 0; i < 64; ++i)
        parameters.Write(uint8_t(i));
    double ours = 0.0;
    double alone = 0.0;
    double anchor = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kBlock; ++i)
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
        const Clock::time_point middle = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            transport.RoundTrip(bytes);
        const Clock::time_point transported = Clock::now();
        for (int i = 0; i < kBlock; ++i)
            RawRoundTrip(pair, bytes);
        const Clock::time_point end = Clock::now();
        ours += Seconds(start, middle);
        alone += Seconds(middle, transported);
        anchor += Seconds(transported, end);
        state.SetIterationTime(Seconds(start, middle) / kBlock);
    }
    ReportRatio(state, ours, anchor, double(state.iterations() * kBlock));
    state.counters["transport_us"] = alone * 1e6 / double(state.iterations() * kBlock);
    state.counters["over_transport"] = alone > 0.0 ? ours / alone : 0.0;
    state.counters["transport_ratio"] = anchor > 0.0 ? alone / anchor : 0.0;
    state.SetItemsProcessed(state.iterations());
}
// 200 blocks: the manual time is a round trip's, a fiftieth of what an iteration takes.
BENCHMARK(BM_RPCRoundTrip)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_RawUDPRoundTrip(benchmark::State& state)
{
    RawPair pair;
    const std::vector<uint8_t> bytes = CallBytes();
    for (auto _ : state)
        RawRoundTrip(pair, bytes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawUDPRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Each pass, then the anchor's pass.
void BM_StateSizedPass(benchmark::State& state)
{
    Session session;
    if (!session.ready)
    {
        state.SkipWithError("no session on 127.0.0.1");
        return;
    }
    RawPair pair;
    const std::vector<uint8_t> bytes = StateBytes();
    const SystemAddress clientAddress = session.server->GetPeer().GetConnectionList().front();
    NetworkPeer& receiver = session.client->GetPeer();
    int64_t lost = 0;
    int64_t rawLost = 0;
    double ours = 0.0;
    double anchor = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        // In one burst, as the manager's pass sends its updates.
        session.server->GetPeer().BeginSendBurst();
        for (int i = 0; i < kPassMessages; ++i)
            session.server->GetPeer().Send(bytes.data(), bytes.size(), kPacketHighPriority, kUnreliableSequenced, 0, clientAddress, false);
        session.server->GetPeer().EndSendBurst();
        int taken = 0;
        const Clock::time_point end = start + std::chrono::milliseconds(200);
        while (taken < kPassMessages && Clock::now() < end)
        {
            if (NetworkPacket* packet = receiver.Receive())
            {
                ++taken;
                receiver.DeallocatePacket(packet);
            }
        }
        lost += kPassMessages - taken;
        const Clock::time_point middle = Clock::now();
        rawLost += RawPass(pair, bytes);
        const Clock::time_point rawEnd = Clock::now();
        ours += Seconds(start, middle);
        anchor += Seconds(middle, rawEnd);
        state.SetIterationTime(Seconds(start, middle));
    }
    state.counters["lost"] = double(lost);
    state.counters["anchor_lost"] = double(rawLost);
    ReportRatio(state, ours, anchor, double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kPassMessages);
}
BENCHMARK(BM_StateSizedPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each pass, then the anchor's pass.
void BM_StateSyncOf200Transforms(benchmark::State& state)
{
    Session session;
    if (!session.ready)
    {
        state.SkipWithError("no session on 127.0.0.1");
        return;
    }
    RawPair pair;
    const std::vector<uint8_t> bytes = StateBytes();
    std::vector<std::pair<Transform*, Transform*>> pairs;
    for (int i = 0; i < kPassMessages; ++i)
    {
        const NetworkViewID id = session.server->AllocateViewID();
        pairs.emplace_back(session.MakeSyncedTransform(session.server, id.GetIndex()), session.MakeSyncedTransform(session.client, id.GetIndex()));
    }
    session.server->SetSendRate(1.0e6f);
    float x = 0.0f;
    int64_t rawLost = 0;
    double ours = 0.0;
    double anchor = 0.0;
    for (auto _ : state)
    {
        // The manager sends at most once a tick of the network clock (milliseconds): a pass starts
        // on a tick after the last one's, so that each pass sends (not timed).
        for (const uint64_t last = NetworkClock::GetTimeMs(); NetworkClock::GetTimeMs() == last;)
        {
        }
        const Clock::time_point start = Clock::now();
        x += 1.0f;
        for (auto& moved : pairs)
            moved.first->SetLocalTRS(Vector3f(x, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
        session.server->NetworkUpdate();
        const Clock::time_point end = start + std::chrono::milliseconds(500);
        while (pairs.back().second->GetLocalPosition().x != x && Clock::now() < end)
            session.client->NetworkUpdate();
        const Clock::time_point middle = Clock::now();
        rawLost += RawPass(pair, bytes);
        const Clock::time_point rawEnd = Clock::now();
        ours += Seconds(start, middle);
        anchor += Seconds(middle, rawEnd);
        state.SetIterationTime(Seconds(start, middle));
    }
    int behind = 0;
    for (auto& moved : pairs)
        behind += moved.second->GetLocalPosition().x != x ? 1 : 0;
    state.counters["behind"] = double(behind);
    state.counters["anchor_lost"] = double(rawLost);
    ReportRatio(state, ours, anchor, double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kPassMessages);
}
BENCHMARK(BM_StateSyncOf200Transforms)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RawUDPStateSizedPass(benchmark::State& state)
{
    RawPair pair;
    const std::vector<uint8_t> bytes = StateBytes();
    int64_t lost = 0;
    for (auto _ : state)
        lost += RawPass(pair, bytes);
    state.counters["lost"] = double(lost);
    state.SetItemsProcessed(state.iterations() * kPassMessages);
}
BENCHMARK(BM_RawUDPStateSizedPass)->UseRealTime()->Unit(benchmark::kMicrosecond);
} // namespace
