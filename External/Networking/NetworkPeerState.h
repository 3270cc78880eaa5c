#pragma once

// The network thread's side of a peer (NetworkPeer.h): its connections with their handshake stages,
// what the owner thread may read of them, the command and receive queues, and the thread's turn.
// Only NetworkPeer.cpp and NetworkPeerState.cpp include this header; the transport's types are
// named here, its header shows only in those two.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "External/Networking/NetworkTypes.h"
#include "External/Networking/PacketCipher.h"

typedef struct _ENetAddress ENetAddress;
typedef struct _ENetEvent ENetEvent;
typedef struct _ENetHost ENetHost;
typedef struct _ENetPacket ENetPacket;
typedef struct _ENetPeer ENetPeer;

namespace NetworkPeerDetail
{
// Transport channels: one per reliability class, so that an unreliable sequenced packet never waits
// behind a reliable one; the handshake has its own.
enum Channel : uint8_t
{
    kChannelOrdered = 0,
    kChannelSequenced = 1,
    kChannelReliable = 2,
    kChannelHandshake = 3,
    kChannelCount = 4,
};

// The data of a disconnection: a notice (19 on the other side), or the end of a refused handshake.
const uint32_t kDisconnectNotice = 0x19;
const uint32_t kDisconnectRefused = 0x33;

// Datagrams outside the transport start with these bytes, then a kind.
inline constexpr uint8_t kRawMagic[6] = {0xFF, 0xFF, 0xFF, 0x00, 'V', 'Z'};
enum RawKind : uint8_t
{
    kRawPing = 1,      // [time 8][only when accepting 1]
    kRawPong = 2,      // [time 8][GUID 8]
};

// A packet and its bytes in one block (length and bitSize set, data uninitialised), and its
// release: the one way packets of the receive queue are made and freed.
NetworkPacket* NewPacket(size_t bytes);
void FreePacket(NetworkPacket* packet);

// Addresses between our form and the transport's.
SystemAddress FromENet(const ENetAddress& address);
ENetAddress ToENet(const SystemAddress& address);

struct Connection
{
    enum Stage
    {
        kConnecting,   // ours, waiting for the transport
        kHandshaking,  // transport up, waiting for hello (incoming) or welcome (outgoing)
        kConnected,
        kClosing,      // refused or closed: its disconnect event is not announced
    };
    ENetPeer* peer = nullptr;
    SystemAddress address;
    PeerGUID guid;
    bool incoming = false;
    Stage stage = kConnecting;
    int64_t clockOffset = 0;  // remote clock - local clock
    std::string password;
    int triesLeft = 0;
    int intervalMs = 0;
    uint64_t tryStart = 0;
    uint64_t order = 0;
    SystemAddress seenAs;     // this system's address as the remote side sees it
    PacketCipher::Key publicKey{};
    PacketCipher::Key privateKey{};
    PacketCipher cipher;      // ready once a secured handshake agreed on keys
};

// A command queued for the network thread's side: a call, or (no call) a send of `bytes` bytes that
// start at `offset` in the bytes queued with the commands.
struct Command
{
    std::function<void()> call;
    size_t offset = 0;
    size_t bytes = 0;
    PacketReliability reliability = kReliableOrdered;
    SystemAddress target;
    bool broadcast = false;
};

// What the owner thread reads about a connection.
struct ConnectionFacts
{
    PeerGUID guid;
    int lastPing = -1;
    int averagePing = -1;
    uint64_t pingSum = 0;
    uint64_t pingCount = 0;
    uint64_t order = 0;
    SystemAddress seenAs;
};
} // namespace NetworkPeerDetail

struct NetworkPeerState
{
    typedef NetworkPeerDetail::Connection Connection;
    typedef NetworkPeerDetail::ConnectionFacts ConnectionFacts;

    // Owner thread and network thread.
    mutable std::mutex lock;
    // In their order; a send's bytes are copied into commandBytes, so that queueing one allocates
    // nothing once the buffers have grown.
    std::vector<NetworkPeerDetail::Command> commands;
    std::vector<uint8_t> commandBytes;
    std::deque<NetworkPacket*> received;
    // The size of received, written with the lock held; the owner thread reads it without the lock
    // so that polling an empty queue does not contend with the network thread's queueing.
    std::atomic<size_t> receivedCount{0};
    std::map<SystemAddress, ConnectionFacts> facts;
    std::set<SystemAddress> connecting;
    std::string incomingPassword;
    std::set<uint32_t> banned;
    unsigned maxIncoming = 0;
    // Read by the network thread as it makes connections, written by the owner thread.
    std::atomic<unsigned> timeoutMs{10000};
    bool secure = false;
    std::atomic<bool> running{false};
    SystemAddress internal;
    PeerGUID guid;

    // Owner thread.
    std::thread thread;
    // An event counter the network thread waits on beside its socket: the owner thread adds to it
    // when it queues commands.
    int wakeEvent = -1;

    // The transport and the network thread's side below are touched with this held: by the
    // network thread for each of its turns, and by the owner thread when it sends or takes in
    // datagrams itself (SendNowOrPost, ServiceNow). Taken before `lock`, never after it.
    std::mutex transport;

    // Network thread's side.
    ENetHost* host = nullptr;
    int sleepMs = 1;
    std::map<ENetPeer*, Connection> connections;
    // The owner thread sent at once since it last took in datagrams itself (ServiceNow): its next
    // sends queue for the network thread, whose turns take them out in batches. Only ServiceNow
    // clears it: were the network thread's turns to clear it too, a burst of sends would go out
    // one flush and one wake-up at a time, the owner and the network thread taking turns.
    bool ownerSent = false;
    // Owner thread: between BeginSendBurst and EndSendBurst, sends queue without waking the
    // network thread; the burst's end runs them on the owner thread.
    bool ownerBurst = false;
    // The times the owner thread took in datagrams itself, added to by ServiceNow; the network
    // thread compares it from turn to turn (ServiceNow's side under `transport`, read without).
    std::atomic<uint64_t> ownerServices{0};
    // The commands being run and their bytes, swapped with the queue's so that both keep their
    // capacity from turn to turn; a secured send's sealed bytes.
    std::vector<NetworkPeerDetail::Command> runningCommands;
    std::vector<uint8_t> runningBytes;
    std::vector<uint8_t> sealed;
    uint64_t nextOrder = 0;
    bool stopping = false;

    void Queue(NetworkPacket* packet, bool atFront = false);
    void QueueMessage(uint8_t id, const Connection& connection);
    void Post(std::function<void()> command);
    // Queues a send of a copy of the bytes; wakes the network thread unless `wake` is false (the
    // owner thread runs them itself at the end of its burst).
    void PostSend(const uint8_t* data, size_t bytes, PacketReliability reliability, const SystemAddress& target, bool broadcast,
                  bool wake = true);
    // Runs the queued commands in their order; false when there were none (transport held).
    bool RunCommands();
    // The bytes handed to the transport for the connected target, or with `broadcast` for every
    // connection but the target (transport held).
    void DoSend(const uint8_t* data, size_t bytes, PacketReliability reliability, const SystemAddress& target, bool broadcast);
    // Owner thread: a send. The first since the owner thread last took in datagrams runs at once
    // (after the commands queued before it) and goes out; later ones, and any while the network
    // thread has its turn, are queued for that thread's next turn.
    void SendNowOrPost(const uint8_t* data, size_t bytes, PacketReliability reliability, const SystemAddress& target, bool broadcast);
    // Owner thread: the end of a burst of sends. The queued commands run and go out now, unless
    // the network thread has its turn: then it is woken to run them in its next turn.
    void FlushBurst();
    // Owner thread: the datagrams that have arrived taken in now, unless the network thread has
    // its turn (then it takes them).
    void ServiceNow();
    // The transport's events handled and its outgoing commands sent, without waiting (transport
    // held).
    void Service();
    // Ends the network thread's wait at once.
    void Wake();
    unsigned IncomingConnected() const;
    void SendHandshake(ENetPeer* peer, const std::vector<uint8_t>& bytes);
    void Refuse(Connection& connection, uint8_t reason);
    void Publish(Connection& connection);
    void Unpublish(const SystemAddress& address);
    void StartTry(Connection& connection);
    void DoConnect(SystemAddress address, std::string password, int tries, int intervalMs);
    // Connection attempts whose try ran out start the next one, or fail.
    void RetryConnects();
    bool Secured();
    void OnHandshake(Connection& connection, const uint8_t* data, size_t length);
    void OnHello(Connection& connection, const uint8_t* data, size_t length, uint64_t now);
    void OnWelcome(Connection& connection, const uint8_t* data, size_t length, uint64_t now);
    void OnData(Connection& connection, ENetPacket* packet);
    void OnEvent(const ENetEvent& event);
    void UpdatePings();
    void SendRaw(const SystemAddress& target, const uint8_t* data, size_t bytes);
    // Our datagrams outside the transport; true when this one was ours.
    bool Intercept(const SystemAddress& from, const uint8_t* data, size_t length);
    void Run();
    // The network thread: receives the transport's datagrams (ours intercepted) until stopped.
    void RunThread();
    // Our datagrams are taken out of the transport's receiving on this host.
    static void InstallIntercept(ENetHost* host);
};
