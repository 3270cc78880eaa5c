/*
 * Turns IPv4 addresses and peer identities into text and parses addresses back. The address stays
 * in network byte order in memory, so printing converts it first, while inet_pton already yields
 * that order. Both parsers work on locals and store address and port together only once the whole
 * text has passed.
 */
#include "External/Networking/NetworkTypes.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const SystemAddress kUnassignedSystemAddress{};
const PeerGUID kUnassignedPeerGUID{};

std::string SystemAddress::ToString(bool withPort) const
{
    const uint32_t host = ntohl(binaryAddress);
    char text[32];
    if (withPort)
        std::snprintf(text, sizeof(text), "%u.%u.%u.%u:%u", host >> 24, (host >> 16) & 255, (host >> 8) & 255, host & 255, unsigned(port));
    else
        std::snprintf(text, sizeof(text), "%u.%u.%u.%u", host >> 24, (host >> 16) & 255, (host >> 8) & 255, host & 255);
    return text;
}

bool SystemAddress::FromString(const char* text)
{
    if (text == nullptr)
        return false;
    char host[32];
    const char* colon = std::strchr(text, ':');
    const size_t hostLength = colon != nullptr ? size_t(colon - text) : std::strlen(text);
    // At most 31 characters are copied, which leaves room for the terminator inet_pton needs.
    if (hostLength == 0 || hostLength >= sizeof(host))
        return false;
    std::memcpy(host, text, hostLength);
    host[hostLength] = 0;
    in_addr parsed;
    if (inet_pton(AF_INET, host, &parsed) != 1)
        return false;
    // Without a colon the present port stays.
    uint16_t parsedPort = port;
    if (colon != nullptr)
    {
        char* end = nullptr;
        const unsigned long value = std::strtoul(colon + 1, &end, 10);
        if (end == colon + 1 || *end != 0 || value > 65535)
            return false;
        parsedPort = uint16_t(value);
    }
    binaryAddress = parsed.s_addr;
    port = parsedPort;
    return true;
}

bool SystemAddress::SetHost(const char* host, uint16_t newPort)
{
    if (host == nullptr)
        return false;
    in_addr parsed;
    if (std::strcmp(host, "localhost") == 0)
        parsed.s_addr = htonl(INADDR_LOOPBACK);
    else if (inet_pton(AF_INET, host, &parsed) != 1)
        return false;
    binaryAddress = parsed.s_addr;
    port = newPort;
    return true;
}

std::string PeerGUID::ToString() const
{
    return std::to_string(g);
}
