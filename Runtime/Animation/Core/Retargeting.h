#pragma once

// A human pose in muscle space turned into one avatar's human skeleton: positions rescaled by the
// avatar's human scale and placed by the avatar's root, muscles made bone rotations, and the hips
// placed so that the body's mass centre and orientation follow the pose's root.

#include "Runtime/Animation/Core/XForm.h"

namespace dadarir
{
struct Human;
struct HumanPose;
struct SkeletonPose;

// secondPose (may be null) supplies the goals and all muscles; pose the root. outPose's look-at
// and goal weights keep what was stored. The local pose is the result; the global one is left as
// computed before the hips were placed.
void RetargetHumanPose(const Human& human, const HumanPose& pose, const HumanPose* secondPose, const xform& rootX, HumanPose& outPose,
                       SkeletonPose& localPose, SkeletonPose& globalPose);
} // namespace dadarir
