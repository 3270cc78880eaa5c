/*
 * Lets scripts read and write the scene's render settings and a skybox component's material
 * through free functions that are bound by name. Nothing is cached here: every RenderSettings
 * function fetches the settings object again through GetRenderSettingsPtr and tests it for null
 * before use. The two Skybox functions start from a managed component instead and look up its
 * native object with RequireNativeObject. Colors travel through pointers, and materials are
 * converted between managed wrapper and native object on the way in and out. The table at the end
 * ties each function to its managed name.
 */
#include "Runtime/ExportGenerated/RenderSettingsBindings.h"

#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Shaders/Material.h"

ManagedBoolean RenderSettings_get_fog()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    // The && stops at a null pointer, so fog reads as off when there are no settings.
    return settings != nullptr && settings->GetUseFog();
}

// ManagedBoolean is compared with zero, so any nonzero value turns fog on.
void RenderSettings_set_fog(ManagedBoolean value)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetUseFog(value != 0);
}

// The mode crosses as a plain int, and 0 is also what scripts read when no settings exist.
int RenderSettings_get_fogMode()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetFogMode() : 0;
}

// No range check happens here; the number reaches SetFogMode as the script gave it.
void RenderSettings_set_fogMode(int value)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetFogMode(value);
}

// Writes through the pointer on both paths, so the caller's color is set even without settings,
// then with alpha 0 as well. The pointer itself must be valid, as it is not tested.
void RenderSettings_INTERNAL_get_fogColor(ColorRGBAf* value)
{
    RenderSettings* settings = GetRenderSettingsPtr();
    *value = settings != nullptr ? settings->GetFogColor() : ColorRGBAf(0, 0, 0, 0);
}

// The color is read only once settings are found; without them the pointer is not touched.
void RenderSettings_INTERNAL_set_fogColor(const ColorRGBAf* value)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetFogColor(*value);
}

float RenderSettings_get_fogDensity()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetFogDensity() : 0.0f;
}

void RenderSettings_set_fogDensity(float value)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetFogDensity(value);
}

// Start and end distance map to the linear fog range, which is kept apart from the density above.
float RenderSettings_get_fogStartDistance()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetLinearFogStart() : 0.0f;
}

// Start and end are set one at a time and not compared here, so a script may pass through a state
// such as start 50 with end 10 while it changes both.
void RenderSettings_set_fogStartDistance(float value)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetLinearFogStart(value);
}

float RenderSettings_get_fogEndDistance()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetLinearFogEnd() : 0.0f;
}

void RenderSettings_set_fogEndDistance(float value)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetLinearFogEnd(value);
}

// Follows the fog color getter: the result is written in either case, with four zeros standing for
// no settings.
void RenderSettings_INTERNAL_get_ambientLight(ColorRGBAf* value)
{
    RenderSettings* settings = GetRenderSettingsPtr();
    *value = settings != nullptr ? settings->GetAmbientLight() : ColorRGBAf(0, 0, 0, 0);
}

void RenderSettings_INTERNAL_set_ambientLight(const ColorRGBAf* value)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetAmbientLight(*value);
}

// A result of 0 can mean either a stored strength of zero or no settings at all; the caller cannot
// tell them apart.
float RenderSettings_get_haloStrength()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetHaloStrength() : 0.0f;
}

void RenderSettings_set_haloStrength(float value)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetHaloStrength(value);
}

float RenderSettings_get_flareStrength()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetFlareStrength() : 0.0f;
}

void RenderSettings_set_flareStrength(float value)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetFlareStrength(value);
}

// Scripts receive the managed wrapper of the material, not the native pointer. Null is returned
// directly when there are no settings.
MonoObject* RenderSettings_get_skybox()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? ObjectToManagedWrapper(settings->GetSkyboxMaterial()) : nullptr;
}

// The argument goes through ManagedWrapperToTyped and not the raising lookup, so a null result is
// passed on and leaves the scene without a skybox material.
void RenderSettings_set_skybox(MonoObject* material)
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetSkyboxMaterial(ManagedWrapperToTyped<Material>(material));
}

// Here self must be a live component, unlike the static settings above. The null test after the
// lookup keeps a failed one from being dereferenced.
MonoObject* Skybox_get_material(MonoObject* self)
{
    Skybox* skybox = RequireNativeObject<Skybox>(self);
    return skybox != nullptr ? ObjectToManagedWrapper(skybox->GetSkyboxMaterial()) : nullptr;
}

// Only the component is required. The material is converted as in RenderSettings_set_skybox, so
// having none is a valid value to store.
void Skybox_set_material(MonoObject* self, MonoObject* material)
{
    if (Skybox* skybox = RequireNativeObject<Skybox>(self))
        skybox->SetSkyboxMaterial(ManagedWrapperToTyped<Material>(material));
}

namespace
{
// The strings must match the managed declarations letter by letter, since the compiler cannot
// check them. A new function needs its own entry here before scripts can call it. The color
// accessors are listed with their INTERNAL_ prefix.
const InternalCallEntry kRenderSettingsCallEntries[] = {
    // VezerEngine.RenderSettings
    {"VezerEngine.RenderSettings::get_fog", VEZER_ICALL(RenderSettings_get_fog)},
    {"VezerEngine.RenderSettings::set_fog", VEZER_ICALL(RenderSettings_set_fog)},
    {"VezerEngine.RenderSettings::get_fogMode", VEZER_ICALL(RenderSettings_get_fogMode)},
    {"VezerEngine.RenderSettings::set_fogMode", VEZER_ICALL(RenderSettings_set_fogMode)},
    {"VezerEngine.RenderSettings::INTERNAL_get_fogColor", VEZER_ICALL(RenderSettings_INTERNAL_get_fogColor)},
    {"VezerEngine.RenderSettings::INTERNAL_set_fogColor", VEZER_ICALL(RenderSettings_INTERNAL_set_fogColor)},
    {"VezerEngine.RenderSettings::get_fogDensity", VEZER_ICALL(RenderSettings_get_fogDensity)},
    {"VezerEngine.RenderSettings::set_fogDensity", VEZER_ICALL(RenderSettings_set_fogDensity)},
    {"VezerEngine.RenderSettings::get_fogStartDistance", VEZER_ICALL(RenderSettings_get_fogStartDistance)},
    {"VezerEngine.RenderSettings::set_fogStartDistance", VEZER_ICALL(RenderSettings_set_fogStartDistance)},
    {"VezerEngine.RenderSettings::get_fogEndDistance", VEZER_ICALL(RenderSettings_get_fogEndDistance)},
    {"VezerEngine.RenderSettings::set_fogEndDistance", VEZER_ICALL(RenderSettings_set_fogEndDistance)},
    {"VezerEngine.RenderSettings::INTERNAL_get_ambientLight", VEZER_ICALL(RenderSettings_INTERNAL_get_ambientLight)},
    {"VezerEngine.RenderSettings::INTERNAL_set_ambientLight", VEZER_ICALL(RenderSettings_INTERNAL_set_ambientLight)},
    {"VezerEngine.RenderSettings::get_haloStrength", VEZER_ICALL(RenderSettings_get_haloStrength)},
    {"VezerEngine.RenderSettings::set_haloStrength", VEZER_ICALL(RenderSettings_set_haloStrength)},
    {"VezerEngine.RenderSettings::get_flareStrength", VEZER_ICALL(RenderSettings_get_flareStrength)},
    {"VezerEngine.RenderSettings::set_flareStrength", VEZER_ICALL(RenderSettings_set_flareStrength)},
    {"VezerEngine.RenderSettings::get_skybox", VEZER_ICALL(RenderSettings_get_skybox)},
    {"VezerEngine.RenderSettings::set_skybox", VEZER_ICALL(RenderSettings_set_skybox)},

    // VezerEngine.Skybox
    {"VezerEngine.Skybox::get_material", VEZER_ICALL(Skybox_get_material)},
    {"VezerEngine.Skybox::set_material", VEZER_ICALL(Skybox_set_material)},
};
} // namespace

// A const at namespace scope is local to its file unless an earlier declaration makes it extern,
// so this name has to agree with that declaration.
const InternalCallTable kRenderSettingsInternalCalls = kRenderSettingsCallEntries;
