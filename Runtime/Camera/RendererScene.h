#pragma once

// The one list of every renderer that can be seen, in flat per-node arrays: the node record (layer,
// LOD fields, flags, the renderer), its world bounds, its transform info and its visibility state.
// A renderer whose transform or bounds change marks its node dirty; the dirty nodes take their
// renderer's transform info again before the next cull (and when a camera asks), so a cull and the
// copy into visible nodes read these arrays, not the renderers.
// Cameras, shadow casters and projectors cull through it: each node is tested against the planes
// (or the occlusion runtime while baked occlusion data is bound), the layer mask, its LOD group's
// current levels and the layer cull distances; survivors go to a callback and are marked visible.
// At the end of the frame the marks become became-visible and became-invisible notifications.
//
// While the culling counter is raised (script callbacks of a cull run) additions are refused and
// removals deferred: a deferred node keeps its slot, is never visible and is never touched again;
// the deferred removals run after each camera and at the end of the frame at the latest, never
// inside a cull. Main thread only.

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Camera/TransformInfo.h"
#include "Runtime/Math/AABB.h"

#include <cstdint>
#include <functional>
#include <vector>

class BaseRenderer;
class IntermediateRenderer;
struct OcclusionData;
struct OcclusionQuery;

using IntermediateRendererList = std::vector<IntermediateRenderer*>;

// Accepts (true) or rejects a node that passed the scene's tests.
using CullCallback = bool (*)(void* userData, const SceneNode& node, const AABB& bounds);

// An animation whose playing depends on being seen.
class CulledAnimation
{
public:
    virtual ~CulledAnimation() = default;
    virtual int GetLayer() const = 0;
    virtual AABB GetCullingWorldAABB() = 0;
    virtual void SetVisibleInCulling(bool visible) = 0;
};

// Baked occlusion data as the level's scene settings give it (borrowed while bound).
struct SceneOcclusionData
{
    OcclusionData* data = nullptr;
    int queryMode = 1;
    // The renderers of the data's objects, by user index (null where one does not resolve).
    std::vector<BaseRenderer*> objects;
    int portalCount = 0;
    // Resolves portal slot p, gives it gate index gate and answers its open state; false when the
    // portal does not resolve.
    std::function<bool(int portal, int gate, bool& open)> bindPortal;
};

class RendererScene
{
public:
    RendererScene() = default;
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // The new node's handle; -1 while the culling counter is raised (ask again later).
    int AddRenderer(BaseRenderer* renderer);
    // The node's renderer (null with "Invalid SceneHandle" for a bad handle).
    BaseRenderer* RemoveRenderer(int handle);
    void MarkBoundsDirty(int handle);
    void SetCullingInProgress(bool inProgress);
    bool IsCullingInProgress() const { return m_CullingCounter != 0; }

    void CullRenderers(CullingParameters& parameters, CullCallback callback, void* userData,
                       const IntermediateRendererList* extraRenderers);

    void BeginCameraRender();
    // The deferred removals (after every camera, on-screen or not).
    void EndCameraRender() { ApplyPendingRemovals(); }
    // Deferred removals, then became-invisible notifications and the next frame's visibility.
    void EndFrame();
    // Runs the deferred removals unless a cull's callbacks are running.
    void ApplyPendingRemovals();

    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    void ClearIntermediateRenderers();

    void AddCulledAnimation(CulledAnimation* animation);
    void RemoveCulledAnimation(CulledAnimation* animation);

    // Occlusion: the data the next rebuild binds (null: none), portals, and the rebuild.
    void SetOcclusionSource(const SceneOcclusionData* source) { m_OcclusionSource = source; }
    const SceneOcclusionData* GetOcclusionSource() const { return m_OcclusionSource; }
    void SetPortalOpen(int gate, bool open);
    void MarkForRebuild();
    void ClearOcclusion();
    void RebuildOcclusion();
    bool HasOcclusionQuery() const { return m_Query != nullptr; }

    // Node access (the renderer writes its node's layer, LOD fields and flags directly).
    int GetNodeCount() const { return int(m_Nodes.size()); }
    SceneNode& GetNode(int handle) { return m_Nodes[handle]; }
    const SceneNode& GetNode(int handle) const { return m_Nodes[handle]; }
    const AABB& GetBounds(int handle) const { return m_Bounds[handle]; }
    // The renderer's transform info as of the node's last refresh (its world bounds are the node's).
    const TransformInfo& GetTransformInfo(int handle) const { return m_Infos[handle]; }
    // The handle of a node of this scene's (-1 for any other node, such as an intermediate renderer's).
    int GetHandleOf(const SceneNode& node) const
    {
        const SceneNode* first = m_Nodes.data();
        return &node >= first && &node < first + m_Nodes.size() ? int(&node - first) : -1;
    }
    // The dirty nodes take their renderers' transform info (and bounds) again.
    void UpdateDirtyNodes();
    uint8_t GetVisibility(int handle) const { return m_Visibility[handle]; }
    size_t GetPendingRemovalCount() const { return m_PendingRemovals.size(); }
    const uint32_t* GetGateStates() const { return m_GateStates.empty() ? nullptr : m_GateStates.data(); }

private:
    void CullNodes(CullCallback callback, void* userData, CullingParameters& parameters);
    void CullIntermediateRenderers(const IntermediateRendererList& list, CullingParameters& parameters,
                                   CullCallback callback, void* userData);
    void NotifyBecameVisible();
    void SwapNodes(int a, int b);
    int AppendNode(BaseRenderer* renderer, const TransformInfo& info);

    IntermediateRendererList m_IntermediateRenderers;
    std::vector<int> m_PendingRemovals;
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<TransformInfo> m_Infos;
    std::vector<uint8_t> m_Visibility;
    std::vector<int> m_DirtyHandles;
    struct CulledAnimationEntry
    {
        CulledAnimation* animation;
        uint8_t visible;
    };
    std::vector<CulledAnimationEntry> m_CulledAnimations;
    const SceneOcclusionData* m_OcclusionSource = nullptr;
    const SceneOcclusionData* m_OcclusionData = nullptr;
    OcclusionQuery* m_Query = nullptr;
    void* m_QueryMemory = nullptr;
    std::vector<uint32_t> m_GateStates;
    int m_OcclusionObjectCount = 0;
    int m_QueryMode = 1;
    int m_CullingCounter = 0;
    bool m_RebuildNeeded = false;
};

// Visibility tests of one cull, shared with the draw-mesh renderers' pass.
bool IsBoundsVisible(const CullingParameters& parameters, const AABB& bounds);
bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const CullingParameters& parameters);
bool IsCulledByLayerDistance(int layer, const AABB& bounds, const CullingParameters& parameters);

RendererScene& GetRendererScene();
// Null before the scene is made and after it is destroyed.
RendererScene* GetRendererScenePtr();
// The static initialise and clean-up pair of the scene.
void CreateRendererScene();
void DestroyRendererScene();
// The scene's pair and the draw-mesh pool's: the scene settings' class start-up and clean-up.
void StartRendererSceneModule();
void EndRendererSceneModule();
