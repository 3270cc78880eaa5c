#pragma once

// Something attached to a peer that sees every packet the owner takes from the peer's receive
// queue before the owner does, and may keep it. Owner thread only; a plug-in outlives its
// attachment.

class NetworkPeer;
struct NetworkPacket;

class NetworkPeerPlugin
{
public:
    virtual ~NetworkPeerPlugin() = default;
    // True when the plug-in consumed the packet: the peer hands it back and the owner never sees it.
    virtual bool OnReceive(NetworkPeer& peer, const NetworkPacket& packet) = 0;
};
