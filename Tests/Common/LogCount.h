#pragma once

// For benchmarks: counts the messages logged while it lives, by kind, and keeps the first error or
// warning. A benchmark whose world lacks what its game has logs what the game never pays.
// RequireNoFaultLogged fails the benchmark when anything but plain log lines was logged.

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Runtime/Utilities/LogAssert.h"

class LogCount
{
public:
    LogCount()
    {
        s_Current = this;
        AddLogListener(&Listen);
    }
    ~LogCount()
    {
        RemoveLogListener(&Listen);
        s_Current = nullptr;
    }
    LogCount(const LogCount&) = delete;
    LogCount& operator=(const LogCount&) = delete;

    int Lines() const { return m_Lines; }
    int Faults() const { return m_Faults; }
    const std::string& FirstFault() const { return m_FirstFault; }

private:
    static void Listen(int logType, const char* format, va_list args)
    {
        LogCount* count = s_Current;
        if (count == nullptr)
            return;
        ++count->m_Lines;
        if (logType == kLogTypeLog)
            return;
        if (count->m_Faults++ == 0)
        {
            char text[256];
            std::vsnprintf(text, sizeof(text), format, args);
            count->m_FirstFault = text;
            while (!count->m_FirstFault.empty() && count->m_FirstFault.back() == '\n')
                count->m_FirstFault.pop_back();
        }
    }

    static inline LogCount* s_Current = nullptr;
    int m_Lines = 0;
    int m_Faults = 0;
    std::string m_FirstFault;
};

inline void RequireNoFaultLogged(benchmark::State& state, const LogCount& log, const char* when)
{
    if (log.Faults() > 0 && !state.error_occurred())
        state.SkipWithError((std::to_string(log.Faults()) + " errors or warnings logged " + when + ", the first: " + log.FirstFault()).c_str());
}
