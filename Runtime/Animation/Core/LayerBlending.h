#pragma once

// One layer's motion for one frame: every clip leaf its state machine plays is sampled, generic
// values become a skeleton pose, and the slots of the blend workspace are mixed into the layer's
// blending state (generic pose, human pose, curve values, root motion, target, feet, gravity).
// While a transition runs the layer's result is kept as the snapshot an interrupting transition
// blends out from. Nothing allocates: every buffer is one of the animator's records.

#include <cstdint>

#include "Runtime/Animation/Core/XForm.h"

namespace dadarir
{
struct AvatarConstant;
struct BlendingState;
struct ClipMuscleConstant;
struct ClipOutput;
struct ControllerConstant;
struct CurveBinding;
struct CurvePoseMap;
struct EvaluationInput;
struct EvaluationMemory;
struct EvaluationWorkspace;
struct LayerClipMemoryTable;
struct LayerClipTable;
struct SkeletonPose;

// The state machine of the layer has been stepped this frame. Writes result, the node flags, the
// largest foot speeds of the frame, the workspace's values and value weights, the slots, and the
// layer's snapshot while a non-atomic transition runs. Of result it reads only the two poses it
// points at, and writes its motion, gravity weight and, for a human avatar, target and feet
// whatever they held (a result kept from an earlier layer gives what a new one would).
void EvaluateLayer(uint32_t layer, const AvatarConstant& avatar, const EvaluationInput& input, BlendingState& result, EvaluationMemory& memory,
                   EvaluationWorkspace& workspace, const ControllerConstant& controller, const LayerClipTable& clips,
                   const LayerClipMemoryTable& clipMemories);

// A generic clip's sampled values into pose: each bound curve sets its node's channel and marks the
// channel (bits 0-10, again at 12-22) and the node as animated by the layer; channels below the
// root motion node are not the motion's; unanimated parts come from the avatar's default pose. With
// a root motion node the clip's root transform is moved into that node. A loop-blended clip also
// fills the loop start and stop poses and closes its loop by the played time. bindings holds one
// per curve (node -1: unbound); map, when made from them for this pose's node count and the
// values' curve count, places the curves without reading the bindings (the same result).
// defaultRotations, when given, holds defaultPose's rotations normalised, one per node: a node no
// curve rotates takes its rotation from there (the same result, without normalising it again).
// ownChannels: the channel bits (0-10) the nodes' flags bring are dropped first, so that they are
// this clip's alone (through the map, in the pass that makes the flags final).
// Returns whether the pose ends as its fill from the default pose (kept rotations given, no curve
// placing a node, no channel flagged, no loop, no root moved after). holdsFill: the pose holds
// that fill and nothing wrote it since; the fill is then not made again (the same bits).
// scalesOfDefault, when given, is set to whether only the default pose's scales were written: each
// node's scale x, y, z the default's and every scale's w left as it was (no curve placing a scale,
// no loop, no root moved), so that a pose written so again and again keeps its scales' bits.
bool ClipValuesToSkeletonPose(const AvatarConstant& avatar, SkeletonPose& pose, SkeletonPose& workPose, uint32_t* nodeFlags, SkeletonPose& loopStartPose,
                              SkeletonPose& loopStopPose, const SkeletonPose& defaultPose, const ClipMuscleConstant& clip, const ClipOutput& output,
                              const CurveBinding* bindings, const CurvePoseMap* map = nullptr, const float4* defaultRotations = nullptr,
                              bool ownChannels = false, bool holdsFill = false, bool* scalesOfDefault = nullptr);

// The weighted mix of transforms: translations summed, rotations summed on one hemisphere with the
// missing weight given to the identity, scales multiplied by their powers (sign of the last).
xform MixXForms(const xform* x, const float* weights, uint32_t count);
} // namespace dadarir
