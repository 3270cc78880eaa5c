/*
 * Checks packet sealing at two levels: on two PacketCipher objects directly, then on two running
 * peers with security switched on. The peer tests share a fixture that leaves both ends stopped,
 * so a test sets the security first and then starts them with Restart. For the tampering test a
 * UDP relay on its own thread sits between client and server and spoils one chosen datagram, which
 * the server has to report as modified while the connection goes on.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "External/Networking/PacketCipher.h"
#include "NetworkTestPeers.h"

namespace
{
using namespace NetworkTestPeers;

// Two ends that agreed on keys.
void Agree(PacketCipher& client, PacketCipher& server)
{
    // Each side combines its own private key with the other's public key. The last argument has to
    // differ between the two ends, as it tells them which direction's key is for sending and which
    // for receiving. The function returns void because the ASSERT macros leave it with a plain
    // return.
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
    // Sealing adds a fixed 24 bytes, the counter and the tag, so these 6 bytes of text become 30.
    EXPECT_EQ(plain.size() + 8 + 16, sealed.size());
    ASSERT_TRUE(server.Open(sealed.data(), sealed.size(), opened));
    EXPECT_EQ(plain, opened);
    // Each direction has its own key: the sender cannot open its own packet.
    EXPECT_FALSE(client.Open(sealed.data(), sealed.size(), opened));
    // Every byte flipped, the counter included, breaks the tag.
    for (size_t i = 0; i < sealed.size(); ++i)
    {
        // A fresh copy in each round keeps the damage to a single bit of an otherwise valid
        // packet.
        std::vector<uint8_t> tampered = sealed;
        tampered[i] ^= 0x01;
        EXPECT_FALSE(server.Open(tampered.data(), tampered.size(), opened)) << i;
    }
    // 23 bytes is one less than the overhead alone, too short even for a packet with no text.
    EXPECT_FALSE(server.Open(sealed.data(), 23, opened));
    // Packets of one key never share a nonce: the same text seals differently.
    std::vector<uint8_t> again;
    ASSERT_TRUE(client.Seal(plain.data(), plain.size(), again));
    EXPECT_NE(sealed, again);
    // The refused packets before this one must not have upset the server's state: a genuine packet
    // still opens.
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
    // Repeats the start-up of PeerPair::SetUp. The server asks for port 0 and so may get another
    // port each time; call ServerPort() after this, not before.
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
    // A running peer refuses to change its security.
    EXPECT_FALSE(server.InitializeSecurity());
    Connect();
    const uint8_t message[] = {kIDUserPacketEnum, 9, 8, 7};
    ASSERT_TRUE(client.Send(message, sizeof(message), kPacketHighPriority, kReliableOrdered, 0, server.GetInternalID(), false));
    const Received received = WaitFor(server, kIDUserPacketEnum);
    EXPECT_EQ(std::vector<uint8_t>(message, message + sizeof(message)), received.data);

    // An unsecured client is refused by the secured server, and the other way round.
    client.Shutdown(0);
    client.DisableSecurity();
    // Only the client restarts here; the server keeps running with its security and its port.
    ASSERT_TRUE(client.Startup(2, 1, 0, "127.0.0.1"));
    // True means only that the attempt has begun. The refusal comes later, as a packet on the
    // client.
    ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), nullptr, 0));
    EXPECT_FALSE(WaitFor(client, kIDConnectionAttemptFailed).data.empty());

    server.Shutdown(0);
    server.DisableSecurity();
    client.Shutdown(0);
    ASSERT_TRUE(client.InitializeSecurity());
    Restart();
    ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), nullptr, 0));
    EXPECT_FALSE(WaitFor(client, kIDConnectionAttemptFailed).data.empty());
    // The client's failure packet says nothing of the server's side, so this checks that no
    // connection was left behind there.
    EXPECT_EQ(0u, server.NumberOfConnections());
}
} // namespace

namespace
{
// A UDP relay on 127.0.0.1 between one client and the server that can flip the last byte of the
// next datagram the client sends.
class TamperingRelay
{
public:
    // Binds to port 0, so the system picks a free port, and reads the choice back with
    // getsockname. The thread starts last because Run uses the socket, its timeout and the
    // server's address without any lock.
    explicit TamperingRelay(uint16_t serverPort)
    {
        m_Socket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Receiving gives up after 20 ms so that Run gets to look at m_Stop. Without the timeout
        // the join in the destructor could wait forever on a quiet socket.
        timeval timeout{0, 20000};
        setsockopt(m_Socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        m_Server.sin_family = AF_INET;
        m_Server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_Server.sin_port = htons(serverPort);
        m_Thread = std::thread([this] { Run(); });
    }
    // The thread has to be finished before the socket is closed, as Run may still be receiving or
    // sending on it.
    ~TamperingRelay()
    {
        m_Stop = true;
        m_Thread.join();
        close(m_Socket);
    }
    // The next client datagram of at least `bytes` bytes goes with its last byte flipped.
    void TamperNext(size_t bytes) { m_TamperFrom = bytes; }

    // In host byte order, ready to be passed to Connect.
    uint16_t port = 0;

private:
    void Run()
    {
        uint8_t buffer[2048];
        while (!m_Stop)
        {
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const ssize_t got = recvfrom(m_Socket, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got <= 0)
                continue;
            // One socket serves both directions, and the source port tells them apart. Both values
            // are in network byte order, so they compare without conversion.
            const bool fromServer = from.sin_port == m_Server.sin_port;
            if (!fromServer)
                m_Client = from;
            // Zero means that nothing is to be spoiled. Smaller datagrams pass untouched and leave
            // the request standing; the first one that is large enough clears it, so exactly one
            // is changed.
            const size_t tamper = m_TamperFrom.load();
            if (!fromServer && tamper != 0 && size_t(got) >= tamper)
            {
                buffer[got - 1] ^= 0x01;
                m_TamperFrom = 0;
            }
            const sockaddr_in& to = fromServer ? m_Client : m_Server;
            sendto(m_Socket, buffer, size_t(got), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
        }
    }

    int m_Socket = -1;
    sockaddr_in m_Server{};
    sockaddr_in m_Client{};
    // Set by the test's thread and read by the relay's, hence atomic, like m_Stop. m_Client needs
    // no such care: only Run touches it.
    std::atomic<size_t> m_TamperFrom{0};
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

TEST_F(SecuredPeers, ATamperedPacketArrivesAsModified)
{
    ASSERT_TRUE(server.InitializeSecurity());
    ASSERT_TRUE(client.InitializeSecurity());
    Restart();
    // Made after Restart, when the server's port is known.
    TamperingRelay relay(ServerPort());
    ASSERT_TRUE(client.Connect("127.0.0.1", relay.port, nullptr, 0));
    ASSERT_FALSE(WaitFor(client, kIDConnectionRequestAccepted).data.empty());
    ASSERT_FALSE(WaitFor(server, kIDNewIncomingConnection).data.empty());
    // The client knows the server by the relay's address. Sending to the server's own address
    // would not match this connection.
    const SystemAddress through = client.GetConnectionList().front();
    std::vector<uint8_t> message(200, 7);
    message[0] = kIDUserPacketEnum;
    // Armed only now, so the handshake passes unharmed. Sealing makes the 200-byte message longer,
    // so its datagram reaches the threshold.
    relay.TamperNext(200);
    ASSERT_TRUE(client.Send(message.data(), message.size(), kPacketHighPriority, kReliableOrdered, 0, through, false));
    const Received modified = WaitFor(server, kIDModifiedPacket);
    ASSERT_FALSE(modified.data.empty());
    EXPECT_EQ(client.GetMyGUID(), modified.guid);
    // The connection stays: the next packet arrives whole.
    message[1] = 9;
    ASSERT_TRUE(client.Send(message.data(), message.size(), kPacketHighPriority, kReliableOrdered, 0, through, false));
    const Received whole = WaitFor(server, kIDUserPacketEnum);
    // Byte 1 changed from 7 to 9, so the comparison would fail if the first message turned up here
    // instead.
    EXPECT_EQ(message, whole.data);
}
} // namespace
