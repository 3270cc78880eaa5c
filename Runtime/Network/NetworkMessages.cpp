// The dispatch of the game peer's packets: the networking layer's identifiers and the engine's own
// messages. Every read is bounded by the packet; a field that cannot be read stays 0.
#include "Runtime/Network/NetworkMessages.h"

#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkPeer.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"

namespace
{
// A batch count beyond this in an initialisation message is refused: 129 comes from the server, but
// a count must fit the packet and a client never needs more than its minimum asks for.
const int32_t kMaximumInitialBatches = 4096;
} // namespace

uint8_t NetworkMessageIdentifierOf(const uint8_t* data, uint32_t length)
{
    if (length == 0)
        return 0;
    if (data[0] == kIDTimestamp && length > 9)
        return data[9];
    return data[0];
}

void NetworkManager::ProcessPacket(uint8_t messageID)
{
    NetworkPacket& packet = *m_Packet;
    const std::string sender = packet.systemAddress.ToString();
    switch (messageID)
    {
    case kIDInternal:
        return;
    case kIDRemoteProcedureCall:
    {
        const std::string error = m_RPCRegistry.HandleCall(packet.data, packet.length, packet.systemAddress);
        if (!error.empty())
            NetworkError("%s", error.c_str());
        return;
    }
    case kIDConnectionRequestAccepted:
    {
        m_ServerAddress = packet.systemAddress;
        BitStream init;
        init.Write(uint8_t(kNetworkRequestClientInit));
        init.Write(int32_t(kNetworkProtocolVersion));
        if (!m_Peer->Send(init, kPacketHighPriority, kReliableOrdered, kNetworkOrderingChannel, packet.systemAddress, false))
            NetworkError("Failed to send client init to server.");
        NetworkInfo("Connected to %s\n", sender.c_str());
        return;
    }
    case kIDConnectionAttemptFailed:
        NetworkError("The connection request to %s failed. Are you sure the server can be connected to?", sender.c_str());
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    case kIDAlreadyConnected:
        NetworkError("Failed to connect to %s because this system is already connected. This can occur when the network connection is "
                     "disconnected too quickly for the remote system to receive the disconnect notification, for example when using "
                     "Network.Disconnect(0).",
                     sender.c_str());
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    case kIDNewIncomingConnection:
        if (m_PeerType == kServer)
            NetworkInfo("New connection established (%s)", sender.c_str());
        else
        {
            m_Peer->CloseConnection(packet.systemAddress, true);
            NetworkError("New incoming connection but not a server.");
        }
        return;
    case kIDNoFreeIncomingConnections:
        NetworkError("The system we attempted to connect to is not accepting new connections.");
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    case kIDDisconnectionNotification:
    case kIDConnectionLost:
        if (m_PeerType == kServer)
        {
            NetworkInfo("A client has disconnected from this server. Player ID %d, IP %s", GetPlayerIndexByAddress(packet.systemAddress),
                        sender.c_str());
            RemovePlayer(packet.systemAddress);
        }
        else
            ClientConnectionDisconnected(messageID);
        return;
    case kIDPublicKeyMismatch:
        NetworkError("We preset an RSA public key which does not match what the system we connected to is using.");
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    case kIDConnectionBanned:
        NetworkError("We are banned from the system we attempted to connect to.");
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    case kIDInvalidPassword:
        NetworkError("The remote system is using a password and has refused our connection because we did not set the correct password.");
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    case kIDModifiedPacket:
        NetworkError("A packet has been tampered with in transit.");
        return;
    case kIDUnconnectedPong:
        NetworkLog("Received pong from %s", sender.c_str());
        // A pong counts only while a connect through the IP list waits for one.
        if (m_PendingInternalConnect)
        {
            m_PendingInternalConnect = false;
            ConnectDirect(packet.systemAddress, m_ServerPassword);
        }
        return;
    case kIDNatTargetNotConnected:
    case kIDNatTargetUnresponsive:
    {
        BitStream stream(packet.data, packet.length);
        stream.IgnoreBytes(1);
        PeerGUID guid;
        guid.g = 0;
        stream.Read(guid);
        if (messageID == kIDNatTargetNotConnected)
            NetworkError("NAT target %s not connected to NAT facilitator %s\n", guid.ToString().c_str(), sender.c_str());
        else
            NetworkError("Connection to target %s lost\n", guid.ToString().c_str());
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    }
    case kIDNatPunchthroughFailed:
    {
        BitStream stream(packet.data, packet.length);
        stream.IgnoreBytes(1);
        bool initiator = false;
        stream.ReadBit(initiator);
        if (initiator)
        {
            NetworkError("Initiating NAT punchthrough attempt to target %s failed\n", packet.guid.ToString().c_str());
            SendToAllGameObjects(kOnFailedToConnect, messageID);
        }
        else
            NetworkError("Receiving NAT punchthrough attempt from target %s failed\n", packet.guid.ToString().c_str());
        return;
    }
    case kIDNatPunchthroughSucceeded:
        if (packet.length >= 2 && packet.data[1] != 0)
        {
            NetworkInfo("Successfully performed NAT punchthrough to %s\n", sender.c_str());
            m_ServerAddress = packet.systemAddress;
            ConnectDirect(packet.systemAddress, m_ServerPassword);
        }
        else
            NetworkInfo("Successfully accepted NAT punchthrough connection from %s\n", sender.c_str());
        return;
    case kNetworkStateUpdate:
    case kNetworkInitialState:
        ReceiveStateUpdate(packet.systemAddress);
        return;
    case kNetworkRemoveRPCs:
        ReceiveRemoveRPCs();
        return;
    case kNetworkClientInit:
        // Only the server initialises a client, and only a client takes it.
        if (m_PeerType != kDisconnected || packet.systemAddress != m_ServerAddress)
        {
            NetworkError("Unhandled message %d from %s", int(messageID), sender.c_str());
            return;
        }
        ReceiveClientInitialization();
        return;
    case kNetworkRequestClientInit:
    {
        // A connection registers once.
        if (m_PeerType != kServer || GetPlayerEntryByAddress(packet.systemAddress) != nullptr)
        {
            NetworkError("Unhandled message %d from %s", int(messageID), sender.c_str());
            return;
        }
        BitStream stream(packet.data, packet.length);
        stream.IgnoreBytes(1);
        RegisterClient(stream, kUnassignedSystemAddress, false);
        return;
    }
    default:
        NetworkError("Unhandled message %d from %s", int(messageID), sender.c_str());
        return;
    }
}

void NetworkManager::ReceiveStateUpdate(const SystemAddress& sender)
{
    NetworkPacket& packet = *m_Packet;
    BitStream stream(packet.data, packet.length);
    uint8_t messageID = 0;
    double timestamp = -1.0;
    stream.Read(messageID);
    if (messageID == kIDTimestamp)
    {
        uint64_t time = 0;
        stream.Read(time);
        timestamp = double(time) / 1000.0;
        stream.Read(messageID);
    }
    NetworkViewID id;
    if (!id.Read(stream))
        return;
    NetworkView* view = FindView(id);
    const NetworkPlayer* player = GetPlayerEntryByAddress(sender);
    if (view == nullptr)
    {
        NetworkError("Received state update for view id' %s' but the NetworkView doesn't exist", id.GetString().c_str());
        return;
    }
    if (player == nullptr || !GroupBitIsSet(player->receiveMask, view->GetGroup()))
    {
        NetworkInfo("Received state update for view '%s' and ignored it because the channel %d is disabled.\n", id.GetString().c_str(),
                    view->GetGroup());
        return;
    }
    if (m_PeerType == kClient)
    {
        if (view->GetOwnerAddress() == m_Peer->GetInternalID())
        {
            NetworkError("State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        if (sender != m_ServerAddress)
        {
            NetworkError("State update was received from someone else than the server. Packet was ignored. Sender was %s",
                         sender.ToString().c_str());
            return;
        }
    }
    else if (m_PeerType == kServer && m_NetworkViewIDAllocator.FindOwner(id) != player->playerIndex)
    {
        // Only the view's owner updates it on the server.
        NetworkError("State update was received from someone else than the owner. Packet was ignored. Sender was %s", sender.ToString().c_str());
        return;
    }
    else if (m_PeerType == kDisconnected)
        return;
    view->ReceiveState(stream, messageID, sender, timestamp);
}

void NetworkManager::ClientConnectionDisconnected(uint8_t messageID)
{
    NetworkError("The server has disconnected from the client. Most likely the server has shut down.");
    SendToAllGameObjects(kOnDisconnectedFromServer, messageID);
    m_PeerType = kDisconnected;
    m_Players.clear();
}

void NetworkManager::RegisterClient(BitStream& stream, const SystemAddress& clientAddress, bool proxied)
{
    NetworkPacket& packet = *m_Packet;
    const int playerIndex = ++m_HighestPlayerID;
    int32_t version = 0;
    stream.Read(version);
    NetworkLog("Network protocol version %d connected", version);

    NetworkPlayer player;
    player.playerIndex = playerIndex;
    player.scopeSlot = TakeScopeSlot();
    player.guidText = packet.guid.ToString();
    player.proxied = proxied;
    player.address = proxied ? clientAddress : packet.systemAddress;
    m_Players.push_back(player);

    const int batchSize = m_NetworkViewIDAllocator.GetBatchSize();
    const int batchCount = (m_MinimumAllocatableViewIDs - 1) / batchSize + 1;
    BitStream init;
    if (proxied)
    {
        init.Write(uint8_t(kNetworkProxyRelayToClient));
        init.Write(clientAddress);
    }
    init.Write(uint8_t(kNetworkClientInit));
    init.Write(int32_t(1));
    init.Write(int32_t(0));
    init.Write(int32_t(playerIndex));
    init.Write(int32_t(batchSize));
    init.Write(int32_t(batchCount));
    for (int i = 0; i < batchCount; ++i)
        init.Write(int32_t(m_NetworkViewIDAllocator.AllocateBatch(playerIndex)));
    NetworkLog("Allocated %d batches of size %d for player %d", batchCount, batchSize, playerIndex);

    if (m_Peer->Send(init, kPacketHighPriority, kReliableOrdered, kNetworkOrderingChannel, packet.systemAddress, false))
        NetworkInfo("Sent initalization to player %d", playerIndex);
    else
        NetworkError("Failed to send initialization message to new client");
    SendRPCBuffer(m_Players.back());
    SendToAllGameObjects(kOnPlayerConnected, playerIndex);
}

void NetworkManager::ReceiveClientInitialization()
{
    NetworkPacket& packet = *m_Packet;
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBytes(1);
    int32_t version = 0, serverIndex = 0, ownIndex = 0, batchSize = 0, batchCount = 0;
    stream.Read(version);
    stream.Read(serverIndex);
    stream.Read(ownIndex);
    stream.Read(batchSize);
    stream.Read(batchCount);
    // The count must fit what is left of the packet.
    if (batchSize <= 0 || batchCount < 0 || batchCount > kMaximumInitialBatches || uint32_t(batchCount) * 32 > stream.GetNumberOfUnreadBits())
    {
        NetworkError("Unhandled message %d from %s", int(kNetworkClientInit), packet.systemAddress.ToString().c_str());
        return;
    }
    m_NetworkViewIDAllocator.Clear(batchSize, m_MinimumAllocatableViewIDs, serverIndex, ownIndex);
    for (int32_t i = 0; i < batchCount; ++i)
    {
        int32_t batch = 0;
        stream.Read(batch);
        m_NetworkViewIDAllocator.FeedAvailableBatchOnClient(uint32_t(batch));
    }
    m_PlayerIndex = ownIndex;
    NetworkPlayer server;
    server.playerIndex = serverIndex;
    server.scopeSlot = 0;
    server.address = packet.systemAddress;
    server.guidText = packet.guid.ToString();
    m_Players.push_back(server);
    m_PeerType = kClient;
    m_SendingEnabled = ~0u;
    SendToAllGameObjects(kOnConnectedToServer, 0);
    NetworkInfo("Set player ID to %d\n", ownIndex);
}

void NetworkManager::RemovePlayer(const SystemAddress& address)
{
    for (size_t i = 0; i < m_Players.size(); ++i)
    {
        if (m_Players[i].address != address)
            continue;
        m_Players[i].disconnected = true;
        const int playerIndex = m_Players[i].playerIndex;
        const int slot = m_Players[i].scopeSlot;
        SendToAllGameObjects(kOnPlayerDisconnected, playerIndex);
        if (slot >= 0 && size_t(slot) < m_UsedScopeSlots.size())
            m_UsedScopeSlots[size_t(slot)] = false;
        // The message may have changed the table.
        for (size_t j = 0; j < m_Players.size(); ++j)
        {
            if (m_Players[j].playerIndex == playerIndex)
            {
                m_Players.erase(m_Players.begin() + long(j));
                break;
            }
        }
        return;
    }
    NetworkError("A client which was not in the connected player list disconnected. ???");
}
