#pragma once

// The controller's per-frame steps: every state machine stepped by the frame's time with the
// weights of the motion sets it serves; then every layer evaluated and blended, base layer first,
// into the evaluation output, with the feet pivot and the avatar root after this frame's motion.

#include <cstdint>

#include "Runtime/Animation/Core/ValueArrayConstant.h"
#include "Runtime/Animation/Core/XForm.h"

namespace dadarir
{
struct AvatarConstant;
struct ControllerConstant;
struct EvaluationInput;
struct EvaluationMemory;
struct EvaluationOutput;
struct EvaluationWorkspace;
struct LayerClipMemoryTable;
struct LayerClipTable;
struct ValueArray;

// Steps machine s for each s in order, after setting the weight of every motion set a layer of it
// plays: 1 for motion set 0, the layer's weight for a synced layer affecting timing, else 0 (motion
// sets no layer plays keep their weights). Only machine 0 gets the forced time. Sets the
// workspace's IK-on-feet flag when a state being played asks for it. Nothing without a controller
// or its records.
void EvaluateStateMachines(const ControllerConstant* controller, const EvaluationInput& input, EvaluationMemory& memory, EvaluationWorkspace& workspace);

// The layers into output: the base layer drives every node of its mask and every value whatever its
// weight; an upper layer of weight 0 (its own times its motion set's) changes nothing; override
// layers lerp and additive layers add on the nodes they animate inside their mask. The root motion,
// gravity and feet follow the layers whose body mask holds the root. Writes the node flags, the
// foot speeds, the controller memory's values, the moved avatar root and the feet pivot. Called
// with every record made for the controller and avatar.
void EvaluateController(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output, EvaluationMemory& memory,
                        EvaluationWorkspace& workspace, const ControllerConstant& controller, const LayerClipTable& clips,
                        const LayerClipMemoryTable& clipMemories);

// The layer blend of two transforms: translation lerped, rotation lerped on a's hemisphere and
// normalised, scale geometrically with the sign of the nearer.
xform BlendXForms(const xform& a, const xform& b, float w);

// Each float value marked in isAdditional takes its default.
void ResetAdditionalValues(ValueArray& values, ValueArrayConstantView constant, const ValueArray& defaults, const bool* isAdditional);
} // namespace dadarir
