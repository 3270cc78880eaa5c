/*
 * Runs one peer on top of ENet: commands queued by the owner thread become sends and connection
 * attempts, and transport events become packets in the receive queue. A turn runs the queued
 * commands, flushes, starts overdue connection attempts anew, handles events and refreshes ping
 * figures; the owner thread can do parts of that itself when it gets `transport` without waiting.
 * A connection goes from transport link to hello and welcome, and carries data only once it is
 * kConnected. What the owner may read is copied into `facts` under `lock`, which is held briefly
 * and never around a transport call.
 */
#include "External/Networking/NetworkPeerState.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "External/Networking/NetworkClock.h"
#include "External/Networking/PeerHandshake.h"

using namespace NetworkPeerDetail;

namespace NetworkPeerDetail
{
// Host and port are copied as they stand, without a byte-order change, so ToENet gives back the
// same address.
SystemAddress FromENet(const ENetAddress& address)
{
    SystemAddress result;
    result.binaryAddress = address.host;
    result.port = address.port;
    return result;
}

NetworkPacket* NewPacket(size_t bytes)
{
    // An empty packet still gets one byte of storage, so `data` points inside the block; `length`
    // stays 0.
    const size_t stored = bytes > 0 ? bytes : 1;
    void* block = ::operator new(sizeof(NetworkPacket) + stored);
    auto* packet = new (block) NetworkPacket;
    packet->length = uint32_t(bytes);
    packet->bitSize = uint32_t(bytes * 8);
    packet->data = static_cast<uint8_t*>(block) + sizeof(NetworkPacket);
    return packet;
}

void FreePacket(NetworkPacket* packet)
{
    if (packet == nullptr)
        return;
    // The object was built by placement new in a raw block, so its destructor is called by hand
    // before the block is released. `data` points into that same block and must not be freed by
    // itself.
    packet->~NetworkPacket();
    ::operator delete(static_cast<void*>(packet));
}

ENetAddress ToENet(const SystemAddress& address)
{
    ENetAddress result;
    result.host = address.binaryAddress;
    result.port = address.port;
    return result;
}
} // namespace NetworkPeerDetail

// Takes over the packet. The count is stored before the lock is released, so it matches the deque
// whenever the lock is free.
void NetworkPeerState::Queue(NetworkPacket* packet, bool atFront)
{
    std::lock_guard<std::mutex> guard(lock);
    if (atFront)
        received.push_front(packet);
    else
        received.push_back(packet);
    receivedCount.store(received.size(), std::memory_order_release);
}

// Builds a packet of one byte, the id, that carries the connection's address and GUID. It takes
// `lock` through Queue, so a caller must not hold it.
void NetworkPeerState::QueueMessage(uint8_t id, const Connection& connection)
{
    NetworkPacket* packet = NewPacket(1);
    packet->systemAddress = connection.address;
    packet->guid = connection.guid;
    packet->data[0] = id;
    Queue(packet);
}

// The call must not be empty: RunCommands takes a command without a call for a send. Wake comes
// after the lock is released, so the woken thread does not run into it.
void NetworkPeerState::Post(std::function<void()> command)
{
    bool first;
    {
        std::lock_guard<std::mutex> guard(lock);
        first = commands.empty();
        commands.emplace_back().call = std::move(command);
    }
    // A queue that held commands already has its wake-up on the way.
    if (first)
        Wake();
}

// With `wake` false the commands have no wake-up of their own, and later posts see a queue that
// isn't empty and send none either. FlushBurst has to follow, or they wait for the network
// thread's next turn.
void NetworkPeerState::PostSend(const uint8_t* data, size_t bytes, PacketReliability reliability, const SystemAddress& target, bool broadcast,
                                bool wake)
{
    bool first;
    {
        std::lock_guard<std::mutex> guard(lock);
        first = commands.empty();
        Command& command = commands.emplace_back();
        // An offset and not a pointer, since the buffer may move as it grows. If 10 bytes are
        // queued already, a send of 4 bytes gets offset 10 and fills bytes 10 to 13.
        command.offset = commandBytes.size();
        command.bytes = bytes;
        command.reliability = reliability;
        command.target = target;
        command.broadcast = broadcast;
        commandBytes.insert(commandBytes.end(), data, data + bytes);
    }
    if (first && wake)
        Wake();
}

void NetworkPeerState::DoSend(const uint8_t* data, size_t bytes, PacketReliability reliability, const SystemAddress& target, bool broadcast)
{
    // A reliability not named below goes out reliable on the ordered channel. kUnreliable shares a
    // channel with the sequenced class, but its flag takes it out of the ordering there.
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
    for (auto& entry : connections)
    {
        if (entry.second.stage != Connection::kConnected)
            continue;
        // `target` changes its sense: with `broadcast` it is the one connection left out,
        // otherwise the one connection served.
        if (broadcast ? entry.second.address == target : entry.second.address != target)
            continue;
        if (entry.second.cipher.IsReady())
        {
            // Sealed anew for each connection, as each has its own cipher. If sealing fails, that
            // connection gets nothing; the bytes are never sent in the clear instead.
            if (entry.second.cipher.Seal(data, bytes, sealed))
                enet_peer_send(entry.first, channel, enet_packet_create(sealed.data(), sealed.size(), flags));
            continue;
        }
        // ENet copies the bytes into the packet, so the caller's buffer can be reused as soon as
        // DoSend returns.
        enet_peer_send(entry.first, channel, enet_packet_create(data, bytes, flags));
    }
}

void NetworkPeerState::Wake()
{
    // Without an event descriptor there is nothing to signal, and the network thread sees the
    // commands when its wait times out.
    if (wakeEvent < 0)
        return;
    const uint64_t one = 1;
    ssize_t written = write(wakeEvent, &one, sizeof(one));
    (void)written; // a full counter has its wake-up pending already
}

// Connections still in their handshake do not count, so OnHello can compare the result with the
// maximum before admitting one: with a maximum of 8 and 7 connected the next is admitted, with 8
// it is refused. A maximum of 0 refuses all.
unsigned NetworkPeerState::IncomingConnected() const
{
    unsigned count = 0;
    for (const auto& entry : connections)
        if (entry.second.incoming && entry.second.stage == Connection::kConnected)
            ++count;
    return count;
}

void NetworkPeerState::SendHandshake(ENetPeer* peer, const std::vector<uint8_t>& bytes)
{
    enet_peer_send(peer, kChannelHandshake, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
}

// The reason is queued before the disconnection, and the "later" form lets queued packets go out
// first; an immediate disconnect could lose the reason. The entry stays in `connections` as
// kClosing until the disconnect event removes it without a message.
void NetworkPeerState::Refuse(Connection& connection, uint8_t reason)
{
    SendHandshake(connection.peer, PeerHandshake::WriteRefuse(reason));
    connection.stage = Connection::kClosing;
    enet_peer_disconnect_later(connection.peer, kDisconnectRefused);
}

// Moves the address from `connecting` to `facts` under one lock, so the owner never finds it in
// both or in neither. Callers do this before queueing their message, so an owner that takes the
// message can already look the connection up.
void NetworkPeerState::Publish(Connection& connection)
{
    connection.order = nextOrder++;
    std::lock_guard<std::mutex> guard(lock);
    ConnectionFacts& entry = facts[connection.address];
    // An entry left from an earlier connection at this address would otherwise pass on its ping
    // sums.
    entry = ConnectionFacts{};
    entry.guid = connection.guid;
    entry.order = connection.order;
    entry.seenAs = connection.seenAs;
    connecting.erase(connection.address);
}

// Serves both a failed attempt and an ended connection: erasing an address that is absent from
// either container does nothing.
void NetworkPeerState::Unpublish(const SystemAddress& address)
{
    std::lock_guard<std::mutex> guard(lock);
    facts.erase(address);
    connecting.erase(address);
}

// Uses up one try even when ENet has no free peer and returns null. The caller must test `peer`
// and file the connection under the new pointer, since that is the map's key.
void NetworkPeerState::StartTry(Connection& connection)
{
    ENetAddress to = ToENet(connection.address);
    connection.peer = enet_host_connect(host, &to, kChannelCount, 0);
    connection.tryStart = NetworkClock::GetTimeMs();
    --connection.triesLeft;
    // With an interval of 500 ms the transport is given 2000 ms, so RetryConnects normally ends
    // the try first.
    if (connection.peer != nullptr)
    {
        // The transport's own give-up comes after ours.
        enet_peer_timeout(connection.peer, 0, unsigned(connection.intervalMs) * 4, unsigned(connection.intervalMs) * 4);
    }
}

void NetworkPeerState::DoConnect(SystemAddress address, std::string password, int tries, int intervalMs)
{
    Connection connection;
    connection.address = address;
    connection.password = std::move(password);
    // At least one try and at least 1 ms between tries, whatever the caller passed.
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

// With 3 tries, DoConnect's first leaves triesLeft at 2 and two rounds here bring it to 0; the
// round after that reports the failure, about three intervals after the start.
void NetworkPeerState::RetryConnects()
{
    const uint64_t now = NetworkClock::GetTimeMs();
    // Collected first, because the loop below erases and inserts entries and would disturb a walk
    // over the map.
    std::vector<ENetPeer*> due;
    for (auto& entry : connections)
        if (!entry.second.incoming && entry.second.stage == Connection::kConnecting && now - entry.second.tryStart >= uint64_t(entry.second.intervalMs))
            due.push_back(entry.first);
    for (ENetPeer* peer : due)
    {
        // A copy, since the erase destroys the entry. The erase must also come before the new try:
        // ENet may hand out the same peer slot again, and the new entry would then have the old
        // key.
        Connection connection = connections[peer];
        connections.erase(peer);
        // A reset frees the slot without a disconnect event, so OnEvent does not count this try a
        // second time.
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

// Takes `lock`, which is not recursive, so it must not be called with the lock held.
bool NetworkPeerState::Secured()
{
    std::lock_guard<std::mutex> guard(lock);
    return secure;
}

void NetworkPeerState::OnHandshake(Connection& connection, const uint8_t* data, size_t length)
{
    const uint64_t now = NetworkClock::GetTimeMs();
    if (length < 1)
        return;
    // Each message counts only on the side and in the stage that waits for it. A second hello on a
    // connected peer, or a welcome sent to the accepting side, is ignored.
    if (data[0] == PeerHandshake::kHello && connection.incoming && connection.stage == Connection::kHandshaking)
        OnHello(connection, data, length, now);
    else if (data[0] == PeerHandshake::kWelcome && !connection.incoming && connection.stage == Connection::kHandshaking)
        OnWelcome(connection, data, length, now);
    else if (data[0] == PeerHandshake::kRefuse && !connection.incoming && connection.stage == Connection::kHandshaking)
    {
        uint8_t reason = 0;
        PeerHandshake::ReadRefuse(data, length, reason);
        // Only these four reasons reach the owner as they are. Any other byte becomes a plain
        // failed attempt, so the remote side cannot put an arbitrary id into the receive queue.
        if (reason == kIDAlreadyConnected || reason == kIDNoFreeIncomingConnections || reason == kIDConnectionBanned ||
            reason == kIDInvalidPassword)
            QueueMessage(reason, connection);
        else
            QueueMessage(kIDConnectionAttemptFailed, connection);
        connection.stage = Connection::kClosing;
        Unpublish(connection.address);
    }
}

// Decides whether an incoming connection is admitted. The connection may be erased here, so the
// caller must not use the reference afterwards.
void NetworkPeerState::OnHello(Connection& connection, const uint8_t* data, size_t length, uint64_t now)
{
    PeerHandshake::Hello hello;
    if (!PeerHandshake::ReadHello(data, length, hello))
    {
        connection.stage = Connection::kClosing;
        // This form of disconnect raises no local event, so the entry is erased here and not in
        // OnEvent.
        enet_peer_disconnect_now(connection.peer, kDisconnectRefused);
        connections.erase(connection.peer);
        return;
    }
    connection.guid = hello.guid;
    // Signed, as either clock may be ahead. A hello with clock 5000 read at local time 2000 gives
    // 3000; the time the hello spent on its way is part of the figure.
    connection.clockOffset = int64_t(hello.clock) - int64_t(now);
    // A secured peer and an unsecured one refuse each other.
    const bool secured = Secured();
    // Keys are made and agreed only when both sides are secured. The last argument of Agree is
    // false here and true in OnWelcome, which keeps the two ends' roles apart.
    if (hello.secured != secured ||
        (secured && (!PacketCipher::MakeKeyPair(connection.publicKey, connection.privateKey) ||
                     !connection.cipher.Agree(connection.privateKey, hello.publicKey, false))))
    {
        Refuse(connection, kIDConnectionAttemptFailed);
        return;
    }
    std::string expected;
    bool banned;
    unsigned maximum;
    {
        // The settings are copied so that the lock is free again before Refuse, Publish and
        // QueueMessage; the last two take it themselves.
        std::lock_guard<std::mutex> guard(lock);
        expected = incomingPassword;
        // A ban goes by host address alone, whatever the port.
        banned = this->banned.count(connection.address.binaryAddress) != 0;
        maximum = maxIncoming;
    }
    // The same GUID on another connected entry is a duplicate even when the address differs. Of
    // several grounds for refusal the first one tested below is reported: a banned peer with a
    // wrong password is told of the ban.
    bool duplicate = false;
    for (const auto& other : connections)
        if (&other.second != &connection && other.second.stage == Connection::kConnected && other.second.guid == connection.guid)
            duplicate = true;
    if (banned)
        Refuse(connection, kIDConnectionBanned);
    else if (hello.password != expected)
        Refuse(connection, kIDInvalidPassword);
    else if (duplicate)
        Refuse(connection, kIDAlreadyConnected);
    else if (IncomingConnected() >= maximum)
        Refuse(connection, kIDNoFreeIncomingConnections);
    else
    {
        PeerHandshake::Welcome welcome;
        welcome.guid = guid;
        welcome.clock = now;
        welcome.seenAs = connection.address;
        // The cipher is ready only if the agreement above took place, so this tells the other side
        // what was really set up.
        welcome.secured = connection.cipher.IsReady();
        welcome.publicKey = connection.publicKey;
        SendHandshake(connection.peer, PeerHandshake::WriteWelcome(welcome));
        connection.stage = Connection::kConnected;
        connection.seenAs = internal;
        const unsigned timeout = timeoutMs.load(std::memory_order_relaxed);
        // Replaces the time-out set when the transport link came up, as the owner may have changed
        // the setting since.
        enet_peer_timeout(connection.peer, 0, timeout, timeout);
        Publish(connection);
        QueueMessage(kIDNewIncomingConnection, connection);
    }
}

void NetworkPeerState::OnWelcome(Connection& connection, const uint8_t* data, size_t length, uint64_t now)
{
    PeerHandshake::Welcome welcome;
    const bool secured = Secured();
    // A welcome that disagrees about being secured fails the attempt, so a secured peer does not
    // carry on in the clear.
    if (!PeerHandshake::ReadWelcome(data, length, welcome) || welcome.secured != secured ||
        (secured && !connection.cipher.Agree(connection.privateKey, welcome.publicKey, true)))
    {
        QueueMessage(kIDConnectionAttemptFailed, connection);
        // As kClosing, the later disconnect event adds no second failure message.
        connection.stage = Connection::kClosing;
        Unpublish(connection.address);
        enet_peer_disconnect_later(connection.peer, kDisconnectRefused);
        return;
    }
    connection.guid = welcome.guid;
    connection.clockOffset = int64_t(welcome.clock) - int64_t(now);
    connection.seenAs = welcome.seenAs;
    connection.stage = Connection::kConnected;
    const unsigned timeout = timeoutMs.load(std::memory_order_relaxed);
    enet_peer_timeout(connection.peer, 0, timeout, timeout);
    Publish(connection);
    QueueMessage(kIDConnectionRequestAccepted, connection);
}

void NetworkPeerState::OnData(Connection& connection, ENetPacket* packet)
{
    // Data that comes before the handshake is done is dropped without a message.
    if (connection.stage != Connection::kConnected || packet->dataLength == 0)
        return;
    const uint8_t* data = packet->data;
    size_t length = packet->dataLength;
    std::vector<uint8_t> opened;
    if (connection.cipher.IsReady())
    {
        // A packet that opens to nothing has no id byte, so it is treated like one that fails to
        // open. The owner is told, the bytes are dropped and the connection stays up.
        if (!connection.cipher.Open(data, length, opened) || opened.empty())
        {
            QueueMessage(kIDModifiedPacket, connection);
            return;
        }
        data = opened.data();
        length = opened.size();
    }
    // The bytes are copied because OnEvent destroys the transport's packet as soon as this
    // returns.
    NetworkPacket* out = NewPacket(length);
    out->systemAddress = connection.address;
    out->guid = connection.guid;
    std::memcpy(out->data, data, length);
    // The sender's time on this peer's clock.
    if (out->length >= 9 && out->data[0] == kIDTimestamp)
    {
        // Unsigned subtraction wraps, so offsets of either sign work: with offset 3000 a stamp of
        // 5100 becomes 2100, and with offset -3000 a stamp of 100 becomes 3100. The result is
        // written back most significant byte first, over the same eight bytes.
        const uint64_t local = ReadBigEndian64(out->data + 1) - uint64_t(connection.clockOffset);
        for (int i = 0; i < 8; ++i)
            out->data[1 + i] = uint8_t(local >> (56 - 8 * i));
    }
    Queue(out);
}

void NetworkPeerState::OnEvent(const ENetEvent& event)
{
    auto found = connections.find(event.peer);
    switch (event.type)
    {
    case ENET_EVENT_TYPE_CONNECT:
    {
        // Our own attempts are filed in the map before their connect event can come, so an unknown
        // peer here is an incoming one. It is announced only once its hello is accepted.
        if (found == connections.end())
        {
            Connection connection;
            connection.peer = event.peer;
            connection.address = FromENet(event.peer->address);
            connection.incoming = true;
            connection.stage = Connection::kHandshaking;
            connections[event.peer] = connection;
            const unsigned timeout = timeoutMs.load(std::memory_order_relaxed);
            enet_peer_timeout(event.peer, 0, timeout, timeout);
            return;
        }
        Connection& connection = found->second;
        // From here RetryConnects leaves the connection alone, as it looks at kConnecting only.
        connection.stage = Connection::kHandshaking;
        PeerHandshake::Hello hello;
        hello.guid = guid;
        hello.clock = NetworkClock::GetTimeMs();
        hello.password = connection.password;
        // If no key pair can be made the hello says unsecured. A secured remote refuses that, and
        // OnWelcome here turns down an unsecured answer.
        hello.secured = Secured() && PacketCipher::MakeKeyPair(connection.publicKey, connection.privateKey);
        hello.publicKey = connection.publicKey;
        SendHandshake(event.peer, PeerHandshake::WriteHello(hello));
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
        // The received packet is ours to free, also when its peer has no entry. This is the one
        // place that does it, so the handlers must not keep pointers into it.
        enet_packet_destroy(event.packet);
        return;
    case ENET_EVENT_TYPE_DISCONNECT:
    {
        if (found == connections.end())
            return;
        // A copy, as the messages below need the address and GUID after the entry is gone.
        Connection connection = found->second;
        connections.erase(found);
        // The stage decides what the owner hears. Closing connections, and incoming ones that
        // never finished their handshake, go without a message.
        if (connection.stage == Connection::kConnected)
        {
            Unpublish(connection.address);
            // Only the notice value counts as a deliberate goodbye; any other data is reported as
            // a lost connection.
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

// The lock is held for the whole walk, since the owner reads `facts`. A connected peer without an
// entry there is passed over.
void NetworkPeerState::UpdatePings()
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
            // Readings of 40, 40 and 60 give a sum of 100 over a count of 2, an average of 50: the
            // repeated 40 adds nothing.
            facts->second.pingSum += uint64_t(last);
            ++facts->second.pingCount;
            facts->second.lastPing = last;
            facts->second.averagePing = int(facts->second.pingSum / facts->second.pingCount);
        }
    }
}

// Goes out through the host's own socket, so the receiver sees the same address and port as for
// transport traffic. The result is ignored: such a datagram may get lost anyway.
void NetworkPeerState::SendRaw(const SystemAddress& target, const uint8_t* data, size_t bytes)
{
    ENetAddress to = ToENet(target);
    ENetBuffer buffer;
    buffer.data = const_cast<uint8_t*>(data);
    buffer.dataLength = bytes;
    enet_socket_send(host->socket, &to, &buffer, 1);
}

// Whatever starts with the magic bytes is kept from the transport, even when its kind is unknown
// or it is too short to use.
bool NetworkPeerState::Intercept(const SystemAddress& from, const uint8_t* data, size_t length)
{
    if (length < 7 || std::memcmp(data, kRawMagic, 6) != 0)
        return false;
    // 6 magic bytes, 1 kind, 8 of time and 1 flag make 16; a pong has 8 of GUID in place of the
    // flag, which makes 23.
    if (data[6] == kRawPing && length >= 16)
    {
        unsigned maximum;
        {
            std::lock_guard<std::mutex> guard(lock);
            maximum = maxIncoming;
        }
        // A pinger that set the flag wants an answer only from a peer with room, so a full one
        // stays silent.
        if (data[15] != 0 && IncomingConnected() >= maximum)
            return true;
        std::vector<uint8_t> pong(kRawMagic, kRawMagic + 6);
        pong.push_back(kRawPong);
        // The sender's time goes back untouched, so the pinger can compare it with its own clock.
        pong.insert(pong.end(), data + 7, data + 15);
        AppendBigEndian64(pong, guid.g);
        SendRaw(from, pong.data(), pong.size());
    }
    else if (data[6] == kRawPong && length >= 23)
    {
        // One id byte, then the pong's time and GUID copied together from bytes 7 to 22.
        NetworkPacket* packet = NewPacket(17);
        packet->systemAddress = from;
        packet->guid.g = ReadBigEndian64(data + 15);
        packet->data[0] = kIDUnconnectedPong;
        std::memcpy(packet->data + 1, data + 7, 16);
        Queue(packet);
    }
    return true;
}

namespace
{
// The peer whose host is being serviced on this thread (the intercept's hook has no user data).
thread_local NetworkPeerState* t_Peer = nullptr;

// ENet takes 1 as handled and 0 as a datagram to process itself. With no peer set on this thread
// everything is left to ENet.
int ENET_CALLBACK InterceptDatagram(ENetHost* host, ENetEvent*)
{
    if (t_Peer == nullptr)
        return 0;
    return t_Peer->Intercept(FromENet(host->receivedAddress), host->receivedData, host->receivedDataLength) ? 1 : 0;
}

// Sets the thread's peer for a scope and puts the earlier one back, so servicing one peer inside
// another's scope leaves the outer one in place.
struct ServicingPeer
{
    explicit ServicingPeer(NetworkPeerState* peer) : previous(t_Peer) { t_Peer = peer; }
    ~ServicingPeer() { t_Peer = previous; }
    NetworkPeerState* previous;
};
} // namespace

// The queue is swapped out under the lock and run without it, so a command may itself post; what
// it posts waits for the next run. A command must not call this again, as that would swap the list
// being walked.
bool NetworkPeerState::RunCommands()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (commands.empty())
            return false;
        runningCommands.swap(commands);
        runningBytes.swap(commandBytes);
    }
    for (Command& command : runningCommands)
    {
        if (command.call)
            command.call();
        else
            DoSend(runningBytes.data() + command.offset, command.bytes, command.reliability, command.target, command.broadcast);
    }
    // Must be emptied, since the next swap makes these two the queue again.
    runningCommands.clear();
    runningBytes.clear();
    return true;
}

void NetworkPeerState::Service()
{
    // The transport takes in at most this many datagrams a call; a call that took in fewer, and
    // then dispatched a packet, found the socket empty.
    constexpr enet_uint32 kMostDatagramsACall = 256;
    ServicingPeer servicing(this);
    ENetEvent event;
    for (;;)
    {
        // Counting around the call shows whether the socket was read: ENet may return an event
        // left from before without reading at all.
        const enet_uint32 before = host->totalReceivedPackets;
        if (enet_host_service(host, &event, 0) <= 0)
            return;
        const enet_uint32 taken = host->totalReceivedPackets - before;
        const bool received = event.type == ENET_EVENT_TYPE_RECEIVE;
        OnEvent(event);
        // With 3 datagrams taken in the socket was drained, so the events left over are enough.
        // With 256 there may be more waiting, and with 0 nothing is known about the socket, so the
        // loop asks again.
        if (!received || taken == 0 || taken >= kMostDatagramsACall)
            continue;
        // What that call took in is dispatched without asking the socket again; what the handling
        // queued goes out at once, as the next call would have sent it.
        while (enet_host_check_events(host, &event) > 0)
            OnEvent(event);
        enet_host_flush(host);
        return;
    }
}

void NetworkPeerState::SendNowOrPost(const uint8_t* data, size_t bytes, PacketReliability reliability, const SystemAddress& target,
                                     bool broadcast)
{
    if (ownerBurst)
    {
        PostSend(data, bytes, reliability, target, broadcast, false);
        return;
    }
    // Only tried, so the owner never waits for the network thread's turn to end.
    std::unique_lock<std::mutex> hold(transport, std::try_to_lock);
    if (!hold.owns_lock() || host == nullptr || stopping || ownerSent)
    {
        // Released before posting, so that the woken thread finds `transport` free.
        if (hold.owns_lock())
            hold.unlock();
        PostSend(data, bytes, reliability, target, broadcast);
        return;
    }
    // Earlier commands first, or this send would overtake them. One of them may set `stopping`,
    // hence the second test.
    RunCommands();
    if (stopping)
        return;
    DoSend(data, bytes, reliability, target, broadcast);
    enet_host_flush(host);
    ownerSent = true;
}

void NetworkPeerState::FlushBurst()
{
    // Cleared before anything else, so that sends after this take the usual path whichever way the
    // function ends.
    ownerBurst = false;
    std::unique_lock<std::mutex> hold(transport, std::try_to_lock);
    if (!hold.owns_lock())
    {
        // Queued without a wake-up: this one has the network thread run them after its turn.
        Wake();
        return;
    }
    if (host == nullptr || stopping)
        return;
    // With nothing queued, ownerSent stays as it was and the next send may still go out at once.
    if (RunCommands() && !stopping)
    {
        enet_host_flush(host);
        ownerSent = true;
    }
}

void NetworkPeerState::ServiceNow()
{
    std::unique_lock<std::mutex> hold(transport, std::try_to_lock);
    if (!hold.owns_lock() || host == nullptr || stopping)
        return;
    if (RunCommands() && !stopping)
        enet_host_flush(host);
    if (!stopping)
        Service();
    // Lets the owner's next send go out at once again. The count below tells Run that the owner is
    // reading the socket.
    ownerSent = false;
    ownerServices.fetch_add(1, std::memory_order_relaxed);
}

void NetworkPeerState::Run()
{
    uint64_t ownerServicesSeen = ownerServices.load(std::memory_order_relaxed);
    while (true)
    {
        {
            // Held for the turn only and released before the wait, which is when the owner's
            // attempts to take it succeed.
            std::lock_guard<std::mutex> hold(transport);
            const bool ran = RunCommands();
            // Tested after the commands, as one of them may have set it, and before the transport
            // is touched again.
            if (stopping)
                break;
            // What the commands queued goes out together.
            if (ran)
                enet_host_flush(host);
            RetryConnects();
            Service();
            UpdatePings();
        }
        // The transport's own wait ends only at its time-out; this one ends with the first
        // datagram or a wake-up from the owner thread. While the owner thread takes in datagrams
        // itself (it did since this thread's last turn), arriving datagrams are left to it: this
        // thread waits for a wake-up or its time-out only, rather than taking a core from the
        // owner for each datagram.
        const uint64_t serviced = ownerServices.load(std::memory_order_relaxed);
        // Any change counts: from 4 to 6 means the owner took in datagrams since the last turn,
        // and this wait leaves the socket out. If the count then stands still, the next wait
        // includes it again.
        const bool ownerTakesIn = serviced != ownerServicesSeen;
        ownerServicesSeen = serviced;
        // poll passes over a negative descriptor.
        pollfd readable[2] = {{wakeEvent, POLLIN, 0}, {ownerTakesIn ? -1 : host->socket, POLLIN, 0}};
        // The time-out bounds the wait, so overdue attempts and pings are looked at even when
        // nothing arrives. A readable socket needs no handling here, since the next turn's Service
        // reads it.
        if (poll(readable, 2, sleepMs) > 0 && (readable[0].revents & POLLIN) != 0)
        {
            uint64_t wakes = 0;
            // Takes the pending wake-up away; left in place, it would make the next poll return at
            // once.
            ssize_t got = read(wakeEvent, &wakes, sizeof(wakes));
            (void)got;
        }
    }
}

void NetworkPeerState::RunThread()
{
    // Set for the thread's whole run, so it also covers transport calls made by commands outside
    // Service.
    ServicingPeer servicing(this);
    Run();
}

// The hook finds its peer through the thread's current one, so the host must be serviced inside a
// ServicingPeer scope; outside one, these datagrams go to ENet.
void NetworkPeerState::InstallIntercept(ENetHost* host)
{
    host->intercept = &InterceptDatagram;
}
