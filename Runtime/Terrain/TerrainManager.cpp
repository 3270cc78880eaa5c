/*
 * Answers height queries by mapping a world point to terrain fractions, and publishes the single
 * manager that does so.
 */
#include "Runtime/Terrain/TerrainManager.h"

#include "Runtime/Terrain/TerrainData.h"

bool TerrainManager::GetHeightAtPoint(Object* object, const Vector3f& terrainPosition, const Vector3f& point, float& height) const
{
    auto* data = DynamicObjectCast<TerrainData>(object);
    if (data == nullptr)
        return false;
    const Heightmap& map = data->GetHeightmap();
    // With 513 samples spaced 2 apart the terrain spans 512 × 2 = 1024, so a point 256 in gives u
    // = 0.25. Both borders count as inside; on failure the height is left untouched.
    const float u = (point.x - terrainPosition.x) * (1.0f / (map.GetScale().x * float(map.GetWidth() - 1)));
    if (u > 1.0f || u < 0.0f)
        return false;
    const float v = (1.0f / (map.GetScale().z * float(map.GetHeight() - 1))) * (point.z - terrainPosition.z);
    if (v > 1.0f || v < 0.0f)
        return false;
    height = terrainPosition.y + map.GetInterpolatedHeight(u, v);
    return true;
}

namespace
{
TerrainManager gTerrainManagerInstance;
} // namespace

void InitializeTerrainManager() { SetTerrainManager(&gTerrainManagerInstance); }

void CleanupTerrainManager()
{
    // A different manager installed meanwhile stays in place.
    if (GetTerrainManager() == &gTerrainManagerInstance)
        SetTerrainManager(nullptr);
}
