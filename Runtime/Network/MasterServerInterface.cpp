/*
 * Keeps a row describing this host in a table on the master server and fetches the rows of
 * registered hosts. Registration travels over the game's own peer, host-list queries over
 * m_QueryPeer. Neither blocks for a connection: the arguments are stored in members, a waiting
 * flag is set, and ProcessPacket repeats the request once the connection is accepted.
 * NetworkUpdate, which has to be called regularly, sends changed rows, closes an idle query peer
 * and feeds its packets to ProcessPacket. Both paths share m_Address and m_GameType; m_RowID is -1
 * while the master server has assigned no row.
 */
#include "Runtime/Network/MasterServerInterface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const int kRegistrationIntervalSeconds = 2;
const int kQueryPeerIdleSeconds = 20;
// Width of one address in the address cell: up to 15 characters and a zero. RebuildColumns cuts
// the cell from rows kInterfaceAddressSlot wide, so the two widths have to agree.
const uint32_t kIPSlotBytes = 16;


// The column names of a registration row, in their order.
const char* const kColumnNames[8] = {"NAT", "Game name", "Connected players", "Player limit", "Password protected", "IP address", "Port", "Comment"};
// Parallel to kColumnNames and to the values array in RebuildColumns; reordering one means
// reordering all three, and the HostCell numbers with them.
const DatabaseCellType kColumnTypes[8] = {DatabaseCellType::kNumeric, DatabaseCellType::kString,  DatabaseCellType::kNumeric,
                                          DatabaseCellType::kNumeric, DatabaseCellType::kNumeric, DatabaseCellType::kBinary,
                                          DatabaseCellType::kNumeric, DatabaseCellType::kString};

// Cells of a host-list row: 0-3 the master server's, 4-11 the registered columns, 12 the GUID.
enum HostCell
{
    // Column i of a registration comes back as cell i + 4: the port, column 6, is cell 10.
    kCellNat = 4,
    kCellGameName = 5,
    kCellConnectedPlayers = 6,
    kCellPlayerLimit = 7,
    kCellPasswordProtected = 8,
    kCellIPAddress = 9,
    kCellPort = 10,
    kCellComment = 11,
    kCellGUID = 12,
    kHostCellCount = 13,
};

void SendEvent(const EngineMessage& message, int argument)
{
    SendMessageToAllGameObjects(message, message.parameterType, intptr_t(argument));
}

void Error(const std::string& text)
{
    LogString(text.c_str(), 0, "", 0, kLogError, 0);
}

// At the network manager's levels.
void Info(int level, const std::string& text)
{
    const NetworkManager* network = GetNetworkManagerPtr();
    if (network != nullptr && network->GetDebugLevel() >= level)
        LogString(text.c_str(), 0, "", 0, kLogLog, 0);
}

// Numbers are compared after truncation to whole values, so 3.0 and 3.4 count as the same and
// cause no update; text and binary cells are compared byte for byte.
bool SameValue(DatabaseCellType type, const DatabaseCell& a, const DatabaseCell& b)
{
    if (a.hasValue != b.hasValue)
        return false;
    return type == DatabaseCellType::kNumeric ? int64_t(a.number) == int64_t(b.number) : a.bytes == b.bytes;
}

int CellInt(const DatabaseCell& cell)
{
    return cell.hasValue ? int(cell.number) : 0;
}
} // namespace

MasterServerInterface::MasterServerInterface(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_QueryPeer(new NetworkPeer)
{
    m_Address.binaryAddress = 0;
    m_Address.port = kDefaultPort;
}

MasterServerInterface::~MasterServerInterface() = default;

uint64_t MasterServerInterface::NowSeconds() const
{
    return NetworkClock::GetTimeMs() / 1000;
}

std::string MasterServerInterface::GetIPAddress() const
{
    return m_Address.binaryAddress == 0 ? std::string("UNASSIGNED_SYSTEM_ADDRESS") : m_Address.ToString(false);
}

void MasterServerInterface::SetIPAddress(const std::string& address)
{
    // Parsed into a temporary so that the current port is kept whatever the text contains; a text
    // that fails to parse leaves the address unassigned.
    SystemAddress parsed;
    if (!parsed.SetHost(address.c_str(), m_Address.port))
        parsed.binaryAddress = 0;
    m_Address.binaryAddress = parsed.binaryAddress;
}

bool MasterServerInterface::ResolveAddress()
{
    if (ResolveServiceAddress("VEZER_MASTER_SERVER", m_Address))
        return true;
    Error("Cannot resolve master server address, you must be connected to the internet before using it or set the address to something "
          "accessible to you.");
    return false;
}

void MasterServerInterface::SendToMaster(NetworkPeer& peer, const BitStream& stream)
{
    // Ordered as well as reliable: an older row update arriving after a newer one would put back
    // stale values.
    peer.Send(stream, kPacketHighPriority, kReliableOrdered, 0, m_Address, false);
}

// True means a message can be sent now. False means either that connecting failed, which sends an
// event, or that it is under way, and then m_RegistrationWaiting makes ProcessPacket finish the
// job.
bool MasterServerInterface::EnsureGamePeerConnected(NetworkManager& network)
{
    NetworkPeer& peer = network.GetPeer();
    if (peer.IsActive() && peer.IsConnected(m_Address))
        return true;
    const std::string ip = m_Address.ToString(false);
    if (!peer.Connect(ip.c_str(), m_Address.port, nullptr, 0, NetworkManager::kConnectTries, NetworkManager::kConnectIntervalMs))
    {
        Error("Internal error while attempting to connect to master server\n");
        SendEvent(kOnFailedToConnectToMasterServer, NetworkManager::kInternalConnectTimedOut);
        return false;
    }
    Info(1, Format("Attempting to connect to master server at %s:%d", ip.c_str(), int(m_Address.port)));
    m_RegistrationWaiting = true;
    return false;
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment)
{
    // Calls that come too soon are ignored without an event: after an update at second 100, a call
    // at 101 returns and one at 102 goes on. m_HasUpdated is false while there is no update time
    // to compare with.
    if (m_RegistrationWaiting || (m_HasUpdated && NowSeconds() - m_LastUpdateTime < uint64_t(kRegistrationIntervalSeconds)))
        return;
    NetworkManager* network = GetNetworkManagerPtr();
    if (gameType.empty())
    {
        Error("Empty game type given during host registration, aborting");
        SendEvent(kOnMasterServerEvent, kRegistrationFailedGameType);
        return;
    }
    if (gameName.empty())
    {
        Error("Empty game name given during host registration, aborting");
        SendEvent(kOnMasterServerEvent, kRegistrationFailedGameName);
        return;
    }
    if (network == nullptr || !network->GetPeer().IsActive() || network->GetPeer().GetInternalID().port == 0)
    {
        Error("It's not possible to register a host until it is running.");
        SendEvent(kOnMasterServerEvent, kRegistrationFailedNoServer);
        return;
    }
    // Stored before connecting, because ProcessPacket repeats the registration from these members
    // once the connection is accepted.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    if (!ResolveAddress() || !EnsureGamePeerConnected(*network))
        return;
    // The result is ignored: an explicit registration is sent even if no column changed, and
    // without a row id. Afterwards m_Columns holds eight entries, which the log text below relies
    // on.
    RebuildColumns(*network);
    SendRowUpdate(*network, false);
    const bool nat = m_Columns[0].value.number != 0;
    Info(2, Format("Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, %s, \"%s\"", nat ? "" : "non-",
                   m_GameName.c_str(), CellInt(m_Columns[2].value), CellInt(m_Columns[3].value),
                   m_Columns[4].value.number != 0 ? "password protected" : "not password protected", m_Comment.c_str()));
}

// Gathers the current host state into eight columns and tells whether it differs from m_Columns,
// which is replaced in that case. SendHostUpdate uses the answer to avoid sending an unchanged
// row.
bool MasterServerInterface::RebuildColumns(NetworkManager& network)
{
    // The hosting player counts in both numbers unless the server is dedicated: 3 connected
    // players with 8 connections allowed are registered as 4 of 9.
    const int own = m_DedicatedServer ? 0 : 1;
    // Zeroed because whole slots are sent and compared, including the bytes after each text, which
    // would otherwise be indeterminate.
    char addresses[kMaxInterfaceAddresses][kInterfaceAddressSlot] = {};
    // A server bound to one address is reachable there alone.
    const char* bound = NetworkManager::GetBindAddress();
    int count = 1;
    if (bound != nullptr)
        std::snprintf(addresses[0], kInterfaceAddressSlot, "%s", bound);
    else
        count = ListInterfaceAddresses(addresses);
    if (count == 0)
        Error("Could not retrieve internal IP address. Host registration failed.");
    std::vector<DatabaseColumnUpdate> columns(8);
    const auto number = [](double value) { return DatabaseCell{true, value, {}}; };
    const auto text = [](const std::string& value) { return DatabaseCell{true, 0, value}; };
    // The address cell is built with an explicit length since it contains zero bytes: two
    // addresses make 32 bytes, which ReadHostList splits again at every 16.
    const DatabaseCell values[8] = {number(network.GetUseNat() ? 1 : 0),
                                    text(m_GameName),
                                    number(double(network.GetConnectedPlayers().size() + own)),
                                    number(double(network.GetMaxConnections() + own)),
                                    number(network.GetIncomingPassword().empty() ? 0 : 1),
                                    text(std::string(&addresses[0][0], size_t(count) * kIPSlotBytes)),
                                    number(double(network.GetPeer().GetInternalID().port)),
                                    text(m_Comment)};
    // Anything but eight stored columns counts as a change; ProcessPacket clears m_Columns to
    // force a resend.
    bool changed = m_Columns.size() != 8;
    for (int i = 0; i < 8; ++i)
    {
        columns[i] = {kColumnNames[i], kColumnTypes[i], values[i]};
        if (!changed && !SameValue(kColumnTypes[i], columns[i].value, m_Columns[i].value))
            changed = true;
    }
    if (changed)
        m_Columns = std::move(columns);
    return changed;
}

void MasterServerInterface::SendRowUpdate(NetworkManager& network, bool withRowID)
{
    DatabaseRowUpdate update;
    update.table = m_GameType;
    update.hasRowID = withRowID;
    update.rowID = uint32_t(m_RowID);
    update.cells = m_Columns;
    BitStream stream;
    WriteDatabaseUpdateRow(update, stream);
    SendToMaster(network.GetPeer(), stream);
    m_LastUpdateTime = NowSeconds();
    m_HasUpdated = true;
    m_Registered = true;
}

void MasterServerInterface::SendHostUpdate()
{
    NetworkManager* network = GetNetworkManagerPtr();
    if (network == nullptr || !ResolveAddress())
        return;
    if (!network->GetPeer().IsConnected(m_Address))
    {
        EnsureGamePeerConnected(*network);
        return;
    }
    // An unchanged row leaves m_LastUpdateTime alone, so once the interval has passed the columns
    // are compared at every NetworkUpdate and a change goes out at the next one.
    if (!RebuildColumns(*network))
        return;
    if (m_RowID != -1)
        Info(1, Format("Sent host update to master server with identifier %d", m_RowID));
    else
        Info(1, "Sent new host update to master server");
    SendRowUpdate(*network, m_RowID != -1);
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* network = GetNetworkManagerPtr())
    {
        // The removal names the table and the row, so it is written before m_GameType and m_RowID
        // are cleared. Without an assigned id there is no row to name.
        if (m_Address.binaryAddress != 0 && network->GetPeer().IsConnected(m_Address) && m_RowID != -1)
        {
            BitStream stream;
            WriteDatabaseRemoveRow(m_GameType, uint32_t(m_RowID), stream);
            SendToMaster(network->GetPeer(), stream);
        }
    }
    m_RowID = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Set even if the query is then dropped, which also postpones the idle shutdown in
    // NetworkUpdate. While a query is waiting for its connection, a further call returns before
    // its game type is stored.
    m_LastQueryTime = NowSeconds();
    if (m_QueryWaiting)
        return;
    if (gameType.empty())
    {
        Error("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    if (!ResolveAddress())
        return;
    if (m_QueryPeer->IsActive() && m_QueryPeer->IsConnected(m_Address))
    {
        BitStream stream;
        WriteDatabaseQuery(m_GameType, stream);
        SendToMaster(*m_QueryPeer, stream);
        return;
    }
    const char* bind = std::getenv("VEZER_NETWORK_BIND_ADDRESS");
    if (!m_QueryPeer->IsActive() && !m_QueryPeer->Startup(1, 30, 0, bind != nullptr && bind[0] != 0 ? bind : nullptr))
    {
        SendEvent(kOnFailedToConnectToMasterServer, NetworkManager::kCreateSocketOrThreadFailure);
        return;
    }
    const std::string ip = m_Address.ToString(false);
    if (!m_QueryPeer->Connect(ip.c_str(), m_Address.port, nullptr, 0, NetworkManager::kConnectTries, NetworkManager::kConnectIntervalMs))
    {
        if (m_QueryPeer->NumberOfConnections() >= m_QueryPeer->GetMaximumIncomingConnections() && m_QueryPeer->NumberOfConnections() > 0)
            Error("Internal error while connecting to master server. Too many connected peers.");
        else
        {
            Error("Internal error while attempting to connect to master server.");
            SendEvent(kOnFailedToConnectToMasterServer, NetworkManager::kConnectionRequestRefused);
        }
        return;
    }
    m_QueryWaiting = true;
}

void MasterServerInterface::NetworkUpdate()
{
    // A rate below 1 turns interval updates off. With a rate of 10 and the last update at second
    // 100, the next one can come at 111. Names shorter than two characters are skipped.
    if (m_UpdateRate >= 1 && m_Registered && NowSeconds() - m_LastUpdateTime > uint64_t(m_UpdateRate) && m_GameName.size() >= 2 &&
        !m_RegistrationWaiting)
        SendHostUpdate();
    if (!m_QueryPeer->IsActive())
        return;
    // The query peer is closed when nothing is registered or pending: after a query at second 50,
    // that is from 71 on.
    if (!m_Registered && !m_RegistrationWaiting && !m_QueryWaiting && NowSeconds() - m_LastQueryTime > uint64_t(kQueryPeerIdleSeconds))
    {
        m_QueryPeer->Shutdown(50);
        return;
    }
    while (NetworkPacket* packet = m_QueryPeer->Receive())
    {
        ProcessPacket(*packet, false);
        m_QueryPeer->DeallocatePacket(packet);
    }
}

// Returns to the default address, rate and player settings. No row removal is sent here, so
// UnregisterHost has to be called before this, while the row id and game type are still set.
void MasterServerInterface::NetworkOnApplicationQuit()
{
    m_QueryPeer->Shutdown(100);
    m_HostList.clear();
    m_Address.binaryAddress = 0;
    m_Address.port = kDefaultPort;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_RegistrationWaiting = m_QueryWaiting = m_Registered = false;
    m_RowID = -1;
    m_UpdateRate = 10;
    m_DedicatedServer = false;
}

void MasterServerInterface::ReadHostList(BitStream& in)
{
    Info(1, "Incoming host list query response from master server.");
    // Cleared before parsing, so a malformed table leaves an empty list and sends no event; a
    // malformed row is merely skipped and the event still follows.
    m_HostList.clear();
    DatabaseTable table;
    if (!ReadDatabaseTable(in, table))
    {
        Error("Received malformed data in the host list from the master server\n");
        return;
    }
    for (const DatabaseTable::Row& row : table.rows)
    {
        const std::vector<DatabaseCell>& cells = row.cells;
        // The size test comes first because the others index the cells. Name, address, port and
        // GUID are required; other missing numbers become 0.
        if (cells.size() < kHostCellCount || cells[kCellGameName].bytes.empty() || cells[kCellIPAddress].bytes.empty() ||
            CellInt(cells[kCellPort]) == 0 || cells[kCellGUID].bytes.empty())
        {
            Error("Received malformed data in the host list from the master server\n");
            continue;
        }
        const std::string& ips = cells[kCellIPAddress].bytes;
        if (ips.size() % kIPSlotBytes != 0)
        {
            Error(Format("Malformed data inside IP information packet. Size was %f", double(ips.size())));
            continue;
        }
        HostData host;
        host.useNat = CellInt(cells[kCellNat]);
        host.gameType = m_GameType;
        host.gameName = cells[kCellGameName].bytes;
        host.connectedPlayers = CellInt(cells[kCellConnectedPlayers]);
        host.playerLimit = CellInt(cells[kCellPlayerLimit]);
        host.passwordProtected = CellInt(cells[kCellPasswordProtected]) != 0;
        host.port = CellInt(cells[kCellPort]);
        host.comment = cells[kCellComment].bytes;
        host.guid = cells[kCellGUID].bytes;
        // Each slot is a text of at most 15 characters; the first empty slot ends the list.
        for (size_t at = 0; at < ips.size(); at += kIPSlotBytes)
        {
            // strnlen stops at 15, so a slot without a terminating zero cannot run into the next
            // one.
            const std::string slot(ips.data() + at, strnlen(ips.data() + at, kIPSlotBytes - 1));
            if (slot.empty())
                break;
            host.IP.push_back(slot);
        }
        m_HostList.push_back(std::move(host));
    }
    SendEvent(kOnMasterServerEvent, kHostListReceived);
}

void MasterServerInterface::ProcessPacket(const NetworkPacket& packet, bool fromGamePeer)
{
    if (packet.length == 0)
        return;
    const std::string sender = packet.systemAddress.ToString();
    BitStream in(packet.data, packet.length);
    NetworkManager* network = GetNetworkManagerPtr();
    // Handled messages return. A break, also taken when a known message is too short, leads to the
    // unknown-message error at the end.
    switch (packet.data[0])
    {
    case kIDConnectionRequestAccepted:
        Info(1, Format("Connected to master server at %s", sender.c_str()));
        if (m_RegistrationWaiting)
        {
            // Both flags have to change first: RegisterHost returns at once while
            // m_RegistrationWaiting is set, and m_HasUpdated would apply the two-second limit.
            m_RegistrationWaiting = false;
            m_HasUpdated = false;
            // Passed as copies because RegisterHost takes references and assigns these same
            // members.
            RegisterHost(std::string(m_GameType), std::string(m_GameName), std::string(m_Comment));
        }
        if (m_QueryWaiting)
        {
            m_QueryWaiting = false;
            QueryHostList(std::string(m_GameType));
        }
        return;
    case kIDConnectionAttemptFailed:
        Error(Format("Failed to connect to master server at %s", sender.c_str()));
        SendEvent(kOnFailedToConnectToMasterServer, kIDConnectionAttemptFailed);
        m_RegistrationWaiting = m_QueryWaiting = m_Registered = false;
        return;
    case kIDAlreadyConnected:
        Error("Already connected to the master server, the server probably hasn't cleaned up because of an abrupt disconnection.");
        SendEvent(kOnFailedToConnectToMasterServer, kIDAlreadyConnected);
        m_QueryWaiting = false;
        return;
    case kIDDisconnectionNotification:
        Info(1, "Disconnected from master server");
        SendEvent(kOnDisconnectedFromMasterServer, kIDDisconnectionNotification);
        m_QueryWaiting = false;
        return;
    case kIDConnectionLost:
        if (network != nullptr && network->IsServer())
        {
            Info(1, "Lost connection to master server, reconnecting and resending host info");
            m_RegistrationWaiting = m_QueryWaiting = m_Registered = false;
            // Empty columns count as changed, so SendHostUpdate does not hold the row back for
            // having the same values as before the loss.
            m_Columns.clear();
            SendHostUpdate();
        }
        else
        {
            Error("Connection with master server lost");
            SendEvent(kOnDisconnectedFromMasterServer, kIDConnectionLost);
            m_QueryWaiting = false;
        }
        return;
    case kIDConnectionBanned:
        Error("Temporarily banned from the master server");
        SendEvent(kOnFailedToConnectToMasterServer, kIDConnectionBanned);
        return;
    case kIDDatabaseQueryReply:
        ReadHostList(in);
        return;
    case kIDDatabaseUnknownTable:
        Error("Unkown game type");
        return;
    case kIDDatabaseIncorrectPassword:
        Error("Incorrect master server password");
        return;
    case kIDMasterRowIdentifier:
    {
        uint8_t id = 0;
        uint32_t row = 0;
        if (!in.Read(id) || !in.Read(row))
            break;
        Info(1, Format("Received identifier %u from master server", row));
        SendEvent(kOnMasterServerEvent, kRegistrationSucceeded);
        m_RowID = int(row);
        return;
    }
    case kIDMasterRedirect:
    {
        // Only the established master connection may move it.
        uint8_t id = 0;
        // All parts are read before any state changes, so a truncated redirect leaves the current
        // address in use.
        SystemAddress master;
        SystemAddress facilitator;
        if (!in.Read(id) || !in.Read(master) || !in.Read(facilitator))
            break;
        // The || belongs to the first branch: a packet from the game peer needs a network manager
        // whose peer is connected to m_Address, any other packet needs m_QueryPeer connected to
        // it.
        if (fromGamePeer ? network == nullptr || !network->GetPeer().IsConnected(m_Address) : !m_QueryPeer->IsConnected(m_Address))
            return;
        const SystemAddress old = m_Address;
        m_OldAddress = old;
        m_Address = master;
        if (network != nullptr)
            network->SwapFacilitatorAddress(facilitator);
        // m_QueryWaiting must be false before QueryHostList below, which would otherwise return
        // without asking the new server.
        m_RegistrationWaiting = m_QueryWaiting = m_Registered = false;
        if (network != nullptr && network->IsServer())
        {
            network->GetPeer().CloseConnection(old, true);
            Info(1, Format("Redirecting master server host updates to %s", master.ToString().c_str()));
            Info(1, Format("Changing facilitator location to %s", facilitator.ToString().c_str()));
            m_Columns.clear();
            SendHostUpdate();
        }
        else
        {
            Info(1, Format("Redirecting master server host list queries to %s", master.ToString().c_str()));
            Info(1, Format("Changing facilitator location to %s", facilitator.ToString().c_str()));
            m_QueryPeer->Shutdown(200);
            QueryHostList(std::string(m_GameType));
        }
        return;
    }
    case kIDMasterMessage:
    {
        uint8_t id = 0;
        int32_t length = 0;
        // The length is checked against the bytes left before the string is allocated: a claim of
        // 1000 with 20 bytes left is refused. The negative test precedes the cast, which would
        // turn -1 into 4294967295.
        if (!in.Read(id) || !in.Read(length) || length < 0 || uint32_t(length) > in.GetNumberOfUnreadBits() / 8)
            break;
        std::string text(size_t(length), '\0');
        if (!in.ReadBytes(reinterpret_cast<uint8_t*>(text.data()), text.size()))
            break;
        Info(0, Format("Message from master server: %s", text.c_str()));
        return;
    }
    default:
        break;
    }
    Error(Format("Unknown message from master server (%s) %d", sender.c_str(), int(packet.data[0])));
}

// Transfer has an empty body, so it carries none of this class's state: address, update rate and
// dedicated flag have to be set at run time.
IMPLEMENT_OBJECT_SERIALIZE(MasterServerInterface)

template<class TransferFunction>
void MasterServerInterface::Transfer(TransferFunction& transfer)
{
}

MasterServerInterface* GetMasterServerInterfacePtr()
{
    return static_cast<MasterServerInterface*>(GetManagerInSlot(kMasterServerInterfaceSlot));
}

void RegisterMasterServerInterfaceClassID()
{
    RegisterClassCallbacks(kClassMasterServerInterface, [] { RegisterEngineClass<MasterServerInterface>(); }, nullptr, nullptr, nullptr);
}
