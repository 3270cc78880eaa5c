/*
 * Lets scripts read and change a native Light, the global pixel light count and the list of lights
 * in a layer. Instance calls first resolve the managed receiver to a Light and touch it only if
 * that succeeds; otherwise an exception is already raised and a getter returns zero, false or
 * null. Object references are translated between managed wrappers and native objects on the way in
 * and out. The pixel light count and the light list take no receiver: one forwards to the quality
 * settings, the other asks the light manager.
 */
#include "Runtime/ExportGenerated/LightBindings.h"

#include <vector>

#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/QualitySettingsBindings.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Color.h"

int Light_get_type(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    // The 0 is a filler returned beside the raised exception, not a light type to rely on; the
    // other numeric getters do the same.
    return light != nullptr ? light->GetType() : 0;
}

void Light_set_type(MonoObject* self, int type)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetType(type);
}

void Light_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    // The result goes out through the pointer, which is left untouched when the lookup fails, so
    // the caller's variable keeps whatever it held.
    if (Light* light = RequireNativeObject<Light>(self))
        *value = light->GetColor();
}

void Light_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetColor(*value);
}

float Light_get_intensity(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    return light != nullptr ? light->GetIntensity() : 0.0f;
}

void Light_set_intensity(MonoObject* self, float value)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetIntensity(value);
}

int Light_get_shadows(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    return light != nullptr ? light->GetShadows() : 0;
}

void Light_set_shadows(MonoObject* self, int value)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetShadows(value);
}

float Light_get_shadowStrength(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    // The four shadow getters read fields of the one settings struct the light exposes, while the
    // matching setters go through separate methods of the light. A new shadow value needs both a
    // field to read and a setter to call.
    return light != nullptr ? light->GetShadowSettings().m_Strength : 0.0f;
}

void Light_set_shadowStrength(MonoObject* self, float value)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetShadowStrength(value);
}

float Light_get_shadowBias(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    return light != nullptr ? light->GetShadowSettings().m_Bias : 0.0f;
}

void Light_set_shadowBias(MonoObject* self, float value)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetShadowBias(value);
}

float Light_get_shadowSoftness(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    return light != nullptr ? light->GetShadowSettings().m_Softness : 0.0f;
}

void Light_set_shadowSoftness(MonoObject* self, float value)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetShadowSoftness(value);
}

float Light_get_shadowSoftnessFade(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    return light != nullptr ? light->GetShadowSettings().m_SoftnessFade : 0.0f;
}

void Light_set_shadowSoftnessFade(MonoObject* self, float value)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetShadowSoftnessFade(value);
}

float Light_get_range(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    return light != nullptr ? light->GetRange() : 0.0f;
}

void Light_set_range(MonoObject* self, float value)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetRange(value);
}

float Light_get_spotAngle(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    return light != nullptr ? light->GetSpotAngle() : 0.0f;
}

void Light_set_spotAngle(MonoObject* self, float value)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetSpotAngle(value);
}

MonoObject* Light_get_cookie(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    return light != nullptr ? ObjectToManagedWrapper(light->GetCookie()) : nullptr;
}

void Light_set_cookie(MonoObject* self, MonoObject* cookie)
{
    // The typed conversion yields null for a wrapper of some other class, so passing null and
    // passing a wrong object both clear the cookie.
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetCookie(ManagedWrapperToTyped<Texture>(cookie));
}

MonoObject* Light_get_flare(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    // The light holds its flare as a reference to a plain Object, so reading takes three steps:
    // resolve the reference, narrow the object to Flare, then fetch its wrapper. An unresolved
    // reference or an object that is no Flare comes back to the script as null.
    return light != nullptr ? ObjectToManagedWrapper(DynamicObjectCast<Flare>(light->GetFlare().Get())) : nullptr;
}

void Light_set_flare(MonoObject* self, MonoObject* flare)
{
    // The class check happens before the pointer is widened to PPtr<Object>; after that the
    // reference type no longer tells a Flare from any other object.
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetFlare(PPtr<Object>(ManagedWrapperToTyped<Flare>(flare)));
}

int Light_get_renderMode(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    return light != nullptr ? light->GetRenderMode() : 0;
}

void Light_set_renderMode(MonoObject* self, int value)
{
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetRenderMode(value);
}

ManagedBoolean Light_get_alreadyLightmapped(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    // The null test comes first and short-circuits, so a failed lookup gives false without
    // touching the light.
    return light != nullptr && light->GetActuallyLightmapped();
}

void Light_set_alreadyLightmapped(MonoObject* self, ManagedBoolean value)
{
    // The managed boolean arrives as a number, and comparing it with zero makes any nonzero value
    // true: 1 and 2 both store true.
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetActuallyLightmapped(value != 0);
}

int Light_get_cullingMask(MonoObject* self)
{
    Light* light = RequireNativeObject<Light>(self);
    // The mask is unsigned natively and a signed int in script, one bit per layer. With all 32
    // bits set, 0xFFFFFFFF reads as -1 in the script.
    return light != nullptr ? int(light->GetCullingMask()) : 0;
}

void Light_set_cullingMask(MonoObject* self, int value)
{
    // The reverse cast keeps the bits: -1 becomes 0xFFFFFFFF, all layers, and 1 << 31, negative as
    // an int, becomes 0x80000000, layer 31 alone. Reading the mask and writing it back therefore
    // changes nothing.
    if (Light* light = RequireNativeObject<Light>(self))
        light->SetCullingMask(uint32_t(value));
}

// Forwards to the quality settings binding, so this and QualitySettings.pixelLightCount share one
// value and changing it through either class affects both.
int Light_get_pixelLightCount() { return QualitySettings_get_pixelLightCount(); }

void Light_set_pixelLightCount(int count) { QualitySettings_set_pixelLightCount(count); }

// Collects instance IDs first and turns them into managed objects afterwards, so no Light pointer
// is held while the managed array is being built.
MonoArray* Light_GetLights(int type, int layer)
{
    std::vector<int> ids;
    // Without a light manager the list stays empty and the call goes on to build an array from
    // zero IDs instead of raising.
    if (LightManager* manager = GetLightManagerPtr())
        for (Light* light : manager->GetLights(type, layer))
            ids.push_back(light->GetInstanceID());
    // The class constant gives the array its element type, which the IDs alone do not carry; it
    // has to agree with the managed return type.
    return InstanceIDsToManagedArray(ids.data(), int(ids.size()), kClassLight);
}

namespace
{
// Names follow Mono's Namespace.Class::method form and are matched as text. Properties appear as
// get_ and set_ pairs, so a new property needs two entries, and renaming the managed member means
// changing its string here too.
const InternalCallEntry kLightCallEntries[] = {
    // VezerEngine.Light
    {"VezerEngine.Light::get_type", VEZER_ICALL(Light_get_type)},
    {"VezerEngine.Light::set_type", VEZER_ICALL(Light_set_type)},
    {"VezerEngine.Light::INTERNAL_get_color", VEZER_ICALL(Light_INTERNAL_get_color)},
    {"VezerEngine.Light::INTERNAL_set_color", VEZER_ICALL(Light_INTERNAL_set_color)},
    {"VezerEngine.Light::get_intensity", VEZER_ICALL(Light_get_intensity)},
    {"VezerEngine.Light::set_intensity", VEZER_ICALL(Light_set_intensity)},
    {"VezerEngine.Light::get_shadows", VEZER_ICALL(Light_get_shadows)},
    {"VezerEngine.Light::set_shadows", VEZER_ICALL(Light_set_shadows)},
    {"VezerEngine.Light::get_shadowStrength", VEZER_ICALL(Light_get_shadowStrength)},
    {"VezerEngine.Light::set_shadowStrength", VEZER_ICALL(Light_set_shadowStrength)},
    {"VezerEngine.Light::get_shadowBias", VEZER_ICALL(Light_get_shadowBias)},
    {"VezerEngine.Light::set_shadowBias", VEZER_ICALL(Light_set_shadowBias)},
    {"VezerEngine.Light::get_shadowSoftness", VEZER_ICALL(Light_get_shadowSoftness)},
    {"VezerEngine.Light::set_shadowSoftness", VEZER_ICALL(Light_set_shadowSoftness)},
    {"VezerEngine.Light::get_shadowSoftnessFade", VEZER_ICALL(Light_get_shadowSoftnessFade)},
    {"VezerEngine.Light::set_shadowSoftnessFade", VEZER_ICALL(Light_set_shadowSoftnessFade)},
    {"VezerEngine.Light::get_range", VEZER_ICALL(Light_get_range)},
    {"VezerEngine.Light::set_range", VEZER_ICALL(Light_set_range)},
    {"VezerEngine.Light::get_spotAngle", VEZER_ICALL(Light_get_spotAngle)},
    {"VezerEngine.Light::set_spotAngle", VEZER_ICALL(Light_set_spotAngle)},
    {"VezerEngine.Light::get_cookie", VEZER_ICALL(Light_get_cookie)},
    {"VezerEngine.Light::set_cookie", VEZER_ICALL(Light_set_cookie)},
    {"VezerEngine.Light::get_flare", VEZER_ICALL(Light_get_flare)},
    {"VezerEngine.Light::set_flare", VEZER_ICALL(Light_set_flare)},
    {"VezerEngine.Light::get_renderMode", VEZER_ICALL(Light_get_renderMode)},
    {"VezerEngine.Light::set_renderMode", VEZER_ICALL(Light_set_renderMode)},
    {"VezerEngine.Light::get_alreadyLightmapped", VEZER_ICALL(Light_get_alreadyLightmapped)},
    {"VezerEngine.Light::set_alreadyLightmapped", VEZER_ICALL(Light_set_alreadyLightmapped)},
    {"VezerEngine.Light::get_cullingMask", VEZER_ICALL(Light_get_cullingMask)},
    {"VezerEngine.Light::set_cullingMask", VEZER_ICALL(Light_set_cullingMask)},
    {"VezerEngine.Light::get_pixelLightCount", VEZER_ICALL(Light_get_pixelLightCount)},
    {"VezerEngine.Light::set_pixelLightCount", VEZER_ICALL(Light_set_pixelLightCount)},
    {"VezerEngine.Light::GetLights", VEZER_ICALL(Light_GetLights)},
};
} // namespace

const InternalCallTable kLightInternalCalls = kLightCallEntries;
