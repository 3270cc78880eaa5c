#pragma once

// A renderer that exists for one frame: one submesh with one material at a fixed matrix and layer
// (scripted mesh drawing, terrain details and trees). It lives in one camera's list (destroyed
// after that camera's next render) or in the renderer scene's list (destroyed at the end of the
// frame), and carries its own scene node and bounds instead of being a scene node. Blocks come
// from one pool, sized by the renderer. The mesh is held by instance ID and looked up at the draw,
// so a mesh destroyed while the renderer waits is simply not drawn.

#include <memory>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneNode.h"

class Mesh;

class IntermediateRenderer : public BaseRenderer
{
public:
    IntermediateRenderer();
    ~IntermediateRenderer() override;

    // Stores the material, layer (0 for 32 or more, or negative), shadow flags and submesh (0 when
    // negative or not below submeshCount), the matrix with its scale type, the local bounds and
    // their world box, and fills the node.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int material, int layer, bool castShadows,
                    bool receiveShadows, int submesh, int submeshCount);

    // The mesh (instance ID, 0 for none) whose submesh it draws.
    void SetMesh(int meshInstanceID) { m_Mesh = meshInstanceID; }
    int GetMeshInstanceID() const { return m_Mesh; }
    // Its own copy of the property overrides.
    void CopyCustomProperties(const MaterialPropertyBlock& block);

    // The submesh of the mesh, with the property overrides; nothing without a live mesh.
    void Render(int subsetIndex, const ChannelBindings& channels) override;
    // The matrix is fixed.
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    int GetMaterial(int) const override { return m_Material; }
    int GetSubsetIndex(int materialIndex) const override { return materialIndex; }
    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    int GetSubmesh() const { return m_Submesh; }

    const SceneNode& GetNode() const { return m_Node; }
    const AABB& GetNodeBounds() const { return m_WorldBounds; }

private:
    int m_Mesh = 0;
    int m_Material = 0;
    int m_Layer = 0;
    int m_Submesh = 0;
    SceneNode m_Node;
    AABB m_WorldBounds;
    std::unique_ptr<MaterialPropertyBlock> m_Properties;
};

// Constructs in the memory of one pool block.
IntermediateRenderer* NewIntermediateRenderer(void* memory, const Matrix4x4f& matrix, const AABB& localBounds,
                                              int material, int layer, bool castShadows, bool receiveShadows,
                                              int submesh, int submeshCount);
// The same for a mesh's submesh, bounded by the mesh's local bounds (zero bounds without a mesh);
// the submesh is clamped to the mesh's submesh count.
IntermediateRenderer* NewMeshIntermediateRenderer(void* memory, const Matrix4x4f& matrix, Mesh* mesh, int material, int layer,
                                                  bool castShadows, bool receiveShadows, int submesh);
// A pool block, or null when the pool cannot serve one (logged).
void* AllocateIntermediateRenderer();
void DeleteIntermediateRenderer(IntermediateRenderer* renderer);
// Appends to the camera's list, or to the renderer scene's list for null.
void AddIntermediateRenderer(IntermediateRenderer* renderer, IntermediateRendererList* cameraList);
// Deletes the entries from position from on and shortens the list to from.
void ClearIntermediateRendererList(IntermediateRendererList& list, size_t from);

// The static initialise and clean-up pair of the pool.
void CreateIntermediateRendererPool();
void DestroyIntermediateRendererPool();
size_t GetIntermediateRendererPoolBlockSize();
