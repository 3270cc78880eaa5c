/*
 * Builds, maps and frees the working memory that one clip is evaluated with. CreateClipMemory
 * makes the curve memory and, when asked, reference poses and a table from controller values to
 * the clip's curves. MapClipCurvesToPose then reads the bindings held in that curve memory and
 * works out which curves land on which floats of the skeleton's nodes. Storage comes from the
 * allocator passed in, so teardown needs that same allocator. A failed allocation is reported as
 * null or false after the partial work is freed.
 */
#include "Runtime/Animation/Core/ClipMemory.h"

#include <algorithm>
#include <iterator>

#include "Runtime/Animation/Core/Allocator.h"
#include "Runtime/Animation/Core/Clip.h"
#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/Controller.h"
#include "Runtime/Animation/Core/HumanPose.h"
#include "Runtime/Animation/Core/SkeletonPose.h"
#include "Runtime/Animation/Core/ValueArrayConstant.h"
#include "Runtime/Animation/Core/ValueNameTable.h"
#include "Runtime/Animation/Core/XForm.h"

namespace dadarir
{
namespace
{
// Float positions below are node * 12 + channel, which holds only while a transform is exactly
// twelve packed floats.
static_assert(sizeof(xform) == 12 * sizeof(float));
constexpr uint32_t kFloatsPerTransform = 12;

// Channels 3 and 11 are the fourth floats of the first and last groups of four, and no curve may
// drive them.
bool IsChannel(int32_t channel) { return channel >= 0 && channel <= 10 && channel != 3; }

// Also takes a map whose arrays were only partly allocated; the map itself goes last because its
// pointers are read here.
void DestroyPoseMap(CurvePoseMap* map, memory::Allocator& allocator)
{
    if (map == nullptr)
        return;
    Destroy(allocator, map->m_Runs);
    Destroy(allocator, map->m_NodeFlags);
    Destroy(allocator, map->m_NodeFirstCurve);
    Destroy(allocator, map->m_OtherRuns);
    Destroy(allocator, map);
}

// The clip's entry of each of values, -1 where its binding lacks the ID or holds it as another type.
int32_t* IndexValues(const Clip& clip, const ValueArrayConstant& values, memory::Allocator& allocator)
{
    const ValueArrayConstantView controller(&values);
    int32_t* indices = ConstructArray<int32_t>(allocator, controller.m_Count, 4);
    // A failed allocation skips the loop and comes back as null, which the caller treats as
    // failure.
    for (uint32_t j = 0; indices != nullptr && j < controller.m_Count; ++j)
    {
        const int32_t i = IndexOfValueID(clip.m_Binding, controller[j].m_ID);
        indices[j] = i >= 0 && clip.m_Binding[uint32_t(i)].m_Type == kFloatType ? i : -1;
    }
    return indices;
}
} // namespace

// Each optional part is tried only while everything before it succeeded, so one flag carries the
// first failure to the end.
ClipMemory* CreateClipMemory(const ClipMuscleConstant& clip, bool additiveHuman, const Skeleton* skeleton, memory::Allocator& allocator,
                             const ValueArrayConstant* controllerValues)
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
    if (made && controllerValues != nullptr && controllerValues->m_Count > 0)
    {
        // The memory owns the index table but only borrows controllerValues, which teardown leaves
        // alone.
        memory->m_ValueIndices = IndexValues(clip.GetClip(), *controllerValues, allocator);
        if ((made = memory->m_ValueIndices != nullptr))
            memory->m_IndexedValues = controllerValues;
    }
    if (!made)
    {
        DestroyClipMemory(memory, allocator);
        return nullptr;
    }
    return memory;
}

// Replaces any earlier map. True with a null map means there is nothing to map; false means an
// allocation failed, and the map is null then too.
bool MapClipCurvesToPose(ClipMemory& memory, const ClipMuscleConstant& clip, uint32_t nodes, memory::Allocator& allocator)
{
    DestroyPoseMap(memory.m_PoseMap, allocator);
    memory.m_PoseMap = nullptr;
    const CurveBinding* bindings = memory.m_CurveMemory != nullptr ? memory.m_CurveMemory->m_Bindings : nullptr;
    if (bindings == nullptr || nodes == 0)
        return true;
    const uint32_t curves = clip.GetClip().CurveCount();
    CurvePoseMap* map = Construct<CurvePoseMap>(allocator, 8);
    if (map == nullptr)
        return false;
    map->m_NodeCount = nodes;
    map->m_CurveCount = curves;
    map->m_NodeFlags = ConstructArray<uint32_t>(allocator, nodes, 4);
    // Sized for the worst case, where no two curves join and each is its own run.
    map->m_Runs = ConstructArray<CurvePoseRun>(allocator, curves, 4);
    map->m_NodeFirstCurve = ConstructArray<int32_t>(allocator, nodes, 4);
    map->m_OtherRuns = ConstructArray<CurvePoseRun>(allocator, curves, 4);
    // The curve left bound to each float of each node (kNoCurve: none).
    constexpr uint32_t kNoCurve = 0xFFFFFFFFu;
    uint32_t* placing = ConstructArray<uint32_t>(allocator, size_t(nodes) * kFloatsPerTransform, 4);
    if (map->m_NodeFlags == nullptr || map->m_NodeFirstCurve == nullptr || placing == nullptr ||
        (curves > 0 && (map->m_Runs == nullptr || map->m_OtherRuns == nullptr)))
    {
        Destroy(allocator, placing);
        DestroyPoseMap(map, allocator);
        return false;
    }
    std::fill(placing, placing + size_t(nodes) * kFloatsPerTransform, kNoCurve);
    for (uint32_t c = 0; c < curves; ++c)
    {
        const int32_t node = bindings[c].m_NodeIndex, channel = bindings[c].m_Channel;
        if (node < 0 || uint32_t(node) >= nodes || !IsChannel(channel))
            continue;
        const uint32_t at = uint32_t(node) * kFloatsPerTransform + uint32_t(channel);
        CurvePoseRun* last = map->m_RunCount > 0 ? &map->m_Runs[map->m_RunCount - 1] : nullptr;
        // Curves 5, 6, 7 on channels 0, 1, 2 of node 2 hit floats 24, 25, 26 and form one run {5,
        // 24, 3}. Curve 8 on channel 4 hits float 28, not 27, so it starts a new run.
        if (last != nullptr && last->m_Curve + last->m_Count == c && last->m_Float + last->m_Count == at)
            ++last->m_Count;
        else
            map->m_Runs[map->m_RunCount++] = {c, at, 1};
        map->m_NodeFlags[node] |= (1u << channel) | (1u << (channel + kNodeAccumulatedShift)) | kNodeAnimatedByLayer;
        // When two curves drive the same float, the later one stays.
        placing[at] = c;
    }
    constexpr uint32_t kChannelsInOrder[] = {0, 1, 2, 4, 5, 6, 7};
    for (uint32_t node = 0; node < nodes; ++node)
    {
        const uint32_t* floats = placing + size_t(node) * kFloatsPerTransform;
        bool inOrder = (map->m_NodeFlags[node] & kNodeChannelMask) == kNodeTranslationAndRotation;
        // With translation x on curve 20, the other six channels must be on 21 to 26 in this
        // order; the node then stores 20, otherwise -1.
        for (uint32_t k = 0; inOrder && k < std::size(kChannelsInOrder); ++k)
            inOrder = floats[kChannelsInOrder[k]] == floats[0] + k;
        map->m_NodeFirstCurve[node] = inOrder ? int32_t(floats[0]) : -1;
    }
    // Keeps the runs of nodes without such a block. Dividing by 12 gives a run's only node, since
    // channel 11 is never mapped and a run therefore cannot cross into the next node.
    for (uint32_t r = 0; r < map->m_RunCount; ++r)
        if (map->m_NodeFirstCurve[map->m_Runs[r].m_Float / kFloatsPerTransform] < 0)
            map->m_OtherRuns[map->m_OtherRunCount++] = map->m_Runs[r];
    Destroy(allocator, placing);
    memory.m_PoseMap = map;
    return true;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    DestroyPoseMap(memory->m_PoseMap, allocator);
    Destroy(allocator, memory->m_ValueIndices);
    DestroySkeletonPose(memory->m_ReferenceSkeletonPose, allocator);
    Destroy(allocator, memory->m_ReferencePose);
    DestroyClipCurveMemory(memory->m_CurveMemory, allocator);
    Destroy(allocator, memory);
}
} // namespace dadarir
