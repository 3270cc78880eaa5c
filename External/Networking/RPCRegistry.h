#pragma once

// Remote procedure calls of the networking layer: names registered with a handler, and the one
// message a call travels in, in our format:
//   [27][64-bit time]      when a timestamp is given
//   [11]                   kIDRemoteProcedureCall
//   [8-bit name length][name bytes]
//   [compressed count of parameter bits][parameter bits]
// A proxy's relay header may stand before all of it. The handler gets the parameter bits, the
// sender and the sender's time on this peer's clock (0 without a timestamp). Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "External/Networking/NetworkTypes.h"

class BitStream;
class NetworkPeer;

struct RPCParameters
{
    const uint8_t* input = nullptr;   // the parameter bits, most significant first
    uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    uint64_t remoteTimestamp = 0;
    const char* functionName = "";
    void* user = nullptr;             // what the handler was registered with
};

typedef void (*RPCHandler)(RPCParameters& parameters);

class RPCRegistry
{
public:
    // Names of at most 255 bytes; a second registration replaces the first.
    bool Register(const char* name, RPCHandler handler, void* user);
    void Unregister(const char* name);
    bool IsRegistered(const char* name) const;

    // The message of a call: the timestamp prefix when `timestamp` is not null, then the call.
    static bool WriteCall(BitStream& out, const char* name, const BitStream* parameters, const uint64_t* timestamp);
    // Sends a call to the target (or, with `broadcast`, to every connection but it), after the
    // relay header bytes when there are any.
    static bool Send(NetworkPeer& peer, const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
                     int orderingChannel, const SystemAddress& target, bool broadcast, const uint64_t* timestamp,
                     const BitStream* relayHeader = nullptr);

    // Runs the call in a received message (from its first byte, the timestamp prefix or 11); an
    // error text for a malformed message or an unknown name, empty when the handler ran.
    std::string HandleCall(const uint8_t* data, uint32_t length, const SystemAddress& sender) const;

private:
    struct Entry
    {
        RPCHandler handler;
        void* user;
    };
    std::map<std::string, Entry> m_Handlers;
};
