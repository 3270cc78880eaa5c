#pragma once

// A player run in a child process of its own per run (the engine starts once per process) on a
// data folder, headless at 640 x 1136 (OpenGL ES 2.0 on the machine's driver), measuring:
//
// - the start to the first presented frame, split into the managed runtime with the engine's start
//   (up to the script assemblies' load), the assemblies, the rest of the graphics start, the first
//   level's load and the frames up to the first one presented;
// - from a chosen frame on (an input script may have played the game up to a screen by then), the
//   frame without display pacing (scripts, culling, the cameras, every renderer, presenting, and
//   the driver finishing its work), median of 120 frames after 30 to warm up;
// - the same frame's GL work issued raw in the same process: a frame of the engine's calls through
//   the device's GL table is recorded (with copies of the uniforms, buffer uploads and everything
//   else a pointer argument names) and replayed straight into GL on the engine's GL objects,
//   followed by the same finish; median of 120 replays. The replay has the engine's draws,
//   targets, programs, textures, state changes and clears without the engine: no scripts,
//   culling, sorting or state tracking. The replays and the engine's frames alternate in rounds of
//   10 (each round replays a frame recorded at its start), and each round's first replay is
//   compared with the recorded frame's picture ("replay pixels differing", the most of any round).
//
// Counters in milliseconds; "frame / raw" is the ratio of the two medians. The main thread's CPU
// time of both is given too: the driver draws the pixels on threads of its own.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

struct PlayerFrameFigures
{
    double runtime = 0, device = 0, assemblies = 0, level = 0, firstFrame = 0;
    double frameMedian = 0, rawMedian = 0;
    // The main thread's CPU time in them (the driver's own threads draw the pixels).
    double frameCpuMedian = 0, rawCpuMedian = 0;
    int firstPresentedFrame = 0;
    int firstMeasuredFrame = 0;
    // The recorded frame, and its replay.
    int calls = 0, draws = 0, rawDraws = 0, targets = 0, programs = 0, textures = 0, clears = 0, reads = 0;
    int uniformCalls = 0, stateCalls = 0, addedCalls = 0;
    int vertexArrayBinds = 0, redundantVertexArrayBinds = 0, textureParameterCalls = 0, redundantTextureParameterCalls = 0;
    int attachCalls = 0, statusChecks = 0;
    double uploadedKB = 0, clientArrayKB = 0;
    int differingPixels = 0; // the most of any round
    char problem[400] = {};
};

struct PlayerFrameRun
{
    std::string dataFolder;              // the folder holding mainData
    std::vector<std::string> arguments;  // player arguments beside "-frames 0" (under "-inputScript" the clock follows the frames)
    int measureAfterFrame = 0;           // the warm-up starts after this frame (and after the first presented one)
};

// One child run per iteration of the state (its manual time: the run's frame median). Empty, with
// the state skipped with the reason, when a run fails.
std::vector<PlayerFrameFigures> MeasurePlayerFrames(benchmark::State& state, const PlayerFrameRun& run);
double MedianOfRuns(const std::vector<PlayerFrameFigures>& runs, double PlayerFrameFigures::*field);
// The frame's counters: frame and raw medians, their CPU times and ratio, the recorded frame's
// summary; and the start's steps.
void SetFrameCounters(benchmark::State& state, const std::vector<PlayerFrameFigures>& runs);
void SetStartCounters(benchmark::State& state, const std::vector<PlayerFrameFigures>& runs);
