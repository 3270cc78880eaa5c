#pragma once

// Draws one terrain's grass and detail meshes for one camera at a time, from the patch meshes of
// the terrain data's detail database. This form keeps the renderer's state and advances it per
// render; it draws nothing (no patch mesh is built yet). Main thread.

#include <cstdint>

#include "Runtime/Math/Vector3.h"

class Camera;
class TerrainData;

class DetailRenderer
{
public:
    DetailRenderer(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex);
    DetailRenderer(const DetailRenderer&) = delete;
    DetailRenderer& operator=(const DetailRenderer&) = delete;

    // Advances the wave time and the frame counter and takes the terrain size from the height map;
    // a terrain data that no longer resolves draws nothing.
    void Render(Camera* camera, float viewDistance, int layer, float detailObjectDensity);
    void ReloadAllDetails() {}
    void ReloadDirtyDetails() {}
    void Dispose() {}

    int GetTerrainDataInstanceID() const { return m_TerrainData; }
    // 8 bits, as every queued renderer takes it: -1 is 255, none.
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = uint8_t(index); }
    const Vector3f& GetTerrainSize() const { return m_TerrainSize; }
    int GetFrameCounter() const { return m_FrameCounter; }
    float GetWaveTime() const { return m_WaveTime; }

private:
    int m_TerrainData;
    Vector3f m_TerrainSize = Vector3f(0.0f, 0.0f, 0.0f);
    uint8_t m_LightmapIndex;
    Vector3f m_Position;
    int m_FrameCounter = 0;
    float m_WaveTime = 0.0f;
};
