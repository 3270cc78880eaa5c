#pragma once

// What one played clip keeps between evaluations: its curve memory (bindings and streamed seek
// state), where its gravity weight curve lies in its binding, and, when made for them, the
// reference poses of an additive layer, the bound curves laid onto the pose and the clip's entry
// of each of the controller's values.

#include <cstdint>

#include "Runtime/Animation/Core/XForm.h"

namespace dadarir
{
namespace memory
{
class Allocator;
}
struct ClipCurveMemory;
struct ClipMuscleConstant;
struct HumanPose;
struct Skeleton;
struct SkeletonPose;
struct ValueArrayConstant;

// Consecutive bound curves on consecutive floats of a pose's transforms (node * 12 + channel): m_Count
// curves from m_Curve onto the floats from m_Float.
struct CurvePoseRun
{
    uint32_t m_Curve = 0;
    uint32_t m_Float = 0;
    uint32_t m_Count = 0;
};

// The curves of a clip laid onto a pose of m_NodeCount nodes, made once from the curve memory's
// bindings (which hold for the clip memory's life once written): the bound curves in runs, in curve
// order (a later curve on the same channel wins, as in the binding order), and each node's flags
// from its bound channels (channel, accumulated channel, animated by the layer). Valid for values of
// m_CurveCount curves.
struct CurvePoseMap
{
    uint32_t m_NodeCount = 0;
    uint32_t m_CurveCount = 0;
    uint32_t m_RunCount = 0;
    CurvePoseRun* m_Runs = nullptr;
    uint32_t* m_NodeFlags = nullptr; // m_NodeCount
    // Per node, the first of seven consecutive curves that place its translation's x, y, z and its
    // rotation's x, y, z, w in that order when those are the floats the curves leave bound to it
    // (the later curve where two bind a float), else -1; and the runs of the other nodes.
    int32_t* m_NodeFirstCurve = nullptr; // m_NodeCount
    uint32_t m_OtherRunCount = 0;
    CurvePoseRun* m_OtherRuns = nullptr;
};

struct ClipMemory
{
    ClipCurveMemory* m_CurveMemory = nullptr;
    HumanPose* m_ReferencePose = nullptr;             // additive human layers only
    SkeletonPose* m_ReferenceSkeletonPose = nullptr;  // when made with a skeleton
    // The gravity weight's entry in the clip's binding, found once (the binding is constant); -1
    // when the clip has none, kUnresolvedGravityIndex when not looked up.
    static constexpr int32_t kUnresolvedGravityIndex = -2;
    int32_t m_GravityIndex = kUnresolvedGravityIndex;
    CurvePoseMap* m_PoseMap = nullptr; // null until MapClipCurvesToPose
    // For each value of m_IndexedValues (a controller's), its entry in the clip's binding when that
    // is a float (-1: none); null when made without a controller.
    const ValueArrayConstant* m_IndexedValues = nullptr;
    int32_t* m_ValueIndices = nullptr;

    // A muscle clip's motion frames that follow from its fields alone, kept with the fields they
    // were made from (m_Source, compared bit for bit) and made again when one of those changed.
    struct MotionFrames
    {
        struct Source
        {
            xform m_StartX, m_DeltaRootX, m_LeftFootStartX, m_RightFootStartX, m_DeltaLeftFootX, m_DeltaRightFootX;
            float m_OrientationOffsetY = 0, m_Level = 0;
            uint8_t m_Options[8] = {}; // the root-motion options the frames read, one a byte
        };
        Source m_Source;
        bool m_Made = false;
        xform m_StopX;                             // the root at the clip's stop
        xform m_StartForMotion, m_StopForMotion;   // the roots the start's and the stop's motion come from
        xform m_MotionStart, m_MotionStop;         // their motion transforms
        xform m_BodyAtStop;                        // the stop's root relative to its motion
        xform m_Loop;                              // the body's displacement over a loop
        float4 m_Offset, m_StartYaw;               // the clip's orientation offset and its start's yaw
        uint32_t m_Generation = 0;                 // moved each time the frames are made
    };
    MotionFrames m_MotionFrames;

    // A dense muscle clip's body root and feet as sampled at the last evaluation's play time, which
    // the next evaluation, at its previous time, would sample again; with the motion of that root
    // and the body relative to it, which held for the motion frames of m_FramesGeneration. Valid
    // while the clip's m_CurveVersion is m_CurveVersion (0: none kept) and for that time's bits.
    struct LastSample
    {
        uint64_t m_CurveVersion = 0;
        uint32_t m_TimeBits = 0;
        uint32_t m_FramesGeneration = 0;
        xform m_Root, m_Feet[2];
        xform m_Motion, m_Body;
    };
    LastSample m_LastSample;
};

// Null when the allocator has no memory (what was made is freed). additiveHuman gives a default
// reference human pose; a skeleton, a reference pose of its node count; a controller's values, the
// clip's entry of each.
ClipMemory* CreateClipMemory(const ClipMuscleConstant& clip, bool additiveHuman, const Skeleton* skeleton, memory::Allocator& allocator,
                             const ValueArrayConstant* controllerValues = nullptr);
// Lays the bound curves onto a pose of nodes nodes (see CurvePoseMap), once the curve memory's
// bindings are written; false when the allocator has no memory (the clip then has no map and its
// curves are found through the bindings).
bool MapClipCurvesToPose(ClipMemory& memory, const ClipMuscleConstant& clip, uint32_t nodes, memory::Allocator& allocator);
// Nothing for null.
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
} // namespace dadarir
