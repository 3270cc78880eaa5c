#include "Runtime/Animation/Core/ClipEvaluation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Runtime/Animation/Core/AxesDescription.h"
#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/ClipInput.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace dadarir
{
namespace
{
constexpr int kPartsPerTransform = 7;

// A transform of seven parts (t x, y, z, q x, y, z, w), the rotation normalised, scale 1.
xform TransformOfParts(const float (&parts)[kPartsPerTransform])
{
    xform x;
    x.t = {parts[0], parts[1], parts[2], 0};
    x.q = QuatNormalize({parts[3], parts[4], parts[5], parts[6]});
    return x;
}

xform SampleTransform(const ClipMuscleConstant& clip, ClipMemory& memory, float time, int firstSlot)
{
    const int32_t* slots = clip.m_IndexArray + firstSlot;
    bool sampled = false;
    for (int i = 0; i < kPartsPerTransform; ++i)
        sampled |= slots[i] >= 0;
    // No curve: the parts' defaults make the identity, bit for bit.
    if (!sampled)
        return xform();
    float parts[kPartsPerTransform] = {0, 0, 0, 0, 0, 0, 1};
    EvaluateClipAtIndices(clip.GetClip(), time, *memory.m_CurveMemory, slots, kPartsPerTransform, parts);
    return TransformOfParts(parts);
}

// Seconds into the clip's curves of a play time.
float ClipTime(const ClipMuscleConstant& clip, float playTime)
{
    return clip.m_StartTime + playTime * (clip.m_StopTime - clip.m_StartTime);
}

// b re-expressed in a's space with scale 1.
xform Relative(const xform& a, const xform& b)
{
    xform r;
    r.t = QuatRotate(QuatConj(a.q), b.t - a.t);
    r.q = QuatNormalize(QuatMul(QuatConj(a.q), b.q));
    return r;
}

xform WithScale(xform x, const float4& s)
{
    x.s = s;
    return x;
}

// x composed n times onto base, by squaring.
xform ComposeRepeated(xform base, xform x, uint32_t n)
{
    for (; n != 0; n >>= 1)
    {
        if (n & 1)
            base = XFormMul(base, x);
        x = XFormMul(x, x);
    }
    return base;
}

// How a root transform becomes a motion transform: the clip's options and the start they refer
// to (its height h0).
struct MotionRules
{
    const ClipMuscleConstant& clip;
    const xform& start;
    float startHeight;
    float4 offset;   // OrientationOffset of the clip
    float4 startYaw; // QuatYaw of the start
};

xform MotionOf(const MotionRules& rules, const xform& x)
{
    const ClipMuscleConstant& clip = rules.clip;
    xform m;
    float4 q = rules.offset;
    if (clip.m_KeepOriginalOrientation)
        q = QuatMul(q, QuatConj(rules.startYaw));
    m.q = QuatNormalize(QuatMul(q, clip.m_LoopBlendOrientation ? rules.startYaw : QuatYaw(x.q)));
    float4 t = x.t;
    if (clip.m_LoopBlendPositionY)
        t.y = rules.startHeight;
    if (clip.m_LoopBlendPositionXZ)
    {
        t.x = rules.start.t.x;
        t.z = rules.start.t.z;
    }
    if (clip.m_KeepOriginalPositionY)
        t.y -= rules.startHeight;
    if (clip.m_KeepOriginalPositionXZ)
    {
        t.x -= rules.start.t.x;
        t.z -= rules.start.t.z;
    }
    t.y += clip.m_Level;
    t.w = 0;
    m.t = t;
    return m;
}

MotionRules RulesOf(const ClipMuscleConstant& clip, const ClipMemory::MotionFrames& frames)
{
    return {clip, frames.m_StartForMotion, frames.m_StartForMotion.t.y, frames.m_Offset, frames.m_StartYaw};
}

ClipMemory::MotionFrames::Source MotionSourceOf(const ClipMuscleConstant& clip)
{
    ClipMemory::MotionFrames::Source source;
    static_assert(sizeof(source) == 6 * sizeof(xform) + 2 * sizeof(float) + sizeof(source.m_Options), "no padding: compared as bytes");
    source.m_StartX = clip.m_StartX;
    source.m_DeltaRootX = clip.m_DeltaPose.m_RootX;
    source.m_LeftFootStartX = clip.m_LeftFootStartX;
    source.m_RightFootStartX = clip.m_RightFootStartX;
    source.m_DeltaLeftFootX = clip.m_DeltaPose.m_GoalArray[kLeftFootGoal].m_X;
    source.m_DeltaRightFootX = clip.m_DeltaPose.m_GoalArray[kRightFootGoal].m_X;
    source.m_OrientationOffsetY = clip.m_OrientationOffsetY;
    source.m_Level = clip.m_Level;
    const bool options[] = {clip.m_KeepOriginalOrientation, clip.m_LoopBlendOrientation,   clip.m_LoopBlendPositionY, clip.m_LoopBlendPositionXZ,
                            clip.m_KeepOriginalPositionY,   clip.m_KeepOriginalPositionXZ, clip.m_HeightFromFeet};
    static_assert(std::size(options) <= sizeof(source.m_Options));
    for (size_t i = 0; i < std::size(options); ++i)
        source.m_Options[i] = options[i] ? 1 : 0;
    return source;
}

// The root motion from the previous motion transform to the current one; a looping clip that
// wrapped goes through the loop's stop and start (each with its given scale), forward or back.
// Only the movement the clip's loop options keep, turned about the vertical axis alone.
xform RootMotionDelta(const ClipMuscleConstant& clip, const ClipInput& input, float previous, float now, const xform& motionPrevious,
                      const xform& motionNow, const xform& motionStart, const xform& motionStop, const float4& startScale,
                      const float4& stopScale)
{
    xform delta;
    if (!clip.m_LoopBlend)
    {
        if (input.m_PreviousTime != input.m_Time)
            delta = XFormInvMul(motionPrevious, motionNow);
    }
    else if (std::fabs(now - previous) <= 0.5f)
    {
        if (now != previous)
            delta = XFormInvMul(motionPrevious, motionNow);
    }
    else if (now < previous)
        delta = XFormInvMul(motionPrevious, XFormMul(WithScale(motionStop, stopScale), XFormInvMul(motionStart, motionNow)));
    else
        delta = XFormInvMul(motionPrevious, XFormMul(WithScale(motionStart, startScale), XFormInvMul(motionStop, motionNow)));
    if (clip.m_LoopBlendPositionY)
        delta.t.y = 0;
    if (clip.m_LoopBlendPositionXZ)
        delta.t.x = delta.t.z = 0;
    if (clip.m_LoopBlendOrientation)
        delta.q = QuatIdentity();
    const float w = delta.q.w != 0 ? delta.q.w : 0.000001f;
    const float r = delta.q.y / w;
    const float c = ReciprocalSqrt(1 + r * r);
    delta.q = {0, r * c, 0, c};
    delta.t.w = 0;
    delta.s = {1, 1, 1, 1};
    return delta;
}

// root's height lowered to its lower foot's, each foot root o goal.
void LowerToFeet(xform& root, const xform& left, const xform& right)
{
    const float lowest = std::min({root.t.y, XFormMul(root, left).t.y, XFormMul(root, right).t.y});
    root.t.y = lowest;
}

// The clip's stop, the roots its start's and stop's motion come from (each at its lower foot with
// the height from the feet), the motion rules' turns and those motions, made once while the fields
// they come from hold.
const ClipMemory::MotionFrames& MotionFramesOf(const ClipMuscleConstant& clip, ClipMemory& memory)
{
    ClipMemory::MotionFrames& frames = memory.m_MotionFrames;
    const ClipMemory::MotionFrames::Source source = MotionSourceOf(clip);
    if (frames.m_Made && std::memcmp(&frames.m_Source, &source, sizeof(source)) == 0)
        return frames;
    const HumanPose& delta = clip.m_DeltaPose;
    frames.m_StopX = XFormMul(clip.m_StartX, XFormInverse(delta.m_RootX));
    frames.m_StartForMotion = clip.m_StartX;
    frames.m_StopForMotion = frames.m_StopX;
    if (clip.m_HeightFromFeet)
    {
        LowerToFeet(frames.m_StartForMotion, clip.m_LeftFootStartX, clip.m_RightFootStartX);
        LowerToFeet(frames.m_StopForMotion, XFormMul(clip.m_LeftFootStartX, XFormInverse(delta.m_GoalArray[kLeftFootGoal].m_X)),
                    XFormMul(clip.m_RightFootStartX, XFormInverse(delta.m_GoalArray[kRightFootGoal].m_X)));
    }
    frames.m_Offset = OrientationOffset(clip.m_OrientationOffsetY);
    frames.m_StartYaw = QuatYaw(clip.m_StartX.q);
    const MotionRules rules = RulesOf(clip, frames);
    frames.m_MotionStop = MotionOf(rules, frames.m_StopForMotion);
    frames.m_MotionStart = MotionOf(rules, frames.m_StartForMotion);
    frames.m_BodyAtStop = Relative(frames.m_MotionStop, frames.m_StopX);
    frames.m_Loop = Relative(frames.m_BodyAtStop, Relative(frames.m_MotionStart, clip.m_StartX));
    frames.m_Source = source;
    frames.m_Made = true;
    ++frames.m_Generation;
    return frames;
}

// Whether the body root and the feet read from the values sampled at a time are what sampling
// their curves alone at that time gives (SampleTransform): a dense clip with frames, every value
// sampled, each of their parts' curves among the dense curves.
bool RootAndFeetReadAsSampled(const ClipMuscleConstant& clip, const ValueArray& values)
{
    const DenseClip& dense = clip.m_DenseClip;
    if (!clip.m_StreamedClip.data.empty() || dense.m_FrameCount <= 0 || values.m_FloatCount < dense.m_CurveCount)
        return false;
    const int firstSlots[] = {ClipMuscleConstant::kRootSlot, ClipMuscleConstant::kFirstGoalSlot + kPartsPerTransform * kLeftFootGoal,
                              ClipMuscleConstant::kFirstGoalSlot + kPartsPerTransform * kRightFootGoal};
    for (int first : firstSlots)
        for (int i = 0; i < kPartsPerTransform; ++i)
            if (const int32_t at = clip.m_IndexArray[first + i]; at >= 0 && uint32_t(at) >= dense.m_CurveCount)
                return false;
    return true;
}

// A mirrored goal: its rotation turned half about the axis that carries the goal's frame across.
xform MirrorGoal(const xform& x, const float4& turn)
{
    xform r = XFormMirror(x);
    r.q = QuatNormalize(QuatMul(r.q, turn));
    r.s = {1, 1, 1, 1};
    return r;
}

// out[i] is the float of slots[i]'s curve when it is one of the count floats, else fallback. Four
// slots on consecutive curves are copied at once and four without a curve filled at once (the
// muscles of a clip mostly run in curve order, its hands often have none); other slots one by one.
void ReadSlots(const int32_t* slots, int n, const float* floats, uint32_t count, float fallback, float* out)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i iota = _mm_setr_epi32(0, 1, 2, 3);
    for (; i + 4 <= n; i += 4)
    {
        const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots + i));
        const int32_t first = slots[i];
        if (first >= 0 && uint32_t(first) + 4 <= count &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(at, _mm_add_epi32(_mm_set1_epi32(first), iota))) == 0xFFFF)
        {
            std::memcpy(out + i, floats + first, 4 * sizeof(float));
            continue;
        }
        if (_mm_movemask_ps(_mm_castsi128_ps(at)) == 0xF) // every sign bit: no curve
        {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = fallback;
            continue;
        }
        for (int j = i; j < i + 4; ++j)
            out[j] = slots[j] >= 0 && uint32_t(slots[j]) < count ? floats[slots[j]] : fallback;
    }
#endif
    for (; i < n; ++i)
        out[i] = slots[i] >= 0 && uint32_t(slots[i]) < count ? floats[slots[i]] : fallback;
}
} // namespace

float ClipPlayTime(const ClipMuscleConstant& clip, const ClipInput& input, float x)
{
    float v;
    if (clip.m_LoopBlend)
    {
        float whole;
        v = std::modf(x + clip.m_CycleOffset + input.m_CycleOffset, &whole);
    }
    else
        v = std::min(std::max(x, 0.0f), 1.0f);
    return input.m_Reverse ? 1 - v : v;
}

float4 QuatYaw(const float4& q)
{
    const float4 up{2 * (q.x * q.y - q.z * q.w), 2 * (q.y * q.y + q.w * q.w - 0.5f), 2 * (q.y * q.z + q.x * q.w), 0};
    const float lengthSquared = Dot3(up, up);
    const float length = lengthSquared > 0 ? std::sqrt(lengthSquared) : 0;
    // The shortest turn taking the up axis to +Y, unnormalised, removes the tilt.
    const float4 p = QuatMul({-up.z, 0, up.x, up.y + length}, q);
    return QuatNormalize({0, p.y, 0, p.w});
}

float4 OrientationOffset(float degrees)
{
    const float a = degrees * kDegreesToRadians;
    const float sign = a > 0 ? 1.0f : a < 0 ? -1.0f : 0.0f;
    const float half = std::min(std::max(sign * ((std::fabs(a) * 0.5f + 1.57079637f) - 1.57079637f), -1.57079542f), 1.57079542f);
    const float tangent = std::tan(half);
    const float c = ReciprocalSqrt(1 + tangent * tangent);
    return {0, tangent * c, 0, c};
}

xform GetMotionX(const ClipMuscleConstant& clip, ClipMemory& memory, float time)
{
    return SampleTransform(clip, memory, time, ClipMuscleConstant::kMotionSlot);
}

xform GetRootX(const ClipMuscleConstant& clip, ClipMemory& memory, float time)
{
    return SampleTransform(clip, memory, time, ClipMuscleConstant::kRootSlot);
}

xform GetGoalX(const ClipMuscleConstant& clip, ClipMemory& memory, float time, int32_t goal)
{
    return SampleTransform(clip, memory, time, ClipMuscleConstant::kFirstGoalSlot + kPartsPerTransform * goal);
}

void ValuesToHumanPose(const ClipMuscleConstant& clip, ClipOutput& output)
{
    const ValueArray& values = *output.m_Values->m_ValueArray;
    const float* floats = values.m_FloatValues.Get();
    auto value = [&](int slot, float fallback) {
        const int32_t at = clip.m_IndexArray[slot];
        return at >= 0 && uint32_t(at) < values.m_FloatCount ? floats[at] : fallback;
    };
    auto transform = [&](int firstSlot) {
        float parts[kPartsPerTransform];
        bool read = false;
        for (int i = 0; i < kPartsPerTransform; ++i)
        {
            const int32_t at = clip.m_IndexArray[firstSlot + i];
            read = read || (at >= 0 && uint32_t(at) < values.m_FloatCount);
            parts[i] = value(firstSlot + i, i == kPartsPerTransform - 1 ? 1.0f : 0.0f);
        }
        // No value: the parts' defaults make the identity, bit for bit.
        return read ? TransformOfParts(parts) : xform();
    };
    HumanPose& pose = output.m_Pose;
    pose.m_RootX = transform(ClipMuscleConstant::kRootSlot);
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
    {
        const xform x = transform(ClipMuscleConstant::kFirstGoalSlot + kPartsPerTransform * g);
        pose.m_GoalArray[g].m_X.t = x.t;
        pose.m_GoalArray[g].m_X.q = x.q;
    }
    const int32_t* slots = clip.m_IndexArray;
    ReadSlots(slots + ClipMuscleConstant::kFirstMuscleSlot, HumanPose::kDoFCount, floats, values.m_FloatCount, 0, pose.m_DoFArray);
    ReadSlots(slots + ClipMuscleConstant::kFirstLeftHandSlot, HandPose::kDoFCount, floats, values.m_FloatCount, 0, pose.m_LeftHandPose.m_DoFArray);
    ReadSlots(slots + ClipMuscleConstant::kFirstRightHandSlot, HandPose::kDoFCount, floats, values.m_FloatCount, 0, pose.m_RightHandPose.m_DoFArray);
}

void EvaluateMuscleClip(const ClipMuscleConstant& clip, const ClipInput& input, ClipOutput& output, ClipMemory& memory)
{
    const float now = ClipPlayTime(clip, input, input.m_Time);
    const float previous = ClipPlayTime(clip, input, input.m_PreviousTime);
    const float timeNow = ClipTime(clip, now), timePrevious = ClipTime(clip, previous);
    output.m_NormalizedTime = now;
    const bool mirrored = clip.m_Mirror != input.m_Mirror;

    const ClipMemory::MotionFrames& frames = MotionFramesOf(clip, memory);
    const xform& stopX = frames.m_StopX;

    // The previous sample first: in forward play the streamed cache then only moves on. The last
    // evaluation's play time again: what it sampled, and, under the same motion frames, its motion.
    ClipMemory::LastSample& last = memory.m_LastSample;
    const bool lastSampled = last.m_CurveVersion == clip.m_CurveVersion && last.m_TimeBits == std::bit_cast<uint32_t>(timePrevious);
    const bool lastMoved = lastSampled && last.m_FramesGeneration == frames.m_Generation;
    xform rootPrevious, feetPrevious[2];
    if (lastSampled)
    {
        rootPrevious = last.m_Root;
        feetPrevious[0] = last.m_Feet[0];
        feetPrevious[1] = last.m_Feet[1];
    }
    else
    {
        rootPrevious = GetRootX(clip, memory, timePrevious);
        feetPrevious[0] = GetGoalX(clip, memory, timePrevious, kLeftFootGoal);
        feetPrevious[1] = GetGoalX(clip, memory, timePrevious, kRightFootGoal);
    }
    EvaluateClip(clip.GetClip(), timeNow, *memory.m_CurveMemory, *output.m_Values);
    ValuesToHumanPose(clip, output);
    const xform rootNow = output.m_Pose.m_RootX;
    xform goals[HumanPose::kGoalCount];
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        goals[g] = output.m_Pose.m_GoalArray[g].m_X;

    const HumanPose& delta = clip.m_DeltaPose;

    // The target: the stop itself at target time 1, else sampled; a goal target (2 to 5) swaps
    // sides when mirrored.
    const int32_t target = input.m_TargetIndex;
    const bool targetAtStop = input.m_TargetTime == 1.0f;
    const float targetPlayTime = targetAtStop ? 1.0f : ClipPlayTime(clip, input, input.m_TargetTime);
    const float targetTime = targetAtStop ? clip.m_StopTime : ClipTime(clip, targetPlayTime);
    const xform rootTarget = targetAtStop ? stopX : GetRootX(clip, memory, targetTime);
    const int32_t targetGoal = target >= 2 && target <= 5 ? (target - 2) ^ (mirrored ? 1 : 0) : -1;
    xform goalTarget = targetGoal >= 0 ? GetGoalX(clip, memory, targetTime, targetGoal) : xform();

    // The roots the motion transforms come from: with the height from the feet, each at its lower
    // foot (the start's and the stop's among the frames). The body stays where the clip has it and
    // is expressed relative to that motion.
    xform nowForMotion = rootNow, previousForMotion = rootPrevious, targetForMotion = rootTarget;
    if (clip.m_HeightFromFeet)
    {
        LowerToFeet(nowForMotion, goals[kLeftFootGoal], goals[kRightFootGoal]);
        if (!lastMoved)
            LowerToFeet(previousForMotion, feetPrevious[0], feetPrevious[1]);
        LowerToFeet(targetForMotion, GetGoalX(clip, memory, targetTime, kLeftFootGoal), GetGoalX(clip, memory, targetTime, kRightFootGoal));
    }
    const MotionRules rules = RulesOf(clip, frames);
    const xform& motionStop = frames.m_MotionStop;
    const xform& motionStart = frames.m_MotionStart;
    const xform motionNow = MotionOf(rules, nowForMotion), motionPrevious = lastMoved ? last.m_Motion : MotionOf(rules, previousForMotion);
    // A target at the stop, not lowered to sampled feet, is the stop's root: its motion and body are
    // the stop's.
    const bool targetIsStop = targetAtStop && !clip.m_HeightFromFeet;
    xform motionTarget = targetIsStop ? motionStop : MotionOf(rules, targetForMotion);

    xform bodyNow = Relative(motionNow, rootNow), bodyPrevious = lastMoved ? last.m_Body : Relative(motionPrevious, rootPrevious),
          bodyTarget = targetIsStop ? frames.m_BodyAtStop : Relative(motionTarget, rootTarget);
    // Kept as sampled at the time now (the feet's scale is SampleTransform's 1), for the next
    // evaluation.
    if (RootAndFeetReadAsSampled(clip, *output.m_Values->m_ValueArray))
    {
        last.m_CurveVersion = clip.m_CurveVersion;
        last.m_TimeBits = std::bit_cast<uint32_t>(timeNow);
        last.m_FramesGeneration = frames.m_Generation;
        last.m_Root = rootNow;
        for (int f = 0; f < 2; ++f)
        {
            last.m_Feet[f] = xform();
            last.m_Feet[f].t = goals[kLeftFootGoal + f].t;
            last.m_Feet[f].q = goals[kLeftFootGoal + f].q;
        }
        last.m_Motion = motionNow;
        last.m_Body = bodyNow;
    }
    else
        last.m_CurveVersion = 0;
    if (clip.m_LoopBlend)
    {
        // The pose gains the fraction of the cycle's change played so far.
        HumanPose weighted;
        InitHumanPose(weighted);
        WeightHumanPose(weighted, delta, now);
        ComposeHumanPoses(output.m_Pose, output.m_Pose, weighted);
        for (int g = 0; g < HumanPose::kGoalCount; ++g)
            goals[g] = output.m_Pose.m_GoalArray[g].m_X;
        // The body's displacement relative to the motion between the stop and the start, added
        // by the fraction played.
        const xform& loop = frames.m_Loop;
        const float4 one{1, 1, 1, 1};
        auto closed = [&](const xform& body, float fraction) { return WithScale(XFormMul(body, WithScale(XFormWeight(loop, fraction), one)), one); };
        bodyNow = closed(bodyNow, now);
        bodyPrevious = closed(bodyPrevious, previous);
        bodyTarget = closed(bodyTarget, targetPlayTime);
        for (int f = 0; f < 2; ++f)
            feetPrevious[f] = XFormMul(feetPrevious[f], XFormWeight(delta.m_GoalArray[f].m_X, previous));
        if (targetGoal >= 0)
            goalTarget = XFormMul(goalTarget, XFormWeight(delta.m_GoalArray[targetGoal].m_X, targetPlayTime));
        // A target in a later cycle lies that many loops further on.
        const float co = clip.m_CycleOffset + input.m_CycleOffset;
        float targetCycle, nowCycle;
        std::modf(input.m_TargetTime + co, &targetCycle);
        std::modf(input.m_Time + co, &nowCycle);
        const float cycles = targetCycle - nowCycle;
        if (cycles > 0)
            motionTarget =
                ComposeRepeated(motionTarget, XFormInvMul(motionStart, motionStop), cycles >= 4294967040.0f ? 0xFFFFFFFFu : uint32_t(cycles));
    }

    HumanPose& pose = output.m_Pose;
    pose.m_RootX = bodyNow;
    for (int g = 0; g < HumanPose::kGoalCount; ++g)
        pose.m_GoalArray[g].m_X = XFormMul(bodyNow, goals[g]);

    xform* x = output.m_MotionX;
    x[ClipOutput::kLeftFootPrevious] = XFormMul(bodyPrevious, feetPrevious[0]);
    x[ClipOutput::kRightFootPrevious] = XFormMul(bodyPrevious, feetPrevious[1]);
    x[ClipOutput::kMotionNow] = xform();
    x[ClipOutput::kRootMotionDelta] =
        RootMotionDelta(clip, input, previous, now, motionPrevious, motionNow, motionStart, motionStop, clip.m_StartX.s, stopX.s);
    x[ClipOutput::kTarget] = XFormInvMul(motionNow, motionTarget);

    const float4 footTurn{0, 1, 0, 0}, handTurn{0, 0, 1, 0};
    if (mirrored)
    {
        MirrorHumanPose(pose);
        x[ClipOutput::kRootMotionDelta] = XFormMirror(x[ClipOutput::kRootMotionDelta]);
        const xform left = x[ClipOutput::kLeftFootPrevious];
        x[ClipOutput::kLeftFootPrevious] = MirrorGoal(x[ClipOutput::kRightFootPrevious], footTurn);
        x[ClipOutput::kRightFootPrevious] = MirrorGoal(left, footTurn);
        x[ClipOutput::kTarget] = XFormMirror(x[ClipOutput::kTarget]);
    }
    if (target >= 1)
        x[ClipOutput::kTarget] = XFormMul(x[ClipOutput::kTarget], mirrored ? XFormMirror(bodyTarget) : bodyTarget);
    if (targetGoal >= 0)
        x[ClipOutput::kTarget] =
            XFormMul(x[ClipOutput::kTarget], mirrored ? MirrorGoal(goalTarget, target <= 3 ? footTurn : handTurn) : goalTarget);
}

void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipInput& input, ClipOutput& output, ClipMemory& memory)
{
    xform* x = output.m_MotionX;
    x[ClipOutput::kRootMotionDelta] = x[ClipOutput::kMotionNow] = xform();
    if (clip.m_IndexArray[ClipMuscleConstant::kMotionSlot] == -1)
        return;
    const float now = ClipPlayTime(clip, input, input.m_Time);
    const float previous = ClipPlayTime(clip, input, input.m_PreviousTime);
    const xform samplePrevious = GetMotionX(clip, memory, ClipTime(clip, previous));
    const xform sampleNow = GetMotionX(clip, memory, ClipTime(clip, now));

    const xform& start = clip.m_MotionStartX;
    const MotionRules rules{clip, start, start.t.y, OrientationOffset(clip.m_OrientationOffsetY), QuatYaw(start.q)};
    const xform motionPrevious = MotionOf(rules, samplePrevious), motionNow = MotionOf(rules, sampleNow);
    const xform motionStart = MotionOf(rules, start), motionStop = MotionOf(rules, clip.m_MotionStopX);
    x[ClipOutput::kMotionNow] = motionNow;
    x[ClipOutput::kMotionNow].q.x = x[ClipOutput::kMotionNow].q.z = 0;
    x[ClipOutput::kMotionLoopStart] = WithScale(motionStart, start.s);
    x[ClipOutput::kMotionLoopStop] = WithScale(motionStop, clip.m_MotionStopX.s);
    x[ClipOutput::kRootMotionDelta] =
        RootMotionDelta(clip, input, previous, now, motionPrevious, motionNow, motionStart, motionStop, start.s, clip.m_MotionStopX.s);
}

void EvaluateGenericClipValues(const ClipMuscleConstant& clip, const ClipInput& input, ClipOutput& output, ClipMemory& memory)
{
    const float now = ClipPlayTime(clip, input, input.m_Time);
    output.m_NormalizedTime = now;
    EvaluateClip(clip.GetClip(), ClipTime(clip, now), *memory.m_CurveMemory, *output.m_Values);
}
} // namespace dadarir
