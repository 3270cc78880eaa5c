/*
 * Measures the round trip of one ICMP echo per record on a background thread. A queued record is
 * retained and either started at once or kept until Update finds the worker idle; Start then runs
 * Measure on a new thread, stores its answer through SetResult and drops the worker's reference.
 * The record and the worker each have their own mutex, and neither is held while a measurement
 * runs. Update has to be called regularly, because a finished measurement does not start the next
 * record itself.
 */
#include "Runtime/Network/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "External/Networking/NetworkClock.h"
#include "Runtime/Utilities/LogAssert.h"

bool Ping::GetIsDone() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Done;
}

int Ping::GetTime() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Time;
}

std::string Ping::GetIp() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Ip;
}

void Ping::SetResult(int timeMs)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Time = timeMs;
    m_Done = true;
}

void Ping::Retain()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    ++m_References;
}

void Ping::Release()
{
    bool last;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        last = --m_References == 0;
    }
    // The guard's scope has ended by now: the mutex is a member, so deleting the record under the
    // guard would unlock a destroyed mutex.
    if (last)
        delete this;
}

int PingSocketSource::Open(bool& withIPHeader)
{
    withIPHeader = false;
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0)
        return fd;
    // Datagram sockets are refused where the ping group range leaves this user out.
    withIPHeader = true;
    return socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
}

bool PingSocketSource::Connect(int fd, const sockaddr_in& target)
{
    return connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == 0;
}

namespace
{
// RFC 792: the ones' complement of the ones' complement sum of the 16-bit words.
uint16_t Checksum(const uint8_t* data, size_t bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < bytes; i += 2)
        sum += uint32_t(data[i] << 8 | data[i + 1]);
    if (bytes % 2 != 0)
        sum += uint32_t(data[bytes - 1] << 8);
    // Folds the carries back into the low 16 bits until none is left. For the request Measure
    // builds, the words add up to 0x9B148, which folds to 0xB151 and gives the checksum 0x4EAE.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return uint16_t(~sum);
}

void SystemError(const char* text)
{
    std::perror(text);
}
} // namespace

int PingWorker::Measure(const std::string& ip, PingSocketSource& source)
{
    if (ip.empty())
    {
        ErrorString("No IP present in PingTime structure.");
        return -1;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (inet_pton(AF_INET, ip.c_str(), &target.sin_addr) != 1)
    {
        SystemError("Ping: Error during connect");
        return -1;
    }
    bool withIPHeader = false;
    const int fd = source.Open(withIPHeader);
    if (fd < 0)
    {
        SystemError("Ping: Error creating socket");
        return -1;
    }
    // Bounds each recv to one second; without it a lost reply would block the worker thread, and
    // with it the queued records.
    timeval timeout{1, 0};
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        SystemError("Ping: Error setting socket options");
        close(fd);
        return -1;
    }
    if (!source.Connect(fd, target))
    {
        SystemError("Ping: Error during connect");
        close(fd);
        return -1;
    }
    uint8_t request[64] = {};
    request[0] = 8;  // echo request, code 0, identifier 0, sequence 0
    std::memset(request + 8, 'X', 55);
    // The checksum bytes are still zero here, as the sum requires, and are then stored high byte
    // first to match the big-endian words of Checksum.
    const uint16_t checksum = Checksum(request, sizeof(request));
    request[2] = uint8_t(checksum >> 8);
    request[3] = uint8_t(checksum);
    const uint64_t start = NetworkClock::GetTimeMs();
    if (send(fd, request, sizeof(request), 0) != ssize_t(sizeof(request)))
    {
        SystemError("Ping: Error sending ICMP packet");
        close(fd);
        return -1;
    }
    int result = -1;
    // A raw socket sees every ICMP message of the host: wait for an echo reply from the target.
    while (true)
    {
        uint8_t reply[128];
        const ssize_t got = recv(fd, reply, sizeof(reply), 0);
        if (got < 0)
        {
            SystemError("Ping: Error receiving ICMP packet response. Possibly a timeout.");
            break;
        }
        if (got == 0)
        {
            std::printf("Ping: Nothing to receive\n");
            break;
        }
        size_t offset = 0;
        if (withIPHeader)
        {
            const auto* header = reinterpret_cast<const iphdr*>(reply);
            // The header length counts 32-bit words: a value of 5 puts the ICMP type at reply[20].
            offset = size_t(header->ihl) * 4;
            if (size_t(got) < offset + 8 || header->saddr != target.sin_addr.s_addr)
                continue;
        }
        if (size_t(got) < offset + 8 || reply[offset] != 0)
        {
            // Some other ICMP message, such as the host's own echo request on a raw socket when
            // the target is the loopback address. The next recv gets a fresh one-second timeout,
            // so the total since sending is checked here as well.
            if (NetworkClock::GetTimeMs() - start > 1000)
                break;
            continue;
        }
        result = int(NetworkClock::GetTimeMs() - start);
        break;
    }
    if (close(fd) != 0)
        SystemError("Ping: Error closing socket");
    return result;
}

PingWorker::~PingWorker()
{
    Wait();
    // The thread has ended, so the queue needs no lock. Each waiting record is finished with -1,
    // so that nobody polling GetIsDone waits forever, and the queue's reference is dropped.
    for (Ping* ping : m_Queue)
    {
        ping->SetResult(-1);
        ping->Release();
    }
}

void PingWorker::Queue(Ping* ping)
{
    ping->Retain();
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        // An idle worker with records still waiting queues the new one too; starting it now would
        // overtake them.
        if (m_Running || !m_Queue.empty())
        {
            m_Queue.push_back(ping);
            return;
        }
    }
    Start(ping);
}

bool PingWorker::IsIdle() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return !m_Running;
}

void PingWorker::Update()
{
    Ping* next = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (m_Running || m_Queue.empty())
            return;
        next = m_Queue.front();
        m_Queue.pop_front();
    }
    Start(next);
}

void PingWorker::Start(Ping* ping)
{
    // Assigning to a std::thread that is still joinable terminates the program, so the previous
    // thread is joined first. m_Lock must not be held here, since that thread takes it for its
    // last step.
    if (m_Thread.joinable())
        m_Thread.join();
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        // Set before the thread exists; set afterwards, it could overwrite the false of a
        // measurement that had already finished and leave the worker busy for good.
        m_Running = true;
    }
    m_Thread = std::thread([this, ping] {
        static PingSocketSource s_System;
        ping->SetResult(Measure(ping->GetIp(), m_Source != nullptr ? *m_Source : s_System));
        // This call may delete the record, so the result is stored first and nothing below touches
        // the record.
        ping->Release();
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Running = false;
    });
}

void PingWorker::Wait()
{
    if (m_Thread.joinable())
        m_Thread.join();
}
