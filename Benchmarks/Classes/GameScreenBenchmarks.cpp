// The game's screens on the phone's 640 x 1136 screen, headless (OpenGL ES 2.0 on the machine's
// driver), each in a child process of its own per run (PlayerFrameBenchmark.h): a frame without
// display pacing against the same frame's GL work replayed raw. The goal is 60 frames a second
// (16.7 ms) each.
//
// - The main menu at rest (measured from frame 150 on, as the game's tests see it at rest).
#include "PlayerFrameBenchmark.h"

#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
constexpr double kGoalFrameMs = 1000.0 / 60.0;

void SetGoalCounters(benchmark::State& state, const std::vector<PlayerFrameFigures>& runs)
{
    if (runs.empty())
        return;
    const double frame = MedianOfRuns(runs, &PlayerFrameFigures::frameMedian);
    state.counters["frames a second"] = frame > 0 ? 1000.0 / frame : 0;
    state.counters["goal 60 met"] = frame <= kGoalFrameMs ? 1 : 0;
}

void BM_GameMainMenuFrame(benchmark::State& state)
{
    PlayerFrameRun run;
    run.dataFolder = JoinPath(VEZER_BUILD_DIR, "Data");
    run.measureAfterFrame = 150;
    const std::vector<PlayerFrameFigures> runs = MeasurePlayerFrames(state, run);
    SetFrameCounters(state, runs);
    SetGoalCounters(state, runs);
}
BENCHMARK(BM_GameMainMenuFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace
