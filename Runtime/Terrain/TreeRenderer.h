#pragma once

// Draws the trees of one terrain for one camera at a time: the trees near the camera as their
// prototypes' meshes, bent by the wind, those farther away as camera-facing quads (billboards)
// textured from the imposter texture; across the fade zone a mesh tree flattens toward its
// billboard plane. The trees are kept in the culling hierarchy (TreeCullNode); far leaves are drawn
// whole through a billboard mesh each, kept across frames, and single far trees through one loose
// billboard mesh rewritten every frame. Nothing is drawn directly: every draw is an intermediate
// renderer queued on the camera. The terrain data is found by its instance ID at each use, so a
// renderer outliving its data draws nothing. Main thread; a render changes the global tree light
// properties and the device's ambient colour, so two renders never overlap.

#include <memory>
#include <vector>

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/TreeCullNode.h"
#include "Runtime/Terrain/TreeInstance.h"

class Camera;
class Light;
class Material;
class Mesh;
class TerrainData;
class TreeDatabase;
class TreeImposter;
struct AABB;

// The script's five tree render values, in their order; passed by reference.
struct TreeRenderArguments
{
    float meshDistance;
    float billboardDistance;
    float fadeLength;
    int32_t maxMeshTrees;
    int32_t layer;
};

static_assert(sizeof(TreeRenderArguments) == 20);

// The distances of one render after the clamps: meshes up to meshDistance and through the fade
// zone beyond it, billboards up to billboardDistance.
struct TreeEffectiveDistances
{
    float meshDistance;
    float billboardDistance;
    float fadeLength;

    static TreeEffectiveDistances From(const TreeRenderArguments& arguments, bool impostersSupported);
};

// The wind's bend of one tree: a rotation about the horizontal axis across the wind with a noise
// flutter, and the wind vector of the tree's box.
struct TreeBend
{
    Matrix4x4f matrix;
    Vector4f wind;
};
TreeBend ComputeTreeBend(const AABB& box, float bendAmount, float time);

class TreeRenderer
{
public:
    static constexpr int kMaxLights = 16;
    static constexpr int kLightSlots = 4;
    // The billboard vertex: position, colour, texture coordinates 0 and 1, 32 bytes.
    static constexpr uint32_t kBillboardChannels = 0x1D;

    TreeRenderer(TerrainData& data, const Vector3f& position, int lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    // Builds the hierarchy from the database's trees again.
    void ReloadTrees();
    // Inserts the tree into the hierarchy; rebuilds it when there is none or its leaf is full.
    void InjectTree(const TreeInstance& tree);
    // At most kMaxLights lights, of which the first kLightSlots light the trees; a null entry
    // (a destroyed light) leaves its slot dark.
    void Render(Camera& camera, Light* const* lights, int lightCount, const TreeRenderArguments& arguments);
    // The trees out of the camera's view that cast into it, up to maxMeshTrees nearest (negative:
    // no limit), within the mesh distance and the billboard distance of the last render.
    void RenderShadowCasters(Light& light, Camera& camera, float meshDistance, int maxMeshTrees, int layer);
    // The billboard images are redrawn at the next render.
    void InvalidateImposters();
    // Drops the meshes, the material, the imposter and the hierarchy; the renderer draws nothing
    // afterwards.
    void Cleanup();

    bool IsInert() const { return m_Imposter == nullptr; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    const Vector3f& GetPosition() const { return m_Position; }
    TreeCullNode* GetRoot() const { return m_Root.get(); }
    TreeImposter* GetImposter() const { return m_Imposter.get(); }
    Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    Mesh* GetLooseBillboardMesh() const { return m_LooseBillboardMesh; }
    const std::vector<TreeCullNode*>& GetBillboardNodes() const { return m_BillboardNodes; }
    // The squared billboard and mesh distances, the fade length and (mesh + fade)² of the last render.
    float GetSqrBillboardDistance() const { return m_SqrBillboardDistance; }
    float GetSqrMeshDistance() const { return m_SqrMeshDistance; }
    float GetFadeLength() const { return m_FadeLength; }
    float GetSqrMeshFadeDistance() const { return m_SqrMeshFadeDistance; }

    // Writes 4 billboard vertices per tree in order, the bounds, and with indices the quads in
    // order; quad k's corners carry the tree's world position, its imposter area in texture
    // coordinate 0 and the corner offsets in texture coordinate 1.
    static void BuildBillboardMesh(Mesh& mesh, const std::vector<TreeInstance>& trees, const TreePlacement& placement,
                                   const TreeImposter& imposter, bool withIndices);
    // The camera's place around a leaf's box in x and z, 0..8: x index + 3 z index.
    static int ComputeViewRegion(const Vector3f& camera, const MinMaxAABB& box);
    // The leaf's quads ordered for its view region, farther first (region 4 keeps the tree order).
    static void ReorderBillboardQuads(TreeCullNode& leaf);

private:
    TreeDatabase* GetDatabase() const;
    TreePlacement GetPlacement(const TreeDatabase& database) const;
    void RebuildHierarchy();
    void ReleaseBillboardMeshes();
    void AcquireNodeBillboardMesh(TreeCullNode& leaf, const TreePlacement& placement);
    void DrawBillboardMesh(Mesh& mesh, int layer, Camera& camera);
    // Queues the submesh of the tree's prototype mesh at the tree's world position.
    void DrawMeshTree(const TreeInstance& tree, const TreePlacement& placement, int submesh, int layer, bool shadows, Camera& camera);
    void SetLights(Light* const* lights, int lightCount);
    // The mesh-tree list's draws: faded by distance in a camera pass; whole, uncoloured, cut off at
    // 0.525 and unsquashed (the plane zero) in a shadow pass.
    struct MeshTreePass
    {
        bool shadowCasters = false;
        Vector3f forward = Vector3f(0.0f, 0.0f, 0.0f);
        float squashFactor = 1.0f;
        float meshDistance = 0.0f;
    };
    void QueueMeshTrees(const TreePlacement& placement, const MeshTreePass& pass, int layer, Camera& camera);

    MaterialPropertyBlock m_Block;
    int m_TerrainData;
    Material* m_BillboardMaterial = nullptr;
    Vector3f m_TerrainSize = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Position;
    std::unique_ptr<TreeCullNode> m_Root;
    float m_SqrBillboardDistance = 0.0f;
    float m_SqrMeshDistance = 0.0f;
    float m_FadeLength = 0.0f;
    float m_SqrMeshFadeDistance = 0.0f;
    int m_LightmapIndex;
    Mesh* m_LooseBillboardMesh = nullptr;
    std::vector<TreeInstance> m_MeshTrees;
    std::vector<TreeInstance> m_LooseBillboards;
    std::vector<TreeCullNode*> m_BillboardNodes;
    std::unique_ptr<TreeImposter> m_Imposter;
};
