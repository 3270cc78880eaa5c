// 1,000 retargets of one muscle-space pose onto the T-pose hero (muscles to rotations, local to
// global, the body root and the hips placed about it), and the anchor in the same run: plain loops
// computing the same global pose, each bone's rotation from its muscles by the axes formulas
// inline and the chain multiplied as Matrix4x4f.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/HumanFixture.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/Retargeting.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

namespace
{
using namespace HumanFixture;

constexpr int kRetargets = 1000;

HumanPose MusclePose()
{
    HumanPose pose;
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        pose.m_DoFArray[i] = 0.6f * std::sin(float(i) * 0.7f);
    pose.m_RootX.t = Vector3(0.1f, 1, 0.2f);
    pose.m_RootX.q = QuatAxisAngle(Vector3(0, 1, 0), 0.3f);
    return pose;
}

void BM_RetargetHumanPose(benchmark::State& state)
{
    Hero hero;
    SkeletonPose& local = *CreateSkeletonPose(*hero.skeleton, hero.allocator);
    SkeletonPose& global = *CreateSkeletonPose(*hero.skeleton, hero.allocator);
    const HumanPose pose = MusclePose();
    HumanPose out;
    for (auto _ : state)
        for (int i = 0; i < kRetargets; ++i)
        {
            RetargetHumanPose(*hero.human, pose, nullptr, xform(), out, local, global);
            benchmark::DoNotOptimize(global.m_X.Get());
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRetargets);
}
BENCHMARK(BM_RetargetHumanPose)->Unit(benchmark::kMicrosecond);

// The anchor: per node, the muscles of its bone through the frame's limits, signs and swing-twist
// order into a quaternion, then T x R x S as a matrix multiplied onto the parent's.
void BM_PlainLoopsGlobalPose(benchmark::State& state)
{
    Hero hero;
    const Skeleton& skeleton = *hero.skeleton;
    const SkeletonPose& reference = *hero.human->m_SkeletonPose;
    const HumanPose pose = MusclePose();
    const uint32_t count = skeleton.m_Count;
    std::vector<int32_t> boneOfNode(count, -1);
    for (int32_t bone = 0; bone < kHumanBoneCount; ++bone)
        if (hero.Node(bone) >= 0)
            boneOfNode[hero.Node(bone)] = bone;
    std::vector<Matrix4x4f> world(count);
    for (auto _ : state)
        for (int n = 0; n < kRetargets; ++n)
        {
            for (uint32_t i = 0; i < count; ++i)
            {
                const xform& x = reference.m_X[i];
                float4 q = x.q;
                const int32_t bone = boneOfNode[i];
                if (bone > 0)
                {
                    const Axes& axes = skeleton.m_AxesArray[skeleton.m_Node[i].m_AxesId];
                    float h[3];
                    for (int axis = 0; axis < 3; ++axis)
                    {
                        const int32_t muscle = BodyMuscleFromBone(bone, axis);
                        const float v = muscle >= 0 ? pose.m_DoFArray[muscle] : 0;
                        const float limit = v < 0 ? -(&axes.m_Limit.m_Min.x)[axis] : (&axes.m_Limit.m_Max.x)[axis];
                        h[axis] = std::tan(v * limit * 0.5f) * (std::signbit((&axes.m_Sgn.x)[axis]) ? -1.0f : 1.0f);
                    }
                    const float4 qv = QuatNormalize({h[0], h[1] + h[0] * h[2], h[2] - h[0] * h[1], 1});
                    q = QuatNormalize(QuatMul(QuatMul(axes.m_PreQ, qv), QuatConj(axes.m_PostQ)));
                }
                Matrix4x4f m;
                m.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w), Vector3f(x.s.x, x.s.y, x.s.z));
                const int32_t parent = skeleton.m_Node[i].m_ParentId;
                if (parent < 0)
                    world[i] = m;
                else
                    Matrix4x4fMultiply(world[parent], m, world[i]);
            }
            benchmark::DoNotOptimize(world.data());
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRetargets);
}
BENCHMARK(BM_PlainLoopsGlobalPose)->Unit(benchmark::kMicrosecond);
} // namespace
