/*
 * Holds the owner thread's side of a peer: calls check their arguments, and work on the ENet host
 * is posted as commands for the network side. What the owner asks about connections is answered
 * from `facts` under `lock`, while `connections` and the host are left to the commands, except in
 * Startup and Shutdown when no network thread runs. Arrived packets wait in `received`, whose size
 * is mirrored in an atomic so that an empty queue is noticed without locking. Startup comes before
 * connecting or sending, and Shutdown joins the thread before it frees what that thread used.
 */
#include "External/Networking/NetworkPeer.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <random>

#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeerPlugin.h"
#include "External/Networking/NetworkPeerState.h"

using namespace NetworkPeerDetail;

namespace
{
// ENet is initialised per process, not per host, so all peers share this flag and the first
// Startup does the work.
std::once_flag g_TransportInit;
} // namespace

NetworkPeer::NetworkPeer() : m_State(new NetworkPeerState)
{
    std::random_device device;
    m_State->guid.g = (uint64_t(device()) << 32) ^ device();
    // The random draw could hit the value that means no GUID, which lookups return for unknown
    // addresses, so 1 replaces it.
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
        // A bad bind address fails here, before a host, event or thread exists, so there is
        // nothing to undo.
        if (!parsed.SetHost(bindAddress, port))
            return false;
        address.host = parsed.binaryAddress;
    }
    // A maximum of 0 still gets one peer slot. The two zeros at the end leave the bandwidth
    // unlimited in both directions.
    ENetHost* host = enet_host_create(&address, std::max(maxConnections, 1u), kChannelCount, 0, 0);
    if (host == nullptr)
        return false;
    NetworkPeerState::InstallIntercept(host);
    state.host = host;
    state.sleepMs = std::max(threadSleepMs, 0);
    state.stopping = false;
    state.connections.clear();
    state.internal.binaryAddress = host->address.host == ENET_HOST_ANY ? htonl(INADDR_LOOPBACK) : host->address.host;
    state.internal.port = host->address.port;
    state.wakeEvent = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The thread starts last: it uses the host, the wake event and the flags set above, and
    // starting it makes those writes visible to it.
    state.running = true;
    state.thread = std::thread([&state] { state.RunThread(); });
    return true;
}

void NetworkPeer::Shutdown(unsigned blockMs)
{
    NetworkPeerState& state = *m_State;
    if (!state.running)
        return;
    // The closing runs as a command because an ENet host must not be used by two threads at once.
    state.Post([&state, blockMs] {
        for (auto& entry : state.connections)
        {
            if (entry.second.stage == Connection::kConnected || entry.second.stage == Connection::kHandshaking)
                enet_peer_disconnect(entry.first, kDisconnectNotice);
        }
        enet_host_flush(state.host);
        // True while some connection has yet to finish its disconnection; a peer slot that is
        // disconnected or a zombie counts as finished.
        const auto closing = [&state] {
            for (auto& entry : state.connections)
                if (entry.first->state != ENET_PEER_STATE_DISCONNECTED && entry.first->state != ENET_PEER_STATE_ZOMBIE)
                    return true;
            return false;
        };
        const uint64_t start = NetworkClock::GetTimeMs();
        ENetEvent event;
        // With `blockMs` 0, as from the destructor, the elapsed 0 is not below 0 and the loop
        // never runs. With 200 it ends when all have closed or after about 200 ms.
        while (closing() && NetworkClock::GetTimeMs() - start < blockMs)
        {
            // ENet hands over ownership of a received packet, so late arrivals must be destroyed
            // here or they would leak.
            if (enet_host_service(state.host, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        }
        // Connections that did not finish in time get one last unacknowledged notice and are reset
        // without waiting for an answer.
        for (auto& entry : state.connections)
            enet_peer_disconnect_now(entry.first, kDisconnectNotice);
        enet_host_flush(state.host);
        // Set at the end of the command, so that the thread is not told to stop before the notices
        // are out.
        state.stopping = true;
    });
    // Only after the join may the host be destroyed and the event closed, since the network thread
    // uses both until it returns.
    state.thread.join();
    enet_host_destroy(state.host);
    state.host = nullptr;
    state.connections.clear();
    if (state.wakeEvent >= 0)
        close(state.wakeEvent);
    state.wakeEvent = -1;
    // What is left of this run has to go before another Startup: an old entry in `connecting`
    // would make Connect to that address return false, and an old one in `facts` would make it
    // look connected. The password, the bans, the security setting and the plug-ins are kept.
    std::lock_guard<std::mutex> guard(state.lock);
    for (NetworkPacket* packet : state.received)
        FreePacket(packet);
    state.received.clear();
    state.receivedCount.store(0, std::memory_order_release);
    state.commands.clear();
    state.commandBytes.clear();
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
            NetworkPacket* packet = NewPacket(1);
            packet->systemAddress = address;
            packet->guid = state.facts[address].guid;
            packet->data[0] = kIDAlreadyConnected;
            state.received.push_back(packet);
            state.receivedCount.store(state.received.size(), std::memory_order_release);
            return true;
        }
        // Entered before the command is posted, so a second Connect to the address is turned down
        // even if the first has not begun.
        state.connecting.insert(address);
    }
    // The password is copied by length, so it may contain zero bytes, and the command does not
    // depend on the caller's buffer.
    std::string secret = password != nullptr && passwordLength > 0 ? std::string(password, size_t(passwordLength)) : std::string();
    state.Post([&state, address, secret, tries, intervalMs] { state.DoConnect(address, secret, tries, intervalMs); });
    return true;
}

void NetworkPeer::CloseConnection(const SystemAddress& target, bool notify)
{
    NetworkPeerState& state = *m_State;
    if (!state.running)
        return;
    // Closed for the owner thread's questions from now on, not once the network thread has run
    // the close.
    state.Unpublish(target);
    state.Post([&state, target, notify] {
        for (auto& entry : state.connections)
        {
            if (entry.second.address != target)
                continue;
            entry.second.stage = Connection::kClosing;
            // With a notice, ENet first delivers the packets already queued for this connection. A
            // reset drops them at once and raises no disconnect event, so the entry is erased
            // below instead of waiting for one.
            if (notify)
                enet_peer_disconnect_later(entry.first, kDisconnectNotice);
            else
                enet_peer_reset(entry.first);
            state.Unpublish(target);
            if (!notify)
            {
                state.connections.erase(entry.first);
            }
            // Returning at once also matters after the erase, which invalidates the iterator the
            // loop would advance next.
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
        // A broadcast fails only when there are no connections at all. If the excluded target is
        // the sole connection, the call still returns true.
        if (broadcast && state.facts.empty())
            return false;
    }
    state.SendNowOrPost(data, bytes, reliability, target, broadcast);
    return true;
}

bool NetworkPeer::Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, int orderingChannel,
                       const SystemAddress& target, bool broadcast)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel, target, broadcast);
}

void NetworkPeer::BeginSendBurst()
{
    m_State->ownerBurst = true;
}

void NetworkPeer::EndSendBurst()
{
    // Without a burst begun before it, this does nothing.
    if (m_State->ownerBurst)
        m_State->FlushBurst();
}

NetworkPacket* NetworkPeer::TakeQueued()
{
    // Polling an empty queue costs one atomic read. The count is only a hint, so emptiness is
    // checked again under the lock.
    if (m_State->receivedCount.load(std::memory_order_acquire) == 0)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (m_State->received.empty())
        return nullptr;
    NetworkPacket* packet = m_State->received.front();
    m_State->received.pop_front();
    m_State->receivedCount.store(m_State->received.size(), std::memory_order_release);
    return packet;
}

NetworkPacket* NetworkPeer::Receive()
{
    // Datagrams are taken in only when nothing is waiting, so a backlog is handed out first. An
    // inactive peer skips this but still returns packets that were pushed back.
    if (m_State->running && m_State->receivedCount.load(std::memory_order_acquire) == 0)
        m_State->ServiceNow();
    return ReceiveQueued();
}

NetworkPacket* NetworkPeer::ReceiveQueued()
{
    // Goes on until a packet passes every plug-in or the queue is empty. A packet that a plug-in
    // pushes while using up another is met by this same loop, so one call can swallow the 72 and
    // return the 74 made from it.
    while (NetworkPacket* packet = TakeQueued())
    {
        bool consumed = false;
        // A plug-in may detach itself or another while it runs.
        const std::vector<NetworkPeerPlugin*> plugins = m_Plugins;
        for (NetworkPeerPlugin* plugin : plugins)
        {
            // The copied list may still hold a plug-in that an earlier one detached, and perhaps
            // destroyed, so its pointer is looked up again before it is called.
            if (IsAttached(*plugin) && plugin->OnReceive(*this, *packet))
            {
                consumed = true;
                break;
            }
        }
        if (!consumed)
            return packet;
        DeallocatePacket(packet);
    }
    return nullptr;
}

void NetworkPeer::AttachPlugin(NetworkPeerPlugin& plugin)
{
    if (!IsAttached(plugin))
        m_Plugins.push_back(&plugin);
}

void NetworkPeer::DetachPlugin(NetworkPeerPlugin& plugin)
{
    m_Plugins.erase(std::remove(m_Plugins.begin(), m_Plugins.end(), &plugin), m_Plugins.end());
}

bool NetworkPeer::IsAttached(const NetworkPeerPlugin& plugin) const
{
    return std::find(m_Plugins.begin(), m_Plugins.end(), &plugin) != m_Plugins.end();
}

void NetworkPeer::DeallocatePacket(NetworkPacket* packet)
{
    FreePacket(packet);
}

void NetworkPeer::PushBackPacket(const uint8_t* data, size_t bytes, const SystemAddress& sender, bool atFront, const PeerGUID* guid)
{
    NetworkPacket* packet = NewPacket(bytes);
    packet->systemAddress = sender;
    // The lookup gives the unassigned GUID when the sender has no connection, so callers that know
    // better pass one.
    packet->guid = guid != nullptr ? *guid : GetGuidFromSystemAddress(sender);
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
    // A time of 0 becomes 1 ms. Relaxed order is enough because no other data is published along
    // with this number.
    m_State->timeoutMs.store(std::max(ms, 1u), std::memory_order_relaxed);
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
    // Only the IP is kept, so a ban covers every port of that address. Text that names no address
    // is ignored.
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
    // The datagram is 16 bytes: 6 of magic, 1 for the type, 8 for this peer's time in big-endian
    // order and 1 for the flag.
    std::vector<uint8_t> ping(kRawMagic, kRawMagic + 6);
    ping.push_back(kRawPing);
    AppendBigEndian64(ping, NetworkClock::GetTimeMs());
    ping.push_back(onlyReplyOnAcceptingConnections ? 1 : 0);
    state.Post([&state, address, ping] { state.SendRaw(address, ping.data(), ping.size()); });
    return true;
}

bool NetworkPeer::SendRawDatagram(const SystemAddress& target, const uint8_t* data, size_t bytes)
{
    NetworkPeerState& state = *m_State;
    if (!state.running || bytes == 0)
        return false;
    // The command may run after the caller's buffer is gone, so it carries its own copy.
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
    // `facts` is keyed by address, so finding a GUID takes a walk through all connections.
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
    // Pairs compare by their first member, so sorting puts the connections in the order they were
    // made, whatever order the map keeps: orders 5, 2 and 9 come out as 2, 5, 9.
    std::vector<std::pair<uint64_t, SystemAddress>> ordered;
    for (const auto& entry : m_State->facts)
        ordered.emplace_back(entry.second.order, entry.first);
    std::sort(ordered.begin(), ordered.end());
    std::vector<SystemAddress> result;
    for (const auto& entry : ordered)
        result.push_back(entry.second);
    return result;
}
