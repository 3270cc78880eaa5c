/*
 * Holds the level's fog, ambient, halo, flare and skybox values and pushes them to the places that
 * draw with them. Loading fills the fields through Transfer, and AwakeAfterLoad then binds the
 * global lookup textures and applies the fog. Later changes come through the setters: the fog ones
 * store and run ApplyFog again, while the halo and flare strengths make every light refresh.
 * Colours stay as authored in the fields and are converted to the active colour space only on the
 * way out. The one state outside the object is the remembered ID of the built-in spot cookie,
 * shared by all instances and cleared at class clean-up.
 */
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

#include "External/ShaderScript/ShaderState.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <cmath>
#include <cstring>

namespace
{
// The built-in spot cookie once found.
int gBuiltinSpotCookieID = 0;

// A function-local static, so the name is built at the first call and not during static
// initialisation.
const FastPropertyName& LightTextureB0Name()
{
    static const FastPropertyName name("_LightTextureB0");
    return name;
}
const FastPropertyName& HaloFalloffName()
{
    static const FastPropertyName name("_HaloFalloff");
    return name;
}

// Alpha is never converted, as it is not a colour channel.
ColorRGBAf ToActiveColorSpace(const ColorRGBAf& c)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return c;
    return ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
}

// The value fills all four components, so a shader reads the same number from whichever one it
// uses.
void SetBuiltinScalar(GfxDevice& device, const char* name, float value)
{
    const float vector[4] = {value, value, value, value};
    SetBuiltinVector(device, name, vector);
}
} // namespace

RenderSettings::RenderSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

IMPLEMENT_OBJECT_SERIALIZE(RenderSettings)

template<class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    // Remapping concerns object references alone, so this branch visits just the three PPtr
    // fields. A new PPtr field has to be added to both branches.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial");
        transfer.Transfer(m_HaloTexture, "m_HaloTexture");
        transfer.Transfer(m_SpotCookie, "m_SpotCookie");
    }
    else
    {
        // The order of these calls is the order of the binary data, so reads and writes stay
        // matched only while it is kept.
        transfer.Transfer(m_Fog, "m_Fog", 0x800);
        // The bool before this takes a single byte; aligning puts the colour after it back on an
        // aligned offset.
        transfer.Align();
        transfer.Transfer(m_FogColor, "m_FogColor", 0x800);
        transfer.Transfer(m_FogMode, "m_FogMode", 0x800);
        transfer.Transfer(m_FogDensity, "m_FogDensity", 0x800);
        transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", 0x800);
        transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", 0x800);
        transfer.Transfer(m_AmbientLight, "m_AmbientLight", 0x800);
        transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", 0x800);
        transfer.Transfer(m_HaloStrength, "m_HaloStrength");
        transfer.Transfer(m_FlareStrength, "m_FlareStrength");
        transfer.Transfer(m_HaloTexture, "m_HaloTexture");
        transfer.Transfer(m_SpotCookie, "m_SpotCookie");
    }
}

// The template's body is visible only in this source file, so each transfer type used elsewhere
// needs its instantiation here to link.
template void RenderSettings::Transfer(BinaryWriteTransfer& transfer);
template void RenderSettings::Transfer(BinaryReadTransfer& transfer);
template void RenderSettings::Transfer(PPtrRemapTransfer& transfer);
template void RenderSettings::Transfer(TypeTreeTransfer& transfer);

void RenderSettings::Reset()
{
    // The values below equal the header's member initialisers, and the two should change together.
    // The texture and material references are left as they are.
    LevelGameManager::Reset();
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_Fog = false;
    m_FogMode = kFogExp2;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
}

void RenderSettings::CheckConsistency()
{
    // A density of 1.7 becomes 1 and one of -0.2 becomes 0.
    m_FogDensity = Clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = Clamp(m_HaloStrength, 0.0f, 1.0f);
}

void RenderSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeAfterLoad(mode);
    PropertySheet& globals = GetGlobalProperties();
    globals.SetTexture(LightTextureB0Name(), GetBuiltinTextureID(kBuiltinLightLookup), kTexDim2D);
    ApplyFog();
    // A reference that resolves to no texture gives null, and the built-in radial lookup takes its
    // place.
    if (Texture2D* halo = m_HaloTexture)
        globals.SetTexture(HaloFalloffName(), halo);
    else
        globals.SetTexture(HaloFalloffName(), GetBuiltinTextureID(kBuiltinRadialLookup), kTexDim2D);
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DisableLights(0);
    // The refresh visits every light, so it is skipped when the mode carries the loaded-from-disk
    // flag.
    if ((mode & kDidLoadFromDisk) == 0)
        RefreshAllLightHalosAndFlares();
}

ColorRGBAf RenderSettings::GetAmbientLightInActiveColorSpace() const
{
    return ToActiveColorSpace(m_AmbientLight);
}

void RenderSettings::SetupAmbient() const
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // Conversion comes before halving, because the gamma curve is not linear and the other order
    // would give another colour. In gamma space the default (0.2, 0.2, 0.2, 1) reaches the device
    // as (0.1, 0.1, 0.1, 0.5).
    const ColorRGBAf c = GetAmbientLightInActiveColorSpace();
    const float ambient[4] = {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f};
    device->SetAmbient(ambient);
}

void RenderSettings::ApplyFog() const
{
    // Set ahead of the device check, so the scene's fog mode follows the settings even without a
    // device.
    SetSceneFogMode(m_Fog ? m_FogMode : kFogDisabled);
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // With fog off the values are neutral instead of stale: the linear range starts at 10000 and
    // the density is 0.
    SetBuiltinScalar(*device, "vezer_FogStart", m_Fog ? m_LinearFogStart : 10000.0f);
    SetBuiltinScalar(*device, "vezer_FogEnd", m_Fog ? m_LinearFogEnd : 20000.0f);
    SetBuiltinScalar(*device, "vezer_FogDensity", m_Fog ? m_FogDensity : 0.0f);
    const ColorRGBAf color = ToActiveColorSpace(m_FogColor);
    const float value[4] = {color.r, color.g, color.b, color.a};
    SetBuiltinVector(*device, "vezer_FogColor", value);
}

float RenderSettings::GetFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    // With density 0.01 at distance 100, x is 1 and the result is 1 - 1/e, about 0.63. At distance
    // 0 it is 0.
    const float x = m_FogDensity * distance;
    return 1.0f - std::exp(-(x * x));
}

Texture2D* RenderSettings::GetDefaultSpotCookie()
{
    if (Texture2D* cookie = m_SpotCookie)
        return cookie;
    // An instance ID is kept, not a pointer, so a texture that has since been destroyed resolves
    // to null and is looked up again.
    if (Texture2D* remembered = PPtr<Texture2D>(gBuiltinSpotCookieID))
        return remembered;
    Texture2D* builtin = ResourceManager::GetBuiltinResource<Texture2D>("Soft.psd");
    // A failed lookup stores 0, so the next call tries again.
    gBuiltinSpotCookieID = builtin != nullptr ? builtin->GetInstanceID() : 0;
    return builtin;
}

Material* RenderSettings::GetSkyboxMaterial() const
{
    return m_SkyboxMaterial;
}

// The fog setters store first because ApplyFog reads the members, and it pushes the whole set each
// time.
void RenderSettings::SetUseFog(bool fog) { m_Fog = fog; ApplyFog(); }
void RenderSettings::SetFogMode(int mode) { m_FogMode = mode; ApplyFog(); }
void RenderSettings::SetFogColor(const ColorRGBAf& color) { m_FogColor = color; ApplyFog(); }
void RenderSettings::SetFogDensity(float density) { m_FogDensity = density; ApplyFog(); }
void RenderSettings::SetLinearFogStart(float start) { m_LinearFogStart = start; ApplyFog(); }
void RenderSettings::SetLinearFogEnd(float end) { m_LinearFogEnd = end; ApplyFog(); }
void RenderSettings::SetAmbientLight(const ColorRGBAf& color) { m_AmbientLight = color; ApplyFog(); }
void RenderSettings::SetHaloStrength(float strength) { m_HaloStrength = strength; RefreshAllLightHalosAndFlares(); }
void RenderSettings::SetFlareStrength(float strength) { m_FlareStrength = strength; RefreshAllLightHalosAndFlares(); }
// Storing is enough here: GetSkyboxMaterial reads the field at each call.
void RenderSettings::SetSkyboxMaterial(Material* material) { m_SkyboxMaterial = material; }
void RenderSettings::SetSpotCookie(Texture2D* cookie) { m_SpotCookie = cookie; }
void RenderSettings::SetHaloTexture(Texture2D* texture) { m_HaloTexture = texture; }

RenderSettings* GetRenderSettingsPtr()
{
    return static_cast<RenderSettings*>(GetManagerInSlot(kRenderSettingsSlot));
}

void RefreshAllLightHalosAndFlares()
{
    std::vector<Object*> lights;
    FindAllObjectsOfClassAsObjects(Light::kClassID, &lights, false);
    for (Object* object : lights)
    {
        Light* light = static_cast<Light*>(object);
        light->RefreshHalo();
        light->RefreshFlare();
    }
}

namespace
{
void InitializeRenderSettingsClass()
{
    RegisterBuiltinFieldRenames("RenderSettings");
    CreateLightManager();
}

void CleanupRenderSettingsClass()
{
    DestroyLightManager();
    SetSceneFogMode(kFogDisabled);
    // Forgets the ID, so a later initialisation looks the cookie up afresh.
    gBuiltinSpotCookieID = 0;
}
} // namespace

void RegisterRenderSettingsClassID()
{
    RegisterClassCallbacks(RenderSettings::kClassID, [] { RegisterEngineClass<RenderSettings>(); }, InitializeRenderSettingsClass,
                           InitBuiltinTextures, CleanupRenderSettingsClass);
}
