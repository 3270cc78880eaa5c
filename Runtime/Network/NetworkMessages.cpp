// The dispatch of the game peer's packets: the networking layer's identifiers and the engine's own
// messages. Every read is bounded by the packet; a field that cannot be read stays 0.
#include "Runtime/Network/NetworkMessages.h"

#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkPeer.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"

namespace
{
// A batch count beyond this in an initialisation message is refused: 129 comes from the server, but
// a count must fit the packet and a client never needs more than its minimum asks for.
const int32_t kMaximumInitialBatches = 4096;
} // namespace

// Yields the identifier that decides the dispatch. A timestamped message is [kIDTimestamp][8-byte
// time][identifier], so the real identifier sits at index 9 and at least 10 bytes are needed to
// read it.
uint8_t NetworkMessageIdentifierOf(const uint8_t* data, uint32_t length)
{
    // An empty packet has no identifier byte to read and reports 0.
    if (length == 0)
        return 0;
    // A timestamp prefix with nothing behind it (9 bytes or fewer) falls through and is reported
    // as kIDTimestamp itself.
    if (data[0] == kIDTimestamp && length > 9)
        return data[9];
    return data[0];
}

// Handles the packet m_Packet points to, which must be set before the call because the handlers
// called from here read it too. Each case returns on its own. Messages that depend on the
// session's state are checked here against peer type and sender, so ReceiveClientInitialization,
// ReceiveRelayed and ReceiveRelayService rely on having been reached through this switch.
void NetworkManager::ProcessPacket(uint8_t messageID)
{
    NetworkPacket& packet = *m_Packet;
    // The sender's address as text, made only for the messages that report it.
    const auto sender = [&packet] { return packet.systemAddress.ToString(); };
    switch (messageID)
    {
    // The layer's own traffic is dropped without a log line, unlike the unknown identifiers that
    // end in the default case.
    case kIDInternal:
        return;
    case kIDRemoteProcedureCall:
    {
        // HandleCall answers with an error text; an empty one means there is nothing to report.
        const std::string error = m_RPCRegistry.HandleCall(packet.data, packet.length, packet.systemAddress);
        if (!error.empty())
            NetworkError("%s", error.c_str());
        return;
    }
    // The same identifier arrives for a game server, the facilitator and the proxy;
    // ConnectionAccepted tells them apart by address and peer type.
    case kIDConnectionRequestAccepted:
        ConnectionAccepted();
        return;
    // Failed connects reach scripts as kOnFailedToConnect with the layer's identifier as argument,
    // so a script can tell the reasons apart.
    case kIDConnectionAttemptFailed:
        NetworkError("The connection request to %s failed. Are you sure the server can be connected to?", sender().c_str());
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    case kIDAlreadyConnected:
        NetworkError("Failed to connect to %s because this system is already connected. This can occur when the network connection is "
                     "disconnected too quickly for the remote system to receive the disconnect notification, for example when using "
                     "Network.Disconnect(0).",
                     sender().c_str());
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    case kIDNewIncomingConnection:
        // The tester's connection is looked for first: otherwise a server would log it as a new
        // client, and a process that is no server would close it as unwanted.
        if (m_ConnTester != nullptr && packet.systemAddress == m_ConnTester->GetAddress())
        {
            // Stored at once: a test asked for before the next update must not start another.
            m_ConnTester->ReportConnectable();
            m_ConnTesterStatus = m_ConnTester->GetStatus();
        }
        else if (m_PeerType == kServer)
            NetworkInfo("New connection established (%s)", sender().c_str());
        else
        {
            // Only a server takes incoming connections, so a client or an idle peer drops the
            // connection again.
            m_Peer->CloseConnection(packet.systemAddress, true);
            NetworkError("New incoming connection but not a server.");
        }
        return;
    case kIDNoFreeIncomingConnections:
        NetworkError("The system we attempted to connect to is not accepting new connections.");
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    // Both an announced and an unannounced end take the same path; the identifier is passed on so
    // that scripts can distinguish them.
    case kIDDisconnectionNotification:
    case kIDConnectionLost:
        ConnectionClosed(messageID);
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
        if (m_UseProxy && packet.systemAddress == m_ProxyAddress)
            NetworkError("The proxy server is using a password and has refused our connection because we did not set it correctly.");
        else
            NetworkError("The remote system is using a password and has refused our connection because we did not set the correct password.");
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    case kIDModifiedPacket:
        NetworkError("A packet has been tampered with in transit.");
        return;
    case kIDUnconnectedPong:
        NetworkLog("Received pong from %s", sender().c_str());
        // A pong counts only while a connect through the IP list waits for one.
        if (m_PendingInternalConnect)
        {
            // Cleared before connecting, so the first address to answer wins and later pongs from
            // the other candidates are only logged.
            m_PendingInternalConnect = false;
            ConnectDirect(packet.systemAddress, m_ServerPassword);
        }
        return;
    case kIDNatTargetNotConnected:
    case kIDNatTargetUnresponsive:
    {
        // The layout is [identifier][GUID]; the identifier is skipped before the GUID is read.
        BitStream stream(packet.data, packet.length);
        stream.IgnoreBytes(1);
        PeerGUID guid;
        // Set beforehand so that a packet too short for a GUID reports 0 rather than an
        // indeterminate value.
        guid.g = 0;
        stream.Read(guid);
        if (messageID == kIDNatTargetNotConnected)
            NetworkError("NAT target %s not connected to NAT facilitator %s\n", guid.ToString().c_str(), sender().c_str());
        else
            NetworkError("Connection to target %s lost\n", guid.ToString().c_str());
        SendToAllGameObjects(kOnFailedToConnect, messageID);
        return;
    }
    case kIDNatPunchthroughFailed:
    {
        BitStream stream(packet.data, packet.length);
        stream.IgnoreBytes(1);
        // Starts false, so a packet without the bit counts as the receiving side and scripts are
        // not told of a failed connect.
        bool initiator = false;
        stream.ReadBit(initiator);
        // Only the side that started the punch-through was trying to connect, so only its scripts
        // hear of the failure.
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
        // A non-zero second byte marks the side that goes on to connect; the other side only logs
        // and waits for the incoming connection. The length test comes first because a one-byte
        // packet has no data[1].
        if (packet.length >= 2 && packet.data[1] != 0)
        {
            NetworkInfo("Successfully performed NAT punchthrough to %s\n", sender().c_str());
            // Stored before the connect: with the proxy in use, ConnectionAccepted writes this
            // address into its request and does not set it itself.
            m_ServerAddress = packet.systemAddress;
            const std::string ip = packet.systemAddress.ToString(false);
            if (!m_Peer->Connect(ip.c_str(), packet.systemAddress.port, m_ServerPassword.data(), int(m_ServerPassword.size()), kConnectTries,
                                 kConnectIntervalMs))
                NetworkError("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        }
        else
            NetworkInfo("Successfully accepted NAT punchthrough connection from %s\n", sender().c_str());
        return;
    case kNetworkStateUpdate:
    case kNetworkInitialState:
        ReceiveStateUpdate(packet.systemAddress);
        return;
    case kNetworkRemoveRPCs:
        ReceiveRemoveRPCs();
        return;
    // The peer type turns to kClient only while this message is handled, so a second
    // initialisation during a session is refused. With the proxy in use the message comes from the
    // proxy's address, not the server's.
    case kNetworkClientInit:
        // Only the server initialises a client, and only a client takes it.
        if (m_PeerType != kDisconnected || packet.systemAddress != (m_UseProxy ? m_ProxyAddress : m_ServerAddress))
        {
            NetworkError("Unhandled message %d from %s", int(messageID), sender().c_str());
            return;
        }
        ReceiveClientInitialization();
        return;
    case kNetworkRequestClientInit:
    {
        // A connection registers once.
        if (m_PeerType != kServer || GetPlayerEntryByAddress(packet.systemAddress) != nullptr)
        {
            NetworkError("Unhandled message %d from %s", int(messageID), sender().c_str());
            return;
        }
        // The stream is handed over just behind the identifier, where RegisterClient expects the
        // protocol version.
        BitStream stream(packet.data, packet.length);
        stream.IgnoreBytes(1);
        // The address argument is a placeholder: with proxied false, RegisterClient takes the
        // packet's own address.
        RegisterClient(stream, kUnassignedSystemAddress, false);
        return;
    }
    case kNetworkProxyRelayed:
    case kNetworkProxyRelayService:
        // Only the connected proxy relays, and only to a server that asked for it.
        if (!m_UseProxy || m_PeerType != kServer || !m_Peer->IsConnected(packet.systemAddress) ||
            (m_ProxyAddress.binaryAddress != 0 && packet.systemAddress != m_ProxyAddress))
        {
            NetworkError("Unhandled message %d from %s", int(messageID), sender().c_str());
            return;
        }
        // The two messages share the sender checks above and part only here.
        if (messageID == kNetworkProxyRelayed)
            ReceiveRelayed();
        else
            ReceiveRelayService();
        return;
    default:
        NetworkError("Unhandled message %d from %s", int(messageID), sender().c_str());
        return;
    }
}

// Decides what an accepted connection was for. A client using NAT comes through twice: first for
// the facilitator, which starts the punch-through, then for the server, once
// kIDNatPunchthroughSucceeded has led to a second connect. A connection that is neither the
// facilitator nor a server's proxy is taken as the way to the game server and gets the request for
// initialisation.
void NetworkManager::ConnectionAccepted()
{
    NetworkPacket& packet = *m_Packet;
    const std::string sender = packet.systemAddress.ToString();
    const bool fromFacilitator = m_UseNat && packet.systemAddress == m_FacilitatorAddress;
    // A client needs the facilitator only to reach its target, so it asks for the punch-through at
    // once; a server just stays connected to it.
    if (fromFacilitator && m_PeerType != kServer)
    {
        NetworkInfo("Connected to facilitator at %s\n", sender.c_str());
        NetworkInfo("Doing NAT punch through to %s using %s\n", m_NatTargetGUID.ToString().c_str(), sender.c_str());
        m_NatPunchthrough->OpenNAT(*m_Peer, m_NatTargetGUID, m_FacilitatorAddress);
        return;
    }
    if (fromFacilitator)
    {
        NetworkInfo("Connected to facilitator at %s\n", sender.c_str());
        return;
    }
    // A server connects to the proxy to have its clients relayed. The request sent here is
    // answered by a message that ReceiveRelayService handles.
    if (m_PeerType == kServer && packet.systemAddress == m_ProxyAddress)
    {
        if (!m_UseProxy)
        {
            NetworkError("Connected to proxy server but proxy support not enabled.");
            return;
        }
        BitStream request;
        request.Write(uint8_t(kNetworkProxyRelayService));
        request.Write(int32_t(1));
        if (m_Peer->Send(request, kPacketHighPriority, kReliableOrdered, kNetworkOrderingChannel, packet.systemAddress, false))
            NetworkInfo("Sending init req. to proxy server at %s", sender.c_str());
        else
            NetworkError("Failed to send server init to proxy server.");
        return;
    }
    BitStream init;
    bool sent;
    // Through the proxy the request must name the server to reach, since the connection itself
    // ends at the proxy.
    if (m_UseProxy)
    {
        // The password goes to the proxy, which hands it on to the server.
        init.Write(uint8_t(kNetworkProxyClientInit));
        init.Write(int32_t(1));
        init.Write(m_ServerAddress);
        // One bit tells whether a password follows; its length and bytes are written only then, so
        // a reader must test the bit first.
        init.WriteBit(!m_ServerPassword.empty());
        if (!m_ServerPassword.empty())
        {
            init.Write(int32_t(m_ServerPassword.size()));
            init.WriteBytes(reinterpret_cast<const uint8_t*>(m_ServerPassword.data()), m_ServerPassword.size());
        }
        init.WriteBit(m_UseNat);
        init.Write(int32_t(1));
        sent = m_Peer->Send(init, kPacketHighPriority, kReliableOrdered, kNetworkOrderingChannel, packet.systemAddress, false);
        if (sent)
            NetworkInfo("Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str());
    }
    else
    {
        // The address that really answered becomes the server's. ProcessPacket accepts the
        // initialisation from it alone, and later state updates are compared with it.
        m_ServerAddress = packet.systemAddress;
        init.Write(uint8_t(kNetworkRequestClientInit));
        init.Write(int32_t(kNetworkProtocolVersion));
        // The peer type stays kDisconnected after this; the session begins only when the server's
        // initialisation arrives.
        sent = m_Peer->Send(init, kPacketHighPriority, kReliableOrdered, kNetworkOrderingChannel, packet.systemAddress, false);
    }
    if (!sent)
        NetworkError("Failed to send client init to server.");
    NetworkInfo("Connected to %s\n", sender.c_str());
}

// Sorts out whose connection ended. Service addresses are tested before the player table, because
// a tester, master server or facilitator is no player: RemovePlayer would log an error for it, and
// on a client ClientConnectionDisconnected would end the session.
void NetworkManager::ConnectionClosed(uint8_t messageID)
{
    NetworkPacket& packet = *m_Packet;
    const SystemAddress& from = packet.systemAddress;
    const std::string sender = from.ToString();
    // The tester's connections are not part of the session, so their end changes nothing here.
    if (m_ConnTester != nullptr && from == m_ConnTester->GetAddress())
        return;
    if (m_PeerType == kServer)
    {
        // The master server interface may be absent, hence the null test before its old address is
        // compared. Connections to a replaced master server or facilitator are expected to close
        // and need no reaction.
        const MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
        if ((masterServer != nullptr && from == masterServer->GetOldMasterServerAddress()) || from == m_OldFacilitatorAddress)
            return;
        // A server using NAT stays reachable through the facilitator, so it connects again at
        // once; true from ConnectToFacilitator means the connect was started, and its acceptance
        // arrives later as its own message.
        if (m_UseNat && from == m_FacilitatorAddress)
        {
            if (ConnectToFacilitator())
                NetworkInfo("Connection lost to NAT facilitator, reconnecting.\n");
            else
                NetworkError("Failed to reconnect to NAT facilitator at %s\n", sender.c_str());
            return;
        }
    }
    if (m_UseProxy && from == m_ProxyAddress)
    {
        NetworkLog("Lost connection to proxy server at %s", sender.c_str());
        // For a client the proxy is the way to its server, so its scripts are told they are
        // disconnected; a server's scripts get no such message.
        if (m_PeerType != kServer)
            SendToAllGameObjects(kOnDisconnectedFromServer, messageID);
        return;
    }
    if (m_PeerType == kServer)
    {
        // The index is looked up before RemovePlayer, which erases the entry it comes from.
        NetworkInfo("A client has disconnected from this server. Player ID %d, IP %s", GetPlayerIndexByAddress(from), sender.c_str());
        RemovePlayer(from);
    }
    else
        ClientConnectionDisconnected(messageID);
}

// Unwraps a message the proxy forwards for one of its clients and handles it as if it came from
// that client. It is a smaller counterpart of ProcessPacket: calls, disconnects, state updates and
// requests for initialisation are taken, anything else is logged as unhandled.
void NetworkManager::ReceiveRelayed()
{
    NetworkPacket& packet = *m_Packet;
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBytes(1);
    SystemAddress client;
    // Eight bytes are the least that hold the 7-byte header and one byte of inner identifier,
    // which is read straight from the data below.
    if (!stream.Read(client) || packet.length < 8)
        return;
    // Replaces an address still unresolved (IPv4 0) by the proxy's real one, so that later
    // comparisons with m_ProxyAddress match.
    m_ProxyAddress = packet.systemAddress;
    // The inner message starts after [135][6-byte address]; its identifier follows a timestamp prefix.
    const uint32_t inner = 7;
    uint8_t innerID = packet.data[inner];
    if (innerID == kIDTimestamp)
    {
        // With the prefix at index 7 and the time in 8 to 15, the identifier is at index 16, so 17
        // bytes are needed.
        if (packet.length <= 16)
            return;
        innerID = packet.data[16];
    }
    const std::string clientText = client.ToString();
    switch (innerID)
    {
    case kIDRemoteProcedureCall:
    {
        // The registry gets only the inner message and the client's address, so that the call is
        // attributed to the player and not to the proxy.
        const std::string error = m_RPCRegistry.HandleCall(packet.data + inner, packet.length - inner, client);
        if (!error.empty())
            NetworkError("Error receiving proxy RPC: %s", error.c_str());
        return;
    }
    case kIDDisconnectionNotification:
        NetworkInfo("A proxied client has disconnected from this server. Player ID %d, IP %s", GetPlayerIndexByAddress(client), clientText.c_str());
        RemovePlayer(client);
        return;
    case kNetworkStateUpdate:
    case kNetworkInitialState:
    {
        NetworkLog("State update from client %s, through proxy", clientText.c_str());
        ReceiveStateUpdateFrom(packet.data + inner, packet.length - inner, client);
        return;
    }
    case kNetworkRequestClientInit:
    {
        // A client already in the table leaves the switch and ends in the unhandled message below,
        // as a repeated direct request does.
        if (GetPlayerEntryByAddress(client) != nullptr)
            break;
        // The stream stands behind the 7-byte header; this skips the inner identifier. Two
        // versions follow: the proxy's, read here, and the protocol's, which RegisterClient reads
        // next.
        stream.IgnoreBytes(1);
        int32_t version = 0;
        stream.Read(version);
        NetworkLog("Proxy version %d", version);
        RegisterClient(stream, client, true);
        return;
    }
    default:
        break;
    }
    NetworkError("Unhandled relayed message %d from %s", int(innerID), clientText.c_str());
}

// The proxy's answer to the request sent in ConnectionAccepted. Scripts learn the outcome through
// the argument of kOnServerInitialized: -2 when a relay port was given, -1 when not.
void NetworkManager::ReceiveRelayService()
{
    NetworkPacket& packet = *m_Packet;
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBytes(1);
    int32_t version = 0;
    // A port that cannot be read stays 0 and so counts as a refusal.
    uint16_t port = 0;
    stream.Read(version);
    stream.Read(port);
    NetworkLog("Proxy version %d", version);
    if (port != 0)
    {
        m_RelayPort = port;
        NetworkLog("Successfully initialized relay service from proxy server. Using port %u.", unsigned(port));
        SendToAllGameObjects(kOnServerInitialized, -2);
    }
    else
    {
        NetworkLog("Failed to initialize relay service from proxy server. No available ports reported.");
        SendToAllGameObjects(kOnServerInitialized, -1);
    }
}

void NetworkManager::ReceiveStateUpdate(const SystemAddress& sender)
{
    ReceiveStateUpdateFrom(m_Packet->data, m_Packet->length, sender);
}

void NetworkManager::ReceiveStateUpdateFrom(const uint8_t* data, uint32_t length, const SystemAddress& sender)
{
    // Takes the kept stream out of the member. A state update read while this one is running finds
    // null and makes its own stream, so the outer one is not overwritten.
    std::unique_ptr<BitStream> stream = std::move(m_ReceiveStream);
    if (stream == nullptr)
        stream = std::make_unique<BitStream>();
    stream->SetData(data, length);
    ReadStateUpdate(*stream, sender);
    // Put back for the next message; a stream left here by a nested read is freed by the
    // assignment.
    m_ReceiveStream = std::move(stream);
}

// Reads the header, then lets the update through only if the view exists, the sender is a known
// player with the view's group enabled, and the sender has the right to update it: the server on a
// client, the view's owner on a server.
void NetworkManager::ReadStateUpdate(BitStream& stream, const SystemAddress& sender)
{
    uint8_t messageID = 0;
    // Remains -1 when the message carries no timestamp.
    double timestamp = -1.0;
    stream.Read(messageID);
    if (messageID == kIDTimestamp)
    {
        uint64_t time = 0;
        stream.Read(time);
        // The time is sent in milliseconds and passed on in seconds: 12500 becomes 12.5.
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
    // Both an unknown sender and a group missing from the player's receive mask end here. The
    // player test comes first because the mask is read through the pointer.
    if (player == nullptr || !GroupBitIsSet(player->receiveMask, view->GetGroup()))
    {
        NetworkInfo("Received state update for view '%s' and ignored it because the channel %d is disabled.\n", id.GetString().c_str(),
                    view->GetGroup());
        return;
    }
    if (m_PeerType == kClient)
    {
        // This process is the source of the state of views it owns, so an incoming copy must not
        // overwrite it.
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
    // The stream now stands just behind the view identifier, where the state begins; messageID
    // tells a kNetworkStateUpdate from a kNetworkInitialState.
    view->ReceiveState(stream, messageID, sender, timestamp);
}

void NetworkManager::ClientConnectionDisconnected(uint8_t messageID)
{
    NetworkError("The server has disconnected from the client. Most likely the server has shut down.");
    // Sent before the state is reset, so scripts handling it still find the peer type and the
    // player table of the ended session.
    SendToAllGameObjects(kOnDisconnectedFromServer, messageID);
    m_PeerType = kDisconnected;
    m_Players.clear();
}

// Enters a new client in the table, gives it view-identifier batches and sends both in its
// initialisation; the buffered calls and the scripts' message follow. The stream must stand at the
// protocol version. For a proxied client the packet's address is the proxy's, so the client's own
// comes as an argument.
void NetworkManager::RegisterClient(BitStream& stream, const SystemAddress& clientAddress, bool proxied)
{
    NetworkPacket& packet = *m_Packet;
    // The counter starts at 0 and is raised first, so the first client becomes player 1; 0 is the
    // index sent below as the server's.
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
    // Rounds up so that the batches cover the minimum: for a minimum of 100 and batches of 50, 99
    // / 50 + 1 = 2; for 101 it is 100 / 50 + 1 = 3.
    const int batchCount = (m_MinimumAllocatableViewIDs - 1) / batchSize + 1;
    BitStream init;
    // The relay header tells the proxy which client the rest is for; the message itself is the
    // same as for a direct client.
    if (proxied)
    {
        init.Write(uint8_t(kNetworkProxyRelayToClient));
        init.Write(clientAddress);
    }
    init.Write(uint8_t(kNetworkClientInit));
    // From here the order is a contract with ReceiveClientInitialization: version, server index,
    // own index, batch size, batch count, then one 32-bit value per batch.
    init.Write(int32_t(1));
    init.Write(int32_t(0));
    init.Write(int32_t(playerIndex));
    init.Write(int32_t(batchSize));
    init.Write(int32_t(batchCount));
    for (int i = 0; i < batchCount; ++i)
        init.Write(int32_t(m_NetworkViewIDAllocator.AllocateBatch(playerIndex)));
    NetworkLog("Allocated %d batches of size %d for player %d", batchCount, batchSize, playerIndex);

    // Goes back on the connection the request came by, which for a proxied client is the proxy's.
    if (m_Peer->Send(init, kPacketHighPriority, kReliableOrdered, kNetworkOrderingChannel, packet.systemAddress, false))
        NetworkInfo("Sent initalization to player %d", playerIndex);
    else
        NetworkError("Failed to send initialization message to new client");
    // Must follow the initialisation: until the client has handled that, its peer type is not
    // kClient and IsSessionPeer is false for the server. Nothing since the push_back has changed
    // the table, so back() is still the new player.
    SendRPCBuffer(m_Players.back());
    // Comes last, so scripts see a player that is in the table and has been sent its
    // initialisation.
    SendToAllGameObjects(kOnPlayerConnected, playerIndex);
}

// Turns this process into a client: reads what RegisterClient wrote, resets the allocator, enters
// the server as a player and only then tells the scripts. Nothing is changed before the fields
// have passed their checks.
void NetworkManager::ReceiveClientInitialization()
{
    NetworkPacket& packet = *m_Packet;
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBytes(1);
    // Zeros make a truncated packet fail below, since a batch size of 0 is refused.
    int32_t version = 0, serverIndex = 0, ownIndex = 0, batchSize = 0, batchCount = 0;
    stream.Read(version);
    stream.Read(serverIndex);
    stream.Read(ownIndex);
    stream.Read(batchSize);
    // Each batch takes 32 bits, so a count of 2 needs 64 unread bits. The limit of 4096 is tested
    // before the multiplication, which therefore stays at 131072 or less and cannot overflow.
    stream.Read(batchCount);
    // The count must fit what is left of the packet.
    if (batchSize <= 0 || batchCount < 0 || batchCount > kMaximumInitialBatches || uint32_t(batchCount) * 32 > stream.GetNumberOfUnreadBits())
    {
        NetworkError("Unhandled message %d from %s", int(kNetworkClientInit), packet.systemAddress.ToString().c_str());
        return;
    }
    // Must come before the batches are fed, as it sets the batch size and the indices they belong
    // to.
    m_NetworkViewIDAllocator.Clear(batchSize, m_MinimumAllocatableViewIDs, serverIndex, ownIndex);
    for (int32_t i = 0; i < batchCount; ++i)
    {
        int32_t batch = 0;
        stream.Read(batch);
        m_NetworkViewIDAllocator.FeedAvailableBatchOnClient(uint32_t(batch));
    }
    m_PlayerIndex = ownIndex;
    // The server is a client's entry in the player table; without it ReadStateUpdate would find no
    // player for the sender and ignore its updates.
    NetworkPlayer server;
    server.playerIndex = serverIndex;
    server.scopeSlot = 0;
    server.address = packet.systemAddress;
    server.guidText = packet.guid.ToString();
    m_Players.push_back(server);
    // From now on the server's messages arrive from the proxy, so its address takes the server's
    // place in the sender checks.
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    m_PeerType = kClient;
    // Sets all 32 bits, so sending is enabled for every group.
    m_SendingEnabled = ~0u;
    SendToAllGameObjects(kOnConnectedToServer, 0);
    NetworkInfo("Set player ID to %d\n", ownIndex);
}

// The order matters: the entry is marked and the scripts are told while it is still in the table,
// so they can look the player up; the scope slot is released and the entry erased afterwards.
void NetworkManager::RemovePlayer(const SystemAddress& address)
{
    for (size_t i = 0; i < m_Players.size(); ++i)
    {
        if (m_Players[i].address != address)
            continue;
        m_Players[i].disconnected = true;
        // Index and slot are copied because the message below may change the table, after which i
        // need not refer to this player any more.
        const int playerIndex = m_Players[i].playerIndex;
        const int slot = m_Players[i].scopeSlot;
        SendToAllGameObjects(kOnPlayerDisconnected, playerIndex);
        // A slot outside the set is ignored; a released one can be given to a later player by
        // TakeScopeSlot.
        if (slot >= 0 && size_t(slot) < m_UsedScopeSlots.size())
            m_UsedScopeSlots[size_t(slot)] = false;
        // The message may have changed the table.
        for (size_t j = 0; j < m_Players.size(); ++j)
        {
            // Searches again by player index, which RegisterClient gives out from a rising
            // counter; if the entry has gone meanwhile, nothing is erased.
            if (m_Players[j].playerIndex == playerIndex)
            {
                m_Players.erase(m_Players.begin() + long(j));
                break;
            }
        }
        return;
    }
    // Reached only when no entry has the address, since a match returns from inside the loop.
    NetworkError("A client which was not in the connected player list disconnected. ???");
}
