/*
 * Bends an already posed skeleton towards a look-at target and four limb goals. Rotations are
 * worked out in global space and written back to the local pose, after which the globals further
 * down the chain are stale. Each stage therefore refreshes the chain it is about to read, and a
 * new stage must do the same. The look-at runs before the limbs because turning the spine carries
 * the arms along. Bones that the body model requires are used as array indices without a check,
 * while chest, neck and eyes are tested first.
 */
#include "Runtime/Animation/Core/HumanIK.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/AxesDescription.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/LimbSolvers.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace dadarir
{
namespace
{
// A NaN fails the first comparison and becomes 0, which switches the effect off.
float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

// v rotated by q in a form that stays defined for a q not of unit length (the clamp's).
float4 RotateExact(const float4& q, const float4& v)
{
    const float4 u = Vector3(q.x, q.y, q.z);
    // For a unit q this equals the usual rotation; the identity gives 2v - v = v. The result's w
    // is forced to 0, so it can be added to a point without changing that point's w.
    const float4 r = Cross(u, v) * (2 * q.w) + v * (2 * q.w * q.w) + u * (2 * Dot3(u, v)) - v;
    return {r.x, r.y, r.z, 0};
}

// Holds references to the caller's poses and owns nothing, so writes through it land directly in
// local and global.
struct Bones
{
    const Human& human;
    const Skeleton& skeleton;
    SkeletonPose& local;
    SkeletonPose& global;

    int32_t Node(int32_t bone) const { return human.m_HumanBoneIndex[bone]; }
    bool Mapped(int32_t bone) const { return Node(bone) >= 0; }
    // The node's global rotation carried into its joint axes by m_PostQ; a node without axes uses
    // its plain rotation. ReachGoals multiplies by the conjugate of m_PostQ to get back from such
    // a frame to a node rotation.
    float4 Frame(int32_t node) const
    {
        const int32_t axesId = skeleton.m_Node[node].m_AxesId;
        const float4 post = axesId >= 0 ? skeleton.m_AxesArray[axesId].m_PostQ : QuatIdentity();
        return QuatNormalize(QuatMul(global.m_X[node].q, post));
    }
    // q is a global rotation, hence the multiplication on the left. Only this node's rotation is
    // brought up to date; its children's globals still show the old pose until Refresh.
    void Apply(const float4& q, int32_t node)
    {
        global.m_X[node].q = QuatNormalize(QuatMul(q, global.m_X[node].q));
        GlobalToLocalChainRotation(skeleton, global, local, node, node);
    }
    // The arguments differ in kind: upperBone is a body bone number, lowerNode a skeleton node
    // index.
    void Refresh(int32_t upperBone, int32_t lowerNode) { LocalToGlobalChain(skeleton, local, global, lowerNode, Node(upperBone)); }
    // The midpoint of the eyes' reference positions, taken as an offset from the head and carried
    // along by its current scale and rotation. With either eye unmapped the head's own position
    // stands in. The head's global transform must be current.
    float4 EyeCentre() const
    {
        const xform& head = global.m_X[Node(kHead)];
        if (!Mapped(kLeftEye) || !Mapped(kRightEye))
            return head.t;
        const SkeletonPose& reference = *human.m_SkeletonPose;
        const float4 m = (reference.m_X[Node(kLeftEye)].t + reference.m_X[Node(kRightEye)].t) * 0.5f;
        return head.t + RotateExact(head.q, head.s * m);
    }
};

float4 Spread(float w) { return {w, w, w, w}; }

void LookAt(Bones& b, const HumanPose& pose)
{
    const float clampWeight = Clamp01(pose.m_LookAtWeight.x), bodyWeight = Clamp01(pose.m_LookAtWeight.y);
    const float headWeight = Clamp01(pose.m_LookAtWeight.z), eyesWeight = Clamp01(pose.m_LookAtWeight.w);
    const int32_t head = b.Node(kHead), spine = b.Node(kSpine);
    const float4 up = Vector3(0, 1, 0);
    float4 target = pose.m_LookAtPosition;
    target.w = 0;

    // The limit is measured against the head as it was before any bone turned, and the limited
    // target then serves all later stages.
    if (clampWeight > 0)
        target = ClampLookAtTarget(target, b.EyeCentre(), b.Frame(head), clampWeight);
    if (bodyWeight > 0)
    {
        const bool chest = b.Mapped(kChest);
        float4 q;
        // With a chest the spine takes half the weight and the chest then works on what is left
        // with the full weight. Without one the spine does it all.
        ComputeLookAtRotation(q, b.global.m_X[spine].t, b.global.m_X[head].t, b.Frame(head), up, target, Spread(chest ? bodyWeight * 0.5f : bodyWeight));
        b.Apply(q, spine);
        if (chest)
        {
            // The spine's turn has moved the chest and head, and the chest's rotation is computed
            // from their new positions.
            b.Refresh(kSpine, head);
            ComputeLookAtRotation(q, b.global.m_X[b.Node(kChest)].t, b.global.m_X[head].t, b.Frame(head), up, target, Spread(bodyWeight));
            b.Apply(q, b.Node(kChest));
        }
    }
    if (headWeight > 0)
    {
        b.Refresh(kSpine, head);
        float4 q;
        if (b.Mapped(kNeck))
        {
            ComputeLookAtRotation(q, b.global.m_X[b.Node(kNeck)].t, b.EyeCentre(), b.Frame(head), up, target, Spread(headWeight * 0.5f));
            b.Apply(q, b.Node(kNeck));
        }
        // The eye centre swings around as the head turns, so every pass measures it again. The
        // weight is squared: 0.5 gives 0.25 a pass, and for a small angle three passes cover
        // roughly 1 - 0.75³, or 58%.
        for (int i = 0; i < 3; ++i)
        {
            ComputeLookAtRotation(q, b.global.m_X[head].t, b.EyeCentre(), b.Frame(head), up, target, Spread(headWeight * headWeight));
            b.Apply(q, head);
            b.Refresh(kHead, head);
        }
    }
    if (eyesWeight > 0)
        for (int32_t eye : {kLeftEye, kRightEye})
        {
            if (!b.Mapped(eye))
                continue;
            const int32_t node = b.Node(eye);
            b.Refresh(kSpine, node);
            float4 q;
            // Pivot and eye are the same point, so just the direction counts. The axis is -x here,
            // which makes +x of the eye's frame its line of sight, unlike the head's -y.
            ComputeLookAtRotation(q, b.global.m_X[node].t, b.global.m_X[node].t, b.Frame(node), Vector3(-1, 0, 0), target, Spread(eyesWeight));
            b.Apply(q, node);
        }
}

struct GoalLimb
{
    int32_t top, mid, end;
};
// The order must match HumanPose::m_GoalArray. ReachGoals also relies on the legs being the first
// two entries when it picks the stretch limit.
const GoalLimb kGoalLimbs[4] = {{kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
                                {kRightUpperLeg, kRightLowerLeg, kRightFoot},
                                {kLeftUpperArm, kLeftLowerArm, kLeftHand},
                                {kRightUpperArm, kRightLowerArm, kRightHand}};

void ReachGoals(Bones& b, const HumanPose& pose, SkeletonPose& scratch)
{
    for (int32_t i = 0; i < 4; ++i)
    {
        const HumanGoal& goal = pose.m_GoalArray[i];
        if (!(goal.m_WeightT > 0))
            continue;
        const GoalLimb& limb = kGoalLimbs[i];
        const int32_t top = b.Node(limb.top), mid = b.Node(limb.mid), end = b.Node(limb.end);
        // The look-at may have turned the spine above an arm, so the whole chain from the hips is
        // rebuilt before the end's position is read.
        b.Refresh(kHips, end);
        const float w = Clamp01(goal.m_WeightT);
        // The stretch step gets a point already blended by the weight, and its stretch limit
        // shrinks with it: at 0.5 a limit of 0.05 becomes 0.025. The two-bone solver below gets
        // the unblended goal together with w.
        const float4 target = b.global.m_X[end].t + (goal.m_X.t - b.global.m_X[end].t) * w;
        const float stretch = w * (i < 2 ? b.human.m_LegStretch : b.human.m_ArmStretch);
        StretchLimb(b.skeleton, top, mid, end, target, Spread(stretch), b.local, b.global);
        b.Refresh(limb.top, end);
        float4 aim = goal.m_X.t;
        aim.w = 0;
        SolveTwoBoneLimb(b.skeleton, top, mid, end, aim, w, b.local, b.global);
    }
    for (int32_t i = 0; i < 4; ++i)
    {
        const HumanGoal& goal = pose.m_GoalArray[i];
        if (!(goal.m_WeightR > 0))
            continue;
        const int32_t end = b.Node(kGoalLimbs[i].end);
        b.Refresh(kHips, end);
        const float4 current = b.Frame(end);
        // q and -q are the same rotation; taking the sign nearer to the current one makes the
        // blend go the short way round.
        const float4 g = Dot4(current, goal.m_X.q) < 0 ? -goal.m_X.q : goal.m_X.q;
        const float w = Clamp01(goal.m_WeightR);
        float4 q = QuatNormalize(current + (g - current) * w);
        const int32_t axesId = b.skeleton.m_Node[end].m_AxesId;
        if (axesId >= 0)
            q = QuatNormalize(QuatMul(q, QuatConj(b.skeleton.m_AxesArray[axesId].m_PostQ)));
        SetGoalEndRotation(b.human, q, i, b.local, b.global, scratch);
    }
}
} // namespace

float4 ClampLookAtTarget(const float4& target, const float4& eyeCentre, const float4& headFrame, float clampWeight)
{
    const float4 d = target - eyeCentre;
    const float4 f = RotateExact(headFrame, Vector3(0, -Length3(d), 0));
    float4 q = QuatNormalize(QuatFromToArc(f, d));
    if (q.w < 0)
        q = -q;
    // Cosine of half the allowed angle, comparable with q.w, which is the cosine of half the angle
    // to the target. A weight of 0.5 allows 90 degrees, so k is about 0.707. The branch below is
    // entered with k > q.w >= 0, which keeps its divisions away from zero.
    const float k = std::cos((1 - clampWeight) * 180 * kDegreesToRadians * 0.5f);
    if (k > q.w)
        q = {q.x * q.w / k, q.y * q.w / k, q.z * q.w / k, k + (k - q.w) * (1 - k) / k};
    return eyeCentre + RotateExact(q, f);
}

void ComputeLookAtRotation(float4& out, const float4& pivot, const float4& eye, const float4& frame, const float4& axis, const float4& target,
                           const float4& weight)
{
    const float length = Length3(target - eye);
    // The look point lies as far from the eye as the target does, and both are then taken relative
    // to the pivot.
    const float4 a = eye - RotateExact(frame, axis * length) - pivot;
    const float4 b = target - pivot;
    // A target or look point on the pivot has no direction: the bone keeps its rotation.
    const float4 q = QuatFromToArc(a, b);
    // Scaling x, y and z while keeping w scales the tangent of the half angle, not the angle. A 90
    // degree turn at weight 0.5 becomes 2 * atan(0.5), about 53 degrees; weight 1 keeps the full
    // turn.
    out = QuatNormalize({weight.x * q.x, weight.y * q.y, weight.z * q.z, q.w});
}

void TransferEndTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t mid, int32_t end)
{
    const Skeleton& skeleton = *human.m_Skeleton;
    const int32_t midNode = human.m_HumanBoneIndex[mid], endNode = human.m_HumanBoneIndex[end];
    const int32_t parent = skeleton.m_Node[midNode].m_ParentId;
    // With the parent at the identity, scratch holds rotations relative to mid's parent. This
    // overwrites scratch, and it requires mid to have a parent.
    scratch.m_X[parent].q = QuatIdentity();
    LocalToGlobalChainRotation(skeleton, local, scratch, endNode, midNode);
    const float4 before = local.m_X[midNode].q, a = scratch.m_X[endNode].q;
    // The local rotation a joint has when its muscles are all zero. Both nodes must have axes, as
    // m_AxesId is used as an index unchecked.
    auto zero = [&](int32_t node) {
        const Axes& axes = skeleton.m_AxesArray[skeleton.m_Node[node].m_AxesId];
        return QuatNormalize(QuatMul(axes.m_PreQ, QuatConj(axes.m_PostQ)));
    };
    const float4 zeroMid = zero(midNode);
    local.m_X[midNode].q = zeroMid;
    local.m_X[endNode].q = zero(endNode);
    LocalToGlobalChainRotation(skeleton, local, scratch, endNode, midNode);
    const float4 b = scratch.m_X[endNode].q;
    // a * conj(b) is the turn that takes the end from its zero pose to its wanted orientation.
    // Giving it to mid makes mid follow the end completely; AlignBoneAxis then brings back the
    // direction saved in before, leaving the twist.
    local.m_X[midNode].q = QuatNormalize(QuatMul(QuatMul(a, QuatConj(b)), zeroMid));
    AlignBoneAxis(skeleton, before, local.m_X[midNode].q, midNode);
    LocalToGlobalChainRotation(skeleton, local, scratch, endNode, midNode);
    // The end's wanted orientation is put back over the recomputed one, so its local rotation
    // absorbs whatever mid's twist changed.
    scratch.m_X[endNode].q = a;
    GlobalToLocalChainRotation(skeleton, scratch, local, endNode, endNode);
}

void SetGoalEndRotation(const Human& human, const float4& q, int32_t goal, SkeletonPose& local, SkeletonPose& global, SkeletonPose& scratch)
{
    const GoalLimb& limb = kGoalLimbs[goal];
    const int32_t node = human.m_HumanBoneIndex[limb.end];
    const int32_t parent = human.m_Skeleton->m_Node[node].m_ParentId;
    // Needs a current global rotation for the end's parent. Afterwards the limb's globals are out
    // of date, as the twist transfer changes local alone.
    local.m_X[node].q = QuatNormalize(QuatMul(QuatConj(global.m_X[parent].q), q));
    TransferEndTwist(human, local, scratch, limb.mid, limb.end);
}

void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global, SkeletonPose& scratch)
{
    Bones bones{human, *human.m_Skeleton, local, global};
    LookAt(bones, pose);
    ReachGoals(bones, pose, scratch);
}
} // namespace dadarir
