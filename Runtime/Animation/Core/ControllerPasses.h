#pragma once

// The passes after the controller's evaluation, each a step of its own so that scripts run
// between them: the avatar root advanced by the frame's root motion; the human poses retargeted
// onto the human skeleton with the feet held in place; IK solved where a script set goals or a
// look-at; the human skeleton written into the avatar's skeleton pose with the written nodes
// flagged. The IK settings last one pass.

#include <cstdint>

namespace dadarir
{
struct AvatarConstant;
struct ControllerConstant;
struct EvaluationInput;
struct EvaluationMemory;
struct EvaluationOutput;
struct EvaluationWorkspace;

enum class Foot
{
    kLeft,
    kRight,
};

void AccumulateRootMotion(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output, EvaluationMemory& memory,
                          EvaluationWorkspace& workspace);
// The passes below do nothing without a controller or for an avatar without a human skeleton.
void RetargetPass(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output, EvaluationMemory& memory,
                  EvaluationWorkspace& workspace, const ControllerConstant* controller);
// The foot's goal at full weight, moved from the previous foot toward the animated one no faster
// than the foot and the root move (a slow foot stays); at delta time 0 it keeps the previous foot.
void StabilizeFoot(Foot foot, const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output, EvaluationMemory& memory,
                   EvaluationWorkspace& workspace);
void IKPass(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output, EvaluationMemory& memory,
            EvaluationWorkspace& workspace, const ControllerConstant* controller);
// Whether some goal or the look-at has weight: what IKPass solves for.
bool HasIKWeight(const HumanPose& pose);
// Whether IKPass and WriteHumanToSkeleton, run now, would give bit for bit what their last run gave,
// provided nothing but they touched the records since: nothing to solve and the human body root
// already where IKPass puts it. False for an avatar without a human skeleton.
bool IKPassRepeatsLast(const AvatarConstant& avatar, const EvaluationOutput& output, const EvaluationWorkspace& workspace);
void WriteHumanToSkeleton(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output, EvaluationMemory& memory,
                          EvaluationWorkspace& workspace, const ControllerConstant* controller);
} // namespace dadarir
