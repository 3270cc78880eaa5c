#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct ColorRGBAf;

// The native side of VezerEngine.LensFlare: its flare (another class is stored as none),
// brightness and colour, pushed to the flare manager by the component's setters. Raising lookup of
// the component. Main thread.
MonoObject* LensFlare_get_flare(MonoObject* self);
void LensFlare_set_flare(MonoObject* self, MonoObject* flare);
float LensFlare_get_brightness(MonoObject* self);
void LensFlare_set_brightness(MonoObject* self, float value);
void LensFlare_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value);
void LensFlare_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value);
