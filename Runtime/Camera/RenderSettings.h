#pragma once

// The level's global look: fog, ambient light, the default skybox, halo and flare strength, the
// halo falloff texture and the default spot cookie. Pushes the fog values and the global textures
// to the device when the level loads and whenever a fog value changes. Its class's start-up makes
// the light manager, its post-start-up the built-in textures; its clean-up frees the light manager.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/PPtr.h"

class Material;
class Texture2D;

class RenderSettings : public LevelGameManager
{
public:
    static constexpr int kClassID = kClassRenderSettings;

    RenderSettings(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Fog density and halo strength to 0..1.
    void CheckConsistency() override;
    void Reset() override;
    DECLARE_OBJECT_SERIALIZE()

    // The ambient colour with r, g, b linear in linear colour space.
    ColorRGBAf GetAmbientLightInActiveColorSpace() const;
    // The device's ambient: that colour times 0.5.
    void SetupAmbient() const;
    // The current fog mode and the device's fog values.
    void ApplyFog() const;
    // 1 - exp(-(density x d)^2) while fog is on, in every fog mode.
    float GetFogFactor(float distance) const;
    // m_SpotCookie, else the built-in "Soft.psd" (remembered once found), else null.
    Texture2D* GetDefaultSpotCookie();
    Material* GetSkyboxMaterial() const;

    void SetUseFog(bool fog);
    void SetFogMode(int mode);
    void SetFogColor(const ColorRGBAf& color);
    void SetFogDensity(float density);
    void SetLinearFogStart(float start);
    void SetLinearFogEnd(float end);
    void SetAmbientLight(const ColorRGBAf& color);
    void SetHaloStrength(float strength);
    void SetFlareStrength(float strength);
    void SetSkyboxMaterial(Material* material);
    void SetSpotCookie(Texture2D* cookie);
    void SetHaloTexture(Texture2D* texture);

    bool GetUseFog() const { return m_Fog; }
    int GetFogMode() const { return m_FogMode; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    float GetFogDensity() const { return m_FogDensity; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    PPtr<Texture2D> GetSpotCookie() const { return m_SpotCookie; }
    PPtr<Texture2D> GetHaloTexture() const { return m_HaloTexture; }

private:
    ColorRGBAf m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    bool m_Fog = false;
    int m_FogMode = kFogExp2;
    ColorRGBAf m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    float m_FogDensity = 0.01f;
    PPtr<Texture2D> m_SpotCookie;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Material> m_SkyboxMaterial;
};

// The manager in its slot (null when the level has none).
RenderSettings* GetRenderSettingsPtr();
// Every light refreshes its halo, then its flare.
void RefreshAllLightHalosAndFlares();

void RegisterRenderSettingsClassID();
