#include "Runtime/Animation/Core/LayerBlending.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "Runtime/Animation/Core/AvatarConstant.h"
#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/ClipEvaluation.h"
#include "Runtime/Animation/Core/ClipInput.h"
#include "Runtime/Animation/Core/ClipMemory.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/ClipOutput.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/Animation/Core/Human.h"
#include "Runtime/Animation/Core/Skeleton.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/SkeletonPoseBlending.h"
#include "Runtime/Animation/Core/StateMachine.h"
#include "Runtime/Animation/Core/ValueArray.h"
#include "Runtime/Animation/Core/ValueNameTable.h"

namespace dadarir
{
namespace
{
// A channel's component of a transform: 0-2 translation, 4-7 rotation, 8-10 scale, which is the
// channel's float in the transform's layout (no branch in the per-curve loop).
static_assert(offsetof(xform, q) == 4 * sizeof(float) && offsetof(xform, s) == 8 * sizeof(float) && sizeof(xform) == 12 * sizeof(float));
float& Component(xform& x, int32_t channel) { return reinterpret_cast<float*>(&x)[channel]; }

bool IsChannel(int32_t channel) { return channel >= 0 && channel <= 10 && channel != 3; }

#if defined(__SSE__)
// Lane i all ones when bit i of the index is set.
struct LaneMaskTable
{
    alignas(16) uint32_t m_Lanes[16][4];
    constexpr LaneMaskTable() : m_Lanes()
    {
        for (uint32_t bits = 0; bits < 16; ++bits)
            for (uint32_t lane = 0; lane < 4; ++lane)
                m_Lanes[bits][lane] = (bits >> lane) & 1u ? 0xFFFFFFFFu : 0u;
    }
};
constexpr LaneMaskTable kLaneMasks;

// The four floats at v: those whose bit is clear in bits take fallback's, bit for bit.
void SelectLanes(float* v, const float* fallback, uint32_t bits)
{
    const __m128 mask = _mm_load_ps(reinterpret_cast<const float*>(kLaneMasks.m_Lanes[bits]));
    _mm_store_ps(v, _mm_or_ps(_mm_and_ps(mask, _mm_load_ps(v)), _mm_andnot_ps(mask, _mm_load_ps(fallback))));
}
#else
// The lanes of v whose bit (from first, one per lane) is clear in flags take the fallback's.
void CompleteLanes(float4& v, const float4& fallback, uint32_t flags, int32_t first, int32_t lanes)
{
    for (int32_t lane = 0; lane < lanes; ++lane)
        if ((flags & (1u << (first + lane))) == 0)
            (&v.x)[lane] = (&fallback.x)[lane];
}
#endif

// The parts of x whose channel bit is clear in flags take the default's (the translation's and the
// scale's w stay x's); the rotation is left to be normalised.
[[gnu::always_inline]] inline void CompleteFromDefault(xform& x, const xform& fallback, uint32_t flags)
{
#if defined(__SSE__)
    constexpr uint32_t kKeepW = 8;
    SelectLanes(&x.t.x, &fallback.t.x, (flags & 0x7u) | kKeepW);
    SelectLanes(&x.q.x, &fallback.q.x, (flags >> 4) & 0xFu);
    SelectLanes(&x.s.x, &fallback.s.x, ((flags >> 8) & 0x7u) | kKeepW);
#else
    CompleteLanes(x.t, fallback.t, flags, 0, 3);
    CompleteLanes(x.q, fallback.q, flags, 4, 4);
    CompleteLanes(x.s, fallback.s, flags, 8, 3);
#endif
}

// The runs' floats of values into the pose's floats x: a translation's three one by one, a
// rotation's four in one move.
void CopyRuns(const CurvePoseRun* runs, uint32_t runCount, const float* values, float* x)
{
    for (uint32_t r = 0; r < runCount; ++r)
    {
        const float* from = values + runs[r].m_Curve;
        float* to = x + runs[r].m_Float;
        const uint32_t count = runs[r].m_Count;
        if (count == 3)
        {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
        else if (count == 4)
            std::memcpy(to, from, 4 * sizeof(float));
        else
            for (uint32_t j = 0; j < count; ++j)
                to[j] = from[j];
    }
}

// CompleteFromDefault of flags kNodeTranslationAndRotation: the scale's x, y, z the default's.
void CompleteScaleFromDefault(xform& x, const xform& fallback)
{
#if defined(__SSE__)
    SelectLanes(&x.s.x, &fallback.s.x, 0x8u);
#else
    x.s = {fallback.s.x, fallback.s.y, fallback.s.z, x.s.w};
#endif
}

// x's translation x, y, z and rotation from the seven values at from (the translation's w stays).
void PlaceTranslationAndRotation(xform& x, const float* from)
{
#if defined(__SSE__)
    const __m128 xy = _mm_unpacklo_ps(_mm_load_ss(from), _mm_load_ss(from + 1));
    _mm_store_ps(&x.t.x, _mm_movelh_ps(xy, _mm_unpacklo_ps(_mm_load_ss(from + 2), _mm_load_ss(&x.t.w))));
    _mm_store_ps(&x.q.x, _mm_loadu_ps(from + 3));
#else
    x.t = {from[0], from[1], from[2], x.t.w};
    x.q = {from[3], from[4], from[5], from[6]};
#endif
}

// Every rotation of the pose's first nodes normalised, in a pass of its own, four nodes at a time.
void NormaliseRotations(SkeletonPose& pose, uint32_t nodes) { NormalizeRotations(pose.m_X.Get(), nodes); }

// As NormaliseRotations after CompleteFromDefault by flags; a node whose flags animate no lane of
// its rotation holds the default's, so it takes that rotation normalised from defaultRotations.
// anyRotated: some node's flags animate a lane of its rotation; anyUnrotated: some node's none.
void NormaliseRotations(SkeletonPose& pose, uint32_t nodes, const uint32_t* flags, const float4* defaultRotations, bool anyRotated, bool anyUnrotated)
{
    xform* x = pose.m_X.Get();
    // A pose no curve rotates (a human clip's, mostly) has nothing to normalise.
    if (anyRotated)
        NormalizeRotations(x, nodes);
    if (anyUnrotated)
        for (uint32_t node = 0; node < nodes; ++node)
            if ((flags[node] & 0xF0u) == 0)
                x[node].q = defaultRotations[node];
}

void NormaliseRotations(SkeletonPose& pose, uint32_t nodes, const uint32_t* flags, const float4* defaultRotations)
{
    uint32_t rotated = 0;
    bool unrotated = false;
    for (uint32_t node = 0; node < nodes; ++node)
    {
        rotated |= flags[node];
        unrotated = unrotated || (flags[node] & 0xF0u) == 0;
    }
    NormaliseRotations(pose, nodes, flags, defaultRotations, (rotated & 0xF0u) != 0, unrotated);
}

bool AnyChannelFlag(const uint32_t* flags, uint32_t nodes)
{
    uint32_t any = 0;
    for (uint32_t node = 0; node < nodes; ++node)
        any |= flags[node];
    return (any & kNodeChannelMask) != 0;
}

// What CompleteFromDefault with no channel flag, then NormaliseRotations by the flags, make of each
// node: the default's translation and scale (their w lanes stay x's) and its normalised rotation.
void FillFromDefault(xform* x, const xform* defaults, const float4* defaultRotations, uint32_t nodes)
{
    for (uint32_t node = 0; node < nodes; ++node)
    {
#if defined(__SSE__)
        constexpr uint32_t kKeepW = 8;
        SelectLanes(&x[node].t.x, &defaults[node].t.x, kKeepW);
        _mm_store_ps(&x[node].q.x, _mm_load_ps(&defaultRotations[node].x));
        SelectLanes(&x[node].s.x, &defaults[node].s.x, kKeepW);
#else
        x[node].t = {defaults[node].t.x, defaults[node].t.y, defaults[node].t.z, x[node].t.w};
        x[node].q = defaultRotations[node];
        x[node].s = {defaults[node].s.x, defaults[node].s.y, defaults[node].s.z, x[node].s.w};
#endif
    }
}

// Node r re-expressed under its parent once node 0 holds root (r > 0).
void MoveRootIntoMotionNode(const Skeleton& skeleton, SkeletonPose& pose, SkeletonPose& workPose, int32_t r, const xform& root)
{
    LocalToGlobalChain(skeleton, pose, workPose, r, -1);
    pose.m_X[0] = root;
    const int32_t parent = skeleton.m_Node[r].m_ParentId;
    LocalToGlobalChain(skeleton, pose, workPose, parent, -1);
    pose.m_X[r] = XFormInvMul(workPose.m_X[parent], workPose.m_X[r]);
    pose.m_X[0] = xform();
}

void KeepFootSpeed(float& speed, float value) { speed = std::max(speed, value); }

// The foot's speeds over the frame: from foot (at the previous sample) to goal carried by motion.
// The turning speed only with speedQ: the foot stabilisation, under IK on the feet, alone reads it.
void MeasureFoot(const xform& foot, const xform& motion, const xform& goal, float deltaTime, float& speedT, float* speedQ)
{
    // The moved foot's rotation only for the turn.
    const float4 movedT = XFormMulTranslation(motion, goal);
    const float distance = Length3(movedT - foot.t);
    KeepFootSpeed(speedT, distance > 0 ? distance / deltaTime : 0.0f);
    if (speedQ == nullptr)
        return;
    const float4 movedQ = XFormMul(motion, goal).q;
    const float angle = Length3(QuatAngles(QuatMul(QuatConj(foot.q), movedQ)));
    KeepFootSpeed(*speedQ, angle == angle ? angle / deltaTime : 0.0f);
}

struct Side
{
    const StateOutput* state;
    float weight;
};
} // namespace

#if defined(__SSE__)
namespace
{
// PowAbs lane by lane, out of the way of the mix's usual path (scales of size 1).
[[gnu::noinline, gnu::cold]] float4 PowAbsOfLanes(const float4& a, float w) { return {PowAbs(a.x, w), PowAbs(a.y, w), PowAbs(a.z, w), PowAbs(a.w, w)}; }

// Each lane's PowAbs(b, w): no power where every |b| is 1, or where w is 0 or 1.
[[gnu::always_inline]] inline __m128 PowAbsLanes(__m128 b, float w)
{
    const __m128 one = _mm_set1_ps(1.0f);
    if (w == 0.0f)
        return one;
    const __m128 a = _mm_andnot_ps(_mm_set1_ps(-0.0f), b);
    // A lane whose |b| is 1 is 1 as a itself.
    if (w == 1.0f || _mm_movemask_ps(_mm_cmpeq_ps(a, one)) == 0xF)
        return w == 1.0f ? a : one;
    float4 lanes;
    _mm_store_ps(&lanes.x, a);
    const float4 power = PowAbsOfLanes(lanes, w);
    return _mm_load_ps(&power.x);
}
} // namespace
#endif

xform MixXForms(const xform* x, const float* weights, uint32_t count)
{
    xform mixed;
    float4 q{0, 0, 0, 0};
    float sum = 0;
#if defined(__SSE__)
    // The scalar sums below lane by lane in their order: the same bits.
    const __m128 signBit = _mm_set1_ps(-0.0f), one = _mm_set1_ps(1.0f);
    __m128 t = _mm_setzero_ps(), qs = _mm_setzero_ps(), s = one;
    for (uint32_t k = 0; k < count; ++k)
    {
        const float w = weights[k];
        const __m128 weight = _mm_set1_ps(w);
        t = _mm_add_ps(t, _mm_mul_ps(_mm_load_ps(&x[k].t.x), weight));
        const __m128 xq = _mm_load_ps(&x[k].q.x);
        // Dot4(q, x[k].q): ((x + y) + z) + w of the lanes' products.
        const __m128 m = _mm_mul_ps(qs, xq);
        const __m128 dot = _mm_add_ss(_mm_add_ss(_mm_add_ss(m, _mm_shuffle_ps(m, m, 1)), _mm_shuffle_ps(m, m, 2)), _mm_shuffle_ps(m, m, 3));
        qs = _mm_add_ps(qs, _mm_mul_ps(xq, _mm_set1_ps(_mm_cvtss_f32(dot) < 0 ? -w : w)));
        s = _mm_mul_ps(_mm_andnot_ps(signBit, s), PowAbsLanes(_mm_load_ps(&x[k].s.x), w));
        sum += w;
    }
    _mm_store_ps(&mixed.t.x, t);
    _mm_store_ps(&q.x, qs);
    // The last transform's sign bits (none without one) set on |s|, a not-a-number lane's too:
    // what the scalar form's SignOf(sign) * |s| gives.
    const __m128 sign = count > 0 ? _mm_and_ps(_mm_load_ps(&x[count - 1].s.x), signBit) : _mm_setzero_ps();
    _mm_store_ps(&mixed.s.x, _mm_or_ps(sign, _mm_andnot_ps(signBit, s)));
#else
    mixed.t = float4{0, 0, 0, 0};
    float4 s{1, 1, 1, 1};
    for (uint32_t k = 0; k < count; ++k)
    {
        const float w = weights[k];
        mixed.t = mixed.t + x[k].t * w;
        q = q + x[k].q * (Dot4(q, x[k].q) < 0 ? -w : w);
        // ScaleBlend({1, 1, 1, 1}, s, 1, x[k].s, w) lane by lane: a sign of 1 and PowAbs(v, 1)
        // are |v| bit for bit, so only the powers of x[k].s remain.
        const float4& b = x[k].s;
        s = {std::fabs(s.x) * PowAbs(b.x, w), std::fabs(s.y) * PowAbs(b.y, w), std::fabs(s.z) * PowAbs(b.z, w), std::fabs(s.w) * PowAbs(b.w, w)};
        sum += w;
    }
    // ScaleBlend(sign, s, 1, {1, 1, 1, 1}, 0): the last transform's signs on |s| (times 1).
    const float4 sign = count > 0 ? x[count - 1].s : float4{1, 1, 1, 1};
    mixed.s = {SignOf(sign.x) * std::fabs(s.x), SignOf(sign.y) * std::fabs(s.y), SignOf(sign.z) * std::fabs(s.z), SignOf(sign.w) * std::fabs(s.w)};
#endif
    q.w += std::clamp(1 - sum, 0.0f, 1.0f);
    mixed.q = QuatNormalize(q);
    return mixed;
}

bool ClipValuesToSkeletonPose(const AvatarConstant& avatar, SkeletonPose& pose, SkeletonPose& workPose, uint32_t* nodeFlags, SkeletonPose& loopStartPose,
                              SkeletonPose& loopStopPose, const SkeletonPose& defaultPose, const ClipMuscleConstant& clip, const ClipOutput& output,
                              const CurveBinding* bindings, const CurvePoseMap* map, const float4* defaultRotations, bool ownChannels, bool holdsFill,
                              bool* scalesOfDefault)
{
    const Skeleton& skeleton = *avatar.m_Skeleton;
    const uint32_t nodes = std::min(pose.m_Count, defaultPose.m_Count);
    const bool loopBlend = clip.m_LoopBlend;
    const uint32_t curves = clip.GetClip().CurveCount();
    const ValueArray* values = output.m_Values != nullptr ? output.m_Values->m_ValueArray : nullptr;
    bool completed = false;  // the pose's nodes completed from the default, their flags final
    bool normalised = false; // and their rotations normalised
    bool placesNoNode = false;
    // Gathered where the flags are made final (summarised): a node rotated, a node not.
    bool summarised = false, anyRotated = false, anyUnrotated = false;
    uint32_t summary = 0; // every node's final flags or'ed, where summarised
    const bool mapped = values != nullptr && map != nullptr && map->m_NodeCount == nodes && map->m_CurveCount == std::min(curves, values->m_FloatCount);
    // The flags' bits kept from before; the map's pass over the nodes drops the channels as it
    // goes, every other way drops them here first.
    const uint32_t kept = ownChannels ? ~uint32_t(kNodeChannelMask) : ~0u;
    const bool mapPlacesNodes = mapped && !loopBlend && map->m_RunCount != 0;
    if (ownChannels && !mapPlacesNodes)
        for (uint32_t node = 0; node < nodes; ++node)
            nodeFlags[node] &= kept;
    if (mapped)
    {
        // Read once, as below; the map's floats index the pose's transforms as one float array.
        const float* floats = values->m_FloatValues.Get();
        if (!loopBlend && !mapPlacesNodes)
            placesNoNode = true; // completed below
        else if (!loopBlend)
        {
            // The nodes whose curves place their translation and rotation in order take them straight
            // from the values as they are completed; the runs of the others first.
            xform* x = pose.m_X.Get();
            const xform* defaults = defaultPose.m_X.Get();
            CopyRuns(map->m_OtherRuns, map->m_OtherRunCount, floats, reinterpret_cast<float*>(x));
            const uint32_t* bound = map->m_NodeFlags;
            const int32_t* first = map->m_NodeFirstCurve;
            const int32_t root = avatar.m_RootMotionBoneIndex;
            uint32_t rotated = 0, unrotated = 0;
            for (uint32_t node = 0; node < nodes; ++node)
            {
                uint32_t flags = (nodeFlags[node] & kept) | bound[node];
                if (int32_t(node) < root)
                    flags &= ~kNodeChannelMask;
                nodeFlags[node] = flags;
                rotated |= flags;
                unrotated |= (flags & 0xF0u) == 0;
                if (first[node] < 0)
                    CompleteFromDefault(x[node], defaults[node], flags);
                else
                {
                    PlaceTranslationAndRotation(x[node], floats + first[node]);
                    if ((flags & kNodeChannelMask) == kNodeTranslationAndRotation)
                        CompleteScaleFromDefault(x[node], defaults[node]);
                    else
                        CompleteFromDefault(x[node], defaults[node], flags);
                }
            }
            anyRotated = (rotated & 0xF0u) != 0;
            anyUnrotated = unrotated != 0;
            summary = rotated;
            completed = summarised = true;
        }
        else
        {
            const CurvePoseRun* runs = map->m_Runs;
            const uint32_t runCount = map->m_RunCount;
            CopyRuns(runs, runCount, floats, reinterpret_cast<float*>(pose.m_X.Get()));
            const ValueDelta* deltas = clip.m_ValueArrayDelta.data();
            const uint32_t deltaCount = uint32_t(clip.m_ValueArrayDelta.size());
            float* start = reinterpret_cast<float*>(loopStartPose.m_X.Get());
            float* stop = reinterpret_cast<float*>(loopStopPose.m_X.Get());
            for (uint32_t r = 0; r < runCount; ++r)
                for (uint32_t j = 0; j < runs[r].m_Count && runs[r].m_Curve + j < deltaCount; ++j)
                {
                    start[runs[r].m_Float + j] = deltas[runs[r].m_Curve + j].m_Start;
                    stop[runs[r].m_Float + j] = deltas[runs[r].m_Curve + j].m_Stop;
                }
            const uint32_t* flags = map->m_NodeFlags;
            for (uint32_t node = 0; node < nodes; ++node)
                nodeFlags[node] |= flags[node];
        }
    }
    else if (bindings != nullptr && values != nullptr)
    {
        // Read once: the stores into the poses below would otherwise make each curve reload them.
        const float* floats = values->m_FloatValues.Get();
        const uint32_t count = std::min(curves, values->m_FloatCount);
        const ValueDelta* deltas = clip.m_ValueArrayDelta.data();
        const uint32_t deltaCount = loopBlend ? uint32_t(clip.m_ValueArrayDelta.size()) : 0;
        xform* x = pose.m_X.Get();
        xform* start = loopStartPose.m_X.Get();
        xform* stop = loopStopPose.m_X.Get();
        // A node's curves are mostly consecutive: its flags gather in a register until the node
        // changes, not through memory once a curve.
        int32_t flagged = -1;
        uint32_t gathered = 0;
        for (uint32_t c = 0; c < count; ++c)
        {
            const int32_t node = bindings[c].m_NodeIndex, channel = bindings[c].m_Channel;
            if (node < 0 || uint32_t(node) >= nodes || !IsChannel(channel))
                continue;
            if (node != flagged)
            {
                if (flagged >= 0)
                    nodeFlags[flagged] |= gathered;
                flagged = node;
                gathered = 0;
            }
            gathered |= (1u << channel) | (1u << (channel + kNodeAccumulatedShift)) | kNodeAnimatedByLayer;
            Component(x[node], channel) = floats[c];
            if (c < deltaCount)
            {
                Component(start[node], channel) = deltas[c].m_Start;
                Component(stop[node], channel) = deltas[c].m_Stop;
            }
        }
        if (flagged >= 0)
            nodeFlags[flagged] |= gathered;
        placesNoNode = flagged < 0;
    }
    const int32_t r = avatar.m_RootMotionBoneIndex;
    bool filled = false;
    // Owning the channels, the flags lost them all above and placing no node gave none back.
    if (!completed && placesNoNode && !loopBlend && defaultRotations != nullptr && (ownChannels || !AnyChannelFlag(nodeFlags, nodes)))
    {
        // No curve places a node (a human clip's) and none is flagged: every node is the default
        // with its kept normalised rotation; the flags stay.
        if (!holdsFill)
            FillFromDefault(pose.m_X.Get(), defaultPose.m_X.Get(), defaultRotations, nodes);
        completed = normalised = filled = true;
    }
    if (!completed)
    {
        for (int32_t node = 0; node < r && uint32_t(node) < nodes; ++node)
            nodeFlags[node] &= ~kNodeChannelMask;
        for (uint32_t node = 0; node < nodes; ++node)
        {
            CompleteFromDefault(pose.m_X[node], defaultPose.m_X[node], nodeFlags[node]);
            if (loopBlend)
            {
                CompleteFromDefault(loopStartPose.m_X[node], defaultPose.m_X[node], nodeFlags[node]);
                CompleteFromDefault(loopStopPose.m_X[node], defaultPose.m_X[node], nodeFlags[node]);
            }
        }
    }
    if (!normalised && defaultRotations != nullptr)
    {
        if (summarised)
            NormaliseRotations(pose, nodes, nodeFlags, defaultRotations, anyRotated, anyUnrotated);
        else
            NormaliseRotations(pose, nodes, nodeFlags, defaultRotations);
        if (loopBlend)
        {
            NormaliseRotations(loopStartPose, nodes, nodeFlags, defaultRotations);
            NormaliseRotations(loopStopPose, nodes, nodeFlags, defaultRotations);
        }
    }
    else if (!normalised)
    {
        NormaliseRotations(pose, nodes);
        if (loopBlend)
        {
            NormaliseRotations(loopStartPose, nodes);
            NormaliseRotations(loopStopPose, nodes);
        }
    }
    if (scalesOfDefault != nullptr)
    {
        // The completions above give a node the default's scale lanes whose channel is not flagged;
        // a fill from the default has no channel flagged.
        if (!summarised && !filled)
            for (uint32_t node = 0; node < nodes; ++node)
                summary |= nodeFlags[node];
        *scalesOfDefault = !loopBlend && !(r > 0 && uint32_t(r) < nodes) && (summary & 0x700u) == 0;
    }
    if (r > 0 && uint32_t(r) < nodes)
    {
        filled = false;
        MoveRootIntoMotionNode(skeleton, pose, workPose, r, output.m_MotionX[ClipOutput::kMotionNow]);
        if (loopBlend)
        {
            MoveRootIntoMotionNode(skeleton, loopStartPose, workPose, r, output.m_MotionX[ClipOutput::kMotionLoopStart]);
            MoveRootIntoMotionNode(skeleton, loopStopPose, workPose, r, output.m_MotionX[ClipOutput::kMotionLoopStop]);
        }
    }
    if (!loopBlend)
        return filled;
    const float u = output.m_NormalizedTime;
    for (uint32_t node = 0; node < nodes; ++node)
    {
        const uint32_t flags = nodeFlags[node];
        xform& x = pose.m_X[node];
        const xform& start = loopStartPose.m_X[node];
        const xform& stop = loopStopPose.m_X[node];
        if (flags & 0x7u)
            x.t = x.t + (start.t - stop.t) * u;
        if (flags & 0xF0u)
        {
            const float4 d = QuatMul(QuatConj(stop.q), start.q);
            x.q = QuatMul(x.q, QuatNormalize(float4{u * d.x, u * d.y, u * d.z, d.w}));
        }
        if (flags & 0x700u)
        {
            const float4 ratio{start.s.x / stop.s.x, start.s.y / stop.s.y, start.s.z / stop.s.z, 1};
            x.s = x.s * PowSigned(ratio, u);
        }
    }
    return false;
}

void EvaluateLayer(uint32_t layerIndex, const AvatarConstant& avatar, const EvaluationInput& input, BlendingState& result, EvaluationMemory& memory,
                   EvaluationWorkspace& workspace, const ControllerConstant& controller, const LayerClipTable& clips,
                   const LayerClipMemoryTable& clipMemories)
{
    const Human* human = avatar.m_Human.Get();
    const bool isHuman = human != nullptr && !human->m_Skeleton.IsNull() && human->m_Skeleton->m_Count > 0;
    const bool rootMotion = isHuman || avatar.m_RootMotionBoneIndex != -1;
    const HumanLayerConstant& layer = controller.Layer(layerIndex);
    const uint32_t s = layer.m_StateMachineIndex, m = layer.m_StateMachineMotionSetIndex;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    ControllerWorkspace& controllerWorkspace = *workspace.m_ControllerWorkspace;
    const StateMachineMemory& machineMemory = *controllerMemory.m_StateMachineMemory[s];
    const StateMachineOutput& machineOutput = *controllerWorkspace.m_StateMachineOutput[s];
    MotionBlendWorkspace& slots = *controllerWorkspace.m_MotionBlendWorkspace;
    BlendingState& snapshot = controllerMemory.m_InteruptedTransitionsBlendingStateArray[layerIndex];
    const ValueArrayConstantView values(controller.m_Values.Get());
    const SkeletonPose& defaultPose = *avatar.m_SkeletonPose;
    const float blend = machineOutput.m_TransitionBlend;
    const uint32_t gravityID = ValueNameID(kGravityWeightValueName);

    ClipInput clipInput;
    clipInput.m_TargetIndex = std::clamp(input.m_TargetIndex, 0, 5);
    clipInput.m_TargetTime = input.m_TargetNormalizedTime;

    uint32_t n = 0;
    auto addLeaves = [&](const StateOutput& side, float sideWeight) {
        if (side.m_MotionSetLeaves == nullptr || m >= machineOutput.m_MotionSetCount)
            return;
        const MotionSetLeaves& leaves = side.m_MotionSetLeaves[m];
        for (uint32_t leaf = 0; leaf < leaves.m_LeafCount && n < slots.m_Count; ++leaf)
        {
            const uint32_t c = leaves.m_ClipIndexArray[leaf];
            const LayerClips& layerClips = clips.m_Layers[layerIndex];
            const LayerClipMemories& layerMemories = clipMemories.m_Layers[layerIndex];
            const LayerClipOutputs& outputs = controllerWorkspace.m_LayerClipOutputs[layerIndex];
            if (c >= layerClips.m_Count || c >= layerMemories.m_Count || c >= outputs.m_Count)
                continue;
            const ClipMuscleConstant* clip = layerClips.m_Clips[c].m_Clip;
            ClipMemory* clipMemory = layerMemories.m_Memories[c];
            ClipOutput* clipOutput = outputs.m_Outputs[c];
            if (clip == nullptr || clipMemory == nullptr || clipOutput == nullptr)
                continue;
            const uint32_t k = n;
            clipInput.m_Time = side.m_NormalizedTime;
            clipInput.m_PreviousTime = side.m_PreviousNormalizedTime;
            clipInput.m_Reverse = leaves.m_ReverseArray[leaf];
            clipInput.m_Mirror = leaves.m_MirrorArray[leaf];
            clipInput.m_CycleOffset = leaves.m_CycleOffsetArray[leaf];
            if (isHuman)
                EvaluateMuscleClip(*clip, clipInput, *clipOutput, *clipMemory);
            else
            {
                EvaluateGenericClipMotion(*clip, clipInput, *clipOutput, *clipMemory);
                EvaluateGenericClipValues(*clip, clipInput, *clipOutput, *clipMemory);
            }
            // Every node's channels are the clip's alone. The placing drops them on the nodes it
            // places; those past them are cleared here (all of them, should it place more).
            // The count and the flags read once: a store through the flags could be the count's.
            SkeletonPose& pose = *slots.m_SkeletonPoses[k];
            uint32_t* nodeFlags = workspace.m_NodeFlags;
            const uint32_t nodeCount = workspace.m_NodeCount;
            const uint32_t placed = std::min(pose.m_Count, defaultPose.m_Count);
            const bool placingDrops = placed <= nodeCount;
            for (uint32_t node = placingDrops ? placed : 0; node < nodeCount; ++node)
                nodeFlags[node] &= ~kNodeChannelMask;
            const CurveBinding* bindings = clipMemory->m_CurveMemory != nullptr ? clipMemory->m_CurveMemory->m_Bindings : nullptr;
            uint64_t& fill = slots.m_PoseFills[k];
            bool scalesOfDefault = false;
            const bool filled = ClipValuesToSkeletonPose(avatar, pose, *workspace.m_WorkPose, nodeFlags, *workspace.m_LoopStartPose,
                                                         *workspace.m_LoopStopPose, defaultPose, *clip, *clipOutput, bindings, clipMemory->m_PoseMap,
                                                         workspace.m_DefaultRotationCount == defaultPose.m_Count ? workspace.m_DefaultRotations : nullptr,
                                                         placingDrops, fill != 0, &scalesOfDefault);
            if (!filled)
                fill = 0;
            else if (fill == 0)
                fill = ++slots.m_LastPoseFill;
            // The default's scales over scales numbered before are those scales again.
            uint64_t& scaleFill = slots.m_ScaleFills[k];
            if (!scalesOfDefault)
                scaleFill = 0;
            else if (scaleFill == 0)
                scaleFill = ++slots.m_LastPoseFill;
            const Clip curves = clip->GetClip();
            slots.m_Weights[k] = sideWeight * leaves.m_WeightArray[leaf];
            // Field by field: the view just made on the stack, copied whole, would be read back in
            // one load over its two smaller stores, which waits for them to leave the store buffer.
            slots.m_ValueConstants[k].m_Count = curves.m_Binding.m_Count;
            slots.m_ValueConstants[k].m_ValueArray = curves.m_Binding.m_ValueArray;
            slots.m_ValueArrays[k] = clipOutput->m_Values != nullptr ? clipOutput->m_Values->m_ValueArray : nullptr;
            slots.m_ValueIndices[k] = clipMemory->m_IndexedValues == controller.m_Values.Get() ? clipMemory->m_ValueIndices : nullptr;
            slots.m_AdditionalCounts[k] = uint32_t(clip->m_AdditionalCurveIndexArray.size());
            slots.m_AdditionalIndexArrays[k] = clip->m_AdditionalCurveIndexArray.data();
            const bool additive = layer.m_LayerBlendingMode == kLayerAdditive;
            if (additive && clipMemory->m_ReferenceSkeletonPose != nullptr)
            {
                SubtractSkeletonPose(pose, pose, *clipMemory->m_ReferenceSkeletonPose);
                fill = 0;
                scaleFill = 0;
            }
            slots.m_MotionX[k] = clipOutput->m_MotionX[ClipOutput::kRootMotionDelta];
            const int32_t gravity = clipMemory->m_GravityIndex != ClipMemory::kUnresolvedGravityIndex ? clipMemory->m_GravityIndex
                                                                                                        : IndexOfValueID(curves.m_Binding, gravityID);
            const ValueArray* clipValues = slots.m_ValueArrays[k];
            if (gravity >= 0 && clipValues != nullptr && curves.m_Binding[gravity].m_Type == kFloatType &&
                curves.m_Binding[gravity].m_Index < clipValues->m_FloatCount)
                slots.m_GravityWeights[k] = clipValues->m_FloatValues[curves.m_Binding[gravity].m_Index];
            else
                slots.m_GravityWeights[k] = rootMotion && clip->m_LoopBlendPositionY ? 1.0f : 0.0f;
            if (isHuman)
            {
                if (additive && clipMemory->m_ReferencePose != nullptr)
                    SubtractHumanPose(clipOutput->m_Pose, clipOutput->m_Pose, *clipMemory->m_ReferencePose);
                slots.m_HumanPoses[k] = &clipOutput->m_Pose;
                slots.m_TargetX[k] = clipOutput->m_MotionX[ClipOutput::kTarget];
                slots.m_LeftFootX[k] = clipOutput->m_MotionX[ClipOutput::kLeftFootPrevious];
                slots.m_RightFootX[k] = clipOutput->m_MotionX[ClipOutput::kRightFootPrevious];
            }
            ++n;
        }
    };

    if (machineMemory.m_InInterruptedTransition)
    {
        slots.m_Weights[0] = 1 - blend;
        CopySkeletonPose(*snapshot.m_SkeletonPose, *slots.m_SkeletonPoses[0]);
        slots.m_PoseFills[0] = 0;
        slots.m_ScaleFills[0] = 0;
        std::copy_n(snapshot.m_SkeletonPoseMask.Get(), std::min(snapshot.m_SkeletonPoseMaskCount, workspace.m_NodeCount), slots.m_NodeMasks[0]);
        slots.m_ValueConstants[0] = values;
        slots.m_ValueArrays[0] = snapshot.m_AdditionalValue.Get();
        slots.m_ValueIndices[0] = nullptr;
        slots.m_AdditionalCounts[0] = snapshot.m_AdditionalValueCount;
        slots.m_AdditionalIndexArrays[0] = snapshot.m_AdditionalValueIndexArray.Get();
        slots.m_MotionX[0] = xform();
        slots.m_GravityWeights[0] = snapshot.m_GravityWeight;
        if (isHuman)
        {
            slots.m_HumanPoses[0] = snapshot.m_Pose.Get();
            slots.m_TargetX[0] = snapshot.m_TargetX;
            slots.m_LeftFootX[0] = snapshot.m_PrevLeftFootX;
            slots.m_RightFootX[0] = snapshot.m_PrevRightFootX;
        }
        n = 1;
    }
    else
        addLeaves(machineOutput.m_Left, 1 - blend);
    if (isHuman && n >= 2)
        result.m_TargetX = MixXForms(slots.m_TargetX, slots.m_Weights, n);
    else if (isHuman && n == 1)
        result.m_TargetX = slots.m_TargetX[0];
    else if (isHuman)
        result.m_TargetX = xform();
    if (machineMemory.m_InTransition)
        addLeaves(machineOutput.m_Right, blend);

    SkeletonPose& pose = *result.m_SkeletonPose;
    result.m_GravityWeight = 0;
    ValueArray& layerValues = *controllerWorkspace.m_Values;
    if (n >= 2)
    {
        ScalePowerMemo* const* powers = pose.m_Count <= slots.m_ScalePowerCount ? slots.m_ScalePowers : nullptr;
        if (controllerWorkspace.m_LayerBlendMemos != nullptr && layerIndex < controllerWorkspace.m_HumanLayerCount)
            BlendSkeletonPoses(pose, slots.m_SkeletonPoses, slots.m_Weights, n, powers, controllerWorkspace.m_LayerBlendMemos[layerIndex],
                               slots.m_PoseFills, slots.m_ScaleFills, &slots.m_ScaleBlend);
        else
            BlendSkeletonPoses(pose, slots.m_SkeletonPoses, slots.m_Weights, n, powers, slots.m_ScaleFills, &slots.m_ScaleBlend);
        MixFloatValues(slots.m_ValueConstants, slots.m_ValueArrays, slots.m_Weights, n, values, *controller.m_DefaultValues, layerValues,
                       controllerWorkspace.m_ValueWeights, slots.m_ValueIndices);
        result.m_DX = MixXForms(slots.m_MotionX, slots.m_Weights, n);
        float weightSum = 0, gravity = 0;
        for (uint32_t k = 0; k < n; ++k)
        {
            weightSum += slots.m_Weights[k];
            gravity += slots.m_Weights[k] * slots.m_GravityWeights[k];
        }
        result.m_GravityWeight = weightSum > 0 ? gravity / weightSum : 0.0f;
        if (isHuman)
        {
            BlendHumanPoses(*result.m_Pose, slots.m_HumanPoses, slots.m_Weights, n);
            result.m_PrevLeftFootX = MixXForms(slots.m_LeftFootX, slots.m_Weights, n);
            result.m_PrevRightFootX = MixXForms(slots.m_RightFootX, slots.m_Weights, n);
        }
    }
    else if (n == 1)
    {
        CopySkeletonPose(*slots.m_SkeletonPoses[0], pose);
        if (slots.m_ValueArrays[0] != nullptr)
            CopyValuesByID(slots.m_ValueConstants[0], *slots.m_ValueArrays[0], slots.m_AdditionalIndexArrays[0], slots.m_AdditionalCounts[0], values,
                           layerValues, controllerWorkspace.m_ValueWeights);
        result.m_DX = slots.m_MotionX[0];
        result.m_GravityWeight = slots.m_GravityWeights[0];
        if (isHuman)
        {
            CopyHumanPose(*result.m_Pose, *slots.m_HumanPoses[0], false);
            result.m_PrevLeftFootX = slots.m_LeftFootX[0];
            result.m_PrevRightFootX = slots.m_RightFootX[0];
        }
    }
    else
    {
        CopySkeletonPose(defaultPose, pose);
        result.m_DX = xform();
        if (isHuman)
        {
            ClearHumanPoseMuscles(*result.m_Pose);
            result.m_PrevLeftFootX = result.m_PrevRightFootX = xform();
        }
    }

    if (isHuman && input.m_DeltaTime != 0)
    {
        // The frame's state machines set whether the feet are under IK before the layers.
        const bool turns = workspace.m_IKOnFeet;
        for (uint32_t k = 0; k < n; ++k)
        {
            const HumanPose& slotPose = *slots.m_HumanPoses[k];
            MeasureFoot(slots.m_LeftFootX[k], slots.m_MotionX[k], slotPose.m_GoalArray[kLeftFootGoal].m_X, input.m_DeltaTime, workspace.m_LeftFootSpeedT,
                        turns ? &workspace.m_LeftFootSpeedQ : nullptr);
            MeasureFoot(slots.m_RightFootX[k], slots.m_MotionX[k], slotPose.m_GoalArray[kRightFootGoal].m_X, input.m_DeltaTime,
                        workspace.m_RightFootSpeedT, turns ? &workspace.m_RightFootSpeedQ : nullptr);
        }
    }

    if (machineMemory.m_InTransition && !IsCurrentTransitionAtomic(controller.StateMachine(s), machineMemory))
    {
        CopySkeletonPose(pose, *snapshot.m_SkeletonPose);
        CopyValues(layerValues, *snapshot.m_AdditionalValue);
        int32_t* indices = snapshot.m_AdditionalValueIndexArray.Get();
        uint32_t written = 0;
        for (uint32_t i = 0; i < values.m_Count; ++i)
            if (controllerWorkspace.m_ValueWeights[i] > 0)
                indices[written++] = int32_t(i);
        std::fill(indices + written, indices + values.m_Count, -1);
        snapshot.m_AdditionalValueCount = written;
        snapshot.m_GravityWeight = result.m_GravityWeight;
        if (isHuman)
        {
            CopyHumanPose(*snapshot.m_Pose, *result.m_Pose, false);
            snapshot.m_TargetX = result.m_TargetX;
            snapshot.m_PrevLeftFootX = result.m_PrevLeftFootX;
            snapshot.m_PrevRightFootX = result.m_PrevRightFootX;
        }
    }
}
} // namespace dadarir
