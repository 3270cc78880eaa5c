#pragma once

// A light of the scene: spot, directional, point or area, placed by its game object's transform.
// It keeps the derived values renderers read every frame (linear colour times intensity, the spot
// cone's trigonometry, its light texture, matrix mode and keyword) and is listed by the light
// manager while it is enabled on an active game object. Area lights load and save but never light.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Serialize/PPtr.h"

class Texture;

enum LightType
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

enum LightRenderMode
{
    kLightRenderModeAuto = 0,
    kLightRenderModeImportant = 1,
    kLightRenderModeNotImportant = 2,
};

enum LightmappingMode
{
    kLightmappingRealtimeOnly = 0,
    kLightmappingAuto = 1,
    kLightmappingBakedOnly = 2,
};

// How a light's texture is placed: by the spot's projection, around the point, by a directional
// cookie, or not at all.
enum LightMatrixMode
{
    kLightMatrixSpot = 0,
    kLightMatrixPoint = 1,
    kLightMatrixDirectionalCookie = 2,
    kLightMatrixDirectional = 3,
};

struct ShadowSettings
{
    int m_Type = 0;          // 0 none, 1 hard, 2 soft
    int m_Resolution = -1;   // -1: the quality level's
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;
};

class Light : public Behaviour
{
public:
    static constexpr int kClassID = kClassLight;

    Light(MemoryLabel label, ObjectCreationMode mode);
    ~Light() override;
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Drops a cookie of the wrong kind (a non-square spot cookie with an error) and clamps the range,
    // spot angle, cookie size and shadow bias, softness and softness fade.
    void CheckConsistency() override;
    // A white point light of intensity 1 and range 10.
    void Reset() override;
    // Version 3: the Behaviour part, then the settings in stored order.
    DECLARE_OBJECT_SERIALIZE()
    void AddToManager() override;
    void RemoveFromManager() override;

    // The setters of the scripting interface, each with its notification.
    void SetType(int type);
    void SetColor(const ColorRGBAf& color);
    void SetIntensity(float intensity);  // 0..8
    void SetRange(float range);          // at least 0
    void SetSpotAngle(float angle);      // 1..179
    void SetShadows(int type);
    void SetShadowStrength(float strength) { m_Shadows.m_Strength = strength; }
    void SetShadowBias(float bias) { m_Shadows.m_Bias = bias; }
    void SetShadowSoftness(float softness) { m_Shadows.m_Softness = softness; }
    void SetShadowSoftnessFade(float fade) { m_Shadows.m_SoftnessFade = fade; }
    void SetCookie(Texture* cookie);
    void SetCookieSize(float size) { m_CookieSize = size; }
    void SetFlare(PPtr<Object> flare);
    void SetRenderMode(int mode);
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    void SetLightmapping(int mode) { m_Lightmapping = mode; }
    void SetActuallyLightmapped(bool lightmapped);
    void SetDrawHalo(bool drawHalo) { m_DrawHalo = drawHalo; RefreshHalo(); }

    int GetType() const { return m_Type; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    float GetIntensity() const { return m_Intensity; }
    float GetRange() const { return m_Range; }
    float GetSpotAngle() const { return m_SpotAngle; }
    float GetCookieSize() const { return m_CookieSize; }
    const ShadowSettings& GetShadowSettings() const { return m_Shadows; }
    int GetShadows() const { return m_Shadows.m_Type; }
    float GetShadowStrength() const { return m_Shadows.m_Strength; }
    Texture* GetCookie() const;
    PPtr<Object> GetFlare() const { return m_Flare; }
    bool GetDrawHalo() const { return m_DrawHalo; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    int GetRenderMode() const { return m_RenderMode; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    int GetLightmapping() const { return m_Lightmapping; }
    // The set resolution, or the quality level's when it is -1.
    int GetShadowResolution() const;

    // Derived values.
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    // The cookie (or the default spot cookie) the light's shaders sample as "_LightTexture0", and the
    // device texture of it (a point light without a cookie uses the built-in light lookup texture).
    Texture* GetLightTexture() const;
    TextureID GetLightTextureID() const;
    int GetLightMatrixMode() const { return m_LightMatrixMode; }
    int GetLightKeyword() const { return m_LightKeyword; }
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocal; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    Matrix4x4f GetLocalToWorldMatrix() const;
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }

    // The cached device light record and its valid flag.
    GfxVertexLight& GetCachedVertexLight() { return m_CachedVertexLight; }
    bool IsCachedVertexLightValid() const { return m_CachedVertexLightValid; }
    void SetCachedVertexLightValid(bool valid) { m_CachedVertexLightValid = valid; }

    // Written by per-camera culling.
    const Rectf& GetScreenRect() const { return m_ScreenRect; }
    void SetScreenRect(const Rectf& rect) { m_ScreenRect = rect; }

    // Attenuation: 25 / range^2; of a squared distance; the normalised falloff of a squared
    // normalised distance (0 at the light, 1 at the range).
    float GetQuadAttenuation() const;
    float AttenuateSquaredDistance(float squaredDistance) const;
    static float AttenuateNormalized(float squaredNormalizedDistance);

    void OnTransformChanged();
    // Recomputes the light texture, mode and keyword, the final colour and the spot trigonometry,
    // then refreshes the halo and the flare.
    void Precalc();
    void RefreshHalo();
    void RefreshFlare();

    // The light manager's list node.
    Light* m_ListPrevious = nullptr;
    Light* m_ListNext = nullptr;

private:
    void CopyTransformData();
    void NotifyManager();
    bool IsLit() const;

    int m_Type = kLightPoint;
    ColorRGBAf m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    ShadowSettings m_Shadows;
    PPtr<Texture> m_Cookie;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    PPtr<Object> m_Flare;
    int m_RenderMode = kLightRenderModeAuto;
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    int m_Lightmapping = kLightmappingAuto;

    Matrix4x4f m_WorldToLocal;
    Vector3f m_WorldPosition = Vector3f(0.0f, 0.0f, 0.0f);
    ColorRGBAf m_FinalColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    float m_CotanHalfSpotAngle = 3.7320508f;
    float m_InvCosHalfSpotAngle = 1.0352762f;
    PPtr<Texture> m_LightTexture;
    bool m_UsesLightLookup = false;
    int m_LightMatrixMode = kLightMatrixPoint;
    int m_LightKeyword = 1;
    int m_HaloHandle = 0;
    int m_FlareHandle = -1;
    GfxVertexLight m_CachedVertexLight{};
    bool m_CachedVertexLightValid = false;
    Rectf m_ScreenRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
};

void RegisterLightClassID();
