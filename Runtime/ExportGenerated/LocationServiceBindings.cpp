#include "Runtime/ExportGenerated/LocationServiceBindings.h"

#include "Runtime/Utilities/LogAssert.h"

ManagedBoolean LocationService_get_isEnabledByUser() { return GetDeviceInput().GetLocationEnabledByUser(); }
int LocationService_get_status() { return GetDeviceInput().GetLocationStatus(); }

LocationInfo LocationService_get_lastData()
{
    DeviceInput& device = GetDeviceInput();
    if (device.GetLocationStatus() != kLocationServiceRunning)
        ConsolePrintf("Location service updates are not enabled. Check Handheld.locationServiceStatus before querying last location.\n");
    return device.GetLastLocation();
}

void LocationService_Start(float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    GetDeviceInput().StartLocation(desiredAccuracyInMeters, updateDistanceInMeters);
}

void LocationService_Stop() { GetDeviceInput().StopLocation(); }
