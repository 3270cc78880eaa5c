#pragma once

// The hero of the controller benchmarks: the T-posed humanoid playing a base layer that blends two
// dense muscle clips half and half and an override layer of a third at weight 0.5, 100 frames a
// batch; and the anchor, the same poses by plain loops. Shared by the evaluation core's benchmark
// and the animator passes' benchmark, so that each times its anchor in its own run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Animation/Core/HumanControllerFixture.h"

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/LimbSolvers.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/StateMachine.h"

namespace HeroBenchmark
{
using namespace dadarir;

constexpr int kEvaluations = 100;
constexpr uint32_t kFrames = 30, kClips = HumanControllerFixture::kClips;
constexpr float kDeltaTime = 1.0f / 300;
constexpr int kRootCurves = 3; // T.y, T.z, Q.w

// The clip's curves: the body root standing and moving forward, every body muscle a smooth wave.
inline std::vector<ClipFixture::Curve> HeroCurves(uint32_t k)
{
    std::vector<ClipFixture::Curve> curves = {{ClipMuscleConstant::kRootSlot + 1, {}}, {ClipMuscleConstant::kRootSlot + 2, {}},
                                              {ClipMuscleConstant::kRootSlot + 6, {}}};
    for (int m = 0; m < HumanPose::kDoFCount; ++m)
        curves.push_back({ClipMuscleConstant::kFirstMuscleSlot + m, {}});
    for (uint32_t f = 0; f < kFrames; ++f)
    {
        curves[0].samples.push_back(1.0f);
        curves[1].samples.push_back(float(k) * float(f) / float(kFrames - 1));
        curves[2].samples.push_back(1.0f);
        for (int m = 0; m < HumanPose::kDoFCount; ++m)
            curves[kRootCurves + m].samples.push_back(0.5f * std::sin(0.2f * float(f) + 0.37f * float(m) + 1.3f * float(k)));
    }
    return curves;
}

struct HeroRig : HumanControllerFixture::Rig
{
    HeroRig() : Rig(HeroCurves, kDeltaTime) {}
};

// The hero's finger bones (both hands) with the offset of each one's two muscles in its hand pose
// (-1: the muscle is 0), and its limb twist pairs; the anchor poses them as the engine's output does
// (a bone without a frame takes the normalised tangents of its half angles).
struct PlainFinger
{
    int32_t node, y, z;
};
struct PlainTwist
{
    int32_t bone, child;
    float keep;
};

inline std::vector<PlainFinger> PlainFingers(const Human& human)
{
    std::vector<PlainFinger> fingers;
    const Hand* hands[2] = {human.m_HasLeftHand ? human.m_LeftHand.Get() : nullptr, human.m_HasRightHand ? human.m_RightHand.Get() : nullptr};
    for (const Hand* hand : hands)
        for (int32_t finger = 0; hand != nullptr && finger < kFingerCount; ++finger)
            for (int32_t phalange = 0; phalange < kPhalangeCount; ++phalange)
            {
                const int32_t node = hand->m_HandBoneIndex[kPhalangeCount * finger + phalange];
                const int32_t m = kFingerMuscleCount * finger;
                if (node >= 0)
                    fingers.push_back({node, phalange == 0 ? m + 1 : -1, phalange == 0 ? m : m + phalange + 1});
            }
    return fingers;
}

// Forearms before upper arms, lower legs before upper legs; the child's parent is the bone.
inline std::vector<PlainTwist> PlainTwists(const Human& human)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const PlainTwist pairs[] = {{kLeftLowerArm, kLeftHand, human.m_ForeArmTwist},   {kLeftUpperArm, kLeftLowerArm, human.m_ArmTwist},
                                {kRightLowerArm, kRightHand, human.m_ForeArmTwist}, {kRightUpperArm, kRightLowerArm, human.m_ArmTwist},
                                {kLeftLowerLeg, kLeftFoot, human.m_LegTwist},       {kLeftUpperLeg, kLeftLowerLeg, human.m_UpperLegTwist},
                                {kRightLowerLeg, kRightFoot, human.m_LegTwist},     {kRightUpperLeg, kRightLowerLeg, human.m_UpperLegTwist}};
    std::vector<PlainTwist> twists;
    for (const PlainTwist& pair : pairs)
    {
        const int32_t bone = human.m_HumanBoneIndex[pair.bone], child = human.m_HumanBoneIndex[pair.child];
        if (bone >= 0 && child >= 0 && skeleton.m_Node[child].m_ParentId == bone && skeleton.m_Node[bone].m_AxesId >= 0)
            twists.push_back({bone, child, pair.keep});
    }
    return twists;
}

// The anchor: frames found by time, each curve lerped between frames, the base clips mixed by
// their weights and the override clip lerped in at 0.5; each body bone's three muscles and each
// finger bone's two through its axes into its local rotation; each limb bone keeping its share of
// its twist, its child keeping its orientation; the chain multiplied root first into global
// transforms, from which the body's mass centre and orientation place the hips, as the retarget
// does; the local pose is the result.
inline void PlainHeroPoseLoops(benchmark::State& state)
{
    HeroRig rig;
    const Skeleton& skeleton = *rig.hero.skeleton;
    const Human& human = *rig.hero.human;
    const uint32_t curves = uint32_t(HeroCurves(0).size());
    std::vector<xform> local(skeleton.m_Count), global(skeleton.m_Count);
    SkeletonPose globalPose; // a view of global, for the body model's rules of mass centres and orientation
    globalPose.m_Count = skeleton.m_Count;
    globalPose.m_X.Set(global.data());
    const float weights[kClips] = {0.5f, 0.5f};
    const std::vector<PlainFinger> fingers = PlainFingers(human);
    const std::vector<PlainTwist> twists = PlainTwists(human);
    const float handMuscles[HandPose::kDoFCount] = {}; // no curve moves a finger
    int32_t muscleBone[HumanPose::kDoFCount], muscleAxis[HumanPose::kDoFCount]; // looked up once, as the fingers and twists
    for (int m = 0; m < HumanPose::kDoFCount; ++m)
    {
        muscleBone[m] = BodyBoneFromMuscle(m);
        muscleAxis[m] = BodyAxisFromMuscle(m);
    }
    for (auto _ : state)
    {
        float time = 0;
        for (int i = 0; i < kEvaluations; ++i)
        {
            time = std::min(time + kDeltaTime, 1.0f);
            const float frame = time * float(kFrames - 1);
            const uint32_t f0 = std::min(uint32_t(frame), kFrames - 2);
            const float u = frame - float(f0);
            float mixed[kRootCurves + HumanPose::kDoFCount] = {};
            float upper[kRootCurves + HumanPose::kDoFCount] = {};
            for (uint32_t k = 0; k < kClips; ++k)
            {
                const float* a = rig.clips[k].m_DenseClip.m_SampleArray.data() + f0 * curves;
                const float* b = a + curves;
                for (uint32_t c = 0; c < curves; ++c)
                {
                    const float v = a[c] + u * (b[c] - a[c]);
                    if (k < 2)
                        mixed[c] += weights[k] * v;
                    else
                        upper[c] = v;
                }
            }
            for (uint32_t c = 0; c < curves; ++c)
                mixed[c] += 0.5f * (upper[c] - mixed[c]);
            for (uint32_t n = 0; n < skeleton.m_Count; ++n)
                local[n] = rig.hero.human->m_SkeletonPose->m_X[n];
            float4 values[kHumanBoneCount] = {};
            for (int m = 0; m < HumanPose::kDoFCount; ++m)
                (&values[muscleBone[m]].x)[muscleAxis[m]] = mixed[kRootCurves + m];
            for (int bone = 0; bone < kHumanBoneCount; ++bone)
            {
                const int32_t node = human.m_HumanBoneIndex[bone];
                if (node < 0 || skeleton.m_Node[node].m_AxesId < 0)
                    continue;
                local[node].q = RotationOfAxesValues(skeleton.m_AxesArray[skeleton.m_Node[node].m_AxesId], values[bone]);
            }
            for (const PlainFinger& finger : fingers)
            {
                const float y = finger.y < 0 ? 0 : handMuscles[finger.y], z = handMuscles[finger.z];
                const int32_t axes = skeleton.m_Node[finger.node].m_AxesId;
                local[finger.node].q = axes < 0 ? QuatNormalize({0, y, z, 1}) : RotationOfAxesValues(skeleton.m_AxesArray[axes], {0, y, z, 0});
            }
            // The chain multiplied root first; the body's mass centre and orientation from it, the
            // hips re-expressed about that body root, the root node placed by the root curves.
            global[0] = local[0];
            for (uint32_t n = 1; n < skeleton.m_Count; ++n)
                global[n] = XFormMul(global[skeleton.m_Node[n].m_ParentId], local[n]);
            float mass = 0;
            float4 centre{0, 0, 0, 0};
            for (int32_t bone = 0; bone < kBodyBoneCount; ++bone)
                if (human.m_HumanBoneIndex[bone] != -1)
                {
                    const float m = human.m_HumanBoneMass[bone];
                    const float4 c = BoneMassCentre(human, globalPose, bone);
                    mass += m;
                    centre = centre + float4{c.x, c.y, c.z, 0} * m;
                }
            const float4 bodyQ = BodyOrientation(human, globalPose);
            const float4 bodyT = mass > 0 ? centre * (1 / mass) : float4{};
            const int32_t hips = human.m_HumanBoneIndex[kHips];
            local[hips].t = QuatRotate(QuatConj(bodyQ), global[hips].t - bodyT);
            local[hips].q = QuatNormalize(QuatMul(QuatConj(bodyQ), global[hips].q));
            local[hips].s = global[hips].s;
            local[0].t = {0, mixed[0] * human.m_Scale, 0, 0};
            for (const PlainTwist& twist : twists)
            {
                const Axes& axes = skeleton.m_AxesArray[skeleton.m_Node[twist.bone].m_AxesId];
                const float4 before = local[twist.bone].q;
                float4 axisValues = AxesValuesOfRotation(axes, before);
                axisValues.x *= twist.keep;
                float4 after = RotationOfAxesValues(axes, axisValues);
                const float4 x = {1, 0, 0, 0};
                const float4 from = QuatRotate(QuatNormalize(QuatMul(after, axes.m_PostQ)), x);
                const float4 to = QuatRotate(QuatNormalize(QuatMul(before, axes.m_PostQ)), x);
                after = QuatNormalize(QuatMul(QuatFromToArc(from, to), after));
                local[twist.child].q = QuatNormalize(QuatMul(QuatConj(after), QuatMul(before, local[twist.child].q)));
                local[twist.bone].q = after;
            }
            benchmark::DoNotOptimize(local.data());
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kEvaluations);
    // The engine's last frame of a batch against the anchor's: local rotations within 1e-4 (either
    // sign).
    for (uint32_t m = 0; m < 2; ++m)
        rig.records->controllerMemory->m_StateMachineMemory[m]->State(0).m_PreviousTime = 0;
    for (int i = 0; i < kEvaluations; ++i)
        rig.Evaluate();
    const SkeletonPose& engine = *rig.records->output->m_SkeletonPose;
    int mismatches = 0;
    for (uint32_t n = 1; n < skeleton.m_Count; ++n)
    {
        const float4 a = local[n].q, b = engine.m_X[n].q;
        const float same = std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z), std::abs(a.w - b.w)});
        const float flipped = std::max({std::abs(a.x + b.x), std::abs(a.y + b.y), std::abs(a.z + b.z), std::abs(a.w + b.w)});
        mismatches += std::min(same, flipped) > 1e-4f;
    }
    state.counters["mismatches"] = double(mismatches);
    state.counters["fingers"] = double(fingers.size());
    state.counters["twists"] = double(twists.size());
}
} // namespace HeroBenchmark
