#pragma once

// An asset describing a character's hierarchy for the animator: its skeleton with a default pose
// and, for a human, the description mapping the body model's bones onto it, held as one constant
// in the avatar's own chained allocator, with the names of the skeleton's node IDs. Its users
// (animators) are told "OnDidModifyAvatar" whenever the constant changes or the avatar goes.
//
// A loaded constant is checked once (indices inside their arrays, parents before children, poses
// matching their skeletons, a human's required bones mapped); a damaged one leaves the avatar not
// valid, with an error naming the avatar and the field.

#include <cstdint>

#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Animation/NameHashTable.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/MutualLinkList.h"

namespace dadarir
{
struct AvatarConstant;
}

class Avatar : public NamedObject
{
public:
    static constexpr int kClassID = kClassAvatar;
    // The first block a read takes is the stored size, up to this; beyond it records come from
    // blocks of the default size.
    static constexpr uint32_t kLargestFirstBlock = 1u << 20;

    Avatar(MemoryLabel label, ObjectCreationMode mode);
    ~Avatar() override;
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    // The constant, or null when the avatar is not valid.
    const dadarir::AvatarConstant* GetValidConstant() const { return m_Valid ? m_Avatar : nullptr; }
    bool IsValid() const { return m_Valid; }
    bool IsHuman() const;
    // The human skeleton's node of a bone 0 ... 53 (body, left hand, right hand), or -1.
    int32_t GetHumanBoneNodeIndex(int32_t bone) const;
    const NameHashTable& GetTOS() const { return m_TOS; }
    uint32_t GetAvatarSize() const { return m_AvatarSize; }
    MutualLinkList& GetUsers() { return m_Users; }

    // Installs a constant built elsewhere as one compacted block of the avatar's own, with its
    // names; checks it and tells the users.
    void ReplaceConstant(dadarir::AvatarConstant& constant, const NameHashTable& tos);
    // Limits of a muscle 0 ... 91 in degrees, into the human's frame of its bone.
    void SetMuscleMinMax(int32_t muscle, float minimumDegrees, float maximumDegrees);
    // 0 arm twist, 1 forearm twist, 2 upper-leg twist, 3 leg twist, 4 arm stretch, 5 leg stretch,
    // 6 feet spacing; others do nothing.
    void SetParameter(int32_t parameter, float value);

    DECLARE_OBJECT_SERIALIZE()

private:
    void Validate();
    dadarir::AvatarConstant* MutableHumanConstant() const;

    dadarir::memory::ChainedAllocator m_Allocator{4096};
    dadarir::AvatarConstant* m_Avatar = nullptr;
    NameHashTable m_TOS;
    uint32_t m_AvatarSize = 0;
    MutualLinkList m_Users;
    bool m_Valid = false;
};

void RegisterAvatarClassID();
