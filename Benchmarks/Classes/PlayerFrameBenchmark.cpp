/*
 * Runs the player in child processes and compares the time of its engine frames with the time of
 * the same GL calls replayed without the engine. MeasurePlayerFrames starts one child per
 * benchmark iteration; in the child a console hook stamps the steps of the start while
 * TimedController, driven by the application's frame callbacks, records, replays and times. The
 * controller gathers everything in one PlayerFrameFigures, writes it to the output descriptor and
 * ends the process from inside a frame callback. The parent keeps one such struct per successful
 * run, and the two counter functions turn the list into medians and last-run counts. The hook has
 * to be set before the player runs, since the split of the start rests on the lines it sees.
 */
#include "PlayerFrameBenchmark.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "ChildProcessRun.h"
#include "GLES20FrameCapture.h"

#include "Classes/PlayerWiring.h"
#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Platform/PlatformGLLayer.h"
#include "Classes/VezerAppController.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/PlatformApplication.h"
#include "Runtime/Mono/ManagedModules.h"
#include "Common/ThreadTimes.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// When the start's steps ended, from the player's own lines.
double gDeviceBegin = 0, gAssembliesBegin = 0, gAssembliesEnd = 0, gGraphicsReady = 0, gLevelLoaded = 0;

// Matches the unexpanded format string, so the level line is recognised by its literal "%d of %d"
// and the arguments are never read. The lengths passed to strncmp are those of the literals: a
// changed text needs its count changed too. A repeated line overwrites its time, so the latest one
// before the first presented frame counts.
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

// Sorts its own copy, so the caller's samples keep their order. With an even count it takes the
// upper of the two middle values: for 120 samples that is index 60, the 61st smallest.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Gives 0 while there is no surface or layer yet, so early frames simply count as not presented.
int PresentCount()
{
    const VezerRenderingSurface* surface = GetMainSurface();
    return surface != nullptr && surface->layer != nullptr ? surface->layer->GetPresentCount() : 0;
}

// 120 timed frames make 12 whole rounds of 10, and each round also adds 10 timed replays, so both
// medians rest on 120 samples.
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120;
constexpr int kRoundFrames = 10;

// The bound framebuffer's pixels.
std::vector<unsigned char> ReadBoundPixels()
{
    // The viewport decides which rectangle is read, so only that part of the framebuffer enters
    // the comparison. RGBA rows are multiples of 4 bytes, so a pack alignment of 4 adds no padding
    // and width * height * 4 bytes fit exactly.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> pixels(size_t(viewport[2]) * size_t(viewport[3]) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int DifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    // Pictures of different sizes count as wholly different, with the pixel count of the larger
    // one; this also keeps the loop below within both buffers.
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
    TimedController(double start, int output, int measureAfter) : m_Start(start), m_Output(output), m_MeasureAfter(measureAfter) {}

    bool WillRunEngineFrame(int frameNumber) override
    {
        // With the first present in frame 2 and no later start asked for, first is 2 + 30 + 1 =
        // 33, so frames 3 to 32 warm up. Frame 33 is recorded, 34 to 43 are timed, 44 is recorded
        // again, and the 120th timed frame is 164.
        const int first = std::max(m_Figures.firstPresentedFrame, m_MeasureAfter) + kWarmUpFrames + 1;
        m_Figures.firstMeasuredFrame = first;
        // A first presented frame of 0 stands for none yet, and holds back both recording and
        // timing. The period is 11 frames: one recorded, then ten timed.
        m_Recording = m_Figures.firstPresentedFrame != 0 && frameNumber >= first && (frameNumber - first) % (kRoundFrames + 1) == 0;
        m_Timed = m_Figures.firstPresentedFrame != 0 && frameNumber > first && !m_Recording;
        auto* device = dynamic_cast<GfxDeviceGLES20*>(GetGfxDevicePtr());
        // Report does not return, so the device pointer is not null where recording begins below.
        if (device == nullptr && m_Recording)
            Report("the device is not the OpenGL ES 2.0 one");
        // Between recordings the recording only keeps the index uploads.
        if (m_Recording)
            m_Capture.Begin(device->GetGL());
        else if (device != nullptr)
            m_Capture.Watch(device->GetGL());
        // Read after the capture is set up, which keeps that work out of the frame's time.
        m_FrameStart = ThreadTimes::Now();
        return VezerAppController::WillRunEngineFrame(frameNumber);
    }

    void DidRunEngineFrame(int frameNumber) override
    {
        if (m_Recording)
            RecordAndReplay();
        // Waits for the driver to complete the frame's GL work, so that the end time includes it.
        // The time is read before the base class's handler, whose work is therefore not counted.
        glFinish();
        const ThreadTimes end = ThreadTimes::Now();
        const double now = end.wall;
        VezerAppController::DidRunEngineFrame(frameNumber);
        // Runs once, at the first frame after which the layer has counted a present; setting the
        // frame number closes this branch and lets the warm-up begin.
        if (m_Figures.firstPresentedFrame == 0 && PresentCount() > 0)
        {
            m_Figures.firstPresentedFrame = frameNumber;
            m_Figures.runtime = (gDeviceBegin - m_Start) * 1000;
            // The graphics start surrounds the assemblies' load, so its two parts are added. With
            // the device begun at 1.0 s, assemblies from 1.2 to 1.9 and graphics ready at 2.0,
            // this gives 200 + 100 = 300 ms. The five steps together add up to the whole time from
            // m_Start to now.
            m_Figures.device = (gAssembliesBegin - gDeviceBegin + gGraphicsReady - gAssembliesEnd) * 1000;
            m_Figures.assemblies = (gAssembliesEnd - gAssembliesBegin) * 1000;
            m_Figures.level = (gLevelLoaded - gGraphicsReady) * 1000;
            m_Figures.firstFrame = (now - gLevelLoaded) * 1000;
        }
        if (!m_Timed)
            return;
        m_Frames.push_back((now - m_FrameStart.wall) * 1000);
        m_FrameCpu.push_back((end.cpu - m_FrameStart.cpu) * 1000);
        // Samples pile up over the rounds; at the 120th the medians are taken and Report ends the
        // process, so no further frame runs.
        if (int(m_Frames.size()) < kMeasuredFrames)
            return;
        m_Figures.frameMedian = Median(m_Frames);
        m_Figures.frameCpuMedian = Median(m_FrameCpu);
        m_Figures.rawMedian = Median(m_RawFrames);
        m_Figures.rawCpuMedian = Median(m_RawCpu);
        Report("");
    }

private:
    // Ends the child with the figures sent as raw bytes, so the struct must stay free of pointers
    // and owning members. An empty problem means success. A reported problem still exits with 0,
    // because the parent reads it from the struct; exit 1 means the figures were not fully
    // written.
    [[noreturn]] void Report(const char* problem)
    {
        // Copies at most one byte less than the array holds; the last byte keeps its initial zero
        // and ends a cut text.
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
        // Keeps the worst round, so one bad replay is not hidden by later good ones.
        m_Figures.differingPixels = std::max(m_Figures.differingPixels, DifferingPixels(recorded, ReadBoundPixels()));
        // The counts describe the first recorded frame; later rounds find calls set and leave them
        // alone.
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
        // Finishes the comparing replay's work first, so that it is not charged to the first timed
        // replay.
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
        // Comes after the round's eleventh and last replay, before the engine runs its next frame.
        m_Capture.PointArraysBackAtEngineMemory();
    }

    double m_Start;
    int m_Output;
    int m_MeasureAfter;
    ThreadTimes m_FrameStart;
    // Set when a frame starts and read when the same frame ends; at most one of them is true.
    bool m_Recording = false, m_Timed = false;
    GLES20FrameCapture m_Capture;
    // Milliseconds. The wall and CPU lists of a pair grow together, one entry per timed frame or
    // replay.
    std::vector<double> m_Frames, m_FrameCpu, m_RawFrames, m_RawCpu;
    PlayerFrameFigures m_Figures;
};

// The player's process entry in the child.
[[noreturn]] void RunPlayerInChild(const std::string& folder, const PlayerFrameRun& run, int output)
{
    SetHeadlessPlayerEnvironment(folder, "640x1136");
    SetConsolePrintHook(&NoteStartLines);

    const double start = ThreadTimes::Now().wall;
    InitShellRuntimeFlags();
    // Holds pointers into run.arguments, whose strings must stay unchanged while argv is used. Two
    // extra arguments make a count of 5.
    std::vector<const char*> argv = {"VezerPlayer", "-frames", "0"};
    for (const std::string& argument : run.arguments)
        argv.push_back(argument.c_str());
    if (ParseShellCommandLine(int(argv.size()), argv.data()) != 1)
        _exit(1);
    RegisterManagedModules();
    // Under an input script, as in the player: the clock follows the frames.
    WireFrameClockUnderInputScript();
    TimedController controller(start, output, run.measureAfterFrame);
    PlatformApplication::Shared().Run(controller);
    // A measured run ends inside Report; coming back from Run means no figures were sent, so this
    // exit marks a failure.
    _exit(1);
}

} // namespace

std::vector<PlayerFrameFigures> MeasurePlayerFrames(benchmark::State& state, const PlayerFrameRun& run)
{
    if (!IsRegularFile(JoinPath(run.dataFolder, "mainData")))
    {
        state.SkipWithError(("no data in " + run.dataFolder).c_str());
        return {};
    }
    const std::string folder = MakeBundleFolder("vezer_player_benchmark", run.dataFolder);
    std::vector<PlayerFrameFigures> runs;
    for (auto _ : state)
    {
        // Cleared before each run, so nothing an earlier run left there carries over into this
        // one.
        DeletePathRecursively(JoinPath(folder, "xdg"));
        PlayerFrameFigures figures;
        std::string failure;
        if (!RunMeasurementInChild([&](int output) { RunPlayerInChild(folder, run, output); }, figures, failure))
        {
            state.SkipWithError(("the player run in the child process failed: " + failure).c_str());
            break;
        }
        // The child ended properly but found a problem of its own, which is kept apart from a
        // child that failed. Leaving the loop by break still reaches the folder's removal below.
        if (figures.problem[0] != '\0')
        {
            state.SkipWithError((std::string("the recorded frame cannot be replayed: ") + figures.problem).c_str());
            break;
        }
        // The benchmark library takes seconds: a median of 16.5 ms is passed as 0.0165.
        state.SetIterationTime(figures.frameMedian / 1000);
        runs.push_back(figures);
    }
    DeletePathRecursively(folder);
    return runs;
}

// The member pointer picks which double is collected from each run: values of 3, 5 and 4 give 4.
// An empty list gives 0.
double MedianOfRuns(const std::vector<PlayerFrameFigures>& runs, double PlayerFrameFigures::*field)
{
    std::vector<double> values;
    for (const PlayerFrameFigures& run : runs)
        values.push_back(run.*field);
    return Median(values);
}

void SetFrameCounters(benchmark::State& state, const std::vector<PlayerFrameFigures>& runs)
{
    if (runs.empty())
        return;
    state.counters["frame ms"] = MedianOfRuns(runs, &PlayerFrameFigures::frameMedian);
    state.counters["raw GL ms"] = MedianOfRuns(runs, &PlayerFrameFigures::rawMedian);
    state.counters["frame main-thread CPU ms"] = MedianOfRuns(runs, &PlayerFrameFigures::frameCpuMedian);
    state.counters["raw main-thread CPU ms"] = MedianOfRuns(runs, &PlayerFrameFigures::rawCpuMedian);
    // A ratio of two medians, not a median of each run's ratio: 6 ms over 4 ms gives 1.5. The
    // lower bound of 1e-6 avoids a division by zero.
    state.counters["frame / raw"] = MedianOfRuns(runs, &PlayerFrameFigures::frameMedian) / std::max(1e-6, MedianOfRuns(runs, &PlayerFrameFigures::rawMedian));
    // Counts are taken from the last run alone, while the times above are medians over the runs.
    const PlayerFrameFigures& last = runs.back();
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
    state.counters["first measured frame"] = last.firstMeasuredFrame;
}

// Each step has its own median, so the steps shown may come from different runs and need not add
// up to the start of any single one.
void SetStartCounters(benchmark::State& state, const std::vector<PlayerFrameFigures>& runs)
{
    if (runs.empty())
        return;
    state.counters["start: runtime ms"] = MedianOfRuns(runs, &PlayerFrameFigures::runtime);
    state.counters["start: assemblies ms"] = MedianOfRuns(runs, &PlayerFrameFigures::assemblies);
    state.counters["start: device ms"] = MedianOfRuns(runs, &PlayerFrameFigures::device);
    state.counters["start: level ms"] = MedianOfRuns(runs, &PlayerFrameFigures::level);
    state.counters["start: first frame ms"] = MedianOfRuns(runs, &PlayerFrameFigures::firstFrame);
    state.counters["first presented frame"] = runs.back().firstPresentedFrame;
}
