/*
 * Forwards each device-input call to a free function and hands back its answer unchanged. The
 * class declares no fields, so a setting made through one method, such as multi-touch or a gyro's
 * update interval, is held behind those functions and not in the object. Starting the location
 * service is the one request that takes several calls, in a fixed order. Callers share a single
 * instance, reached through the accessor at the end.
 */
#include "Classes/DeviceInputIPhone.h"

#include "Classes/iPhoneInput.h"
#include "Classes/iPhoneSensors.h"

// The leading :: is needed wherever the free function has the method's own name: without it the
// call would find the member again and recurse without end.
unsigned DeviceInputIPhone::GetTouchCount() { return ::GetTouchCount(); }
bool DeviceInputIPhone::GetTouch(unsigned index, Touch& out) { return InputGetTouch(index, out); }
bool DeviceInputIPhone::GetMultiTouchEnabled() { return InputGetMultiTouchEnabled(); }
void DeviceInputIPhone::SetMultiTouchEnabled(bool enabled) { InputSetMultiTouchEnabled(enabled); }

Vector3f DeviceInputIPhone::GetAcceleration() { return InputGetAcceleration(); }
int DeviceInputIPhone::GetAccelerationEventCount() { return ::GetAccelerationEventCount(); }
bool DeviceInputIPhone::GetAccelerationEvent(int index, AccelerationEvent& out) { return InputGetAccelerationEvent(index, out); }
int DeviceInputIPhone::GetDeviceOrientation() { return InputGetDeviceOrientation(); }
bool DeviceInputIPhone::GetCompensateSensors() { return ::GetCompensateSensors(); }
void DeviceInputIPhone::SetCompensateSensors(bool compensate) { ::SetCompensateSensors(compensate); }

bool DeviceInputIPhone::IsGyroAvailable() { return SystemInfoGetSupportsGyroscope(); }
int DeviceInputIPhone::GetMainGyroIndex() { return InputMainGyroIndex(); }
Vector3f DeviceInputIPhone::GetGyroRotationRate(int index) { return GyroscopeRotationRate(index); }
Vector3f DeviceInputIPhone::GetGyroRotationRateUnbiased(int index) { return GyroscopeRotationRateUnbiased(index); }
Vector3f DeviceInputIPhone::GetGyroGravity(int index) { return GyroscopeGravity(index); }
Vector3f DeviceInputIPhone::GetGyroUserAcceleration(int index) { return GyroscopeUserAcceleration(index); }
Quaternionf DeviceInputIPhone::GetGyroAttitude(int index) { return GyroscopeAttitude(index); }
bool DeviceInputIPhone::GetGyroEnabled(int index) { return GyroscopeGetEnabled(index); }
void DeviceInputIPhone::SetGyroEnabled(int index, bool enabled) { GyroscopeSetEnabled(index, enabled); }
float DeviceInputIPhone::GetGyroUpdateInterval(int index) { return GyroscopeGetUpdateInterval(index); }
void DeviceInputIPhone::SetGyroUpdateInterval(int index, float seconds) { GyroscopeSetUpdateInterval(index, seconds); }

CompassInfo DeviceInputIPhone::GetCompassData() { return ::GetCompassData(); }
bool DeviceInputIPhone::GetCompassEnabled() { return CompassGetEnabled(); }
void DeviceInputIPhone::SetCompassEnabled(bool enabled) { CompassSetEnabled(enabled); }

bool DeviceInputIPhone::GetLocationEnabledByUser() { return LocationServiceGetIsEnabledByUser(); }
int DeviceInputIPhone::GetLocationStatus() { return GetLocationServiceStatus(); }
LocationInfo DeviceInputIPhone::GetLastLocation() { return LocationServiceGetLastData(); }

// Accuracy and filter are set before the start, so the service does not begin with the values of
// an earlier request.
void DeviceInputIPhone::StartLocation(float desiredAccuracy, float distanceFilter)
{
    LocationServiceSetDesiredAccuracy(desiredAccuracy);
    LocationServiceSetDistanceFilter(distanceFilter);
    LocationServiceStart();
}

void DeviceInputIPhone::StopLocation() { LocationServiceStop(); }

// The instance is made on the first call and lives until the program exits; callers get a
// reference and must not delete it.
DeviceInputIPhone& GetDeviceInputIPhone()
{
    static DeviceInputIPhone input;
    return input;
}
