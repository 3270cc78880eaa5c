// 100 evaluations of one frame of a controller on the T-posed humanoid: a base layer blending two
// dense muscle clips half and half, an override layer of a third clip at weight 0.5, the root
// motion, retargeting onto the human skeleton and the human skeleton written into the avatar's.
// The anchor in the same run: the same poses by plain loops, the dense samples lerped by the
// weights, each body and finger bone's muscles turned into its rotation, the limb twists shared,
// the chain multiplied.
#include <benchmark/benchmark.h>

#include "Benchmarks/Runtime/Animation/Core/HeroBenchmark.h"

namespace
{
using namespace HeroBenchmark;

void BM_HeroControllerEvaluation(benchmark::State& state)
{
    HeroRig rig;
    for (auto _ : state)
    {
        for (uint32_t m = 0; m < 2; ++m)
            rig.records->controllerMemory->m_StateMachineMemory[m]->State(0).m_PreviousTime = 0; // each batch plays the same frames
        for (int i = 0; i < kEvaluations; ++i)
        {
            rig.Evaluate();
            benchmark::DoNotOptimize(rig.records->output->m_SkeletonPose->m_X.Get());
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEvaluations);
}
BENCHMARK(BM_HeroControllerEvaluation)->Unit(benchmark::kMicrosecond);

// The anchor: frames found by time, each curve lerped between frames, the base clips mixed by
// their weights and the override clip lerped in at 0.5; each body bone's three muscles and each
// finger bone's two through its axes into its local rotation, each limb bone keeping its share of
// its twist, then the chain multiplied root first into global transforms.
void BM_PlainHeroPoseLoops(benchmark::State& state) { PlainHeroPoseLoops(state); }
BENCHMARK(BM_PlainHeroPoseLoops)->Unit(benchmark::kMicrosecond);
} // namespace
