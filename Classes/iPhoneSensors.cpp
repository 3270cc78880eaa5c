/*
 * Collects the device's motion, acceleration, location and compass data and turns it to the
 * shell's current orientation before the engine reads it. Gyroscope and device motion are polled
 * once per frame by UpdateMotionSensors, and the getters return that stored result. Accelerometer
 * samples are instead pushed from the motion queue's thread into a mutex-guarded list that belongs
 * to one input frame. Location and heading arrive through a delegate that stores the latest values
 * and moves the service status to running or failed. StartMotionUpdates has to run before motion
 * data can appear; the location manager is created at its first use.
 */
#include "Classes/iPhoneSensors.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "Classes/UI/OrientationSupport.h"
#include "Classes/iPhoneInput.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformSensors.h"
#include "Classes/iPhonePlayer.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/dynamic_array.h"

namespace
{
// The platform's "within a kilometre" accuracy, in metres.
constexpr float kLocationAccuracyKilometer = 1000.0f;
// One sixtieth of a second; together with the maximum of one second it bounds what
// GyroscopeSetUpdateInterval accepts.
constexpr float kMinGyroUpdateInterval = 0.016666668f;
constexpr float kMaxGyroUpdateInterval = 1.0f;


// Declared ahead because LocationState holds a pointer to it, while the methods of the class in
// turn write to gLocation.
class LocationServiceDelegate;

// Apart from compensateSensors, the fields have no lock or atomic access, so code on the motion
// queue's thread must not touch them.
struct MotionState
{
    // Owned here together with the queue: StartMotionUpdates creates both and StopMotionUpdates
    // deletes both. Null means that motion updates are not set up.
    PlatformMotionManager* motionManager = nullptr;
    PlatformOperationQueue* motionQueue = nullptr;
    float gyroUpdateInterval = 0.0f;
    // Despite its name it is looked at in every StartGyroAndDeviceMotion call; while it is false,
    // neither gyroscope nor device motion is started.
    bool gyroEnabledAtStart = false;
    // Read by the accelerometer handler on the motion queue's thread.
    std::atomic<bool> compensateSensors{true};

    // These five hold the result of the last UpdateMotionSensors, already compensated, so all
    // reads within a frame agree.
    Vector3f rotationRate = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f rotationRateUnbiased = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f gravity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f userAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf attitude = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
};
MotionState gMotion;

// The acceleration queue: the samples of one input frame. Written on the motion queue's thread.
struct AccelerationQueue
{
    // Guards every other field of the queue, since samples are added on one thread and read on
    // another.
    Mutex mutex;
    dynamic_array<AccelerationEvent> events;
    Vector3f lastAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    // A value of 0 or less means there is no earlier sample to measure a delta time from.
    double lastTimestamp = -1.0;
    // The input frame the stored events belong to; a sample from a different frame empties the
    // list first.
    uint32_t frame = 0;
};
AccelerationQueue& Accelerations()
{
    static AccelerationQueue* queue = new AccelerationQueue;  // samples may arrive during exit
    return *queue;
}

// The default values are also the reset state, which ReleaseLocationService assigns as a whole.
struct LocationState
{
    LocationServiceDelegate* delegate = nullptr;
    PlatformLocationManager* manager = nullptr;
    // Goes from stopped to initializing on a start request and to running with the first location;
    // an error makes it failed. headingStatus follows the same course for the compass.
    int locationStatus = kLocationServiceStopped;
    int headingStatus = kLocationServiceStopped;
    float desiredAccuracy = kLocationAccuracyKilometer;
    float distanceFilter = 500.0f;
    LocationInfo location = {};
    CompassInfo compass = {};
};
LocationState gLocation;

// Attitude compensation for orientations 2, 3 and 4 (index 0 is orientation 1, unused).
const Quaternionf kOrientationQuaternions[4] = {
    Quaternionf(0.0f, 0.0f, 0.0f, 1.0f),
    Quaternionf(0.0f, 0.0f, 1.0f, 0.0f),
    Quaternionf(0.0f, 0.0f, 0.70710677f, -0.70710677f),
    Quaternionf(0.0f, 0.0f, -0.70710677f, -0.70710677f),
};

// Turns the x and y of a device vector to the shell orientation in steps of 90 degrees. For
// orientation 3, (1, 0) becomes (0, 1); for 4 it becomes (0, -1); for 2 it becomes (-1, 0). Any
// other orientation leaves the vector alone, and z never takes part because the turn is about that
// axis.
void CompensatePlanar(float& x, float& y)
{
    if (!gMotion.compensateSensors)
        return;
    // Both inputs are copied first: the parameters are references, and writing x would otherwise
    // spoil the value that y is computed from.
    const float inX = x, inY = y;
    switch (GetShellOrientation())
    {
        case 2: x = -inX; y = -inY; break;
        case 3: x = -inY; y = inX; break;
        case 4: x = inY; y = -inX; break;
        default: break;
    }
}

Vector3f CompensatedVector(const PlatformVector3& value)
{
    Vector3f result(float(value.x), float(value.y), float(value.z));
    CompensatePlanar(result.x, result.y);
    return result;
}

// Shifts a compass angle in degrees by the shell orientation. A heading of 30 becomes 210 for
// orientation 2, 120 for 3 and 300 for 4.
float CompensateHeading(float heading)
{
    if (!gMotion.compensateSensors)
        return heading;
    float offset = 0.0f;
    switch (GetShellOrientation())
    {
        case 2: offset = -180.0f; break;
        case 3: offset = -270.0f; break;
        case 4: offset = -90.0f; break;
        default: break;
    }
    // fmod keeps the sign of its first argument, so 360 is added beforehand: 30 - 270 alone would
    // give -240, while 30 + 360 - 270 gives 120.
    return std::fmod(heading + 360.0f + offset, 360.0f);
}

Quaternionf CompensateAttitude(const Quaternionf& p)
{
    const int orientation = GetShellOrientation();
    // The range test also protects the table lookup below, which has four entries and is indexed
    // with the orientation minus one.
    if (!gMotion.compensateSensors || orientation < 2 || orientation > 4)
        return p;
    const Quaternionf& r = kOrientationQuaternions[orientation - 1];
    // The quaternion product p * r, with the device attitude on the left; swapping the factors
    // would give a different rotation. With p as the identity and orientation 2, the result is (0,
    // 0, 1, 0), a half turn about z.
    return Quaternionf(p.w * r.x + p.x * r.w + p.y * r.z - p.z * r.y,
                       p.w * r.y - p.x * r.z + p.y * r.w + p.z * r.x,
                       p.w * r.z + p.x * r.y - p.y * r.x + p.z * r.w,
                       p.w * r.w - p.x * r.x - p.y * r.y - p.z * r.z);
}

// Runs on the motion queue's thread. A null sample is not skipped but queued as zero acceleration
// at time 0, after which the next sample gets a delta time of 0.
void AccelerometerHandler(const PlatformAccelerometerData* sample)
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    double timestamp = 0.0;
    if (sample != nullptr)
    {
        x = float(sample->acceleration.x);
        y = float(sample->acceleration.y);
        z = float(sample->acceleration.z);
        timestamp = sample->timestamp;
    }
    CompensatePlanar(x, y);
    AddAccelerationEvent(Vector3f(x, y, z), timestamp);
}

class LocationServiceDelegate : public PlatformLocationDelegate
{
public:
    // The first location is what turns the status from initializing to running; every later one
    // overwrites the stored data.
    void DidUpdateToLocation(PlatformLocationManager&, const PlatformLocation& location) override
    {
        gLocation.locationStatus = kLocationServiceRunning;
        LocationInfo& info = gLocation.location;
        info.timestamp = location.timestamp;
        info.latitude = float(location.latitude);
        info.longitude = float(location.longitude);
        info.altitude = float(location.altitude);
        info.horizontalAccuracy = float(location.horizontalAccuracy);
        info.verticalAccuracy = float(location.verticalAccuracy);
    }

    void DidUpdateHeading(PlatformLocationManager&, const PlatformHeading& heading) override
    {
        gLocation.headingStatus = kLocationServiceRunning;
        CompassInfo& info = gLocation.compass;
        // The raw field vector is turned in the x-y plane like the motion vectors, whereas the two
        // headings are angles and need the matching offset instead.
        float x = float(heading.x), y = float(heading.y);
        CompensatePlanar(x, y);
        info.raw = Vector3f(x, y, float(heading.z));
        info.magneticHeading = CompensateHeading(float(heading.magneticHeading));
        info.trueHeading = CompensateHeading(float(heading.trueHeading));
        info.timestamp = heading.timestamp;
    }

    // One error marks both services as failed, whichever was in use. Both can be started again
    // afterwards, because the start functions refuse only while the status is running.
    void DidFailWithError(PlatformLocationManager&, int) override
    {
        gLocation.locationStatus = kLocationServiceFailed;
        gLocation.headingStatus = kLocationServiceFailed;
    }

    // Declines the system's calibration display.
    bool ShouldDisplayHeadingCalibration(PlatformLocationManager&) override { return false; }
};

// Creates the manager and its delegate on the first call, so neither exists until location or
// compass is really used.
PlatformLocationManager& LocationManager()
{
    if (gLocation.manager == nullptr)
    {
        gLocation.delegate = new LocationServiceDelegate;
        gLocation.manager = new PlatformLocationManager;
        gLocation.manager->SetDelegate(gLocation.delegate);
    }
    return *gLocation.manager;
}
}

// Motion -----------------------------------------------------------------------------------------

void StartMotionUpdates()
{
    // Can be called repeatedly. An existing manager only has its gyroscope and device motion
    // started again; the accelerometer is set up once, together with the manager.
    if (gMotion.motionQueue == nullptr)
        gMotion.motionQueue = new PlatformOperationQueue;
    if (gMotion.motionManager != nullptr)
    {
        StartGyroAndDeviceMotion();
        return;
    }
    gMotion.motionManager = new PlatformMotionManager;
    StartGyroAndDeviceMotion();
    if (gMotion.motionManager->IsAccelerometerAvailable())
    {
        const int frequency = GetAccelerometerFrequency();
        // A frequency below 1 leaves the accelerometer off and keeps the division below away from
        // zero. A frequency of 60 gives an interval of 1/60 second.
        if (frequency >= 1)
        {
            gMotion.motionManager->StartAccelerometerUpdates(gMotion.motionQueue, AccelerometerHandler);
            gMotion.motionManager->SetAccelerometerUpdateInterval(1.0 / frequency);
        }
    }
}

void StartGyroAndDeviceMotion()
{
    PlatformMotionManager* manager = gMotion.motionManager;
    if (manager == nullptr)
        return;
    if (manager->IsGyroAvailable() && gMotion.gyroEnabledAtStart)
    {
        manager->StartGyroUpdates();
        manager->SetGyroUpdateInterval(gMotion.gyroUpdateInterval);
    }
    if (manager->IsDeviceMotionAvailable() && gMotion.gyroEnabledAtStart)
    {
        manager->StartDeviceMotionUpdates();
        manager->SetDeviceMotionUpdateInterval(gMotion.gyroUpdateInterval);
    }
}

// Leaves the manager and the accelerometer running, so acceleration events go on after the
// gyroscope is switched off.
void StopGyroUpdates()
{
    if (PlatformMotionManager* manager = gMotion.motionManager)
    {
        manager->StopGyroUpdates();
        manager->StopDeviceMotionUpdates();
    }
}

void StopMotionUpdates()
{
    if (PlatformMotionManager* manager = gMotion.motionManager)
    {
        manager->StopGyroUpdates();
        manager->StopDeviceMotionUpdates();
        manager->StopAccelerometerUpdates();
        delete manager;
        gMotion.motionManager = nullptr;
        delete gMotion.motionQueue;
        gMotion.motionQueue = nullptr;
        // The next manager's first sample is again a first sample (delta time 0).
        AccelerationQueue& queue = Accelerations();
        // Only the timestamp is reset; events already queued stay until a sample of a new input
        // frame or an explicit clear removes them.
        Mutex::AutoLock lock(queue.mutex);
        queue.lastTimestamp = -1.0;
    }
}

void UpdateMotionSensors()
{
    PlatformVector3 rotationRate;
    PlatformVector3 rotationRateUnbiased;
    PlatformVector3 userAcceleration;
    PlatformVector3 gravity;
    // Without an attitude the identity stands for "no data" (a zero quaternion is no rotation).
    Quaternionf attitude(0.0f, 0.0f, 0.0f, 1.0f);

    // Polls the latest values without waiting. The gyroscope gives the plain rotation rate, device
    // motion gives the unbiased rate, gravity, user acceleration and attitude, and either can be
    // missing without affecting the other.
    if (PlatformMotionManager* manager = gMotion.motionManager)
    {
        PlatformGyroData gyro;
        if (manager->GetGyroData(gyro))
            rotationRate = gyro.rotationRate;
        PlatformDeviceMotion motion;
        if (manager->GetDeviceMotion(motion))
        {
            if (motion.hasAttitude)
                attitude = Quaternionf(float(motion.attitude.x), float(motion.attitude.y), float(motion.attitude.z),
                                       float(motion.attitude.w));
            rotationRateUnbiased = motion.rotationRate;
            userAcceleration = motion.userAcceleration;
            gravity = motion.gravity;
        }
    }

    // Stored even when nothing could be read, so values from before a stop do not linger.
    gMotion.rotationRate = CompensatedVector(rotationRate);
    gMotion.rotationRateUnbiased = CompensatedVector(rotationRateUnbiased);
    gMotion.userAcceleration = CompensatedVector(userAcceleration);
    gMotion.gravity = CompensatedVector(gravity);
    gMotion.attitude = CompensateAttitude(attitude);
}

void SetGyroscopeEnabledAtStart(bool enabled) { gMotion.gyroEnabledAtStart = enabled; }

Vector3f GyroscopeRotationRate(int) { return gMotion.rotationRate; }
Vector3f GyroscopeRotationRateUnbiased(int) { return gMotion.rotationRateUnbiased; }
Vector3f GyroscopeGravity(int) { return gMotion.gravity; }
Vector3f GyroscopeUserAcceleration(int) { return gMotion.userAcceleration; }
Quaternionf GyroscopeAttitude(int) { return gMotion.attitude; }
int InputMainGyroIndex() { return 0; }

void GyroscopeSetEnabled(int, bool enabled)
{
    if (enabled)
        StartMotionUpdates();
    else
        StopGyroUpdates();
}

bool GyroscopeGetEnabled(int)
{
    const PlatformMotionManager* manager = gMotion.motionManager;
    return manager != nullptr && manager->IsGyroAvailable() && manager->IsGyroActive();
}

// False until StartMotionUpdates has made the manager, whatever the hardware offers.
bool SystemInfoGetSupportsGyroscope()
{
    return gMotion.motionManager != nullptr && gMotion.motionManager->IsGyroAvailable();
}

void GyroscopeSetUpdateInterval(int, float seconds)
{
    // For example, 0.001 becomes 1/60 second and 5 becomes 1 second. The same interval goes to the
    // gyroscope and to device motion, so both deliver at one rate.
    seconds = std::clamp(seconds, kMinGyroUpdateInterval, kMaxGyroUpdateInterval);
    if (PlatformMotionManager* manager = gMotion.motionManager)
    {
        gMotion.gyroUpdateInterval = seconds;
        manager->SetGyroUpdateInterval(seconds);
        manager->SetDeviceMotionUpdateInterval(seconds);
    }
}

float GyroscopeGetUpdateInterval(int) { return gMotion.gyroUpdateInterval; }

// Accelerometer and orientation ----------------------------------------------------------------

void AddAccelerationEvent(const Vector3f& acceleration, double timestamp)
{
    AccelerationQueue& queue = Accelerations();
    Mutex::AutoLock lock(queue.mutex);
    const uint32_t frame = GetInputFrame();
    // The list is emptied by the first sample of a new input frame, not by the frame change
    // itself, so readers see the older samples until then. ClearAccelerationEvents locks the mutex
    // already held here, which works only while Mutex lets its owner lock it again.
    if (frame != queue.frame)
        ClearAccelerationEvents();
    AccelerationEvent event;
    event.acceleration = acceleration;
    // Samples at 10.00 and 10.02 seconds get delta times of 0 and 0.02. The previous timestamp
    // survives the clearing above, so the first event of a frame is measured from the last one of
    // an earlier frame.
    event.deltaTime = queue.lastTimestamp > 0.0 ? float(timestamp - queue.lastTimestamp) : 0.0f;
    queue.events.push_back(event);
    // Has to follow the clearing above, which sets the last acceleration to zero.
    queue.lastAcceleration = acceleration;
    queue.lastTimestamp = timestamp;
    queue.frame = frame;
}

void ClearAccelerationEvents()
{
    AccelerationQueue& queue = Accelerations();
    Mutex::AutoLock lock(queue.mutex);
    queue.events.resize_uninitialized(0);
    queue.lastAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
}

int GetAccelerationEventCount()
{
    AccelerationQueue& queue = Accelerations();
    Mutex::AutoLock lock(queue.mutex);
    return int(queue.events.size());
}

bool InputGetAccelerationEvent(int index, AccelerationEvent& out)
{
    AccelerationQueue& queue = Accelerations();
    Mutex::AutoLock lock(queue.mutex);
    // A new sample may have emptied the list since the caller asked for the count, so an index
    // that was valid a moment ago can fail here; out is then left unchanged.
    if (index < 0 || size_t(index) >= queue.events.size())
        return false;
    out = queue.events[size_t(index)];
    return true;
}

Vector3f InputGetAcceleration()
{
    AccelerationQueue& queue = Accelerations();
    Mutex::AutoLock lock(queue.mutex);
    return queue.lastAcceleration;
}

int InputGetDeviceOrientation()
{
    PlatformApplication& application = PlatformApplication::Shared();
    // Notifications are switched on by the first read, so an application that never asks does not
    // start them here. StopDeviceOrientationNotifications is the counterpart.
    if (!application.IsGeneratingDeviceOrientationNotifications())
        application.BeginGeneratingDeviceOrientationNotifications();
    return application.GetDeviceOrientation();
}

void StopDeviceOrientationNotifications()
{
    PlatformApplication& application = PlatformApplication::Shared();
    if (application.IsGeneratingDeviceOrientationNotifications())
        application.EndGeneratingDeviceOrientationNotifications();
}

bool GetCompensateSensors() { return gMotion.compensateSensors; }
void SetCompensateSensors(bool compensate) { gMotion.compensateSensors.store(compensate); }

// Location and compass ---------------------------------------------------------------------------

bool LocationServiceGetIsEnabledByUser() { return PlatformLocationManager::LocationServicesEnabled(); }
// Only stored here; this and the distance filter reach the manager at the next
// LocationServiceStart that is not refused.
void LocationServiceSetDesiredAccuracy(float metres) { gLocation.desiredAccuracy = metres; }
void LocationServiceSetDistanceFilter(float metres) { gLocation.distanceFilter = metres; }

void LocationServiceStart()
{
    if (gLocation.locationStatus == kLocationServiceRunning)
        return;
    PlatformLocationManager& manager = LocationManager();
    // Accuracy and filter are set before the updates start, so the first location already follows
    // them.
    manager.SetDesiredAccuracy(double(gLocation.desiredAccuracy));
    manager.SetDistanceFilter(double(gLocation.distanceFilter));
    manager.StartUpdatingLocation();
    gLocation.locationStatus = kLocationServiceInitializing;
}

void LocationServiceStop()
{
    if (gLocation.locationStatus != kLocationServiceRunning)
        return;
    LocationManager().StopUpdatingLocation();
    gLocation.locationStatus = kLocationServiceStopped;
}

int GetLocationServiceStatus() { return gLocation.locationStatus; }
LocationInfo LocationServiceGetLastData() { return gLocation.location; }

void CompassSetEnabled(bool enabled)
{
    if (enabled)
    {
        // Without heading hardware the request is dropped and the status stays as it was, so
        // CompassGetEnabled goes on answering false.
        if (gLocation.headingStatus != kLocationServiceRunning && PlatformLocationManager::HeadingAvailable())
        {
            LocationManager().StartUpdatingHeading();
            gLocation.headingStatus = kLocationServiceInitializing;
        }
    }
    else if (gLocation.headingStatus == kLocationServiceRunning)
    {
        LocationManager().StopUpdatingHeading();
        gLocation.headingStatus = kLocationServiceStopped;
    }
}

// Still false while the compass is initializing; it turns true with the first heading, not with
// the request.
bool CompassGetEnabled() { return gLocation.headingStatus == kLocationServiceRunning; }
CompassInfo GetCompassData() { return gLocation.compass; }

void ReleaseLocationService()
{
    if (gLocation.manager != nullptr)
    {
        gLocation.manager->StopUpdatingLocation();
        gLocation.manager->StopUpdatingHeading();
        // The manager goes before the delegate it was given, so it does not outlive the object it
        // calls.
        delete gLocation.manager;
        delete gLocation.delegate;
    }
    // Also returns the accuracy to 1000 metres and the distance filter to 500, and nulls both
    // pointers, so a later LocationManager call builds a new pair.
    gLocation = LocationState();
}

