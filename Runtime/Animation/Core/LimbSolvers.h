#pragma once

// The limb solvers of the human IK: lengthening an arm or leg whose goal is almost out of reach,
// the two-bone solve that bends the middle joint and turns the top one so the end reaches a goal,
// and the turn of a rotation that points its bone where a reference's bone points, keeping its
// twist. A limb is top, middle and end nodes, each the parent of the next.

#include <cstdint>

#include "Runtime/Animation/Core/Float4.h"

namespace dadarir
{
struct Skeleton;
struct SkeletonPose;

// The shortest arc taking direction a onto direction b; opposite or zero directions give the
// identity.
float4 QuatFromToArc(const float4& a, const float4& b);

// Scales the local translations of middle and end once the target passes (1 - s) of the limb's
// reach, up to 1 + s at (1 + s) of it (s: stretch.x). The global pose is not refreshed.
void StretchLimb(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& target, const float4& stretch,
                 SkeletonPose& local, SkeletonPose& global);
// Bends middle and turns top so that end reaches goal, blended by weight into the local rotations.
// The global pose is left as the solve's last refresh; callers refresh it before reading.
void SolveTwoBoneLimb(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& goal, float weight, SkeletonPose& local,
                      SkeletonPose& global);
// Turns rotation by the shortest arc so that the node's bone axis points along the reference's.
void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node);
} // namespace dadarir
