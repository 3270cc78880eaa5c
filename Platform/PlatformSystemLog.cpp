#include "Platform/PlatformSystemLog.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <syslog.h>
#include <unistd.h>

namespace
{
bool g_Opened = false;

int PriorityOfKind(int kind)
{
    switch (kind)
    {
    case 0: return LOG_ERR;
    case 1: return LOG_CRIT;
    case 2: return LOG_WARNING;
    default: return LOG_INFO;
    }
}

// Where the system log daemon listens.
constexpr const char* kSystemLogSocket = "/dev/log";
constexpr int64_t kLookIntervalNanoseconds = 1000000000;

// Without a daemon, the C library tries to connect again for every entry (a socket made, a connect
// refused, the socket closed), then drops the entry: ten times what the console line costs. The
// socket is looked for at most once a second instead, and entries go on while it is there.
bool SystemLogSocketExists()
{
    static std::atomic<int64_t> s_NextLook{0};
    static std::atomic<bool> s_Exists{false};
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    const int64_t nanoseconds = int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (nanoseconds >= s_NextLook.load(std::memory_order_relaxed))
    {
        s_Exists.store(access(kSystemLogSocket, F_OK) == 0, std::memory_order_relaxed);
        s_NextLook.store(nanoseconds + kLookIntervalNanoseconds, std::memory_order_relaxed);
    }
    return s_Exists.load(std::memory_order_relaxed);
}
} // namespace

void PlatformOpenSystemLog(const char* identity)
{
    if (g_Opened)
        return;
    g_Opened = true;
    // The identity text must outlive the log; callers pass a literal.
    openlog(identity, LOG_PID, LOG_USER);
}

void PlatformSystemLogV(int kind, const char* format, va_list args)
{
    if (SystemLogSocketExists())
        vsyslog(LOG_USER | PriorityOfKind(kind), format, args);
}
