#pragma once

// The inverse kinematics of a human skeleton's pose after retargeting: the look-at turns spine,
// chest, neck, head and eyes towards the pose's look-at target by its weights, then the four limb
// goals are reached, all positions first, then all rotations.

#include <cstdint>

#include "Runtime/Animation/Core/Float4.h"

namespace dadarir
{
struct Human;
struct HumanPose;
struct SkeletonPose;

// On entry global holds the global form of local; on return local holds the solved rotations and
// global is current only for the chains the solver refreshed. scratch is a pose of the same skeleton.
void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global, SkeletonPose& scratch);

// The rotation about pivot (global space) that turns the look point (target's distance from eye
// along -axis of frame) towards target, scaled by weight.x.
void ComputeLookAtRotation(float4& out, const float4& pivot, const float4& eye, const float4& frame, const float4& axis, const float4& target,
                           const float4& weight);

// The look-at target limited to the cone of the clamp weight (0 no limit, 1 straight ahead) about
// the head frame's look direction (-y) from the eye centre.
float4 ClampLookAtTarget(const float4& target, const float4& eyeCentre, const float4& headFrame, float clampWeight);

// The goal's end bone given the global rotation q; its twist is moved into the mid bone.
void SetGoalEndRotation(const Human& human, const float4& q, int32_t goal, SkeletonPose& local, SkeletonPose& global, SkeletonPose& scratch);
// mid keeps its direction and twists to follow end; end keeps its orientation relative to mid's parent.
void TransferEndTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t mid, int32_t end);
} // namespace dadarir
