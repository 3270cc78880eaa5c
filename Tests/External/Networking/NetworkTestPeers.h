#pragma once

// Two peers of the networking layer on 127.0.0.1 in this process, and a wait for the packets they
// queue. Every wait is bounded: a packet that does not come fails the test, never hangs it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "External/Networking/NetworkPeer.h"

namespace NetworkTestPeers
{
typedef std::vector<uint8_t> Bytes;

struct Received
{
    Bytes data;
    SystemAddress sender;
    PeerGUID guid;
};

// The next packet whose first byte is `id` (packets before it are dropped); an empty result when
// none came within the time.
inline Received WaitFor(NetworkPeer& peer, uint8_t id, int timeoutMs = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do
    {
        if (NetworkPacket* packet = peer.Receive())
        {
            Received result{Bytes(packet->data, packet->data + packet->length), packet->systemAddress, packet->guid};
            peer.DeallocatePacket(packet);
            if (!result.data.empty() && result.data[0] == id)
                return result;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    } while (std::chrono::steady_clock::now() < end);
    return Received{};
}

// A server peer on an ephemeral port of 127.0.0.1 and a client peer.
class PeerPair : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Startup(8, 1, 0, "127.0.0.1"));
        server.SetMaximumIncomingConnections(4);
        ASSERT_TRUE(client.Startup(2, 1, 0, "127.0.0.1"));
    }
    void TearDown() override
    {
        client.Shutdown(0);
        server.Shutdown(0);
    }
    uint16_t ServerPort() const { return server.GetInternalID().port; }
    // Connects the client and takes 14 on the client and 17 on the server.
    void Connect(const char* password = "")
    {
        ASSERT_TRUE(client.Connect("127.0.0.1", ServerPort(), password, int(std::char_traits<char>::length(password))));
        ASSERT_FALSE(WaitFor(client, kIDConnectionRequestAccepted).data.empty());
        ASSERT_FALSE(WaitFor(server, kIDNewIncomingConnection).data.empty());
    }

    NetworkPeer server;
    NetworkPeer client;
};
} // namespace NetworkTestPeers
