/*
 * Drives one network peer as server or client and keeps the state that belongs to a session:
 * players, linked views, view ID batches and scope slots. NetworkUpdate is the pump: it takes
 * packets, hands them to the master server interface or to ProcessPacket, and then sends state
 * updates when the send interval has passed. SendMessageTo and SendCallTo both ask RelayHeaderFor
 * whether a target is reached through the proxy. Disconnect puts the session state back, and
 * InitializeServer, Connect and ConnectToGuid run it before they start the peer again.
 */
#include "Runtime/Network/NetworkManager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>

#include "External/Networking/BitStream.h"
#include "External/Networking/NatPunchthroughClient.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const int kDefaultBatchSize = 50;
const int kPendingInternalConnectSeconds = 5;
} // namespace

const char* NetworkManager::GetBindAddress()
{
    const char* address = std::getenv("VEZER_NETWORK_BIND_ADDRESS");
    // A variable that is set but empty counts as not set, so Startup gets a null bind address in
    // both cases.
    return address != nullptr && address[0] != 0 ? address : nullptr;
}

NetworkManager::NetworkManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Peer(new NetworkPeer), m_NatPunchthrough(new NatPunchthroughClient)
{
    m_NetworkViewIDAllocator.Clear(kDefaultBatchSize, m_MinimumAllocatableViewIDs, 0, -1);
    // The handlers are static functions; the pointer registered with them is how the view ID batch
    // handlers get back to their manager through parameters.user.
    m_RPCRegistry.Register("__RPCReceiveViewIDBatch", &RPCReceiveViewIDBatch, this);
    m_RPCRegistry.Register("__RPCRequestViewIDBatch", &RPCRequestViewIDBatch, this);
    m_RPCRegistry.Register("__RPCNetworkInstantiate", &RPCNetworkInstantiate, this);
    m_RPCRegistry.Register("__RPCNetworkDestroy", &RPCNetworkDestroy, this);
    JoinScriptRPCNames(*this);
}

NetworkManager::~NetworkManager()
{
    LeaveScriptRPCNames(*this);
    m_Peer->Shutdown(0);
    // Views outlive their manager only unlinked.
    for (List<NetworkView>* list : {&m_Sources, &m_NonSyncSources, &m_AllViews})
    {
        for (NetworkView* view : *list)
            view->m_Manager = nullptr;
        list->Clear();
    }
    NetworkView::TouchIdentity();
}

void NetworkManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Only m_AssetToPrefab is serialized, so the reverse map is rebuilt from it after a load.
    // Clearing first drops prefabs that the newly loaded data no longer names. If two assets name
    // the same prefab, the one later in iteration order wins.
    m_PrefabToAsset.clear();
    for (const auto& entry : m_AssetToPrefab)
        m_PrefabToAsset[entry.second.GetInstanceID()] = entry.first;
}

IMPLEMENT_OBJECT_SERIALIZE(NetworkManager)

// The global-manager part has no fields.
template<class TransferFunction>
void NetworkManager::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab");
}

namespace
{
// Takes a va_list so that the three variadic front ends can share it; va_start and va_end stay
// with the caller.
void LogFormatted(int mode, const char* format, va_list args)
{
    const std::string message = VFormat(format, args);
    LogString(message.c_str(), 0, "", 0, mode, 0);
}
} // namespace

// Errors are logged at every debug level, whereas NetworkInfo needs a level of at least 1 and
// NetworkLog at least 2.
void NetworkManager::NetworkError(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    LogFormatted(kLogError, format, args);
    va_end(args);
}

void NetworkManager::NetworkInfo(const char* format, ...) const
{
    if (m_DebugLevel < 1)
        return;
    va_list args;
    va_start(args, format);
    LogFormatted(kLogLog, format, args);
    va_end(args);
}

void NetworkManager::NetworkLog(const char* format, ...) const
{
    if (m_DebugLevel < 2)
        return;
    va_list args;
    va_start(args, format);
    LogFormatted(kLogLog, format, args);
    va_end(args);
}

void NetworkManager::SendToAllGameObjects(const EngineMessage& message, int argument)
{
    SendMessageToAllGameObjects(message, message.parameterType, intptr_t(argument));
}

int NetworkManager::InitializeServer(int connections, int listenPort, bool useNat)
{
    // Security and the incoming password are kept, because they are set up before the server
    // starts and a full reset would throw them away.
    Disconnect(200, false);
    m_MaxConnections = connections;
    // Two slots are opened beyond the player limit: with 8 connections Startup gets 10, while the
    // incoming maximum below stays 8. The spare ones leave room for links this peer opens itself,
    // to the facilitator and the proxy. A negative limit counts as 0.
    if (!m_Peer->Startup(unsigned(std::max(connections, 0) + 2), 1, uint16_t(listenPort), GetBindAddress()))
    {
        NetworkError("Failed to initialize network interface. Is the listen port already in use?");
        return kCreateSocketOrThreadFailure;
    }
    m_Peer->SetMaximumIncomingConnections(unsigned(std::max(connections, 0)));
    // Disconnect left the player index at -1 and the sending mask empty. The server is player 0
    // and starts with all groups enabled.
    m_PlayerIndex = 0;
    m_HighestPlayerID = 0;
    m_SendingEnabled = ~0u;
    m_NetworkViewIDAllocator.Clear(kDefaultBatchSize, m_MinimumAllocatableViewIDs, 0, -1);
    // The server hands its first batch to itself as player 0, so it can allocate view IDs at once.
    // The allocator has to be cleared before this, or batches of the last session would still be
    // in it.
    m_NetworkViewIDAllocator.AddBatch(m_NetworkViewIDAllocator.AllocateBatch(0));
    m_PeerType = kServer;
    NetworkInfo("Running as server. Player ID is 0.");
    SetUseNat(useNat);
    // Failing to reach the facilitator, or the proxy further down, is logged but does not stop the
    // server: the result is still kNoError.
    if (m_UseNat && !m_Peer->IsConnected(m_FacilitatorAddress) && !ConnectToFacilitator())
        NetworkError("Failed to connect to NAT facilitator\n");
    if (!m_UseProxy)
    {
        SendToAllGameObjects(kOnServerInitialized, 0);
        return kNoError;
    }
    // The proxy's answer to the relay request announces the server.
    if (!ConnectToProxy())
        NetworkError("Failed to connect to proxy server at %s.", m_ProxyAddress.ToString().c_str());
    return kNoError;
}

void NetworkManager::SetUseNat(bool useNat)
{
    // The early return keeps the plugin from being attached or detached twice in a row.
    if (useNat == m_UseNat)
        return;
    m_UseNat = useNat;
    if (useNat)
        m_Peer->AttachPlugin(*m_NatPunchthrough);
    else
        m_Peer->DetachPlugin(*m_NatPunchthrough);
}

SystemAddress NetworkManager::GetFacilitatorAddress(bool resolve)
{
    // A failed resolve is only logged, and the caller still gets the address held so far.
    // ConnectToService turns it down if its binary part is zero, so the failure shows up there as
    // false.
    if (resolve && !ResolveServiceAddress("VEZER_NAT_FACILITATOR", m_FacilitatorAddress))
        NetworkError("Cannot resolve facilitator address, make sure you are connected to the internet before connecting to a server with NAT "
                     "punchthrough enabled");
    return m_FacilitatorAddress;
}

SystemAddress NetworkManager::GetProxyAddress(bool resolve)
{
    if (resolve && !ResolveServiceAddress("VEZER_PROXY_SERVER", m_ProxyAddress))
        NetworkError("Cannot resolve proxy address, make sure you are connected to the internet before connecting to a server.");
    return m_ProxyAddress;
}

bool NetworkManager::ConnectToService(const SystemAddress& address, const std::string& password)
{
    if (address.binaryAddress == 0)
        return false;
    const std::string ip = address.ToString(false);
    return m_Peer->Connect(ip.c_str(), address.port, password.data(), int(password.size()), kConnectTries, kConnectIntervalMs);
}

bool NetworkManager::ConnectToFacilitator()
{
    return ConnectToService(GetFacilitatorAddress(), std::string());
}

bool NetworkManager::ConnectToProxy()
{
    return ConnectToService(GetProxyAddress(), m_ProxyPassword);
}

void NetworkManager::SwapFacilitatorAddress(const SystemAddress& address)
{
    // The new facilitator is connected to when the old one was.
    const bool wasConnected = m_Peer->IsConnected(m_FacilitatorAddress);
    // The close needs the old address, so it comes before m_FacilitatorAddress is overwritten. The
    // connection state was read earlier still, because after the close it would no longer tell
    // whether to reconnect.
    m_Peer->CloseConnection(m_FacilitatorAddress, true);
    m_OldFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (!wasConnected)
        return;
    if (!ConnectToService(address, std::string()))
        NetworkError("Internal problem connecting to new facilitator address");
}

int NetworkManager::ConnectToGuid(const std::string& guid, int listenPort, const std::string& password)
{
    SetUseNat(true);
    // Unlike Connect, this also drops security and the incoming password.
    Disconnect(200, true);
    if (!StartClientPeer(listenPort))
        return kCreateSocketOrThreadFailure;
    const SystemAddress facilitator = GetFacilitatorAddress();
    if (!ConnectToFacilitator())
    {
        NetworkError("Failed to connect to NAT facilitator at %s\n", facilitator.ToString().c_str());
        return kCreateSocketOrThreadFailure;
    }
    NetworkInfo("Sent connect request to facilitator at %s\n", facilitator.ToString().c_str());
    // Stored after Disconnect, which clears m_ServerPassword; stored earlier it would be lost. An
    // empty argument therefore leaves no password behind from an earlier session.
    if (!password.empty())
        m_ServerPassword = password;
    // This call only gets as far as the facilitator, so the target is kept for the steps that
    // follow. The text is read as a decimal number, and text that does not start with one gives 0.
    m_NatTargetGUID.g = std::strtoull(guid.c_str(), nullptr, 10);
    return kNoError;
}

int NetworkManager::TestConnection(bool forceNATType, bool forceTest)
{
    // A finished result is returned from the cache unless a new test is forced. While a test is
    // under way the status is refreshed by NetworkUpdate, so a caller can poll this method.
    if (m_ConnTesterStatus != ConnectionTester::kUndetermined && !forceTest)
        return m_ConnTesterStatus;
    // Creating the tester sets the status to undetermined, so this has to come before the status
    // is taken from RunTest.
    if (m_ConnTester == nullptr)
        SetConnectionTesterAddress(m_ConnTesterAddress);
    m_ConnTesterStatus = m_ConnTester->RunTest(forceNATType);
    return m_ConnTesterStatus;
}

void NetworkManager::SetConnectionTesterAddress(const SystemAddress& address)
{
    m_ConnTesterAddress = address;
    if (!ResolveServiceAddress("VEZER_CONNECTION_TESTER", m_ConnTesterAddress))
        NetworkError("Cannot resolve connection tester address, you must be connected to the internet before performing this or set the "
                     "address to something accessible to you.");
    if (m_ConnTester == nullptr)
        m_ConnTester.reset(new ConnectionTester(*this, m_ConnTesterAddress));
    m_ConnTester->SetAddress(m_ConnTesterAddress);
    // A result holds only for the address it was obtained with. Going back to undetermined makes
    // the next TestConnection run a new test even when it is not forced.
    m_ConnTesterStatus = ConnectionTester::kUndetermined;
}

// Decides how a message reaches its target; true means that header was filled and must precede the
// message. A client using the proxy marks the message for the server and leaves sendTo as the
// target. A server writes the player's address into the header and redirects to the proxy, but
// only for players marked as proxied, so direct and relayed players can be mixed. In all other
// cases header stays empty and sendTo is the target.
bool NetworkManager::RelayHeaderFor(const SystemAddress& target, BitStream& header, SystemAddress& sendTo) const
{
    sendTo = target;
    if (m_UseProxy && m_PeerType != kServer)
    {
        header.Write(uint8_t(kNetworkProxyRelayToServer));
        return true;
    }
    const NetworkPlayer* player = m_PeerType == kServer ? GetPlayerEntryByAddress(target) : nullptr;
    if (player == nullptr || !player->proxied)
        return false;
    header.Write(uint8_t(kNetworkProxyRelayToClient));
    header.Write(target);
    sendTo = m_ProxyAddress;
    return true;
}

bool NetworkManager::SendMessageTo(const BitStream& message, PacketReliability reliability, const SystemAddress& target)
{
    BitStream framed;
    SystemAddress sendTo;
    if (!RelayHeaderFor(target, framed, sendTo))
        return m_Peer->Send(message, kPacketHighPriority, reliability, kNetworkOrderingChannel, target, false);
    // The exact bit count is copied, so a message that ends inside a byte gains no padding: 13
    // bits behind an 8-bit relay header make 21.
    framed.WriteBits(message.GetData(), message.GetNumberOfBitsUsed(), false);
    return m_Peer->Send(framed, kPacketHighPriority, reliability, kNetworkOrderingChannel, sendTo, false);
}

bool NetworkManager::SendCallTo(const char* name, const BitStream* parameters, const SystemAddress& target, const uint64_t* timestamp)
{
    BitStream header;
    SystemAddress sendTo;
    // This must run before the send, since it fills in sendTo. No framed copy is built as in
    // SendMessageTo: the header goes to RPCRegistry::Send as its own argument, null for a direct
    // target.
    const bool relayed = RelayHeaderFor(target, header, sendTo);
    return RPCRegistry::Send(*m_Peer, name, parameters, kPacketHighPriority, kReliableOrdered, kNetworkOrderingChannel, sendTo, false, timestamp,
                             relayed ? &header : nullptr);
}

bool NetworkManager::StartClientPeer(int listenPort)
{
    // An active peer is used as it stands, and listenPort then has no effect. This lets
    // ConnectToIPs call here once for each address.
    if (m_Peer->IsActive())
        return true;
    // Two connections are enough for a client: one for the server and one for a service such as
    // the facilitator.
    if (m_Peer->Startup(2, 1, uint16_t(listenPort), GetBindAddress()))
        return true;
    NetworkError("Failed to initialize network connection before connecting.");
    return false;
}

// Connects to a single host. kNoError means only that the request went out, to the server or to
// the proxy; m_PeerType is still kDisconnected on return, so code that tests for kClient does not
// apply yet.
int NetworkManager::Connect(const std::string& ip, int remotePort, int listenPort, const std::string& password)
{
    // Security stays: a secured peer and an unsecured one refuse each other, so a client secures
    // itself before it connects.
    Disconnect(200, false);
    if (!StartClientPeer(listenPort))
        return kCreateSocketOrThreadFailure;
    SystemAddress address;
    if (!address.SetHost(ip.c_str(), uint16_t(remotePort)))
    {
        NetworkError("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        return kConnectionRequestRefused;
    }
    const int result = ConnectDirect(address, password);
    if (result != kNoError)
        return result;
    NetworkInfo("Running as client. No player ID set yet.");
    return kNoError;
}

int NetworkManager::ConnectDirect(const SystemAddress& address, const std::string& password)
{
    // An address given directly needs no punchthrough, so the plugin is detached even if an
    // earlier ConnectToGuid attached it.
    SetUseNat(false);
    if (m_UseProxy)
    {
        if (!ConnectToProxy())
        {
            NetworkError("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str());
            return kCreateSocketOrThreadFailure;
        }
        NetworkInfo("Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
        // With a proxy the first connection goes to the relay and uses the proxy's password. The
        // real server's address and password are kept in members, as they are not part of that
        // request.
        m_ServerAddress = address;
        if (!password.empty())
            m_ServerPassword = password;
        return kNoError;
    }
    const std::string ip = address.ToString(false);
    if (!m_Peer->Connect(ip.c_str(), address.port, password.data(), int(password.size()), kConnectTries, kConnectIntervalMs))
    {
        NetworkError("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        return kConnectionRequestRefused;
    }
    return kNoError;
}

// Chooses the way to connect by the number of addresses. A single one goes through Connect.
// Several are only pinged, and m_PendingInternalConnect marks that an answer is awaited; if the
// flag is still set when the time runs out, NetworkUpdate reports kInternalConnectTimedOut.
int NetworkManager::ConnectToIPs(const std::vector<std::string>& ips, int remotePort, int listenPort, const std::string& password)
{
    if (ips.empty())
    {
        NetworkError("Empty host IP list given in Connect\n");
        return kEmptyConnectTarget;
    }
    if (ips.size() == 1)
        return Connect(ips[0], remotePort, listenPort, password);
    if (!password.empty())
        m_ServerPassword = password;
    for (const std::string& ip : ips)
    {
        if (ip.empty())
            continue;
        if (!StartClientPeer(listenPort))
            return kCreateSocketOrThreadFailure;
        m_Peer->Ping(ip.c_str(), uint16_t(remotePort), false);
    }
    m_PendingInternalConnect = true;
    // The division is done on whole milliseconds, so both sides of the timeout test count full
    // seconds. A start at 10,900 ms is stored as 10, and the difference first exceeds 5 at 16,000
    // ms, so the wait lasts between five and six seconds.
    m_PendingInternalConnectStart = double(NetworkClock::GetTimeMs() / 1000);
    return kNoError;
}

// Ends the session and puts its state back to the disconnected defaults. It may be called with no
// session running, in which case no message is sent. The optional security reset is separate
// because a new session may need the security set up beforehand.
void NetworkManager::Disconnect(int timeoutMs, bool resetSecurity)
{
    m_Peer->Shutdown(unsigned(std::max(timeoutMs, 0)));
    // This has to stand before the resets below: it depends on the old peer type, and the game
    // objects that get the message still find the player list filled.
    if (m_PeerType == kServer || m_PeerType == kClient)
        SendToAllGameObjects(kOnDisconnectedFromServer, kIDDisconnectionNotification);
    if (resetSecurity)
    {
        m_Peer->DisableSecurity();
        m_Peer->SetIncomingPassword(nullptr, 0);
    }
    m_Players.clear();
    m_PeerType = kDisconnected;
    // A queue paused during the old session would otherwise keep NetworkUpdate from taking any
    // packets in the next one.
    m_MessageQueueRunning = true;
    m_SendingEnabled = 0;
    m_LevelPrefix = 0;
    m_ServerAddress = kUnassignedSystemAddress;
    m_ServerPassword.clear();
    m_PlayerIndex = -1;
    m_HighestPlayerID = 0;
    // A time before zero makes the first state update due at once: at a rate of 15 the next send
    // is allowed from about -0.93 seconds on.
    m_LastSendTime = -1.0;
    m_PendingInternalConnect = false;
    m_UsedScopeSlots.clear();
    m_RPCBuffer.clear();
    // A view can be on m_AllViews and on m_Sources at once, or on just one of them, so both lists
    // are walked and ResetNetworkState has to stand a second call.
    for (NetworkView* view : m_AllViews)
        view->ResetNetworkState();
    for (NetworkView* view : m_Sources)
        view->ResetNetworkState();
}

void NetworkManager::CloseConnection(int playerIndex, bool sendDisconnectionNotification)
{
    const NetworkPlayer* player = GetPlayerEntryByIndex(playerIndex);
    if (player == nullptr || !player->address.IsAssigned())
    {
        NetworkError("Couldn't close connection because the player is not connected.");
        return;
    }
    // Only the connection is closed here; the player's entry stays in m_Players when this returns.
    m_Peer->CloseConnection(player->address, sendDisconnectionNotification);
}

void NetworkManager::NetworkUpdate()
{
    // The queued packets first; when the queue runs empty, the datagrams that have arrived are
    // taken in, once an update: what arrives while they are handled waits for the next update (or
    // the network thread's turn) rather than costing another look at the socket after each packet.
    bool takenIn = false;
    const auto next = [this, &takenIn]() -> NetworkPacket* {
        NetworkPacket* packet = m_Peer->ReceiveQueued();
        if (packet == nullptr && !takenIn)
        {
            takenIn = true;
            packet = m_Peer->Receive();
        }
        return packet;
    };
    m_Packet = nullptr;
    // With the queue stopped, packets stay in the peer. The timeout check, the connection tester,
    // the ping worker and the sending of state below go on regardless.
    if (m_MessageQueueRunning)
        m_Packet = next();

    if (m_PendingInternalConnect && double(NetworkClock::GetTimeMs() / 1000) - m_PendingInternalConnectStart > kPendingInternalConnectSeconds)
    {
        // Cleared before the message is sent, so the timeout is reported once and a handler that
        // starts another attempt keeps the flag it sets.
        m_PendingInternalConnect = false;
        NetworkError("Unable to connect internally to NAT target(s), no response.");
        SendToAllGameObjects(kOnFailedToConnect, kInternalConnectTimedOut);
    }

    if (m_ConnTester != nullptr)
        m_ConnTesterStatus = m_ConnTester->Update();

    m_PingWorker.Update();

    MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
    while (m_Packet != nullptr)
    {
        // Master server packets are told apart by sender address alone. The zero test keeps an
        // address that is not set from matching anything.
        if (masterServer != nullptr && masterServer->GetMasterServerAddress().binaryAddress != 0 &&
            m_Packet->systemAddress == masterServer->GetMasterServerAddress())
            masterServer->ProcessPacket(*m_Packet, true);
        else
            ProcessPacket(NetworkMessageIdentifierOf(m_Packet->data, m_Packet->length));
        m_Peer->DeallocatePacket(m_Packet);
        m_Packet = nullptr;
        // A handler may have stopped the queue, so the flag is tested again before each fetch. A
        // packet taken after that would be lost, because the next update starts by setting
        // m_Packet to null.
        if (!m_MessageQueueRunning)
            break;
        m_Packet = next();
    }

    // In double seconds: a float's step passes the send interval after days of uptime.
    const double now = double(NetworkClock::GetTimeMs()) / 1000.0;
    // At a rate of 15 the passes are at least about 67 ms apart. The next interval counts from
    // this update, so a late one is not made up for. A rate of 0 gives an infinite interval, and
    // nothing is sent.
    if (m_Peer->IsActive() && now > m_LastSendTime + 1.0 / double(m_Sendrate) && !m_Players.empty())
    {
        SendStateUpdates();
        m_LastSendTime = now;
    }
}

BitStream& NetworkManager::GetStateStream()
{
    // Created on first use and then kept, so all callers share the same stream.
    if (m_StateStream == nullptr)
        m_StateStream = std::make_unique<BitStream>();
    return *m_StateStream;
}

void NetworkManager::SendStateUpdates()
{
    const SystemAddress own = m_Peer->GetInternalID();
    // The pass's updates go out together from this thread at its end.
    m_Peer->BeginSendBurst();
    for (NetworkView* view : m_Sources)
    {
        if (!GetSendingGroupEnabled(view->GetGroup()))
            continue;
        // A client sends only the views it owns, and only to the server. The server goes through
        // all views in enabled groups, including those owned by clients, and passes the owner's
        // address along with each. In any other state nothing is sent.
        if (m_PeerType == kClient)
        {
            if (view->GetOwnerAddress() == own)
                view->SendState(m_ServerAddress, false);
        }
        else if (m_PeerType == kServer)
            view->SendState(view->GetOwnerAddress(), true);
    }
    // Closes the burst opened above, so the loop must not be left by a return.
    m_Peer->EndSendBurst();
}

void NetworkManager::AddNetworkView(NetworkView& view, bool synchronised)
{
    view.m_Manager = this;
    (synchronised ? m_Sources : m_NonSyncSources).PushBack(view.m_Node);
    // FindView searches an index built from the two lists used here, so linking a view has to mark
    // that index as out of date.
    NetworkView::TouchIdentity();
    // Slots may have been taken before this view was linked. With three slots in m_UsedScopeSlots
    // the view is grown to three, so a later access by slot number finds its place.
    view.GrowScope(m_UsedScopeSlots.size());
}

void NetworkManager::AddToAllViews(NetworkView& view)
{
    view.m_Manager = this;
    // This list has its own node in the view, so a view can be here and on a list of
    // AddNetworkView at the same time. The identity is not touched, as FindView does not search
    // this list.
    m_AllViews.PushBack(view.m_AllNode);
}

// Makes sure that a view has a scene ID of its own. An ID is kept if it is a scene ID with a
// non-zero index that no other view on m_AllViews holds; otherwise the view gets the index after
// the highest one in use. If others hold 3 and 7 and this view also has 3, it becomes 8. With no
// other scene views it becomes 1, so index 0 is not given out.
void NetworkManager::AssignSceneViewID(NetworkView& view)
{
    const NetworkViewID id = view.GetViewID();
    uint32_t highest = 0;
    bool shared = false;
    for (NetworkView* other : m_AllViews)
    {
        if (other == &view || !other->GetViewID().IsScene())
            continue;
        highest = std::max(highest, other->GetViewID().GetIndex());
        if (other->GetViewID() == id)
            shared = true;
    }
    if (!id.IsNone() && id.IsScene() && id.GetIndex() != 0 && !shared)
        return;
    if (id.IsNone())
        NetworkInfo("Allocating scene view ID to new object");
    else
        LogString(Format("Fixing invalid scene view ID %s", id.GetString().c_str()).c_str(), 0, "", 0, kLogLog, 0);
    view.m_ViewID = NetworkViewID::Scene(0, highest + 1);
    // The ID is the sort key of the FindView index, so changing it in place calls for a rebuild.
    NetworkView::TouchIdentity();
}

// Finds a view by binary search in a sorted index that is rebuilt only when the identity epoch has
// moved. Many lookups between two changes thus share a single sort. An unknown ID is logged and
// gives null, which callers have to expect.
NetworkView* NetworkManager::FindView(const NetworkViewID& id) const
{
    const uint32_t epoch = NetworkView::GetIdentityEpoch();
    // The separate flag covers the first call, when the stored epoch might happen to equal the
    // current one.
    if (!m_ViewIndexBuilt || m_ViewIndexEpoch != epoch)
    {
        m_ViewIndex.clear();
        for (const List<NetworkView>* list : {&m_Sources, &m_NonSyncSources})
            for (NetworkView* view : *list)
                m_ViewIndex.emplace_back(view->GetViewID(), view);
        // A stable sort keeps views with equal IDs in list order, and lower_bound returns the
        // first of them. If an ID is held twice, a view from m_Sources therefore wins over one
        // from m_NonSyncSources.
        std::stable_sort(m_ViewIndex.begin(), m_ViewIndex.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_ViewIndexEpoch = epoch;
        m_ViewIndexBuilt = true;
    }
    const auto found = std::lower_bound(m_ViewIndex.begin(), m_ViewIndex.end(), id,
                                        [](const auto& entry, const NetworkViewID& key) { return entry.first < key; });
    if (found != m_ViewIndex.end() && found->first == id)
        return found->second;
    NetworkError("View ID %s not found during lookup. Strange behaviour may occur", id.GetString().c_str());
    return nullptr;
}

void NetworkManager::NetworkOnApplicationQuit()
{
    InputManager* input = GetInputManagerPtr();
    // Without an input manager, or when no quit has been asked for, the session is left alone.
    if (input == nullptr || !input->GetShouldQuit())
        return;
    // The host is unregistered first, while the peer is still up; Disconnect shuts it down.
    if (MasterServerInterface* masterServer = GetMasterServerInterfacePtr())
        masterServer->UnregisterHost();
    Disconnect(100, true);
    m_MinimumAllocatableViewIDs = 100;
    SetUseNat(false);
    // Disconnect leaves the service addresses, the tester and the proxy settings as they are, so
    // they are put back to their defaults here.
    m_FacilitatorAddress = {0, kFacilitatorPort};
    m_ConnTesterAddress = {0, kConnectionTesterPort};
    m_ConnTester.reset();
    m_MaxConnections = 0;
    m_ConnTesterStatus = -1;
    m_PingWorker.Wait();
    m_ProxyAddress = {0, kProxyPort};
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

void NetworkManager::SetMaxConnections(int connections)
{
    // A value of -1 freezes the game at its present size: with 3 players the limit becomes 3, and
    // nobody can join unless one of them leaves.
    if (connections == -1)
        connections = int(m_Players.size());
    m_Peer->SetMaximumIncomingConnections(unsigned(std::max(connections, 0)));
    m_MaxConnections = connections;
}

void NetworkManager::InitializeSecurity()
{
    // Security has to be in place before the peer starts, so this comes before InitializeServer or
    // Connect. Both of those keep it when they disconnect first.
    if (m_Peer->IsActive())
    {
        NetworkError("You may not be connected when initializing security layer.");
        return;
    }
    m_Peer->InitializeSecurity();
}

void NetworkManager::SetIncomingPassword(const std::string& password)
{
    m_Peer->SetIncomingPassword(password.data(), int(password.size()));
}

std::string NetworkManager::GetIncomingPassword() const
{
    return m_Peer->GetIncomingPassword();
}

std::vector<int> NetworkManager::GetConnectedPlayers() const
{
    std::vector<int> indices;
    for (const NetworkPlayer& player : m_Players)
        indices.push_back(player.playerIndex);
    return indices;
}

double NetworkManager::GetTime() const
{
    return double(NetworkClock::GetTimeMs()) / 1000.0;
}

int NetworkManager::GetLastPing(int playerIndex) const
{
    const NetworkPlayer* player = GetPlayerEntryByIndex(playerIndex);
    // An index that belongs to no player gives -1, so a caller can tell it from a measured ping.
    return player != nullptr ? m_Peer->GetLastPing(player->address) : -1;
}

int NetworkManager::GetAveragePing(int playerIndex) const
{
    const NetworkPlayer* player = GetPlayerEntryByIndex(playerIndex);
    return player != nullptr ? m_Peer->GetAveragePing(player->address) : -1;
}

// The result points into m_Players and holds only until that list changes, for example in
// Disconnect. It is null when nobody has this address.
const NetworkPlayer* NetworkManager::GetPlayerEntryByAddress(const SystemAddress& address) const
{
    for (const NetworkPlayer& player : m_Players)
        if (player.address == address)
            return &player;
    return nullptr;
}

const NetworkPlayer* NetworkManager::GetPlayerEntryByIndex(int playerIndex) const
{
    for (const NetworkPlayer& player : m_Players)
        if (player.playerIndex == playerIndex)
            return &player;
    return nullptr;
}

int NetworkManager::GetPlayerIndexByAddress(const SystemAddress& address) const
{
    const NetworkPlayer* player = GetPlayerEntryByAddress(address);
    return player != nullptr ? player->playerIndex : -1;
}

// On a server that uses the proxy, index -2 is the relayed server itself.
std::string NetworkManager::GetIPAddress(int playerIndex) const
{
    if (playerIndex == -2 && m_PeerType == kServer && m_UseProxy)
        return m_ProxyAddress.ToString(false);
    const NetworkPlayer* player = GetPlayerEntryByIndex(playerIndex);
    return player != nullptr ? player->address.ToString(false) : std::string();
}

int NetworkManager::GetPort(int playerIndex) const
{
    // The relayed server's port is m_RelayPort, not the port of the proxy's own address.
    if (playerIndex == -2 && m_PeerType == kServer && m_UseProxy)
        return m_RelayPort;
    const NetworkPlayer* player = GetPlayerEntryByIndex(playerIndex);
    return player != nullptr ? player->address.port : 0;
}

std::string NetworkManager::GetGUID(int playerIndex) const
{
    if (playerIndex == -2 && m_PeerType == kServer && m_UseProxy)
        return m_Peer->GetGuidFromSystemAddress(m_ProxyAddress).ToString();
    const NetworkPlayer* player = GetPlayerEntryByIndex(playerIndex);
    // An unknown player gives the text "0" here, whereas GetIPAddress gives an empty string and
    // GetPort gives 0.
    return player != nullptr ? player->guidText : std::string("0");
}

std::string NetworkManager::GetExternalIP() const
{
    const SystemAddress external = m_Peer->GetExternalID(m_ServerAddress);
    // Until an external address is known for the server connection, the internal one is reported
    // instead. GetExternalPort falls back in the same way, so the two results belong together.
    return external.IsAssigned() ? external.ToString(false) : m_Peer->GetInternalID().ToString(false);
}

int NetworkManager::GetExternalPort() const
{
    const SystemAddress external = m_Peer->GetExternalID(m_ServerAddress);
    return external.IsAssigned() ? external.port : m_Peer->GetInternalID().port;
}

int NetworkManager::GetLocalPort() const
{
    return m_Peer->IsActive() ? m_Peer->GetInternalID().port : 0;
}

std::string NetworkManager::GetLocalGUID() const
{
    return m_Peer->GetMyGUID().ToString();
}

bool NetworkManager::GetReceivingEnabled(const SystemAddress& address, int group) const
{
    const NetworkPlayer* player = GetPlayerEntryByAddress(address);
    // An address without a player entry receives nothing in any group.
    return player != nullptr && GroupBitIsSet(player->receiveMask, group);
}

bool NetworkManager::GetSendingEnabled(const SystemAddress& address, int group) const
{
    const NetworkPlayer* player = GetPlayerEntryByAddress(address);
    if (player == nullptr)
    {
        NetworkInfo("NetworkPlayer instance not found for address %s, probably not connected", address.ToString().c_str());
        return false;
    }
    return GroupBitIsSet(player->sendMask, group);
}

void NetworkManager::SetReceivingEnabled(int playerIndex, int group, bool enabled)
{
    // The loop is written out because GetPlayerEntryByIndex returns a const entry and the mask has
    // to be changed in place.
    for (NetworkPlayer& player : m_Players)
    {
        if (player.playerIndex == playerIndex)
        {
            AssignGroupBit(player.receiveMask, group, enabled);
            return;
        }
    }
    NetworkError("SetReceivingEnabled failed because the player is not connected.");
}

void NetworkManager::SetSendingEnabled(int playerIndex, int group, bool enabled)
{
    for (NetworkPlayer& player : m_Players)
    {
        if (player.playerIndex == playerIndex)
        {
            NetworkInfo(enabled ? "Enabling sending group %d for player %d" : "Disabling sending group %d for player %d", group, playerIndex);
            AssignGroupBit(player.sendMask, group, enabled);
            return;
        }
    }
    NetworkError("SetSendingEnabled failed because the player is not connected.");
}

// Tops up the stock of batches when the allocator asks for it, then takes one ID from what is
// there. A client has to request batches from the server, while any other peer makes its own on
// the spot.
NetworkViewID NetworkManager::AllocateViewID()
{
    const int needed = m_NetworkViewIDAllocator.ShouldRequestMoreBatches();
    if (m_PeerType == kClient)
    {
        // The requests are counted before any answer arrives, so that calls made in the meantime
        // do not ask for the same batches again. ReceivedBatch is called for each one that comes
        // in.
        m_NetworkViewIDAllocator.AddRequestedBatches(needed);
        for (int i = 0; i < needed; ++i)
        {
            if (!SendCallTo("__RPCRequestViewIDBatch", nullptr, m_ServerAddress, nullptr))
                NetworkError("Failed to request view id batch");
        }
    }
    else
    {
        // A peer that is not connected has index -1 and allocates as player 0, the same index a
        // server uses.
        for (int i = 0; i < needed; ++i)
            m_NetworkViewIDAllocator.AddBatch(m_NetworkViewIDAllocator.AllocateBatch(m_PlayerIndex < 0 ? 0 : m_PlayerIndex));
    }
    const NetworkViewID id = m_NetworkViewIDAllocator.AllocateViewID();
    // This can happen on a client that uses up its stock while requested batches are still on
    // their way. The empty ID is returned all the same, so callers have to check for it.
    if (id.IsNone())
        NetworkError("Failed to allocate view id because no NetworkView's were available to allocate from. You should increase the minimum "
                     "client NetworkViewID count.");
    NetworkInfo("Allocating view ID %s.\n", id.GetString().c_str());
    return id;
}

void NetworkManager::RPCRequestViewIDBatch(RPCParameters& parameters)
{
    NetworkManager& self = *static_cast<NetworkManager*>(parameters.user);
    const int player = self.GetPlayerIndexByAddress(parameters.sender);
    // Only a server gives out batches, and only to a sender in its player list. The player's index
    // is needed to allocate the batch.
    if (self.m_PeerType != kServer || player == -1)
    {
        self.NetworkError("Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    const uint32_t batch = self.m_NetworkViewIDAllocator.AllocateBatch(player);
    BitStream answer;
    answer.Write(batch);
    if (self.SendCallTo("__RPCReceiveViewIDBatch", &answer, parameters.sender, nullptr))
        self.NetworkLog("Sent batch %d of size %d to %d\n", int(batch), self.m_NetworkViewIDAllocator.GetBatchSize(), player);
    else
        self.NetworkError("Failed to send RPC batch to client!");
}

void NetworkManager::RPCReceiveViewIDBatch(RPCParameters& parameters)
{
    NetworkManager& self = *static_cast<NetworkManager*>(parameters.user);
    // The length comes in bits and is rounded up to whole bytes: 33 bits become 5 bytes. The exact
    // bit count is still tested below, before the 32-bit batch number is read.
    BitStream stream(parameters.input, (parameters.numberOfBitsOfData + 7) / 8);
    uint32_t batch = 0;
    // Batches come from the server alone.
    if (parameters.numberOfBitsOfData < 32 || !stream.Read(batch) || self.m_PeerType != kClient || parameters.sender != self.m_ServerAddress)
    {
        self.NetworkError("Failed receiving RPC batch index");
        return;
    }
    self.m_NetworkViewIDAllocator.FeedAvailableBatchOnClient(batch);
    self.m_NetworkViewIDAllocator.ReceivedBatch();
}

// Returns a scope slot, taking the lowest free one before adding another. With slots 0 and 2 in
// use and 1 free, the result is 1; with all three in use it is 3. Views keep state by slot number,
// so they have to be brought into line before the slot is used.
int NetworkManager::TakeScopeSlot()
{
    for (size_t slot = 0; slot < m_UsedScopeSlots.size(); ++slot)
    {
        if (!m_UsedScopeSlots[slot])
        {
            m_UsedScopeSlots[slot] = true;
            // A reused slot still carries what the views recorded for its former holder, so it is
            // reset in each view. Both lists are walked because a view may be on only one of them.
            for (NetworkView* view : m_AllViews)
                view->ResetScopeSlot(slot);
            for (NetworkView* view : m_Sources)
                view->ResetScopeSlot(slot);
            return int(slot);
        }
    }
    m_UsedScopeSlots.push_back(true);
    // A new slot lies past the end of what the views hold, so they are grown to the new count;
    // there is no older state to reset.
    for (NetworkView* view : m_AllViews)
        view->GrowScope(m_UsedScopeSlots.size());
    for (NetworkView* view : m_Sources)
        view->GrowScope(m_UsedScopeSlots.size());
    return int(m_UsedScopeSlots.size() - 1);
}

NetworkManager* GetNetworkManagerPtr()
{
    return static_cast<NetworkManager*>(GetManagerInSlot(kNetworkManagerSlot));
}

NetworkManager& GetNetworkManager()
{
    // The pointer is used without a test, so this is only for code that runs while the manager
    // exists. GetNetworkManagerPtr is the one to call when the slot may be empty.
    return *GetNetworkManagerPtr();
}

void RegisterNetworkManagerClassID()
{
    RegisterClassCallbacks(kClassNetworkManager, [] { RegisterEngineClass<NetworkManager>(); }, InstallScriptRPCNames, nullptr,
                           RemoveScriptRPCNames);
}
