#pragma once

// Sampling one played clip into its output. A human clip gives the human pose of the sample and
// splits the body's movement into a motion transform (a position on the ground, a height and a turn
// about the vertical axis) and a body pose relative to it, with the root motion since the previous
// sample, the feet at the previous sample and the target-matching target. A generic clip gives the
// root motion of its motion node and its loop's start and stop, and its values. The clip's import
// options decide the split and how a looping clip is closed. For a clip that
// FindClipMuscleConstantFault passes, with its output and memory made for it; nothing allocates.

#include <cstdint>

#include "Runtime/Animation/Core/XForm.h"

namespace dadarir
{
struct ClipInput;
struct ClipMemory;
struct ClipMuscleConstant;
struct ClipOutput;

// Writes the output's values, pose, transforms 0, 1, 4, 5 and 6 and normalized time.
void EvaluateMuscleClip(const ClipMuscleConstant& clip, const ClipInput& input, ClipOutput& output, ClipMemory& memory);
// Writes transforms 0 to 3; only 0 and 1 (the identity) for a clip without a motion curve.
void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipInput& input, ClipOutput& output, ClipMemory& memory);
// Writes the output's values and normalized time.
void EvaluateGenericClipValues(const ClipMuscleConstant& clip, const ClipInput& input, ClipOutput& output, ClipMemory& memory);

// Transforms sampled curve by curve at a clip time (seconds): the motion node, the body root, a
// goal (AvatarIKGoal). A part without a curve is 0, a rotation part of the identity; scale 1.
xform GetMotionX(const ClipMuscleConstant& clip, ClipMemory& memory, float time);
xform GetRootX(const ClipMuscleConstant& clip, ClipMemory& memory, float time);
xform GetGoalX(const ClipMuscleConstant& clip, ClipMemory& memory, float time, int32_t goal);
// The sampled values into the output's pose: the root (scale 1), the goals' transforms and the
// muscles; goal scales and weights, look-at and grab values keep theirs.
void ValuesToHumanPose(const ClipMuscleConstant& clip, ClipOutput& output);

// The normalized time the clip plays at for the input's normalized time x: with both cycle
// offsets and wrapped (the fraction keeps the sign) when the clip loops, else clamped to 0 ... 1;
// then reversed when the input says so.
float ClipPlayTime(const ClipMuscleConstant& clip, const ClipInput& input, float x);
// The turn about the vertical axis that a rotation holds; the identity for a rotation whose up
// axis points straight down.
float4 QuatYaw(const float4& q);
// The turn about the vertical axis of the given degrees.
float4 OrientationOffset(float degrees);
} // namespace dadarir
