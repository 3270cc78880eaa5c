// The demo level on the headless 640 x 1136 screen (OpenGL ES 2.0 on the machine's driver), in a
// child process of its own per run (the engine starts once per process):
//
// - the start to the first presented frame, split into the managed runtime with the engine's start
//   (up to the script assemblies' load), the assemblies, the rest of the graphics start, the first
//   level's load and the frames up to the first one presented;
// - the demo's frame without display pacing (scripts, culling, both cameras, the sky, every
//   renderer, presenting, and the driver finishing its work), median of 120 frames after 30 to
//   warm up;
// - the same frame's GL work issued raw in the same process: a frame of the engine's calls through
//   the device's GL table is recorded (with copies of the uniforms, buffer uploads and everything
//   else a pointer argument names) and replayed straight into GL on the engine's GL objects,
//   followed by the same finish; median of 120 replays. The replay has the engine's draws,
//   targets (shadow maps, render texture, the image filter's temporary, the screen), programs,
//   textures, state changes and clears without the engine: no scripts, culling, sorting or state
//   tracking. The replays and the engine's frames alternate in rounds of 10 (each round replays a
//   frame recorded at its start), and each round's first replay is compared with the recorded
//   frame's picture ("replay pixels differing", the most of any round).
//
// Counters in milliseconds; "frame / raw" is the ratio of the two medians. The main thread's CPU
// time of both is given too: the driver draws the pixels on threads of its own.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "GLES20FrameCapture.h"

#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Platform/PlatformGLLayer.h"
#include "Classes/VezerAppController.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/Mono/ManagedModules.h"
#include "Common/ThreadTimes.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
struct DemoFigures
{
    double runtime = 0, device = 0, assemblies = 0, level = 0, firstFrame = 0;
    double frameMedian = 0, rawMedian = 0;
    // The main thread's CPU time in them (the driver's own threads draw the pixels).
    double frameCpuMedian = 0, rawCpuMedian = 0;
    int firstPresentedFrame = 0;
    // The recorded frame, and its replay.
    int calls = 0, draws = 0, rawDraws = 0, targets = 0, programs = 0, textures = 0, clears = 0, reads = 0;
    int uniformCalls = 0, stateCalls = 0, addedCalls = 0;
    int vertexArrayBinds = 0, redundantVertexArrayBinds = 0, textureParameterCalls = 0, redundantTextureParameterCalls = 0;
    int attachCalls = 0, statusChecks = 0;
    double uploadedKB = 0, clientArrayKB = 0;
    int differingPixels = 0; // the most of any round
    char problem[400] = {};
};

// When the start's steps ended, from the player's own lines.
double gDeviceBegin = 0, gAssembliesBegin = 0, gAssembliesEnd = 0, gGraphicsReady = 0, gLevelLoaded = 0;

void NoteStartLines(int, const char* format, va_list)
{
    const double now = ThreadTimes::Now().wall;
    if (std::strncmp(format, "Creating OpenGLES2.0 graphics device", 36) == 0)
        gDeviceBegin = now;
    else if (std::strncmp(format, "Begin MonoManager ReloadAssembly", 32) == 0)
        gAssembliesBegin = now;
    else if (std::strncmp(format, "- Completed reload", 18) == 0)
        gAssembliesEnd = now;
    else if (std::strncmp(format, "-> OpenGL ES", 12) == 0)
        gGraphicsReady = now;
    else if (std::strncmp(format, "-> level %d of %d loaded", 24) == 0)
        gLevelLoaded = now;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int PresentCount()
{
    const VezerRenderingSurface* surface = GetMainSurface();
    return surface != nullptr && surface->layer != nullptr ? surface->layer->GetPresentCount() : 0;
}

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120;
constexpr int kRoundFrames = 10;

// The bound framebuffer's pixels.
std::vector<unsigned char> ReadBoundPixels()
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> pixels(size_t(viewport[2]) * size_t(viewport[3]) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int DifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    if (a.size() != b.size())
        return int(std::max(a.size(), b.size()) / 4);
    int differing = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        differing += std::memcmp(&a[i], &b[i], 4) != 0 ? 1 : 0;
    return differing;
}

// The player's own application controller, timing each engine frame from its start to the
// driver's end of it. After the warm-up it measures in rounds, so that the engine's frames and
// the raw frames see the same load on a shared machine: a frame recorded (not timed), its replay
// timed kRoundFrames times, then kRoundFrames engine frames timed. Each replay follows its
// recorded frame directly, so GL is in the state the engine knows when its next frame starts.
class TimedController : public VezerAppController
{
public:
    TimedController(double start, int output) : m_Start(start), m_Output(output) {}

    bool WillRunEngineFrame(int frameNumber) override
    {
        const int first = m_Figures.firstPresentedFrame + kWarmUpFrames + 1;
        m_Recording = m_Figures.firstPresentedFrame != 0 && frameNumber >= first && (frameNumber - first) % (kRoundFrames + 1) == 0;
        m_Timed = m_Figures.firstPresentedFrame != 0 && frameNumber > first && !m_Recording;
        auto* device = dynamic_cast<GfxDeviceGLES20*>(GetGfxDevicePtr());
        if (device == nullptr && m_Recording)
            Report("the device is not the OpenGL ES 2.0 one");
        // Between recordings the recording only keeps the index uploads.
        if (m_Recording)
            m_Capture.Begin(device->GetGL());
        else if (device != nullptr)
            m_Capture.Watch(device->GetGL());
        m_FrameStart = ThreadTimes::Now();
        return VezerAppController::WillRunEngineFrame(frameNumber);
    }

    void DidRunEngineFrame(int frameNumber) override
    {
        if (m_Recording)
            RecordAndReplay();
        glFinish();
        const ThreadTimes end = ThreadTimes::Now();
        const double now = end.wall;
        VezerAppController::DidRunEngineFrame(frameNumber);
        if (m_Figures.firstPresentedFrame == 0 && PresentCount() > 0)
        {
            m_Figures.firstPresentedFrame = frameNumber;
            m_Figures.runtime = (gDeviceBegin - m_Start) * 1000;
            m_Figures.device = (gAssembliesBegin - gDeviceBegin + gGraphicsReady - gAssembliesEnd) * 1000;
            m_Figures.assemblies = (gAssembliesEnd - gAssembliesBegin) * 1000;
            m_Figures.level = (gLevelLoaded - gGraphicsReady) * 1000;
            m_Figures.firstFrame = (now - gLevelLoaded) * 1000;
        }
        if (!m_Timed)
            return;
        m_Frames.push_back((now - m_FrameStart.wall) * 1000);
        m_FrameCpu.push_back((end.cpu - m_FrameStart.cpu) * 1000);
        if (int(m_Frames.size()) < kMeasuredFrames)
            return;
        m_Figures.frameMedian = Median(m_Frames);
        m_Figures.frameCpuMedian = Median(m_FrameCpu);
        m_Figures.rawMedian = Median(m_RawFrames);
        m_Figures.rawCpuMedian = Median(m_RawCpu);
        Report("");
    }

private:
    [[noreturn]] void Report(const char* problem)
    {
        std::strncpy(m_Figures.problem, problem, sizeof(m_Figures.problem) - 1);
        const bool written = write(m_Output, &m_Figures, sizeof(m_Figures)) == ssize_t(sizeof(m_Figures));
        // No shut-down: the process ends with the measurement.
        _exit(written ? 0 : 1);
    }

    void RecordAndReplay()
    {
        m_Capture.End();
        if (!m_Capture.GetProblem().empty())
            Report(m_Capture.GetProblem().c_str());
        // The first replay starts from the GL state the recorded frame started from (the engine
        // left unchanged what it did not set again), so it draws the same picture.
        const std::vector<unsigned char> recorded = ReadBoundPixels();
        const int draws = m_Capture.Replay();
        m_Figures.differingPixels = std::max(m_Figures.differingPixels, DifferingPixels(recorded, ReadBoundPixels()));
        if (m_Figures.calls == 0)
        {
            const GLES20FrameCapture::Summary& summary = m_Capture.GetSummary();
            m_Figures.rawDraws = draws;
            m_Figures.calls = summary.calls;
            m_Figures.draws = summary.draws;
            m_Figures.targets = int(summary.framebuffers.size());
            m_Figures.programs = int(summary.programs.size());
            m_Figures.textures = int(summary.textures.size());
            m_Figures.clears = summary.clears;
            m_Figures.reads = summary.reads;
            m_Figures.uniformCalls = summary.uniformCalls;
            m_Figures.stateCalls = summary.stateCalls;
            m_Figures.addedCalls = summary.addedCalls;
            m_Figures.vertexArrayBinds = summary.vertexArrayBinds;
            m_Figures.redundantVertexArrayBinds = summary.redundantVertexArrayBinds;
            m_Figures.textureParameterCalls = summary.textureParameterCalls;
            m_Figures.redundantTextureParameterCalls = summary.redundantTextureParameterCalls;
            m_Figures.attachCalls = summary.attachCalls;
            m_Figures.statusChecks = summary.statusChecks;
            m_Figures.uploadedKB = double(summary.uploadedBytes) / 1024;
            m_Figures.clientArrayKB = double(summary.clientArrayBytes) / 1024;
        }
        glFinish();
        for (int frame = 0; frame < kRoundFrames; ++frame)
        {
            const ThreadTimes before = ThreadTimes::Now();
            m_Capture.Replay();
            glFinish();
            const ThreadTimes after = ThreadTimes::Now();
            m_RawFrames.push_back((after.wall - before.wall) * 1000);
            m_RawCpu.push_back((after.cpu - before.cpu) * 1000);
        }
        m_Capture.PointArraysBackAtEngineMemory();
    }

    double m_Start;
    int m_Output;
    ThreadTimes m_FrameStart;
    bool m_Recording = false, m_Timed = false;
    GLES20FrameCapture m_Capture;
    std::vector<double> m_Frames, m_FrameCpu, m_RawFrames, m_RawCpu;
    DemoFigures m_Figures;
};

// The player's process entry in the child, on the build's demo data.
[[noreturn]] void RunDemoInChild(const std::string& folder, int output)
{
    setenv("XDG_DATA_HOME", JoinPath(folder, "xdg").c_str(), 1);
    setenv("VEZER_BUNDLE_PATH", JoinPath(folder, "bundle").c_str(), 1);
    setenv("VEZER_HEADLESS", "1", 1);
    setenv("VEZER_SCREEN_SIZE", "640x1136", 1);
    setenv("VEZER_SCREEN_SCALE", "2", 1);
    unsetenv("DISPLAY");
    unsetenv("VEZER_PREFS_PATH");
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    close(quiet);
    SetConsolePrintHook(&NoteStartLines);

    const double start = ThreadTimes::Now().wall;
    InitShellRuntimeFlags();
    const char* argv[] = {"VezerPlayer", "-frames", "0"};
    if (ParseShellCommandLine(3, argv) != 1)
        _exit(1);
    RegisterManagedModules();
    TimedController controller(start, output);
    PlatformApplication::Shared().Run(controller);
    _exit(1);
}

void BM_DemoSceneStartAndFrame(benchmark::State& state)
{
    const std::string data = JoinPath(VEZER_BUILD_DIR, "Demo/Data");
    if (!IsRegularFile(JoinPath(data, "mainData")))
    {
        state.SkipWithError("the build's demo data is missing");
        return;
    }
    const std::string folder = "/tmp/vezer_demo_benchmark_" + std::to_string(getpid());
    DeletePathRecursively(folder);
    MakeDirectories(JoinPath(folder, "bundle"));
    symlink(data.c_str(), JoinPath(folder, "bundle/Data").c_str());

    std::vector<DemoFigures> runs;
    for (auto _ : state)
    {
        DeletePathRecursively(JoinPath(folder, "xdg"));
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
            RunDemoInChild(folder, channel[1]);
        }
        close(channel[1]);
        DemoFigures figures;
        const bool read = ::read(channel[0], &figures, sizeof(figures)) == ssize_t(sizeof(figures));
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the demo run in the child process failed");
            break;
        }
        if (figures.problem[0] != '\0')
        {
            state.SkipWithError((std::string("the recorded frame cannot be replayed: ") + figures.problem).c_str());
            break;
        }
        state.SetIterationTime(figures.frameMedian / 1000);
        runs.push_back(figures);
    }
    DeletePathRecursively(folder);
    if (runs.empty())
        return;
    auto median = [&](double DemoFigures::*field) {
        std::vector<double> values;
        for (const DemoFigures& run : runs)
            values.push_back(run.*field);
        return Median(values);
    };
    state.counters["frame ms"] = median(&DemoFigures::frameMedian);
    state.counters["raw GL ms"] = median(&DemoFigures::rawMedian);
    state.counters["frame main-thread CPU ms"] = median(&DemoFigures::frameCpuMedian);
    state.counters["raw main-thread CPU ms"] = median(&DemoFigures::rawCpuMedian);
    state.counters["frame / raw"] = median(&DemoFigures::frameMedian) / std::max(1e-6, median(&DemoFigures::rawMedian));
    const DemoFigures& last = runs.back();
    state.counters["draws"] = last.draws;
    state.counters["raw draws"] = last.rawDraws;
    state.counters["GL calls"] = last.calls;
    state.counters["targets"] = last.targets;
    state.counters["programs"] = last.programs;
    state.counters["textures"] = last.textures;
    state.counters["clears"] = last.clears;
    state.counters["reads"] = last.reads;
    state.counters["uniform calls"] = last.uniformCalls;
    state.counters["other state calls"] = last.stateCalls;
    state.counters["replay's added calls"] = last.addedCalls;
    state.counters["VAO binds"] = last.vertexArrayBinds;
    state.counters["redundant VAO binds"] = last.redundantVertexArrayBinds;
    state.counters["glTexParameteri"] = last.textureParameterCalls;
    state.counters["redundant glTexParameteri"] = last.redundantTextureParameterCalls;
    state.counters["attachments set"] = last.attachCalls;
    state.counters["completeness checks"] = last.statusChecks;
    state.counters["uploaded KB"] = last.uploadedKB;
    state.counters["client array KB"] = last.clientArrayKB;
    state.counters["replay pixels differing"] = last.differingPixels;
    state.counters["start: runtime ms"] = median(&DemoFigures::runtime);
    state.counters["start: assemblies ms"] = median(&DemoFigures::assemblies);
    state.counters["start: device ms"] = median(&DemoFigures::device);
    state.counters["start: level ms"] = median(&DemoFigures::level);
    state.counters["start: first frame ms"] = median(&DemoFigures::firstFrame);
    state.counters["first presented frame"] = last.firstPresentedFrame;
}
BENCHMARK(BM_DemoSceneStartAndFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace
