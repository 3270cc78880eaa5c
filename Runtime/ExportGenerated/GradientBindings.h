#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Gradient (Init and Cleanup are with the other records). A key
// array that is null logs "SetKeys: Invalid input ColorKey array" (or "AlphaKey"), one of more than
// 8 keys "Max number of color keys is 8 (given N)" (or "alpha"); either changes nothing. A gradient
// without its record raises NullReferenceException with an empty message.
ColorRGBAf Gradient_Evaluate(MonoObject* self, float time);
MonoArray* Gradient_get_colorKeys(MonoObject* self);
void Gradient_set_colorKeys(MonoObject* self, MonoArray* keys);
MonoArray* Gradient_get_alphaKeys(MonoObject* self);
void Gradient_set_alphaKeys(MonoObject* self, MonoArray* keys);
void Gradient_SetKeys(MonoObject* self, MonoArray* colorKeys, MonoArray* alphaKeys);
