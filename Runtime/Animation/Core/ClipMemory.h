#pragma once

// What one played clip keeps between evaluations: its curve memory (bindings and streamed seek
// state), where its gravity weight curve lies in its binding, and, when made for them, the
// reference poses of an additive layer.

#include <cstdint>

namespace dadarir
{
namespace memory
{
class Allocator;
}
struct ClipCurveMemory;
struct ClipMuscleConstant;
struct HumanPose;
struct Skeleton;
struct SkeletonPose;

struct ClipMemory
{
    ClipCurveMemory* m_CurveMemory = nullptr;
    HumanPose* m_ReferencePose = nullptr;             // additive human layers only
    SkeletonPose* m_ReferenceSkeletonPose = nullptr;  // when made with a skeleton
    // The gravity weight's entry in the clip's binding, found once (the binding is constant); -1
    // when the clip has none, kUnresolvedGravityIndex when not looked up.
    static constexpr int32_t kUnresolvedGravityIndex = -2;
    int32_t m_GravityIndex = kUnresolvedGravityIndex;
};

// Null when the allocator has no memory (what was made is freed). additiveHuman gives a default
// reference human pose; a skeleton, a reference pose of its node count.
ClipMemory* CreateClipMemory(const ClipMuscleConstant& clip, bool additiveHuman, const Skeleton* skeleton, memory::Allocator& allocator);
// Nothing for null.
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
} // namespace dadarir
