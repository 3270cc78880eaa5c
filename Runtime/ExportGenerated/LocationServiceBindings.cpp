/*
 * Passes location calls from scripts to the shared device input object and registers them as
 * internal calls. Results come straight from the device, and nothing is cached here.
 */
#include "Runtime/ExportGenerated/LocationServiceBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Utilities/LogAssert.h"

ManagedBoolean LocationService_get_isEnabledByUser(MonoObject* self) { return GetDeviceInput().GetLocationEnabledByUser(); }
int LocationService_get_status(MonoObject* self) { return GetDeviceInput().GetLocationStatus(); }

LocationInfo LocationService_get_lastData(MonoObject* self)
{
    DeviceInput& device = GetDeviceInput();
    // The status test only decides whether the warning is printed. The read below happens either
    // way, so a script that ignores the warning still gets the stored location, not an error.
    if (device.GetLocationStatus() != kLocationServiceRunning)
        ConsolePrintf("Location service updates are not enabled. Check Handheld.locationServiceStatus before querying last location.\n");
    return device.GetLastLocation();
}

// Both lengths are floats, so swapping them would still compile; accuracy goes first, then update
// distance.
void LocationService_Start(MonoObject* self, float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    GetDeviceInput().StartLocation(desiredAccuracyInMeters, updateDistanceInMeters);
}

void LocationService_Stop(MonoObject* self) { GetDeviceInput().StopLocation(); }

namespace
{
const InternalCallEntry kLocationServiceCallEntries[] = {
    // VezerEngine.LocationService
    {"VezerEngine.LocationService::get_isEnabledByUser", VEZER_ICALL(LocationService_get_isEnabledByUser)},
    {"VezerEngine.LocationService::get_status", VEZER_ICALL(LocationService_get_status)},
    {"VezerEngine.LocationService::get_lastData", VEZER_ICALL(LocationService_get_lastData)},
    {"VezerEngine.LocationService::Start", VEZER_ICALL(LocationService_Start)},
    {"VezerEngine.LocationService::Stop", VEZER_ICALL(LocationService_Stop)},
};
} // namespace

const InternalCallTable kLocationServiceInternalCalls = kLocationServiceCallEntries;
