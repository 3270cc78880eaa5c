#pragma once

// A remote system in the network manager's player table. On a client the one entry is the server.

#include <cstdint>
#include <string>

#include "External/Networking/NetworkTypes.h"

struct NetworkPlayer
{
    int playerIndex = -1;           // 0 the server, clients 1, 2, ... in connection order
    int scopeSlot = 0;              // this player's bit in every view's scope and initial-state sets
    SystemAddress address;          // where to send to this player (a proxied client's real address)
    uint32_t receiveMask = ~0u;     // groups whose messages from this player are accepted
    uint32_t sendMask = ~0u;        // groups whose messages to this player are sent
    bool disconnected = false;      // its leaving is announced, it goes next
    bool proxied = false;           // reached through the proxy server
    std::string guidText;
};

// Bit `group` of a mask; groups of 32 and above are never set.
inline bool GroupBitIsSet(uint32_t mask, int group)
{
    return group >= 0 && group < 32 && (mask & (1u << group)) != 0;
}

inline void AssignGroupBit(uint32_t& mask, int group, bool enabled)
{
    if (group < 0 || group >= 32)
        return;
    if (enabled)
        mask |= 1u << group;
    else
        mask &= ~(1u << group);
}
