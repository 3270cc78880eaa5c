// The player's start-up in process: engine start (managed runtime, script assemblies, engine and
// graphics device), the first level and the first frame, with the build's demo data. The start
// happens once per process, so every iteration runs it in a fresh child process (forked, not
// executed again) on a headless screen and reports its wall time and its main thread's CPU time;
// the difference is the time the main thread spent waiting.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Classes/iPhonePlayer.h"
#include "Common/ThreadTimes.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
[[noreturn]] void StartInChild(const std::string& folder, int output)
{
    const std::string bundle = JoinPath(folder, "bundle");
    setenv("XDG_DATA_HOME", JoinPath(folder, "xdg").c_str(), 1);
    setenv("VEZER_HEADLESS", "1", 1);
    setenv("VEZER_SCREEN_SIZE", "64x96", 1);
    setenv("VEZER_SCREEN_SCALE", "2", 1);
    unsetenv("DISPLAY");
    unsetenv("VEZER_PREFS_PATH");
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    close(quiet);

    const char* argv[] = {"VezerPlayer", "-frames", "0"};
    ParseShellCommandLine(3, argv);
    const ThreadTimes start = ThreadTimes::Now();
    const bool started = StartEngineApplication(bundle.c_str());
    if (started)
    {
        LoadEngineApplication();
        RunEngineFrame();
    }
    const ThreadTimes times = ThreadTimes::Now() - start;
    const bool written = started && write(output, &times, sizeof(times)) == ssize_t(sizeof(times));
    // No shut-down: the process ends here, as the measurement does.
    _exit(written ? 0 : 1);
}

void BM_PlayerStartToFirstFrame(benchmark::State& state)
{
    const std::string data = JoinPath(VEZER_BUILD_DIR, "Demo/Data");
    if (!IsRegularFile(JoinPath(data, "mainData")))
    {
        state.SkipWithError("the build's demo data is missing");
        return;
    }
    const std::string folder = "/tmp/vezer_startup_benchmark_" + std::to_string(getpid());
    MakeDirectories(JoinPath(folder, "bundle"));
    symlink(data.c_str(), JoinPath(folder, "bundle/Data").c_str());

    ThreadTimes total;
    for (auto _ : state)
    {
        int channel[2];
        if (pipe(channel) != 0)
        {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t child = fork();
        if (child == 0)
        {
            close(channel[0]);
            StartInChild(folder, channel[1]);
        }
        close(channel[1]);
        ThreadTimes times;
        const bool read = ::read(channel[0], &times, sizeof(times)) == ssize_t(sizeof(times));
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the start in the child process failed");
            break;
        }
        state.SetIterationTime(times.wall);
        total += times;
    }
    const double runs = state.iterations() > 0 ? double(state.iterations()) : 1.0;
    state.counters["main CPU ms"] = total.cpu * 1000.0 / runs;
    state.counters["preempted ms"] = total.runQueue * 1000.0 / runs;
    // The share of the start the main thread spent sleeping or blocked (not preempted).
    state.counters["waiting share"] = total.wall > 0 ? total.Waiting() / total.wall : 0;
    DeletePathRecursively(folder);
}
BENCHMARK(BM_PlayerStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
}
