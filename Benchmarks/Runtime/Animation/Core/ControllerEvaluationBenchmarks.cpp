// 100 evaluations of a controller on a generic 20-bone avatar (its state machine stepped, a blend
// of two dense clips sampled, turned into skeleton poses, blended and the root accumulated), and
// the anchor in the same run: a plain loop sampling the same dense clips, lerping the two samples
// by the blend weights and normalising each rotation. Beside them, the controller's own pose math
// by plain loops (each clip's pose over the default one, its rotations normalised before the mix
// on one hemisphere, the scales' powers): what the same poses cost without the controller's records.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Animation/Core/ClipFixture.h"
#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/ControllerFixture.h"

#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/ControllerEvaluation.h"
#include "Runtime/Animation/Core/ControllerPasses.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/StateMachine.h"

namespace
{
using namespace dadarir;
using namespace ControllerTest;

constexpr int kEvaluations = 100;
constexpr uint32_t kBones = 20, kFrames = 30;
constexpr int32_t kChannels[] = {0, 1, 2, 4, 5, 6, 7}; // translation and rotation
constexpr uint32_t kCurvesPerBone = 7;
constexpr float kDeltaTime = 1.0f / 300;

// Sample f of curve c of clip k: a smooth wave, rotations kept near the identity.
float Sample(uint32_t k, uint32_t c, uint32_t f)
{
    const float v = std::sin(0.2f * float(f) + 0.37f * float(c) + 1.3f * float(k));
    return c % kCurvesPerBone == 6 ? 1.0f : (c % kCurvesPerBone >= 3 ? 0.3f * v : v);
}

struct GenericRig
{
    memory::ChainedAllocator avatarAllocator{16384};
    AvatarConstant* avatar = nullptr;
    ControllerMaker maker;
    ControllerConstant* controller = nullptr;
    ClipMuscleConstant clips[2];
    memory::ChainedAllocator allocator{1 << 20};
    std::unique_ptr<Records> records;

    GenericRig()
    {
        avatar = Construct<AvatarConstant>(avatarAllocator);
        avatar->m_Skeleton.Set(ConstantTest::MakeSkeleton(avatarAllocator, kBones, 0, 400));
        avatar->m_SkeletonPose.Set(ConstantTest::MakePose(avatarAllocator, kBones, 1));
        maker.Parameters({{kSpeed, kFloatType}}); // Speed 0.5: half of each clip
        maker.Machine({{0, 1}});
        maker.Layer(0, 0, 1);
        controller = &maker.Finish();
        for (uint32_t k = 0; k < 2; ++k)
        {
            std::vector<ClipFixture::Curve> curves;
            for (uint32_t c = 0; c < kBones * kCurvesPerBone; ++c)
            {
                ClipFixture::Curve curve{50, {}};
                for (uint32_t f = 0; f < kFrames; ++f)
                    curve.samples.push_back(Sample(k, c, f));
                curves.push_back(curve);
            }
            ClipFixture::SetDenseCurves(clips[k], curves);
        }
        records = std::make_unique<Records>(*controller, *avatar, allocator);
        records->memory->m_ControllerMemory.Set(records->controllerMemory);
        records->workspace->m_ControllerWorkspace = records->controllerWorkspace;
        records->controllerMemory->m_LayerWeights[0] = 1;
        for (uint32_t k = 0; k < 2; ++k)
        {
            records->clips->m_Layers[0].m_Clips[k].m_Clip = &clips[k];
            records->controllerWorkspace->m_LayerClipOutputs[0].m_Outputs[k] = CreateClipOutput(clips[k], allocator);
            // As the animator binds a clip: the controller's values indexed, the bound curves laid onto the pose.
            ClipMemory* memory = CreateClipMemory(clips[k], false, avatar->m_Skeleton.Get(), allocator, controller->m_Values.Get());
            for (uint32_t c = 0; c < kBones * kCurvesPerBone; ++c)
                memory->m_CurveMemory->m_Bindings[c] = {int32_t(c / kCurvesPerBone), kChannels[c % kCurvesPerBone]};
            MapClipCurvesToPose(*memory, clips[k], kBones, allocator);
            records->clipMemories->m_Layers[0].m_Memories[k] = memory;
        }
        records->input->m_DeltaTime = kDeltaTime;
    }
    ~GenericRig()
    {
        for (uint32_t k = 0; k < 2; ++k)
        {
            DestroyClipOutput(records->controllerWorkspace->m_LayerClipOutputs[0].m_Outputs[k], allocator);
            DestroyClipMemory(records->clipMemories->m_Layers[0].m_Memories[k], allocator);
        }
        records->Free(allocator);
        allocator.ReleaseAll();
        avatarAllocator.ReleaseAll();
    }
    void Evaluate()
    {
        Records& r = *records;
        EvaluateStateMachines(controller, *r.input, *r.memory, *r.workspace);
        EvaluateController(*avatar, *r.input, *r.output, *r.memory, *r.workspace, *controller, *r.clips, *r.clipMemories);
        AccumulateRootMotion(*avatar, *r.input, *r.output, *r.memory, *r.workspace);
    }
};

void BM_GenericControllerEvaluation(benchmark::State& state)
{
    GenericRig rig;
    for (auto _ : state)
    {
        rig.records->controllerMemory->m_StateMachineMemory[0]->State(0).m_PreviousTime = 0; // each batch plays the same frames
        for (int i = 0; i < kEvaluations; ++i)
        {
            rig.Evaluate();
            benchmark::DoNotOptimize(rig.records->output->m_SkeletonPose->m_X.Get());
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEvaluations);
}
BENCHMARK(BM_GenericControllerEvaluation)->Unit(benchmark::kMicrosecond);

// The anchor: the same samples, frames found by time, each curve lerped between frames and the two
// clips mixed by the weights, each node's rotation normalised.
void BM_PlainSampleLerpNormalise(benchmark::State& state)
{
    GenericRig rig;
    const uint32_t curves = kBones * kCurvesPerBone;
    std::vector<xform> pose(kBones);
    const float weights[2] = {0.5f, 0.5f};
    for (auto _ : state)
    {
        float time = 0;
        for (int i = 0; i < kEvaluations; ++i)
        {
            time = std::min(time + kDeltaTime, 1.0f);
            const float frame = time * float(kFrames - 1);
            const uint32_t f0 = std::min(uint32_t(frame), kFrames - 2);
            const float u = frame - float(f0);
            float mixed[kBones * kCurvesPerBone] = {};
            for (uint32_t k = 0; k < 2; ++k)
            {
                const float* a = rig.clips[k].m_DenseClip.m_SampleArray.data() + f0 * curves;
                const float* b = a + curves;
                for (uint32_t c = 0; c < curves; ++c)
                    mixed[c] += weights[k] * (a[c] + u * (b[c] - a[c]));
            }
            for (uint32_t n = 0; n < kBones; ++n)
            {
                const float* v = mixed + n * kCurvesPerBone;
                pose[n].t = {v[0], v[1], v[2], 0};
                pose[n].q = QuatNormalize({v[3], v[4], v[5], v[6]});
            }
            benchmark::DoNotOptimize(pose.data());
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEvaluations);
}
BENCHMARK(BM_PlainSampleLerpNormalise)->Unit(benchmark::kMicrosecond);

// The controller's poses by plain loops, frame by frame as its state machine plays them (the
// state's normalised time advanced by the frame, the frame found by the clip's seconds): each clip's curves lerped between its frames into the node's translation and
// rotation over the default pose, each rotation normalised; the two poses mixed by the weights,
// each rotation summed on the first one's hemisphere, each scale the product of the default
// scales' powers (found once: no curve moves a scale), the mix normalised. "mismatches" counts the
// nodes whose translation or rotation differ from the engine's last frame of a batch by more than
// 1e-5 (0).
void BM_PlainLoopsOfTheControllerPose(benchmark::State& state)
{
    GenericRig rig;
    const uint32_t curves = kBones * kCurvesPerBone;
    const float seconds = float(kFrames - 1); // of each clip: one sample a second; the state lasts 1
    const float weights[2] = {0.5f, 0.5f};
    const xform* defaults = rig.avatar->m_SkeletonPose->m_X.Get();
    std::vector<xform> clipPose[2] = {std::vector<xform>(kBones), std::vector<xform>(kBones)}, pose(kBones);
    std::vector<float4> scales(kBones);
    for (uint32_t n = 0; n < kBones; ++n)
    {
        float4 s{1, 1, 1, 1};
        for (uint32_t k = 0; k < 2; ++k)
        {
            const float4& d = defaults[n].s;
            const float4 power{PowAbs(d.x, weights[k]), PowAbs(d.y, weights[k]), PowAbs(d.z, weights[k]), PowAbs(d.w, weights[k])};
            s = {SignOf(d.x) * std::fabs(s.x) * power.x, SignOf(d.y) * std::fabs(s.y) * power.y, SignOf(d.z) * std::fabs(s.z) * power.z,
                 SignOf(d.w) * std::fabs(s.w) * power.w};
        }
        scales[n] = s;
        for (uint32_t k = 0; k < 2; ++k)
            clipPose[k][n] = defaults[n];
    }
    for (auto _ : state)
    {
        float normalised = 0;
        for (int i = 0; i < kEvaluations; ++i)
        {
            normalised += kDeltaTime;
            const float frame = std::min(std::max(normalised, 0.0f), 1.0f) * seconds;
            float whole;
            const float u = std::modf(frame, &whole);
            const uint32_t f0 = std::min(uint32_t(whole), kFrames - 1), f1 = std::min(f0 + 1, kFrames - 1);
            for (uint32_t k = 0; k < 2; ++k)
            {
                const float* a = rig.clips[k].m_DenseClip.m_SampleArray.data() + f0 * curves;
                const float* b = rig.clips[k].m_DenseClip.m_SampleArray.data() + f1 * curves;
                float sampled[kBones * kCurvesPerBone];
                for (uint32_t c = 0; c < curves; ++c)
                    sampled[c] = a[c] + (b[c] - a[c]) * u;
                for (uint32_t n = 0; n < kBones; ++n)
                {
                    const float* v = sampled + n * kCurvesPerBone;
                    clipPose[k][n].t = {v[0], v[1], v[2], clipPose[k][n].t.w};
                    clipPose[k][n].q = QuatNormalize({v[3], v[4], v[5], v[6]});
                }
            }
            for (uint32_t n = 0; n < kBones; ++n)
            {
                float4 t{0, 0, 0, 0}, q{0, 0, 0, 0};
                for (uint32_t k = 0; k < 2; ++k)
                {
                    const xform& p = clipPose[k][n];
                    t = t + p.t * weights[k];
                    q = q + p.q * ((Dot4(q, p.q) < 0 ? -1.0f : 1.0f) * weights[k]);
                }
                pose[n].t = t;
                pose[n].q = QuatNormalize(q);
                pose[n].s = scales[n];
            }
            benchmark::DoNotOptimize(pose.data());
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEvaluations);
    rig.records->controllerMemory->m_StateMachineMemory[0]->State(0).m_PreviousTime = 0;
    for (int i = 0; i < kEvaluations; ++i)
        rig.Evaluate();
    const SkeletonPose& engine = *rig.records->output->m_SkeletonPose;
    int mismatches = 0;
    for (uint32_t n = 0; n < kBones; ++n)
    {
        const xform& a = pose[n];
        const xform& b = engine.m_X[n];
        const float difference = std::max({std::fabs(a.t.x - b.t.x), std::fabs(a.t.y - b.t.y), std::fabs(a.t.z - b.t.z), std::fabs(a.q.x - b.q.x),
                                           std::fabs(a.q.y - b.q.y), std::fabs(a.q.z - b.q.z), std::fabs(a.q.w - b.q.w)});
        mismatches += difference > 1e-5f;
    }
    state.counters["mismatches"] = double(mismatches);
}
BENCHMARK(BM_PlainLoopsOfTheControllerPose)->Unit(benchmark::kMicrosecond);
} // namespace
