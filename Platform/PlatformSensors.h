#pragma once

// Stand-ins for the device's motion sensors and location service (the device orientation is the
// platform application's). There is
// no sensor hardware here: the sensor source (PlatformSensorSource) says which sensors exist and
// what they read, and is driven by the input feed's script or by tests. Without that, no sensor is
// available and nothing reports, which the shell turns into its "no data" values.
//
// Threads: accelerometer samples run their handler on the thread that posts them (that thread
// plays the motion queue); everything else is main thread only.

struct PlatformVector3
{
    double x = 0.0, y = 0.0, z = 0.0;
};

struct PlatformQuaternion
{
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;
};

struct PlatformAccelerometerData
{
    PlatformVector3 acceleration;  // in g
    double timestamp = 0.0;        // seconds of the monotonic clock
};

struct PlatformGyroData
{
    PlatformVector3 rotationRate;  // radians per second
};

struct PlatformDeviceMotion
{
    bool hasAttitude = true;
    PlatformQuaternion attitude;
    PlatformVector3 rotationRate;
    PlatformVector3 userAcceleration;
    PlatformVector3 gravity;
};

// A queue for sensor handlers. Here a handler runs at once on the thread that delivers the sample.
class PlatformOperationQueue
{
};

// Run for each accelerometer sample; sample may be null.
typedef void (*PlatformAccelerometerHandler)(const PlatformAccelerometerData* sample);

class PlatformMotionManager
{
public:
    PlatformMotionManager();
    ~PlatformMotionManager();
    PlatformMotionManager(const PlatformMotionManager&) = delete;
    PlatformMotionManager& operator=(const PlatformMotionManager&) = delete;

    bool IsAccelerometerAvailable() const;
    bool IsGyroAvailable() const;
    bool IsDeviceMotionAvailable() const;

    void StartAccelerometerUpdates(PlatformOperationQueue* queue, PlatformAccelerometerHandler handler);
    void StopAccelerometerUpdates();
    bool IsAccelerometerActive() const;
    void SetAccelerometerUpdateInterval(double seconds) { m_AccelerometerInterval = seconds; }
    double GetAccelerometerUpdateInterval() const { return m_AccelerometerInterval; }

    void StartGyroUpdates();
    void StopGyroUpdates();
    bool IsGyroActive() const { return m_GyroActive; }
    void SetGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    double GetGyroUpdateInterval() const { return m_GyroInterval; }

    void StartDeviceMotionUpdates();
    void StopDeviceMotionUpdates();
    bool IsDeviceMotionActive() const { return m_DeviceMotionActive; }
    void SetDeviceMotionUpdateInterval(double seconds) { m_DeviceMotionInterval = seconds; }
    double GetDeviceMotionUpdateInterval() const { return m_DeviceMotionInterval; }

    // The latest readings; false (nothing written) while the updates are off or nothing was read yet.
    bool GetGyroData(PlatformGyroData& data) const;
    bool GetDeviceMotion(PlatformDeviceMotion& motion) const;

private:
    friend class PlatformSensorSource;
    PlatformAccelerometerHandler m_AccelerometerHandler = nullptr;  // under the source's lock
    double m_AccelerometerInterval = 0.0;
    double m_GyroInterval = 0.0;
    double m_DeviceMotionInterval = 0.0;
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
};

struct PlatformLocation
{
    double timestamp = 0.0;  // seconds since 1970
    double latitude = 0.0, longitude = 0.0, altitude = 0.0;
    double horizontalAccuracy = 0.0, verticalAccuracy = 0.0;
};

struct PlatformHeading
{
    double magneticHeading = 0.0, trueHeading = 0.0;  // degrees
    double x = 0.0, y = 0.0, z = 0.0;                 // raw field, microtesla
    double timestamp = 0.0;                           // seconds since 1970
};

class PlatformLocationManager;

class PlatformLocationDelegate
{
public:
    virtual ~PlatformLocationDelegate() = default;
    virtual void DidUpdateToLocation(PlatformLocationManager& manager, const PlatformLocation& location) = 0;
    virtual void DidUpdateHeading(PlatformLocationManager& manager, const PlatformHeading& heading) = 0;
    virtual void DidFailWithError(PlatformLocationManager& manager, int errorCode) = 0;
    virtual bool ShouldDisplayHeadingCalibration(PlatformLocationManager& manager) = 0;
};

class PlatformLocationManager
{
public:
    PlatformLocationManager();
    ~PlatformLocationManager();
    PlatformLocationManager(const PlatformLocationManager&) = delete;
    PlatformLocationManager& operator=(const PlatformLocationManager&) = delete;

    static bool LocationServicesEnabled();
    static bool HeadingAvailable();

    void SetDelegate(PlatformLocationDelegate* delegate) { m_Delegate = delegate; }
    void SetDesiredAccuracy(double metres) { m_DesiredAccuracy = metres; }
    double GetDesiredAccuracy() const { return m_DesiredAccuracy; }
    void SetDistanceFilter(double metres) { m_DistanceFilter = metres; }
    double GetDistanceFilter() const { return m_DistanceFilter; }

    // A start (also a repeated one) owes the delegate the current fix, delivered by the next
    // PlatformSensorSource::DeliverPending.
    void StartUpdatingLocation();
    void StopUpdatingLocation();
    bool IsUpdatingLocation() const { return m_UpdatingLocation; }
    void StartUpdatingHeading();
    void StopUpdatingHeading();
    bool IsUpdatingHeading() const { return m_UpdatingHeading; }
    // How many times each start was sent (for tests and tools).
    int GetLocationStartCount() const { return m_LocationStarts; }

private:
    friend class PlatformSensorSource;
    PlatformLocationDelegate* m_Delegate = nullptr;
    double m_DesiredAccuracy = 0.0;
    double m_DistanceFilter = 0.0;
    bool m_UpdatingLocation = false;
    bool m_UpdatingHeading = false;
    bool m_OwesLocation = false;
    bool m_OwesHeading = false;
    int m_LocationStarts = 0;
};

// What the sensors read. Main thread, except PostAccelerometerSample (any thread).
class PlatformSensorSource
{
public:
    // Back to no sensors and no readings (managers stay as they are).
    static void Reset();

    static void SetAccelerometerAvailable(bool available);
    static void SetGyroAvailable(bool available);
    static void SetDeviceMotionAvailable(bool available);
    // Runs the handler of every manager with running accelerometer updates, on this thread.
    static void PostAccelerometerSample(double x, double y, double z, double timestamp);
    // Readings returned while the gyroscope / device-motion updates run; null: none.
    static void SetGyroReading(const PlatformGyroData* data);
    static void SetDeviceMotionReading(const PlatformDeviceMotion* motion);

    static void SetLocationServicesEnabled(bool enabled);
    static void SetHeadingAvailable(bool available);
    // Becomes the current fix and goes at once to every manager updating its location.
    static void PostLocation(const PlatformLocation& location);
    static void PostHeading(const PlatformHeading& heading);
    // Reports the error to every manager updating its location or heading.
    static void PostLocationError(int errorCode);
    // Gives the current fix and heading to the managers that started since they were posted.
    static void DeliverPending();
};
