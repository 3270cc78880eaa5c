#pragma once

// The constant of an avatar: its skeleton with the default local pose, the human description (a
// human whose skeleton has no nodes for a generic avatar), the map from the human's nodes to the
// skeleton's, and the node carrying a generic avatar's root motion.

#include <cstdint>

#include "Runtime/Animation/Core/XForm.h"
#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
struct Skeleton;
struct SkeletonPose;
struct Human;

struct AvatarConstant
{
    OffsetPtr<Skeleton> m_Skeleton;
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Human> m_Human;
    uint32_t m_HumanSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonIndexArray; // node of m_Skeleton for each human node, or -1
    int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX; // that node's global default transform

    static const char* GetTypeString() { return "AvatarConstant"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(AvatarConstant) == 96 && alignof(AvatarConstant) == 16);

namespace memory
{
class Allocator;
}

// A constant over the three records; the index array sized to the human skeleton's nodes (null
// without a human), no root-motion node. Null when out of memory.
AvatarConstant* MakeAvatarConstant(Skeleton* skeleton, SkeletonPose* pose, Human* human, memory::Allocator& allocator);
// Run once an avatar's constant is loaded; nothing to prepare yet.
void InitializeAvatarConstant(AvatarConstant& constant);
// The first field of the constant whose indices or counts are out of step ("m_Skeleton.m_Node",
// ...), or null when every index lies inside its array, node 0 is the root, parents come before
// their nodes, poses match their skeletons and a human maps its required bones.
const char* FindAvatarConstantFault(const AvatarConstant& constant);
} // namespace dadarir
