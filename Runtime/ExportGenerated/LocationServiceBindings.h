#pragma once

#include "Runtime/Input/DeviceInput.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.LocationService: the device's location service (DeviceInput). The
// managed object (self) holds no state.
ManagedBoolean LocationService_get_isEnabledByUser(MonoObject* self);
// LocationServiceStatus.
int LocationService_get_status(MonoObject* self);
// The last fix (empty before the first); while the service is not running the console first
// reads a warning to check the status.
LocationInfo LocationService_get_lastData(MonoObject* self);
// Metres: the desired accuracy and the distance filter; then starts updates unless running.
void LocationService_Start(MonoObject* self, float desiredAccuracyInMeters, float updateDistanceInMeters);
void LocationService_Stop(MonoObject* self);
