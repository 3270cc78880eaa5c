/*
 * Checks address classification, the choice of the local address, and echo requests run by a
 * worker, on real sockets of this host. A ping is queued on a PingWorker, which takes its sockets
 * from a PingSocketSource. SilentSource takes the place of that source, so that the echoes go to a
 * port that stays quiet. The waits for a ping have a deadline, so an answer that never comes fails
 * the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "Common/ScopedEnv.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/Ping.h"

namespace
{
TEST(NetworkUtility, PrivateAndLoopbackAddressesAreNotPublic)
{
    struct Case
    {
        const char* address;
        bool isPublic;
    };
    const Case cases[] = {
        {"127.0.0.1", false},    {"10.0.0.1", false},       {"10.255.255.254", false}, {"169.254.0.1", false},
        {"172.16.0.1", false},   {"172.31.255.254", false}, {"172.32.0.1", true},      {"192.168.1.1", false},
        {"192.169.0.1", true},   {"8.8.8.8", true},         {"not an address", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.isPublic, IsPublicIPv4(c.address)) << c.address;
}

TEST(NetworkUtility, TheLocalAddressIsTheOneTowardsTheProbe)
{
    {
        // The inner scope ends this setting before the second half changes the same variable.
        ScopedEnv probe("VEZER_LOCAL_IP_PROBE_ADDRESS", "127.0.0.1");
        EXPECT_EQ("127.0.0.1", GetLocalIP());
    }
    // Without the setting: the first interface address, or none.
    ScopedEnv probe("VEZER_LOCAL_IP_PROBE_ADDRESS", nullptr);
    char addresses[kMaxInterfaceAddresses][kInterfaceAddressSlot];
    const int count = ListInterfaceAddresses(addresses);
    EXPECT_EQ(count > 0 ? std::string(addresses[0]) : std::string("0.0.0.0"), GetLocalIP());
    for (int i = 0; i < count; ++i)
    {
        EXPECT_STRNE("127.0.0.1", addresses[i]);
        EXPECT_LT(std::strlen(addresses[i]), size_t(kInterfaceAddressSlot));
    }
}

// Polls every 2 ms and reads the state once more at the end, so a ping that finishes during the
// last sleep still counts.
bool WaitDone(Ping& ping, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!ping.GetIsDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return ping.GetIsDone();
}

TEST(Ping, TheLoopbackAnswersAnEcho)
{
    PingSocketSource system;
    bool withHeader = false;
    const int fd = system.Open(withHeader);
    if (fd < 0)
        GTEST_SKIP() << "neither an ICMP datagram socket nor a raw one can be opened here";
    // Opening was only a trial of what the host permits, so the descriptor is closed at once.
    close(fd);
    PingWorker worker;
    auto* ping = new Ping("127.0.0.1");
    worker.Queue(ping);
    ASSERT_TRUE(WaitDone(*ping, 3000));
    EXPECT_GE(ping->GetTime(), 0);
    EXPECT_EQ("127.0.0.1", ping->GetIp());
    ping->Release();
}

// A UDP socket towards a bound port that never answers, recording the targets in order.
class SilentSource : public PingSocketSource
{
public:
    SilentSource()
    {
        // The socket is bound but never read. A closed port could refuse the datagrams with an
        // error, while a bound one gives real silence. Port 0 lets the system pick a free port,
        // which getsockname reads back for Connect.
        m_Silent = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_Silent, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(m_Address);
        getsockname(m_Silent, reinterpret_cast<sockaddr*>(&m_Address), &length);
    }
    ~SilentSource() override { close(m_Silent); }
    int Open(bool& withIPHeader) override
    {
        withIPHeader = false;
        return socket(AF_INET, SOCK_DGRAM, 0);
    }
    bool Connect(int fd, const sockaddr_in& target) override
    {
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            char text[INET_ADDRSTRLEN];
            inet_ntop(AF_INET, &target.sin_addr, text, sizeof(text));
            targets.push_back(text);
        }
        return connect(fd, reinterpret_cast<sockaddr*>(&m_Address), sizeof(m_Address)) == 0;
    }
    std::mutex m_Lock;
    std::vector<std::string> targets;

private:
    int m_Silent = -1;
    sockaddr_in m_Address{};
};

TEST(Ping, PingsRunInCreationOrderAndSilenceEndsDoneWithoutATime)
{
    // Declared before the worker, so it is destroyed after it and outlives its use as the socket
    // source.
    SilentSource silent;
    PingWorker worker;
    worker.SetSocketSource(&silent);
    std::vector<Ping*> pings = {new Ping("127.0.0.1"), new Ping("127.0.0.2"), new Ping("")};
    for (Ping* ping : pings)
        worker.Queue(ping);
    for (Ping* ping : pings)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ping->GetIsDone() && std::chrono::steady_clock::now() < end)
        {
            worker.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(ping->GetIsDone()) << ping->GetIp();
        EXPECT_EQ(-1, ping->GetTime());
    }
    // Waiting for the worker first lets the targets be read below without the lock.
    worker.Wait();
    // The empty address never reaches a socket.
    EXPECT_EQ((std::vector<std::string>{"127.0.0.1", "127.0.0.2"}), silent.targets);
    for (Ping* ping : pings)
        ping->Release();
}
} // namespace
