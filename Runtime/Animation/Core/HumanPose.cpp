/*
 * Does the arithmetic on human poses (copy, compose, subtract, weight, mirror, blend) and turns
 * muscle values into joint rotations. Two visitors, one for transforms and one for muscles, fix
 * the order of the fields and the mask bit of each, and most operations are small functions handed
 * to them. Apart from the two Init functions, nothing here touches the look-at settings or the
 * goals' weights. Before ApplyHumanPoseMuscles, FoldMissingBoneMuscles has to run on the pose, or
 * the values of unmapped bones are lost. Muscles reach local rotations only, so global poses need
 * rebuilding afterwards.
 */
#include "Runtime/Animation/Core/HumanPose.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>
#include <utility>

#include "Runtime/Animation/Core/Axes.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/HumanBodyModel.h"
#include "Runtime/Animation/Core/HumanPoseMask.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"

namespace dadarir
{
namespace
{
// a seen from b: applying b and then the result gives back a's position and rotation. Scale is not
// compared; r.s keeps xform's default.
xform Relative(const xform& a, const xform& b)
{
    xform r;
    r.t = QuatRotate(QuatConj(b.q), a.t - b.t);
    r.q = QuatNormalize(QuatMul(QuatConj(b.q), a.q));
    return r;
}

xform Lerp(const xform& d, const xform& s, float w)
{
    xform r;
    r.t = d.t * (1 - w) + s.t * w;
    // Opposite quaternions stand for the same rotation, so s is flipped when needed to blend along
    // the shorter arc.
    const float4 sq = Dot4(d.q, s.q) < 0 ? -s.q : s.q;
    r.q = QuatNormalize(d.q * (1 - w) + sq * w);
    // ScaleBlend is handed the scale of the side with the larger share first, d's at exactly 0.5.
    r.s = ScaleBlend(w <= 0.5f ? d.s : s.s, d.s, 1 - w, s.s, w);
    return r;
}

// Every animated transform of a pose, in a fixed order: the root, then the four goals.
template<class Pose, class Visit>
void ForEachTransform(Pose& pose, Visit visit)
{
    // SourceTransforms lists its pointers in this same order, and callers pair the two with a
    // running index. Change both together.
    visit(pose.m_RootX, HumanPoseMask::kRootBit);
    for (int i = 0; i < HumanPose::kGoalCount; ++i)
        visit(pose.m_GoalArray[i].m_X, HumanPoseMask::kFirstGoalBit + i);
}

// Every muscle of a pose with the mask bit that selects it.
template<class Visit>
void ForEachMuscle(Visit visit)
{
    // The visitor receives an accessor rather than a value, so one call can read and write the
    // same muscle in several poses at once.
    for (int i = 0; i < HumanPose::kDoFCount; ++i)
        visit([i](auto& pose) -> auto& { return pose.m_DoFArray[i]; }, HumanPoseMask::kFirstMuscleBit + i);
    for (int i = 0; i < HandPose::kDoFCount; ++i)
    {
        // All twenty muscles of a hand share a single mask bit; a mask can't select one finger.
        visit([i](auto& pose) -> auto& { return pose.m_LeftHandPose.m_DoFArray[i]; }, HumanPoseMask::kLeftHandBit);
        visit([i](auto& pose) -> auto& { return pose.m_RightHandPose.m_DoFArray[i]; }, HumanPoseMask::kRightHandBit);
    }
}

// op(dst's muscle, src's) on every muscle the mask selects: the body's in one pass when the mask
// holds them all, each hand's when it holds the hand.
template<class Op>
void ForEachMaskedMuscle(HumanPose& dst, const HumanPose& src, const HumanPoseMask& mask, Op op)
{
    static_assert(HumanPoseMask::kFirstMuscleBit == 1 && HumanPose::kDoFCount == 52, "the body muscles are bits 1 to 52");
    // Bits 1 to 31 of the first word and 32 to 52 of the second: 31 + 21 = 52 muscles. Bit 0 isn't
    // a muscle and is left out of the test. Both branches give the same result for a full mask;
    // the first merely saves the test per muscle.
    constexpr uint32_t kBodyBits0 = 0xFFFFFFFEu, kBodyBits1 = 0x001FFFFFu;
    if ((mask.word0 & kBodyBits0) == kBodyBits0 && (mask.word1 & kBodyBits1) == kBodyBits1)
        for (int i = 0; i < HumanPose::kDoFCount; ++i)
            op(dst.m_DoFArray[i], src.m_DoFArray[i]);
    else
        for (int i = 0; i < HumanPose::kDoFCount; ++i)
            if (mask.Test(HumanPoseMask::kFirstMuscleBit + i))
                op(dst.m_DoFArray[i], src.m_DoFArray[i]);
    if (mask.Test(HumanPoseMask::kLeftHandBit))
        for (int i = 0; i < HandPose::kDoFCount; ++i)
            op(dst.m_LeftHandPose.m_DoFArray[i], src.m_LeftHandPose.m_DoFArray[i]);
    if (mask.Test(HumanPoseMask::kRightHandBit))
        for (int i = 0; i < HandPose::kDoFCount; ++i)
            op(dst.m_RightHandPose.m_DoFArray[i], src.m_RightHandPose.m_DoFArray[i]);
}

// The animated transforms of a source pose, in ForEachTransform's order.
struct SourceTransforms
{
    // Points into the source pose, which must outlive this object. The list is written out for
    // four goals; a larger kGoalCount would leave null pointers at the end.
    const xform* at[1 + HumanPose::kGoalCount];
    explicit SourceTransforms(const HumanPose& p)
        : at{&p.m_RootX, &p.m_GoalArray[0].m_X, &p.m_GoalArray[1].m_X, &p.m_GoalArray[2].m_X, &p.m_GoalArray[3].m_X}
    {
    }
};

} // namespace

// Made again in place: an assignment would build the new pose aside and copy it over.
static_assert(std::is_trivially_destructible_v<HandPose> && std::is_trivially_destructible_v<HumanPose>);
// The old object is overwritten without a destructor call, which is why the types must stay
// trivially destructible.
void InitHandPose(HandPose& pose) { new (&pose) HandPose(); }
void InitHumanPose(HumanPose& pose) { new (&pose) HumanPose(); }

void CopyHandPoseMuscles(const HandPose& src, HandPose& dst) { std::copy(src.m_DoFArray, src.m_DoFArray + HandPose::kDoFCount, dst.m_DoFArray); }

// Goal weights and look-at settings in dst keep their values in either mode. With musclesOnly the
// root and the goals' transforms stay as well.
void CopyHumanPose(HumanPose& dst, const HumanPose& src, bool musclesOnly)
{
    if (!musclesOnly)
    {
        dst.m_RootX = src.m_RootX;
        for (int i = 0; i < HumanPose::kGoalCount; ++i)
            dst.m_GoalArray[i].m_X = src.m_GoalArray[i].m_X;
    }
    std::copy(src.m_DoFArray, src.m_DoFArray + HumanPose::kDoFCount, dst.m_DoFArray);
    CopyHandPoseMuscles(src.m_LeftHandPose, dst.m_LeftHandPose);
    CopyHandPoseMuscles(src.m_RightHandPose, dst.m_RightHandPose);
}

void CopyHumanPoseMasked(HumanPose& dst, const HumanPose& src, const HumanPoseMask& mask)
{
    if (mask == HumanPoseMask::Full())
    {
        CopyHumanPose(dst, src, false);
        return;
    }
    // What the mask leaves out is reset, muscles to 0 and transforms to the default xform.
    // LerpHumanPoseMasked and AddHumanPoseMasked leave such fields as they were.
    ForEachMuscle([&](auto field, int bit) { field(dst) = mask.Test(bit) ? field(src) : 0.0f; });
    const SourceTransforms from(src);
    int index = 0;
    ForEachTransform(dst, [&](xform& x, int bit) { x = mask.Test(bit) ? *from.at[index] : xform(); ++index; });
}

void ClearHumanPoseMuscles(HumanPose& pose)
{
    ForEachMuscle([&](auto field, int) { field(pose) = 0.0f; });
}

// Muscles add up while transforms multiply, so for the root and goals the order of a and b
// matters. Fields are handled one at a time, so dst may be a or b.
void ComposeHumanPoses(HumanPose& dst, const HumanPose& a, const HumanPose& b)
{
    for (int i = 0; i < HumanPose::kGoalCount; ++i)
        dst.m_GoalArray[i].m_X = XFormMul(a.m_GoalArray[i].m_X, b.m_GoalArray[i].m_X);
    ForEachMuscle([&](auto field, int) { field(dst) = field(a) + field(b); });
    dst.m_RootX = XFormMul(a.m_RootX, b.m_RootX);
}

// Produces the difference that ComposeHumanPoses(dst, b, difference) puts back on b, apart from
// scale: a muscle at 0.7 against 0.2 gives 0.5.
void SubtractHumanPose(HumanPose& dst, const HumanPose& a, const HumanPose& b)
{
    dst.m_RootX = Relative(a.m_RootX, b.m_RootX);
    for (int i = 0; i < HumanPose::kGoalCount; ++i)
        dst.m_GoalArray[i].m_X = Relative(a.m_GoalArray[i].m_X, b.m_GoalArray[i].m_X);
    ForEachMuscle([&](auto field, int) { field(dst) = field(a) - field(b); });
}

void WeightHumanPose(HumanPose& dst, const HumanPose& src, float weight)
{
    dst.m_RootX = XFormWeight(src.m_RootX, weight);
    for (int i = 0; i < HumanPose::kGoalCount; ++i)
        dst.m_GoalArray[i].m_X = XFormWeight(src.m_GoalArray[i].m_X, weight);
    ForEachMuscle([&](auto field, int) { field(dst) = field(src) * weight; });
}

void MirrorHumanPose(HumanPose& pose)
{
    // Signs for muscles 0 to 17, which stay in place: front-back, nodding, up-down and closing
    // keep their value, while sideways, twisting and in-out movement is reversed.
    static const float kSigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    for (int i = 0; i < 18; ++i)
        pose.m_DoFArray[i] *= kSigns[i];
    // The legs trade places (18 with 26, up to 25 with 33), then the arms (34 with 43, up to 42
    // with 51). No signs change, because the limbs' muscles are named alike on both sides.
    std::swap_ranges(pose.m_DoFArray + 18, pose.m_DoFArray + 26, pose.m_DoFArray + 26);
    std::swap_ranges(pose.m_DoFArray + 34, pose.m_DoFArray + 43, pose.m_DoFArray + 43);
    pose.m_RootX.t.x = -pose.m_RootX.t.x;
    pose.m_RootX.q = QuatMirror(pose.m_RootX.q);
    auto mirrored = [](const xform& x, const float4& turn) {
        xform r = x;
        r.t.x = -r.t.x;
        // turn is multiplied on the right, so it acts in the goal's own space: a half turn about y
        // for feet, about z for hands.
        r.q = QuatMul(QuatMirror(r.q), turn);
        return r;
    };
    const float4 feet{0, 1, 0, 0}, hands{0, 0, 1, 0};
    HumanGoal* goals = pose.m_GoalArray;
    // The left goals are copied first, since the next writes replace them while the right goals
    // still need them.
    const xform leftFoot = goals[kLeftFootGoal].m_X, leftHand = goals[kLeftHandGoal].m_X;
    goals[kLeftFootGoal].m_X = mirrored(goals[kRightFootGoal].m_X, feet);
    goals[kRightFootGoal].m_X = mirrored(leftFoot, feet);
    goals[kLeftHandGoal].m_X = mirrored(goals[kRightHandGoal].m_X, hands);
    goals[kRightHandGoal].m_X = mirrored(leftHand, hands);
    std::swap_ranges(pose.m_LeftHandPose.m_DoFArray, pose.m_LeftHandPose.m_DoFArray + HandPose::kDoFCount, pose.m_RightHandPose.m_DoFArray);
}

void BlendHumanPoses(HumanPose& dst, const HumanPose* const* poses, const float* weights, uint32_t count)
{
    // Rotations start from an all-zero sum, not from the identity, so that weighted quaternions
    // can be added up. Scale starts at 1 because it is multiplied. As dst is cleared before the
    // sources are read, it must not be one of them.
    const xform zero{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    ForEachTransform(dst, [&](xform& x, int) { x = zero; });
    ClearHumanPoseMuscles(dst);
    float sum = 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        const float w = weights[k];
        const HumanPose& p = *poses[k];
        ForEachMuscle([&](auto field, int) { field(dst) += w * field(p); });
        const SourceTransforms from(p);
        int index = 0;
        ForEachTransform(dst, [&](xform& x, int) {
            const xform& s = *from.at[index++];
            x.t = x.t + s.t * w;
            // Each source is flipped to the side of the running sum; otherwise q and -q, the same
            // rotation, would cancel out.
            x.q = x.q + s.q * (Dot4(x.q, s.q) < 0 ? -w : w);
            // Scales combine as powers: a scale of 4 at weight 0.5 contributes a factor of 2.
            x.s = x.s * PowSigned(s.s, w);
        });
        sum += w;
    }
    // Weight missing from 1 goes to the identity rotation: weights 0.25 and 0.5 leave 0.25 for it.
    // With count 0 the rotations come out as the identity. Positions and muscles aren't divided by
    // the sum, so a total below 1 pulls them towards zero.
    const float rest = std::clamp(1 - sum, 0.0f, 1.0f);
    ForEachTransform(dst, [&](xform& x, int) { x.q = QuatNormalize(x.q + float4{0, 0, 0, rest}); });
}

void LerpHumanPoseMasked(HumanPose& dst, const HumanPose& src, float weight, const HumanPoseMask& mask)
{
    // Written so that a NaN weight also leaves dst untouched. Weights of 1 and above copy the
    // source instead of overshooting it.
    if (!(weight > 0))
        return;
    const bool copy = weight >= 1;
    if (copy)
        ForEachMaskedMuscle(dst, src, mask, [](float& d, float s) { d = s; });
    else
        ForEachMaskedMuscle(dst, src, mask, [weight](float& d, float s) { d = (1 - weight) * d + weight * s; });
    const SourceTransforms from(src);
    int index = 0;
    ForEachTransform(dst, [&](xform& x, int bit) {
        // The index moves on before the mask is tested, so skipped transforms don't put source and
        // destination out of step.
        const xform& s = *from.at[index++];
        if (mask.Test(bit))
            x = copy ? s : Lerp(x, s, weight);
    });
}

void AddHumanPoseMasked(HumanPose& dst, const HumanPose& src, float weight, const HumanPoseMask& mask)
{
    if (!(weight > 0))
        return;
    // The weight has no upper limit here, unlike in the lerp. A muscle at 0.2 with 0.6 added at
    // weight 0.5 ends at 0.5.
    ForEachMaskedMuscle(dst, src, mask, [weight](float& d, float s) { d += weight * s; });
    const SourceTransforms from(src);
    int index = 0;
    ForEachTransform(dst, [&](xform& x, int bit) {
        const xform& s = *from.at[index++];
        if (mask.Test(bit))
            x = XFormMul(x, XFormWeight(s, weight));
    });
}

bool LegMusclesInMask(const HumanPoseMask& mask)
{
    // Bit = muscle + 1, so 19 to 34 are muscles 18 to 33: both legs with feet and toes. One
    // missing bit makes the answer false.
    for (int bit = 19; bit <= 34; ++bit)
        if (!mask.Test(bit))
            return false;
    return true;
}

float4 GoalAxisRotation(int32_t goal)
{
    // Unit quaternions in goal order: the two feet share one, the hands differ.
    static const float4 kRotations[4] = {{0.5f, -0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f, 0.5f}, {0.707107f, 0, 0.707107f, 0}, {0, 0.707107f, 0, 0.707107f}};
    return goal >= 0 && goal < 4 ? kRotations[goal] : QuatIdentity();
}

void FoldMissingBoneMuscles(const Human& human, HumanPose& pose)
{
    float* m = pose.m_DoFArray;
    // Clearing the source means a second call on the same pose adds nothing more.
    auto fold = [m](int to, int from, float share) {
        m[to] += share * m[from];
        m[from] = 0;
    };
    // The neck's three muscles go to the head's in full, and the chest's to the spine's below,
    // axis by axis. With neck at 0.3 and head at 0.2 the head ends at 0.5.
    if (human.m_HumanBoneIndex[kNeck] == -1)
        for (int i = 0; i < 3; ++i)
            fold(9 + i, 6 + i, 1);
    if (human.m_HumanBoneIndex[kChest] == -1)
        for (int i = 0; i < 3; ++i)
            fold(0 + i, 3 + i, 1);
    if (human.m_HumanBoneIndex[kLeftShoulder] == -1)
        fold(36, 34, 0.15f), fold(37, 35, 0.28125f);
    if (human.m_HumanBoneIndex[kRightShoulder] == -1)
        fold(45, 43, 0.15f), fold(46, 44, 0.28125f);
}

void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local, int32_t bone)
{
    const int32_t node = human.m_HumanBoneIndex[bone];
    if (node == -1)
        return;
    float values[3];
    for (int32_t axis = 0; axis < 3; ++axis)
    {
        const int32_t muscle = BodyMuscleFromBone(bone, axis);
        // An axis without a muscle is held at 0, the joint's neutral position about it.
        values[axis] = muscle >= 0 ? pose.m_DoFArray[muscle] : 0;
    }
    AxesToRotation(*human.m_Skeleton, local, {values[0], values[1], values[2], 0}, node);
}

void ApplyHandMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& pose, SkeletonPose& local)
{
    for (int32_t finger = 0; finger < kFingerCount; ++finger)
        for (int32_t phalange = 0; phalange < kPhalangeCount; ++phalange)
        {
            const int32_t node = hand.m_HandBoneIndex[kPhalangeCount * finger + phalange];
            if (node == -1)
                continue;
            const float* m = pose.m_DoFArray + kFingerMuscleCount * finger;
            // Same mapping as kFingerMuscleFromPhalange, so change them together. The proximal
            // bone bends by m[0] and spreads by m[1], the others bend by m[2] and m[3]. For the
            // index finger's intermediate bone that is hand muscle 4 + 2 = 6.
            const float z = phalange == 0 ? m[0] : m[phalange + 1];
            const float y = phalange == 0 ? m[1] : 0;
            AxesToRotation(skeleton, local, {0, y, z, 0}, node);
        }
}

void ApplyHumanPoseMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local)
{
    // Starts after the hips, which have no muscles; including them would overwrite their rotation
    // with the neutral one.
    for (int32_t bone = 1; bone < kHumanBoneCount; ++bone)
        ApplyBoneMuscles(human, pose, local, bone);
    // Both the flag and the pointer are checked, so a hand that is flagged but has no data is
    // skipped.
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        ApplyHandMuscles(*human.m_LeftHand, *human.m_Skeleton, pose.m_LeftHandPose, local);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        ApplyHandMuscles(*human.m_RightHand, *human.m_Skeleton, pose.m_RightHandPose, local);
}
} // namespace dadarir
