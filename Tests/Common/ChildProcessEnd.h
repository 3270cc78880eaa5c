#pragma once

// The end of a helper process a test started that stops when its input closes: the input is closed
// (unless already, -1), the process is given `waitMs` to end and is killed after that. True when it
// ended by itself.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

inline bool EndChildProcess(pid_t pid, int input, int waitMs)
{
    if (input >= 0)
        close(input);
    if (pid <= 0)
        return true;
    int status = 0;
    for (int waited = 0; waited < waitMs && waitpid(pid, &status, WNOHANG) == 0; waited += 20)
        usleep(20000);
    if (waitpid(pid, &status, WNOHANG) != 0)
        return true;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}
