#pragma once

// The splat layers of a terrain, embedded in its TerrainData: the surface textures with their
// tiling, the alpha textures that hold one 8-bit weight per splat for every alpha-map texel (four
// splats to a texture, in r, g, b, a), and the resolutions of the alpha maps and of the base map.
// Main thread, except the loading-thread awake.

#include <cstdint>
#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Color.h"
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
    // Destroys the base map; the alpha textures are assets and stay.
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    DECLARE_SERIALIZE(SplatDatabase)

    // Loaded resolutions are clamped to [16, 2048] (a base map of 0 texels would divide by zero).
    // Unless read on the loading thread (mode bit 2), missing alpha textures are made anew; the
    // base map is marked dirty.
    void AwakeFromLoad(int awakeMode);

    // The base map: every splat sampled in 16.16 fixed point at about one texel per base-map texel,
    // blended by the weights with saturating channel sums, alpha 0 (opaque white without splats);
    // mip chain rebuilt, uploaded when asked. Without upload (the loading thread) it is neither
    // registered nor uploaded.
    void RecalculateBasemap(bool upload);
    bool RecalculateBasemapIfDirty();
    // Registers the base map (hide flags 13, clamped) when it has no instance ID yet and uploads it.
    void UploadBasemap();
    void SetBasemapDirty(bool dirty) { m_BaseMapDirty = dirty; }
    bool IsBasemapDirty() const { return m_BaseMapDirty; }
    Texture2D* GetBasemap() const { return m_BaseMap; }

    // Weights of a rectangle of the alpha maps: out[((row·width) + column)·n + layer]. False,
    // nothing read or written, for a rectangle outside the alpha maps.
    bool GetAlphamaps(int x, int y, int width, int height, float* out);
    bool SetAlphamaps(int x, int y, int width, int height, const float* data);
    bool IsInsideAlphamap(int x, int y, int width, int height) const;
    // Clamped to [16, 2048]; every alpha texture resized and reset to splat 0; base map rebuilt.
    void SetAlphamapResolution(int resolution);
    void SetBaseMapResolution(int resolution);
    // One alpha texture per four splats (new ones zero, the first one splat 0), surplus destroyed.
    void SetSplatPrototypes(const std::vector<SplatPrototype>& prototypes);
    // Null when the index is outside the list or the texture is gone.
    Texture2D* GetAlphamapTexture(int index) const;
    int GetAlphamapLayers() const { return int(m_Splats.size()); }
    // A new alpha texture of the alpha-map side filled with the colour, named "SplatAlpha <count>".
    Texture2D* CreateAlphaTexture(const ColorRGBAf& fill);
    // All weights, texel-major and splat-minor (n bytes a texel), for the base map.
    std::vector<uint8_t> GetAlphamapBytes();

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
    Texture2D* m_BaseMap = nullptr;
};
