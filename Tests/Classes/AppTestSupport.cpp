/*
 * Runs the player binary as a child process and gives helpers for reading what it printed.
 * RunPlayerBinary builds a controlled environment, spawns the program with stdout and stderr on
 * one pipe, and reads until the pipe closes or the deadline passes. In that loop it can also send
 * stop signals, the first once a given text has appeared. The child is then reaped and its exit
 * code or signal stored beside the output. SplitLines and HasLinesInOrder work on such output, and
 * no state is kept between runs.
 */
#include "AppTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"


#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace
{
// Monotonic time, so a change of the system clock cannot stretch or cut short a deadline.
double NowSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The test's environment without what would steer the player elsewhere (a display, other folders,
// another screen) or what the run sets itself, plus the run's own settings.
std::vector<std::string> PlayerEnvironment(const PlayerRunSettings& settings)
{
    // Compares names up to and including the equals sign, so a setting TZ=UTC replaces an
    // inherited TZ= but leaves TZDIR= alone. Settings must have the form NAME=value.
    auto setByRun = [&](const char* entry) {
        for (const std::string& own : settings.environment)
            if (StartsWith(entry, own.substr(0, own.find('=') + 1).c_str()))
                return true;
        return false;
    };
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        // Variables set again below are left out here, because with two entries of one name the
        // player could read the inherited one.
        if (StartsWith(*entry, "DISPLAY=") || StartsWith(*entry, "VEZER_") || StartsWith(*entry, "XDG_DATA_HOME=") ||
            (!settings.display.empty() && StartsWith(*entry, "LSAN_OPTIONS=")) || setByRun(*entry))
            continue;
        env.emplace_back(*entry);
    }
    env.push_back("VEZER_BUNDLE_PATH=" + settings.bundle);
    env.push_back("XDG_DATA_HOME=" + (settings.userData.empty() ? JoinPath(settings.bundle, "xdg") : settings.userData));
    if (settings.display.empty())
        env.push_back("VEZER_HEADLESS=1");
    else
    {
        env.push_back("DISPLAY=" + settings.display);
#if defined(VEZER_SANITIZE)
        // The X11 path of the system's GL driver leaves a few blocks unfreed at exit, engine or
        // not; the headless runs still check the player's own memory.
        const char* lsan = std::getenv("LSAN_OPTIONS");
        // Added after the inherited options because the sanitizer lets a later option override an
        // earlier one.
        env.push_back(std::string("LSAN_OPTIONS=") + (lsan != nullptr ? lsan : "") + ":detect_leaks=0");
#endif
    }
    env.push_back("VEZER_SCREEN_SIZE=" + settings.screenSize);
    env.push_back("VEZER_SCREEN_SCALE=" + std::to_string(settings.screenScale));
    env.insert(env.end(), settings.environment.begin(), settings.environment.end());
    return env;
}
} // namespace

std::string PlayerBinaryPath() { return JoinPath(VEZER_BUILD_DIR, "VezerPlayer"); }

std::string DemoBundleFolder() { return JoinPath(VEZER_BUILD_DIR, "Demo"); }

std::string BuildManagedFolder() { return JoinPath(VEZER_BUILD_DIR, "Data/Managed"); }

// Expects the folder given to the run as userData, which the player receives as XDG_DATA_HOME.
std::string PlayerDocumentsFolder(const std::string& userData) { return JoinPath(userData, "Vezer/Documents"); }

PlayerRun RunPlayerBinary(const PlayerRunSettings& settings, const std::vector<std::string>& arguments)
{
    PlayerRun run;
    const std::string program = PlayerBinaryPath();
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const std::vector<std::string> env = PlayerEnvironment(settings);
    const std::string& stopAfter = settings.stopAfter;
    // These arrays point into the strings of args and env, so neither vector may change before the
    // spawn. Both end with the null pointer that posix_spawn requires.
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams share one pipe, which keeps the player's messages and errors in the order
    // written.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    if (!settings.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, settings.workingFolder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The blocked mask survives the exec, so the signal sent right after the spawn stays pending
    // until the player unblocks it, instead of ending it during startup.
    if (settings.stopAtStart)
    {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        posix_spawnattr_setsigmask(&attributes, &blocked);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned == 0 && settings.stopAtStart)
        kill(pid, SIGTERM);
    // While this process held a write end, read would never report the end of the output.
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        run.output = "could not start " + program;
        return run;
    }

    const double deadline = NowSeconds() + settings.killAfterSeconds;
    bool stopSent = stopAfter.empty();
    double stopTime = -1;
    bool secondStopSent = false;
    char buffer[4096];
    for (;;)
    {
        const double left = deadline - NowSeconds();
        if (left <= 0.0)
        {
            kill(pid, SIGKILL);
            run.output += "\n[killed: the player ran longer than " + std::to_string(int(settings.killAfterSeconds)) + " s]\n";
            break;
        }
        // Owed only after a first stop triggered by text; a negative secondStopAfter turns it off.
        const bool secondStopOwed = stopTime >= 0 && settings.secondStopAfter >= 0 && !secondStopSent;
        if (secondStopOwed && NowSeconds() >= stopTime + settings.secondStopAfter)
        {
            kill(pid, SIGTERM);
            secondStopSent = true;
            continue;
        }
        double wait = secondStopOwed ? std::min(left, stopTime + settings.secondStopAfter - NowSeconds()) : left;
        if (settings.watch)
        {
            settings.watch(int(pid));
            wait = std::min(wait, 0.02);
        }
        pollfd p{fds[0], POLLIN, 0};
        // A timeout or an interrupted wait goes round again to recheck the times. The extra
        // millisecond keeps a remainder such as 0.0004 s from becoming a zero timeout and a busy
        // loop.
        if (poll(&p, 1, int(wait * 1000.0) + 1) <= 0)
            continue;
        const ssize_t n = read(fds[0], buffer, sizeof(buffer));
        if (n <= 0)
            break;
        run.output.append(buffer, size_t(n));
        // Searches all the output so far, as the text may be split over two reads, and waits for
        // its line to be complete.
        if (!stopSent && run.output.find(stopAfter) != std::string::npos &&
            run.output.find('\n', run.output.find(stopAfter)) != std::string::npos)
        {
            kill(pid, SIGTERM);
            stopSent = true;
            stopTime = NowSeconds();
        }
    }
    close(fds[0]);
    int status = 0;
    // Also reached after the SIGKILL, so the child is reaped on every path that started it.
    waitpid(pid, &status, 0);
    if (stopTime >= 0)
        run.secondsFromStopToExit = NowSeconds() - stopTime;
    if (WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.termSignal = WTERMSIG(status);
    return run;
}

// A final newline adds no empty line, but inner empty lines are kept: \"a\\n\\nb\\n\" gives \"a\",
// \"\" and \"b\".
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// One pass over the output, where each printed line can satisfy at most one expected line and
// others are passed over. An expected line ending in \"...\" matches by its beginning. An empty
// list is always found.
bool HasLinesInOrder(const std::string& output, const std::vector<std::string>& lines)
{
    auto matches = [](const std::string& printed, const std::string& expected) {
        const size_t n = expected.size();
        if (n >= 3 && expected.compare(n - 3, 3, "...") == 0)
            return printed.compare(0, n - 3, expected, 0, n - 3) == 0;
        return printed == expected;
    };
    const std::vector<std::string> printed = SplitLines(output);
    size_t next = 0;
    for (const std::string& line : printed)
        if (next < lines.size() && matches(line, lines[next]))
            ++next;
    return next == lines.size();
}

