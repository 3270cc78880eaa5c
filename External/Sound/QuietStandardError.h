#pragma once

// While the output library looks for devices its drivers write their failures to standard error
// (a machine without sound has many): such probes run with standard error on /dev/null, and the
// engine says what matters in lines of its own. Restores standard error when it goes.

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace SoundKit
{
class QuietStandardError
{
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        m_Saved = dup(STDERR_FILENO);
        m_Quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_Saved >= 0 && m_Quiet >= 0)
            dup2(m_Quiet, STDERR_FILENO);
    }
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (m_Saved >= 0)
        {
            dup2(m_Saved, STDERR_FILENO);
            close(m_Saved);
        }
        if (m_Quiet >= 0)
            close(m_Quiet);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_Saved = -1;
    int m_Quiet = -1;
};
} // namespace SoundKit
