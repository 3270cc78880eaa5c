#pragma once

// The twist of each forearm, upper arm, lower leg and upper leg shared with the next bone down by
// the human's twist settings: the bone keeps that share of its twist and its direction, the child
// keeps its global orientation and so takes up the rest.

#include <cstdint>

#include "Runtime/Animation/Core/Float4.h"

namespace dadarir
{
struct Human;
struct SkeletonPose;

// The eight limb pairs, forearms before upper arms, lower legs before upper legs. scratch is a pose
// of the human skeleton.
void DistributeLimbTwists(const Human& human, SkeletonPose& local, SkeletonPose& scratch);
// One pair of body bones; weight.x is the share the bone keeps.
void DistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t bone, int32_t child, const float4& weight);
} // namespace dadarir
