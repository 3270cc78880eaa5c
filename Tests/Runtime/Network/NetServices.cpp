/*
 * Runs four small services on the loopback address, a master server, a NAT facilitator, a proxy
 * and a connection tester, each on its own NetworkPeer. Start opens them, and Pump drains the
 * packets of each in turn and answers them, so a caller has to pump repeatedly for a conversation
 * to progress. Deliver queues a packet by hand and pumps at once, while Command changes how later
 * requests are answered or sends messages to the connected peers. What the services remember, such
 * as rows and their owners, known peers, and clients with their servers, is held in maps shared
 * between packets.
 */
#include "NetServices.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "External/Networking/BitStream.h"
#include "Runtime/Network/NetworkMessages.h"

namespace
{
const int32_t kProxyVersion = 1;
// A proxied client's registration, as the proxy hands it to the server: [131][int proxy version][int protocol version].
const uint8_t kRelayedClientInit[9] = {kNetworkRequestClientInit, 0, 0, 0, uint8_t(kProxyVersion), 0, 0, 0, uint8_t(kNetworkProtocolVersion)};
// The longest password accepted from a client; it also keeps the bit arithmetic on the length far
// from overflowing.
const uint32_t kMaximumPassword = 255;
const unsigned kServiceConnections = 32;
// The tester gives up connecting back sooner than a game peer would.
const int kConnectBackTries = 3;
// With three tries this amounts to a few hundred milliseconds before a blocked port is reported.
const int kConnectBackIntervalMs = 100;

// Reliable and ordered on a single channel, so a peer gets the answers of a service in the order
// they were sent.
void SendReliable(NetworkPeer& peer, const BitStream& stream, const SystemAddress& target)
{
    peer.Send(stream, kPacketHighPriority, kReliableOrdered, 0, target, false);
}

bool ParseAddress(const std::string& text, SystemAddress& address)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    return address.SetHost(text.substr(0, colon).c_str(), uint16_t(std::atoi(text.c_str() + colon + 1)));
}
} // namespace

// The order is a contract with the rows built in PumpMaster: cells 4 to 11 come from the host's
// update and 12 is the GUID. Column 9 is binary because its packed addresses contain zero bytes.
std::vector<std::pair<std::string, DatabaseCellType>> HostListColumns()
{
    std::vector<std::pair<std::string, DatabaseCellType>> columns(13, {"", DatabaseCellType::kNumeric});
    for (int i : {5, 11, 12})
        columns[i].second = DatabaseCellType::kString;
    columns[9].second = DatabaseCellType::kBinary;
    return columns;
}

// Reads the message number, a number, the server's address, a bit that says whether a password
// follows, the password with its length, the NAT bit and a last number. The first and last numbers
// must be present, but their values are not used. On failure the result may be partly filled.
bool ReadProxyClientInit(BitStream& in, ProxyClientInit& init)
{
    uint8_t id = 0;
    int32_t one = 0, tail = 0;
    bool hasPassword = false;
    if (!in.Read(id) || id != kNetworkProxyClientInit || !in.Read(one) || !in.Read(init.server) || !in.ReadBit(hasPassword))
        return false;
    init.password.clear();
    if (hasPassword)
    {
        int32_t length = 0;
        // The length is checked before the string is resized. The negative test comes first
        // because the cast would turn -1 into a huge count, and the last one compares in bits: a
        // password of 10 bytes needs 80 unread bits.
        if (!in.Read(length) || length < 0 || uint32_t(length) > kMaximumPassword || uint32_t(length) * 8 > in.GetNumberOfUnreadBits())
            return false;
        init.password.resize(size_t(length));
        if (!in.ReadBytes(reinterpret_cast<uint8_t*>(init.password.data()), init.password.size()))
            return false;
    }
    return in.ReadBit(init.useNat) && in.Read(tail);
}

// Finds the client and the start of the wrapped message, which the caller then forwards as it is.
bool ReadRelayToClient(const uint8_t* data, uint32_t length, SystemAddress& client, uint32_t& messageOffset)
{
    BitStream in(data, length);
    uint8_t id = 0;
    if (!in.Read(id) || id != kNetworkProxyRelayToClient || !in.Read(client))
        return false;
    // One byte of message number and six of address. A packet of exactly 7 bytes carries no
    // message and is refused.
    messageOffset = 7;
    return length > messageOffset;
}

NetServices::NetServices() = default;

NetServices::~NetServices()
{
    // Also covers a Start that failed halfway, when only some of the peers are running.
    for (NetworkPeer* peer : {&m_Master, &m_Facilitator, &m_Proxy, &m_Tester})
        peer->Shutdown(0);
}

// Stops at the first peer that can't start and leaves the earlier ones open until the object is
// destroyed.
bool NetServices::Start()
{
    for (NetworkPeer* peer : {&m_Master, &m_Facilitator, &m_Proxy, &m_Tester})
    {
        peer->SetMaximumIncomingConnections(kServiceConnections);
        if (!peer->Startup(kServiceConnections, 1, 0, "127.0.0.1"))
            return false;
    }
    return true;
}

void NetServices::Pump()
{
    PumpMaster();
    PumpFacilitator();
    PumpProxy();
    PumpTester();
}

void NetServices::Deliver(Service service, const uint8_t* data, size_t bytes, const SystemAddress& sender)
{
    // The Service value is used as an index, so this order has to match the numbering of that
    // enumeration.
    NetworkPeer* peers[] = {&m_Master, &m_Facilitator, &m_Proxy, &m_Tester};
    peers[service]->PushBackPacket(data, bytes, sender, false);
    // The packet has been handled when Deliver returns, together with whatever else was waiting
    // for any of the services.
    Pump();
}

// The first word selects the command, and the rest of the line is its argument. An unknown name
// returns false; so does a redirect with an unreadable address.
bool NetServices::Command(const std::string& line)
{
    std::istringstream words(line);
    std::string name;
    words >> name;
    if (name == "nat-type")
    {
        int type = 0;
        // A missing or unreadable number gives type 0, since a failed extraction stores zero.
        words >> type;
        m_NatType = uint8_t(type);
    }
    else if (name == "punch-fail")
        words >> m_PunchFails;
    else if (name == "facilitator-drop")
    {
        for (const SystemAddress& peer : m_Facilitator.GetConnectionList())
            m_Facilitator.CloseConnection(peer, true);
    }
    else if (name == "tester-block")
        words >> m_TesterBlocks;
    else if (name == "proxy-password")
    {
        std::string password;
        // Only one word is read, so a password can't contain spaces.
        words >> password;
        m_Proxy.SetIncomingPassword(password.data(), int(password.size()));
    }
    else if (name == "master-message")
    {
        std::string text;
        // Skips the blanks after the command but keeps those inside the text: "master-message the
        // woods are open" sends 18 characters, preceded by their count.
        std::getline(words >> std::ws, text);
        BitStream message;
        message.Write(uint8_t(kIDMasterMessage));
        message.Write(int32_t(text.size()));
        message.WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        for (const SystemAddress& peer : m_Master.GetConnectionList())
            SendReliable(m_Master, message, peer);
    }
    else if (name == "master-redirect")
    {
        std::string masterText, facilitatorText;
        words >> masterText >> facilitatorText;
        SystemAddress master, facilitator;
        // Both addresses are parsed before anything is written, so a bad one leaves the connected
        // peers undisturbed.
        if (!ParseAddress(masterText, master) || !ParseAddress(facilitatorText, facilitator))
            return false;
        BitStream message;
        message.Write(uint8_t(kIDMasterRedirect));
        message.Write(master);
        message.Write(facilitator);
        for (const SystemAddress& peer : m_Master.GetConnectionList())
            SendReliable(m_Master, message, peer);
    }
    else
        return false;
    return true;
}

// Keeps the host rows in one table per game type, and beside them the connection that made each
// row. A request that can't be parsed gets no answer.
void NetServices::PumpMaster()
{
    while (NetworkPacket* packet = m_Master.Receive())
    {
        // Copied because the answers and the owner map need the address independently of the
        // packet, which is released at the end of the round.
        const SystemAddress from = packet->systemAddress;
        BitStream in(packet->data, packet->length);
        // An empty packet gets the number 0, so its data is not read.
        const uint8_t id = packet->length > 0 ? packet->data[0] : 0;
        std::string table;
        uint32_t rowID = 0;
        DatabaseRowUpdate update;
        if (id == kIDDatabaseUpdateRow && ReadDatabaseUpdateRow(in, update))
        {
            // A row is updated only over the connection that made it.
            const bool known = update.hasRowID && m_RowOwners.count(update.rowID) != 0 && m_RowOwners[update.rowID] == from;
            // An update that names somebody else's row gets a new number instead: if row 1 belongs
            // to another connection, the sender receives the next free one and row 1 stays as it
            // was.
            const uint32_t row = known ? update.rowID : m_NextRow++;
            std::vector<DatabaseCell> cells(13);
            cells[0] = {true, double(row), {}};
            cells[1] = {true, double(from.port), {}};
            cells[2] = cells[3] = {true, 0, {}};
            // At most eight cells are taken, filling 4 to 11, so a longer update can't overwrite
            // the GUID in cell 12. Cells missing from a shorter one keep their default.
            for (size_t i = 0; i < update.cells.size() && i < 8; ++i)
                cells[4 + i] = update.cells[i].value;
            cells[12] = {true, 0, packet->guid.ToString()};
            // A host that registers under another game type keeps its row number, so the row has
            // to leave its former table or it would be listed under both.
            for (auto& [type, rows] : m_Tables)
                if (type != update.table)
                    rows.erase(row);
            m_Tables[update.table][row] = cells;
            m_RowOwners[row] = from;
            BitStream answer;
            // The sender needs this number to update or remove its row later.
            answer.Write(uint8_t(kIDMasterRowIdentifier));
            answer.Write(row);
            SendReliable(m_Master, answer, from);
        }
        else if (id == kIDDatabaseRemoveRow && ReadDatabaseRemoveRow(in, table, rowID))
        {
            // The count is tested first because operator[] would add an entry for an unknown row.
            if (m_RowOwners.count(rowID) != 0 && m_RowOwners[rowID] == from)
            {
                m_Tables[table].erase(rowID);
                m_RowOwners.erase(rowID);
            }
        }
        else if (id == kIDDatabaseQueryRequest && ReadDatabaseQuery(in, table))
        {
            BitStream answer;
            auto found = m_Tables.find(table);
            // A table whose last row has gone remains in the map, so it is treated like a type
            // that was never registered.
            if (found == m_Tables.end() || found->second.empty())
                answer.Write(uint8_t(kIDDatabaseUnknownTable));
            else
            {
                DatabaseTable reply;
                reply.columns = HostListColumns();
                for (const auto& [row, cells] : found->second)
                    reply.rows.push_back({row, cells});
                WriteDatabaseTable(reply, answer);
            }
            SendReliable(m_Master, answer, from);
        }
        else if (id == kIDDisconnectionNotification || id == kIDConnectionLost)
        {
            // A row goes with its connection.
            for (auto owner = m_RowOwners.begin(); owner != m_RowOwners.end();)
            {
                if (owner->second != from)
                {
                    ++owner;
                    continue;
                }
                // The owner map doesn't record the game type, so the row is erased from every
                // table; where it is absent, this does nothing.
                for (auto& entry : m_Tables)
                    entry.second.erase(owner->first);
                // Erasing returns the next entry, which is why the loop header has no increment.
                owner = m_RowOwners.erase(owner);
            }
        }
        m_Master.DeallocatePacket(packet);
    }
}

// Introduces peers to each other by GUID. Connected peers are kept with their addresses, and those
// that left are remembered separately, because the two cases are answered differently.
void NetServices::PumpFacilitator()
{
    while (NetworkPacket* packet = m_Facilitator.Receive())
    {
        const SystemAddress from = packet->systemAddress;
        const uint8_t id = packet->length > 0 ? packet->data[0] : 0;
        if (id == kIDNewIncomingConnection)
        {
            m_FacilitatorPeers[packet->guid] = from;
            // A peer that comes back must no longer count as gone.
            m_GonePeers.erase(packet->guid);
        }
        else if (id == kIDDisconnectionNotification || id == kIDConnectionLost)
        {
            // The map is keyed by GUID but the lookup here is by address, hence the search. It
            // must stop after the erase, which invalidates the iterator.
            for (auto peer = m_FacilitatorPeers.begin(); peer != m_FacilitatorPeers.end(); ++peer)
            {
                if (peer->second == from)
                {
                    m_GonePeers.insert(peer->first);
                    m_FacilitatorPeers.erase(peer);
                    break;
                }
            }
        }
        else if (id == kIDNatPunchthroughRequest)
        {
            BitStream in(packet->data, packet->length);
            in.IgnoreBytes(1);
            PeerGUID target;
            if (in.Read(target))
            {
                auto found = m_FacilitatorPeers.find(target);
                BitStream answer;
                if (found == m_FacilitatorPeers.end())
                {
                    // A target that was connected earlier is reported as unresponsive, and one
                    // never seen as not connected.
                    answer.Write(uint8_t(m_GonePeers.count(target) != 0 ? kIDNatTargetUnresponsive : kIDNatTargetNotConnected));
                    answer.Write(target);
                    SendReliable(m_Facilitator, answer, from);
                }
                else if (m_PunchFails)
                {
                    answer.Write(uint8_t(kIDNatPunchthroughFailed));
                    // The bit tells the two sides apart: true for the peer that asked, false for
                    // its target. Each message names the GUID of the other side.
                    answer.WriteBit(true);
                    answer.Write(target);
                    SendReliable(m_Facilitator, answer, from);
                    BitStream other;
                    other.Write(uint8_t(kIDNatPunchthroughFailed));
                    other.WriteBit(false);
                    other.Write(packet->guid);
                    SendReliable(m_Facilitator, other, found->second);
                }
                else
                {
                    // Each side learns the other's address; the initiator then connects.
                    answer.Write(uint8_t(kIDNatConnectAt));
                    answer.Write(found->second);
                    // The 1 marks the peer that asked as the one to connect; the target gets 0
                    // with the asking peer's address.
                    answer.Write(uint8_t(1));
                    SendReliable(m_Facilitator, answer, from);
                    BitStream other;
                    other.Write(uint8_t(kIDNatConnectAt));
                    other.Write(from);
                    other.Write(uint8_t(0));
                    SendReliable(m_Facilitator, other, found->second);
                }
            }
        }
        m_Facilitator.DeallocatePacket(packet);
    }
}

// Wraps a client's message with the client's address, so that a server can tell apart the clients
// that share its one connection to the proxy. A client without a chosen server is ignored.
void NetServices::ProxyToServer(const SystemAddress& client, const uint8_t* message, uint32_t bytes)
{
    auto server = m_ClientServer.find(client);
    if (server == m_ClientServer.end())
        return;
    BitStream relayed;
    relayed.Write(uint8_t(kNetworkProxyRelayed));
    relayed.Write(client);
    relayed.WriteBytes(message, bytes);
    SendReliable(m_Proxy, relayed, server->second);
}

// A client first names its server and is tied to it in m_ClientServer; after that, messages are
// passed both ways by that entry until the client leaves.
void NetServices::PumpProxy()
{
    while (NetworkPacket* packet = m_Proxy.Receive())
    {
        const SystemAddress from = packet->systemAddress;
        const uint8_t id = packet->length > 0 ? packet->data[0] : 0;
        BitStream in(packet->data, packet->length);
        if (id == kNetworkProxyRelayService)
        {
            int32_t version = 0;
            in.IgnoreBytes(1);
            BitStream answer;
            answer.Write(uint8_t(kNetworkProxyRelayService));
            answer.Write(kProxyVersion);
            // Only version 1 gets the proxy's port; another version, or a request too short to
            // hold one, is answered with port 0.
            answer.Write(uint16_t(in.Read(version) && version == 1 ? m_Proxy.GetInternalID().port : 0));
            SendReliable(m_Proxy, answer, from);
        }
        else if (id == kNetworkProxyClientInit)
        {
            ProxyClientInit init;
            if (ReadProxyClientInit(in, init))
            {
                // The entry must exist before the registration is sent, as ProxyToServer looks the
                // server up here.
                m_ClientServer[from] = init.server;
                if (m_Proxy.IsConnected(init.server))
                {
                    ProxyToServer(from, kRelayedClientInit, sizeof(kRelayedClientInit));
                }
                else
                {
                    // The registration can't be sent until the server accepts the connection, so
                    // the client is queued under the server's address. Further clients for that
                    // server join the same queue.
                    m_WaitingClients[init.server].push_back(from);
                    const std::string ip = init.server.ToString(false);
                    m_Proxy.Connect(ip.c_str(), init.server.port, init.password.data(), int(init.password.size()));
                }
            }
        }
        else if (id == kIDConnectionRequestAccepted)
        {
            for (const SystemAddress& client : m_WaitingClients[from])
                ProxyToServer(client, kRelayedClientInit, sizeof(kRelayedClientInit));
            // Emptying the queue keeps a later reconnection from registering the same clients
            // twice.
            m_WaitingClients.erase(from);
        }
        else if (id == kNetworkProxyRelayToServer && packet->length > 1)
            ProxyToServer(from, packet->data + 1, packet->length - 1);
        else if (id == kNetworkProxyRelayToClient)
        {
            SystemAddress client;
            uint32_t offset = 0;
            // A server may send only to clients that chose it. The count comes before operator[],
            // so an unknown client adds no entry.
            if (ReadRelayToClient(packet->data, packet->length, client, offset) && m_ClientServer.count(client) != 0 &&
                m_ClientServer[client] == from)
                m_Proxy.Send(packet->data + offset, packet->length - offset, kPacketHighPriority, kReliableOrdered, 0, client, false);
        }
        else if ((id == kIDDisconnectionNotification || id == kIDConnectionLost) && m_ClientServer.count(from) != 0)
        {
            const uint8_t gone = kIDDisconnectionNotification;
            // The server sees the client leave as a one-byte disconnection message. This has to
            // come before the erase, since the lookup needs the entry.
            ProxyToServer(from, &gone, 1);
            m_ClientServer.erase(from);
        }
        m_Proxy.DeallocatePacket(packet);
    }
}

// Answers NAT type requests with the type set by command, and tests a public port by connecting
// back to it. A successful test sends no message of its own: the incoming connection is the sign.
void NetServices::PumpTester()
{
    while (NetworkPacket* packet = m_Tester.Receive())
    {
        const SystemAddress from = packet->systemAddress;
        const uint8_t id = packet->length > 0 ? packet->data[0] : 0;
        if (id == kIDNatTypeDetectionRequest)
        {
            const uint8_t answer[2] = {uint8_t(kIDNatTypeDetectionResult), m_NatType};
            m_Tester.Send(answer, sizeof(answer), kPacketHighPriority, kReliableOrdered, 0, from, false);
        }
        else if (id == kNetworkTestPublicAddress)
        {
            BitStream in(packet->data, packet->length);
            in.IgnoreBytes(1);
            int32_t port = 0;
            SystemAddress back = from;
            const uint8_t failed = kNetworkTestPublicAddressFailed;
            // The port arrives as a 32-bit number and is checked before it is narrowed to 16 bits;
            // 65537 would otherwise turn into port 1.
            if (!in.Read(port) || port <= 0 || port > 0xFFFF || m_TesterBlocks)
                m_Tester.Send(&failed, 1, kPacketHighPriority, kReliableOrdered, 0, from, false);
            else
            {
                // Keeps the address the request came from and replaces only its port with the one
                // to be tested.
                back.port = uint16_t(port);
                // Remembers who asked under the address being tried, because the outcome arrives
                // with that address and not with the one of the original connection.
                m_ConnectBacks[back] = from;
                const std::string ip = back.ToString(false);
                if (!m_Tester.Connect(ip.c_str(), back.port, nullptr, 0, kConnectBackTries, kConnectBackIntervalMs))
                    m_Tester.Send(&failed, 1, kPacketHighPriority, kReliableOrdered, 0, from, false);
            }
        }
        else if (id == kIDConnectionRequestAccepted && m_ConnectBacks.count(from) != 0)
        {
            // The game peer has seen the tester arrive; the connection has served.
            m_Tester.CloseConnection(from, true);
            m_ConnectBacks.erase(from);
        }
        else if (id == kIDConnectionAttemptFailed && m_ConnectBacks.count(from) != 0)
        {
            const uint8_t failed = kNetworkTestPublicAddressFailed;
            // The failure goes to the peer that asked, over its first connection; the tried
            // address has none. The entry is read here and so can only be erased afterwards.
            m_Tester.Send(&failed, 1, kPacketHighPriority, kReliableOrdered, 0, m_ConnectBacks[from], false);
            m_ConnectBacks.erase(from);
        }
        m_Tester.DeallocatePacket(packet);
    }
}
