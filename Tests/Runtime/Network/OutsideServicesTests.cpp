// NAT punch-through through the facilitator, clients relayed by the proxy and the connection
// tester's statuses, against the stand-in services of NetServicesForTests on 127.0.0.1.
#include <gtest/gtest.h>

#include <memory>

#include "Common/LoggedLines.h"
#include "Common/ScopedEnv.h"
#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "NetServicesProcess.h"
#include "NetworkTestSupport.h"
#include "Runtime/Network/NetworkUtility.h"

namespace NetworkTests
{
namespace
{
bool Logged(const LoggedLines& lines, const std::string& text)
{
    return !lines.Matching(text).empty();
}

class OutsideServicesTest : public NetworkManagerPair
{
protected:
    // The ports of the services are known only once they run, so the settings are made here and
    // not with the members. They last until the fixture is destroyed, which is after TearDown.
    void SetUp() override
    {
        NetworkManagerPair::SetUp();
        ASSERT_TRUE(services.Running());
        facilitator = std::make_unique<ScopedEnv>("VEZER_NAT_FACILITATOR", NetServicesProcess::Local(services.FacilitatorPort()).c_str());
        proxy = std::make_unique<ScopedEnv>("VEZER_PROXY_SERVER", NetServicesProcess::Local(services.ProxyPort()).c_str());
        tester = std::make_unique<ScopedEnv>("VEZER_CONNECTION_TESTER", NetServicesProcess::Local(services.TesterPort()).c_str());
    }

    // A server connected to the facilitator.
    void ServeWithNat()
    {
        // The last argument turns NAT punch-through on. The call returns before the facilitator is
        // connected, so the connection is awaited with the pump below.
        ASSERT_EQ(0, server->InitializeServer(4, 0, true));
        SystemAddress facilitatorAddress;
        facilitatorAddress.SetHost("127.0.0.1", uint16_t(services.FacilitatorPort()));
        ASSERT_TRUE(PumpUntil([&] { return server->GetPeer().IsConnected(facilitatorAddress); }));
    }

    // Runs the updates until the client's test answers something but -1.
    int WaitForTest(bool nat)
    {
        int status = -1;
        // The condition both asks and keeps the answer. It asks without force, since a forced call
        // would start the test over. If the time runs out, the status is still -1 and the caller's
        // comparison fails.
        PumpUntil([&] { return (status = client->TestConnection(nat, false)) != -1; }, 5000);
        return status;
    }

    NetServicesProcess services;
    std::unique_ptr<ScopedEnv> facilitator, proxy, tester;
};

TEST_F(OutsideServicesTest, AClientPunchesThroughToAServerByItsGUID)
{
    server->SetDebugLevel(1);
    client->SetDebugLevel(1);
    LoggedLines output;
    ServeWithNat();
    // 0 means only that the attempt has begun; its outcome arrives during the updates.
    ASSERT_EQ(0, client->ConnectToGuid(server->GetLocalGUID(), 0, ""));
    // The two ends learn of the connection in their own updates, so both are awaited.
    ASSERT_TRUE(PumpUntil([&] { return client->IsClient() && Received("OnPlayerConnected 1"); }));
    EXPECT_TRUE(Received("OnConnectedToServer"));
    EXPECT_TRUE(Logged(output, "Doing NAT punch through to " + server->GetLocalGUID()));
    EXPECT_TRUE(Logged(output, "Successfully performed NAT punchthrough to 127.0.0.1:" + std::to_string(ServerPort())));
    EXPECT_TRUE(Logged(output, "Successfully accepted NAT punchthrough connection from 127.0.0.1:" + std::to_string(client->GetLocalPort())));
    // Player 0 is the server as the client sees it. The port is the server's own, so the
    // connection is direct and does not lead through the facilitator.
    EXPECT_EQ(ServerPort(), client->GetPort(0));
}

TEST_F(OutsideServicesTest, AServerReconnectsToTheFacilitatorItLost)
{
    server->SetDebugLevel(1);
    ServeWithNat();
    LoggedLines output;
    ASSERT_TRUE(services.Command("facilitator-drop"));
    SystemAddress facilitatorAddress;
    facilitatorAddress.SetHost("127.0.0.1", uint16_t(services.FacilitatorPort()));
    // The loss is awaited before the connection: right after the drop the server may still count
    // as connected, and the next check could pass on the old connection.
    EXPECT_TRUE(PumpUntil([&] { return Logged(output, "Connection lost to NAT facilitator, reconnecting."); }));
    EXPECT_TRUE(PumpUntil([&] { return server->GetPeer().IsConnected(facilitatorAddress); }));
    // Losing the facilitator must not be handled like a player who leaves.
    EXPECT_FALSE(Logged(output, "A client has disconnected from this server"));
    EXPECT_TRUE(server->IsServer());
}

TEST_F(OutsideServicesTest, TheFacilitatorsRefusalsFailTheConnect)
{
    ServeWithNat();
    // A peer that was known to the facilitator and has left.
    NetworkPeer gone;
    ASSERT_TRUE(gone.Startup(2, 1, 0, "127.0.0.1"));
    ASSERT_TRUE(gone.Connect("127.0.0.1", uint16_t(services.FacilitatorPort()), nullptr, 0));
    SystemAddress facilitatorAddress;
    facilitatorAddress.SetHost("127.0.0.1", uint16_t(services.FacilitatorPort()));
    ASSERT_TRUE(PumpUntil([&] { return gone.IsConnected(facilitatorAddress); }));
    // Read while the peer is still running, because the GUID is needed after it has shut down.
    const std::string goneGUID = gone.GetMyGUID().ToString();
    gone.Shutdown(200);

    struct Case
    {
        std::string target;
        const char* command;
        const char* message;
        std::string text;
    };
    // A GUID the facilitator has never seen gives 69, one it has seen leave gives 71, and a
    // connected target whose punch-through is made to fail gives 73.
    const Case cases[] = {
        {"12345", "punch-fail 0", "OnFailedToConnect 69", "NAT target 12345 not connected to NAT facilitator 127.0.0.1:"},
        {goneGUID, "punch-fail 0", "OnFailedToConnect 71", "Connection to target " + goneGUID + " lost"},
        {server->GetLocalGUID(), "punch-fail 1", "OnFailedToConnect 73",
         "Initiating NAT punchthrough attempt to target " + server->GetLocalGUID() + " failed"},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(services.Command(c.command));
        Messages().clear();
        LoggedLines output;
        // The call succeeds even for a target that cannot be reached; the refusal comes later as a
        // message.
        ASSERT_EQ(0, client->ConnectToGuid(c.target, 0, ""));
        EXPECT_TRUE(PumpUntil([&] { return Received(c.message); })) << c.message;
        EXPECT_TRUE(Logged(output, c.text)) << c.text;
        EXPECT_FALSE(client->IsClient());
    }
    // The server heard of the failed attempt too, and serves on.
    EXPECT_TRUE(server->IsServer());
}

TEST_F(OutsideServicesTest, AServerServesProxiedClientsThroughTheRelay)
{
    server->SetUseProxy(true);
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    // A server that uses the proxy reports itself ready with -2 in place of the usual 0, once the
    // relay has answered.
    ASSERT_TRUE(PumpUntil([&] { return Received("OnServerInitialized -2"); }));
    EXPECT_FALSE(Received("OnServerInitialized 0"));
    // The number -2 also selects the relay's address in the queries for port and address.
    EXPECT_EQ(services.ProxyPort(), server->GetPort(-2));
    EXPECT_EQ("127.0.0.1", server->GetIPAddress(-2));

    client->SetUseProxy(true);
    // The client names the server's own address and port; the use of the proxy is what puts the
    // relay in between.
    ASSERT_EQ(0, client->Connect("127.0.0.1", ServerPort(), 0, ""));
    ASSERT_TRUE(PumpUntil([&] { return client->IsClient() && Received("OnPlayerConnected 1"); }));
    ASSERT_EQ(1u, server->GetPlayers().size());
    EXPECT_TRUE(server->GetPlayers()[0].proxied);
    // Calls go both ways through the relay: the client's second identifier asks for a batch.
    client->AllocateViewID();
    client->AllocateViewID();
    ASSERT_EQ(1, client->GetViewIDAllocator().GetOutstandingRequests());
    EXPECT_TRUE(PumpUntil([&] { return client->GetViewIDAllocator().GetOutstandingRequests() == 0; }));
    // Batches 1 and 2 went to the client when it connected, so the requested one is batch 3, from
    // 150 to 199.
    EXPECT_EQ(1, server->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(199)));

    client->Disconnect(200);
    EXPECT_TRUE(PumpUntil([&] { return Received("OnPlayerDisconnected 1"); }));
    EXPECT_TRUE(server->GetPlayers().empty());
}

TEST_F(OutsideServicesTest, RelayMessagesAreTakenOnlyFromTheConnectedProxyOfAServerThatUsesIt)
{
    // A relay answer and a relayed client registration, from a connected peer that is not the proxy
    // or to a server without the proxy, are refused.
    struct Case
    {
        bool useProxy;
    };
    // The first round has a server without the proxy; the second has one that uses it but never
    // reaches it. In both, the sender is connected to the server, so being connected is not enough
    // for it to be heard.
    for (const Case c : {Case{false}, Case{true}})
    {
        Messages().clear();
        // The proxy setting names a port where nothing answers.
        ScopedEnv silentProxy("VEZER_PROXY_SERVER", "127.0.0.1:9");
        server->SetProxyAddress({0, NetworkManager::kProxyPort});
        server->SetUseProxy(c.useProxy);
        ASSERT_EQ(0, server->InitializeServer(4, 0, false));
        NetworkPeer stranger;
        ASSERT_TRUE(stranger.Startup(2, 1, 0, "127.0.0.1"));
        ASSERT_TRUE(stranger.Connect("127.0.0.1", ServerPort(), nullptr, 0));
        SystemAddress serverAddress;
        serverAddress.SetHost("127.0.0.1", ServerPort());
        ASSERT_TRUE(PumpUntil([&] { return stranger.IsConnected(serverAddress); }));
        LoggedLines output;
        BitStream answer;
        answer.Write(uint8_t(136));
        answer.Write(int32_t(1));
        // The port offered by the false relay answer; GetRelayPort must stay 0 below.
        answer.Write(uint16_t(4000));
        stranger.Send(answer, kPacketHighPriority, kReliableOrdered, 0, serverAddress, false);
        BitStream relayed;
        // Message 135 wraps another one: the address of the client it speaks for, then that
        // client's own message, here 131.
        relayed.Write(uint8_t(135));
        relayed.Write(stranger.GetInternalID());
        relayed.Write(uint8_t(131));
        relayed.Write(int32_t(1));
        relayed.Write(int32_t(1));
        stranger.Send(relayed, kPacketHighPriority, kReliableOrdered, 0, serverAddress, false);
        // Both messages are sent reliably and in order on channel 0, so once 135 is logged, 136
        // has been handled too and needs no wait of its own.
        EXPECT_TRUE(PumpUntil([&] { return Logged(output, "Unhandled message 135 from"); })) << c.useProxy;
        EXPECT_TRUE(Logged(output, "Unhandled message 136 from")) << c.useProxy;
        EXPECT_FALSE(Received("OnServerInitialized -2"));
        EXPECT_FALSE(Received("OnPlayerConnected 1"));
        EXPECT_EQ(0, server->GetRelayPort());
        stranger.Shutdown(0);
        // Ends the session so that the next round can initialise the same server again.
        server->Disconnect(0);
    }
}

TEST_F(OutsideServicesTest, TheTesterReportsTheKindOfRouter)
{
    // The type the tester is told to report, and the status expected for it. 9 is no valid type
    // and gives the error -2. It stands last because an error is held for a minute, even against a
    // forced test.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 7}, {2, 8}, {3, 5}, {4, 6}, {9, -2}};
    for (const auto& [type, status] : cases)
    {
        ASSERT_TRUE(services.Command("nat-type " + std::to_string(type)));
        // Force drops the status kept from the row before; without it that status would be
        // returned and no test would run.
        EXPECT_EQ(-1, client->TestConnection(true, true)) << type;
        EXPECT_EQ(status, WaitForTest(true)) << type;
    }
}

class ConnectionTesterClockTest : public OutsideServicesTest
{
protected:
    void SetUp() override
    {
        OutsideServicesTest::SetUp();
        NetworkClock::SetTimeSourceForTests(&ShiftedClock);
    }
    void TearDown() override
    {
        // The real clock comes back before the managers are taken down, and the offset is cleared
        // because it is shared by the whole process.
        NetworkClock::SetTimeSourceForTests(nullptr);
        g_ClockOffset = 0;
        OutsideServicesTest::TearDown();
    }
};

TEST_F(ConnectionTesterClockTest, AResultIsKeptAndAnErrorHoldsForAMinute)
{
    client->SetDebugLevel(1);
    ASSERT_TRUE(services.Command("nat-type 4"));
    LoggedLines output;
    // Every frame asks; -1 until the answer, then the answer without a new test.
    EXPECT_EQ(6, WaitForTest(true));
    for (int frame = 0; frame < 5; ++frame)
    {
        client->NetworkUpdate();
        EXPECT_EQ(6, client->TestConnection(true, false));
    }
    // Six calls were answered with 6, but one test was started.
    EXPECT_EQ(1, int(output.Matching("Starting NAT connection test.").size()));

    ASSERT_TRUE(services.Command("nat-type 9"));
    client->TestConnection(true, true);
    EXPECT_EQ(-2, WaitForTest(true));
    EXPECT_TRUE(Logged(output, "Connection Tester returned invalid NAT type."));
    // Forced again within the minute: the error, without contacting the tester.
    g_ClockOffset += 59 * 1000;
    // Counted before and after the call, since the earlier tests have logged such lines as well.
    const int connects = int(output.Matching("Connecting to connection tester at").size());
    EXPECT_EQ(-2, client->TestConnection(true, true));
    EXPECT_EQ(connects, int(output.Matching("Connecting to connection tester at").size()));
    // After it a new test runs.
    g_ClockOffset += 2 * 1000;
    ASSERT_TRUE(services.Command("nat-type 1"));
    EXPECT_EQ(-1, client->TestConnection(true, true));
    EXPECT_EQ(7, WaitForTest(true));
}

TEST_F(ConnectionTesterClockTest, ATestWithoutAnAnswerTimesOutAfterAMinute)
{
    // A tester address where nothing answers: the connect is still being tried when the minute ends.
    SystemAddress silent;
    silent.SetHost("127.0.0.1", 9);
    // Set directly on the client, in place of the running tester that the fixture's setting names.
    client->SetConnectionTesterAddress(silent);
    LoggedLines output;
    EXPECT_EQ(-1, client->TestConnection(true, true));
    // Moves the clock past the minute without waiting for it, and a single update is enough to end
    // the test.
    g_ClockOffset += 61 * 1000;
    client->NetworkUpdate();
    EXPECT_EQ(-2, client->TestConnection(true, false));
    EXPECT_TRUE(Logged(output, "Timeout during connection test"));
}

TEST_F(OutsideServicesTest, APublicAddressIsTestedByConnectingBack)
{
    if (!HavePublicAddress())
        GTEST_SKIP() << "no public interface address on this host: the public-address test needs one";
    // Not serving: no test to run.
    EXPECT_EQ(4, client->TestConnection(false, true));
    // Serving: the tester connects back to the listen port, or reports it blocked.
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    EXPECT_EQ(-1, server->TestConnection(false, true));
    int status = -1;
    ASSERT_TRUE(PumpUntil([&] { return (status = server->TestConnection(false, false)) != -1; }, 5000));
    EXPECT_EQ(2, status);
    ASSERT_TRUE(services.Command("tester-block 1"));
    // Forced, because the status 2 from the test before would otherwise be returned.
    EXPECT_EQ(-1, server->TestConnection(false, true));
    ASSERT_TRUE(PumpUntil([&] { return (status = server->TestConnection(false, false)) != -1; }, 5000));
    EXPECT_EQ(3, status);
}
} // namespace
} // namespace NetworkTests
