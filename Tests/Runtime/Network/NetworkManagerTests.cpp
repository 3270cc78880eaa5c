/*
 * Runs a server and a client manager in one process over loopback and checks the sessions they
 * form. A call such as Connect only begins something; its outcome appears while PumpUntil updates
 * the managers, as changed state, a script message or a console line. Script messages of both
 * managers land in the one Messages() list, so a test can compare their order across the two
 * sides, and clears the list when earlier lines would disturb it. Some tests skip the wire and
 * push bytes straight into the server's receive queue, which the next NetworkUpdate handles.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "Common/ConsoleOutput.h"
#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "External/Networking/RPCRegistry.h"
#include "NetworkTestSupport.h"
#include "Runtime/Network/NetworkMessages.h"

namespace NetworkTests
{
namespace
{
typedef std::vector<std::string> Lines;
typedef std::vector<uint8_t> Bytes;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class NetworkManagerTest : public NetworkManagerPair
{
};

TEST_F(NetworkManagerTest, ClientsAreInitialisedWithIndicesAndViewIDBatches)
{
    // Port 0 lets the system pick a free port, so clients have to ask ServerPort() for the real
    // one.
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    EXPECT_EQ(NetworkManager::kServer, server->GetPeerType());
    EXPECT_EQ(0, server->GetPlayerIndex());
    EXPECT_TRUE(server->GetSendingGroupEnabled(0));
    EXPECT_EQ((Lines{"OnServerInitialized 0"}), Messages());

    ASSERT_EQ(0, client->Connect("127.0.0.1", ServerPort(), 0, ""));
    // A result of 0 from Connect means only that the attempt has begun: the peer type stays
    // disconnected until updates bring the server's answer.
    EXPECT_EQ(NetworkManager::kDisconnected, client->GetPeerType());
    // Waits for both sides, since the client becoming a client and the server announcing player 1
    // are separate events.
    ASSERT_TRUE(PumpUntil([&] { return client->IsClient() && Received("OnPlayerConnected 1"); }));
    EXPECT_TRUE(Received("OnConnectedToServer"));
    EXPECT_EQ(1, client->GetPlayerIndex());
    EXPECT_EQ((std::vector<int>{1}), server->GetConnectedPlayers());
    EXPECT_EQ((std::vector<int>{0}), client->GetConnectedPlayers());
    EXPECT_EQ("127.0.0.1", server->GetIPAddress(1));
    EXPECT_EQ(client->GetLocalPort(), server->GetPort(1));
    EXPECT_EQ(client->GetLocalGUID(), server->GetGUID(1));
    EXPECT_EQ(server->GetLocalGUID(), client->GetGUID(0));
    // An index nobody holds gives neutral values instead of failing; for the GUID that is the text
    // "0", not an empty string.
    EXPECT_EQ("", server->GetIPAddress(7));
    EXPECT_EQ(0, server->GetPort(7));
    EXPECT_EQ("0", server->GetGUID(7));

    // The defaults (minimum 100, batches of 50) give the client batches 1 and 2; the server's own
    // batch 0 starts at ID 1.
    EXPECT_EQ(100, client->GetViewIDAllocator().GetAvailableCount());
    EXPECT_EQ(NetworkViewID::Allocated(50), client->GetViewIDAllocator().AllocateViewID());
    EXPECT_EQ(NetworkViewID::Allocated(1), server->GetViewIDAllocator().AllocateViewID());
    // With batches of 50 the owner follows from ID / 50: 149 falls in batch 2, the client's; 49 in
    // batch 0, the server's; 150 in batch 3, which nobody has been given yet, hence -1.
    EXPECT_EQ(1, server->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(149)));
    EXPECT_EQ(0, server->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(49)));
    EXPECT_EQ(-1, server->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(150)));
    EXPECT_EQ(1, client->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(99)));
    // A client names the server as owner of any ID outside its own batches here, so the unassigned
    // 150 gives 0 where the server itself gives -1.
    EXPECT_EQ(0, client->GetViewIDAllocator().FindOwner(NetworkViewID::Allocated(150)));
}

TEST_F(NetworkManagerTest, TheBatchCountFollowsTheMinimum)
{
    struct Case
    {
        int minimum;
        int batches;
    };
    // The minimum is rounded up to whole batches of 50: 51 needs two batches and yields 100 IDs,
    // while 50 and 1 each need one and yield 50.
    for (const Case& c : {Case{100, 2}, Case{1, 1}, Case{51, 2}, Case{50, 1}})
    {
        server->SetMinimumAllocatableViewIDs(c.minimum);
        client->SetMinimumAllocatableViewIDs(c.minimum);
        Messages().clear();
        StartSession();
        EXPECT_EQ(c.batches * 50, client->GetViewIDAllocator().GetAvailableCount()) << c.minimum;
        // Both sides end their session so that the next round starts one with the new minimum.
        client->Disconnect(0);
        server->Disconnect(0);
    }
}

TEST_F(NetworkManagerTest, EachConnectionGetsTheNextIndex)
{
    StartSession();
    NetworkManager* second = NewNetworkManager();
    ASSERT_EQ(0, second->Connect("127.0.0.1", ServerPort(), 0, ""));
    ASSERT_TRUE(PumpUntil([&] {
        // PumpUntil knows only the fixture's two managers, so the condition has to update the
        // third one itself.
        second->NetworkUpdate();
        return second->IsClient();
    }));
    EXPECT_EQ(2, second->GetPlayerIndex());
    EXPECT_EQ((std::vector<int>{1, 2}), server->GetConnectedPlayers());
    // Batches 3 and 4 are the second client's.
    EXPECT_EQ(NetworkViewID::Allocated(150), second->GetViewIDAllocator().AllocateViewID());
    second->Disconnect(0);
    DeleteObject(second);
}

TEST_F(NetworkManagerTest, LeavingAndEndingSessionsAreAnnounced)
{
    StartSession();
    Messages().clear();
    client->Disconnect(200);
    // The side that leaves is reset within Disconnect, before any pumping: no index, no enabled
    // group. The server learns of it only in later updates.
    EXPECT_EQ(NetworkManager::kDisconnected, client->GetPeerType());
    EXPECT_EQ(-1, client->GetPlayerIndex());
    EXPECT_FALSE(client->GetSendingGroupEnabled(0));
    ASSERT_TRUE(PumpUntil([&] { return Received("OnPlayerDisconnected 1"); }));
    // The first line is the client's own, the second the server's.
    EXPECT_EQ((Lines{"OnDisconnectedFromServer 19", "OnPlayerDisconnected 1"}), Messages());
    EXPECT_TRUE(server->GetConnectedPlayers().empty());

    StartSession();
    Messages().clear();
    {
        ConsoleOutput output;
        server->Disconnect(200);
        ASSERT_TRUE(PumpUntil([&] { return !client->IsClient(); }));
        EXPECT_TRUE(output.Contains("The server has disconnected from the client. Most likely the server has shut down."));
    }
    // The two equal lines come from different managers: first the server ending its own session,
    // then the client losing it.
    EXPECT_EQ((Lines{"OnDisconnectedFromServer 19", "OnDisconnectedFromServer 19"}), Messages());
    EXPECT_TRUE(client->GetConnectedPlayers().empty());
}

TEST_F(NetworkManagerTest, ASecondServerStartEndsTheFirstSession)
{
    StartSession();
    Messages().clear();
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    ASSERT_TRUE(PumpUntil([&] { return !client->IsClient(); }));
    // The first two lines are written inside InitializeServer, which closes the old session before
    // opening the new one; the last is the client's, once it is pumped.
    EXPECT_EQ((Lines{"OnDisconnectedFromServer 19", "OnServerInitialized 0", "OnDisconnectedFromServer 19"}), Messages());
}

TEST_F(NetworkManagerTest, RefusedConnectionsReachScriptsWithTheLayersIdentifier)
{
    // Set before the server starts, so that the first connection already meets it.
    server->SetIncomingPassword("pass");
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    {
        ConsoleOutput output;
        ASSERT_EQ(0, client->Connect("127.0.0.1", ServerPort(), 0, "wrong"));
        ASSERT_TRUE(PumpUntil([&] { return Received("OnFailedToConnect 23"); }));
        EXPECT_TRUE(output.Contains("The remote system is using a password and has refused our connection because we did not set the correct password."));
        // Neither password reaches a log line.
        EXPECT_FALSE(output.Contains("wrong"));
        // The trailing space matters: the refusal text contains "password", so a search for "pass"
        // alone would match it.
        EXPECT_FALSE(output.Contains("pass "));
    }
    EXPECT_EQ("pass", server->GetIncomingPassword());
    // A refusal leaves the client usable: the same manager connects with the right password.
    ASSERT_EQ(0, client->Connect("127.0.0.1", ServerPort(), 0, "pass"));
    ASSERT_TRUE(PumpUntil([&] { return client->IsClient(); }));

    // With one client connected, -1 turns into a maximum of 1. The server is then full, and the
    // second client is refused with 18.
    server->SetMaxConnections(-1);
    EXPECT_EQ(1, server->GetMaxConnections());
    NetworkManager* second = NewNetworkManager();
    ASSERT_EQ(0, second->Connect("127.0.0.1", ServerPort(), 0, "pass"));
    ASSERT_TRUE(PumpUntil([&] {
        second->NetworkUpdate();
        return Received("OnFailedToConnect 18");
    }));
    DeleteObject(second);
}

TEST_F(NetworkManagerTest, AStoppedQueueKeepsPacketsInOrderUntilItRunsAgain)
{
    StartSession();
    client->SetMessageQueueRunning(false);
    const SystemAddress serverAddress = client->GetServerAddress();
    // These identifiers have no handler, so each packet leaves an "Unhandled message" line that
    // shows when it was handled.
    for (uint8_t id : {uint8_t(200), uint8_t(201), uint8_t(202)})
    {
        const uint8_t message[] = {id, 0};
        ASSERT_TRUE(server->GetPeer().Send(message, 2, kPacketHighPriority, kReliableOrdered, 0, server->GetPeer().GetConnectionList()[0], false));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The condition is never true, so this pumps for its whole time while the client's queue is
    // stopped. Output is captured only afterwards: a packet handled too early would be missing
    // from the text below.
    PumpUntil([] { return false; }, 50);
    ConsoleOutput output;
    client->SetMessageQueueRunning(true);
    // A single update has to bring out all three held packets.
    client->NetworkUpdate();
    const std::string text = output.Text();
    const size_t first = text.find("Unhandled message 200 from " + serverAddress.ToString());
    const size_t second = text.find("Unhandled message 201");
    const size_t third = text.find("Unhandled message 202");
    // Checked before the order, because npos is the largest size_t and a missing later line would
    // pass the comparisons below.
    ASSERT_NE(std::string::npos, first);
    ASSERT_NE(std::string::npos, second);
    ASSERT_NE(std::string::npos, third);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST_F(NetworkManagerTest, PacketsAreClassifiedByTheirIdentifierAfterTheTimestamp)
{
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    SystemAddress someone;
    someone.SetHost("127.0.0.1", 4000);
    struct Case
    {
        Bytes bytes;
        const char* logged;
    };
    // The identifier is byte 0, except after 27, where eight bytes of time follow and byte 9
    // counts: the ten-byte packet is therefore logged as 240. For 73 the first bit after the
    // identifier chooses the text: 0x80 sets it and gives "Initiating", no further byte gives
    // "Receiving".
    const Case cases[] = {
        // Nine bytes or fewer after 27: the timestamp prefix alone.
        {{27, 0, 0, 0, 0, 0, 0, 0, 1}, "Unhandled message 27 from 127.0.0.1:4000"},
        {{27, 0, 0, 0, 0, 0, 0, 0, 1, 240}, "Unhandled message 240 from 127.0.0.1:4000"},
        {{250}, "Unhandled message 250 from 127.0.0.1:4000"},
        // Only a client takes an initialisation, only from its server.
        {{129, 0, 0, 0, 1}, "Unhandled message 129 from 127.0.0.1:4000"},
        {{26}, "A packet has been tampered with in transit."},
        {{69, 0, 0, 0, 0, 0, 0, 0, 9}, "NAT target 9 not connected to NAT facilitator 127.0.0.1:4000"},
        {{73, 0x80}, "Initiating NAT punchthrough attempt to target"},
        {{73}, "Receiving NAT punchthrough attempt from target"},
    };
    for (const Case& c : cases)
    {
        // A capture for each case, so that a line logged by an earlier one cannot satisfy this
        // one.
        ConsoleOutput output;
        server->GetPeer().PushBackPacket(c.bytes.data(), c.bytes.size(), someone, false);
        server->NetworkUpdate();
        EXPECT_TRUE(output.Contains(c.logged)) << c.logged << "\n" << output.Text();
    }
    // Both 73 packets are logged, yet scripts hear of just one of them.
    EXPECT_EQ((Lines{"OnServerInitialized 0", "OnFailedToConnect 69", "OnFailedToConnect 73"}), Messages());
}

TEST_F(NetworkManagerTest, ARepeatedClientInitRegistersNoSecondPlayer)
{
    StartSession();
    // The same kind of message the client sent when it joined: identifier 131, then the int 1.
    const uint8_t init[] = {131, 0, 0, 0, 1};
    ASSERT_TRUE(client->GetPeer().Send(init, sizeof(init), kPacketHighPriority, kReliableOrdered, 0, client->GetServerAddress(), false));
    ConsoleOutput output;
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(output.Contains("Unhandled message 131"));
    EXPECT_EQ((std::vector<int>{1}), server->GetConnectedPlayers());
}

TEST_F(NetworkManagerTest, ClosingAnUnknownPlayerSendsNothing)
{
    StartSession();
    ConsoleOutput output;
    server->CloseConnection(5, true);
    server->SetSendingEnabled(5, 1, false);
    server->SetReceivingEnabled(5, 1, false);
    EXPECT_TRUE(output.Contains("Couldn't close connection because the player is not connected."));
    EXPECT_TRUE(output.Contains("SetSendingEnabled failed because the player is not connected."));
    EXPECT_TRUE(output.Contains("SetReceivingEnabled failed because the player is not connected."));
    EXPECT_EQ((std::vector<int>{1}), server->GetConnectedPlayers());

    // The same call with a connected player does end that client's session.
    server->CloseConnection(1, true);
    ASSERT_TRUE(PumpUntil([&] { return !client->IsClient(); }));
}

TEST_F(NetworkManagerTest, GroupMasksGateEachPlayersGroups)
{
    StartSession();
    const SystemAddress clientAddress = server->GetPeer().GetConnectionList()[0];
    // The three-argument forms take player, group and value. Sending and receiving have separate
    // masks: group 3 is closed for sending only, group 4 for receiving only.
    server->SetSendingEnabled(1, 3, false);
    server->SetReceivingEnabled(1, 4, false);
    EXPECT_FALSE(server->GetSendingEnabled(clientAddress, 3));
    EXPECT_TRUE(server->GetSendingEnabled(clientAddress, 4));
    EXPECT_FALSE(server->GetReceivingEnabled(clientAddress, 4));
    EXPECT_TRUE(server->GetReceivingEnabled(clientAddress, 3));
    // Groups of 32 and above are never enabled.
    EXPECT_FALSE(server->GetSendingEnabled(clientAddress, 32));
    // Without a player the call changes the server's own group mask, read back by
    // GetSendingGroupEnabled.
    server->SetSendingEnabled(2, false);
    EXPECT_FALSE(server->GetSendingGroupEnabled(2));
    EXPECT_TRUE(server->GetSendingGroupEnabled(1));
    SystemAddress nobody;
    nobody.SetHost("127.0.0.1", 9);
    // An address that is not connected has no enabled group, not even group 0.
    EXPECT_FALSE(server->GetSendingEnabled(nobody, 0));
}

TEST_F(NetworkManagerTest, AnIPListConnectsToTheFirstPongOrGivesUpAfterFiveSeconds)
{
    ASSERT_EQ(0, server->InitializeServer(4, 0, false));
    // An empty list fails at once through the return value; a list that nobody answers fails
    // later, through OnFailedToConnect -5.
    ASSERT_EQ(-4, client->ConnectToIPs({}, ServerPort(), 0, ""));
    // The blank entry and the repeated address must not keep the client from connecting.
    ASSERT_EQ(0, client->ConnectToIPs({"127.0.0.1", "", "127.0.0.1"}, ServerPort(), 0, ""));
    ASSERT_TRUE(PumpUntil([&] { return client->IsClient(); }));

    client->Disconnect(0);
    NetworkClock::SetTimeSourceForTests(&ShiftedClock);
    ASSERT_EQ(0, client->ConnectToIPs({"127.0.0.1", "127.0.0.1"}, 9, 0, ""));
    client->NetworkUpdate();
    EXPECT_FALSE(Received("OnFailedToConnect -5"));
    // Moves the clock past the five-second limit, so the next update gives up without a real wait.
    g_ClockOffset = 7000;
    {
        ConsoleOutput output;
        client->NetworkUpdate();
        EXPECT_TRUE(output.Contains("Unable to connect internally to NAT target(s), no response."));
    }
    // Puts the real clock back, since the time source is shared by the whole process and later
    // tests would inherit the shifted one.
    NetworkClock::SetTimeSourceForTests(nullptr);
    EXPECT_TRUE(Received("OnFailedToConnect -5"));
}

TEST_F(NetworkManagerTest, SecuredSessionsNeedBothSidesSecured)
{
    server->InitializeSecurity();
    client->InitializeSecurity();
    StartSession();
    {
        ConsoleOutput output;
        // Security can be set up only outside a session; during one the call just logs an error.
        server->InitializeSecurity();
        EXPECT_TRUE(output.Contains("You may not be connected when initializing security layer."));
    }
    client->Disconnect(0);
    // Until the server has dropped the first connection, its player list could not show that the
    // second attempt was refused.
    ASSERT_TRUE(PumpUntil([&] { return server->GetConnectedPlayers().empty(); }));
    // Disconnect resets the client's security: the secured server refuses it.
    Messages().clear();
    ASSERT_EQ(0, client->Connect("127.0.0.1", ServerPort(), 0, ""));
    ASSERT_TRUE(PumpUntil([&] { return Received("OnFailedToConnect 15"); }));
    EXPECT_TRUE(server->GetConnectedPlayers().empty());
}

TEST_F(NetworkManagerTest, AServerPortInUseFailsTheStart)
{
    {
        // Without a facilitator setting the server still starts, saying why it has no facilitator.
        unsetenv("VEZER_NAT_FACILITATOR");
        ConsoleOutput output;
        // Only the facilitator part fails here: the result is still 0, and ServerPort() below is
        // the port this server holds.
        ASSERT_EQ(0, server->InitializeServer(4, 0, true));
        EXPECT_TRUE(output.Contains("Cannot resolve facilitator address, make sure you are connected to the internet before connecting to a "
                                    "server with NAT punchthrough enabled"));
        EXPECT_TRUE(output.Contains("Failed to connect to NAT facilitator\n"));
    }
    ConsoleOutput output;
    // The client manager acts as a second server on the port already held, and gets -2.
    EXPECT_EQ(-2, client->InitializeServer(4, ServerPort(), false));
    EXPECT_TRUE(output.Contains("Failed to initialize network interface. Is the listen port already in use?"));
}
// A call's one parameter byte, recorded in the order the handlers ran.
void RecordCall(RPCParameters& parameters)
{
    // The user pointer is the vector given at registration, which must outlive the calls. A
    // parameter that is not exactly 8 bits is recorded as -1, so it fails the comparison with the
    // expected values.
    static_cast<std::vector<int>*>(parameters.user)->push_back(parameters.numberOfBitsOfData == 8 ? parameters.input[0] : -1);
}

TEST_F(NetworkManagerTest, AnUpdateHandlesTheQueuedPacketsAndThenWhatHadArrivedOnTheSocket)
{
    StartSession();
    std::vector<int> ran;
    server->GetRPCRegistry().Register("Record", &RecordCall, &ran);
    const SystemAddress fromClient = server->GetPeer().GetConnectionList().front();
    const auto call = [](uint8_t value) {
        BitStream parameters;
        parameters.Write(value);
        return parameters;
    };
    // The server's network thread may have its turn just as the update looks at the socket (then
    // the datagrams wait for the next update, as before): a few attempts, each cleared up after.
    bool inOneUpdate = false;
    for (int attempt = 0; attempt < 5 && !inOneUpdate; ++attempt)
    {
        ran.clear();
        BitStream queued;
        const BitStream zero = call(0);
        RPCRegistry::WriteCall(queued, "Record", &zero, nullptr);
        // Call 0 goes straight into the receive queue, while 1 and 2 travel over the socket: the
        // recorded order tells which source the update handled first.
        server->GetPeer().PushBackPacket(queued.GetData(), queued.GetNumberOfBytesUsed(), fromClient, false);
        client->GetPeer().BeginSendBurst();
        for (uint8_t value : {uint8_t(1), uint8_t(2)})
        {
            const BitStream parameters = call(value);
            RPCRegistry::Send(client->GetPeer(), "Record", &parameters, kPacketHighPriority, kReliableOrdered, 0, client->GetServerAddress(),
                              false, nullptr);
        }
        client->GetPeer().EndSendBurst();
        server->NetworkUpdate();
        // True only when this one update ran all three calls, the queued one first.
        inOneUpdate = ran == std::vector<int>{0, 1, 2};
        // Collects calls the update missed, so that none of them runs in the next attempt after
        // the vector is cleared.
        ASSERT_TRUE(PumpUntil([&] { return ran.size() == 3; }));
        EXPECT_EQ((std::vector<int>{0, 1, 2}), ran);
    }
    // The order must hold in each attempt, but one attempt handled within a single update is
    // enough.
    EXPECT_TRUE(inOneUpdate);
}
} // namespace
} // namespace NetworkTests
