#pragma once

// The networking layer's plain types: a remote system's IPv4 address, a peer's 64-bit identity,
// the sending parameters and the identifiers of the messages the layer itself puts in the receive
// queue. Free of any transport header.

#include <cstdint>
#include <string>
#include <vector>

// An IPv4 address and port. The address is kept in network byte order (as the sockets keep it),
// the port in host order. All ones is the unassigned address.
struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;

    bool IsAssigned() const { return binaryAddress != 0xFFFFFFFFu || port != 0xFFFF; }
    // "a.b.c.d:port", or "a.b.c.d" without the port.
    std::string ToString(bool withPort = true) const;
    // A dotted address with an optional ":port"; false (and unchanged) for anything else.
    bool FromString(const char* text);
    // The address of the dotted text (or "localhost") and port; false when the text names no address.
    bool SetHost(const char* host, uint16_t port);

    bool operator==(const SystemAddress& other) const { return binaryAddress == other.binaryAddress && port == other.port; }
    bool operator!=(const SystemAddress& other) const { return !(*this == other); }
    bool operator<(const SystemAddress& other) const
    {
        return binaryAddress != other.binaryAddress ? binaryAddress < other.binaryAddress : port < other.port;
    }
};

extern const SystemAddress kUnassignedSystemAddress;

// A peer's identity, chosen at random when its peer is made; all ones is unassigned.
struct PeerGUID
{
    uint64_t g = ~uint64_t(0);

    bool IsAssigned() const { return g != ~uint64_t(0); }
    // Decimal.
    std::string ToString() const;
    bool operator==(const PeerGUID& other) const { return g == other.g; }
    bool operator!=(const PeerGUID& other) const { return g != other.g; }
    bool operator<(const PeerGUID& other) const { return g < other.g; }
};

extern const PeerGUID kUnassignedPeerGUID;

enum PacketPriority
{
    kPacketSystemPriority = 0,
    kPacketHighPriority = 1,
    kPacketMediumPriority = 2,
    kPacketLowPriority = 3,
};

enum PacketReliability
{
    kUnreliable = 0,
    kUnreliableSequenced = 1,  // a late packet is dropped: only newer ones are delivered
    kReliable = 2,             // delivered, in any order
    kReliableOrdered = 3,      // delivered, in sending order
};

// The first byte of a packet that the layer queues itself (or that peers send in its own forms).
enum NetworkMessageIdentifier : uint8_t
{
    kIDInternal = 1,                         // nothing for the application
    kIDRemoteProcedureCall = 11,             // a call of a registered name (NetworkRPC)
    kIDConnectionRequestAccepted = 14,       // our connection request was accepted
    kIDConnectionAttemptFailed = 15,         // no answer after every try
    kIDAlreadyConnected = 16,                // the remote system holds a connection of ours already
    kIDNewIncomingConnection = 17,           // a remote system connected to us
    kIDNoFreeIncomingConnections = 18,       // the remote system takes no more connections
    kIDDisconnectionNotification = 19,       // the remote system closed the connection
    kIDConnectionLost = 20,                  // the remote system stopped answering
    kIDPublicKeyMismatch = 21,               // never queued: no key is preset
    kIDConnectionBanned = 22,                // the remote system bans our address
    kIDInvalidPassword = 23,                 // the password we sent was wrong
    kIDModifiedPacket = 26,                  // a secured packet failed its authentication
    kIDTimestamp = 27,                       // [27][64-bit kit time] before the real identifier
    kIDUnconnectedPong = 28,                 // [28][64-bit time of the ping][64-bit GUID]
    kIDNatTargetNotConnected = 69,           // [69][target GUID]
    kIDNatPunchthroughRequest = 70,          // to the facilitator: [70][target GUID]
    kIDNatTargetUnresponsive = 71,           // [71][target GUID]
    kIDNatConnectAt = 72,                    // from the facilitator: [72][other side's address][1 byte: this side initiated]
    kIDNatPunchthroughFailed = 73,           // [73][1 bit: this side initiated]; from the facilitator the target GUID follows
    kIDNatPunchthroughSucceeded = 74,        // [74][1 byte: nonzero when this side initiated]
    kIDDatabaseQueryRequest = 75,
    kIDDatabaseUpdateRow = 76,
    kIDDatabaseRemoveRow = 77,
    kIDDatabaseQueryReply = 78,
    kIDDatabaseUnknownTable = 79,
    kIDDatabaseIncorrectPassword = 80,
    kIDNatTypeDetectionRequest = 107,        // to the connection tester: [107]
    kIDNatTypeDetectionResult = 108,         // [108][NAT type byte]
    kIDUserPacketEnum = 127,                 // the first identifier of the application's own messages
};

// One received packet, owned by the peer until handed back to it.
struct NetworkPacket
{
    SystemAddress systemAddress;  // the sender
    PeerGUID guid;                // the sender's identity (unassigned for an unconnected sender)
    uint32_t length = 0;          // bytes
    uint32_t bitSize = 0;
    uint8_t* data = nullptr;
};

// 64-bit values in the layer's own byte forms (handshake, raw datagrams): big-endian.
inline void AppendBigEndian64(std::vector<uint8_t>& out, uint64_t value)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

inline uint64_t ReadBigEndian64(const uint8_t* in)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | in[i];
    return value;
}
