#pragma once

// The level's baked lightmaps, how they are used (single, dual or directional), and its light
// probes. Renderers name a lightmap by index into the list (254 and 255: none); the device texture
// IDs of each lightmap's three textures are cached for the per-renderer set-up. An additive level
// load appends its lightmaps to the list, which holds at most 254.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <vector>

class LightProbes;
class Texture2D;

enum LightmapsMode
{
    kSingleLightmapsMode = 0,
    kDualLightmapsMode = 1,
    kDirectionalLightmapsMode = 2,
};

constexpr int kMaxLightmaps = 254;

// The scene's lightmaps as the render loops bind them: mode (1 dual, 2 directional), whether dual
// lightmaps are used in forward rendering, and per lightmap its three textures (0: none).
struct SceneLightmaps
{
    int mode = 0;
    bool dualInForward = false;
    int count = 0;
    const uint32_t (*textures)[3] = nullptr;
};

// The level's lightmaps (texture IDs from the settings' cache); false while there are none.
bool GetSceneLightmaps(SceneLightmaps& lightmaps);

struct LightmapData
{
    DECLARE_SERIALIZE(LightmapData)
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    // Never stored; stays null.
    PPtr<Texture2D> m_ThirdLightmap;
};

class LightmapSettings : public LevelGameManager
{
public:
    static constexpr int kClassID = kClassLightmapSettings;

    LightmapSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }

    // Rebuilds the texture-ID cache.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // m_LightProbes, m_Lightmaps (each two references), m_LightmapsMode, m_BakedColorSpace,
    // m_UseDualLightmapsInForward and alignment.
    DECLARE_OBJECT_SERIALIZE()

    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    int GetLightmapCount() const { return int(m_Lightmaps.size()); }
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    // Appends as many of the loaded lightmaps as fit below the limit (an error names the rest).
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);

    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    int GetBakedColorSpace() const { return m_BakedColorSpace; }
    void SetBakedColorSpace(int colorSpace) { m_BakedColorSpace = colorSpace; }
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }
    bool IsDualLightmapsInForward() const { return m_LightmapsMode == kDualLightmapsMode && m_UseDualLightmapsInForward; }

    LightProbes* GetLightProbes() const;
    void SetLightProbes(LightProbes* probes);

    // Three device texture IDs per lightmap (0 for a reference that does not resolve).
    const std::vector<TextureID>& GetLightmapTextureIDs() const { return m_TextureIDs; }
    void RebuildTextureIDCache();

private:
    std::vector<TextureID> m_TextureIDs;
    PPtr<LightProbes> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int m_LightmapsMode = kDualLightmapsMode;
    int m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;
};

LightmapSettings* GetLightmapSettingsPtr();
// The light probes of the current lightmap settings, or null.
LightProbes* GetLightmapSettingsLightProbes();

void RegisterLightmapSettingsClassID();
