/*
 * Stores renderers in parallel arrays indexed by handle and runs the culls over them. A removal
 * fills the hole with the last node, so handles change and the moved renderer is told its new one;
 * while the culling counter is raised, removals wait in a list instead. A cull refreshes dirty
 * nodes, gathers candidates from the planes or the occlusion query, filters them through
 * IsNodeVisible and the caller's callback, and sends became-visible calls last. EndFrame then ages
 * the visibility bits that the culls set. While occlusion data is bound, the first
 * m_OcclusionObjectCount slots match the runtime's objects index for index and must not move.
 */
#include "Runtime/Camera/RendererScene.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "External/OcclusionCulling/OcclusionRuntime.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
RendererScene* gRendererScene = nullptr;

// Per-cull index arrays live on the stack below this many bytes, else in temporary memory.
constexpr size_t kStackIndexBytes = 2000;

class IndexArray
{
public:
    // With 4-byte ints, 499 entries take 1996 bytes and stay on the stack, while 500 take exactly
    // 2000 and are allocated. The entries start uninitialised, so read only what has been written.
    explicit IndexArray(size_t count)
    {
        if (count * sizeof(int) < kStackIndexBytes)
            m_Data = m_Stack;
        else
            m_Data = static_cast<int*>(VEZER_MALLOC(kMemDefaultTemp, count * sizeof(int)));
    }
    ~IndexArray()
    {
        if (m_Data != m_Stack)
            VEZER_FREE(kMemDefaultTemp, m_Data);
    }
    // Not copyable: m_Data may point into the object's own m_Stack, and two owners of one
    // allocation would free it twice.
    IndexArray(const IndexArray&) = delete;
    IndexArray& operator=(const IndexArray&) = delete;
    int* Get() { return m_Data; }

private:
    int m_Stack[kStackIndexBytes / sizeof(int)];
    int* m_Data;
};
} // namespace

// Nodes only borrow their renderers, so none is deleted here. ClearOcclusion can still move nodes
// and hand their renderers new handles, so those renderers must be alive at this point.
RendererScene::~RendererScene()
{
    ClearOcclusion();
    ClearIntermediateRendererList(m_IntermediateRenderers, 0);
}

// Grows all four arrays together, since one index must address the same node in each. A null
// renderer makes a placeholder on layer 0. The push may reallocate, so references taken from
// GetNode or GetBounds do not survive it.
int RendererScene::AppendNode(BaseRenderer* renderer, const TransformInfo& info)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = renderer != nullptr ? renderer->GetLayer() : 0;
    m_Nodes.push_back(node);
    m_Bounds.push_back(info.worldAABB);
    m_Infos.push_back(info);
    m_Visibility.push_back(0);
    return int(m_Nodes.size()) - 1;
}

// The renderer is not told its handle here; the caller has to store the returned value, because
// later moves assume the renderer knows its slot.
int RendererScene::AddRenderer(BaseRenderer* renderer)
{
    if (m_CullingCounter != 0)
        return -1;
    return AppendNode(renderer, renderer->GetTransformInfo());
}

// Takes one of three paths: deferred while the counter is raised, emptied in place for an
// occlusion slot, otherwise filled by the last node. The removed renderer's own handle is not
// reset on any of them; that is left to the caller, who gets the renderer back.
BaseRenderer* RendererScene::RemoveRenderer(int handle)
{
    if (handle < 0 || handle >= int(m_Nodes.size()))
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    SceneNode& node = m_Nodes[handle];
    BaseRenderer* renderer = node.renderer;
    if (m_CullingCounter != 0)
    {
        // The renderer may be gone before the removal runs: the node must never be visible,
        // notified or refreshed again.
        if (node.pendingRemoval == 0)
            m_PendingRemovals.push_back(handle);
        node.pendingRemoval = 1;
        node.dirtyBounds = 0;
        m_Visibility[handle] = 0;
        return renderer;
    }
    // Query results are used directly as node indices, so a slot below this count must keep its
    // position. It stays as an empty node, which IsNodeVisible rejects, until ClearOcclusion drops
    // it.
    if (handle < m_OcclusionObjectCount)
    {
        node.renderer = nullptr;
        node.dirtyBounds = 0;
        node.pendingRemoval = 0;
        m_Visibility[handle] = 0;
        return renderer;
    }
    // With 10 nodes, removing handle 3 copies node 9 into slot 3, tells its renderer the new
    // handle 3 and shrinks the arrays to 9.
    const int last = int(m_Nodes.size()) - 1;
    if (handle != last && m_Nodes[last].renderer != nullptr)
    {
        m_Nodes[handle] = m_Nodes[last];
        m_Bounds[handle] = m_Bounds[last];
        m_Infos[handle] = m_Infos[last];
        m_Visibility[handle] = m_Visibility[last];
        // The dirty list still names the old index, which UpdateDirtyNodes will skip as out of
        // range. Without this second entry the bit would stay set, and MarkBoundsDirty would then
        // never queue the node again.
        if (m_Nodes[handle].dirtyBounds & 1)
            m_DirtyHandles.push_back(handle);
        m_Nodes[handle].renderer->SetSceneHandle(handle);
        // A direct removal can run while deferred ones are still queued. If 9 is queued and node 9
        // moves to slot 3, the queue must say 3, or the wrong node would be removed later.
        if (m_Nodes[handle].pendingRemoval)
            std::replace(m_PendingRemovals.begin(), m_PendingRemovals.end(), last, handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Infos.pop_back();
    m_Visibility.pop_back();
    return renderer;
}

void RendererScene::ApplyPendingRemovals()
{
    if (m_CullingCounter != 0 || m_PendingRemovals.empty())
        return;
    // The list is emptied before the loop because RemoveRenderer edits m_PendingRemovals itself.
    // The counter is known to be zero here, so these calls remove for real and do not queue again.
    std::vector<int> pending;
    pending.swap(m_PendingRemovals);
    std::sort(pending.begin(), pending.end());
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    // Highest first, so that moving the last node never moves another pending node.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
    {
        if (*it < int(m_Nodes.size()))
            RemoveRenderer(*it);
    }
}

// Bit 0 of dirtyBounds means that the handle is already in m_DirtyHandles, so repeated changes
// within a frame queue the node once. The new bounds are not read until UpdateDirtyNodes.
void RendererScene::MarkBoundsDirty(int handle)
{
    if (handle < 0 || handle >= int(m_Nodes.size()))
        return;
    SceneNode& node = m_Nodes[handle];
    if (node.pendingRemoval || (node.dirtyBounds & 1))
        return;
    m_DirtyHandles.push_back(handle);
    node.dirtyBounds |= 1;
}

// A counter, not a flag, so that raised sections can nest: two raises and one release still defer
// removals. Each true needs its matching false, or removals would stay queued and additions
// refused.
void RendererScene::SetCullingInProgress(bool inProgress)
{
    m_CullingCounter += inProgress ? 1 : -1;
}

void RendererScene::UpdateDirtyNodes()
{
    for (int handle : m_DirtyHandles)
    {
        // Entries can be stale after a removal has shrunk the arrays or moved another node into
        // the slot. The range check and the dirty bit together tell which ones still count.
        if (handle >= int(m_Nodes.size()))
            continue;
        SceneNode& node = m_Nodes[handle];
        if (!(node.dirtyBounds & 1) || node.pendingRemoval || node.renderer == nullptr)
            continue;
        m_Infos[handle] = node.renderer->GetTransformInfo();
        m_Bounds[handle] = m_Infos[handle].worldAABB;
        node.dirtyBounds &= ~1;
    }
    m_DirtyHandles.clear();
}

// Follows whichever test the current cull uses: once CullNodes has set occlusionScratch, the box
// goes to the occlusion runtime, otherwise to the planes. Animations and intermediate renderers
// get occlusion culling through this without being part of the baked data.
bool IsBoundsVisible(const CullingParameters& parameters, const AABB& bounds)
{
    if (parameters.occlusionScratch != nullptr)
    {
        const Vector3f minimum = bounds.GetMin(), maximum = bounds.GetMax();
        const float low[3] = {minimum.x, minimum.y, minimum.z};
        const float high[3] = {maximum.x, maximum.y, maximum.z};
        return GetOcclusionRuntime().IsBoxVisible(parameters.occlusionScratch, low, high);
    }
    return BoundsInsidePlanes(bounds, parameters.planes, parameters.planeCount);
}

bool IsCulledByLayerDistance(int layer, const AABB& bounds, const CullingParameters& parameters)
{
    const float distance = parameters.layerCullDistances[layer & 31];
    // A distance of 0 sets no limit.
    if (distance == 0.0f)
        return false;
    if (parameters.layerCullMode == kLayerCullSpherical)
    {
        // Squares are compared to avoid a root: with a limit of 10, a centre 11 away gives 121 >
        // 100 and is culled. Only the centre counts, so a large box can go while part of it is
        // still within the limit.
        return SqrMagnitude(bounds.GetCenter() - parameters.position) > distance * distance;
    }
    // Keeps the direction of plane 5 and swaps in the layer's value as its distance. The camera
    // position is not used here, so the table must already hold a plane distance for this mode.
    // With five planes or fewer there is no plane 5 and no limit applies.
    if (parameters.layerCullMode == kLayerCullPlanar)
    {
        if (parameters.planeCount <= 5)
            return false;
        const Plane farPlane(parameters.planes[5].GetNormal(), distance);
        return !BoundsInsidePlanes(bounds, &farPlane, 1);
    }
    return false;
}

// Cheap per-node tests, run after the bounds test. The layer range check comes first because
// shifting by 32 or more, or by a negative count, is undefined.
bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const CullingParameters& parameters)
{
    if (node.layer < 0 || node.layer > 31 || (parameters.layerMask & (1u << node.layer)) == 0)
        return false;
    if (node.renderer == nullptr || node.pendingRemoval)
        return false;
    // A zero lodMask means that LOD does not restrict the node. Otherwise one shared bit is
    // enough: node mask 2 passes against group mask 3 and fails against 1. With lodMaskCount 0,
    // every node that has a mask is rejected.
    if (node.lodMask != 0)
    {
        if (node.lodGroup < 0 || node.lodGroup >= parameters.lodMaskCount ||
            (parameters.lodMasks[node.lodGroup] & node.lodMask) == 0)
            return false;
    }
    return !IsCulledByLayerDistance(node.layer, bounds, parameters);
}

// Fills an index list first and calls back afterwards. The callback receives references into the
// arrays and must not add or remove nodes. If the occlusion path runs, parameters.occlusionScratch
// is left allocated for the later tests, and CullRenderers frees it.
void RendererScene::CullNodes(CullCallback callback, void* userData, CullingParameters& parameters)
{
    const size_t nodeCount = m_Nodes.size();
    IndexArray candidates(nodeCount);
    int candidateCount = 0;
    UpdateDirtyNodes();

    if (m_Query != nullptr && parameters.useOcclusion)
    {
        OcclusionRuntime& runtime = GetOcclusionRuntime();
        IndexArray result(nodeCount);
        OcclusionCamera camera;
        float extraPlanes[CullingParameters::kMaxPlanes][4];
        // The first six planes are not passed on, as the camera gets the worldToClip matrix as
        // well. With planeCount 8, planes 6 and 7 are handed over as extras.
        const int extraCount = std::max(0, parameters.planeCount - 6);
        for (int i = 0; i < extraCount; ++i)
        {
            const Plane& p = parameters.planes[6 + i];
            extraPlanes[i][0] = p.m_Normal.x;
            extraPlanes[i][1] = p.m_Normal.y;
            extraPlanes[i][2] = p.m_Normal.z;
            extraPlanes[i][3] = p.m_Distance;
        }
        const float position[3] = {parameters.position.x, parameters.position.y, parameters.position.z};
        runtime.MakeCamera(camera, parameters.worldToClip.GetPtr(), position, extraPlanes, extraCount);

        // The query borrows this block only for the call below; after TakeWorkingMemory the same
        // block serves the single-box tests in IsBoundsVisible.
        void* scratch = VEZER_MALLOC(kMemDefaultTemp, runtime.GetScratchSize());
        runtime.PrepareScratch(scratch);
        runtime.LendWorkingMemory(m_Query, scratch);
        parameters.occlusionScratch = scratch;
        int visibleCount = runtime.QueryPortalVisibility(m_Query, m_QueryMode, result.Get(), m_OcclusionObjectCount, camera);
        runtime.TakeWorkingMemory(m_Query);
        visibleCount = std::clamp(visibleCount, 0, m_OcclusionObjectCount);

        // Unless the query reports itself exact, its results still need the plane test against the
        // node's current bounds.
        const bool exact = runtime.IsQueryExact(m_Query);
        for (int i = 0; i < visibleCount; ++i)
        {
            const int index = result.Get()[i];
            if (index < 0 || index >= m_OcclusionObjectCount || index >= int(nodeCount))
                continue;
            if (exact || BoundsInsidePlanes(m_Bounds[index], parameters.planes, parameters.planeCount))
                candidates.Get()[candidateCount++] = index;
        }
        // Nodes past the baked objects are unknown to the query, so each one has its box tested
        // separately.
        for (int i = m_OcclusionObjectCount; i < int(nodeCount); ++i)
        {
            if (IsBoundsVisible(parameters, m_Bounds[i]))
                candidates.Get()[candidateCount++] = i;
        }
    }
    else
    {
        candidateCount = CollectBoundsInsidePlanes(m_Bounds.data(), int(nodeCount), parameters.planes, parameters.planeCount, candidates.Get());
    }

    for (int c = 0; c < candidateCount; ++c)
    {
        const int i = candidates.Get()[c];
        if (!IsNodeVisible(m_Nodes[i], m_Bounds[i], parameters))
            continue;
        // A rejected node gets no visibility mark, so passing the bounds tests alone never
        // triggers became-visible. The mark is OR-ed in because an earlier camera of the same
        // frame may already have set bits.
        if (callback(userData, m_Nodes[i], m_Bounds[i]))
            m_Visibility[i] |= kVisibleThisFrame;
    }
}

void RendererScene::CullIntermediateRenderers(const IntermediateRendererList& list, CullingParameters& parameters,
                                              CullCallback callback, void* userData)
{
    for (IntermediateRenderer* renderer : list)
    {
        const AABB& bounds = renderer->GetNodeBounds();
        if (!IsBoundsVisible(parameters, bounds))
            continue;
        if (!IsNodeVisible(renderer->GetNode(), bounds, parameters))
            continue;
        // The callback's answer is dropped: these renderers have no slot in m_Visibility and so
        // receive no visibility notifications.
        callback(userData, renderer->GetNode(), bounds);
    }
}

// The order matters: LOD masks must exist before IsNodeVisible runs, the occlusion scratch must
// outlive the last bounds test, and notifications come last, when the callbacks have collected
// their results.
void RendererScene::CullRenderers(CullingParameters& parameters, CullCallback callback, void* userData,
                                  const IntermediateRendererList* extraRenderers)
{
    if (HasLODManager())
    {
        LODManager& lod = GetLODManager();
        if (const QualitySettings* quality = GetQualitySettingsPtr())
            lod.ReadQualitySettings(*quality);
        const std::vector<uint8_t>& masks = lod.ComputeLODMasks(parameters);
        // Borrowed from the LOD manager for this cull only, which is why both fields are cleared
        // again below.
        parameters.lodMasks = masks.data();
        parameters.lodMaskCount = int(masks.size());
    }

    CullNodes(callback, userData, parameters);

    // An animation made visible updates at once, and its events may add or remove entries: walk a
    // copy, look each one up again, and mark it before the call.
    const std::vector<CulledAnimationEntry> animations = m_CulledAnimations;
    for (const CulledAnimationEntry& listed : animations)
    {
        auto entry = std::find_if(m_CulledAnimations.begin(), m_CulledAnimations.end(),
                                  [&](const CulledAnimationEntry& e) { return e.animation == listed.animation; });
        // An entry seen by an earlier camera in this frame is skipped, so
        // SetVisibleInCulling(true) is sent once per frame until EndFrame clears the mark.
        if (entry == m_CulledAnimations.end() || entry->visible)
            continue;
        CulledAnimation* animation = entry->animation;
        const int layer = animation->GetLayer();
        if (layer < 0 || layer > 31 || (parameters.layerMask & (1u << layer)) == 0)
            continue;
        const AABB bounds = animation->GetCullingWorldAABB();
        if (IsBoundsVisible(parameters, bounds) && !IsCulledByLayerDistance(layer, bounds, parameters))
        {
            entry->visible = 1;
            animation->SetVisibleInCulling(true);
        }
    }

    CullIntermediateRenderers(m_IntermediateRenderers, parameters, callback, userData);
    if (extraRenderers != nullptr)
        CullIntermediateRenderers(*extraRenderers, parameters, callback, userData);

    parameters.lodMasks = nullptr;
    parameters.lodMaskCount = 0;
    if (parameters.occlusionScratch != nullptr)
    {
        VEZER_FREE(kMemDefaultTemp, parameters.occlusionScratch);
        parameters.occlusionScratch = nullptr;
    }

    NotifyBecameVisible();
}

void RendererScene::NotifyBecameVisible()
{
    SetCullingInProgress(true);
    // Notifications may add or remove renderers; removals are deferred and additions refused, so
    // the arrays keep their size.
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        // Equality, not a bit test: a node that was also visible last frame, or was already
        // notified for an earlier camera, carries a further bit and is passed over.
        if (m_Visibility[i] != kVisibleThisFrame || m_Nodes[i].pendingRemoval || m_Nodes[i].renderer == nullptr)
            continue;
        m_Visibility[i] |= kBecameVisibleSent;
        m_Nodes[i].renderer->RendererBecameVisible();
    }
    SetCullingInProgress(false);
}

// Deferred removals go first because the rebuild reorders nodes, while the removal queue holds
// plain indices that the swaps do not correct.
void RendererScene::BeginCameraRender()
{
    ApplyPendingRemovals();
    if (m_RebuildNeeded)
    {
        m_RebuildNeeded = false;
        RebuildOcclusion();
    }
}

void RendererScene::EndFrame()
{
    ApplyPendingRemovals();
    // Became-invisible notifications may remove renderers: their removals wait for the walk.
    SetCullingInProgress(true);
    for (size_t i = 0; i < m_Nodes.size(); ++i)
    {
        // Traced for one node: seen in frame 1, its mark becomes the last-frame bit here. Seen
        // again in frame 2, it holds both bits, so nothing is sent. Unseen in frame 3, it holds
        // the last-frame bit alone, gets became-invisible and drops to 0.
        if (m_Visibility[i] == kVisibleLastFrame && !m_Nodes[i].pendingRemoval && m_Nodes[i].renderer != nullptr)
            m_Nodes[i].renderer->RendererBecameInvisible();
        // The shift moves the this-frame bit into the last-frame place and the mask discards the
        // rest, including the sent bit. It relies on those two bits being neighbours.
        m_Visibility[i] = uint8_t((m_Visibility[i] << 1) & kVisibleLastFrame);
    }
    SetCullingInProgress(false);
    ApplyPendingRemovals();
    // A callback may remove an entry: walk a copy and look each one up again.
    const std::vector<CulledAnimationEntry> entries = m_CulledAnimations;
    for (const CulledAnimationEntry& entry : entries)
    {
        auto it = std::find_if(m_CulledAnimations.begin(), m_CulledAnimations.end(),
                               [&](const CulledAnimationEntry& e) { return e.animation == entry.animation; });
        // Unlike renderers, an unseen animation is told so at the end of every frame, not only
        // when its visibility changes.
        if (it != m_CulledAnimations.end() && !it->visible)
            it->animation->SetVisibleInCulling(false);
    }
    for (CulledAnimationEntry& entry : m_CulledAnimations)
        entry.visible = 0;
}

void RendererScene::ClearIntermediateRenderers() { ClearIntermediateRendererList(m_IntermediateRenderers, 0); }

// Removing first keeps each animation in the list once. Adding it again also resets its mark, so
// the next cull that sees it notifies it again.
void RendererScene::AddCulledAnimation(CulledAnimation* animation)
{
    RemoveCulledAnimation(animation);
    m_CulledAnimations.push_back(CulledAnimationEntry{animation, 0});
}

void RendererScene::RemoveCulledAnimation(CulledAnimation* animation)
{
    m_CulledAnimations.erase(std::remove_if(m_CulledAnimations.begin(), m_CulledAnimations.end(),
                                            [&](const CulledAnimationEntry& e) { return e.animation == animation; }),
                             m_CulledAnimations.end());
}

// Without a bound query the call is silently ignored. A bad gate, or data bound without portals,
// which leaves m_GateStates empty, logs an error.
void RendererScene::SetPortalOpen(int gate, bool open)
{
    if (m_Query == nullptr || m_OcclusionData == nullptr)
        return;
    if (gate < 0 || gate >= GetOcclusionRuntime().GetGateCount(m_OcclusionData->data) || m_GateStates.empty())
    {
        ErrorString("Invalid portal index");
        return;
    }
    SetGateBit(m_GateStates.data(), gate, open);
}

// The bound data is let go at once, but the rebuild waits for the next BeginCameraRender. Culls in
// between use the planes alone.
void RendererScene::MarkForRebuild()
{
    ClearOcclusion();
    m_RebuildNeeded = true;
}

void RendererScene::ClearOcclusion()
{
    m_OcclusionData = nullptr;
    if (m_Query != nullptr)
    {
        // The query was created inside m_QueryMemory and was given the gate words, so it has to be
        // destroyed before either is released.
        GetOcclusionRuntime().DestroyQuery(m_Query);
        m_Query = nullptr;
    }
    if (m_QueryMemory != nullptr)
    {
        VEZER_FREE(kMemRenderer, m_QueryMemory);
        m_QueryMemory = nullptr;
    }
    m_GateStates.clear();
    m_QueryMode = 1;
    // Must be zero before the loop below; otherwise RemoveRenderer would treat the empty slots as
    // bound and keep them.
    m_OcclusionObjectCount = 0;
    for (SceneNode& node : m_Nodes)
        node.occlusionIndex = -1;
    // Empty slots go now that no slot is bound; a removal refills the slot, so look at it again.
    for (int i = 0; i < int(m_Nodes.size());)
    {
        if (m_Nodes[i].renderer == nullptr && !m_Nodes[i].pendingRemoval)
        {
            const int countBefore = int(m_Nodes.size());
            RemoveRenderer(i);
            // The size stays the same when the counter is raised and the removal was only queued.
            // Stepping on then prevents an endless loop.
            if (int(m_Nodes.size()) == countBefore)
                ++i;
        }
        else
            ++i;
    }
}

// Tells both renderers their new handles but does not correct m_DirtyHandles or m_PendingRemovals,
// so both lists should be empty before nodes are swapped.
void RendererScene::SwapNodes(int a, int b)
{
    std::swap(m_Nodes[a], m_Nodes[b]);
    std::swap(m_Bounds[a], m_Bounds[b]);
    std::swap(m_Infos[a], m_Infos[b]);
    std::swap(m_Visibility[a], m_Visibility[b]);
    if (m_Nodes[a].renderer != nullptr)
        m_Nodes[a].renderer->SetSceneHandle(a);
    if (m_Nodes[b].renderer != nullptr)
        m_Nodes[b].renderer->SetSceneHandle(b);
}

// Binds the source in three steps: give every baked object a node, sort those nodes to the front
// in object order, then create the query and its gate states. Without a source the scene is left
// unbound and culls by planes.
void RendererScene::RebuildOcclusion()
{
    // Empties the dirty list before the swaps. A dirty bit that moved away from its listed handle
    // would block later refreshes of that node.
    UpdateDirtyNodes();
    ClearOcclusion();
    const SceneOcclusionData* source = m_OcclusionSource;
    if (source == nullptr || source->data == nullptr)
        return;
    OcclusionRuntime& runtime = GetOcclusionRuntime();
    m_OcclusionData = source;
    m_QueryMode = source->queryMode;

    const int objectCount = std::max(0, runtime.GetObjectCount(source->data));
    for (int i = 0; i < objectCount; ++i)
    {
        const int k = runtime.GetObjectUserIndex(source->data, i);
        BaseRenderer* renderer = (k >= 0 && k < int(source->objects.size())) ? source->objects[k] : nullptr;
        int handle = renderer != nullptr ? renderer->GetSceneHandle() : -1;
        // A placeholder stands in when the renderer is missing, is not in the scene, or already
        // represents another object. Every object then owns exactly one node, which the ordering
        // below depends on.
        if (handle < 0 || handle >= int(m_Nodes.size()) || m_Nodes[handle].renderer != renderer ||
            m_Nodes[handle].occlusionIndex != -1)
        {
            TransformInfo empty;
            std::memset(&empty, 0, sizeof(empty));
            handle = AppendNode(nullptr, empty);
        }
        m_Nodes[handle].occlusionIndex = i;
    }
    // Node k becomes runtime object k.
    for (int i = 0; i < int(m_Nodes.size()); ++i)
    {
        int p;
        while ((p = m_Nodes[i].occlusionIndex) != -1 && p != i)
            SwapNodes(i, p);
    }
    m_OcclusionObjectCount = objectCount;

    m_QueryMemory = VEZER_MALLOC(kMemRenderer, runtime.GetQuerySize());
    m_Query = runtime.CreateQuery(m_QueryMemory, source->data);

    const int gateCount = runtime.GetGateCount(source->data);
    if (gateCount > 0 && source->portalCount > 0)
    {
        // One bit per gate, whole 32-bit words.
        m_GateStates.assign((size_t(gateCount) + 31) / 32, 0u);
        // Later bit changes, here and in SetPortalOpen, write into these words without another
        // SetGateStates call. The vector must therefore not be resized while the query exists.
        runtime.SetGateStates(m_Query, m_GateStates.data());
        const int objectsLength = int(source->objects.size());
        for (int i = 0; i < gateCount; ++i)
        {
            // Portal user indices continue after the objects: with 100 objects, user index 103 is
            // portal 3, and anything below 100 turns negative and is skipped.
            const int portal = runtime.GetGateUserIndex(source->data, i) - objectsLength;
            if (portal < 0 || portal >= source->portalCount || !source->bindPortal)
                continue;
            bool open = false;
            if (source->bindPortal(portal, i, open))
                SetGateBit(m_GateStates.data(), i, open);
        }
    }
}

// Dereferences without a check, so it is valid only between creation and destruction; use
// GetRendererScenePtr where the scene may not exist.
RendererScene& GetRendererScene() { return *gRendererScene; }
RendererScene* GetRendererScenePtr() { return gRendererScene; }

void CreateRendererScene()
{
    if (gRendererScene == nullptr)
        gRendererScene = new RendererScene;
}

// The global pointer still refers to the scene while its destructor runs and becomes null
// afterwards. A second call does nothing.
void DestroyRendererScene()
{
    delete gRendererScene;
    gRendererScene = nullptr;
}

void StartRendererSceneModule()
{
    CreateIntermediateRendererPool();
    CreateRendererScene();
}

// Reverse of the start order: the scene's destructor clears its intermediate renderers, so their
// pool has to outlive it.
void EndRendererSceneModule()
{
    DestroyRendererScene();
    DestroyIntermediateRendererPool();
}
