#pragma once

// Draws the trees of one terrain for one camera at a time: meshes near the camera, billboards from
// the imposter texture beyond. This form keeps the renderer's state over the terrain data's tree
// database and keeps its copies of the trees current; it draws nothing yet. The data is found by
// its instance ID at each use, so a renderer outliving its data is inert. Main thread.

#include <vector>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/TreeInstance.h"

class Camera;
class Light;
class TerrainData;
class TreeDatabase;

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

class TreeRenderer
{
public:
    static constexpr int kMaxLights = 16;

    TreeRenderer(TerrainData& data, const Vector3f& position, int lightmapIndex);
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    // Takes the trees of the database again.
    void ReloadTrees();
    void InjectTree(const TreeInstance& tree);
    // At most kMaxLights lights; null entries are skipped.
    void Render(Camera& camera, Light* const* lights, int lightCount, const TreeRenderArguments& arguments);
    void RenderShadowCasters(Light& light, Camera& camera, float cullDistance, int maxMeshTrees, int layer);
    // The billboard images are redrawn at the next render.
    void InvalidateImposters();
    // Drops the trees; the renderer draws nothing afterwards.
    void Cleanup();

    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    const std::vector<TreeInstance>& GetTrees() const { return m_Trees; }
    const Vector3f& GetPosition() const { return m_Position; }
    // The imposter's two cached view values (+infinity: redraw).
    float GetImposterAngleX() const { return m_ImposterAngleX; }
    float GetImposterAngleY() const { return m_ImposterAngleY; }

private:
    TreeDatabase* GetDatabase() const;

    int m_TerrainData;
    Vector3f m_Position;
    int m_LightmapIndex;
    std::vector<TreeInstance> m_Trees;
    float m_ImposterAngleX;
    float m_ImposterAngleY;
};
