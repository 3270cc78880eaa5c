#pragma once

// The security of a peer's connections: an ephemeral key agreement (X25519) in the handshake and an
// authenticated cipher (ChaCha20-Poly1305) on every packet after it, one key for each direction.
// A sealed packet is [64-bit counter][ciphertext][16-byte tag]; a packet whose tag does not match
// does not open. No key is preset, so nothing proves who the other side is: the agreement keeps
// the traffic private and whole, not authenticated. The cryptography's headers show only in
// PacketCipher.cpp.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class PacketCipher
{
public:
    typedef std::array<uint8_t, 32> Key;

    // A new key pair; false when the library cannot make one.
    static bool MakeKeyPair(Key& publicKey, Key& privateKey);
    // The two direction keys from our private key and the other side's public key; the side that
    // connected (initiator) sends with the first.
    bool Agree(const Key& ownPrivate, const Key& peerPublic, bool initiator);
    bool IsReady() const { return m_Ready; }

    bool Seal(const uint8_t* plain, size_t bytes, std::vector<uint8_t>& sealed);
    // False for a packet that is too short or whose tag does not match.
    bool Open(const uint8_t* sealed, size_t bytes, std::vector<uint8_t>& plain) const;

private:
    Key m_SendKey{};
    Key m_ReceiveKey{};
    uint64_t m_SendCounter = 0;
    bool m_Ready = false;
};
