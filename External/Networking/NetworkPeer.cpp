#include "External/Networking/NetworkPeer.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/PacketCipher.h"

namespace
{
// Transport channels: one per reliability class, so that an unreliable sequenced packet never waits
// behind a reliable one; the handshake has its own.
enum Channel : enet_uint8
{
    kChannelOrdered = 0,
    kChannelSequenced = 1,
    kChannelReliable = 2,
    kChannelHandshake = 3,
    kChannelCount = 4,
};

// Handshake messages on the handshake channel.
enum HandshakeCode : uint8_t
{
    kHello = 1,    // [1][version][GUID][clock][password length][password][secured][public key when secured]
    kWelcome = 2,  // [2][GUID][clock][the client's address as seen here][secured][public key when secured]
    kRefuse = 3,   // [3][reason: a NetworkMessageIdentifier]
};
const uint8_t kHandshakeVersion = 1;

// The data of a disconnection: a notice (19 on the other side), or the end of a refused handshake.
const enet_uint32 kDisconnectNotice = 0x19;
const enet_uint32 kDisconnectRefused = 0x33;

// Datagrams outside the transport start with these bytes, then a kind.
const uint8_t kRawMagic[6] = {0xFF, 0xFF, 0xFF, 0x00, 'V', 'Z'};
enum RawKind : uint8_t
{
    kRawPing = 1,      // [time 8][only when accepting 1]
    kRawPong = 2,      // [time 8][GUID 8]
    kRawWake = 3,      // from the owner thread: there are commands
};

std::once_flag g_TransportInit;

SystemAddress FromENet(const ENetAddress& address)
{
    SystemAddress result;
    result.binaryAddress = address.host;
    result.port = address.port;
    return result;
}

ENetAddress ToENet(const SystemAddress& address)
{
    ENetAddress result;
    result.host = address.binaryAddress;
    result.port = address.port;
    return result;
}

void PutU64(std::vector<uint8_t>& out, uint64_t value)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

uint64_t GetU64(const uint8_t* in)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | in[i];
    return value;
}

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
} // namespace

struct NetworkPeerState
{
    // Owner thread and network thread.
    mutable std::mutex lock;
    std::deque<std::function<void()>> commands;
    std::deque<NetworkPacket*> received;
    std::map<SystemAddress, ConnectionFacts> facts;
    std::set<SystemAddress> connecting;
    std::string incomingPassword;
    std::set<uint32_t> banned;
    unsigned maxIncoming = 0;
    unsigned timeoutMs = 10000;
    bool secure = false;
    std::atomic<bool> running{false};
    SystemAddress internal;
    PeerGUID guid;

    // Owner thread.
    std::thread thread;
    int wakeSocket = -1;

    // Network thread.
    ENetHost* host = nullptr;
    int sleepMs = 1;
    std::map<ENetPeer*, Connection> connections;
    uint64_t nextOrder = 0;
    bool stopping = false;

    void Queue(NetworkPacket* packet, bool atFront = false)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (atFront)
            received.push_front(packet);
        else
            received.push_back(packet);
    }

    void QueueMessage(uint8_t id, const Connection& connection)
    {
        auto* packet = new NetworkPacket;
        packet->systemAddress = connection.address;
        packet->guid = connection.guid;
        packet->length = 1;
        packet->bitSize = 8;
        packet->data = new uint8_t[1]{id};
        Queue(packet);
    }

    void Post(std::function<void()> command)
    {
        bool first;
        {
            std::lock_guard<std::mutex> guard(lock);
            first = commands.empty();
            commands.push_back(std::move(command));
        }
        // A queue that held commands already has its wake-up on the way.
        if (first)
            Wake();
    }

    // A datagram to our own socket ends the network thread's wait at once.
    void Wake()
    {
        if (wakeSocket < 0 || !internal.IsAssigned())
            return;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = internal.binaryAddress;
        to.sin_port = htons(internal.port);
        uint8_t datagram[7];
        std::memcpy(datagram, kRawMagic, 6);
        datagram[6] = kRawWake;
        sendto(wakeSocket, datagram, sizeof(datagram), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&to), sizeof(to));
    }

    unsigned IncomingConnected() const
    {
        unsigned count = 0;
        for (const auto& entry : connections)
            if (entry.second.incoming && entry.second.stage == Connection::kConnected)
                ++count;
        return count;
    }

    void SendHandshake(ENetPeer* peer, const std::vector<uint8_t>& bytes)
    {
        enet_peer_send(peer, kChannelHandshake, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    }

    void Refuse(Connection& connection, uint8_t reason)
    {
        SendHandshake(connection.peer, {kRefuse, reason});
        connection.stage = Connection::kClosing;
        enet_peer_disconnect_later(connection.peer, kDisconnectRefused);
    }

    void Publish(Connection& connection)
    {
        connection.order = nextOrder++;
        std::lock_guard<std::mutex> guard(lock);
        ConnectionFacts& entry = facts[connection.address];
        entry = ConnectionFacts{};
        entry.guid = connection.guid;
        entry.order = connection.order;
        entry.seenAs = connection.seenAs;
        connecting.erase(connection.address);
    }

    void Unpublish(const SystemAddress& address)
    {
        std::lock_guard<std::mutex> guard(lock);
        facts.erase(address);
        connecting.erase(address);
    }

    void StartTry(Connection& connection)
    {
        ENetAddress to = ToENet(connection.address);
        connection.peer = enet_host_connect(host, &to, kChannelCount, 0);
        connection.tryStart = NetworkClock::GetTimeMs();
        --connection.triesLeft;
        if (connection.peer != nullptr)
        {
            // The transport's own give-up comes after ours.
            enet_peer_timeout(connection.peer, 0, unsigned(connection.intervalMs) * 4, unsigned(connection.intervalMs) * 4);
        }
    }

    void DoConnect(SystemAddress address, std::string password, int tries, int intervalMs)
    {
        Connection connection;
        connection.address = address;
        connection.password = std::move(password);
        connection.triesLeft = std::max(tries, 1);
        connection.intervalMs = std::max(intervalMs, 1);
        StartTry(connection);
        if (connection.peer == nullptr)
        {
            QueueMessage(kIDConnectionAttemptFailed, connection);
            Unpublish(address);
            return;
        }
        connections[connection.peer] = connection;
    }

    // Connection attempts whose try ran out start the next one, or fail.
    void RetryConnects()
    {
        const uint64_t now = NetworkClock::GetTimeMs();
        std::vector<ENetPeer*> due;
        for (auto& entry : connections)
            if (!entry.second.incoming && entry.second.stage == Connection::kConnecting && now - entry.second.tryStart >= uint64_t(entry.second.intervalMs))
                due.push_back(entry.first);
        for (ENetPeer* peer : due)
        {
            Connection connection = connections[peer];
            connections.erase(peer);
            enet_peer_reset(peer);
            if (connection.triesLeft <= 0)
            {
                QueueMessage(kIDConnectionAttemptFailed, connection);
                Unpublish(connection.address);
                continue;
            }
            StartTry(connection);
            if (connection.peer == nullptr)
            {
                QueueMessage(kIDConnectionAttemptFailed, connection);
                Unpublish(connection.address);
                continue;
            }
            connections[connection.peer] = connection;
        }
    }

    void OnHandshake(Connection& connection, const uint8_t* data, size_t length)
    {
        const uint64_t now = NetworkClock::GetTimeMs();
        if (length < 1)
            return;
        if (data[0] == kHello && connection.incoming && connection.stage == Connection::kHandshaking)
        {
            if (length < 19 || data[1] != kHandshakeVersion || length < size_t(19 + data[18]))
            {
                connection.stage = Connection::kClosing;
                enet_peer_disconnect_now(connection.peer, kDisconnectRefused);
                connections.erase(connection.peer);
                return;
            }
            connection.guid.g = GetU64(data + 2);
            connection.clockOffset = int64_t(GetU64(data + 10)) - int64_t(now);
            const std::string password(reinterpret_cast<const char*>(data + 19), data[18]);
            const size_t keyAt = size_t(19 + data[18]);
            const bool peerSecured = length > keyAt && data[keyAt] != 0;
            bool secured;
            {
                std::lock_guard<std::mutex> guard(lock);
                secured = secure;
            }
            // A secured peer and an unsecured one refuse each other.
            if (peerSecured != secured || (secured && (length < keyAt + 33 || !PacketCipher::MakeKeyPair(connection.publicKey, connection.privateKey))))
            {
                Refuse(connection, kIDConnectionAttemptFailed);
                return;
            }
            if (secured)
            {
                PacketCipher::Key peerPublic;
                std::memcpy(peerPublic.data(), data + keyAt + 1, peerPublic.size());
                if (!connection.cipher.Agree(connection.privateKey, peerPublic, false))
                {
                    Refuse(connection, kIDConnectionAttemptFailed);
                    return;
                }
            }
            std::string expected;
            bool banned;
            {
                std::lock_guard<std::mutex> guard(lock);
                expected = incomingPassword;
                banned = this->banned.count(connection.address.binaryAddress) != 0;
            }
            bool duplicate = false;
            for (const auto& other : connections)
                if (&other.second != &connection && other.second.stage == Connection::kConnected && other.second.guid == connection.guid)
                    duplicate = true;
            unsigned maximum;
            {
                std::lock_guard<std::mutex> guard(lock);
                maximum = maxIncoming;
            }
            if (banned)
                Refuse(connection, kIDConnectionBanned);
            else if (password != expected)
                Refuse(connection, kIDInvalidPassword);
            else if (duplicate)
                Refuse(connection, kIDAlreadyConnected);
            else if (IncomingConnected() >= maximum)
                Refuse(connection, kIDNoFreeIncomingConnections);
            else
            {
                std::vector<uint8_t> welcome{kWelcome};
                PutU64(welcome, guid.g);
                PutU64(welcome, now);
                const uint8_t* address = reinterpret_cast<const uint8_t*>(&connection.address.binaryAddress);
                welcome.insert(welcome.end(), address, address + 4);
                welcome.push_back(uint8_t(connection.address.port >> 8));
                welcome.push_back(uint8_t(connection.address.port));
                welcome.push_back(connection.cipher.IsReady() ? 1 : 0);
                if (connection.cipher.IsReady())
                    welcome.insert(welcome.end(), connection.publicKey.begin(), connection.publicKey.end());
                SendHandshake(connection.peer, welcome);
                connection.stage = Connection::kConnected;
                connection.seenAs = internal;
                enet_peer_timeout(connection.peer, 0, timeoutMs, timeoutMs);
                Publish(connection);
                QueueMessage(kIDNewIncomingConnection, connection);
            }
            return;
        }
        if (data[0] == kWelcome && !connection.incoming && connection.stage == Connection::kHandshaking && length >= 23)
        {
            bool secured;
            {
                std::lock_guard<std::mutex> guard(lock);
                secured = secure;
            }
            const bool peerSecured = length > 23 && data[23] != 0;
            bool agreed = peerSecured == secured;
            if (agreed && secured)
            {
                PacketCipher::Key peerPublic;
                agreed = length >= 24 + peerPublic.size();
                if (agreed)
                {
                    std::memcpy(peerPublic.data(), data + 24, peerPublic.size());
                    agreed = connection.cipher.Agree(connection.privateKey, peerPublic, true);
                }
            }
            if (!agreed)
            {
                QueueMessage(kIDConnectionAttemptFailed, connection);
                connection.stage = Connection::kClosing;
                Unpublish(connection.address);
                enet_peer_disconnect_later(connection.peer, kDisconnectRefused);
                return;
            }
            connection.guid.g = GetU64(data + 1);
            connection.clockOffset = int64_t(GetU64(data + 9)) - int64_t(now);
            std::memcpy(&connection.seenAs.binaryAddress, data + 17, 4);
            connection.seenAs.port = uint16_t((data[21] << 8) | data[22]);
            connection.stage = Connection::kConnected;
            enet_peer_timeout(connection.peer, 0, timeoutMs, timeoutMs);
            Publish(connection);
            QueueMessage(kIDConnectionRequestAccepted, connection);
            return;
        }
        if (data[0] == kRefuse && !connection.incoming && connection.stage == Connection::kHandshaking && length >= 2)
        {
            const uint8_t reason = data[1];
            if (reason == kIDAlreadyConnected || reason == kIDNoFreeIncomingConnections || reason == kIDConnectionBanned ||
                reason == kIDInvalidPassword)
                QueueMessage(reason, connection);
            else
                QueueMessage(kIDConnectionAttemptFailed, connection);
            connection.stage = Connection::kClosing;
            Unpublish(connection.address);
        }
    }

    void OnData(Connection& connection, ENetPacket* packet)
    {
        if (connection.stage != Connection::kConnected || packet->dataLength == 0)
            return;
        const uint8_t* data = packet->data;
        size_t length = packet->dataLength;
        std::vector<uint8_t> opened;
        if (connection.cipher.IsReady())
        {
            if (!connection.cipher.Open(data, length, opened) || opened.empty())
            {
                QueueMessage(kIDModifiedPacket, connection);
                return;
            }
            data = opened.data();
            length = opened.size();
        }
        auto* out = new NetworkPacket;
        out->systemAddress = connection.address;
        out->guid = connection.guid;
        out->length = uint32_t(length);
        out->bitSize = out->length * 8;
        out->data = new uint8_t[length];
        std::memcpy(out->data, data, length);
        // The sender's time on this peer's clock.
        if (out->length >= 9 && out->data[0] == kIDTimestamp)
        {
            const uint64_t local = GetU64(out->data + 1) - uint64_t(connection.clockOffset);
            for (int i = 0; i < 8; ++i)
                out->data[1 + i] = uint8_t(local >> (56 - 8 * i));
        }
        Queue(out);
    }

    void OnEvent(const ENetEvent& event)
    {
        auto found = connections.find(event.peer);
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
        {
            if (found == connections.end())
            {
                Connection connection;
                connection.peer = event.peer;
                connection.address = FromENet(event.peer->address);
                connection.incoming = true;
                connection.stage = Connection::kHandshaking;
                connections[event.peer] = connection;
                enet_peer_timeout(event.peer, 0, timeoutMs, timeoutMs);
                return;
            }
            Connection& connection = found->second;
            connection.stage = Connection::kHandshaking;
            std::vector<uint8_t> hello{kHello, kHandshakeVersion};
            PutU64(hello, guid.g);
            PutU64(hello, NetworkClock::GetTimeMs());
            const size_t length = std::min<size_t>(connection.password.size(), 255);
            hello.push_back(uint8_t(length));
            hello.insert(hello.end(), connection.password.begin(), connection.password.begin() + length);
            bool secured;
            {
                std::lock_guard<std::mutex> guard(lock);
                secured = secure;
            }
            if (secured && !PacketCipher::MakeKeyPair(connection.publicKey, connection.privateKey))
                secured = false;
            hello.push_back(secured ? 1 : 0);
            if (secured)
                hello.insert(hello.end(), connection.publicKey.begin(), connection.publicKey.end());
            SendHandshake(event.peer, hello);
            return;
        }
        case ENET_EVENT_TYPE_RECEIVE:
            if (found != connections.end())
            {
                if (event.channelID == kChannelHandshake)
                    OnHandshake(found->second, event.packet->data, event.packet->dataLength);
                else
                    OnData(found->second, event.packet);
            }
            enet_packet_destroy(event.packet);
            return;
        case ENET_EVENT_TYPE_DISCONNECT:
        {
            if (found == connections.end())
                return;
            Connection connection = found->second;
            connections.erase(found);
            if (connection.stage == Connection::kConnected)
            {
                Unpublish(connection.address);
                if (!stopping)
                    QueueMessage(event.data == kDisconnectNotice ? kIDDisconnectionNotification : kIDConnectionLost, connection);
            }
            else if (!connection.incoming && connection.stage == Connection::kHandshaking)
            {
                Unpublish(connection.address);
                QueueMessage(kIDConnectionAttemptFailed, connection);
            }
            else if (!connection.incoming && connection.stage == Connection::kConnecting)
            {
                // The transport gave up on this try: the next one starts at its time.
                connection.peer = nullptr;
                connection.tryStart = 0;
                if (connection.triesLeft <= 0)
                {
                    Unpublish(connection.address);
                    QueueMessage(kIDConnectionAttemptFailed, connection);
                }
                else
                {
                    StartTry(connection);
                    if (connection.peer != nullptr)
                        connections[connection.peer] = connection;
                }
            }
            return;
        }
        default:
            return;
        }
    }

    void UpdatePings()
    {
        std::lock_guard<std::mutex> guard(lock);
        for (auto& entry : connections)
        {
            if (entry.second.stage != Connection::kConnected)
                continue;
            auto facts = this->facts.find(entry.second.address);
            if (facts == this->facts.end())
                continue;
            const int last = int(entry.first->lastRoundTripTime);
            // A new measure arrives with each acknowledged ping; count it once.
            if (facts->second.pingCount == 0 || last != facts->second.lastPing)
            {
                facts->second.pingSum += uint64_t(last);
                ++facts->second.pingCount;
                facts->second.lastPing = last;
                facts->second.averagePing = int(facts->second.pingSum / facts->second.pingCount);
            }
        }
    }

    void SendRaw(const SystemAddress& target, const uint8_t* data, size_t bytes)
    {
        ENetAddress to = ToENet(target);
        ENetBuffer buffer;
        buffer.data = const_cast<uint8_t*>(data);
        buffer.dataLength = bytes;
        enet_socket_send(host->socket, &to, &buffer, 1);
    }

    // Our datagrams outside the transport; true when this one was ours.
    bool Intercept(const SystemAddress& from, const uint8_t* data, size_t length)
    {
        if (length < 7 || std::memcmp(data, kRawMagic, 6) != 0)
            return false;
        if (data[6] == kRawPing && length >= 16)
        {
            unsigned maximum;
            {
                std::lock_guard<std::mutex> guard(lock);
                maximum = maxIncoming;
            }
            if (data[15] != 0 && IncomingConnected() >= maximum)
                return true;
            std::vector<uint8_t> pong(kRawMagic, kRawMagic + 6);
            pong.push_back(kRawPong);
            pong.insert(pong.end(), data + 7, data + 15);
            PutU64(pong, guid.g);
            SendRaw(from, pong.data(), pong.size());
        }
        else if (data[6] == kRawPong && length >= 23)
        {
            auto* packet = new NetworkPacket;
            packet->systemAddress = from;
            packet->guid.g = GetU64(data + 15);
            packet->length = 17;
            packet->bitSize = 17 * 8;
            packet->data = new uint8_t[17];
            packet->data[0] = kIDUnconnectedPong;
            std::memcpy(packet->data + 1, data + 7, 16);
            Queue(packet);
        }
        return true;
    }

    void Run()
    {
        while (true)
        {
            std::deque<std::function<void()>> pending;
            {
                std::lock_guard<std::mutex> guard(lock);
                pending.swap(commands);
            }
            for (auto& command : pending)
                command();
            if (stopping)
                break;
            // What the commands queued goes out together.
            if (!pending.empty())
                enet_host_flush(host);
            RetryConnects();
            ENetEvent event;
            while (enet_host_service(host, &event, 0) > 0)
                OnEvent(event);
            UpdatePings();
            // The transport's own wait ends only at its time-out; this one ends with the first
            // datagram, a wake-up from the owner thread too.
            pollfd readable{host->socket, POLLIN, 0};
            poll(&readable, 1, sleepMs);
        }
    }
};

namespace
{
thread_local NetworkPeerState* t_Peer = nullptr;

int ENET_CALLBACK InterceptDatagram(ENetHost* host, ENetEvent*)
{
    if (t_Peer == nullptr)
        return 0;
    return t_Peer->Intercept(FromENet(host->receivedAddress), host->receivedData, host->receivedDataLength) ? 1 : 0;
}
} // namespace

NetworkPeer::NetworkPeer() : m_State(new NetworkPeerState)
{
    std::random_device device;
    m_State->guid.g = (uint64_t(device()) << 32) ^ device();
    if (!m_State->guid.IsAssigned())
        m_State->guid.g = 1;
}

NetworkPeer::~NetworkPeer()
{
    Shutdown(0);
}

bool NetworkPeer::Startup(unsigned maxConnections, int threadSleepMs, uint16_t port, const char* bindAddress)
{
    NetworkPeerState& state = *m_State;
    if (state.running)
        return false;
    std::call_once(g_TransportInit, [] { enet_initialize(); });
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (bindAddress != nullptr && bindAddress[0] != 0)
    {
        SystemAddress parsed;
        if (!parsed.SetHost(bindAddress, port))
            return false;
        address.host = parsed.binaryAddress;
    }
    ENetHost* host = enet_host_create(&address, std::max(maxConnections, 1u), kChannelCount, 0, 0);
    if (host == nullptr)
        return false;
    host->intercept = &InterceptDatagram;
    state.host = host;
    state.sleepMs = std::max(threadSleepMs, 0);
    state.stopping = false;
    state.connections.clear();
    state.internal.binaryAddress = host->address.host == ENET_HOST_ANY ? htonl(INADDR_LOOPBACK) : host->address.host;
    state.internal.port = host->address.port;
    state.wakeSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    state.running = true;
    state.thread = std::thread([&state] {
        t_Peer = &state;
        state.Run();
        t_Peer = nullptr;
    });
    return true;
}

void NetworkPeer::Shutdown(unsigned blockMs)
{
    NetworkPeerState& state = *m_State;
    if (!state.running)
        return;
    state.Post([&state, blockMs] {
        for (auto& entry : state.connections)
        {
            if (entry.second.stage == Connection::kConnected || entry.second.stage == Connection::kHandshaking)
                enet_peer_disconnect(entry.first, kDisconnectNotice);
        }
        enet_host_flush(state.host);
        const auto closing = [&state] {
            for (auto& entry : state.connections)
                if (entry.first->state != ENET_PEER_STATE_DISCONNECTED && entry.first->state != ENET_PEER_STATE_ZOMBIE)
                    return true;
            return false;
        };
        const uint64_t start = NetworkClock::GetTimeMs();
        ENetEvent event;
        while (closing() && NetworkClock::GetTimeMs() - start < blockMs)
        {
            if (enet_host_service(state.host, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        }
        for (auto& entry : state.connections)
            enet_peer_disconnect_now(entry.first, kDisconnectNotice);
        enet_host_flush(state.host);
        state.stopping = true;
    });
    state.thread.join();
    enet_host_destroy(state.host);
    state.host = nullptr;
    state.connections.clear();
    if (state.wakeSocket >= 0)
        close(state.wakeSocket);
    state.wakeSocket = -1;
    std::lock_guard<std::mutex> guard(state.lock);
    for (NetworkPacket* packet : state.received)
    {
        delete[] packet->data;
        delete packet;
    }
    state.received.clear();
    state.commands.clear();
    state.facts.clear();
    state.connecting.clear();
    state.internal = kUnassignedSystemAddress;
    state.running = false;
}

bool NetworkPeer::IsActive() const
{
    return m_State->running;
}

bool NetworkPeer::Connect(const char* host, uint16_t port, const char* password, int passwordLength, int tries, int intervalMs)
{
    NetworkPeerState& state = *m_State;
    SystemAddress address;
    if (!state.running || !address.SetHost(host, port) || port == 0)
        return false;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.connecting.count(address) != 0)
            return false;
        if (state.facts.count(address) != 0)
        {
            // Connected already: the answer is queued as a refusal would be.
            auto* packet = new NetworkPacket;
            packet->systemAddress = address;
            packet->guid = state.facts[address].guid;
            packet->length = 1;
            packet->bitSize = 8;
            packet->data = new uint8_t[1]{kIDAlreadyConnected};
            state.received.push_back(packet);
            return true;
        }
        state.connecting.insert(address);
    }
    std::string secret = password != nullptr && passwordLength > 0 ? std::string(password, size_t(passwordLength)) : std::string();
    state.Post([&state, address, secret, tries, intervalMs] { state.DoConnect(address, secret, tries, intervalMs); });
    return true;
}

void NetworkPeer::CloseConnection(const SystemAddress& target, bool notify)
{
    NetworkPeerState& state = *m_State;
    if (!state.running)
        return;
    state.Post([&state, target, notify] {
        for (auto& entry : state.connections)
        {
            if (entry.second.address != target)
                continue;
            entry.second.stage = Connection::kClosing;
            if (notify)
                enet_peer_disconnect_later(entry.first, kDisconnectNotice);
            else
                enet_peer_reset(entry.first);
            state.Unpublish(target);
            if (!notify)
            {
                state.connections.erase(entry.first);
            }
            return;
        }
    });
}

bool NetworkPeer::Send(const uint8_t* data, size_t bytes, PacketPriority priority, PacketReliability reliability, int orderingChannel,
                       const SystemAddress& target, bool broadcast)
{
    NetworkPeerState& state = *m_State;
    if (!state.running || bytes == 0)
        return false;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (!broadcast && state.facts.count(target) == 0)
            return false;
        if (broadcast && state.facts.empty())
            return false;
    }
    std::vector<uint8_t> copy(data, data + bytes);
    state.Post([&state, copy = std::move(copy), reliability, target, broadcast] {
        enet_uint8 channel = kChannelOrdered;
        enet_uint32 flags = ENET_PACKET_FLAG_RELIABLE;
        if (reliability == kUnreliable)
        {
            channel = kChannelSequenced;
            flags = ENET_PACKET_FLAG_UNSEQUENCED;
        }
        else if (reliability == kUnreliableSequenced)
        {
            channel = kChannelSequenced;
            flags = 0;
        }
        else if (reliability == kReliable)
            channel = kChannelReliable;
        for (auto& entry : state.connections)
        {
            if (entry.second.stage != Connection::kConnected)
                continue;
            if (broadcast ? entry.second.address == target : entry.second.address != target)
                continue;
            if (entry.second.cipher.IsReady())
            {
                std::vector<uint8_t> sealed;
                if (entry.second.cipher.Seal(copy.data(), copy.size(), sealed))
                    enet_peer_send(entry.first, channel, enet_packet_create(sealed.data(), sealed.size(), flags));
                continue;
            }
            enet_peer_send(entry.first, channel, enet_packet_create(copy.data(), copy.size(), flags));
        }
    });
    return true;
}

bool NetworkPeer::Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, int orderingChannel,
                       const SystemAddress& target, bool broadcast)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel, target, broadcast);
}

NetworkPacket* NetworkPeer::Receive()
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (m_State->received.empty())
        return nullptr;
    NetworkPacket* packet = m_State->received.front();
    m_State->received.pop_front();
    return packet;
}

void NetworkPeer::DeallocatePacket(NetworkPacket* packet)
{
    if (packet == nullptr)
        return;
    delete[] packet->data;
    delete packet;
}

void NetworkPeer::PushBackPacket(const uint8_t* data, size_t bytes, const SystemAddress& sender, bool atFront)
{
    auto* packet = new NetworkPacket;
    packet->systemAddress = sender;
    packet->guid = GetGuidFromSystemAddress(sender);
    packet->length = uint32_t(bytes);
    packet->bitSize = uint32_t(bytes * 8);
    packet->data = new uint8_t[bytes > 0 ? bytes : 1];
    if (bytes > 0)
        std::memcpy(packet->data, data, bytes);
    m_State->Queue(packet, atFront);
}

void NetworkPeer::SetMaximumIncomingConnections(unsigned count)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->maxIncoming = count;
}

unsigned NetworkPeer::GetMaximumIncomingConnections() const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    return m_State->maxIncoming;
}

void NetworkPeer::SetIncomingPassword(const char* password, int length)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->incomingPassword = password != nullptr && length > 0 ? std::string(password, size_t(std::min(length, 255))) : std::string();
}

std::string NetworkPeer::GetIncomingPassword() const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    return m_State->incomingPassword;
}

void NetworkPeer::SetTimeoutTime(unsigned ms)
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->timeoutMs = std::max(ms, 1u);
}

bool NetworkPeer::InitializeSecurity()
{
    if (m_State->running)
        return false;
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->secure = true;
    return true;
}

void NetworkPeer::DisableSecurity()
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->secure = false;
}

bool NetworkPeer::IsSecure() const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    return m_State->secure;
}

void NetworkPeer::AddToBanList(const char* ip)
{
    SystemAddress address;
    if (!address.SetHost(ip, 0))
        return;
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->banned.insert(address.binaryAddress);
}

bool NetworkPeer::Ping(const char* host, uint16_t port, bool onlyReplyOnAcceptingConnections)
{
    NetworkPeerState& state = *m_State;
    SystemAddress address;
    if (!state.running || !address.SetHost(host, port))
        return false;
    std::vector<uint8_t> ping(kRawMagic, kRawMagic + 6);
    ping.push_back(kRawPing);
    PutU64(ping, NetworkClock::GetTimeMs());
    ping.push_back(onlyReplyOnAcceptingConnections ? 1 : 0);
    state.Post([&state, address, ping] { state.SendRaw(address, ping.data(), ping.size()); });
    return true;
}

bool NetworkPeer::SendRawDatagram(const SystemAddress& target, const uint8_t* data, size_t bytes)
{
    NetworkPeerState& state = *m_State;
    if (!state.running || bytes == 0)
        return false;
    std::vector<uint8_t> copy(data, data + bytes);
    state.Post([&state, target, copy] { state.SendRaw(target, copy.data(), copy.size()); });
    return true;
}

int NetworkPeer::GetLastPing(const SystemAddress& target) const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    auto found = m_State->facts.find(target);
    return found != m_State->facts.end() ? found->second.lastPing : -1;
}

int NetworkPeer::GetAveragePing(const SystemAddress& target) const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    auto found = m_State->facts.find(target);
    return found != m_State->facts.end() ? found->second.averagePing : -1;
}

PeerGUID NetworkPeer::GetMyGUID() const
{
    return m_State->guid;
}

SystemAddress NetworkPeer::GetInternalID() const
{
    return m_State->running ? m_State->internal : kUnassignedSystemAddress;
}

SystemAddress NetworkPeer::GetExternalID(const SystemAddress& target) const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    auto found = m_State->facts.find(target);
    return found != m_State->facts.end() ? found->second.seenAs : kUnassignedSystemAddress;
}

PeerGUID NetworkPeer::GetGuidFromSystemAddress(const SystemAddress& address) const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    auto found = m_State->facts.find(address);
    return found != m_State->facts.end() ? found->second.guid : kUnassignedPeerGUID;
}

SystemAddress NetworkPeer::GetSystemAddressFromGuid(const PeerGUID& guid) const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    for (const auto& entry : m_State->facts)
        if (entry.second.guid == guid)
            return entry.first;
    return kUnassignedSystemAddress;
}

bool NetworkPeer::IsConnected(const SystemAddress& address) const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    return m_State->facts.count(address) != 0;
}

unsigned NetworkPeer::NumberOfConnections() const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    return unsigned(m_State->facts.size());
}

std::vector<SystemAddress> NetworkPeer::GetConnectionList() const
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    std::vector<std::pair<uint64_t, SystemAddress>> ordered;
    for (const auto& entry : m_State->facts)
        ordered.emplace_back(entry.second.order, entry.first);
    std::sort(ordered.begin(), ordered.end());
    std::vector<SystemAddress> result;
    for (const auto& entry : ordered)
        result.push_back(entry.second);
    return result;
}
