/*
 * Moves part of a limb bone's twist onto its child while the child keeps its rotation relative to
 * the bone's parent. The local pose is changed in place, and scratch holds rotations measured from
 * that parent, overwriting what was there. The limb pairs are handled one after another on the
 * same poses, so each sees what the earlier ones left.
 */
#include "Runtime/Animation/Core/TwistDistribution.h"

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/LimbSolvers.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace dadarir
{
void DistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t bone, int32_t child, const float4& weight)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t boneNode = human.m_HumanBoneIndex[bone], childNode = human.m_HumanBoneIndex[child];
    // A negative index marks a bone the human lacks; the pose is then left as it is.
    if (boneNode < 0 || childNode < 0)
        return;
    const int32_t parent = skeleton.m_Node[boneNode].m_ParentId;
    if (parent < 0)
        return;
    if (skeleton.m_Node[childNode].m_ParentId == boneNode && &scratch != &local)
    {
        // The child right under the bone: its chain is the bone alone, so the rotations below the
        // bone's parent are made here as the chain walks make them (the same products, in their
        // order), and the child's, which the second walk would make only to have it replaced, not
        // made again.
        xform* l = local.m_X.Get();
        xform* s = scratch.m_X.Get();
        const float4 identity = QuatIdentity();
        // Kept because AxesToRotation replaces this rotation, and AlignBoneAxis needs both the old
        // and the new one.
        const float4 before = l[boneNode].q;
        const float4 childRotation = QuatNormalize(QuatMul(QuatNormalize(QuatMul(identity, before)), l[childNode].q));
        float4 values;
        RotationToAxes(values, skeleton, local, boneNode);
        // Only x of the weight is used: 1 keeps the bone's whole twist, 0 leaves it none.
        values.x *= weight.x;
        AxesToRotation(skeleton, local, values, boneNode);
        AlignBoneAxis(skeleton, before, l[boneNode].q, boneNode);
        const float4 boneRotation = QuatNormalize(QuatMul(identity, l[boneNode].q));
        s[parent].q = identity;
        s[boneNode].q = boneRotation;
        s[childNode].q = childRotation;
        // The child takes up what the bone gave away. If the bone's twist drops from 60 to 30
        // degrees and the child added 20 about the same axis, the child now adds 50, and the total
        // stays 80.
        l[childNode].q = QuatNormalize(QuatMul(QuatConj(boneRotation), childRotation));
        return;
    }
    // Starting from identity leaves the parent's own rotation out, which is the same before and
    // after the change.
    scratch.m_X[parent].q = QuatIdentity();
    LocalToGlobalChainRotation(skeleton, local, scratch, childNode, boneNode);
    const float4 childRotation = scratch.m_X[childNode].q;
    const float4 before = local.m_X[boneNode].q;

    float4 values;
    RotationToAxes(values, skeleton, local, boneNode);
    values.x *= weight.x;
    AxesToRotation(skeleton, local, values, boneNode);
    AlignBoneAxis(skeleton, before, local.m_X[boneNode].q, boneNode);

    LocalToGlobalChainRotation(skeleton, local, scratch, childNode, boneNode);
    // The second walk has just overwritten the child with a rotation that follows the changed
    // bone, so the saved one goes back before the conversion to local.
    scratch.m_X[childNode].q = childRotation;
    GlobalToLocalChainRotation(skeleton, scratch, local, childNode, childNode);
}

void DistributeLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& scratch)
{
    // In each limb the lower pair comes before the upper. The upper pair passes twist into the
    // lower bone, and in the reverse order the lower pair would scale that twist again and push
    // part of it on to the hand or foot.
    const struct
    {
        int32_t bone, child;
        float Human::*weight;
    } kPairs[] = {
        {kLeftLowerArm, kLeftHand, &Human::m_ForeArmTwist},     {kLeftUpperArm, kLeftLowerArm, &Human::m_ArmTwist},
        {kRightLowerArm, kRightHand, &Human::m_ForeArmTwist},   {kRightUpperArm, kRightLowerArm, &Human::m_ArmTwist},
        {kLeftLowerLeg, kLeftFoot, &Human::m_LegTwist},         {kLeftUpperLeg, kLeftLowerLeg, &Human::m_UpperLegTwist},
        {kRightLowerLeg, kRightFoot, &Human::m_LegTwist},       {kRightUpperLeg, kRightLowerLeg, &Human::m_UpperLegTwist},
    };
    for (const auto& pair : kPairs)
    {
        const float w = human.*pair.weight;
        DistributeTwist(human, local, scratch, pair.bone, pair.child, {w, w, w, w});
    }
}
} // namespace dadarir
