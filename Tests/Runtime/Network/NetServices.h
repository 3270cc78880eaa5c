#pragma once

// The stand-in outside services of the network tests, on our networking layer: a master server,
// a NAT facilitator, a proxy and a connection tester, each a peer of its own on 127.0.0.1 with an
// ephemeral port. NetServicesForTests runs them in a process of their own; the readers of the
// messages they take are free functions, so that the fuzz targets reach them. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "External/Networking/DatabaseMessages.h"
#include "External/Networking/NetworkPeer.h"

class BitStream;

// The columns of a host-list reply: 13 cells; cells 0-3 the master server's own (row ID, the
// registrant's port, 0, 0), 4-11 the registered columns, 12 the registrant's GUID.
std::vector<std::pair<std::string, DatabaseCellType>> HostListColumns();

// [132][int 1][server address][1 bit: password follows; then int length and the bytes][1 bit: use NAT][int 1].
struct ProxyClientInit
{
    SystemAddress server;
    std::string password;
    bool useNat = false;
};
// False for a message that does not hold one, or whose password length does not fit.
bool ReadProxyClientInit(BitStream& in, ProxyClientInit& init);
// [134][client address][message]: the client and where its message starts (bytes).
bool ReadRelayToClient(const uint8_t* data, uint32_t length, SystemAddress& client, uint32_t& messageOffset);

class NetServices
{
public:
    NetServices();
    ~NetServices();
    // False when a peer cannot start.
    bool Start();
    uint16_t MasterPort() const { return m_Master.GetInternalID().port; }
    uint16_t FacilitatorPort() const { return m_Facilitator.GetInternalID().port; }
    uint16_t ProxyPort() const { return m_Proxy.GetInternalID().port; }
    uint16_t TesterPort() const { return m_Tester.GetInternalID().port; }
    // Answers what has arrived at every service.
    void Pump();
    enum Service
    {
        kMasterServer,
        kFacilitator,
        kProxy,
        kTester,
    };
    // Puts a packet into the service's receive queue as if the sender had sent it, and answers it.
    void Deliver(Service service, const uint8_t* data, size_t bytes, const SystemAddress& sender);
    // A test command (one line): "nat-type <n>", "punch-fail <0|1>", "tester-block <0|1>",
    // "facilitator-drop" (closes every facilitator connection),
    // "master-message <text>", "master-redirect <master ip:port> <facilitator ip:port>",
    // "proxy-password <text>". False for an unknown one.
    bool Command(const std::string& line);

private:
    void PumpMaster();
    void PumpFacilitator();
    void PumpProxy();
    void PumpTester();
    void ProxyToServer(const SystemAddress& client, const uint8_t* message, uint32_t bytes);

    NetworkPeer m_Master;
    NetworkPeer m_Facilitator;
    NetworkPeer m_Proxy;
    NetworkPeer m_Tester;

    // Master server: rows of each game type; the connection each row came over.
    std::map<std::string, std::map<uint32_t, std::vector<DatabaseCell>>> m_Tables;
    std::map<uint32_t, SystemAddress> m_RowOwners;
    uint32_t m_NextRow = 1;

    // Facilitator: the connected peers by GUID, and the GUIDs that have left.
    std::map<PeerGUID, SystemAddress> m_FacilitatorPeers;
    std::set<PeerGUID> m_GonePeers;
    bool m_PunchFails = false;

    // Proxy: each client's server, the clients waiting for the proxy's connection to their server.
    std::map<SystemAddress, SystemAddress> m_ClientServer;
    std::map<SystemAddress, std::vector<SystemAddress>> m_WaitingClients;

    // Tester: the NAT type answered, whether connecting back is refused, and the requests whose
    // connection back is under way (the address connected to, the requester).
    uint8_t m_NatType = 0;
    bool m_TesterBlocks = false;
    std::map<SystemAddress, SystemAddress> m_ConnectBacks;
};
