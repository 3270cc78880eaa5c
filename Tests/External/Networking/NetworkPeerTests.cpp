#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkClock.h"
#include "External/Networking/NetworkPeer.h"
#include "NetworkTestPeers.h"

namespace
{
using namespace NetworkTestPeers;

class NetworkPeerTest : public PeerPair
{
};

// The count a test packet carries after its id byte; 0xFFFFFFFF for a packet of another size.
uint32_t ReadCount(const Received& packet)
{
    if (packet.data.size() != 5)
        return 0xFFFFFFFFu;
    BitStream stream(packet.data.data(), packet.data.size());
    stream.IgnoreBytes(1);
    uint32_t value = 0xFFFFFFFFu;
    return stream.Read(value) ? value : 0xFFFFFFFFu;
}

TEST_F(NetworkPeerTest, ConnectsExchangingIdentitiesAndDisconnectsWithNotice)
{
    ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), nullptr, 0));
    const Received accepted = WaitFor(client, kIDConnectionRequestAccepted);
    const Received incoming = WaitFor(server, kIDNewIncomingConnection);
    ASSERT_FALSE(accepted.data.empty());
    ASSERT_FALSE(incoming.data.empty());
    EXPECT_EQ(server.GetMyGUID(), accepted.guid);
    EXPECT_EQ(client.GetMyGUID(), incoming.guid);
    EXPECT_EQ(server.GetInternalID(), accepted.sender);
    EXPECT_EQ(client.GetInternalID(), incoming.sender);
    EXPECT_EQ(client.GetInternalID(), client.GetExternalID(server.GetInternalID()));
    EXPECT_EQ(1u, server.NumberOfConnections());
    EXPECT_EQ(server.GetMyGUID(), client.GetGuidFromSystemAddress(accepted.sender));
    EXPECT_EQ(accepted.sender, client.GetSystemAddressFromGuid(server.GetMyGUID()));
    // A second request to a connected system is answered at once.
    ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), nullptr, 0));
    EXPECT_FALSE(WaitFor(client, kIDAlreadyConnected, 0).data.empty());

    client.CloseConnection(accepted.sender, true);
    // Closed at once for the owner thread, before the network thread has run the close.
    EXPECT_FALSE(client.IsConnected(accepted.sender));
    const uint8_t byte = kIDUserPacketEnum;
    EXPECT_FALSE(client.Send(&byte, 1, kPacketHighPriority, kReliableOrdered, 0, accepted.sender, false));
    EXPECT_TRUE(client.GetConnectionList().empty());
    const Received notice = WaitFor(server, kIDDisconnectionNotification);
    ASSERT_FALSE(notice.data.empty());
    EXPECT_EQ(client.GetInternalID(), notice.sender);
    EXPECT_EQ(0u, server.NumberOfConnections());
}

TEST_F(NetworkPeerTest, RefusedConnectionsArriveUnderTheirReason)
{
    server.SetIncomingPassword("secret", 6);
    ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), "wrong", 5));
    EXPECT_FALSE(WaitFor(client, kIDInvalidPassword).data.empty());
    EXPECT_EQ("secret", server.GetIncomingPassword());

    server.SetMaximumIncomingConnections(0);
    ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), "secret", 6));
    EXPECT_FALSE(WaitFor(client, kIDNoFreeIncomingConnections).data.empty());

    server.SetMaximumIncomingConnections(4);
    Connect("secret");
    EXPECT_EQ(1u, server.NumberOfConnections());
}

TEST_F(NetworkPeerTest, BannedAddressesAreRefused)
{
    server.AddToBanList("127.0.0.1");
    ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), nullptr, 0));
    EXPECT_FALSE(WaitFor(client, kIDConnectionBanned).data.empty());
    EXPECT_EQ(0u, server.NumberOfConnections());
}

TEST_F(NetworkPeerTest, AnUnansweredRequestFailsAfterItsTries)
{
    NetworkPeer silent;
    ASSERT_TRUE(silent.Startup(2, 1, 0, "127.0.0.1"));
    const uint16_t port = silent.GetInternalID().port;
    silent.Shutdown(0);
    const uint64_t start = NetworkClock::GetTimeMs();
    ASSERT_TRUE(client.Connect("127.0.0.1", port, nullptr, 0, 3, 100));
    EXPECT_FALSE(WaitFor(client, kIDConnectionAttemptFailed).data.empty());
    EXPECT_GE(NetworkClock::GetTimeMs() - start, 290u);
    EXPECT_EQ(0u, client.NumberOfConnections());
}

TEST_F(NetworkPeerTest, ASilentConnectionIsLost)
{
    server.SetTimeoutTime(300);
    Connect();
    // Dropped without a notice: the server hears nothing more and times the connection out.
    client.CloseConnection(server.GetInternalID(), false);
    const Received lost = WaitFor(server, kIDConnectionLost, 5000);
    ASSERT_FALSE(lost.data.empty());
    EXPECT_EQ(client.GetInternalID(), lost.sender);
}

// The time-out is set on the owner thread while the network thread takes a connection in and gives
// it the time-out (one shared value, no torn or stale read): the silent connection is lost after it.
TEST_F(NetworkPeerTest, ATimeOutSetWhileAConnectionIsMadeGovernsIt)
{
    server.SetTimeoutTime(300);
    ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), "", 0));
    Received accepted;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (accepted.data.empty() && std::chrono::steady_clock::now() < end)
    {
        server.SetTimeoutTime(300);
        accepted = WaitFor(client, kIDConnectionRequestAccepted, 1);
    }
    ASSERT_FALSE(accepted.data.empty());
    ASSERT_FALSE(WaitFor(server, kIDNewIncomingConnection).data.empty());
    // Lost within 5 s: the time-out set, not the default of 10 s.
    client.CloseConnection(server.GetInternalID(), false);
    EXPECT_FALSE(WaitFor(server, kIDConnectionLost, 5000).data.empty());
}

TEST_F(NetworkPeerTest, ReliableOrderedPacketsArriveInSendingOrder)
{
    Connect();
    for (uint32_t i = 0; i < 200; ++i)
    {
        BitStream stream;
        stream.Write(uint8_t(kIDUserPacketEnum + 3));
        stream.Write(i);
        ASSERT_TRUE(client.Send(stream, kPacketHighPriority, kReliableOrdered, 0, server.GetInternalID(), false));
    }
    for (uint32_t i = 0; i < 200; ++i)
    {
        ASSERT_EQ(i, ReadCount(WaitFor(server, kIDUserPacketEnum + 3)));
    }
    // Not connected: refused at once.
    SystemAddress nowhere;
    nowhere.SetHost("127.0.0.1", 9);
    const uint8_t byte = 200;
    EXPECT_FALSE(client.Send(&byte, 1, kPacketHighPriority, kReliableOrdered, 0, nowhere, false));
}

// A burst's sends queue until its end and then go out from the owner thread: they keep their place
// between the sends made before and after it, whether the network thread's turn or the owner's
// takes them out.
TEST_F(NetworkPeerTest, ABurstsSendsKeepTheirPlaceAmongTheSendsAroundIt)
{
    Connect();
    const auto send = [this](uint32_t i) {
        BitStream stream;
        stream.Write(uint8_t(kIDUserPacketEnum + 4));
        stream.Write(i);
        return client.Send(stream, kPacketHighPriority, kReliableOrdered, 0, server.GetInternalID(), false);
    };
    uint32_t sent = 0;
    for (int round = 0; round < 20; ++round)
    {
        ASSERT_TRUE(send(sent++));
        client.BeginSendBurst();
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(send(sent++));
        client.EndSendBurst();
        ASSERT_TRUE(send(sent++));
        // The owner thread takes in datagrams itself now and then, as a game's frames do.
        if (NetworkPacket* packet = round % 4 == 0 ? client.Receive() : nullptr)
            client.DeallocatePacket(packet);
    }
    for (uint32_t i = 0; i < sent; ++i)
    {
        ASSERT_EQ(i, ReadCount(WaitFor(server, kIDUserPacketEnum + 4)));
    }
}

TEST_F(NetworkPeerTest, SequencedPacketsNeverArriveOlderThanOneBefore)
{
    Connect();
    for (uint32_t i = 0; i < 100; ++i)
    {
        BitStream stream;
        stream.Write(uint8_t(kIDUserPacketEnum));
        stream.Write(i);
        ASSERT_TRUE(client.Send(stream, kPacketHighPriority, kUnreliableSequenced, 0, server.GetInternalID(), false));
    }
    // Some may be dropped; none comes after a newer one, and the last always arrives on loopback.
    int64_t last = -1;
    while (last < 99)
    {
        const Received packet = WaitFor(server, kIDUserPacketEnum, 2000);
        ASSERT_EQ(5u, packet.data.size());
        BitStream stream(packet.data.data(), packet.data.size());
        stream.IgnoreBytes(1);
        uint32_t value = 0;
        ASSERT_TRUE(stream.Read(value));
        ASSERT_GT(int64_t(value), last);
        last = value;
    }
}

TEST_F(NetworkPeerTest, TimestampsArriveOnTheReceiversClock)
{
    Connect();
    BitStream stream;
    stream.Write(uint8_t(kIDTimestamp));
    const uint64_t sent = NetworkClock::GetTimeMs();
    stream.Write(sent);
    stream.Write(uint8_t(kIDUserPacketEnum));
    ASSERT_TRUE(client.Send(stream, kPacketHighPriority, kReliableOrdered, 0, server.GetInternalID(), false));
    const Received packet = WaitFor(server, kIDTimestamp);
    ASSERT_EQ(10u, packet.data.size());
    BitStream read(packet.data.data(), packet.data.size());
    read.IgnoreBytes(1);
    uint64_t converted = 0;
    ASSERT_TRUE(read.Read(converted));
    // Both peers share this process's clock; the handshake's offset is within the round trip.
    EXPECT_NEAR(double(sent), double(converted), 50.0);
    EXPECT_EQ(kIDUserPacketEnum, packet.data[9]);
}

TEST_F(NetworkPeerTest, UnconnectedPingsArePongedWithTheirTimeAndIdentity)
{
    ASSERT_TRUE(client.Ping("localhost", ServerPort(), false));
    const Received pong = WaitFor(client, kIDUnconnectedPong);
    ASSERT_EQ(17u, pong.data.size());
    EXPECT_EQ(server.GetInternalID(), pong.sender);
    EXPECT_EQ(server.GetMyGUID(), pong.guid);

    // Only while accepting connections.
    server.SetMaximumIncomingConnections(0);
    ASSERT_TRUE(client.Ping("127.0.0.1", ServerPort(), true));
    EXPECT_TRUE(WaitFor(client, kIDUnconnectedPong, 300).data.empty());
}

TEST_F(NetworkPeerTest, RoundTripTimesAreKnownOnlyForConnections)
{
    EXPECT_EQ(-1, client.GetLastPing(server.GetInternalID()));
    Connect();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (client.GetLastPing(server.GetInternalID()) < 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(client.GetLastPing(server.GetInternalID()), 0);
    EXPECT_GE(client.GetAveragePing(server.GetInternalID()), 0);
}

TEST_F(NetworkPeerTest, ShutdownNotifiesTheConnectionsAndStopsThePeer)
{
    Connect();
    client.Shutdown(200);

    EXPECT_FALSE(client.IsActive());
    EXPECT_FALSE(client.GetInternalID().IsAssigned());
    EXPECT_FALSE(WaitFor(server, kIDDisconnectionNotification).data.empty());
    // And starts again.
    ASSERT_TRUE(client.Startup(2, 1, 0, "127.0.0.1"));
    Connect();
}

TEST_F(NetworkPeerTest, PushedPacketsJoinTheQueue)
{
    const uint8_t first[] = {kIDUserPacketEnum, 1};
    const uint8_t second[] = {kIDUserPacketEnum + 1, 2};
    client.PushBackPacket(first, 2, server.GetInternalID(), false);
    client.PushBackPacket(second, 2, server.GetInternalID(), true);
    NetworkPacket* packet = client.Receive();
    ASSERT_NE(nullptr, packet);
    EXPECT_EQ(kIDUserPacketEnum + 1, packet->data[0]);
    client.DeallocatePacket(packet);
    packet = client.Receive();
    ASSERT_NE(nullptr, packet);
    EXPECT_EQ(kIDUserPacketEnum, packet->data[0]);
    client.DeallocatePacket(packet);
}
} // namespace
