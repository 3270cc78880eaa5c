#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct ColorRGBAf;

// The native side of VezerEngine.Light. Every instance member takes its light with the raising
// lookup (a dead light raises NullReferenceException with an empty message). Setters with
// follow-up go through the light's own setters (intensity kept in [0, 8], range at least 0, the
// spot angle in [1, 179] through the consistency check); the shadow values are stored as given
// until the next check. A cookie of another class is stored as none. Main thread.
int Light_get_type(MonoObject* self);
void Light_set_type(MonoObject* self, int type);
void Light_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value);
void Light_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value);
float Light_get_intensity(MonoObject* self);
void Light_set_intensity(MonoObject* self, float value);
int Light_get_shadows(MonoObject* self);
void Light_set_shadows(MonoObject* self, int value);
float Light_get_shadowStrength(MonoObject* self);
void Light_set_shadowStrength(MonoObject* self, float value);
float Light_get_shadowBias(MonoObject* self);
void Light_set_shadowBias(MonoObject* self, float value);
float Light_get_shadowSoftness(MonoObject* self);
void Light_set_shadowSoftness(MonoObject* self, float value);
float Light_get_shadowSoftnessFade(MonoObject* self);
void Light_set_shadowSoftnessFade(MonoObject* self, float value);
float Light_get_range(MonoObject* self);
void Light_set_range(MonoObject* self, float value);
float Light_get_spotAngle(MonoObject* self);
void Light_set_spotAngle(MonoObject* self, float value);
MonoObject* Light_get_cookie(MonoObject* self);
void Light_set_cookie(MonoObject* self, MonoObject* cookie);
// A flare of another class is stored as none.
MonoObject* Light_get_flare(MonoObject* self);
void Light_set_flare(MonoObject* self, MonoObject* flare);
int Light_get_renderMode(MonoObject* self);
void Light_set_renderMode(MonoObject* self, int value);
ManagedBoolean Light_get_alreadyLightmapped(MonoObject* self);
void Light_set_alreadyLightmapped(MonoObject* self, ManagedBoolean value);
int Light_get_cullingMask(MonoObject* self);
void Light_set_cullingMask(MonoObject* self, int value);
// The current quality level's pixel light count, as QualitySettings.pixelLightCount.
int Light_get_pixelLightCount();
void Light_set_pixelLightCount(int count);
// The active lights of the type whose culling mask has the layer's bit (none for a layer of 32 or
// more), in the light manager's order.
MonoArray* Light_GetLights(int type, int layer);
