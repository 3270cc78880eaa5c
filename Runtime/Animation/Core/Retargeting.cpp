/*
 * Turns a muscle-space human pose into the local rotations of one skeleton. Root and goals are
 * scaled and placed first, then the muscles are applied to a copy of the human's stored pose. The
 * global pose built from that gives the body frame in which the hips are written. A differing
 * second pose then replaces the muscles, leaving the hips as the first pose set them.
 */
#include "Runtime/Animation/Core/Retargeting.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace dadarir
{
namespace
{
void CopyMuscles(HumanPose& dst, const HumanPose& src)
{
    std::copy(src.m_DoFArray, src.m_DoFArray + HumanPose::kDoFCount, dst.m_DoFArray);
    CopyHandPoseMuscles(src.m_LeftHandPose, dst.m_LeftHandPose);
    CopyHandPoseMuscles(src.m_RightHandPose, dst.m_RightHandPose);
}

// Whether b's muscles (what CopyMuscles takes) have the bits of a's.
bool SameMuscles(const HumanPose& a, const HumanPose& b)
{
    return std::memcmp(a.m_DoFArray, b.m_DoFArray, sizeof(a.m_DoFArray)) == 0 &&
           std::memcmp(a.m_LeftHandPose.m_DoFArray, b.m_LeftHandPose.m_DoFArray, sizeof(a.m_LeftHandPose.m_DoFArray)) == 0 &&
           std::memcmp(a.m_RightHandPose.m_DoFArray, b.m_RightHandPose.m_DoFArray, sizeof(a.m_RightHandPose.m_DoFArray)) == 0;
}

xform Placed(const xform& rootX, xform x, float scale)
{
    // Only the translation is scaled, and before rootX is applied, so rootX's own position is not
    // multiplied by scale.
    x.t = x.t * scale;
    return XFormMul(rootX, x);
}
} // namespace

void RetargetHumanPose(const Human& human, const HumanPose& pose, const HumanPose* secondPose, const xform& rootX, HumanPose& outPose,
                       SkeletonPose& localPose, SkeletonPose& globalPose)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    // The muscles only set the rotations of the bones below the hips and of the fingers, from the
    // muscles alone: a second pose of the same muscles would write the same bits again.
    const bool secondRepeats = secondPose != nullptr && secondPose != &outPose && &pose != &outPose && SameMuscles(pose, *secondPose);
    CopyMuscles(outPose, pose);
    outPose.m_RootX = Placed(rootX, pose.m_RootX, human.m_Scale);

    const HumanPose& goals = secondPose != nullptr ? *secondPose : pose;
    for (int i = 0; i < HumanPose::kGoalCount; ++i)
    {
        xform goal = Placed(rootX, goals.m_GoalArray[i].m_X, human.m_Scale);
        if (i == kLeftFootGoal || i == kRightFootGoal)
        {
            // The goal moves along its own negative x axis by the foot's bottom height times the
            // goal's scale. With height 0.1, scale 1 and no rotation, t.x drops by 0.1.
            const float length = FootBottomHeight(human, i == kLeftFootGoal) * goal.s.x;
            goal.t = goal.t + QuatRotate(goal.q, Vector3(-length, 0, 0));
        }
        outPose.m_GoalArray[i].m_X = goal;
    }

    // Every call starts from the stored pose, so nothing from the previous frame remains in the
    // nodes both poses have.
    CopySkeletonPose(*human.m_SkeletonPose, localPose);
    FoldMissingBoneMuscles(human, outPose);
    ApplyHumanPoseMuscles(human, outPose, localPose);
    LocalToGlobalPose(skeleton, localPose, globalPose);

    const xform body = ComputeBodyRoot(human, globalPose);
    const int32_t hips = human.m_HumanBoneIndex[kHips];
    const xform& h = globalPose.m_X[hips];
    xform& local = localPose.m_X[hips];
    // The hips as seen from the body frame: with an unrotated body at height 0.9 and hips at 1.0,
    // the local height is 0.1.
    local.t = QuatRotate(QuatConj(body.q), h.t - body.t);
    local.q = QuatNormalize(QuatMul(QuatConj(body.q), h.q));
    local.s = h.s;

    if (secondPose != nullptr && !secondRepeats)
    {
        CopyMuscles(outPose, *secondPose);
        FoldMissingBoneMuscles(human, outPose);
        ApplyHumanPoseMuscles(human, outPose, localPose);
    }
    // Written last because the body frame above was measured with node 0 still at its stored
    // transform.
    localPose.m_X[0] = outPose.m_RootX;
}
} // namespace dadarir
