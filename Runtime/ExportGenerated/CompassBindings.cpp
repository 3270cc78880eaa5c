#include "Runtime/ExportGenerated/CompassBindings.h"

#include "Runtime/Input/DeviceInput.h"

float Compass_get_magneticHeading(MonoObject* self) { return GetDeviceInput().GetCompassData().magneticHeading; }
float Compass_get_trueHeading(MonoObject* self) { return GetDeviceInput().GetCompassData().trueHeading; }
Vector3f Compass_get_rawVector(MonoObject* self) { return GetDeviceInput().GetCompassData().raw; }
double Compass_get_timestamp(MonoObject* self) { return GetDeviceInput().GetCompassData().timestamp; }
ManagedBoolean Compass_get_enabled(MonoObject* self) { return GetDeviceInput().GetCompassEnabled(); }
void Compass_set_enabled(MonoObject* self, ManagedBoolean enabled) { GetDeviceInput().SetCompassEnabled(enabled != 0); }
