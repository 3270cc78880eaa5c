#pragma once

// Draws a mesh whose vertices follow a set of bone transforms (class 137, renderer type 2). While
// it is enabled, visible and active it sits on the visible skinned list, and once per rendered
// frame (before the cameras cull) UpdateVisibleSkinnedMeshes blends its vertices on the CPU from the
// bones' current matrices into its own vertex buffer; a renderer that becomes visible later, or
// whose mesh or buffer changed, skins itself at its draw. Its bounds come from the bones' boxes
// every frame (m_UpdateWhenOffscreen) or from a box computed once from a pose and carried by the
// root. A skinned cloth on the same game object takes its skinned vertices in the physics step.
// Main thread only; the per-vertex work runs on the job scheduler's workers.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <vector>

class Mesh;
class SkinnedClothSink;
class Transform;
class VBO;
struct MinMaxAABB;
struct SkinMeshInfo;

class SkinnedMeshRenderer : public Renderer
{
public:
    static constexpr int kClassID = kClassSkinnedMeshRenderer;

    // Flags of a preparation.
    enum PrepareFlags
    {
        kPrepareKeepVertexBuffer = 1, // do not create or refill the vertex buffer
        kPrepareIntoClothVertices = 2,
        kPrepareClothSpace = 4,       // the root matrix only removes the root's position
        kPrepareDeviceSkinning = 8,
    };

    SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~SkinnedMeshRenderer() override;
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Quality 0, bounds not recomputed every frame, a zero box.
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    // m_Quality, m_UpdateWhenOffscreen, m_Mesh, m_Bones, m_RootBone, m_AABB, m_DirtyAABB
    // (version 2).
    DECLARE_OBJECT_SERIALIZE()

    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateTransformInfo() override;
    void RefreshSceneEntry() override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;
    uint32_t GetMeshValue() const override;

    // Script-facing operations.
    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(const std::vector<PPtr<Transform>>& bones) { m_Bones = bones; }
    PPtr<Transform> GetRootBone() const { return m_RootBone; }
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    int GetQuality() const { return m_Quality; }
    void SetQuality(int quality) { m_Quality = quality; }
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update);
    AABB GetLocalBounds();
    void SetLocalBounds(const AABB& box);
    // The pose baked into the target mesh, in the renderer's own space without its scale.
    void BakeMesh(Mesh& target);
    // Stores the weight when the index is below the weight count, else the out-of-bounds message.
    void SetBlendShapeWeight(uint32_t index, float weight);
    const dynamic_array<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }

    // The cloth driving the renderer (set by a skinned cloth on the game object; null clears).
    void SetCloth(SkinnedClothSink* cloth) { m_Cloth = cloth; }
    SkinnedClothSink* GetCloth() const { return m_Cloth; }

    // Skinning steps.
    Transform* GetRootTransform() const;
    bool PrepareSkin(SkinMeshInfo& info, uint32_t channelMask, int flags);
    bool SubmitSkin(SkinMeshInfo& info, uint32_t fence, int flags);
    bool SkinImmediately(uint32_t channelMask);
    // The prepared skinned vertices handed to the cloth.
    void PassVerticesToCloth(const SkinMeshInfo& info);
    // The cloth pass's vertices copied into stream 0 of the vertex buffer.
    void CopyClothVerticesToBuffer();
    // Bones per vertex in use: m_Quality, or the quality level's blend weights when it is 0.
    int GetBonesPerVertex() const;

    // State the passes and tests read.
    bool IsInVisibleList() const { return m_VisibleNode.IsInList(); }
    bool IsSkinPending() const { return m_SkinPending; }
    bool IsVisibleToCamera() const { return m_IsVisible; }
    VBO* GetVertexBuffer() const { return m_VertexBuffer; }
    const AABB& GetStoredBounds() const { return m_AABB; }
    bool IsStoredBoundsDirty() const { return m_DirtyAABB; }
    const dynamic_array<uint8_t>& GetClothVertices() const { return m_ClothVertices; }
    uint32_t GetPreparedChannels() const { return m_PreparedChannels; }

    // Message handlers.
    void OnMeshDeleted();
    void OnMeshModified() { m_MeshChanged = true; }

private:
    bool PrepareSkinInfo(SkinMeshInfo& info, uint32_t channelMask, int flags);
    bool CalculateSkinMatrices(const Matrix4x4f& rootMatrix, Matrix4x4f* out, int boneCount);
    bool GetBoneWorldMatrices(Matrix4x4f* out, int boneCount) const;
    bool GetBoneMatricesInRootSpace(const Matrix4x4f& rootMatrix, Matrix4x4f* out, int boneCount) const;
    bool CalculateBoneBounds(const Matrix4x4f* matrices, int boneCount, MinMaxAABB& box);
    bool CalculateRootBounds(MinMaxAABB& box);
    void ExpandBoundsByBlendShapes(MinMaxAABB& box) const;
    void UpdateVisibleListEntry(bool active);
    bool HasPerFrameBounds() const;
    bool GameObjectActive() const;

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    std::vector<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    dynamic_array<float> m_BlendShapeWeights;
    AABB m_AABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_IsVisible = false;
    bool m_MeshChanged = false;
    bool m_SkinPending = false;
    VBO* m_VertexBuffer = nullptr;
    dynamic_array<uint8_t> m_ClothVertices{kMemDynamicArray};
    uint32_t m_PreparedChannels = 0;
    SkinnedClothSink* m_Cloth = nullptr;
    ListNode<Component> m_MeshUserNode{this};
    ListNode<SkinnedMeshRenderer> m_VisibleNode{this};
};

// The skinning pass: the regular pass (once per rendered frame, from the player loop) skins every
// visible renderer that no cloth drives; the cloth pass (from the physics step) skins the
// cloth-driven ones into their cloth vertices, hands them to their cloths and, when given, lists
// them in clothRenderers (replacing its content).
void UpdateVisibleSkinnedMeshes(bool regularPass, std::vector<SkinnedMeshRenderer*>* clothRenderers);
// After the cloth jobs: each renderer's cloth vertices into its vertex buffer.
void CopyClothSkinnedVerticesToBuffers(const std::vector<SkinnedMeshRenderer*>& renderers);
// The renderers on the visible skinned list, in list order.
std::vector<SkinnedMeshRenderer*> GetVisibleSkinnedMeshRenderers();

void RegisterSkinnedMeshRendererClassID();
