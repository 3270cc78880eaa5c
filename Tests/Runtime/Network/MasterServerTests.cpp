#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Common/LoggedLines.h"
#include "Common/ScopedEnv.h"
#include "External/Networking/BitStream.h"
#include "External/Networking/DatabaseMessages.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "NetServicesProcess.h"
#include "NetworkTestSupport.h"
#include "Runtime/Network/MasterServerInterface.h"

namespace NetworkTests
{
namespace
{
class MasterServerTest : public NetworkManagerPair
{
protected:
    void SetUp() override
    {
        // The base comes first because it provides the server that is put into the slot below.
        NetworkManagerPair::SetUp();
        master = NewEngineObject<MasterServerInterface>();
        SetManagerInSlot(kNetworkManagerSlot, server);
        SetManagerInSlot(kMasterServerInterfaceSlot, master);
    }
    void TearDown() override
    {
        // The order matters: the interface shuts down while the server is still in its slot, the
        // slots are emptied before the object they point to is deleted, and the base goes last.
        master->NetworkOnApplicationQuit();
        SetManagerInSlot(kMasterServerInterfaceSlot, nullptr);
        SetManagerInSlot(kNetworkManagerSlot, nullptr);
        DeleteObject(master);
        NetworkManagerPair::TearDown();
    }
    bool PumpWithMaster(MasterStandIn& standIn, const std::function<bool()>& done, int timeoutMs = 3000)
    {
        return PumpUntil(
            [&] {
                standIn.Pump();
                master->NetworkUpdate();
                return done();
            },
            timeoutMs);
    }
    // The reply packet of a table of host rows, as the master server sends it.
    void ReceiveHostRows(const std::vector<std::vector<DatabaseCell>>& rows)
    {
        DatabaseTable table;
        table.columns = HostListColumns();
        for (size_t i = 0; i < rows.size(); ++i)
            table.rows.push_back({uint32_t(i), rows[i]});
        BitStream stream;
        WriteDatabaseTable(table, stream);
        // The table passes through the real writer and back through ProcessPacket, so the tests
        // cover the wire format without opening a connection.
        Receive(std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()));
    }
    // The packet only borrows the buffer of the by-value argument, which lives until this call
    // returns. The address set here is the one that appears in the log lines about unknown
    // messages.
    void Receive(std::vector<uint8_t> bytes)
    {
        NetworkPacket packet;
        packet.systemAddress.SetHost("127.0.0.1", 23466);
        packet.length = uint32_t(bytes.size());
        packet.bitSize = packet.length * 8;
        packet.data = bytes.data();
        master->ProcessPacket(packet, false);
    }

    MasterServerInterface* master = nullptr;
};

// Builds a row with good values for all but the two things under test. Cell 9 holds the raw
// address slots and may have any length; an empty GUID also leaves cell 12 marked as not set.
std::vector<DatabaseCell> HostRow(const std::string& ips, const std::string& guid = "77")
{
    std::vector<DatabaseCell> cells(13);
    cells[4] = {true, 1, {}};
    cells[5] = {true, 0, "Deep Woods"};
    cells[6] = {true, 2, {}};
    cells[7] = {true, 8, {}};
    cells[8] = {true, 1, {}};
    cells[9] = {true, 0, ips};
    cells[10] = {true, 25000, {}};
    cells[12] = {!guid.empty(), 0, guid};
    return cells;
}

std::string Slots(const std::vector<std::string>& addresses)
{
    std::string bytes;
    for (const std::string& address : addresses)
    {
        std::string slot = address;
        slot.resize(16, '\0');
        bytes += slot;
    }
    return bytes;
}
} // namespace

TEST_F(MasterServerTest, AServerRegistersOnceWithinTwoSecondsAndListsItself)
{
    MasterStandIn standIn;
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    master->SetIPAddress("127.0.0.1");
    master->SetPort(standIn.Port());
    master->RegisterHost("woods", "Deep Woods", "come in");
    ASSERT_TRUE(PumpWithMaster(standIn, [&] { return Received("OnMasterServerEvent 3"); }));
    EXPECT_EQ(master->GetRowID(), 1);
    master->RegisterHost("woods", "Deep Woods", "again");
    // The condition is never true, so this pumps for the full 300 ms and gives an unwanted second
    // update time to arrive.
    PumpWithMaster(standIn, [] { return false; }, 300);
    EXPECT_EQ(standIn.updates, 1) << "a second registration within two seconds is ignored";

    master->QueryHostList("woods");
    ASSERT_TRUE(PumpWithMaster(standIn, [&] { return Received("OnMasterServerEvent 4"); }));
    ASSERT_EQ(master->PollHostList().size(), 1u);
    const HostData& host = master->PollHostList()[0];
    EXPECT_EQ(host.gameType, "woods");
    EXPECT_EQ(host.gameName, "Deep Woods");
    // The comment of the first call also proves that the second registration changed nothing.
    EXPECT_EQ(host.comment, "come in");
    EXPECT_EQ(host.connectedPlayers, 1) << "the server itself counts";
    // Four connections are allowed, and the server itself makes five.
    EXPECT_EQ(host.playerLimit, 5);
    EXPECT_EQ(host.port, int(ServerPort()));
    EXPECT_EQ(host.guid, server->GetLocalGUID());
    EXPECT_FALSE(host.passwordProtected);
}

TEST_F(MasterServerTest, AHostUpdateGoesOnlyWithARateAndAChange)
{
    MasterStandIn standIn;
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    master->SetIPAddress("127.0.0.1");
    master->SetPort(standIn.Port());
    master->RegisterHost("woods", "Deep Woods", "");
    // The row identifier must have arrived before the clock is moved, since the later update has
    // to refer to that row.
    ASSERT_TRUE(PumpWithMaster(standIn, [&] { return master->GetRowID() == 1; }));
    NetworkClock::SetTimeSourceForTests(&ShiftedClock);
    // Moves the clock on by whole seconds, in milliseconds, then pumps until more than the
    // expected number of updates has come or 300 ms have passed. Passing 1 each time makes the
    // quiet cases wait in full and the last one return at the second update.
    const auto later = [&](uint64_t seconds, int expected) {
        g_ClockOffset += seconds * 1000;
        PumpWithMaster(standIn, [&] { return standIn.updates > expected; }, 300);
    };
    later(11, 1);
    EXPECT_EQ(standIn.updates, 1) << "an unchanged server sends nothing";
    server->SetMaxConnections(6);
    master->SetUpdateRate(0);
    later(11, 1);
    EXPECT_EQ(standIn.updates, 1) << "rate 0 sends no periodic update";
    // Eleven seconds exceed the rate of 10, and the raised connection limit is still unsent, so
    // one update is due now.
    master->SetUpdateRate(10);
    later(11, 1);
    // The clock and its offset are global and would leak into later tests. No fatal assertion
    // stands between setting and restoring them, so these lines are reached even if a check above
    // fails.
    NetworkClock::SetTimeSourceForTests(nullptr);
    g_ClockOffset = 0;
    EXPECT_EQ(standIn.updates, 2) << "the change goes under the row's identifier";
    master->QueryHostList("woods");
    // A single host shows that the update replaced the row rather than adding a second one; its
    // limit is the 6 connections plus the server.
    ASSERT_TRUE(PumpWithMaster(standIn, [&] { return master->PollHostList().size() == 1; }));
    EXPECT_EQ(master->PollHostList()[0].playerLimit, 7);
}

TEST_F(MasterServerTest, RefusedRegistrationsSayWhy)
{
    ConsoleOutput output;
    master->RegisterHost("", "name", "");
    master->RegisterHost("woods", "", "");
    master->RegisterHost("woods", "name", "");
    // The server now runs, so the last attempt gets past that check and can only be refused for
    // its address, which the empty setting below takes away.
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    {
        ScopedEnv unset{"VEZER_MASTER_SERVER", ""};
        master->RegisterHost("woods", "name", "");
    }
    EXPECT_TRUE(Received("OnMasterServerEvent 0") && Received("OnMasterServerEvent 1") && Received("OnMasterServerEvent 2"));
    EXPECT_TRUE(output.Contains("It's not possible to register a host until it is running."));
    EXPECT_TRUE(output.Contains("Cannot resolve master server address"));
    EXPECT_FALSE(master->IsRegistered());
}

TEST_F(MasterServerTest, HostRowsNeedTheirCellsAndAddressSlots)
{
    ConsoleOutput output;
    master->QueryHostList("woods"); // the stored type; the default host does not resolve
    // Five rows, of which the third lacks a GUID and the fourth has 20 bytes of addresses, not a
    // multiple of 16. Both are left out with their own message, and the other three keep their
    // order.
    ReceiveHostRows({HostRow(Slots({"10.0.0.1", "10.0.0.2", "192.168.100.200"})), HostRow(Slots({"10.0.0.3", "", "10.0.0.4"})),
                     HostRow(Slots({"10.0.0.5"}), ""), HostRow(std::string(20, '1')), HostRow(std::string(16, 'x') + Slots({"1.2.3.4"}))});
    EXPECT_TRUE(Received("OnMasterServerEvent 4"));
    EXPECT_EQ(output.Count("Received malformed data in the host list from the master server"), 1) << "the row without a GUID";
    EXPECT_TRUE(output.Contains("Malformed data inside IP information packet. Size was 20.000000"));
    const std::vector<HostData>& hosts = master->PollHostList();
    ASSERT_EQ(hosts.size(), 3u);
    // The last address has 15 characters, the longest a dotted IPv4 address can be, and so just
    // fits a slot together with its terminating zero.
    EXPECT_EQ(hosts[0].IP, (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "192.168.100.200"}));
    EXPECT_EQ(hosts[1].IP, (std::vector<std::string>{"10.0.0.3"})) << "the first empty slot ends the list";
    EXPECT_EQ(hosts[2].IP, (std::vector<std::string>{std::string(15, 'x'), "1.2.3.4"})) << "a full slot gives 15 characters";
    EXPECT_EQ(hosts[0].useNat, 1);
    EXPECT_TRUE(hosts[0].passwordProtected);
    EXPECT_EQ(hosts[0].port, 25000);
    EXPECT_EQ(hosts[0].guid, "77");
}

TEST_F(MasterServerTest, TheMastersOwnMessagesAreBounded)
{
    server->SetDebugLevel(1);
    ConsoleOutput output;
    // Numbers are sent high byte first, so 0, 0, 0, 42 is row 42.
    Receive({200, 0, 0, 0, 42});
    Receive({202, 0, 0, 0, 2, 'h', 'i'});
    // The length says 9 but only two bytes follow, so the message must be reported as unknown
    // instead of being read past its end.
    Receive({202, 0, 0, 0, 9, 'h', 'i'});
    Receive({200, 0, 0});
    Receive({79});
    Receive({80});
    // The three-byte message with the same number comes later and must not disturb the row already
    // stored.
    EXPECT_EQ(master->GetRowID(), 42);
    EXPECT_TRUE(Received("OnMasterServerEvent 3"));
    EXPECT_TRUE(output.Contains("Message from master server: hi"));
    EXPECT_EQ(output.Count("Unknown message from master server (127.0.0.1:23466) 202"), 1) << "a length past the packet";
    EXPECT_EQ(output.Count("Unknown message from master server (127.0.0.1:23466) 200"), 1);
    EXPECT_TRUE(output.Contains("Unkown game type") && output.Contains("Incorrect master server password"));
}

// Against the stand-in services' master server: an unknown game type, the master's text message,
// and a redirect to another master server and facilitator, which a serving peer follows.
TEST_F(MasterServerTest, TheStandInMasterListsRedirectsAndSpeaks)
{
    NetServicesProcess first, second;
    ASSERT_TRUE(first.Running() && second.Running());
    // The settings point both lookups at the first pair of services; the second pair is reached
    // only through the redirect.
    ScopedEnv masterSetting("VEZER_MASTER_SERVER", NetServicesProcess::Local(first.MasterPort()).c_str());
    ScopedEnv facilitatorSetting("VEZER_NAT_FACILITATOR", NetServicesProcess::Local(first.FacilitatorPort()).c_str());
    const auto address = [](int port) {
        SystemAddress address;
        address.SetHost("127.0.0.1", uint16_t(port));
        return address;
    };
    LoggedLines lines;
    const auto logged = [&](const std::string& text) { return !lines.Matching(text).empty(); };

    master->QueryHostList("nobody");
    ASSERT_TRUE(PumpUntil([&] {
        master->NetworkUpdate();
        return logged("Unkown game type");
    }));

    ASSERT_EQ(0, server->InitializeServer(4, 0, true));
    master->RegisterHost("woods", "Deep Woods", "come in");
    // Waits for the registration and the facilitator connection together, as either may come first
    // and the redirect is meant to replace both.
    ASSERT_TRUE(PumpUntil([&] {
        master->NetworkUpdate();
        return Received("OnMasterServerEvent 3") && server->GetPeer().IsConnected(address(first.FacilitatorPort()));
    }));
    ASSERT_TRUE(first.Command("master-message the woods are open"));
    EXPECT_TRUE(PumpUntil([&] {
        master->NetworkUpdate();
        return logged("Message from master server: the woods are open");
    }));

    // The event of the first registration is still in the list; without clearing it, the wait
    // below could not tell it from the one for the second master server.
    Messages().clear();
    ASSERT_TRUE(first.Command("master-redirect " + NetServicesProcess::Local(second.MasterPort()) + " " +
                              NetServicesProcess::Local(second.FacilitatorPort())));
    EXPECT_TRUE(PumpUntil([&] {
        master->NetworkUpdate();
        return Received("OnMasterServerEvent 3") && server->GetPeer().IsConnected(address(second.FacilitatorPort()));
    }));
    EXPECT_EQ(address(second.MasterPort()), master->GetMasterServerAddress());
    EXPECT_EQ(address(second.FacilitatorPort()), server->GetFacilitatorAddress(false));
    // Closing the old connection may take longer than opening the new one, so it gets a wait of
    // its own before the log is searched.
    EXPECT_TRUE(PumpUntil([&] { return !server->GetPeer().IsConnected(address(first.FacilitatorPort())); }));
    // The closed connections to the first services are expected, not lost players or a lost facilitator.
    EXPECT_FALSE(logged("A client has disconnected from this server"));
    EXPECT_FALSE(logged("Connection lost to NAT facilitator"));
}
} // namespace NetworkTests
