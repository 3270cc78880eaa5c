#pragma once

// What the scripts' input classes read of the device beyond the input manager: the shell's touch
// table, the accelerometer, the gyroscope and device motion, the device orientation, the compass
// and the location service, with the records scripts receive. The shell implements it
// (Classes/DeviceInputIPhone) and installs it at start-up; without a shell (tools, engine tests)
// the neutral one answers: no touches, no samples, idle sensors, a stopped location service.
// Main thread only.

#include <cstdint>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

enum TouchPhase
{
    kTouchPhaseBegan = 0,
    kTouchPhaseMoved = 1,
    kTouchPhaseStationary = 2,
    kTouchPhaseEnded = 3,
    kTouchPhaseCanceled = 4,
};

// The script-visible touch value, 32 bytes.
struct Touch
{
    int32_t fingerId;
    Vector2f position;       // screen pixels, origin bottom-left
    Vector2f deltaPosition;  // pixels moved over the input frame
    float deltaTime;         // seconds, never negative
    int32_t tapCount;
    int32_t phase;           // TouchPhase
};
static_assert(sizeof(Touch) == 32);

// The script-visible acceleration event, 16 bytes.
struct AccelerationEvent
{
    Vector3f acceleration;  // in g, as the device reports it (compensated while the flag is on)
    float deltaTime;        // seconds since the previous sample; 0 for the first one
};
static_assert(sizeof(AccelerationEvent) == 16);

// The location record scripts receive: a double and five floats (28 bytes of fields; the host's
// alignment of the double pads the record to 32).
struct LocationInfo
{
    double timestamp;  // seconds since 1970
    float latitude;    // degrees
    float longitude;   // degrees
    float altitude;    // metres
    float horizontalAccuracy;  // metres
    float verticalAccuracy;    // metres
};
static_assert(sizeof(LocationInfo) == 32);

// The compass record: headings in degrees, the raw field vector (microtesla) and the time of the
// reading.
struct CompassInfo
{
    float magneticHeading;
    float trueHeading;
    Vector3f raw;
    double timestamp;  // seconds since 1970
};

// Location and heading service states.
enum LocationServiceStatus
{
    kLocationServiceStopped = 0,
    kLocationServiceInitializing = 1,
    kLocationServiceRunning = 2,
    kLocationServiceFailed = 3,
};

class DeviceInput
{
public:
    virtual ~DeviceInput() = default;

    // Touches of the last closed input frame, in slot order. GetTouch: false (out untouched) when
    // the index-th visible touch is gone.
    virtual unsigned GetTouchCount() { return 0; }
    virtual bool GetTouch(unsigned index, Touch& out) { return false; }
    // The main view's multiple-touch property; false without a view.
    virtual bool GetMultiTouchEnabled() { return false; }
    virtual void SetMultiTouchEnabled(bool enabled) {}

    // The accelerometer: the latest sample and this input frame's queue. GetAccelerationEvent:
    // false (out untouched) when the queue holds no sample at the index at the time of the copy.
    virtual Vector3f GetAcceleration() { return Vector3f(0.0f, 0.0f, 0.0f); }
    virtual int GetAccelerationEventCount() { return 0; }
    virtual bool GetAccelerationEvent(int index, AccelerationEvent& out) { return false; }
    // The device's orientation (0 unknown .. 6 face down); starts the orientation reports.
    virtual int GetDeviceOrientation() { return 0; }
    // Sensor vectors are turned into the interface orientation while set (true at start).
    virtual bool GetCompensateSensors() { return true; }
    virtual void SetCompensateSensors(bool compensate) {}

    // The gyroscope and device motion; the index is ignored (there is one gyroscope, index 0).
    virtual bool IsGyroAvailable() { return false; }
    virtual int GetMainGyroIndex() { return 0; }
    virtual Vector3f GetGyroRotationRate(int index) { return Vector3f(0.0f, 0.0f, 0.0f); }            // radians per second
    virtual Vector3f GetGyroRotationRateUnbiased(int index) { return Vector3f(0.0f, 0.0f, 0.0f); }    // radians per second
    virtual Vector3f GetGyroGravity(int index) { return Vector3f(0.0f, 0.0f, 0.0f); }                 // g
    virtual Vector3f GetGyroUserAcceleration(int index) { return Vector3f(0.0f, 0.0f, 0.0f); }        // g
    virtual Quaternionf GetGyroAttitude(int index) { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }
    virtual bool GetGyroEnabled(int index) { return false; }
    virtual void SetGyroEnabled(int index, bool enabled) {}
    // Seconds; the setter clamps to [1/60, 1] and is ignored while there is no motion manager.
    virtual float GetGyroUpdateInterval(int index) { return 0.0f; }
    virtual void SetGyroUpdateInterval(int index, float seconds) {}

    // The compass.
    virtual CompassInfo GetCompassData() { return CompassInfo{0.0f, 0.0f, Vector3f(0.0f, 0.0f, 0.0f), 0.0}; }
    virtual bool GetCompassEnabled() { return false; }
    virtual void SetCompassEnabled(bool enabled) {}

    // The location service: desired accuracy and distance filter in metres; Start does nothing
    // while running, Stop only stops a running service.
    virtual bool GetLocationEnabledByUser() { return false; }
    virtual int GetLocationStatus() { return kLocationServiceStopped; }
    virtual LocationInfo GetLastLocation() { return LocationInfo{0.0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}; }
    virtual void StartLocation(float desiredAccuracy, float distanceFilter) {}
    virtual void StopLocation() {}
};

// The installed implementation, or the neutral one.
DeviceInput& GetDeviceInput();
// Installs an implementation (null: back to the neutral one); it must outlive its installation.
void InstallDeviceInput(DeviceInput* input);
// The installed implementation; null when none.
DeviceInput* GetInstalledDeviceInput();
