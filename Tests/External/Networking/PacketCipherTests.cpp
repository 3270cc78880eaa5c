#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "External/Networking/PacketCipher.h"
#include "NetworkTestPeers.h"

namespace
{
using namespace NetworkTestPeers;

// Two ends that agreed on keys.
void Agree(PacketCipher& client, PacketCipher& server)
{
    PacketCipher::Key clientPublic, clientPrivate, serverPublic, serverPrivate;
    ASSERT_TRUE(PacketCipher::MakeKeyPair(clientPublic, clientPrivate));
    ASSERT_TRUE(PacketCipher::MakeKeyPair(serverPublic, serverPrivate));
    ASSERT_TRUE(client.Agree(clientPrivate, serverPublic, true));
    ASSERT_TRUE(server.Agree(serverPrivate, clientPublic, false));
}

TEST(PacketCipher, SealedPacketsOpenOnlyWholeAndOnTheOtherSide)
{
    PacketCipher client, server;
    Agree(client, server);
    const std::vector<uint8_t> plain = {130, 1, 2, 3, 4, 5};
    std::vector<uint8_t> sealed, opened;
    ASSERT_TRUE(client.Seal(plain.data(), plain.size(), sealed));
    EXPECT_EQ(plain.size() + 8 + 16, sealed.size());
    ASSERT_TRUE(server.Open(sealed.data(), sealed.size(), opened));
    EXPECT_EQ(plain, opened);
    // Each direction has its own key: the sender cannot open its own packet.
    EXPECT_FALSE(client.Open(sealed.data(), sealed.size(), opened));
    // Every byte flipped, the counter included, breaks the tag.
    for (size_t i = 0; i < sealed.size(); ++i)
    {
        std::vector<uint8_t> tampered = sealed;
        tampered[i] ^= 0x01;
        EXPECT_FALSE(server.Open(tampered.data(), tampered.size(), opened)) << i;
    }
    EXPECT_FALSE(server.Open(sealed.data(), 23, opened));
    // Packets of one key never share a nonce: the same text seals differently.
    std::vector<uint8_t> again;
    ASSERT_TRUE(client.Seal(plain.data(), plain.size(), again));
    EXPECT_NE(sealed, again);
    ASSERT_TRUE(server.Open(again.data(), again.size(), opened));
}

class SecuredPeers : public PeerPair
{
protected:
    void SetUp() override
    {
        PeerPair::SetUp();
        // Security is set while a peer is inactive.
        server.Shutdown(0);
        client.Shutdown(0);
    }
    void Restart()
    {
        ASSERT_TRUE(server.Startup(8, 1, 0, "127.0.0.1"));
        server.SetMaximumIncomingConnections(4);
        ASSERT_TRUE(client.Startup(2, 1, 0, "127.0.0.1"));
    }
};

TEST_F(SecuredPeers, SecuredPeersTalkAndRefuseUnsecuredOnes)
{
    ASSERT_TRUE(server.InitializeSecurity());
    ASSERT_TRUE(client.InitializeSecurity());
    Restart();
    EXPECT_FALSE(server.InitializeSecurity());
    Connect();
    const uint8_t message[] = {kIDUserPacketEnum, 9, 8, 7};
    ASSERT_TRUE(client.Send(message, sizeof(message), kPacketHighPriority, kReliableOrdered, 0, server.GetInternalID(), false));
    const Received received = WaitFor(server, kIDUserPacketEnum);
    EXPECT_EQ(std::vector<uint8_t>(message, message + sizeof(message)), received.data);

    // An unsecured client is refused by the secured server, and the other way round.
    client.Shutdown(0);
    client.DisableSecurity();
    ASSERT_TRUE(client.Startup(2, 1, 0, "127.0.0.1"));
    ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), nullptr, 0));
    EXPECT_FALSE(WaitFor(client, kIDConnectionAttemptFailed).data.empty());

    server.Shutdown(0);
    server.DisableSecurity();
    client.Shutdown(0);
    ASSERT_TRUE(client.InitializeSecurity());
    Restart();
    ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), nullptr, 0));
    EXPECT_FALSE(WaitFor(client, kIDConnectionAttemptFailed).data.empty());
    EXPECT_EQ(0u, server.NumberOfConnections());
}
} // namespace
