#include "Runtime/Terrain/DetailRenderer.h"

#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Terrain/TerrainData.h"

DetailRenderer::DetailRenderer(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(terrainDataInstanceID), m_LightmapIndex(uint8_t(lightmapIndex)), m_Position(position)
{
}

void DetailRenderer::Render(Camera*, float, int, float)
{
    TerrainData* data = FindObjectByInstanceIDAs<TerrainData>(m_TerrainData);
    if (data == nullptr)
        return;
    const TimeManager* time = GetTimeManagerPtr();
    float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    m_WaveTime += data->GetDetailDatabase().GetWavingGrassStrength() * deltaTime * 0.05f;
    ++m_FrameCounter;
    m_TerrainSize = data->GetHeightmap().GetSize();
    // Without detail patches there is nothing to draw; patch meshes are not built yet.
}
