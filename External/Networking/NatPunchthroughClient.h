#pragma once

// The punch-through plug-in: asks a facilitator that both sides stay connected to for a way
// through to a target GUID. The facilitator tells each side the other's address (72); this side
// then sends a datagram there to open its router's mapping and queues 74 from that address (the
// initiator connects to it). The facilitator's 69, 71 and 73 reach the owner; its 73 is queued
// under the target's GUID. Owner thread only.

#include "External/Networking/NetworkPeerPlugin.h"
#include "External/Networking/NetworkTypes.h"

class NetworkPeer;

class NatPunchthroughClient : public NetworkPeerPlugin
{
public:
    // Sends the request to the connected facilitator; false when it is not connected.
    bool OpenNAT(NetworkPeer& peer, const PeerGUID& target, const SystemAddress& facilitator);
    bool OnReceive(NetworkPeer& peer, const NetworkPacket& packet) override;
};
