#include "Runtime/Terrain/TreeRenderer.h"

#include <limits>

#include "Runtime/Terrain/TerrainData.h"

TreeRenderer::TreeRenderer(TerrainData& data, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(data.GetInstanceID()), m_Position(position), m_LightmapIndex(lightmapIndex)
{
    InvalidateImposters();
    ReloadTrees();
}

TreeDatabase* TreeRenderer::GetDatabase() const
{
    TerrainData* data = FindObjectByInstanceIDAs<TerrainData>(m_TerrainData);
    return data != nullptr ? &data->GetTreeDatabase() : nullptr;
}

void TreeRenderer::ReloadTrees()
{
    if (TreeDatabase* database = GetDatabase())
        m_Trees = database->GetInstances();
    else
        m_Trees.clear();
}

void TreeRenderer::InjectTree(const TreeInstance& tree)
{
    if (GetDatabase() != nullptr)
        m_Trees.push_back(tree);
}

void TreeRenderer::Render(Camera&, Light* const*, int, const TreeRenderArguments&) {}

void TreeRenderer::RenderShadowCasters(Light&, Camera&, float, int, int) {}

void TreeRenderer::InvalidateImposters()
{
    m_ImposterAngleX = std::numeric_limits<float>::infinity();
    m_ImposterAngleY = std::numeric_limits<float>::infinity();
}

void TreeRenderer::Cleanup()
{
    m_TerrainData = 0;
    m_Trees.clear();
    m_Trees.shrink_to_fit();
}
