#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Compass: the device's heading reading (DeviceInput). Headings in
// degrees, the raw field in microtesla, the time in seconds since 1970.
float Compass_get_magneticHeading();
float Compass_get_trueHeading();
Vector3f Compass_get_rawVector();
double Compass_get_timestamp();
// Whether the heading updates run; true starts them, false stops running ones.
ManagedBoolean Compass_get_enabled();
void Compass_set_enabled(ManagedBoolean enabled);
