#include "Platform/PlatformSystemLog.h"

#include <syslog.h>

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
    vsyslog(LOG_USER | PriorityOfKind(kind), format, args);
}
