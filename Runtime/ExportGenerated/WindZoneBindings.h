#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.WindZone: each reads or writes its field with no other effect;
// trees and particles read the new value when they next compute the wind. Main thread.
int WindZone_get_mode(MonoObject* self);
void WindZone_set_mode(MonoObject* self, int value);
float WindZone_get_radius(MonoObject* self);
void WindZone_set_radius(MonoObject* self, float value);
float WindZone_get_windMain(MonoObject* self);
void WindZone_set_windMain(MonoObject* self, float value);
float WindZone_get_windTurbulence(MonoObject* self);
void WindZone_set_windTurbulence(MonoObject* self, float value);
float WindZone_get_windPulseMagnitude(MonoObject* self);
void WindZone_set_windPulseMagnitude(MonoObject* self, float value);
float WindZone_get_windPulseFrequency(MonoObject* self);
void WindZone_set_windPulseFrequency(MonoObject* self, float value);
