/*
 * Maps the scripts' single numbering of bones and muscles onto separate body and hand tables.
 * Numbers run body, left hand, right hand; a hand number has its side's first number subtracted
 * before the hand table is asked, and the result gets the offset of the same side. The name lists
 * are built in that order, so a name's index is its number.
 */
#include "Runtime/Animation/HumanTrait.h"

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"

using namespace dadarir;

namespace HumanTrait
{
namespace
{
// Both hands share one table, so the right hand starts one table length after the left: bones at
// 24 and 39, muscles at 52 and 72.
constexpr int32_t kLeftHandFirstBone = kHumanBoneCount, kRightHandFirstBone = kHumanBoneCount + kHandBoneTableCount;
constexpr int32_t kLeftHandFirstMuscle = kHumanMuscleCount, kRightHandFirstMuscle = kHumanMuscleCount + kHandMuscleCount;

std::vector<std::string> MakeNames(bool muscles)
{
    std::vector<std::string> names;
    const int32_t body = muscles ? kHumanMuscleCount : kHumanBoneCount;
    for (int32_t i = 0; i < body; ++i)
        names.push_back(muscles ? HumanMuscleName(i) : HumanBoneName(i));
    for (const char* side : {"Left ", "Right "})
    {
        const int32_t count = muscles ? kHandMuscleCount : kHandBoneTableCount;
        const int32_t per = muscles ? kFingerMuscleCount : kPhalangeCount;
        // i / per picks the finger and i % per the part within it, so all names of one finger are
        // adjacent.
        for (int32_t i = 0; i < count; ++i)
            names.push_back(std::string(side) + FingerName(i / per) + " " + (muscles ? FingerMuscleName(i % per) : PhalangeName(i % per)));
    }
    return names;
}

// The default frame of a script bone's row.
const AxesDescription* DescriptionOfBone(int32_t bone)
{
    if (bone < kLeftHandFirstBone)
        return BodyAxesDescription(bone);
    // Bone 40 is row 40 - 39 = 1 of the hand table, the same row as left bone 25.
    return HandAxesDescription(bone - (bone < kRightHandFirstBone ? kLeftHandFirstBone : kRightHandFirstBone));
}

float DefaultLimit(int32_t muscle, bool maximum)
{
    const int32_t bone = BoneFromMuscle(muscle);
    const AxesDescription* row = bone >= 0 ? DescriptionOfBone(bone) : nullptr;
    // The muscle's axis is found by trying the bone's three axes until one maps back to the
    // muscle. Without a row or a matching axis the limit is 0.
    for (int32_t axis = 0; row != nullptr && axis < 3; ++axis)
        if (MuscleFromBone(bone, axis) == muscle)
            return maximum ? row->m_MaxDegrees[axis] : row->m_MinDegrees[axis];
    return 0;
}
} // namespace

const std::vector<std::string>& MuscleNames()
{
    static const std::vector<std::string> kNames = MakeNames(true);
    return kNames;
}

const std::vector<std::string>& BoneNames()
{
    static const std::vector<std::string> kNames = MakeNames(false);
    return kNames;
}

int32_t MuscleFromBone(int32_t bone, int32_t axis)
{
    if (bone < 0 || bone >= kBoneCount)
        return -1;
    if (bone < kLeftHandFirstBone)
        return BodyMuscleFromBone(bone, axis);
    const bool left = bone < kRightHandFirstBone;
    const int32_t muscle = HandMuscleFromBone(bone - (left ? kLeftHandFirstBone : kRightHandFirstBone), axis);
    // The -1 of an axis without a muscle must be kept; adding the offset would turn it into a
    // valid-looking number.
    return muscle < 0 ? -1 : muscle + (left ? kLeftHandFirstMuscle : kRightHandFirstMuscle);
}

int32_t BoneFromMuscle(int32_t muscle)
{
    if (muscle < 0 || muscle >= kMuscleCount)
        return -1;
    if (muscle < kLeftHandFirstMuscle)
        return BodyBoneFromMuscle(muscle);
    const bool left = muscle < kRightHandFirstMuscle;
    return HandBoneFromMuscle(muscle - (left ? kLeftHandFirstMuscle : kRightHandFirstMuscle)) + (left ? kLeftHandFirstBone : kRightHandFirstBone);
}

// The range check keeps hand bones, which are never required here, away from the body table.
bool RequiredBone(int32_t bone) { return bone >= 0 && bone < kHumanBoneCount && IsRequiredBone(bone); }
int32_t GetRequiredBoneCount() { return RequiredBoneCount(); }

bool HasCollider(const Avatar& avatar, int32_t bone)
{
    // Hand bones have no entry here, and IsHuman is tested before m_Human is read.
    if (bone < 0 || bone >= kHumanBoneCount || !avatar.IsHuman())
        return false;
    return avatar.GetValidConstant()->m_Human->m_ColliderIndex[bone] != -1;
}

float GetMuscleDefaultMin(int32_t muscle) { return DefaultLimit(muscle, false); }
float GetMuscleDefaultMax(int32_t muscle) { return DefaultLimit(muscle, true); }
} // namespace HumanTrait
