#include "Runtime/Animation/Core/AvatarConstant.h"

#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"
#include "Runtime/Animation/Core/Human.h"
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

DADARIR_CONSTANT_TRANSFERS(AvatarConstant)
} // namespace dadarir
