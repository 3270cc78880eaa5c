#pragma once

// The engine's own messages over the networking layer: their first bytes, the protocol version and
// the sending parameters every engine message and remote procedure call uses. Every multi-byte value
// is big-endian, "int" 32 bits.

#include <cstdint>

enum NetworkEngineMessage : uint8_t
{
    kNetworkStateUpdate = 127,        // [27][time][127][view ID][packed state]
    kNetworkInitialState = 128,       // [27][time][128][view ID][packed state]
    kNetworkClientInit = 129,         // server to client: [129][int 1][int server index][int client index][int batch size][int n][n x int batch]
    kNetworkRemoveRPCs = 130,         // client to server: [130][int player][view ID][int group mask]
    kNetworkRequestClientInit = 131,  // client to server: [131][int protocol version]
    kNetworkProxyClientInit = 132,    // client to proxy
    kNetworkProxyRelayToServer = 133, // client to proxy: [133][message]
    kNetworkProxyRelayToClient = 134, // server to proxy: [134][client address][message]
    kNetworkProxyRelayed = 135,       // proxy to server: [135][client address][message]
    kNetworkProxyRelayService = 136,  // request [136][int 1]; answer [136][int version][16-bit relay port]
    kNetworkTestPublicAddress = 253,  // to the connection tester: [253][int listen port]
    kNetworkTestPublicAddressFailed = 254,
};

// The master server's own messages, besides the database messages of its host tables.
enum MasterServerMessage : uint8_t
{
    kIDMasterRowIdentifier = 200,     // [200][32-bit row ID] the registered row
    kIDMasterRedirect = 201,          // [201][master server address][facilitator address]
    kIDMasterMessage = 202,           // [202][int length][text]
};

const int kNetworkProtocolVersion = 1;

// Ordering channel 0 and the high priority for every engine message.
const int kNetworkOrderingChannel = 0;

// Where the message identifier of a packet is: after the timestamp prefix when there is one.
uint8_t NetworkMessageIdentifierOf(const uint8_t* data, uint32_t length);
