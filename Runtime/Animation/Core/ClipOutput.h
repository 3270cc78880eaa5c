#pragma once

// What one evaluation of a played clip gives: its sampled values (a value array laid out by the
// clip's bindings, curve i's value in float i), the human pose of the sample, seven motion
// transforms and the normalized time after cycle offset, looping and reversal.

#include "Runtime/Animation/Core/HumanPose.h"

namespace dadarir
{
namespace memory
{
class Allocator;
}
struct Clip;
struct ClipMuscleConstant;
struct ValueArray;

struct ClipValues
{
    ValueArray* m_ValueArray = nullptr;
};

struct ClipOutput
{
    // m_MotionX's transforms.
    enum
    {
        kRootMotionDelta,  // since the previous sample
        kMotionNow,        // generic clips; the identity after a human clip
        kMotionLoopStart,  // generic clips
        kMotionLoopStop,   // generic clips
        kLeftFootPrevious, // human clips: the feet at the previous sample, relative to the motion then
        kRightFootPrevious,
        kTarget,           // human clips: the target, relative to the motion now
        kMotionXCount
    };

    ClipValues* m_Values = nullptr;
    HumanPose m_Pose;
    xform m_MotionX[kMotionXCount];
    float m_NormalizedTime = 0;
};

// A fresh output (identity transforms, a default pose, time 0) with values for the clip's
// bindings; null when the allocator has no memory (what was made is freed).
ClipOutput* CreateClipOutput(const ClipMuscleConstant& clip, memory::Allocator& allocator);
void InitClipOutput(ClipOutput& output);
// Nothing for null.
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);
ClipValues* CreateClipValues(const Clip& clip, memory::Allocator& allocator);
void DestroyClipValues(ClipValues* values, memory::Allocator& allocator);
} // namespace dadarir
