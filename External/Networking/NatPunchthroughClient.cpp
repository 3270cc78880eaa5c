/*
 * Sends punch-through requests through the peer and turns the facilitator's answers into packets
 * for the owner. OpenNAT only sends; what follows arrives in OnReceive, which returns true for a
 * packet it uses up and false for one that goes on to the owner.
 */
#include "External/Networking/NatPunchthroughClient.h"

#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkPeer.h"

bool NatPunchthroughClient::OpenNAT(NetworkPeer& peer, const PeerGUID& target, const SystemAddress& facilitator)
{
    BitStream request;
    request.Write(uint8_t(kIDNatPunchthroughRequest));
    request.Write(target);
    return peer.Send(request, kPacketHighPriority, kReliableOrdered, 0, facilitator, false);
}

bool NatPunchthroughClient::OnReceive(NetworkPeer& peer, const NetworkPacket& packet)
{
    if (packet.length == 0 || !peer.IsConnected(packet.systemAddress))
        return false;
    BitStream in(packet.data, packet.length);
    if (packet.data[0] == kIDNatConnectAt)
    {
        uint8_t id = 0, initiator = 0;
        SystemAddress other;
        // A truncated message is used up here too, so the owner never gets half an address.
        if (!in.Read(id) || !in.Read(other) || !in.Read(initiator))
            return true;
        // The datagram opens this side's mapping towards the other; its answer is of no use.
        const std::string ip = other.ToString(false);
        peer.Ping(ip.c_str(), other.port, false);
        const uint8_t succeeded[2] = {uint8_t(kIDNatPunchthroughSucceeded), uint8_t(initiator != 0 ? 1 : 0)};
        const PeerGUID unknown;
        // Passing a GUID, even a default one, keeps PushBackPacket from looking one up by address.
        peer.PushBackPacket(succeeded, sizeof(succeeded), other, false, &unknown);
        return true;
    }
    if (packet.data[0] == kIDNatPunchthroughFailed)
    {
        uint8_t id = 0;
        bool initiator = false;
        PeerGUID target;
        if (!in.Read(id) || !in.ReadBit(initiator) || !in.Read(target))
            return false; // the short form passes as it came
        // The new packet is the identifier and one bit, so 2 bytes without a GUID. When it comes
        // back through OnReceive the GUID read fails and it passes, which ends what would be an
        // endless rewrite.
        BitStream failed;
        failed.Write(uint8_t(kIDNatPunchthroughFailed));
        failed.WriteBit(initiator);
        peer.PushBackPacket(failed.GetData(), failed.GetNumberOfBytesUsed(), packet.systemAddress, false, &target);
        return true;
    }
    return false;
}
