#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Compass: the device's heading reading (DeviceInput). Headings in
// degrees, the raw field in microtesla, the time in seconds since 1970. The managed object (self)
// holds no state.
float Compass_get_magneticHeading(MonoObject* self);
float Compass_get_trueHeading(MonoObject* self);
Vector3f Compass_get_rawVector(MonoObject* self);
double Compass_get_timestamp(MonoObject* self);
// Whether the heading updates run; true starts them, false stops running ones.
ManagedBoolean Compass_get_enabled(MonoObject* self);
void Compass_set_enabled(MonoObject* self, ManagedBoolean enabled);
