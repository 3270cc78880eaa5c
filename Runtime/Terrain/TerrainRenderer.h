#pragma once

// Draws one terrain's height field for one camera at a time. It keeps a quadtree node per patch of
// the height map, chooses per camera which patches to draw from their geometric errors and the
// camera's projection (step 1), forces neighbouring patches, also across linked terrains, to differ
// by at most one level (step 2), and keeps one patch mesh per drawn patch, submitting each as
// intermediate renderers with the splat passes near the camera or the base-map material beyond the
// base-map distance (step 3). The three steps run as three passes over all terrains of a camera:
// linked renderers read and, in step 2, write each other's node states. Main thread.

#include <memory>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/SplatMaterials.h"
#include "Runtime/Terrain/TerrainNeighborLinks.h"

class Camera;
class Mesh;
class TerrainData;

enum TerrainPatchState
{
    kPatchHidden = 0, // an ancestor is drawn, or the walk did not come here
    kPatchSplit = 1,  // its four children are used
    kPatchDrawn = 2,
};

struct TerrainPatchNode
{
    Mesh* mesh = nullptr; // owned
    int edgeMask = -1;
    float error = 1.0f; // +infinity: the heights changed, the mesh must be refilled
    int state = kPatchHidden;
    int previousState = kPatchHidden;
    int px = 0, py = 0, level = 0;
    AABB bounds = AABB::zero; // world space
    bool nearCamera = false;
};

class TerrainRenderer
{
public:
    TerrainRenderer(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex);
    // Destroys every node's mesh and the splat materials.
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    // Null for a missing neighbour.
    void SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom);
    void BuildNodes();
    void ReloadPrecomputedError();
    void ReloadBounds();
    void ReloadAll();
    // Destroys the drawn nodes' meshes and hides every node.
    void ReleaseAll();

    void RenderStep1(const Camera& camera, int maxLodLevel, float tolerance, float baseMapDistance);
    void RenderStep2();
    void RenderStep3(Camera& camera, int layer, bool castShadows, Material* templateMaterial);

    int GetTerrainDataInstanceID() const { return m_TerrainData; }
    void SetTerrainDataInstanceID(int instanceID) { m_TerrainData = instanceID; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    const std::vector<TerrainPatchNode>& GetNodes() const { return m_Nodes; }
    SplatMaterials& GetSplatMaterials() { return *m_SplatMaterials; }

    // The node of the patch, stepping once across a link when the patch lies just beyond this
    // terrain; null when there is none (or the neighbour has fewer levels).
    TerrainPatchNode* FindNode(int px, int py, int level, TerrainRenderer** owner = nullptr);
    int GetEdgeMask(const TerrainPatchNode& node);

private:
    TerrainData* GetTerrainData() const;
    TerrainPatchNode& Node(int px, int py, int level);
    int IndexOf(int px, int py, int level) const;
    void HideDescendants(TerrainPatchNode& node);
    void Choose(TerrainPatchNode& node);
    void LimitLevels(TerrainPatchNode& node);
    void CheckSides(TerrainPatchNode& node);
    static void ForceSplit(TerrainRenderer& renderer, TerrainPatchNode& node);
    void UpdateAndDraw(TerrainPatchNode& node, Camera& camera);
    void ReleaseSubtree(TerrainPatchNode& node);
    void DestroyMesh(TerrainPatchNode& node);
    void CreatePatchMesh(TerrainPatchNode& node, int edgeMask);
    void Draw(TerrainPatchNode& node, Camera& camera);
    void RefreshLinks();
    void RefreshOwnMap();

    TerrainRenderer* m_Left = nullptr;
    TerrainRenderer* m_Top = nullptr;
    TerrainRenderer* m_Right = nullptr;
    TerrainRenderer* m_Bottom = nullptr;
    TerrainNeighborLinks m_Links;
    std::vector<TerrainPatchNode> m_Nodes;
    int m_Levels = 0;
    std::unique_ptr<SplatMaterials> m_SplatMaterials;
    Vector3f m_Position;
    int m_TerrainData;
    int m_LightmapIndex;
    // Step 1.
    Vector3f m_CameraPosition = Vector3f(0.0f, 0.0f, 0.0f);
    int m_MaxLodLevel = 0;
    float m_LodFactor = 1.0f;
    float m_SqrBaseMapDistance = 0.0f;
    // Step 3.
    int m_Layer = 0;
    bool m_CastShadows = false;
    Material* m_BaseMapMaterial = nullptr;
    const std::array<Material*, kMaxSplatPasses>* m_PassMaterials = nullptr;
    int m_PassCount = 0;
};
