#pragma once

// The messages of a connection's handshake, on the peers' handshake channel, before any packet of
// the application: the side that connects says hello, the other welcomes it or refuses it.
//   hello    [1][version 1][64-bit GUID][64-bit clock][password length][password][secured][32-byte public key when secured]
//   welcome  [2][64-bit GUID][64-bit clock][the connecting side's address as seen: 4 bytes, 16-bit port][secured][public key when secured]
//   refuse   [3][reason: a NetworkMessageIdentifier]
// Every value big-endian; the address bytes in network order. Readers answer false for anything
// that is not whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "External/Networking/NetworkTypes.h"
#include "External/Networking/PacketCipher.h"

namespace PeerHandshake
{
enum Code : uint8_t
{
    kHello = 1,
    kWelcome = 2,
    kRefuse = 3,
};

struct Hello
{
    PeerGUID guid;
    uint64_t clock = 0;
    std::string password;  // at most 255 bytes are sent
    bool secured = false;
    PacketCipher::Key publicKey{};
};

struct Welcome
{
    PeerGUID guid;
    uint64_t clock = 0;
    SystemAddress seenAs;
    bool secured = false;
    PacketCipher::Key publicKey{};
};

std::vector<uint8_t> WriteHello(const Hello& hello);
bool ReadHello(const uint8_t* data, size_t length, Hello& hello);
std::vector<uint8_t> WriteWelcome(const Welcome& welcome);
bool ReadWelcome(const uint8_t* data, size_t length, Welcome& welcome);
std::vector<uint8_t> WriteRefuse(uint8_t reason);
bool ReadRefuse(const uint8_t* data, size_t length, uint8_t& reason);
} // namespace PeerHandshake
