#pragma once

// The part of a humanoid avatar's constant that ties the fixed body model to one skeleton: the node
// of each human bone, the reference pose, the hands' finger nodes, the bones' masses, the body root
// and human scale of the reference pose, the twist and stretch settings of the IK and a proxy
// collider per bone.

#include <cstdint>

#include "Runtime/Animation/Core/XForm.h"
#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
struct Skeleton;
struct SkeletonPose;

constexpr int kBodyBoneCount = 24;
constexpr int kHandBoneCount = 15;

struct Hand
{
    int32_t m_HandBoneIndex[kHandBoneCount]; // skeleton node of each finger bone, -1 when unmapped

    Hand();
    static const char* GetTypeString() { return "Hand"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(Hand) == 60);

struct Handle
{
    xform m_X;
    uint32_t m_ParentHumanIndex = 0xFFFFFFFFu; // the body bone it hangs from
    uint32_t m_ID = 0xFFFFFFFFu;

    static const char* GetTypeString() { return "Handle"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 56;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(Handle) == 64);

struct Collider
{
    xform m_X;
    uint32_t m_Type = 1;
    uint32_t m_XMotionType = 0, m_YMotionType = 0, m_ZMotionType = 0;
    float m_MinLimitX = 0, m_MaxLimitX = 0, m_MaxLimitY = 0, m_MaxLimitZ = 0; // degrees

    static const char* GetTypeString() { return "Collider"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 80;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(Collider) == 80);

struct Human
{
    xform m_RootX; // the body root of the reference pose
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose; // reference pose, local
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    uint32_t m_HandlesCount = 0;
    OffsetPtr<Handle> m_Handles;
    uint32_t m_ColliderCount = 0;
    OffsetPtr<Collider> m_ColliderArray;
    int32_t m_HumanBoneIndex[kBodyBoneCount]; // skeleton node of each body bone, -1 when unmapped
    float m_HumanBoneMass[kBodyBoneCount];    // shares of the body mass, summing to 1
    int32_t m_ColliderIndex[kBodyBoneCount];  // index into m_ColliderArray, -1 for none
    float m_Scale = 1; // height of the reference body root: the unit of a human pose's positions
    float m_ArmTwist = 0.5f, m_ForeArmTwist = 0.5f, m_UpperLegTwist = 0.5f, m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f, m_LegStretch = 0.05f;
    float m_FeetSpacing = 0;
    bool m_HasLeftHand = false, m_HasRightHand = false;

    // The defaults of a new human: nothing mapped, the model's masses normalised.
    Human();
    static const char* GetTypeString() { return "Human"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(Human) == 448 && alignof(Human) == 16);

namespace memory
{
class Allocator;
}

// A human over the skeleton and its local reference pose, with handleCount handles and
// colliderCount colliders (null arrays for 0), nothing mapped. Null when out of memory.
Human* CreateHuman(Skeleton* skeleton, SkeletonPose* referencePose, uint32_t handleCount, uint32_t colliderCount, memory::Allocator& allocator);
Hand* CreateHand(memory::Allocator& allocator);

// The set-up a builder runs once on the global reference pose (root node at the identity), after
// mapping the bones and creating the hands: missing bones' masses go to their neighbours, then the
// body root, human scale, local reference pose and body frames, the colliders, the hands' frames
// (side 1 left, 0 right).
void TransferMissingBoneMasses(Human& human);
void SetupHuman(Human& human, const SkeletonPose& global);
void SetupColliders(Human& human, const SkeletonPose& global);
void SetupHandAxes(const Hand& hand, const SkeletonPose& global, const Skeleton& skeleton, int32_t side);

// The body root of a global pose: the mass centre, and the body orientation relative to the
// reference pose's (s 1).
xform ComputeBodyRoot(const Human& human, const SkeletonPose& global);
float4 BoneMassCentre(const Human& human, const SkeletonPose& global, int32_t bone);
float4 BodyOrientation(const Human& human, const SkeletonPose& global);
// The length of the foot frame: the foot's height in the reference pose.
float FootBottomHeight(const Human& human, bool left);
} // namespace dadarir
