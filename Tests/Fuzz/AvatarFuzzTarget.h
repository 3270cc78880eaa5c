#pragma once

// The entry function of the avatar fuzz target: any bytes as the stored form of an avatar (a
// damaged one loads not valid, named in an error), woken, queried bone by bone, and when it is a
// valid human a pose retargeted onto it, solved by the IK and its twists distributed; what was read
// must write, read and write again to the same bytes. It must neither crash nor read or write
// outside its arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/FuzzObjects.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/DadarirAllocator.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanIK.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/Retargeting.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/TwistDistribution.h"
#include "Runtime/Animation/HumanTrait.h"

namespace AvatarFuzz
{
inline void PoseHuman(const dadarir::Human& human)
{
    using namespace dadarir;
    memory::DadarirAllocator allocator(kMemAnimation);
    SkeletonPose* local = CreateSkeletonPose(*human.m_Skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(*human.m_Skeleton, allocator);
    SkeletonPose* scratch = CreateSkeletonPose(*human.m_Skeleton, allocator);
    HumanPose pose, out;
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        pose.m_DoFArray[i] = 0.3f;
    pose.m_LookAtPosition = Vector3(0.5f, 1.5f, 1);
    pose.m_LookAtWeight = {0.5f, 1, 1, 1};
    pose.m_GoalArray[kRightHandGoal].m_X.t = Vector3(0.3f, 1.2f, 0.3f);
    pose.m_GoalArray[kRightHandGoal].m_WeightT = pose.m_GoalArray[kRightHandGoal].m_WeightR = 1;
    RetargetHumanPose(human, pose, nullptr, xform(), out, *local, *global);
    out.m_LookAtPosition = pose.m_LookAtPosition;
    out.m_LookAtWeight = pose.m_LookAtWeight;
    out.m_GoalArray[kRightHandGoal].m_WeightT = out.m_GoalArray[kRightHandGoal].m_WeightR = 1;
    LocalToGlobalPose(*human.m_Skeleton, *local, *global);
    SolveHumanIK(human, out, *local, *global, *scratch);
    DistributeLimbTwists(human, *local, *scratch);
    DestroySkeletonPose(local, allocator);
    DestroySkeletonPose(global, allocator);
    DestroySkeletonPose(scratch, allocator);
}

inline int FuzzAvatarRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    Avatar* avatar = FuzzObjects::New<Avatar>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *avatar, true);
    for (int32_t bone = -1; bone <= HumanTrait::kBoneCount; ++bone)
    {
        avatar->GetHumanBoneNodeIndex(bone);
        HumanTrait::HasCollider(*avatar, bone);
    }
    if (avatar->IsHuman())
        PoseHuman(*avatar->GetValidConstant()->m_Human);
    avatar->CheckConsistency();
    RecordTransferTest::CheckWritesStably<Avatar>(written, true);
    FuzzObjects::Destroy(avatar);
    return 0;
}
} // namespace AvatarFuzz
