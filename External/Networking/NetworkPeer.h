#pragma once

// A peer of the networking layer: one UDP socket with connections to other peers, reliable and
// unreliable packets on ordering channels, round-trip times, unconnected pings and the layer's
// own messages (NetworkMessageIdentifier) in the receive queue. A connection starts with our
// handshake, which exchanges the peers' GUIDs and clocks and checks the incoming password and the
// free incoming connections; a refused connection is queued under its reason (16, 18, 22, 23) on
// the side that asked.
//
// Threads: the calls below are made from one owner thread (the main thread). Each started peer runs
// one network thread, which keeps the transport going (sends, acknowledgements, resends,
// time-outs, connection attempts) and queues what arrives; it and the owner thread take turns on
// the transport under a lock. A send is queued for the network thread and answered at once (false
// when the target is not connected). Receive, finding its queue empty, first takes in the
// datagrams that have arrived on the owner thread itself (unless the network thread has its turn);
// received packets wait in the receive queue until taken. While the owner thread takes datagrams
// in itself, the network thread leaves arriving ones to it and takes its turns on wake-ups and
// every `threadSleepMs`. The transport's headers show only in NetworkPeer.cpp and
// NetworkPeerState.cpp.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "External/Networking/NetworkTypes.h"

class BitStream;
class NetworkPeerPlugin;
struct NetworkPeerState; // the network thread's side, opaque

class NetworkPeer
{
public:
    NetworkPeer();
    // Shuts down without waiting.
    ~NetworkPeer();
    NetworkPeer(const NetworkPeer&) = delete;
    NetworkPeer& operator=(const NetworkPeer&) = delete;

    // Binds one socket to the port (0: an ephemeral one) on the address (null or empty: every
    // interface) with room for `maxConnections` connections, and starts the network thread, which
    // sleeps up to `threadSleepMs` between its turns when nothing arrives. False when the socket
    // cannot be bound or the peer runs already.
    bool Startup(unsigned maxConnections, int threadSleepMs, uint16_t port, const char* bindAddress = nullptr);
    // Sends the disconnection notice to every connection and waits up to `blockMs` for the notices
    // to go, then closes the socket and stops the thread. Queued packets are dropped.
    void Shutdown(unsigned blockMs);
    bool IsActive() const;

    // Starts connecting to the host (dotted address or "localhost") with the password: `tries`
    // connection requests `intervalMs` apart; the answer arrives in the receive queue (14, or 15
    // after the last try, or a refusal; 16 at once when connected to it already). False when the
    // host names no address, the peer is not active or a connection to it is being made.
    bool Connect(const char* host, uint16_t port, const char* password, int passwordLength, int tries = 12, int intervalMs = 500);
    // Closes the connection, with the disconnection notice when `notify` (the remote side queues 19,
    // without it 20 once it times out). From the call on, the target is not connected (IsConnected,
    // Send, the connection list).
    void CloseConnection(const SystemAddress& target, bool notify);
    // Queues bytes for the connected target, or with `broadcast` for every connection but the
    // target. Ordering channels are independent for ordered and sequenced packets.
    bool Send(const uint8_t* data, size_t bytes, PacketPriority priority, PacketReliability reliability, int orderingChannel,
              const SystemAddress& target, bool broadcast);
    bool Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, int orderingChannel,
              const SystemAddress& target, bool broadcast);
    // A burst of sends: those between the two calls queue without waking the network thread, and
    // EndSendBurst runs them on the owner thread and flushes them out together (or, while the
    // network thread has its turn, leaves them to its next one). Their order is the calls' order.
    void BeginSendBurst();
    void EndSendBurst();

    // The oldest received packet, or null; hand it back with DeallocatePacket. A packet that starts
    // with the timestamp prefix has its time converted to this peer's clock.
    NetworkPacket* Receive();
    // As Receive, from the receive queue alone: no datagrams are taken in first.
    NetworkPacket* ReceiveQueued();
    void DeallocatePacket(NetworkPacket* packet);
    // Puts a packet of our own making at the end (or the front) of the receive queue; its GUID is the
    // sender's connection's unless one is given.
    void PushBackPacket(const uint8_t* data, size_t bytes, const SystemAddress& sender, bool atFront,
                        const PeerGUID* guid = nullptr);

    // Plug-ins see each packet Receive takes, in attachment order (NetworkPeerPlugin). Attaching one
    // twice, or detaching one not attached, does nothing.
    void AttachPlugin(NetworkPeerPlugin& plugin);
    void DetachPlugin(NetworkPeerPlugin& plugin);
    bool IsAttached(const NetworkPeerPlugin& plugin) const;

    void SetMaximumIncomingConnections(unsigned count);
    unsigned GetMaximumIncomingConnections() const;
    // At most 255 bytes are kept.
    void SetIncomingPassword(const char* password, int length);
    std::string GetIncomingPassword() const;
    // Connections whose remote side stays silent this long are lost (20). 10 s by default.
    void SetTimeoutTime(unsigned ms);
    // Connections made from now on are secured (PacketCipher): a key agreement in the handshake and
    // an authenticated cipher on every packet; a packet that fails its check is queued as 26, and a
    // secured peer and an unsecured one refuse each other (15 on the side that asked). Only while
    // inactive; false otherwise.
    bool InitializeSecurity();
    void DisableSecurity();
    bool IsSecure() const;
    // Connections from this IP (dotted text) are refused with 22.
    void AddToBanList(const char* ip);

    // An unconnected ping; the host answers with an unconnected pong (28) when it is active, and with
    // `onlyReplyOnAcceptingConnections` only while it has a free incoming connection.
    bool Ping(const char* host, uint16_t port, bool onlyReplyOnAcceptingConnections);
    // A datagram outside every connection, sent from this peer's socket.
    bool SendRawDatagram(const SystemAddress& target, const uint8_t* data, size_t bytes);

    // Round-trip times in milliseconds to a connected system, -1 for any other: the last measured
    // and the average of the measures so far.
    int GetLastPing(const SystemAddress& target) const;
    int GetAveragePing(const SystemAddress& target) const;

    PeerGUID GetMyGUID() const;
    // The bound address (127.0.0.1 when bound to every interface) with the bound port; unassigned
    // while inactive.
    SystemAddress GetInternalID() const;
    // This system's address as the connected target sees it; unassigned when not connected.
    SystemAddress GetExternalID(const SystemAddress& target) const;
    PeerGUID GetGuidFromSystemAddress(const SystemAddress& address) const;
    SystemAddress GetSystemAddressFromGuid(const PeerGUID& guid) const;
    bool IsConnected(const SystemAddress& address) const;
    unsigned NumberOfConnections() const;
    // The connected systems in connection order.
    std::vector<SystemAddress> GetConnectionList() const;

private:
    NetworkPacket* TakeQueued();

    std::unique_ptr<NetworkPeerState> m_State;
    std::vector<NetworkPeerPlugin*> m_Plugins; // owner thread only
};
