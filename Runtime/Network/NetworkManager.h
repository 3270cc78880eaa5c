#pragma once

// The network manager: the global game manager in manager slot 14 that owns the engine's one game
// peer and what hangs off it: whether this process serves, is a client or neither, the table of
// connected players, the view-identifier allocator and the group masks. The player loop calls
// NetworkUpdate once a frame after the scripts' Update and the animation passes, the quit path
// NetworkOnApplicationQuit. Connection events reach scripts as engine messages to every game object
// (their argument a player index or a networking-layer identifier). Main thread only; the peer's
// own thread stays inside the networking layer.
//
// Log levels (m_DebugLevel): errors always, information from 1, full detail from 2.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "External/Networking/NetworkTypes.h"
#include "External/Networking/RPCRegistry.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkPlayer.h"
#include "Runtime/Network/Ping.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Utilities/LinkedList.h"

class BitStream;
class ConnectionTester;
class EngineMessage;
class NatPunchthroughClient;
class GameObject;
class NetworkPeer;
class NetworkView;

// An asset's identity: four words, compared from data[0].
struct NetworkAssetGUID
{
    uint32_t data[4] = {0, 0, 0, 0};
    bool operator<(const NetworkAssetGUID& other) const
    {
        for (int i = 0; i < 4; ++i)
            if (data[i] != other.data[i])
                return data[i] < other.data[i];
        return false;
    }
    bool operator==(const NetworkAssetGUID& other) const
    {
        return data[0] == other.data[0] && data[1] == other.data[1] && data[2] == other.data[2] && data[3] == other.data[3];
    }
    static const char* GetTypeString() { return "GUID"; }
    static constexpr bool kSerializeMightContainPPtr = false;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
};

class NetworkManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassNetworkManager;

    enum PeerType
    {
        kDisconnected = 0,
        kServer = 1,
        kClient = 2,
    };

    // Codes the connect and initialise calls answer with.
    enum ConnectionResult
    {
        kNoError = 0,
        kCreateSocketOrThreadFailure = -2,
        kConnectionRequestRefused = -3,
        kEmptyConnectTarget = -4,
        kInternalConnectTimedOut = -5,
    };

    // Every connect, to a server or a service: this many tries this far apart.
    static constexpr int kConnectTries = 12;
    static constexpr int kConnectIntervalMs = 500;

    NetworkManager(MemoryLabel label, ObjectCreationMode mode);
    ~NetworkManager() override;
    int GetClassID() const override { return kClassID; }
    // Rebuilds the prefab lookup from m_AssetToPrefab.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // m_DebugLevel, m_Sendrate, m_AssetToPrefab.
    DECLARE_OBJECT_SERIALIZE()

    void NetworkOnApplicationQuit() override;
    void NetworkUpdate() override;

    // Sessions -----------------------------------------------------------------------------------
    // A ConnectionResult.
    int InitializeServer(int connections, int listenPort, bool useNat);
    int Connect(const std::string& ip, int remotePort, int listenPort, const std::string& password);
    int ConnectToIPs(const std::vector<std::string>& ips, int remotePort, int listenPort, const std::string& password);
    // Through the NAT facilitator to the server of the GUID (decimal text); a ConnectionResult.
    int ConnectToGuid(const std::string& guid, int listenPort, const std::string& password);
    void Disconnect(int timeoutMs, bool resetSecurity = true);
    void CloseConnection(int playerIndex, bool sendDisconnectionNotification);

    // State --------------------------------------------------------------------------------------
    bool IsServer() const { return m_PeerType == kServer; }
    bool IsClient() const { return m_PeerType == kClient; }
    int GetPeerType() const { return m_PeerType; }
    int GetPlayerIndex() const { return m_PlayerIndex; }
    int GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate; }
    bool GetMessageQueueRunning() const { return m_MessageQueueRunning; }
    void SetMessageQueueRunning(bool running) { m_MessageQueueRunning = running; }
    int GetLevelPrefix() const { return m_LevelPrefix; }
    void SetLevelPrefix(int prefix) { m_LevelPrefix = prefix; }
    int GetMaxConnections() const { return m_MaxConnections; }
    // -1: the current number of players.
    void SetMaxConnections(int connections);
    int GetMinimumAllocatableViewIDs() const { return m_MinimumAllocatableViewIDs; }
    // The setting and the allocator's minimum.
    void SetMinimumAllocatableViewIDs(int count)
    {
        m_MinimumAllocatableViewIDs = count;
        m_NetworkViewIDAllocator.SetMinimumAvailable(count);
    }
    // Connections made after it are secured; refused (logged) while the peer is active.
    void InitializeSecurity();
    void SetIncomingPassword(const std::string& password);
    std::string GetIncomingPassword() const;
    // The player indices in table order.
    std::vector<int> GetConnectedPlayers() const;
    // The layer's clock in seconds.
    double GetTime() const;
    int GetLastPing(int playerIndex) const;
    int GetAveragePing(int playerIndex) const;

    const NetworkPlayer* GetPlayerEntryByAddress(const SystemAddress& address) const;
    const NetworkPlayer* GetPlayerEntryByIndex(int playerIndex) const;
    int GetPlayerIndexByAddress(const SystemAddress& address) const;
    // Address facts of a player: IP text without port, port, GUID text ("" / 0 / "0" when not in the table).
    std::string GetIPAddress(int playerIndex) const;
    int GetPort(int playerIndex) const;
    std::string GetGUID(int playerIndex) const;
    std::string GetExternalIP() const;
    int GetExternalPort() const;
    int GetLocalPort() const;
    std::string GetLocalGUID() const;

    // Outside services --------------------------------------------------------------------------
    // Their default ports; an address of IPv4 0 stands for the default host, resolved from its
    // setting when first needed (VEZER_NAT_FACILITATOR, VEZER_PROXY_SERVER, VEZER_CONNECTION_TESTER).
    static constexpr uint16_t kFacilitatorPort = 50005;
    static constexpr uint16_t kProxyPort = 10746;
    static constexpr uint16_t kConnectionTesterPort = 10737;
    // The address the peers bind: every interface unless VEZER_NETWORK_BIND_ADDRESS names one.
    static const char* GetBindAddress();
    bool GetUseNat() const { return m_UseNat; }
    // Attaches or detaches the punch-through plug-in when the value changes.
    void SetUseNat(bool useNat);
    // The facilitator's address, the default host resolved first when `resolve` (unresolved: IPv4 0).
    SystemAddress GetFacilitatorAddress(bool resolve = true);
    void SetFacilitatorAddress(const SystemAddress& address) { m_FacilitatorAddress = address; }
    // The master server names another facilitator: the connection to the current one closes and,
    // when the game peer was connected to it, the new one is connected.
    void SwapFacilitatorAddress(const SystemAddress& address);
    bool GetUseProxy() const { return m_UseProxy; }
    void SetUseProxy(bool useProxy) { m_UseProxy = useProxy; }
    SystemAddress GetProxyAddress(bool resolve = true);
    void SetProxyAddress(const SystemAddress& address) { m_ProxyAddress = address; }
    const std::string& GetProxyPassword() const { return m_ProxyPassword; }
    void SetProxyPassword(const std::string& password) { m_ProxyPassword = password; }
    // The port the proxy relays this server's clients on; 0 before its answer.
    uint16_t GetRelayPort() const { return m_RelayPort; }
    // A tester status (ConnectionTester::Status): the last one unless it is undetermined or a new
    // test is forced.
    int TestConnection(bool forceNATType, bool forceTest);
    SystemAddress GetConnectionTesterAddress() const { return m_ConnTesterAddress; }
    // Stores the address, makes the tester if needed and resets it; the last status -1.
    void SetConnectionTesterAddress(const SystemAddress& address);

    // Groups -------------------------------------------------------------------------------------
    bool GetSendingGroupEnabled(int group) const { return GroupBitIsSet(m_SendingEnabled, group); }
    bool GetReceivingEnabled(const SystemAddress& address, int group) const;
    bool GetSendingEnabled(const SystemAddress& address, int group) const;
    void SetReceivingEnabled(int playerIndex, int group, bool enabled);
    void SetSendingEnabled(int group, bool enabled) { AssignGroupBit(m_SendingEnabled, group, enabled); }
    void SetSendingEnabled(int playerIndex, int group, bool enabled);

    // Views --------------------------------------------------------------------------------------
    // Joins the synchronised or the unsynchronised list (leaving the other).
    void AddNetworkView(NetworkView& view, bool synchronised);
    void AddToAllViews(NetworkView& view);
    // A new scene identifier for a view without one, or for one whose identifier is not a scene
    // identifier of its own (logged as fixed): 1 + the largest scene ID of every view.
    void AssignSceneViewID(NetworkView& view);
    // The view of the identifier among the synchronised and unsynchronised views; null (logged).
    NetworkView* FindView(const NetworkViewID& id) const;
    const std::vector<NetworkPlayer>& GetPlayers() const { return m_Players; }
    size_t GetScopeSlotCount() const { return m_UsedScopeSlots.size(); }

    // View identifiers ---------------------------------------------------------------------------
    NetworkViewIDAllocator& GetViewIDAllocator() { return m_NetworkViewIDAllocator; }
    // The next identifier of this system's batches; a client asks the server for more as soon as
    // fewer than the minimum remain. All zero (logged) when none is left.
    NetworkViewID AllocateViewID();

    // Remote procedure calls (RemoteProcedureCalls.cpp) ------------------------------------------
    // Sends a script call: the stream holds the view identifier, the 3-bit mode and the arguments.
    // A server sends it to every player (and buffers it for later ones when the mode says so); a
    // server's call for the server alone has run locally and goes nowhere; a client sends it to the
    // server.
    void PerformRPC(const char* name, int mode, const BitStream& parameters, int group);
    // Sends a call to one player of the table (nothing when its send mask lacks the group).
    void PerformRPCSpecificTarget(const char* name, const NetworkPlayer& player, const BitStream& parameters, int group);
    // Drops buffered calls of the player (-1 every player) and view (all zero every view) whose
    // group is in the mask; a client asks the server to (message 130).
    void RemoveRPCs(int playerIndex, const NetworkViewID& viewID, uint32_t groupMask);
    size_t GetRPCBufferSize() const { return m_RPCBuffer.size(); }
    // Registers a script method name with the common handler of script calls.
    void RegisterScriptRPC(const char* name);

    // Instantiate and destroy (NetworkInstantiate.cpp) ----------------------------------------
    // The prefab (a game object, or a component of one) made on every peer with the same view
    // identifiers: sent as a buffered call to all, made here at once. The clone, or null (logged).
    Object* NetworkInstantiate(Object* prefab, const Vector3f& position, const Quaternionf& rotation, int group);
    // Destroys the view's game object here at once and on every peer.
    void NetworkDestroy(const NetworkViewID& viewID);
    // Every object whose views the player owns; a client names only itself.
    void DestroyPlayerObjects(int playerIndex);
    // Enters the prefab under the asset's identity (the stored table and its lookup).
    void RegisterNetworkPrefab(const NetworkAssetGUID& guid, GameObject& prefab);
    const std::map<NetworkAssetGUID, PPtr<GameObject>>& GetAssetToPrefab() const { return m_AssetToPrefab; }

    // The worker that measures the scripts' pings one at a time.
    PingWorker& GetPingWorker() { return m_PingWorker; }

    // For the networking parts that send and dispatch.
    NetworkPeer& GetPeer() { return *m_Peer; }
    RPCRegistry& GetRPCRegistry() { return m_RPCRegistry; }
    const SystemAddress& GetServerAddress() const { return m_ServerAddress; }
    // Sends an engine message, or a call, to a player or the server; through the proxy (its relay
    // header in front) when the target is a proxied client of this server, or this client connects
    // through the proxy.
    bool SendMessageTo(const BitStream& message, PacketReliability reliability, const SystemAddress& target);
    // The stream the views compose their state messages in, kept from pass to pass so that its
    // storage is reused (main thread; a view resets it before each message).
    BitStream& GetStateStream();
    bool SendCallTo(const char* name, const BitStream* parameters, const SystemAddress& target, const uint64_t* timestamp);
    // The packet being dispatched, or null.
    const NetworkPacket* GetCurrentPacket() const { return m_Packet; }

    // Logging at the three levels; errors always.
    void NetworkError(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void NetworkInfo(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void NetworkLog(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    friend struct NetworkManagerDispatch;

    // Connects to the IP and port with the connect password, 12 tries 500 ms apart.
    int ConnectDirect(const SystemAddress& address, const std::string& password);
    // Starts the peer for a client, unless it runs.
    bool StartClientPeer(int listenPort);
    // Message dispatch (NetworkMessages.cpp).
    void ProcessPacket(uint8_t messageID);
    void ClientConnectionDisconnected(uint8_t messageID);
    void ConnectionAccepted();
    void ConnectionClosed(uint8_t messageID);
    // Message 135 and 136 of the current packet (from the connected proxy, with use proxy on).
    void ReceiveRelayed();
    void ReceiveRelayService();
    // Connects the game peer to an outside service (12 tries 500 ms apart); false (nothing logged)
    // for an unset address or a refused connect. The facilitator and the proxy are resolved first.
    bool ConnectToService(const SystemAddress& address, const std::string& password);
    bool ConnectToFacilitator();
    bool ConnectToProxy();
    // The header a message to the target needs, empty when it goes directly; the address it goes to.
    bool RelayHeaderFor(const SystemAddress& target, BitStream& header, SystemAddress& sendTo) const;
    void ReceiveClientInitialization();
    void RegisterClient(BitStream& stream, const SystemAddress& clientAddress, bool proxied);
    void RemovePlayer(const SystemAddress& address);
    // A state message 127 or 128 of the current packet (NetworkView.cpp reads its state).
    void ReceiveStateUpdate(const SystemAddress& sender);
    void ReceiveStateUpdateFrom(const uint8_t* data, uint32_t length, const SystemAddress& sender);
    void ReadStateUpdate(BitStream& stream, const SystemAddress& sender);
    // The send pass of the synchronised views.
    void SendStateUpdates();
    void SendToAllGameObjects(const EngineMessage& message, int argument);
    // A client takes calls from its server alone, a server from its players alone.
    bool IsSessionPeer(const SystemAddress& sender, int senderIndex) const
    {
        return (m_PeerType == kClient && sender == m_ServerAddress) || (m_PeerType == kServer && senderIndex != -1);
    }
    // The common handler of script calls.
    static void RPCScriptCall(RPCParameters& parameters);
    // Message 130 of the current packet.
    void ReceiveRemoveRPCs();
    // Every buffered call to a player that has just been initialised.
    void SendRPCBuffer(const NetworkPlayer& player);
    void BufferRPC(const char* name, const NetworkViewID& viewID, int sender, int group, const BitStream& parameters);
    // The built-in calls of instantiate and destroy, and the making of a clone from the call's
    // fields (null, logged, when they do not describe one; with requiredOwner >= 0 every view
    // identifier must be that player's).
    static void RPCNetworkInstantiate(RPCParameters& parameters);
    static void RPCNetworkDestroy(RPCParameters& parameters);
    Object* InstantiateFromStream(BitStream& stream, int senderIndex, double timestamp, int requiredOwner);
    // The built-in calls that move view-identifier batches.
    static void RPCRequestViewIDBatch(RPCParameters& parameters);
    static void RPCReceiveViewIDBatch(RPCParameters& parameters);
    // The lowest free scope slot, the set grown when none is free.
    int TakeScopeSlot();

    // Serialized.
    int m_DebugLevel = 0;
    float m_Sendrate = 15.0f;
    std::map<NetworkAssetGUID, PPtr<GameObject>> m_AssetToPrefab;

    std::unique_ptr<NetworkPeer> m_Peer;
    std::unique_ptr<BitStream> m_StateStream;
    // The stream the last state message was read from, refilled for the next so that its storage
    // is reused; taken while one is read, so that a nested read makes its own (main thread).
    std::unique_ptr<BitStream> m_ReceiveStream;
    RPCRegistry m_RPCRegistry;
    bool m_MessageQueueRunning = true;
    double m_LastSendTime = -1.0;
    int m_PeerType = kDisconnected;
    int m_PlayerIndex = -1;
    int m_HighestPlayerID = 0;
    int m_MinimumAllocatableViewIDs = 100;
    int m_LevelPrefix = 0;
    NetworkPacket* m_Packet = nullptr;
    SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    std::vector<NetworkPlayer> m_Players;
    NetworkViewIDAllocator m_NetworkViewIDAllocator;
    uint32_t m_SendingEnabled = 0;
    int m_MaxConnections = 0;
    bool m_PendingInternalConnect = false;
    double m_PendingInternalConnectStart = 0.0;
    std::vector<bool> m_UsedScopeSlots;
    std::map<int, NetworkAssetGUID> m_PrefabToAsset;
    List<NetworkView> m_Sources;         // synchronised views
    List<NetworkView> m_NonSyncSources;  // views whose synchronisation is off
    List<NetworkView> m_AllViews;
    // The synchronised then the unsynchronised views, sorted by identifier and stably so (the first
    // of views sharing an identifier is the one the lists reach first); rebuilt by FindView when
    // NetworkView's identity epoch has moved since (main thread).
    mutable std::vector<std::pair<NetworkViewID, NetworkView*>> m_ViewIndex;
    mutable uint32_t m_ViewIndexEpoch = 0;
    mutable bool m_ViewIndexBuilt = false;
    PingWorker m_PingWorker;
    // Outside services.
    bool m_UseNat = false;
    std::unique_ptr<NatPunchthroughClient> m_NatPunchthrough;
    SystemAddress m_FacilitatorAddress = {0, kFacilitatorPort};
    SystemAddress m_OldFacilitatorAddress = {0, kFacilitatorPort};
    PeerGUID m_NatTargetGUID;
    bool m_UseProxy = false;
    SystemAddress m_ProxyAddress = {0, kProxyPort};
    std::string m_ProxyPassword;
    uint16_t m_RelayPort = 0;
    SystemAddress m_ConnTesterAddress = {0, kConnectionTesterPort};
    std::unique_ptr<ConnectionTester> m_ConnTester;
    int m_ConnTesterStatus = -1;
    struct BufferedRPC
    {
        std::string name;
        NetworkViewID viewID;
        int sender = 0;
        int group = 0;
        std::vector<uint8_t> parameters;
        uint32_t parameterBits = 0;
    };
    std::list<BufferedRPC> m_RPCBuffer;
};

NetworkManager& GetNetworkManager();
NetworkManager* GetNetworkManagerPtr();

void RegisterNetworkManagerClassID();

// The names of the scripts' remote procedure calls, handed over by the script caches as they are
// built (the class initialisation installs the taker, its clean-up removes it): every manager
// registers each of them with its common handler, from its construction on.
void InstallScriptRPCNames();
void RemoveScriptRPCNames();
void JoinScriptRPCNames(NetworkManager& manager);
void LeaveScriptRPCNames(NetworkManager& manager);
