// The demo level on the headless 640 x 1136 screen (OpenGL ES 2.0 on the machine's driver), in a
// child process of its own per run (PlayerFrameBenchmark.h): the start to the first presented
// frame in its steps, and the demo's frame (scripts, culling, both cameras, the sky, every
// renderer, presenting, the driver finishing its work) against the same frame's GL work replayed
// raw, with its shadow maps, render texture and the image filter's temporary.
#include "PlayerFrameBenchmark.h"

#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
void BM_DemoSceneStartAndFrame(benchmark::State& state)
{
    PlayerFrameRun run;
    run.dataFolder = JoinPath(VEZER_BUILD_DIR, "Demo/Data");
    const std::vector<PlayerFrameFigures> runs = MeasurePlayerFrames(state, run);
    SetFrameCounters(state, runs);
    SetStartCounters(state, runs);
}
BENCHMARK(BM_DemoSceneStartAndFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace
