#pragma once

// An X server of a test's own: Xvfb on a display number it picks itself (-displayfd), its output
// dropped, stopped by its process id when the object goes. Start is false when Xvfb is not
// installed or did not come up within 10 s.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

class VirtualFrameBuffer
{
public:
    VirtualFrameBuffer() = default;
    ~VirtualFrameBuffer()
    {
        if (m_Pid <= 0)
            return;
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
    VirtualFrameBuffer(const VirtualFrameBuffer&) = delete;
    VirtualFrameBuffer& operator=(const VirtualFrameBuffer&) = delete;

    // screen: "<width>x<height>x<depth>" of the server's one screen.
    bool Start(const char* screen = "320x240x24")
    {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        const char* xvfb = nullptr;
        for (const char* candidate : candidates)
            if (access(candidate, X_OK) == 0)
                xvfb = candidate;
        if (xvfb == nullptr)
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        // The server writes the display number it took to the descriptor it is given.
        const std::string fd = std::to_string(fds[1]);
        // -noreset: a server that resets when its last client leaves drops a client that connects
        // during the reset, as the next player run or window does right away.
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, xvfb, &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0)
        {
            close(fds[0]);
            return false;
        }
        m_Pid = pid;
        std::string number;
        char c = 0;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        m_Display = ":" + number;
        return true;
    }
    // ":<number>"
    const std::string& Display() const { return m_Display; }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
};
