#pragma once

// The NAT-type plug-in: asks a connected connection tester which kind of router this system sits
// behind. The answer reaches the owner as 108 with the type in byte 1: 0 none, 1 full cone,
// 2 address-restricted cone, 3 port-restricted cone, 4 symmetric. Owner thread only.

#include "External/Networking/NetworkPeerPlugin.h"
#include "External/Networking/NetworkTypes.h"

class NatTypeDetectionClient : public NetworkPeerPlugin
{
public:
    // False when the tester is not connected.
    bool DetectNATType(NetworkPeer& peer, const SystemAddress& tester);
    bool OnReceive(NetworkPeer&, const NetworkPacket&) override { return false; }
};
