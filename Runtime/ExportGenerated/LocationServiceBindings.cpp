#include "Runtime/ExportGenerated/LocationServiceBindings.h"

#include "Runtime/Utilities/LogAssert.h"

ManagedBoolean LocationService_get_isEnabledByUser(MonoObject* self) { return GetDeviceInput().GetLocationEnabledByUser(); }
int LocationService_get_status(MonoObject* self) { return GetDeviceInput().GetLocationStatus(); }

LocationInfo LocationService_get_lastData(MonoObject* self)
{
    DeviceInput& device = GetDeviceInput();
    if (device.GetLocationStatus() != kLocationServiceRunning)
        ConsolePrintf("Location service updates are not enabled. Check Handheld.locationServiceStatus before querying last location.\n");
    return device.GetLastLocation();
}

void LocationService_Start(MonoObject* self, float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    GetDeviceInput().StartLocation(desiredAccuracyInMeters, updateDistanceInMeters);
}

void LocationService_Stop(MonoObject* self) { GetDeviceInput().StopLocation(); }
