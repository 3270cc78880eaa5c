#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct ColorRGBAf;

// The native side of VezerEngine.RenderSettings: the scene's fog, ambient light, halo and flare
// strength and skybox material. The setters go through the render settings' own, which re-apply
// the fog or refresh the lights' halos and flares. Without render settings (no level) the getters
// read zeros and null and the setters do nothing. Main thread.
ManagedBoolean RenderSettings_get_fog();
void RenderSettings_set_fog(ManagedBoolean value);
int RenderSettings_get_fogMode();
void RenderSettings_set_fogMode(int value);
void RenderSettings_INTERNAL_get_fogColor(ColorRGBAf* value);
void RenderSettings_INTERNAL_set_fogColor(const ColorRGBAf* value);
float RenderSettings_get_fogDensity();
void RenderSettings_set_fogDensity(float value);
float RenderSettings_get_fogStartDistance();
void RenderSettings_set_fogStartDistance(float value);
float RenderSettings_get_fogEndDistance();
void RenderSettings_set_fogEndDistance(float value);
void RenderSettings_INTERNAL_get_ambientLight(ColorRGBAf* value);
void RenderSettings_INTERNAL_set_ambientLight(const ColorRGBAf* value);
float RenderSettings_get_haloStrength();
void RenderSettings_set_haloStrength(float value);
float RenderSettings_get_flareStrength();
void RenderSettings_set_flareStrength(float value);
// A material of another class is stored as none.
MonoObject* RenderSettings_get_skybox();
void RenderSettings_set_skybox(MonoObject* material);

// VezerEngine.Skybox: a camera's own sky material (raising lookup of the component).
MonoObject* Skybox_get_material(MonoObject* self);
void Skybox_set_material(MonoObject* self, MonoObject* material);
