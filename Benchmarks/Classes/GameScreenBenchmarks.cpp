// The game's screens on the phone's 640 x 1136 screen, headless (OpenGL ES 2.0 on the machine's
// driver), each in a child process of its own per run (PlayerFrameBenchmark.h): a frame without
// display pacing against the same frame's GL work replayed raw. The goal is 60 frames a second
// (16.7 ms) each. The child plays the play-through's script (Tests/Classes/data/PlayThrough.input)
// up to the screen and no further, so its clock follows the frames and the screen stays as the
// script leaves it; it is measured from the frame the game's tests see it at rest.
//
// - The main menu at rest (no touch).
// - The encounter screen with the wolf added to the fight, before "Fight" is tapped.
#include "PlayerFrameBenchmark.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cstdio>
#include <sstream>
#include <unistd.h>

namespace
{
const char kPlayThroughScript[] = VEZER_SOURCE_DIR "/Tests/Classes/data/PlayThrough.input";
// The play-through's view in points, and the phone's screen in points (640 x 1136 at scale 2).
constexpr double kScriptWidth = 180, kScriptHeight = 320, kPhoneWidth = 320, kPhoneHeight = 568;

// The play-through's script up to the frame, its touches moved from its view onto the phone's
// screen, written to a file of its own; empty when the script cannot be read.
std::string ScriptUpTo(int lastFrame)
{
    std::string text;
    if (!ReadTextFile(text, kPlayThroughScript))
        return std::string();
    std::istringstream lines(text);
    std::ostringstream out;
    out << "view " << kPhoneWidth << " " << kPhoneHeight << "\n";
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string word, phase;
        int frame = 0, finger = 0;
        double x = 0, y = 0;
        if (!(words >> word) || word != "frame" || !(words >> frame) || frame > lastFrame)
            continue;
        std::string kind;
        words >> kind;
        if (kind != "touch" || !(words >> finger >> phase >> x >> y))
        {
            out << line << "\n";
            continue;
        }
        std::string rest;
        std::getline(words, rest);
        out << "frame " << frame << " touch " << finger << " " << phase << " " << x * kPhoneWidth / kScriptWidth << " "
            << y * kPhoneHeight / kScriptHeight << rest << "\n";
    }
    const std::string path = "/tmp/vezer_game_benchmark_" + std::to_string(getpid()) + ".input";
    const std::string written = out.str();
    return WriteBytesToFile(written.data(), written.size(), path) ? path : std::string();
}

constexpr double kGoalFrameMs = 1000.0 / 60.0;

void SetGoalCounters(benchmark::State& state, const std::vector<PlayerFrameFigures>& runs)
{
    if (runs.empty())
        return;
    const double frame = MedianOfRuns(runs, &PlayerFrameFigures::frameMedian);
    state.counters["frames a second"] = frame > 0 ? 1000.0 / frame : 0;
    state.counters["goal 60 met"] = frame <= kGoalFrameMs ? 1 : 0;
}

// The game played by the script's touches up to the last frame, measured from the rest frame on.
void MeasureGameScreen(benchmark::State& state, int lastScriptFrame, int restFrame)
{
    const std::string script = ScriptUpTo(lastScriptFrame);
    if (script.empty())
    {
        state.SkipWithError("the play-through's script cannot be read");
        return;
    }
    PlayerFrameRun run;
    run.dataFolder = JoinPath(VEZER_BUILD_DIR, "Data");
    run.arguments = {"-inputScript", script};
    run.measureAfterFrame = restFrame;
    const std::vector<PlayerFrameFigures> runs = MeasurePlayerFrames(state, run);
    unlink(script.c_str());
    SetFrameCounters(state, runs);
    SetGoalCounters(state, runs);
}

// The menu rests from frame 230; its key frame is frame 260.
void BM_GameMainMenuFrame(benchmark::State& state)
{
    MeasureGameScreen(state, 0, 260);
}
BENCHMARK(BM_GameMainMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The script's "Add" puts the wolf into the fight; the encounter rests from frame 1590 (its key
// frame), and the script's next touch ("Fight") comes later.
void BM_GameEncounterFrame(benchmark::State& state)
{
    MeasureGameScreen(state, 1590, 1590);
}
BENCHMARK(BM_GameEncounterFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace
