#pragma once

// build/NetServicesForTests started for a test, as the loopback web server is: its four ports read
// from its first line, test commands written to its input (each waits for the program's answer),
// and stopped by closing its input when the object goes.

#include <gtest/gtest.h>

#include "Common/ChildProcessEnd.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

class NetServicesProcess
{
public:
    NetServicesProcess()
    {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        // Made before the fork: the child of a process with running threads may not allocate.
        const std::string program = std::string(VEZER_BUILD_DIR) + "/NetServicesForTests";
        m_Pid = fork();
        if (m_Pid == 0)
        {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            execl(program.c_str(), "NetServicesForTests", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_Input = toChild[1];
        m_Output = fromChild[0];
        const std::string line = ReadLine();
        if (std::sscanf(line.c_str(), "ports %d %d %d %d", &m_Master, &m_Facilitator, &m_Proxy, &m_Tester) != 4)
            m_Master = m_Facilitator = m_Proxy = m_Tester = 0;
    }

    ~NetServicesProcess()
    {
        EndChildProcess(m_Pid, m_Input, 2000);
        if (m_Output >= 0)
            close(m_Output);
    }

    bool Running() const { return m_Master != 0; }
    int MasterPort() const { return m_Master; }
    int FacilitatorPort() const { return m_Facilitator; }
    int ProxyPort() const { return m_Proxy; }
    int TesterPort() const { return m_Tester; }
    // "127.0.0.1:<port>", as the service settings take it.
    static std::string Local(int port) { return "127.0.0.1:" + std::to_string(port); }

    // True when the program took the command.
    bool Command(const std::string& line)
    {
        const std::string text = line + "\n";
        if (write(m_Input, text.data(), text.size()) != ssize_t(text.size()))
            return false;
        return ReadLine() == "ok";
    }

private:
    // One line of the program's output, waiting at most 10 s.
    std::string ReadLine()
    {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        pollfd readable{m_Output, POLLIN, 0};
        while (m_Output >= 0 && std::chrono::steady_clock::now() < end)
        {
            if (poll(&readable, 1, 100) <= 0)
                continue;
            char byte = 0;
            if (read(m_Output, &byte, 1) != 1 || byte == '\n')
                break;
            line += byte;
        }
        return line;
    }

    pid_t m_Pid = -1;
    int m_Input = -1;
    int m_Output = -1;
    int m_Master = 0, m_Facilitator = 0, m_Proxy = 0, m_Tester = 0;
};
