/*
 * Runs a measurement in a forked child and brings one fixed-size record back through a pipe, so
 * state made by the measurement stays out of the parent. The other two functions prepare the
 * scratch folder, then the environment and output of the process that runs a player on it.
 */
#include "ChildProcessRun.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

bool RunMeasurementInChild(const std::function<void(int output)>& measure, void* record, size_t size, std::string& failure)
{
    int channel[2];
    if (pipe(channel) != 0)
    {
        failure = "no pipe";
        return false;
    }
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        measure(channel[1]);
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(1);
    }
    // While the parent held a write end, its read would never see end-of-file from a child that
    // ended without writing.
    close(channel[1]);
    if (child < 0)
    {
        close(channel[0]);
        failure = "no child process";
        return false;
    }
    const bool read = ::read(channel[0], record, size) == ssize_t(size);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read)
        failure = "the child's figures did not come";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        failure = "the child process did not end with status 0";
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string MakeBundleFolder(const std::string& prefix, const std::string& dataFolder)
{
    const std::string folder = "/tmp/" + prefix + "_" + std::to_string(getpid());
    DeletePathRecursively(folder);
    MakeDirectories(JoinPath(folder, "bundle"));
    MakeDirectories(JoinPath(folder, "xdg"));
    symlink(dataFolder.c_str(), JoinPath(folder, "bundle/Data").c_str());
    return folder;
}

void SetHeadlessPlayerEnvironment(const std::string& folder, const char* screenSize)
{
    setenv("XDG_DATA_HOME", JoinPath(folder, "xdg").c_str(), 1);
    setenv("VEZER_BUNDLE_PATH", JoinPath(folder, "bundle").c_str(), 1);
    setenv("VEZER_HEADLESS", "1", 1);
    setenv("VEZER_SCREEN_SIZE", screenSize, 1);
    setenv("VEZER_SCREEN_SCALE", "2", 1);
    unsetenv("DISPLAY");
    unsetenv("VEZER_PREFS_PATH");
    const int quiet = open("/dev/null", O_WRONLY);
    // Descriptors 1 and 2 become duplicates, so closing the original leaves them open.
    dup2(quiet, 1);
    dup2(quiet, 2);
    close(quiet);
}
