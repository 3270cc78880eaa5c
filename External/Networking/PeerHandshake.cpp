/*
 * Writes and reads the three handshake messages as flat byte vectors at fixed offsets. Each reader
 * checks the length before it touches a byte that depends on it, and mirrors its writer field by
 * field, so a change to one needs the same change in the other. Hello and welcome share their
 * tail, the security flag and optional key, through PutSecurity and GetSecurity.
 */
#include "External/Networking/PeerHandshake.h"

#include <algorithm>
#include <cstring>

namespace
{
// ReadHello refuses any other value, so raising it shuts out peers that still send the old one.
const uint8_t kVersion = 1;


void PutSecurity(std::vector<uint8_t>& out, bool secured, const PacketCipher::Key& key)
{
    out.push_back(secured ? 1 : 0);
    if (secured)
        out.insert(out.end(), key.begin(), key.end());
}

// The security flag at `at` and the key after it, the message's last bytes.
bool GetSecurity(const uint8_t* data, size_t length, size_t at, bool& secured, PacketCipher::Key& key)
{
    // Only 0 and 1 are valid flags. The length must then match exactly, so trailing bytes are
    // refused too; without security the key is left as it was.
    if (length <= at || data[at] > 1)
        return false;
    secured = data[at] == 1;
    if (!secured)
        return length == at + 1;
    if (length != at + 1 + key.size())
        return false;
    std::memcpy(key.data(), data + at + 1, key.size());
    return true;
}
} // namespace

std::vector<uint8_t> PeerHandshake::WriteHello(const Hello& hello)
{
    std::vector<uint8_t> out{kHello, kVersion};
    AppendBigEndian64(out, hello.guid.g);
    AppendBigEndian64(out, hello.clock);
    // The length must fit one byte: a password of 300 bytes is cut to its first 255.
    const size_t length = std::min<size_t>(hello.password.size(), 255);
    out.push_back(uint8_t(length));
    out.insert(out.end(), hello.password.begin(), hello.password.begin() + long(length));
    PutSecurity(out, hello.secured, hello.publicKey);
    return out;
}

bool PeerHandshake::ReadHello(const uint8_t* data, size_t length, Hello& hello)
{
    // The first test makes data[18], the password length, readable for the last one. An unsecured
    // hello without password is 19 + 1 = 20 bytes; a secured one with 5 password bytes is 19 + 5 +
    // 1 + 32 = 57.
    if (length < 19 || data[0] != kHello || data[1] != kVersion || length < size_t(19 + data[18]))
        return false;
    hello.guid.g = ReadBigEndian64(data + 2);
    hello.clock = ReadBigEndian64(data + 10);
    hello.password.assign(reinterpret_cast<const char*>(data + 19), data[18]);
    return GetSecurity(data, length, size_t(19 + data[18]), hello.secured, hello.publicKey);
}

std::vector<uint8_t> PeerHandshake::WriteWelcome(const Welcome& welcome)
{
    std::vector<uint8_t> out{kWelcome};
    AppendBigEndian64(out, welcome.guid.g);
    AppendBigEndian64(out, welcome.clock);
    // The address is copied as it lies in memory, already in network order, while the port is in
    // host order and is split by hand: 8080 goes out as 31, 144.
    const uint8_t* address = reinterpret_cast<const uint8_t*>(&welcome.seenAs.binaryAddress);
    out.insert(out.end(), address, address + 4);
    out.push_back(uint8_t(welcome.seenAs.port >> 8));
    out.push_back(uint8_t(welcome.seenAs.port));
    PutSecurity(out, welcome.secured, welcome.publicKey);
    return out;
}

bool PeerHandshake::ReadWelcome(const uint8_t* data, size_t length, Welcome& welcome)
{
    // The fixed part ends at 23, so a whole welcome is 24 bytes, or 56 with a key.
    if (length < 23 || data[0] != kWelcome)
        return false;
    welcome.guid.g = ReadBigEndian64(data + 1);
    welcome.clock = ReadBigEndian64(data + 9);
    std::memcpy(&welcome.seenAs.binaryAddress, data + 17, 4);
    welcome.seenAs.port = uint16_t((data[21] << 8) | data[22]);
    return GetSecurity(data, length, 23, welcome.secured, welcome.publicKey);
}

std::vector<uint8_t> PeerHandshake::WriteRefuse(uint8_t reason)
{
    return {kRefuse, reason};
}

bool PeerHandshake::ReadRefuse(const uint8_t* data, size_t length, uint8_t& reason)
{
    if (length != 2 || data[0] != kRefuse)
        return false;
    reason = data[1];
    return true;
}
