#pragma once

// One xform per node of a skeleton, local (relative to the parent node) or global (relative to the
// skeleton's root space).

#include <cstdint>

#include "Runtime/Animation/Core/XForm.h"
#include "Runtime/Serialize/OffsetPtr.h"

namespace dadarir
{
struct alignas(16) SkeletonPose
{
    uint32_t m_Count = 0;
    OffsetPtr<xform> m_X;

    static const char* GetTypeString() { return "SkeletonPose"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(SkeletonPose) == 16);

struct Skeleton;
namespace memory
{
class Allocator;
}

// A pose of the skeleton's node count, every xform the identity. Null when out of memory.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
// Nothing for null.
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);

// Copies of nodes i < min(src count, dst count): all, or those whose flag word has bit 24.
void CopySkeletonPose(const SkeletonPose& src, SkeletonPose& dst);
constexpr uint32_t kNodeInsideMaskFlag = 0x01000000u;
void CopySkeletonPoseFlagged(const SkeletonPose& src, SkeletonPose& dst, const uint32_t* flags);
// dst[index[i]] = src[i] for i < count; an index of -1 (an unmapped node) or past dst is skipped.
void CopySkeletonPoseToIndices(const SkeletonPose& src, SkeletonPose& dst, uint32_t count, const int32_t* index);
// Each node of a into the first node of b with the same ID; unmatched nodes are skipped.
void CopySkeletonPoseByID(const Skeleton& a, const SkeletonPose& poseA, const Skeleton& b, SkeletonPose& poseB);

// The rotations of x[0] ... x[count - 1] normalised, each to the bits of QuatNormalize (four at a
// time: the square roots and divisions of four nodes in one instruction each).
void NormalizeRotations(xform* x, uint32_t count);

// Whole-pose conversions; GlobalToLocalPose may convert a pose in place.
void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
void GlobalToLocalPose(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local);
// Chains: only the nodes stop ... index change (to the root when stop is no ancestor). The
// rotation forms touch q alone.
void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t index, int32_t stop);
void LocalToGlobalChainRotation(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t index, int32_t stop);
void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t index, int32_t stop);
void GlobalToLocalChainRotation(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t index, int32_t stop);
} // namespace dadarir
