#pragma once

// The controller's per-frame steps that need no clip: every state machine stepped by the frame's
// time with the weights of the motion sets it serves, and the curve-driven values reset to their
// defaults before the layers add theirs.

#include <cstdint>

#include "Runtime/Animation/Core/ValueArrayConstant.h"

namespace dadarir
{
struct ControllerConstant;
struct EvaluationInput;
struct EvaluationMemory;
struct EvaluationWorkspace;
struct ValueArray;

// Steps machine s for each s in order, after setting the weight of every motion set a layer of it
// plays: 1 for motion set 0, the layer's weight for a synced layer affecting timing, else 0 (motion
// sets no layer plays keep their weights). Only machine 0 gets the forced time. Sets the
// workspace's IK-on-feet flag when a state being played asks for it. Nothing without a controller
// or its records.
void EvaluateStateMachines(const ControllerConstant* controller, const EvaluationInput& input, EvaluationMemory& memory, EvaluationWorkspace& workspace);

// Each float value marked in isAdditional takes its default.
void ResetAdditionalValues(ValueArray& values, ValueArrayConstantView constant, const ValueArray& defaults, const bool* isAdditional);
} // namespace dadarir
