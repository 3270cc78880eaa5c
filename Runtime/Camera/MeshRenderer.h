#pragma once

// Draws the mesh its game object's mesh filter names (class 23, renderer type 1): the bounds from
// the mesh (or the submeshes its static batch draws), a copy of the mesh with a non-uniform scale
// baked in, the draw of one subset, and the batch routine the draw batcher hands runs of draws to:
// static batches over one combined mesh, dynamic batches of small meshes transformed on the CPU.
// Main thread only.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/MeshFilterTarget.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class ChannelBindings;
class Mesh;
class VBO;
struct BatchInstanceData;
struct SubMesh;

class MeshRenderer : public Renderer, public MeshFilterTarget
{
public:
    static constexpr int kClassID = kClassMeshRenderer;

    MeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~MeshRenderer() override;
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    void UpdateLocalAABB() override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;
    // 0 unless statically batched, then the instance ID of its mesh.
    int GetStaticBatchIndex() const override;
    uint32_t GetMeshValue() const override;

    void SetSharedMesh(PPtr<Mesh> mesh) override;
    PPtr<Mesh> GetSharedMesh() const override { return m_MeshPointer; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    void UpdateCachedMesh();
    // The mesh to draw: its scaled copy while the transform scales non-uniformly, else the mesh.
    Mesh* GetMeshForRendering();
    Mesh* GetScaledMesh() const { return m_ScaledMesh != nullptr ? m_ScaledMesh->copy : nullptr; }
    void ReleaseScaledMesh();

    // Message handlers.
    void OnTransformChangedFlags(int changeFlags);
    void OnMeshBoundsChanged();
    void OnMeshDeleted() { m_CachedMesh = nullptr; }
    void OnMeshChanged();

private:
    struct ScaledMesh
    {
        Matrix4x4f scaleMatrix;
        Mesh* copy;
    };

    ListNode<Component> m_MeshUserNode{this};
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_MeshPointer;
    ScaledMesh* m_ScaledMesh = nullptr;
    bool m_ScaledMeshDirty = true;
    bool m_MeshChanged = false;
};

// Dynamic batching takes raw-channel meshes with indices of at most 300 vertices and 900
// vertex-channel products.
bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);
// The submesh at min(index, count - 1), the index taken as unsigned (-1 is the last).
const SubMesh& MeshGetSubMeshClamped(const Mesh& mesh, int index);
// Draws the (clamped) submesh through the buffer.
void DrawSubMesh(VBO& vbo, const Mesh& mesh, const ChannelBindings& channels, int subsetIndex);
// Through the mesh's shared buffer; nothing for a mesh without indices.
void DrawMeshSubset(const ChannelBindings& channels, Mesh& mesh, int subsetIndex);
// Draws the mesh now with the current pass: the matrix and transform type as the object matrix,
// the current camera's view when there is one; subset -1 draws every submesh in order. The device's
// view and world matrices come back afterwards.
void DrawMeshNowMatrix(const ChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subsetIndex, int transformType);
// The same at a position and rotation (no scale), and at a matrix of any scale.
void DrawMeshNowTRS(const ChannelBindings& channels, Mesh& mesh, const Vector3f& position, const Quaternionf& rotation,
                    int subsetIndex);
void GraphicsDrawMeshNow2(const ChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subsetIndex);
// Procedural geometry with the current pass, counted in the frame statistics; several instances
// need a device with instancing ("Can't do instanced Graphics.DrawProcedural" otherwise).
void GraphicsDrawProcedural(GfxPrimitiveType topology, int vertexCount, int instanceCount);
// The draw batcher's routine for mesh renderers.
void MeshRendererDrawBatch(const BatchInstanceData* items, int count, const ChannelBindings& channels);

// Limits of the batches.
constexpr uint32_t kDynamicBatchMaxVertices = 300;
constexpr uint32_t kDynamicBatchMaxChannelProducts = 900;
constexpr uint32_t kDynamicBatchMaxIndices = 32000;
constexpr uint32_t kDynamicBatchVertexLimit = 65536;
constexpr uint32_t kStaticBatchMaxIndices = 49152;

void RegisterMeshRendererClassID();
