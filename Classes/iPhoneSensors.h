#pragma once

// The device's sensors as plain values for scripts: the accelerometer (one input frame's queue of
// acceleration events and the last acceleration), the gyroscope and device motion, the device
// orientation, the compass and the location service. While the compensate-sensors flag is on
// (the default), planar values are turned from the device's frame into the frame of the shell's
// current orientation and headings by the same angle.
//
// Threads: accelerometer samples arrive on the motion queue's thread; the acceleration queue and
// the last acceleration are guarded by one recursive mutex. Everything else is main thread only.

#include <cstdint>

#include "Runtime/Input/DeviceInput.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

// Motion -----------------------------------------------------------------------------------------

// Creates the motion queue and the motion manager when missing, starts the gyroscope and device
// motion (see StartGyroAndDeviceMotion) and, when the player's accelerometer frequency is at
// least 1 per second, the accelerometer at that rate.
void StartMotionUpdates();
// Starts gyroscope and device-motion updates when available and enabled at start.
void StartGyroAndDeviceMotion();
void StopGyroUpdates();
// Stops every update and releases the manager and the queue.
void StopMotionUpdates();
// Reads the gyroscope and the device motion into the stored values, once per frame.
void UpdateMotionSensors();

// Gates the start of gyroscope and device-motion updates; false unless set (the managed-module
// registration writes false).
void SetGyroscopeEnabledAtStart(bool enabled);

// The stored motion values; the index is ignored.
Vector3f GyroscopeRotationRate(int index);
Vector3f GyroscopeRotationRateUnbiased(int index);
Vector3f GyroscopeGravity(int index);
Vector3f GyroscopeUserAcceleration(int index);
Quaternionf GyroscopeAttitude(int index);
int InputMainGyroIndex();
void GyroscopeSetEnabled(int index, bool enabled);
bool GyroscopeGetEnabled(int index);
bool SystemInfoGetSupportsGyroscope();
// Clamped to [1/60, 1] seconds; stored and sent only once the motion manager exists.
void GyroscopeSetUpdateInterval(int index, float seconds);
float GyroscopeGetUpdateInterval(int index);

// Accelerometer and orientation ----------------------------------------------------------------

// One accelerometer sample (any thread): the queue first empties when the sample belongs to
// another input frame than the previous one.
void AddAccelerationEvent(const Vector3f& acceleration, double timestamp);
// Empties the queue and zeroes the last acceleration.
void ClearAccelerationEvents();
int GetAccelerationEventCount();
// Copies the queued sample at the index; false (out untouched) when the queue holds none there at
// the time of the copy (a new frame's first sample may have emptied it since the count was read).
bool InputGetAccelerationEvent(int index, AccelerationEvent& out);
Vector3f InputGetAcceleration();
// Starts the device's orientation reports if needed and answers the device orientation (0..6).
int InputGetDeviceOrientation();
void StopDeviceOrientationNotifications();

// The compensate-sensors flag (true at start).
bool GetCompensateSensors();
void SetCompensateSensors(bool compensate);

// Location and compass ---------------------------------------------------------------------------

bool LocationServiceGetIsEnabledByUser();
void LocationServiceSetDesiredAccuracy(float metres);
void LocationServiceSetDistanceFilter(float metres);
// Nothing while running; otherwise (re)starts the updates and the status becomes initialising.
void LocationServiceStart();
// Only a running service stops.
void LocationServiceStop();
int GetLocationServiceStatus();
LocationInfo LocationServiceGetLastData();
void CompassSetEnabled(bool enabled);
bool CompassGetEnabled();
CompassInfo GetCompassData();
// Engine shut-down: stops location and heading updates, releases the location manager and its
// delegate and returns statuses, records and settings to their start values.
void ReleaseLocationService();

