#include "Runtime/ExportGenerated/CompassBindings.h"

#include "Runtime/Input/DeviceInput.h"

float Compass_get_magneticHeading() { return GetDeviceInput().GetCompassData().magneticHeading; }
float Compass_get_trueHeading() { return GetDeviceInput().GetCompassData().trueHeading; }
Vector3f Compass_get_rawVector() { return GetDeviceInput().GetCompassData().raw; }
double Compass_get_timestamp() { return GetDeviceInput().GetCompassData().timestamp; }
ManagedBoolean Compass_get_enabled() { return GetDeviceInput().GetCompassEnabled(); }
void Compass_set_enabled(ManagedBoolean enabled) { GetDeviceInput().SetCompassEnabled(enabled != 0); }
