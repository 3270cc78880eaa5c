/*
 * Carries the evaluated motion onto the avatar's skeleton in steps that share state through the
 * memory and the workspace. The root in m_AvatarX has to be settled before RetargetPass, which
 * hands it to the retargeting and to StabilizeFoot. RetargetPass saves the evaluated skeleton pose
 * in m_WorkPose, and IKPass adjusts m_HumanLocalPose and records the feet for the next frame.
 * WriteHumanToSkeleton builds the output from those two poses without altering either, so the last
 * two steps can run again after a single retarget.
 */
#include "Runtime/Animation/Core/ControllerPasses.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanIK.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/Retargeting.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/TwistDistribution.h"

namespace dadarir
{
namespace
{
// Translation and rotation written: bits 12-14 and 16-19.
constexpr uint32_t kNodeWrittenByHuman = 0x000F7000u;

// Null unless the human has a skeleton with at least one node, so callers can index node 0 of the
// human pose after this one test.
const Human* HumanOf(const AvatarConstant& avatar)
{
    const Human* human = avatar.m_Human.Get();
    return human != nullptr && !human->m_Skeleton.IsNull() && human->m_Skeleton->m_Count > 0 ? human : nullptr;
}

// The speed a foot may move at: none below low, its own up to high, double above.
float AllowedSpeed(float speed, float low, float high) { return speed <= low ? 0.0f : (speed <= high ? speed : 2 * speed); }
} // namespace

// The first case that applies decides: a human or a root motion bone advances the root by m_DX, an
// accumulated node 0 replaces it with that node's transform, and a first evaluation takes the
// default pose. When none applies, m_AvatarX keeps its value.
void AccumulateRootMotion(const AvatarConstant& avatar, const EvaluationInput&, EvaluationOutput& output, EvaluationMemory& memory,
                          EvaluationWorkspace& workspace)
{
    if (const Human* human = HumanOf(avatar))
    {
        // A human's root motion is in units of m_Scale: a step of 0.02 at scale 1.1 moves the root
        // by 0.022. Scaling a copy leaves m_DX as evaluated.
        xform d = output.m_DX;
        d.t = d.t * human->m_Scale;
        memory.m_AvatarX = XFormMul(memory.m_AvatarX, d);
    }
    else if (avatar.m_RootMotionBoneIndex != -1)
        memory.m_AvatarX = XFormMul(memory.m_AvatarX, output.m_DX);
    else if (workspace.m_NodeCount > 0 && (workspace.m_NodeFlags[0] & kNodeAccumulatedMask) != 0 && output.m_SkeletonPose != nullptr)
        memory.m_AvatarX = output.m_SkeletonPose->m_X[0];
    else if (memory.m_FirstEval && !avatar.m_SkeletonPose.IsNull() && avatar.m_SkeletonPose->m_Count > 0)
        memory.m_AvatarX = avatar.m_SkeletonPose->m_X[0];
}

void StabilizeFoot(Foot foot, const AvatarConstant&, const EvaluationInput& input, EvaluationOutput& output, EvaluationMemory& memory,
                   EvaluationWorkspace& workspace)
{
    const bool left = foot == Foot::kLeft;
    HumanGoal& goal = output.m_HumanPose.m_GoalArray[left ? kLeftFootGoal : kRightFootGoal];
    // The weights are set before the early return, so IKPass solves for the foot even on a first
    // evaluation or without stabilising, with the goal where retargeting left it.
    goal.m_WeightT = goal.m_WeightR = 1;
    if (!input.m_StabilizeFeet || memory.m_FirstEval)
        return;
    const xform& previous = left ? memory.m_LeftFootX : memory.m_RightFootX;
    const float dt = input.m_DeltaTime;
    // The negated test also catches a NaN delta time, and keeps the divisions by dt below from
    // meeting 0.
    if (!(dt > 0))
    {
        goal.m_X.t = previous.t;
        goal.m_X.q = previous.q;
        return;
    }
    const xform& animated = goal.m_X;
    const xform& root = memory.m_AvatarX;
    const xform& moved = workspace.m_MovedAvatarX;
    // The root's share is the gap between m_MovedAvatarX and m_AvatarX as it stands now, so equal
    // roots add nothing to the foot's own speed.
    const float speedT = (left ? workspace.m_LeftFootSpeedT : workspace.m_RightFootSpeedT) + Length3(moved.t - root.t) / dt;
    const float speedQ = (left ? workspace.m_LeftFootSpeedQ : workspace.m_RightFootSpeedQ) + Length3(QuatAngles(QuatMul(QuatConj(root.q), moved.q))) / dt;
    const float allowedT = AllowedSpeed(speedT, 0.1f, 1.0f);
    const float allowedQ = AllowedSpeed(speedQ, 0.17453292f, 1.7453293f);
    float4 t = animated.t;
    const float distance = Length3(animated.t - previous.t);
    // With dt 0.02, a gap of 0.04 asks for speed 2. At speedT 0.5 the fraction is 0.25 and the
    // foot covers 0.01; at 0.05 it stays; at 1.5 the doubled allowance of 3 exceeds 2 and it
    // arrives. A gap of 0 is skipped, as the fraction would be 0 / 0.
    if (distance > 0)
        t = previous.t + (animated.t - previous.t) * (std::min(allowedT, distance / dt) / (distance / dt));
    float4 q = animated.q;
    const float4 a = QuatAngles(QuatMul(QuatConj(previous.q), animated.q));
    const float angle = Length3(a);
    if (angle > 0)
    {
        // The turn is limited as the translation is: f is the part of the angle allowed this
        // frame, and the shortened rotation is applied on top of the previous one.
        const float f = std::min(allowedQ, angle / dt) / (angle / dt);
        q = QuatMul(previous.q, QuatNormalize({TanApprox(f * a.x / 2), TanApprox(f * a.y / 2), TanApprox(f * a.z / 2), 1}));
    }
    // animated refers to goal.m_X itself, so the goal is written only after its last read.
    goal.m_X.t = t;
    goal.m_X.q = q;
}

void RetargetPass(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output, EvaluationMemory& memory,
                  EvaluationWorkspace& workspace, const ControllerConstant* controller)
{
    const Human* human = HumanOf(avatar);
    if (controller == nullptr || human == nullptr || workspace.m_HumanLocalPose == nullptr)
        return;
    const xform root = memory.m_AvatarX;
    HumanPose copy; // its members as InitHumanPose sets them
    const HumanPose* extra = nullptr;
    // With layers affecting the mass centre, the blended pose replaces the mass centre pose and no
    // extra pose is passed. Otherwise two or more layers pass a snapshot of the blended pose,
    // separate because output.m_HumanPose goes into the same call in another role.
    if (input.m_LayersAffectMassCenter)
        CopyHumanPose(output.m_MassCenterPose, output.m_HumanPose, false);
    else if (controller->m_LayerCount >= 2)
    {
        CopyHumanPose(copy, output.m_HumanPose, false);
        extra = &copy;
    }
    RetargetHumanPose(*human, output.m_MassCenterPose, extra, root, output.m_HumanPose, *workspace.m_HumanLocalPose, *workspace.m_HumanGlobalPose);
    if (workspace.m_IKOnFeet)
    {
        StabilizeFoot(Foot::kLeft, avatar, input, output, memory, workspace);
        StabilizeFoot(Foot::kRight, avatar, input, output, memory, workspace);
    }
    // Saved before the human is written in, so that WriteHumanToSkeleton starts from the same pose
    // on every run.
    if (output.m_SkeletonPose != nullptr && workspace.m_WorkPose != nullptr)
        CopySkeletonPose(*output.m_SkeletonPose, *workspace.m_WorkPose);
}

void IKPass(const AvatarConstant& avatar, const EvaluationInput&, EvaluationOutput& output, EvaluationMemory& memory, EvaluationWorkspace& workspace,
            const ControllerConstant* controller)
{
    const Human* human = HumanOf(avatar);
    if (controller == nullptr || human == nullptr || workspace.m_HumanLocalPose == nullptr)
        return;
    HumanPose& pose = output.m_HumanPose;
    // Copied whether or not anything is solved, so a body root changed since retargeting still
    // reaches the skeleton.
    workspace.m_HumanLocalPose->m_X[0] = pose.m_RootX;
    if (HasIKWeight(pose))
    {
        LocalToGlobalPose(*human->m_Skeleton, *workspace.m_HumanLocalPose, *workspace.m_HumanGlobalPose);
        SolveHumanIK(*human, pose, *workspace.m_HumanLocalPose, *workspace.m_HumanGlobalPose, *workspace.m_HumanScratchPose);
    }
    // Taken after the solve; StabilizeFoot measures the next frame's movement from these.
    memory.m_LeftFootX = pose.m_GoalArray[kLeftFootGoal].m_X;
    memory.m_RightFootX = pose.m_GoalArray[kRightFootGoal].m_X;
    pose.m_LookAtWeight = float4{0, 0, 0, 0};
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = 0;
}

bool HasIKWeight(const HumanPose& pose)
{
    // One lane above 0 is enough; zero, negative and NaN weights count as none.
    const float4& lookAt = pose.m_LookAtWeight;
    bool active = lookAt.x > 0 || lookAt.y > 0 || lookAt.z > 0 || lookAt.w > 0;
    for (const HumanGoal& goal : pose.m_GoalArray)
        active = active || goal.m_WeightT > 0 || goal.m_WeightR > 0;
    return active;
}

bool IKPassRepeatsLast(const AvatarConstant& avatar, const EvaluationOutput& output, const EvaluationWorkspace& workspace)
{
    // IKPass then only sets the root it already holds and records the same feet; the skeleton write
    // reads nothing that changed.
    if (HumanOf(avatar) == nullptr || workspace.m_HumanLocalPose == nullptr)
        return false;
    const HumanPose& pose = output.m_HumanPose;
    // Bytes are compared rather than values, so 0 against -0 counts as a change and merely costs
    // another run.
    return !HasIKWeight(pose) && std::memcmp(&workspace.m_HumanLocalPose->m_X[0], &pose.m_RootX, sizeof(xform)) == 0;
}

void WriteHumanToSkeleton(const AvatarConstant& avatar, const EvaluationInput&, EvaluationOutput& output, EvaluationMemory& memory,
                          EvaluationWorkspace& workspace, const ControllerConstant* controller)
{
    const Human* human = HumanOf(avatar);
    if (controller == nullptr || human == nullptr || workspace.m_HumanLocalPose == nullptr || output.m_SkeletonPose == nullptr ||
        avatar.m_HumanSkeletonIndexCount == 0)
        return;
    const Skeleton& avatarSkeleton = *avatar.m_Skeleton;
    const Skeleton& humanSkeleton = *human->m_Skeleton;
    SkeletonPose& h = *workspace.m_HumanGlobalPose;
    // h serves as a working copy here and starts with local transforms. The twist distribution
    // changes h, while m_HumanLocalPose stays as solved for a later run.
    CopySkeletonPose(*workspace.m_HumanLocalPose, h);
    DistributeLimbTwists(*human, h, *workspace.m_HumanScratchPose);
    SkeletonPose& o = *output.m_SkeletonPose;
    CopySkeletonPose(*workspace.m_WorkPose, o);
    // Multiplying into a fresh copy of m_WorkPose applies the avatar root once, however often this
    // runs.
    o.m_X[0] = XFormMul(memory.m_AvatarX, o.m_X[0]);
    const int32_t* map = avatar.m_HumanSkeletonIndexArray.Get();
    const int32_t h0 = map[0];
    const uint32_t humanNodes = std::min(avatar.m_HumanSkeletonIndexCount, h.m_Count);
    if (h0 >= 0 && humanNodes > 1)
    {
        // Moves human node 1 under the avatar's node h0 while keeping its global place: both
        // chains go global, human node 0 takes h0's global transform, and both go back to local.
        // Node 0 then takes h0's local transform, so the copy by index below writes h0's own value
        // back.
        LocalToGlobalChain(avatarSkeleton, o, o, h0, 0);
        LocalToGlobalChain(humanSkeleton, h, h, 1, 1);
        h.m_X[0] = o.m_X[h0];
        GlobalToLocalChain(avatarSkeleton, o, o, h0, 0);
        GlobalToLocalChain(humanSkeleton, h, h, 1, 1);
        h.m_X[0] = o.m_X[h0];
    }
    CopySkeletonPoseToIndices(h, o, humanNodes, map);
    // Node 1 flags a chain starting at map[1], while the later nodes flag just themselves. A
    // negative map entry is a human node without an avatar node.
    if (humanNodes > 1 && map[1] >= 0)
        SetNodeChainFlags(avatarSkeleton, workspace.m_NodeFlags, map[1], -1, kNodeWrittenByHuman);
    for (uint32_t i = 2; i < humanNodes; ++i)
        if (map[i] >= 0 && uint32_t(map[i]) < workspace.m_NodeCount)
            workspace.m_NodeFlags[map[i]] |= kNodeWrittenByHuman;
}
} // namespace dadarir
