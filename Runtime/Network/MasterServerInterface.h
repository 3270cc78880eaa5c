#pragma once

// The master-server client: lists a running server on a master server and fetches the servers of a
// game type. A game type is a table of the master server and a registered server a row of eight
// columns (DatabaseMessages.h). Registrations and their updates go over the network manager's peer,
// so the master server sees the game's own address; host-list queries use a peer of this manager.
// The per-frame update runs right after the network manager's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "External/Networking/DatabaseMessages.h"
#include "External/Networking/NetworkTypes.h"
#include "Runtime/BaseClasses/GameManager.h"

class BitStream;
class NetworkManager;
class NetworkPeer;
struct NetworkPacket;

// One listed server.
struct HostData
{
    int useNat = 0;
    std::string gameType;
    std::string gameName;
    int connectedPlayers = 0;
    int playerLimit = 0;
    std::vector<std::string> IP;
    int port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

class MasterServerInterface : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassMasterServerInterface;
    static constexpr uint16_t kDefaultPort = 23466;
    // The events "OnMasterServerEvent" carries.
    enum Event
    {
        kRegistrationFailedGameType = 0,
        kRegistrationFailedGameName = 1,
        kRegistrationFailedNoServer = 2,
        kRegistrationSucceeded = 3,
        kHostListReceived = 4,
    };

    MasterServerInterface(MemoryLabel label, ObjectCreationMode mode);
    ~MasterServerInterface() override;
    int GetClassID() const override { return kClassID; }
    // No fields.
    DECLARE_OBJECT_SERIALIZE()

    void NetworkOnApplicationQuit() override;
    void NetworkUpdate() override;

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void UnregisterHost();
    void QueryHostList(const std::string& gameType);
    const std::vector<HostData>& PollHostList() const { return m_HostList; }
    void ClearHostList() { m_HostList.clear(); }

    // The address as text without the port; "UNASSIGNED_SYSTEM_ADDRESS" while it is the default host.
    std::string GetIPAddress() const;
    void SetIPAddress(const std::string& address);
    int GetPort() const { return m_Address.port; }
    void SetPort(int port) { m_Address.port = uint16_t(port); }
    int GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int seconds) { m_UpdateRate = seconds; }
    bool GetDedicatedServer() const { return m_DedicatedServer; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    int GetRowID() const { return m_RowID; }
    bool IsRegistered() const { return m_Registered; }

    // The master server's address once resolved (the default host's when the address is 0).
    const SystemAddress& GetMasterServerAddress() const { return m_Address; }
    // The address before the last redirect; its closing connection is expected.
    const SystemAddress& GetOldMasterServerAddress() const { return m_OldAddress; }
    // A packet of the master server that reached the network manager's peer, or of the query peer.
    void ProcessPacket(const NetworkPacket& packet, bool fromGamePeer);

private:
    // The default host's address when the address is 0; false (logged) when it cannot be resolved.
    bool ResolveAddress();
    // Connects the game peer to the master server; false when the connection is not up yet.
    bool EnsureGamePeerConnected(NetworkManager& network);
    // Recomputes the eight column values; true when one differs from the stored ones.
    bool RebuildColumns(NetworkManager& network);
    void SendRowUpdate(NetworkManager& network, bool withRowID);
    void SendHostUpdate();
    void ReadHostList(BitStream& in);
    void SendToMaster(NetworkPeer& peer, const BitStream& stream);
    uint64_t NowSeconds() const;

    std::unique_ptr<NetworkPeer> m_QueryPeer;
    SystemAddress m_Address;
    SystemAddress m_OldAddress = {0, 0};
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    std::vector<DatabaseColumnUpdate> m_Columns;
    int m_RowID = -1;
    bool m_Registered = false;
    bool m_RegistrationWaiting = false;
    bool m_QueryWaiting = false;
    bool m_HasUpdated = false;
    uint64_t m_LastUpdateTime = 0;
    uint64_t m_LastQueryTime = 0;
    int m_UpdateRate = 10;
    bool m_DedicatedServer = false;
};

MasterServerInterface* GetMasterServerInterfacePtr();
void RegisterMasterServerInterfaceClassID();
