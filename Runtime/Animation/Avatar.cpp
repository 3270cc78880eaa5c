/*
 * Owns a character's constant from reading to release and guards access to it with a validity
 * flag. A read fills the constant and leaves the flag off; AwakeAfterLoad then checks it,
 * initialises it only if it passed, and tells the users. ReplaceConstant is the other way in: it
 * drops the old constant, compacts one built elsewhere and runs the same check. The human queries
 * and the setters test the flag before they follow pointers into the constant.
 */
#include "Runtime/Animation/Avatar.h"

#include <algorithm>

#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/AxesDescription.h"
#include "Runtime/Animation/Core/CompactConstant.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/HumanTrait.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

using namespace dadarir;

Avatar::Avatar(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_Users(this, kMemDynamicArray) {}

Avatar::~Avatar()
{
    // The users are told while the constant is still in memory; a pointer kept into it dangles
    // after ReleaseAll.
    m_Users.SendMessageToAll(kOnDidModifyAvatar);
    m_Users.Clear();
    m_Allocator.ReleaseAll();
}

IMPLEMENT_OBJECT_SERIALIZE(Avatar)

template<class TransferFunction>
void Avatar::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    TransferScalar(transfer, m_AvatarSize, "m_AvatarSize");
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        if (m_Avatar == nullptr)
        {
            // The size has to be transferred before this. A stored size of 5 MiB takes a first
            // block of 1 MiB, so a damaged size cannot ask for more here.
            m_Allocator.AddBlock(std::min(m_AvatarSize, kLargestFirstBlock));
            if constexpr (TransferFunction::IsReading() || TransferFunction::IsWriting())
                m_Avatar = Construct<AvatarConstant>(m_Allocator, 16);
        }
        transfer.SetUserData(&m_Allocator);
        if (m_Avatar != nullptr)
            TransferRecord(transfer, *m_Avatar, "m_Avatar");
        else
        {
            // Passes that neither read nor write walk a temporary record. So does a read whose
            // constant could not be allocated, which keeps the stream in step for m_TOS.
            AvatarConstant scratch;
            TransferRecord(transfer, scratch, "m_Avatar");
        }
        transfer.SetUserData(nullptr);
        if constexpr (TransferFunction::IsReading())
        {
            m_Valid = false;
            // A damaged constant is not kept: what was read of it may be out of step.
            if (transfer.GetCache().IsOutOfBounds())
            {
                m_Allocator.ReleaseAll();
                m_Avatar = nullptr;
            }
        }
    }
    transfer.Transfer(m_TOS, "m_TOS");
}

// A missing or empty constant leaves the avatar not valid without an error; only a field found
// faulty is reported.
void Avatar::Validate()
{
    m_Valid = false;
    if (m_Avatar == nullptr || m_Avatar->m_Skeleton.IsNull() || m_Avatar->m_Skeleton->m_Count == 0)
        return;
    if (const char* field = FindAvatarConstantFault(*m_Avatar))
    {
        ErrorStringObject(("Avatar '" + std::string(GetName()) + "': " + field + " is out of range").c_str(), GetInstanceID());
        return;
    }
    m_Valid = true;
}

void Avatar::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Validate();
    if (m_Valid)
        InitializeAvatarConstant(*m_Avatar);
    // Sent whether or not the check passed, so users have to ask for validity again.
    m_Users.SendMessageToAll(kOnDidModifyAvatar);
}

bool Avatar::IsHuman() const
{
    if (!m_Valid || m_Avatar->m_Human.IsNull())
        return false;
    const Human& human = *m_Avatar->m_Human;
    return !human.m_Skeleton.IsNull() && human.m_Skeleton->m_Count > 0;
}

AvatarConstant* Avatar::MutableHumanConstant() const { return IsHuman() ? m_Avatar : nullptr; }

void Avatar::CheckConsistency()
{
    AvatarConstant* avatar = MutableHumanConstant();
    if (avatar == nullptr)
        return;
    const Skeleton& human = *avatar->m_Human->m_Skeleton;
    // Equal counts are taken to mean that the map is already there. Otherwise a new one is filled
    // before it is installed, and a failed allocation leaves the old state.
    if (avatar->m_HumanSkeletonIndexCount == human.m_Count)
        return;
    int32_t* map = ConstructArray<int32_t>(m_Allocator, human.m_Count, 4);
    if (map == nullptr)
        return;
    MapSkeletonNodes(map, human, *avatar->m_Skeleton);
    avatar->m_HumanSkeletonIndexCount = human.m_Count;
    avatar->m_HumanSkeletonIndexArray.Set(map);
}

int32_t Avatar::GetHumanBoneNodeIndex(int32_t bone) const
{
    if (!IsHuman() || bone < 0 || bone >= HumanTrait::kBoneCount)
        return -1;
    const Human& human = *m_Avatar->m_Human;
    if (bone < kBodyBoneCount)
        return human.m_HumanBoneIndex[bone];
    // Bones are numbered body, left hand, right hand: with 24 body bones and 15 per hand, bone 40
    // is index 40 - 24 - 15 = 1 of the right hand.
    const bool left = bone < kBodyBoneCount + kHandBoneCount;
    const Hand* hand = left ? human.m_LeftHand.Get() : human.m_RightHand.Get();
    if (hand == nullptr || !(left ? human.m_HasLeftHand : human.m_HasRightHand))
        return -1;
    return hand->m_HandBoneIndex[bone - (left ? kBodyBoneCount : kBodyBoneCount + kHandBoneCount)];
}

void Avatar::ReplaceConstant(AvatarConstant& constant, const NameHashTable& tos)
{
    // Everything in the avatar's own allocator goes first, so the constant passed in must live
    // elsewhere.
    m_Allocator.ReleaseAll();
    m_Avatar = nullptr;
    m_AvatarSize = 0;
    uint32_t size = 0;
    m_Avatar = CompactConstant(constant, m_Allocator, size);
    m_AvatarSize = size;
    m_TOS = tos;
    Validate();
    m_Users.SendMessageToAll(kOnDidModifyAvatar);
}

void Avatar::SetParameter(int32_t parameter, float value)
{
    if (!m_Valid || m_Avatar->m_Human.IsNull())
        return;
    Human& human = *m_Avatar->m_Human;
    // The position in this array is the public parameter number; reordering it changes which field
    // callers set.
    float* fields[] = {&human.m_ArmTwist, &human.m_ForeArmTwist, &human.m_UpperLegTwist, &human.m_LegTwist,
                       &human.m_ArmStretch, &human.m_LegStretch, &human.m_FeetSpacing};
    if (parameter >= 0 && parameter < int32_t(std::size(fields)))
        *fields[parameter] = value;
}

void Avatar::SetMuscleMinMax(int32_t muscle, float minimumDegrees, float maximumDegrees)
{
    const int32_t bone = HumanTrait::BoneFromMuscle(muscle);
    if (bone < 0)
        return;
    // The trait maps a bone and an axis to a muscle, so the axis is found by trying all three.
    // Below it serves as an offset from x, so axis 1 writes y.
    int32_t axis = -1;
    for (int32_t a = 0; a < 3; ++a)
        if (HumanTrait::MuscleFromBone(bone, a) == muscle)
            axis = a;
    const int32_t node = GetHumanBoneNodeIndex(bone);
    if (axis < 0 || node < 0)
        return;
    const Skeleton& skeleton = *m_Avatar->m_Human->m_Skeleton;
    const int32_t axesId = skeleton.m_Node[node].m_AxesId;
    if (axesId < 0)
        return;
    Limit& limit = skeleton.m_AxesArray[axesId].m_Limit;
    (&limit.m_Min.x)[axis] = minimumDegrees * kDegreesToRadians;
    (&limit.m_Max.x)[axis] = maximumDegrees * kDegreesToRadians;
}

void RegisterAvatarClassID()
{
    RegisterClassCallbacks(Avatar::kClassID, [] { RegisterEngineClass<Avatar>(); }, nullptr, nullptr, nullptr);
}
