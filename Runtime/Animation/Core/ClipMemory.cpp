#include "Runtime/Animation/Core/ClipMemory.h"

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/ValueArrayConstant.h"
#include "Runtime/Animation/Core/ValueNameTable.h"

namespace dadarir
{
ClipMemory* CreateClipMemory(const ClipMuscleConstant& clip, bool additiveHuman, const Skeleton* skeleton, memory::Allocator& allocator)
{
    ClipMemory* memory = Construct<ClipMemory>(allocator);
    if (memory == nullptr)
        return nullptr;
    memory->m_CurveMemory = CreateClipCurveMemory(clip.GetClip(), allocator);
    memory->m_GravityIndex = IndexOfValueID(clip.GetClip().m_Binding, ValueNameID(kGravityWeightValueName));
    bool made = memory->m_CurveMemory != nullptr;
    if (made && skeleton != nullptr)
        made = (memory->m_ReferenceSkeletonPose = CreateSkeletonPose(*skeleton, allocator)) != nullptr;
    if (made && additiveHuman)
    {
        memory->m_ReferencePose = Construct<HumanPose>(allocator, 16);
        if ((made = memory->m_ReferencePose != nullptr))
            InitHumanPose(*memory->m_ReferencePose);
    }
    if (!made)
    {
        DestroyClipMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    DestroySkeletonPose(memory->m_ReferenceSkeletonPose, allocator);
    Destroy(allocator, memory->m_ReferencePose);
    DestroyClipCurveMemory(memory->m_CurveMemory, allocator);
    Destroy(allocator, memory);
}
} // namespace dadarir
