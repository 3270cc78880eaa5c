#include "Runtime/Animation/Core/Human.h"

#include <algorithm>

#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ConstantTransferInstances.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace dadarir
{
Hand::Hand()
{
    std::fill(m_HandBoneIndex, m_HandBoneIndex + kHandBoneCount, -1);
}

Human::Human()
{
    std::fill(m_HumanBoneIndex, m_HumanBoneIndex + kBodyBoneCount, -1);
    std::fill(m_ColliderIndex, m_ColliderIndex + kBodyBoneCount, -1);
    for (int bone = 0; bone < kBodyBoneCount; ++bone)
        m_HumanBoneMass[bone] = kBodyBoneDefaultMass[bone] / kBodyDefaultMassSum;
}

template<class TransferFunction>
void Hand::Transfer(TransferFunction& transfer)
{
    TransferStaticVector(transfer, m_HandBoneIndex, "m_HandBoneIndex");
}

template<class TransferFunction>
void Handle::Transfer(TransferFunction& transfer)
{
    TransferXForm(transfer, m_X, "m_X");
    TransferScalar(transfer, m_ParentHumanIndex, "m_ParentHumanIndex");
    TransferScalar(transfer, m_ID, "m_ID");
}

template<class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    TransferXForm(transfer, m_X, "m_X");
    TransferScalar(transfer, m_Type, "m_Type");
    TransferScalar(transfer, m_XMotionType, "m_XMotionType");
    TransferScalar(transfer, m_YMotionType, "m_YMotionType");
    TransferScalar(transfer, m_ZMotionType, "m_ZMotionType");
    TransferScalar(transfer, m_MinLimitX, "m_MinLimitX");
    TransferScalar(transfer, m_MaxLimitX, "m_MaxLimitX");
    TransferScalar(transfer, m_MaxLimitY, "m_MaxLimitY");
    TransferScalar(transfer, m_MaxLimitZ, "m_MaxLimitZ");
}

template<class TransferFunction>
void Human::Transfer(TransferFunction& transfer)
{
    TransferXForm(transfer, m_RootX, "m_RootX");
    TransferOffsetPtr(transfer, m_Skeleton, "m_Skeleton");
    TransferOffsetPtr(transfer, m_SkeletonPose, "m_SkeletonPose");
    TransferOffsetPtr(transfer, m_LeftHand, "m_LeftHand");
    TransferOffsetPtr(transfer, m_RightHand, "m_RightHand");
    TransferBlobArray(transfer, m_HandlesCount, m_Handles, "m_Handles", "m_HandlesCount");
    TransferBlobArray(transfer, m_ColliderCount, m_ColliderArray, "m_ColliderArray", "m_ColliderCount");
    TransferStaticVector(transfer, m_HumanBoneIndex, "m_HumanBoneIndex");
    TransferStaticVector(transfer, m_HumanBoneMass, "m_HumanBoneMass");
    TransferStaticVector(transfer, m_ColliderIndex, "m_ColliderIndex");
    TransferScalar(transfer, m_Scale, "m_Scale");
    TransferScalar(transfer, m_ArmTwist, "m_ArmTwist");
    TransferScalar(transfer, m_ForeArmTwist, "m_ForeArmTwist");
    TransferScalar(transfer, m_UpperLegTwist, "m_UpperLegTwist");
    TransferScalar(transfer, m_LegTwist, "m_LegTwist");
    TransferScalar(transfer, m_ArmStretch, "m_ArmStretch");
    TransferScalar(transfer, m_LegStretch, "m_LegStretch");
    TransferScalar(transfer, m_FeetSpacing, "m_FeetSpacing");
    TransferScalar(transfer, m_HasLeftHand, "m_HasLeftHand");
    TransferScalar(transfer, m_HasRightHand, "m_HasRightHand");
    transfer.Align();
}

DADARIR_CONSTANT_TRANSFERS(Hand)
DADARIR_CONSTANT_TRANSFERS(Handle)
DADARIR_CONSTANT_TRANSFERS(Collider)
DADARIR_CONSTANT_TRANSFERS(Human)
} // namespace dadarir
