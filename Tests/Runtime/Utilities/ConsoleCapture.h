/*
 * Catches output for tests to inspect, by two independent routes. One class hooks the console
 * print function and keeps a list of formatted prints; the other redirects file descriptor 1, so
 * it sees whatever is written there, hook or not. Both start in the constructor and stop in the
 * destructor at the latest.
 */
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

// Records every console print (kind and formatted text) through the console print hook while alive.
class ConsoleCapture
{
public:
    struct Print
    {
        int kind;
        std::string text;
    };

    ConsoleCapture()
    {
        s_Active = this;
        SetConsolePrintHook(&Hook);
    }
    ~ConsoleCapture()
    {
        SetConsolePrintHook(nullptr);
        s_Active = nullptr;
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const std::vector<Print>& Prints() const { return m_Prints; }
    std::string Text() const
    {
        std::string all;
        for (const Print& print : m_Prints)
            all += print.text;
        return all;
    }
    void Clear() { m_Prints.clear(); }

private:
    // Being static, it finds its object through s_Active, which holds one capture at a time. The
    // text is formatted here because args is valid only during the call.
    static void Hook(int kind, const char* format, va_list args)
    {
        if (s_Active != nullptr)
            s_Active->m_Prints.push_back({kind, VFormat(format, args)});
    }

    static inline ConsoleCapture* s_Active = nullptr;
    std::vector<Print> m_Prints;
};

// Sends file descriptor 1 into a temporary file until Finish, which answers what was written.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        // Text buffered earlier must leave first, or it would land in the capture.
        std::fflush(stdout);
        m_File = std::tmpfile();
        m_Saved = dup(1);
        dup2(fileno(m_File), 1);
    }
    ~StdoutCapture() { Finish(); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    std::string Finish()
    {
        // A null m_File marks a finished capture, so later calls, the destructor's included, leave
        // the descriptors alone.
        if (m_File == nullptr)
            return m_Text;
        // Flushed before descriptor 1 is switched back; otherwise text still in stdio's buffer
        // would miss the file.
        std::fflush(stdout);
        dup2(m_Saved, 1);
        close(m_Saved);
        std::rewind(m_File);
        char buffer[4096];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof(buffer), m_File)) > 0)
            m_Text.append(buffer, count);
        std::fclose(m_File);
        m_File = nullptr;
        return m_Text;
    }

private:
    FILE* m_File = nullptr;
    int m_Saved = -1;
    std::string m_Text;
};
