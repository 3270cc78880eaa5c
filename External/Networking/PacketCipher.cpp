/*
 * Agrees on a pair of direction keys with the other side and then seals and opens packets with
 * them, through OpenSSL's EVP interface. MakeKeyPair comes first on both sides, the public halves
 * are exchanged, and Agree turns them into the send and receive keys. Seal and Open answer false
 * until Agree has succeeded. The send counter travels in front of each packet, and the receiver
 * rebuilds the nonce from it, so packets can open in another order than they were sent, or with
 * gaps between them.
 */
#include "External/Networking/PacketCipher.h"

#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <cstring>
#include <memory>

namespace
{
const size_t kCounterBytes = 8;
const size_t kTagBytes = 16;

// The three deleters let unique_ptr free the OpenSSL objects on every early return.
struct PKeyDeleter
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PKeyContextDeleter
{
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Four zero bytes, then the counter big-endian: counter 0x0102 gives nonce[10] = 1 and nonce[11] =
// 2, the rest 0. Seal and Open must build it alike or no tag would match.
void NonceOf(uint64_t counter, uint8_t (&nonce)[12])
{
    std::memset(nonce, 0, sizeof(nonce));
    for (int i = 0; i < 8; ++i)
        nonce[4 + i] = uint8_t(counter >> (56 - 8 * i));
}

// HKDF-SHA256 of the shared secret into one 32-byte key, labelled by direction.
bool DeriveKey(const uint8_t* secret, size_t secretBytes, const char* label, PacketCipher::Key& key)
{
    // The label goes in as HKDF's info, so one secret yields unrelated keys for different labels.
    // Both sides need the same label bytes.
    std::unique_ptr<EVP_PKEY_CTX, PKeyContextDeleter> context(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    size_t length = key.size();
    // OpenSSL reports failure as zero or a negative value, hence the tests against > 0 here and
    // below.
    return context != nullptr && EVP_PKEY_derive_init(context.get()) > 0 && EVP_PKEY_CTX_set_hkdf_md(context.get(), EVP_sha256()) > 0 &&
           EVP_PKEY_CTX_set1_hkdf_key(context.get(), secret, int(secretBytes)) > 0 &&
           EVP_PKEY_CTX_add1_hkdf_info(context.get(), reinterpret_cast<const unsigned char*>(label), int(std::strlen(label))) > 0 &&
           EVP_PKEY_derive(context.get(), key.data(), &length) > 0 && length == key.size();
}
} // namespace

bool PacketCipher::MakeKeyPair(Key& publicKey, Key& privateKey)
{
    std::unique_ptr<EVP_PKEY_CTX, PKeyContextDeleter> context(EVP_PKEY_CTX_new_id(EVP_PKEY_X25519, nullptr));
    EVP_PKEY* made = nullptr;
    if (context == nullptr || EVP_PKEY_keygen_init(context.get()) <= 0 || EVP_PKEY_keygen(context.get(), &made) <= 0)
        return false;
    // The raw pointer gets its owner at once, so a failed export below still frees the key.
    std::unique_ptr<EVP_PKEY, PKeyDeleter> key(made);
    // The sizes go in as the room available and come back as the bytes written; an X25519 key is
    // 32 bytes, which fills a Key exactly.
    size_t publicBytes = publicKey.size();
    size_t privateBytes = privateKey.size();
    return EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &publicBytes) > 0 &&
           EVP_PKEY_get_raw_private_key(key.get(), privateKey.data(), &privateBytes) > 0;
}

bool PacketCipher::Agree(const Key& ownPrivate, const Key& peerPublic, bool initiator)
{
    // Cleared first, so that a failed agreement leaves the cipher refusing to seal or open rather
    // than running on with earlier keys.
    m_Ready = false;
    std::unique_ptr<EVP_PKEY, PKeyDeleter> own(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, ownPrivate.data(), ownPrivate.size()));
    std::unique_ptr<EVP_PKEY, PKeyDeleter> peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peerPublic.data(), peerPublic.size()));
    if (own == nullptr || peer == nullptr)
        return false;
    std::unique_ptr<EVP_PKEY_CTX, PKeyContextDeleter> context(EVP_PKEY_CTX_new(own.get(), nullptr));
    uint8_t secret[32];
    size_t secretBytes = sizeof(secret);
    if (context == nullptr || EVP_PKEY_derive_init(context.get()) <= 0 || EVP_PKEY_derive_set_peer(context.get(), peer.get()) <= 0 ||
        EVP_PKEY_derive(context.get(), secret, &secretBytes) <= 0)
        return false;
    Key toServer, toClient;
    if (!DeriveKey(secret, secretBytes, "vezer network client to server", toServer) ||
        !DeriveKey(secret, secretBytes, "vezer network server to client", toClient))
        return false;
    // The two sides must pass opposite values of `initiator`: the initiator's send key is then the
    // other's receive key. With equal values both would send with the same key and neither could
    // open the other's packets.
    m_SendKey = initiator ? toServer : toClient;
    m_ReceiveKey = initiator ? toClient : toServer;
    // Counting restarts at 0, so each agreement needs a new key pair: the same pairs would derive
    // the same keys and repeat their nonces.
    m_SendCounter = 0;
    m_Ready = true;
    return true;
}

bool PacketCipher::Seal(const uint8_t* plain, size_t bytes, std::vector<uint8_t>& sealed)
{
    if (!m_Ready)
        return false;
    // The counter is used up before anything can fail, so a failed Seal skips a number and never
    // reuses a nonce under the same key.
    const uint64_t counter = m_SendCounter++;
    uint8_t nonce[12];
    NonceOf(counter, nonce);
    // 100 plain bytes make 8 + 100 + 16 = 124: the ciphertext starts at 8 and the tag at 108.
    sealed.resize(kCounterBytes + bytes + kTagBytes);
    for (size_t i = 0; i < kCounterBytes; ++i)
        sealed[i] = nonce[4 + i];
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    int length = 0;
    int final = 0;
    return context != nullptr && EVP_EncryptInit_ex(context.get(), EVP_chacha20_poly1305(), nullptr, m_SendKey.data(), nonce) > 0 &&
           EVP_EncryptUpdate(context.get(), sealed.data() + kCounterBytes, &length, plain, int(bytes)) > 0 &&
           EVP_EncryptFinal_ex(context.get(), sealed.data() + kCounterBytes + length, &final) > 0 &&
           EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_GET_TAG, int(kTagBytes), sealed.data() + kCounterBytes + bytes) > 0;
}

bool PacketCipher::Open(const uint8_t* sealed, size_t bytes, std::vector<uint8_t>& plain) const
{
    // 24 bytes is the shortest packet, a sealed empty text; the check also keeps the subtraction
    // for textBytes from wrapping.
    if (!m_Ready || bytes < kCounterBytes + kTagBytes)
        return false;
    uint64_t counter = 0;
    // The counter is sent in the clear, but altering it changes the nonce, and the tag then fails
    // to match.
    for (size_t i = 0; i < kCounterBytes; ++i)
        counter = (counter << 8) | sealed[i];
    uint8_t nonce[12];
    NonceOf(counter, nonce);
    const size_t textBytes = bytes - kCounterBytes - kTagBytes;
    plain.resize(textBytes);
    uint8_t tag[kTagBytes];
    // A copy, because the control call takes a pointer to non-const data.
    std::memcpy(tag, sealed + bytes - kTagBytes, kTagBytes);
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    int length = 0;
    int final = 0;
    // The tag is compared only in the final call, so it must be set before that. `plain` is
    // already filled by then and may be used only when the result is true.
    return context != nullptr && EVP_DecryptInit_ex(context.get(), EVP_chacha20_poly1305(), nullptr, m_ReceiveKey.data(), nonce) > 0 &&
           EVP_DecryptUpdate(context.get(), plain.data(), &length, sealed + kCounterBytes, int(textBytes)) > 0 &&
           EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_TAG, int(kTagBytes), tag) > 0 &&
           EVP_DecryptFinal_ex(context.get(), plain.data() + length, &final) > 0;
}
