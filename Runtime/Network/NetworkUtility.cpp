/*
 * Finds this machine's IPv4 addresses and turns a service setting into an address to connect to.
 * The interface list is the base: the public address check tests its entries, and the local IP
 * lookup falls back on its first one when its probe address is missing or the probe fails after
 * the socket is open. Resolving a service is independent of these and reads the environment
 * variable its caller names.
 */
#include "Runtime/Network/NetworkUtility.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "External/Networking/NetworkTypes.h"

int ListInterfaceAddresses(char (&addresses)[kMaxInterfaceAddresses][kInterfaceAddressSlot])
{
    std::memset(addresses, 0, sizeof(addresses));
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
    {
        std::perror("Error getting interface addresses");
        return 0;
    }
    int count = 0;
    for (ifaddrs* entry = list; entry != nullptr && count < kMaxInterfaceAddresses; entry = entry->ifa_next)
    {
        // An interface can have no address at all, so the null test must come before the family is
        // read.
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof(text)) == nullptr)
        {
            std::printf("%s: inet_ntop failed!\n", entry->ifa_name);
            continue;
        }
        if (std::strcmp(text, "127.0.0.1") == 0)
            continue;
        std::snprintf(addresses[count], kInterfaceAddressSlot, "%s", text);
        // Only a stored address moves the count, so skipped entries leave no gaps and the slots
        // after the last one stay empty strings.
        ++count;
    }
    freeifaddrs(list);
    return count;
}

bool IsPublicIPv4(const char* address)
{
    in_addr parsed;
    if (address == nullptr || inet_pton(AF_INET, address, &parsed) != 1)
        return false;
    const uint32_t host = ntohl(parsed.s_addr);
    const auto within = [host](uint32_t first, uint32_t last) { return host >= first && host <= last; };
    if (host == 0x7F000001u)
        return false;
    return !(within(0x0A000001u, 0x0AFFFFFEu) || within(0xA9FE0001u, 0xA9FEFFFEu) || within(0xAC100001u, 0xAC1FFFFEu) ||
             within(0xC0A80001u, 0xC0A8FFFEu));
}

bool HavePublicAddress()
{
    char addresses[kMaxInterfaceAddresses][kInterfaceAddressSlot];
    const int count = ListInterfaceAddresses(addresses);
    for (int i = 0; i < count; ++i)
        if (IsPublicIPv4(addresses[i]))
            return true;
    return false;
}

namespace
{
std::string FirstInterfaceAddress()
{
    char addresses[kMaxInterfaceAddresses][kInterfaceAddressSlot];
    return ListInterfaceAddresses(addresses) > 0 ? std::string(addresses[0]) : std::string("0.0.0.0");
}
} // namespace

std::string GetLocalIP()
{
    const char* probe = std::getenv("VEZER_LOCAL_IP_PROBE_ADDRESS");
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(80);
    // The probe must be a dotted IPv4 address; a host name does not parse and leads to the
    // fallback.
    if (probe == nullptr || inet_pton(AF_INET, probe, &target.sin_addr) != 1)
        return FirstInterfaceAddress();
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
    {
        std::perror("GetLocalIP: Error setting socket");
        return "0.0.0.0";
    }
    // Connecting a datagram socket sends nothing. It makes the system choose a route and with it
    // the local address, which getsockname then reads.
    if (connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0)
    {
        // Reported before the close, which could overwrite errno.
        std::perror("GetLocalIP: Error during connect");
        close(fd);
        return FirstInterfaceAddress();
    }
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        std::perror("GetLocalIP: Error using getsockname");
        close(fd);
        return FirstInterfaceAddress();
    }
    close(fd);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text));
    return text;
}

bool ResolveServiceAddress(const char* setting, SystemAddress& address)
{
    // An address that is already set wins over the environment.
    if (address.binaryAddress != 0)
        return true;
    const char* value = std::getenv(setting);
    std::string host = value != nullptr ? value : "";
    uint16_t port = address.port;
    if (const size_t colon = host.find(':'); colon != std::string::npos)
    {
        // The port is read before the resize cuts it off the string. Without a colon, the port the
        // caller passed in stays in use.
        port = uint16_t(std::atoi(host.c_str() + colon + 1));
        host.resize(colon);
    }
    SystemAddress resolved;
    if (host.empty() || !resolved.SetHost(host.c_str(), port))
        return false;
    // Assigned only on success, so a failed call leaves the caller's default port in place for
    // another try.
    address = resolved;
    return true;
}
