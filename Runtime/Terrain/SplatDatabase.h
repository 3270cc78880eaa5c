#pragma once

// The splat layers of a terrain, embedded in its TerrainData: the surface textures with their
// tiling, the alpha textures that hold one 8-bit weight per splat for every alpha-map texel (four
// splats to a texture, in r, g, b, a), and the resolutions of the alpha maps and of the base map.
// Main thread, except the loading-thread awake.

#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeTraits.h"

class TerrainData;

// The bounds of both resolutions, for the setters and for loaded values.
constexpr int kMinSplatResolution = 16;
constexpr int kMaxSplatResolution = 2048;

struct SplatPrototype
{
    DECLARE_SERIALIZE(SplatPrototype)
    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;
    Vector2f tileSize = Vector2f(15.0f, 15.0f);
    Vector2f tileOffset = Vector2f(0.0f, 0.0f);
};

class SplatDatabase
{
public:
    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    DECLARE_SERIALIZE(SplatDatabase)

    // Loaded resolutions are clamped to [16, 2048] (a base map of 0 texels would divide by zero).
    void AwakeFromLoad(int awakeMode);

    const std::vector<SplatPrototype>& GetSplatPrototypes() const { return m_Splats; }
    const std::vector<PPtr<Texture2D>>& GetAlphaTextures() const { return m_AlphaTextures; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }

private:
    friend class TerrainData;
    TerrainData* m_Owner;
    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    int m_AlphamapResolution = 512;
    int m_BaseMapResolution = 512;
    bool m_BaseMapDirty = true;
};
