// 100 hero animators through one frame's AnimatorEvaluatePass and AnimatorPosePass: each the
// T-posed humanoid as game objects with its human avatar, playing the controller benchmark's hero
// controller (a base layer blending two dense muscle clips, an override layer of a third at 0.5),
// the pose written into its transforms. On 3 workers (the ratio against the plain loops) and with
// no worker (the ratio of the workers' gain). The anchor in the same run: the same poses by plain
// loops, as the evaluation core's benchmark times them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Benchmarks/Runtime/Animation/Core/HeroBenchmark.h"
#include "Runtime/Animation/AnimatorFixture.h"
#include "Runtime/Animation/ScopedTestManager.h"
#include "Runtime/Misc/TimeManager.h"

namespace
{
using namespace HeroBenchmark;
using AnimatorFixture::ScopedWorkers;

constexpr int kAnimators = 100;

struct HeroCrowd
{
    std::vector<std::unique_ptr<AnimatorFixture::HumanHero>> heroes;
    std::vector<AnimationClip*> clips;
    AnimatorController* controller = nullptr;
    ControllerTest::ControllerMaker maker;

    HeroCrowd()
    {
        StartObjectModelForTests();
        std::vector<PPtr<AnimationClip>> references;
        for (uint32_t k = 0; k < kClips; ++k)
        {
            auto muscle = std::make_unique<ClipMuscleConstant>();
            ClipFixture::SetDenseCurves(*muscle, HeroCurves(k));
            AnimationClip* clip = FuzzObjects::New<AnimationClip>();
            clip->SetAnimationType(AnimationClip::kHumanType);
            clip->SetMuscleClip(std::move(muscle));
            clips.push_back(clip);
            references.push_back(PPtr<AnimationClip>(clip));
        }
        maker.Parameters({{ControllerTest::kSpeed, kFloatType}}); // its default 0.5
        maker.Machine({{0, 1}});
        maker.Machine({{2}});
        maker.Layer(0, 0, 1);
        maker.Layer(1, 0, 0.5f, kLayerOverride);
        controller = FuzzObjects::New<AnimatorController>();
        NameHashTable tos;
        controller->ReplaceConstant(maker.Finish(), tos, references);
        for (int i = 0; i < kAnimators; ++i)
        {
            heroes.push_back(std::make_unique<AnimatorFixture::HumanHero>());
            auto* animator = static_cast<Animator*>(AddComponentToGameObject(*heroes.back()->hero, kClassAnimator));
            animator->SetCullingMode(Animator::kCullAlwaysAnimate);
            animator->SetApplyRootMotion(false);
            animator->SetAvatar(heroes.back()->avatar);
            animator->SetRuntimeAnimatorController(controller);
        }
    }
    ~HeroCrowd()
    {
        heroes.clear();
        FuzzObjects::Destroy(controller);
        for (AnimationClip* clip : clips)
            FuzzObjects::Destroy(clip);
    }
};

void BM_HundredHeroAnimatorPasses(benchmark::State& state)
{
    ScopedWorkers workers(int(state.range(0)));
    HeroCrowd crowd;
    ScopedTestManager<TimeManager> time(kTimeManagerSlot);
    double now = 0;
    time->SetTime(now);
    for (auto _ : state)
    {
        now += kDeltaTime;
        time->SetTime(now);
        AnimatorEvaluatePass();
        AnimatorPosePass();
    }
    benchmark::DoNotOptimize(crowd.heroes.back()->transforms[1]->GetLocalPosition());
    state.SetItemsProcessed(int64_t(state.iterations()) * kAnimators);
}
BENCHMARK(BM_HundredHeroAnimatorPasses)->Arg(3)->Arg(0)->ArgName("workers")->Unit(benchmark::kMicrosecond);

// The anchor: the same 100 poses by plain loops.
void BM_HundredHeroPosesByPlainLoops(benchmark::State& state) { PlainHeroPoseLoops(state); }
BENCHMARK(BM_HundredHeroPosesByPlainLoops)->Unit(benchmark::kMicrosecond);
} // namespace
