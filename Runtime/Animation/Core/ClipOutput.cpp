/*
 * Builds, resets and frees the output of one clip evaluation, which owns a ClipValues that in turn
 * owns the value array. Creation undoes its earlier steps when a later allocation fails, and
 * destruction runs from the innermost part outwards.
 */
#include "Runtime/Animation/Core/ClipOutput.h"

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/ValueArray.h"

namespace dadarir
{
ClipOutput* CreateClipOutput(const ClipMuscleConstant& clip, memory::Allocator& allocator)
{
    ClipOutput* output = Construct<ClipOutput>(allocator, 16);
    if (output == nullptr)
        return nullptr;
    // Leaves m_Values alone, so it can also reset an output in use without losing its value array.
    InitClipOutput(*output);
    output->m_Values = CreateClipValues(clip.GetClip(), allocator);
    if (output->m_Values == nullptr)
    {
        // m_Values is null here, which DestroyClipValues accepts, so the ordinary teardown serves
        // for a half-made output.
        DestroyClipOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void InitClipOutput(ClipOutput& output)
{
    InitHumanPose(output.m_Pose);
    for (xform& x : output.m_MotionX)
        x = xform();
    output.m_NormalizedTime = 0;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyClipValues(output->m_Values, allocator);
    Destroy(allocator, output);
}

ClipValues* CreateClipValues(const Clip& clip, memory::Allocator& allocator)
{
    ClipValues* values = Construct<ClipValues>(allocator);
    if (values == nullptr)
        return nullptr;
    values->m_ValueArray = MakeValueArray(clip.m_Binding, allocator);
    if (values->m_ValueArray == nullptr)
    {
        Destroy(allocator, values);
        return nullptr;
    }
    return values;
}

void DestroyClipValues(ClipValues* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    // The array goes first, since its only pointer is in the record destroyed next.
    FreeValueArray(values->m_ValueArray, allocator);
    Destroy(allocator, values);
}
} // namespace dadarir
