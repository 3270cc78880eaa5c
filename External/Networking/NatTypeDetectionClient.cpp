/*
 * Sends a one-byte request to a connected tester; OnReceive declines each packet, so the answer
 * passes to the owner.
 */
#include "External/Networking/NatTypeDetectionClient.h"

#include "External/Networking/NetworkPeer.h"

bool NatTypeDetectionClient::DetectNATType(NetworkPeer& peer, const SystemAddress& tester)
{
    const uint8_t request = kIDNatTypeDetectionRequest;
    return peer.Send(&request, 1, kPacketHighPriority, kReliableOrdered, 0, tester, false);
}
