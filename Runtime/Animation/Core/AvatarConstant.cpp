/*
 * Passes an avatar's constant field by field through a transfer object, assembles one from records
 * the caller already has, and checks that its indices and counts agree. The check returns the name
 * of the first field at fault, or null. It goes from the outside in: the skeleton first, then what
 * indexes into it, then the human's own skeleton, bones and hands. Each step relies on the ones
 * before it, since a count or node array is used only after it has been checked.
 */
#include "Runtime/Animation/Core/AvatarConstant.h"

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace dadarir
{
template<class TransferFunction>
void AvatarConstant::Transfer(TransferFunction& transfer)
{
    TransferOffsetPtr(transfer, m_Skeleton, "m_Skeleton");
    TransferOffsetPtr(transfer, m_SkeletonPose, "m_SkeletonPose");
    TransferOffsetPtr(transfer, m_Human, "m_Human");
    TransferBlobArray(transfer, m_HumanSkeletonIndexCount, m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray", "m_HumanSkeletonIndexCount");
    TransferScalar(transfer, m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
    TransferXForm(transfer, m_RootMotionBoneX, "m_RootMotionBoneX");
}

// The three records are linked by pointer, not copied, so they must live as long as the constant.
// Map entries start at 0, which names the root node rather than "none", so the caller has to fill
// in each one.
AvatarConstant* MakeAvatarConstant(Skeleton* skeleton, SkeletonPose* pose, Human* human, memory::Allocator& allocator)
{
    AvatarConstant* constant = Construct<AvatarConstant>(allocator, 16);
    if (constant == nullptr)
        return nullptr;
    constant->m_Skeleton.Set(skeleton);
    constant->m_SkeletonPose.Set(pose);
    constant->m_Human.Set(human);
    const uint32_t humanNodes = human != nullptr && !human->m_Skeleton.IsNull() ? human->m_Skeleton->m_Count : 0;
    int32_t* map = ConstructArray<int32_t>(allocator, humanNodes, 4);
    // A null map is normal when there are no human nodes; only with a count above 0 does it mean
    // the allocator had no memory.
    if (humanNodes > 0 && map == nullptr)
        return nullptr;
    constant->m_HumanSkeletonIndexCount = humanNodes;
    constant->m_HumanSkeletonIndexArray.Set(map);
    return constant;
}

void InitializeAvatarConstant(AvatarConstant&) {}

namespace
{
// -1 stands for "none" and passes even when count is 0. With count 3, the values -1 to 2 pass
// while -2 and 3 fail.
bool Inside(int32_t index, uint32_t count) { return index >= -1 && (index == -1 || uint32_t(index) < count); }

const char* FindSkeletonFault(const Skeleton& skeleton)
{
    if (skeleton.m_Count > 0 && (skeleton.m_Node.IsNull() || skeleton.m_ID.IsNull()))
        return "m_Node";
    if (skeleton.m_AxesCount > 0 && skeleton.m_AxesArray.IsNull())
        return "m_AxesArray";
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        const Node& node = skeleton.m_Node[i];
        // Node 2 may have parent 0 or 1, but not 2 or 3. This rules out cycles and lets one
        // forward pass reach each parent before its children.
        const bool parentInOrder = i == 0 ? node.m_ParentId == -1 : node.m_ParentId >= 0 && uint32_t(node.m_ParentId) < i;
        if (!parentInOrder)
            return "m_Node.m_ParentId";
        if (!Inside(node.m_AxesId, skeleton.m_AxesCount))
            return "m_Node.m_AxesId";
    }
    return nullptr;
}

bool PoseFits(const SkeletonPose* pose, const Skeleton& skeleton)
{
    // An empty pose may lack its transform array, but the pose record itself must exist.
    return pose != nullptr && pose->m_Count == skeleton.m_Count && (pose->m_Count == 0 || !pose->m_X.IsNull());
}
} // namespace

const char* FindAvatarConstantFault(const AvatarConstant& constant)
{
    const Skeleton* skeleton = constant.m_Skeleton.Get();
    if (skeleton == nullptr)
        return "m_Skeleton";
    if (const char* fault = FindSkeletonFault(*skeleton))
        return fault;
    if (!PoseFits(constant.m_SkeletonPose.Get(), *skeleton))
        return "m_SkeletonPose";
    if (!Inside(constant.m_RootMotionBoneIndex, skeleton->m_Count))
        return "m_RootMotionBoneIndex";
    if (constant.m_HumanSkeletonIndexCount > 0 && constant.m_HumanSkeletonIndexArray.IsNull())
        return "m_HumanSkeletonIndexArray";
    for (uint32_t i = 0; i < constant.m_HumanSkeletonIndexCount; ++i)
        if (!Inside(constant.m_HumanSkeletonIndexArray[i], skeleton->m_Count))
            return "m_HumanSkeletonIndexArray";

    const Human* human = constant.m_Human.Get();
    // The map has been checked by now even for a generic avatar; its body bones and hands are not
    // looked at.
    if (human == nullptr || human->m_Skeleton.IsNull() || human->m_Skeleton->m_Count == 0)
        return nullptr; // generic
    const Skeleton& humanSkeleton = *human->m_Skeleton;
    if (FindSkeletonFault(humanSkeleton) != nullptr)
        return "m_Human.m_Skeleton";
    if (!PoseFits(human->m_SkeletonPose.Get(), humanSkeleton))
        return "m_Human.m_SkeletonPose";
    // The map may be shorter than the human skeleton, but not longer.
    if (constant.m_HumanSkeletonIndexCount > humanSkeleton.m_Count)
        return "m_HumanSkeletonIndexArray";
    for (int32_t bone = 0; bone < kBodyBoneCount; ++bone)
    {
        const int32_t node = human->m_HumanBoneIndex[bone];
        // Must come before the frame test below, which uses node to index the human skeleton's
        // nodes.
        if (!Inside(node, humanSkeleton.m_Count))
            return "m_Human.m_HumanBoneIndex";
        if (node == -1 && IsRequiredBone(bone))
            return "m_Human.m_HumanBoneIndex";
        // Every mapped body bone has a frame: set-up, retargeting and IK read it.
        if (node >= 0 && humanSkeleton.m_Node[node].m_AxesId < 0)
            return "m_Human.m_Skeleton.m_AxesId";
        if (!Inside(human->m_ColliderIndex[bone], human->m_ColliderCount))
            return "m_Human.m_ColliderIndex";
    }
    const Hand* hands[] = {human->m_LeftHand.Get(), human->m_RightHand.Get()};
    // A hand that is present is checked whether or not its flag is set; a null one is skipped here
    // and is a fault only if its flag, tested below, claims it.
    for (const Hand* hand : hands)
        for (int32_t i = 0; hand != nullptr && i < kHandBoneCount; ++i)
            if (!Inside(hand->m_HandBoneIndex[i], humanSkeleton.m_Count) ||
                (hand->m_HandBoneIndex[i] >= 0 && humanSkeleton.m_Node[hand->m_HandBoneIndex[i]].m_AxesId < 0))
                return hand == hands[0] ? "m_Human.m_LeftHand" : "m_Human.m_RightHand";
    if (human->m_HasLeftHand && hands[0] == nullptr)
        return "m_Human.m_LeftHand";
    if (human->m_HasRightHand && hands[1] == nullptr)
        return "m_Human.m_RightHand";
    return nullptr;
}

DADARIR_CONSTANT_TRANSFERS(AvatarConstant)
} // namespace dadarir
