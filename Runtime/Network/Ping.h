#pragma once

// One ICMP echo to an address, measured on the network manager's ping worker: a record shared by
// the script's object and the worker (reference counted under its own mutex), and the worker that
// measures the queued records one at a time in creation order. A reply that does not come within
// one second, and every failure, leaves the time -1 with the record done.

#include <deque>
#include <mutex>
#include <string>
#include <thread>

class Ping
{
public:
    explicit Ping(const std::string& ip) : m_Ip(ip) {}

    bool GetIsDone() const;
    int GetTime() const;
    std::string GetIp() const;
    void SetResult(int timeMs);
    void Retain();
    // Deletes the record with its last reference.
    void Release();

private:
    mutable std::mutex m_Lock;
    std::string m_Ip;
    int m_Time = -1;
    bool m_Done = false;
    int m_References = 1;
};

// Where a worker gets its ICMP socket: an ICMP datagram socket, or a raw one where those are
// refused. Tests install one of their own.
class PingSocketSource
{
public:
    virtual ~PingSocketSource() = default;
    // A socket, and whether replies carry an IP header before the ICMP message; -1 on failure.
    virtual int Open(bool& withIPHeader);
    // Connects the socket to the target; false on failure.
    virtual bool Connect(int fd, const struct sockaddr_in& target);
};

class PingWorker
{
public:
    // Waits for the running record and lets the queued ones go unmeasured.
    ~PingWorker();

    // Takes a reference to the record; starts it when idle, else queues it.
    void Queue(Ping* ping);
    // Starts the next queued record when the worker is idle (the network manager's update).
    void Update();
    bool IsIdle() const;
    // Waits for the running record.
    void Wait();
    void SetSocketSource(PingSocketSource* source) { m_Source = source; }

    // One echo to the IP, answering the round trip in milliseconds, or -1.
    static int Measure(const std::string& ip, PingSocketSource& source);

private:
    void Start(Ping* ping);

    mutable std::mutex m_Lock;
    std::deque<Ping*> m_Queue;
    std::thread m_Thread;
    bool m_Running = false;
    PingSocketSource* m_Source = nullptr;
};
