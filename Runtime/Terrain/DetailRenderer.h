#pragma once

// Draws one terrain's grass and detail meshes for one camera at a time: the patches near the
// camera get their meshes from the terrain data's detail database, are kept while consecutive
// renders request them, are culled by distance and frustum, and are queued as intermediate
// renderers with the wave and camera values of their render mode. Main thread.

#include <cstdint>
#include <map>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/MemoryPoolAllocator.h"

class Camera;
class Material;
class Mesh;
class TerrainData;

struct DetailPatchEntry
{
    Mesh* mesh = nullptr;
    bool visible = false;
    bool noMesh = false;
    bool built = false;
    int lastRequested = 0;
    int px = 0;
    int pz = 0;
};

class DetailRenderer
{
public:
    static constexpr int kModeCount = 3;
    // Keyed by patch index px + pz PC; the nodes of every renderer's maps come from one pool.
    using PatchCache = std::map<int, DetailPatchEntry, std::less<int>, MemoryPoolAllocator<std::pair<const int, DetailPatchEntry>>>;

    // Looks up the three detail shaders (a missing one is "Diffuse", with one error).
    DetailRenderer(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex);
    ~DetailRenderer();
    DetailRenderer(const DetailRenderer&) = delete;
    DetailRenderer& operator=(const DetailRenderer&) = delete;

    // Advances the wave time and the frame counter, takes the terrain size, then builds what is in
    // range, queues what is visible on the camera and drops every entry this call did not request.
    // A terrain data that no longer resolves draws nothing; density is clamped to 0..1.
    void Render(Camera* camera, float viewDistance, int layer, float detailObjectDensity);
    void ReloadAllDetails();
    // Drops the entries of the patches the database marks dirty (while it tells its users).
    void ReloadDirtyDetails();
    // Destroys the materials; the caches go with ReloadAllDetails.
    void Dispose();

    int GetTerrainDataInstanceID() const { return m_TerrainData; }
    // 8 bits, as every queued renderer takes it: -1 is 255, none.
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = uint8_t(index); }
    const Vector3f& GetTerrainSize() const { return m_TerrainSize; }
    int GetFrameCounter() const { return m_FrameCounter; }
    float GetWaveTime() const { return m_WaveTime; }
    const PatchCache& GetCache(int mode) const { return m_Caches[mode]; }
    Material* GetMaterial(int mode) const { return m_Materials[mode]; }

private:
    DetailPatchEntry& GetPatchEntry(TerrainData& data, int px, int pz, int mode, float density);
    static void DestroyEntry(DetailPatchEntry& entry);

    Material* m_Materials[kModeCount] = {};
    int m_TerrainData;
    Vector3f m_TerrainSize = Vector3f(0.0f, 0.0f, 0.0f);
    uint8_t m_LightmapIndex;
    PatchCache m_Caches[kModeCount];
    Vector3f m_Position;
    int m_FrameCounter = 0;
    float m_WaveTime = 0.0f;
};
