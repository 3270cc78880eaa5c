// The player's start-up.
//
// BM_PlayerExecToFirstPresentedFrame: the player program executed as a player is (a new process
// image on the headless 640 x 1136 screen, the build's game or demo data, "-frames 2": the start's
// surface refill and the first presented frame; VEZER_STARTUP_PLAYER names another build's player
// to compare), from just before the exec to the end of the
// first presented frame, split into phases by the lines the player prints, each taken when it
// arrives through a pipe:
//   loader       exec to main (the dynamic loader binding the program's libraries)
//   runtime      main to the graphics device's creation (shell, managed runtime, engine start)
//   device       the graphics device and the display's context (the GL driver loads)
//   assemblies   the script assemblies
//   graphics     the rest of the graphics start
//   level        the first level's load
//   first frames the level loaded to the first presented frame
// Its anchors, in the same run: this program executed again as a bare GL client that makes the same
// headless context, clears a 640 x 1136 target once and finishes ("bare GL start"); and executed
// again to replay, into the same headless context, every GL call the device made from before its
// creation to the end of the first presented frame, recorded once per benchmark by the same start
// run in a child process ("start GL replay": the driver's work of the start, shader builds,
// uploads and the first frames' draws, with no engine around it; it reads the recording's file
// before its context is made).
// The GL driver keeps what it compiles for a draw in its disk cache and looks there first. The
// player's start is timed with a cache of its own, filled by one untimed start beforehand (a
// start after the first on a device: "game", "demo"), and with the cache off ("demo_cold_cache",
// the very first start, when the driver compiles every shader variant the first frames draw).
//
// BM_PlayerStartToFirstFrame: the start in process (engine start, first level, first frame), in a
// child forked per iteration, with its wall time and its main thread's CPU time; the difference is
// the time the main thread spent waiting.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ChildProcessRun.h"
#include "GLES20StartRecording.h"
#include "Classes/PlayerWiring.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Classes/VezerAppController.h"
#include "Classes/iPhonePlayer.h"
#include "Common/ThreadTimes.h"
#include "Platform/EglContext.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformGLLayer.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/Mono/ManagedModules.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

extern char** environ;

namespace
{
constexpr const char* kAnchorVariable = "VEZER_STARTUP_BENCHMARK_BARE_GL";

// The anchor's child: this program started again with the variable set does its bare GL start
// before the benchmark library's main runs, prints one line and ends.
[[maybe_unused]] const bool gBareGLStart = [] {
    if (std::getenv(kAnchorVariable) == nullptr)
        return false;
    EglContext context;
    bool drawn = context.Create(kGlesApi20, 0, 0) && context.MakeCurrent();
    if (drawn)
    {
        GLuint framebuffer = 0, color = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 640, 1136);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glViewport(0, 0, 640, 1136);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        drawn = glGetError() == GL_NO_ERROR;
    }
    std::printf("%s\n", drawn ? "bare GL frame finished" : "bare GL start failed");
    std::fflush(stdout);
    _exit(drawn ? 0 : 1);
}();

constexpr const char* kReplayVariable = "VEZER_STARTUP_BENCHMARK_REPLAY";

// The second anchor's child: the start's recorded GL calls replayed into the same headless context.
[[maybe_unused]] const bool gStartReplay = [] {
    const char* path = std::getenv(kReplayVariable);
    if (path == nullptr)
        return false;
    EglContext context;
    GLES20StartReplayResult result;
    const bool replayed = context.Create(kGlesApi20, 0, 0) && context.MakeCurrent() && ReplayGLES20StartRecording(path, result);
    if (replayed)
        std::printf("start GL replay finished: %d calls, %d draws, %d unknown names\n", result.calls, result.draws, result.unknownNames);
    else
        std::printf("start GL replay failed: %s\n", result.problem.c_str());
    std::fflush(stdout);
    // After the timed line: the replay's picture against the recorded frame's.
    if (replayed)
    {
        std::vector<unsigned char> recorded;
        if (FILE* file = std::fopen((std::string(path) + ".pixels").c_str(), "rb"))
        {
            unsigned char buffer[1 << 16];
            for (size_t count; (count = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
                recorded.insert(recorded.end(), buffer, buffer + count);
            std::fclose(file);
        }
        long differing = -1;
        if (!recorded.empty() && size_t(result.width) * size_t(result.height) * 4 == recorded.size())
        {
            std::vector<unsigned char> pixels(recorded.size());
            glBindFramebuffer(GL_FRAMEBUFFER, result.surfaceFramebuffer);
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(0, 0, result.width, result.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            differing = 0;
            for (size_t i = 0; i < pixels.size(); i += 4)
                differing += std::memcmp(&pixels[i], &recorded[i], 4) != 0 ? 1 : 0;
        }
        std::printf("replayed picture: %ld pixels differ\n", differing);
        std::fflush(stdout);
    }
    _exit(replayed ? 0 : 1);
}();

// The lines that end the phases, in order; the last one ends the first presented frame.
struct Phase
{
    const char* name;
    const char* line; // the start of the line that ends it
};
constexpr Phase kPhases[] = {
    {"loader ms", "-> registered mono modules"},
    {"runtime ms", "Creating OpenGLES2.0 graphics device"},
    {"device ms", "Begin MonoManager ReloadAssembly"},
    {"assemblies ms", "- Completed reload"},
    {"graphics ms", "-> OpenGL ES"},
    {"level ms", "-> level "},
    {"first frames ms", "-> frame limit reached after 2 frames"},
};
constexpr int kPhaseCount = int(sizeof(kPhases) / sizeof(kPhases[0]));

// Runs the program with the arguments and the extra environment, reading its output lines as they
// come. Answers the milliseconds from just before the exec to the arrival of each line that starts
// with one of the texts (in the given order; -1 for a line not seen), and the whole output.
std::vector<double> ExecAndTimeLines(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& extraEnvironment, const std::vector<const char*>& lines,
                                     std::string& output, int& status)
{
    std::vector<double> arrived(lines.size(), -1.0);
    int channel[2];
    if (pipe(channel) != 0)
        return arrived;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 1);
    posix_spawn_file_actions_adddup2(&actions, channel[1], 2);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    std::vector<std::string> environment(extraEnvironment);
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.push_back(*variable);
    std::vector<char*> envp, argv;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> args(1, program);
    args.insert(args.end(), arguments.begin(), arguments.end());
    for (std::string& argument : args)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const double start = ThreadTimes::Clock(CLOCK_MONOTONIC);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    if (spawned != 0)
    {
        close(channel[0]);
        status = -1;
        return arrived;
    }
    size_t next = 0, lineStart = output.size();
    char buffer[4096];
    // A start that has not ended after a minute is stopped (the run then reports the failure).
    const double deadline = start + 60.0;
    for (;;)
    {
        pollfd readable = {channel[0], POLLIN, 0};
        const double left = deadline - ThreadTimes::Clock(CLOCK_MONOTONIC);
        if (left <= 0.0 || poll(&readable, 1, int(left * 1000.0) + 1) <= 0)
        {
            kill(child, SIGKILL);
            output += "\n(stopped after a minute)\n";
            break;
        }
        const ssize_t count = read(channel[0], buffer, sizeof(buffer));
        if (count <= 0)
            break;
        const double now = ThreadTimes::Clock(CLOCK_MONOTONIC);
        output.append(buffer, size_t(count));
        for (size_t end; (end = output.find('\n', lineStart)) != std::string::npos; lineStart = end + 1)
        {
            for (size_t k = next; k < lines.size(); ++k)
                if (output.compare(lineStart, std::strlen(lines[k]), lines[k]) == 0)
                {
                    arrived[k] = (now - start) * 1000.0;
                    next = k + 1;
                    break;
                }
        }
    }
    close(channel[0]);
    waitpid(child, &status, 0);
    return arrived;
}

// How a start that did not reach its first presented frame ended: its status, the first awaited
// line that never came and the end of its output, where the reason is.
std::string DescribeEnd(int status, const std::vector<const char*>& lines, const std::vector<double>& arrived, const std::string& output)
{
    std::string text = WIFEXITED(status)     ? "exit status " + std::to_string(WEXITSTATUS(status))
                       : WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                             : "status " + std::to_string(status);
    for (size_t k = 0; k < arrived.size(); ++k)
        if (arrived[k] < 0.0)
        {
            text += ", no line \"" + std::string(lines[k]) + "\"";
            break;
        }
    constexpr size_t kTail = 2000;
    return text + "; its output ends: " + (output.size() > kTail ? output.substr(output.size() - kTail) : output);
}

template<class Bytes>
bool WriteBytes(const std::string& path, const Bytes& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
    return std::fclose(file) == 0 && written;
}

// What the recording child reports.
struct StartRecordingFigures
{
    int calls = 0, draws = 0, clears = 0, shadersCompiled = 0, programsLinked = 0, textureUploads = 0, framebufferBindsNoted = 0;
    int drawCombinations = 0, programsDrawn = 0;
    double uploadedKB = 0, clientArrayKB = 0;
    uint32_t width = 0, height = 0;
    char problem[512] = {};
};

// The player's application controller in the recording child: at the end of the first presented
// frame the recording ends and is saved.
class RecordingController : public VezerAppController
{
public:
    RecordingController(GLES20StartRecording& recording, std::string path, int output)
        : m_Recording(recording), m_Path(std::move(path)), m_Output(output)
    {
    }
    void DidRunEngineFrame(int frameNumber) override
    {
        VezerAppController::DidRunEngineFrame(frameNumber);
        const VezerRenderingSurface* surface = GetMainSurface();
        if (surface == nullptr || surface->layer == nullptr || surface->layer->GetPresentCount() == 0)
            return;
        m_Recording.End();
        // What the frame showed, for the replay to compare its own picture with.
        std::vector<unsigned char> pixels(size_t(surface->targetW) * surface->targetH * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, GLsizei(surface->targetW), GLsizei(surface->targetH), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        const bool pixelsWritten = WriteBytes(m_Path + ".pixels", pixels) && WriteBytes(m_Path + ".states", m_Recording.GetDrawCombinationList() + "\n" + m_Recording.GetProgramsNotDrawn());
        m_Recording.SetSurface(surface->targetW, surface->targetH, surface->colorFormat, surface->depthRB != 0 ? surface->depthFormat : 0);
        StartRecordingFigures figures;
        const GLES20StartRecording::Summary& summary = m_Recording.GetSummary();
        figures.calls = summary.calls;
        figures.draws = summary.draws;
        figures.clears = summary.clears;
        figures.shadersCompiled = summary.shadersCompiled;
        figures.programsLinked = summary.programsLinked;
        figures.textureUploads = summary.textureUploads;
        figures.framebufferBindsNoted = summary.framebufferBindsNoted;
        figures.drawCombinations = m_Recording.GetDrawCombinations();
        figures.programsDrawn = m_Recording.GetProgramsDrawn();
        figures.uploadedKB = double(summary.uploadedBytes) / 1024;
        figures.clientArrayKB = double(summary.clientArrayBytes) / 1024;
        figures.width = surface->targetW;
        figures.height = surface->targetH;
        std::string problem = m_Recording.GetProblem();
        if (problem.empty() && (!pixelsWritten || !m_Recording.Save(m_Path)))
            problem = "the recording could not be written to " + m_Path;
        std::strncpy(figures.problem, problem.c_str(), sizeof(figures.problem) - 1);
        const bool written = write(m_Output, &figures, sizeof(figures)) == ssize_t(sizeof(figures));
        // No shut-down: the process ends with the recording.
        _exit(written ? 0 : 1);
    }

private:
    GLES20StartRecording& m_Recording;
    std::string m_Path;
    int m_Output;
};

// The child: the player's start on the folder's bundle, its GL table recorded from before the
// device is made to the end of the first presented frame.
[[noreturn]] void RecordStartInChild(const std::string& folder, const std::string& path, int output)
{
    SetHeadlessPlayerEnvironment(folder, "640x1136");
    // The driver's disk cache of the timed starts is left as they filled it.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    InitShellRuntimeFlags();
    const char* argv[] = {"VezerPlayer", "-frames", "0"};
    if (ParseShellCommandLine(3, argv) != 1)
        _exit(1);
    RegisterManagedModules();
    WireFrameClockUnderInputScript();
    GLES20StartRecording recording;
    recording.Begin(GetGLES20EntryPoints());
    RecordingController controller(recording, path, output);
    PlatformApplication::Shared().Run(controller);
    _exit(1);
}

enum class ShaderCache
{
    kWarm, // the benchmark's own, filled before the timed starts
    kOff,
};

// The data folder is the build's, under the build folder: "Data" (the player's default, the game)
// or "Demo/Data" (the demo).
void BM_PlayerExecToFirstPresentedFrame(benchmark::State& state, const char* dataFolder, ShaderCache shaderCache)
{
    const std::string data = JoinPath(VEZER_BUILD_DIR, dataFolder);
    // Another build's player to compare with, or this build's.
    const char* otherPlayer = std::getenv("VEZER_STARTUP_PLAYER");
    const std::string player = otherPlayer != nullptr && *otherPlayer != '\0' ? std::string(otherPlayer) : JoinPath(VEZER_BUILD_DIR, "VezerPlayer");
    if (!IsRegularFile(JoinPath(data, "mainData")) || !IsRegularFile(player))
    {
        state.SkipWithError("the build's player or its data is missing");
        return;
    }
    char self[4096] = {};
    const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof(self) - 1);
    const std::string folder = MakeBundleFolder("vezer_exec_startup_benchmark", data);
    std::vector<std::string> environment = {"XDG_DATA_HOME=" + JoinPath(folder, "xdg"), "VEZER_HEADLESS=1",
                                            "VEZER_BUNDLE_PATH=" + JoinPath(folder, "bundle"), "DISPLAY="};
    if (shaderCache == ShaderCache::kOff)
        environment.push_back("MESA_SHADER_CACHE_DISABLE=true");
    else
        environment.insert(environment.end(), {"MESA_SHADER_CACHE_DISABLE=false", "MESA_SHADER_CACHE_DIR=" + JoinPath(folder, "shader-cache")});
    std::vector<const char*> lines;
    for (const Phase& phase : kPhases)
        lines.push_back(phase.line);
    lines.push_back("-> 2 engine frames run, 1 presented");
    if (shaderCache == ShaderCache::kWarm)
    {
        std::string output;
        int status = 0;
        ExecAndTimeLines(player, {"-frames", "2"}, environment, {}, output, status);
    }
    // The start's GL calls, recorded once by this build's start (a player named from outside is
    // another build, whose calls may differ: its replay is of this build's).
    const std::string recordingFolder = MakeBundleFolder("vezer_exec_startup_recording", data);
    const std::string recordingPath = JoinPath(folder, "start.gltrace");
    StartRecordingFigures recorded;
    std::string failure;
    if (!RunMeasurementInChild([&](int output) { RecordStartInChild(recordingFolder, recordingPath, output); }, recorded, failure) ||
        recorded.problem[0] != '\0')
    {
        DeletePathRecursively(recordingFolder);
        DeletePathRecursively(folder);
        state.SkipWithError(("the start's GL calls could not be recorded: " + failure + recorded.problem).c_str());
        return;
    }
    DeletePathRecursively(recordingFolder);
    std::vector<std::string> replayEnvironment = environment;
    replayEnvironment.push_back(std::string(kReplayVariable) + "=" + recordingPath);

    std::vector<double> phaseTotals(kPhaseCount, 0.0);
    double anchorTotal = 0.0, replayTotal = 0.0, firstFrameTotal = 0.0;
    std::string replayLine;
    for (auto _ : state)
    {
        std::string output;
        int status = 0;
        const std::vector<double> arrived = ExecAndTimeLines(player, {"-frames", "2"}, environment, lines, output, status);
        bool complete = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        for (double at : arrived)
            complete = complete && at >= 0.0;
        if (!complete)
        {
            state.SkipWithError(("the player's start did not reach its first presented frame: " + DescribeEnd(status, lines, arrived, output)).c_str());
            break;
        }
        std::string anchorOutput;
        int anchorStatus = 0;
        const std::vector<double> anchor = ExecAndTimeLines(selfLength > 0 ? std::string(self, size_t(selfLength)) : std::string(), {},
                                                            {std::string(kAnchorVariable) + "=1", "DISPLAY="},
                                                            {"bare GL frame finished"}, anchorOutput, anchorStatus);
        if (anchor[0] < 0.0)
        {
            state.SkipWithError(("the bare GL start failed: " + anchorOutput).c_str());
            break;
        }
        std::string replayOutput;
        int replayStatus = 0;
        const std::vector<double> replay = ExecAndTimeLines(selfLength > 0 ? std::string(self, size_t(selfLength)) : std::string(), {},
                                                            replayEnvironment, {"start GL replay finished"}, replayOutput, replayStatus);
        if (replay[0] < 0.0)
        {
            state.SkipWithError(("the start's GL replay failed: " + replayOutput.substr(0, 2000)).c_str());
            break;
        }
        replayLine = replayOutput;
        double previous = 0.0;
        for (int k = 0; k < kPhaseCount; ++k)
        {
            phaseTotals[size_t(k)] += arrived[size_t(k)] - previous;
            previous = arrived[size_t(k)];
        }
        firstFrameTotal += arrived[size_t(kPhaseCount - 1)];
        anchorTotal += anchor[0];
        replayTotal += replay[0];
        state.SetIterationTime(arrived[size_t(kPhaseCount - 1)] / 1000.0);
    }
    const double runs = state.iterations() > 0 ? double(state.iterations()) : 1.0;
    for (int k = 0; k < kPhaseCount; ++k)
        state.counters[kPhases[k].name] = phaseTotals[size_t(k)] / runs;
    state.counters["bare GL start ms"] = anchorTotal / runs;
    state.counters["first frame / bare GL"] = anchorTotal > 0.0 ? firstFrameTotal / anchorTotal : 0.0;
    state.counters["start GL replay ms"] = replayTotal / runs;
    state.counters["first frame / start GL replay"] = replayTotal > 0.0 ? firstFrameTotal / replayTotal : 0.0;
    state.counters["recorded GL calls"] = recorded.calls;
    state.counters["recorded draws"] = recorded.draws;
    state.counters["recorded clears"] = recorded.clears;
    state.counters["shaders compiled"] = recorded.shadersCompiled;
    state.counters["programs linked"] = recorded.programsLinked;
    state.counters["texture uploads"] = recorded.textureUploads;
    state.counters["uploaded KB"] = recorded.uploadedKB;
    state.counters["client array KB"] = recorded.clientArrayKB;
    state.counters["surface binds noted"] = recorded.framebufferBindsNoted;
    state.counters["draw state combinations"] = recorded.drawCombinations;
    state.counters["programs drawn"] = recorded.programsDrawn;
    const size_t differ = replayLine.find("replayed picture: ");
    state.counters["replay pixels differing"] = differ != std::string::npos ? std::atof(replayLine.c_str() + differ + 18) : -1;
    // The recording, its picture and its draw-state combinations, kept for a reader who names a
    // folder for them (to profile the replay alone: this program with the replay's variable set).
    if (const char* keep = std::getenv("VEZER_STARTUP_RECORDING_COPY"))
        for (const char* suffix : {"", ".pixels", ".states"})
        {
            std::vector<char> bytes;
            if (FILE* file = std::fopen((recordingPath + suffix).c_str(), "rb"))
            {
                char buffer[1 << 16];
                for (size_t count; (count = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
                    bytes.insert(bytes.end(), buffer, buffer + count);
                std::fclose(file);
            }
            WriteBytes(JoinPath(keep, std::string(dataFolder == std::string("Data") ? "game" : "demo") + "-start.gltrace" + suffix), bytes);
        }
    state.counters["recorded width"] = recorded.width;
    state.counters["recorded height"] = recorded.height;
    const size_t unknown = replayLine.find(" draws, ");
    state.counters["replay unknown names"] = unknown != std::string::npos ? std::atoi(replayLine.c_str() + unknown + 8) : -1;
    DeletePathRecursively(folder);
}
BENCHMARK_CAPTURE(BM_PlayerExecToFirstPresentedFrame, game, "Data", ShaderCache::kWarm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_PlayerExecToFirstPresentedFrame, demo, "Demo/Data", ShaderCache::kWarm)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_PlayerExecToFirstPresentedFrame, demo_cold_cache, "Demo/Data", ShaderCache::kOff)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

[[noreturn]] void StartInChild(const std::string& folder, int output)
{
    SetHeadlessPlayerEnvironment(folder, "64x96");
    const char* argv[] = {"VezerPlayer", "-frames", "0"};
    ParseShellCommandLine(3, argv);
    const ThreadTimes start = ThreadTimes::Now();
    const bool started = StartEngineApplication(JoinPath(folder, "bundle").c_str());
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
    const std::string folder = MakeBundleFolder("vezer_startup_benchmark", data);
    ThreadTimes total;
    for (auto _ : state)
    {
        ThreadTimes times;
        std::string failure;
        if (!RunMeasurementInChild([&](int output) { StartInChild(folder, output); }, times, failure))
        {
            state.SkipWithError(("the start in the child process failed: " + failure).c_str());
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
