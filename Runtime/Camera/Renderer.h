#pragma once

// The component every drawable component derives from (class 25, abstract), and at the same time
// the renderer culling and the render loops see. It keeps its node in the renderer scene current:
// enabling, loading or activation queue it on the pending list, and UpdatePendingRenderers (run
// once per frame before culling) puts it in; disabling, deactivation or having nothing to draw takes
// it out at once. It owns the material slots and the static-batching subset indices, and turns the
// culling's visibility into "OnBecameVisible" and "OnBecameInvisible". Main thread only.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/Prefetch.h"

#include <cstdint>
#include <memory>
#include <vector>

class LODGroup;
class Transform;

typedef PPtr<Material> MaterialPPtr;

class Renderer : public Component, public BaseRenderer
{
public:
    static constexpr int kClassID = kClassRenderer;

    Renderer(RendererKind kind, MemoryLabel label, ObjectCreationMode mode);
    ~Renderer() override;
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    // One empty material slot.
    void PostReset() override;
    void SetGameObjectMessageFlags(uint32_t flags) override;
    void Deactivate(DeactivateOperation operation) override;

    // m_Enabled, m_CastShadows, m_ReceiveShadows, m_LightmapIndex, m_LightmapTilingOffset,
    // m_Materials, m_SubsetIndices, m_StaticBatchRoot, m_UseLightProbes, m_LightProbeAnchor.
    DECLARE_OBJECT_SERIALIZE()

    // Visibility from culling: the flag, the event callbacks and the script messages.
    virtual void BecameVisible();
    virtual void BecameInvisible();
    // Derived renderers compute their local bounds; the base leaves them.
    virtual void UpdateLocalAABB() {}

    // BaseRenderer.
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override { BecameVisible(); }
    void RendererBecameInvisible() override { BecameInvisible(); }
    int GetLayer() const override;
    void PrefetchDrawState() const override { PrefetchLine(m_Materials.data()); }
    int GetMaterialCount() const override { return int(m_Materials.size()); }
    int GetMaterial(int index) const override { return m_Materials[size_t(index)].GetInstanceID(); }
    // The first slot's material is kept once resolved, so that the render loops, which resolve
    // every visible renderer's materials each frame, skip the instance-ID lookup for it.
    Material* GetResolvedMaterial(int index) const override
    {
        const int instanceID = m_Materials[size_t(index)].GetInstanceID();
        if (index == 0 && m_FirstMaterial != nullptr && instanceID == m_FirstMaterialID &&
            m_FirstMaterialDestroyedCount == Material::GetDestroyedCount())
            return m_FirstMaterial;
        return ResolveMaterialSlot(index, instanceID);
    }
    int GetSubsetIndex(int index) const override
    {
        return m_SubsetIndices.empty() ? index : int(m_SubsetIndices[size_t(index)]);
    }

    // The scene entry: in, refreshed, or out when it should not be there. The pending pass calls it;
    // derived renderers add their per-frame work.
    virtual void RefreshSceneEntry();
    bool ShouldBeInScene() const;
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    void SetRenderable(bool renderable);
    bool IsRenderable() const { return m_Renderable; }
    bool IsVisible() const { return m_IsVisibleInScene; }
    void RemoveFromScene();
    // Appends the renderer to the pending list unless it is in it (true), or unlinks it (false).
    void LinkUpdateList(bool link);
    bool IsInUpdateList() const { return m_PendingNode.IsInList(); }
    void UpdateSceneNode();
    void UpdateSceneLayer();
    void UpdateLODInfo();

    // Its game object's Transform; for a statically batched renderer the batch root instead.
    Transform* GetRendererTransform() const;
    Matrix4x4f GetLocalToWorldMatrix() const;
    Matrix4x4f GetWorldToLocalMatrix() const;
    const AABB& GetLocalAABB() const { return m_TransformInfo.localAABB; }

    // Materials: exactly count slots (new ones empty).
    void SetMaterialCount(int count);
    // Nothing for an index outside the slots.
    void SetMaterialPPtr(int index, MaterialPPtr material);
    MaterialPPtr GetMaterialPPtr(int index) const { return m_Materials[size_t(index)]; }

    // Static batching: subset i draws for material i (empty: material i draws subset i).
    const std::vector<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    void ResizeSubsetIndices();
    void ClearSubsetIndices();
    void SetSubsetIndex(int index, int subset);
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }

    // Unchanged when all four components are equal to the stored ones.
    void SetLightmapTilingOffsetChecked(const float value[4]);
    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    // The light-probe tetrahedron found last for this renderer (-1: none yet).
    int GetLightProbeHint() const { return m_LightProbeHint; }
    void SetLightProbeHint(int index) { m_LightProbeHint = index; }

    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

    // The renderer's own copy of the block's values, drawn over its materials'; null or an empty
    // pointer removes it.
    void SetPropertyBlock(const MaterialPropertyBlock* block);
    // Handlers of the messages a renderer hears.
    void OnTransformChanged();

protected:
    std::vector<MaterialPPtr> m_Materials;
    std::vector<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    LODGroup* m_LODGroup = nullptr;
    bool m_Enabled = true;
    bool m_Renderable = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    int m_LightProbeHint = -1;
    std::unique_ptr<MaterialPropertyBlock> m_PropertyBlock;

private:
    // Looks the slot's material up; slot 0 keeps what it found.
    Material* ResolveMaterialSlot(int index, int instanceID) const;

    ListNode<Renderer> m_PendingNode{this};
    // Slot 0's material as last resolved (none: not kept), good while the slot still holds its ID
    // and no material has been destroyed since: a destroyed material's address may be reused.
    mutable Material* m_FirstMaterial = nullptr;
    mutable int m_FirstMaterialID = 0;
    mutable uint32_t m_FirstMaterialDestroyedCount = 0;
};

// Every pending renderer, in list order, off the list and into (or out of) the scene. Once per
// frame before culling; first the before-cull callback (none: nothing), which finishes the work
// that hands renderers their bounds (the particle jobs).
void UpdatePendingRenderers();
void SetRenderersBeforeCullCallback(void (*callback)());
using RenderersBeforeCullCallback = void (*)();
RenderersBeforeCullCallback GetRenderersBeforeCullCallback();
// How many renderers wait on the pending list.
int CountPendingRenderers();

// The world bounds of a game object's first renderer when that renderer's game object is active and
// it is renderable, else its mesh filter's mesh bounds in world space; false (zero box) without
// either.
bool GetObjectWorldAABB(GameObject& gameObject, AABB& result);
// The same in the game object's own space.
bool GetObjectLocalAABB(GameObject& gameObject, AABB& result);

// The hidden object whose Transform stands for statically batched renderers without a root.
GameObject* GetStaticBatchRootObject();

// The renderer's own copy of material slot index: the stored material when it already is this
// renderer's instance, else a "<name> (Instance)" copy (of the default material for an empty or
// missing slot) stored in the slot, growing the list to index + 1.
Material* RendererGetMaterialInstance(Renderer& renderer, int index);

void RegisterRendererClassID();
void RegisterPipelineClassID();
