/*
 * Links a source of sensor readings to motion and location managers through one shared
 * SensorState, whose lists the managers join when constructed and leave when destroyed.
 * Accelerometer samples go straight to the handlers on the posting thread, while gyro and
 * device-motion readings are stored for managers to poll. Locations and headings are both pushed
 * to delegates and stored, so that DeliverPending can give the latest one to a manager that
 * started after it was posted. A flag for each kind in the manager records that such a delivery is
 * still owed.
 */
#include "Platform/PlatformSensors.h"

#include <algorithm>
#include <vector>

#include "Runtime/Utilities/Mutex.h"

namespace
{
struct SensorState
{
    // Guards the motion-manager list and the accelerometer handlers, which the posting thread reads.
    Mutex motionLock;
    std::vector<PlatformMotionManager*> motionManagers;
    bool accelerometerAvailable = false;
    bool gyroAvailable = false;
    bool deviceMotionAvailable = false;
    // A reading counts only while its flag is set; Reset clears the flags and leaves the old
    // values in place.
    bool hasGyroReading = false;
    PlatformGyroData gyroReading;
    bool hasDeviceMotionReading = false;
    PlatformDeviceMotion deviceMotionReading;

    // The location side is used without motionLock, so its managers and posts belong on one
    // thread.
    std::vector<PlatformLocationManager*> locationManagers;
    bool locationServicesEnabled = false;
    bool headingAvailable = false;
    bool hasLocation = false;
    PlatformLocation location;
    bool hasHeading = false;
    PlatformHeading heading;
};

SensorState& State()
{
    // Never deleted, so a manager destroyed during static destruction can still take itself off
    // the list.
    static SensorState* state = new SensorState;  // kept for the life of the process
    return *state;
}
}

// Motion ---------------------------------------------------------------------------------------

PlatformMotionManager::PlatformMotionManager()
{
    SensorState& state = State();
    Mutex::AutoLock lock(state.motionLock);
    state.motionManagers.push_back(this);
}

PlatformMotionManager::~PlatformMotionManager()
{
    SensorState& state = State();
    // A post holds this lock for its whole walk, so destruction on another thread waits for it to
    // end, and later posts no longer find this manager.
    Mutex::AutoLock lock(state.motionLock);
    auto& list = state.motionManagers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool PlatformMotionManager::IsAccelerometerAvailable() const { return State().accelerometerAvailable; }
bool PlatformMotionManager::IsGyroAvailable() const { return State().gyroAvailable; }
bool PlatformMotionManager::IsDeviceMotionAvailable() const { return State().deviceMotionAvailable; }

void PlatformMotionManager::StartAccelerometerUpdates(PlatformOperationQueue* queue, PlatformAccelerometerHandler handler)
{
    Mutex::AutoLock lock(State().motionLock);
    // A second start replaces the handler. Availability is not checked here but for each posted
    // sample, so a handler set early begins to receive once the accelerometer becomes available.
    m_AccelerometerHandler = handler;
}

void PlatformMotionManager::StopAccelerometerUpdates()
{
    Mutex::AutoLock lock(State().motionLock);
    m_AccelerometerHandler = nullptr;
}

bool PlatformMotionManager::IsAccelerometerActive() const
{
    Mutex::AutoLock lock(State().motionLock);
    // Active means that a handler is set, whether or not the accelerometer is available.
    return m_AccelerometerHandler != nullptr;
}

// Availability is read once, at the start: a manager started while there is no gyro stays inactive
// until it is started again.
void PlatformMotionManager::StartGyroUpdates() { m_GyroActive = IsGyroAvailable(); }
void PlatformMotionManager::StopGyroUpdates() { m_GyroActive = false; }
void PlatformMotionManager::StartDeviceMotionUpdates() { m_DeviceMotionActive = IsDeviceMotionAvailable(); }
void PlatformMotionManager::StopDeviceMotionUpdates() { m_DeviceMotionActive = false; }

bool PlatformMotionManager::GetGyroData(PlatformGyroData& data) const
{
    const SensorState& state = State();
    // On failure data is left untouched, so the caller must look at the result before using it.
    if (!m_GyroActive || !state.hasGyroReading)
        return false;
    data = state.gyroReading;
    return true;
}

bool PlatformMotionManager::GetDeviceMotion(PlatformDeviceMotion& motion) const
{
    const SensorState& state = State();
    if (!m_DeviceMotionActive || !state.hasDeviceMotionReading)
        return false;
    motion = state.deviceMotionReading;
    return true;
}

// Location ---------------------------------------------------------------------------------------

PlatformLocationManager::PlatformLocationManager() { State().locationManagers.push_back(this); }

PlatformLocationManager::~PlatformLocationManager()
{
    auto& list = State().locationManagers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool PlatformLocationManager::LocationServicesEnabled() { return State().locationServicesEnabled; }
bool PlatformLocationManager::HeadingAvailable() { return State().headingAvailable; }

void PlatformLocationManager::StartUpdatingLocation()
{
    m_UpdatingLocation = true;
    // Asks for one delivery of a location that may already be stored; DeliverPending makes it
    // unless a new post reaches the delegate first.
    m_OwesLocation = true;
    ++m_LocationStarts;
}

void PlatformLocationManager::StopUpdatingLocation()
{
    m_UpdatingLocation = false;
    // The debt goes too, so a start followed by a stop before DeliverPending delivers nothing.
    m_OwesLocation = false;
}

void PlatformLocationManager::StartUpdatingHeading()
{
    m_UpdatingHeading = true;
    m_OwesHeading = true;
}

void PlatformLocationManager::StopUpdatingHeading()
{
    m_UpdatingHeading = false;
    m_OwesHeading = false;
}

// Source -----------------------------------------------------------------------------------------

void PlatformSensorSource::Reset()
{
    // Only what the source reports is cleared. The managers stay registered and started, so an
    // active gyro manager reads again as soon as a new reading is set.
    SensorState& state = State();
    {
        // PostAccelerometerSample reads this flag under the same lock, possibly on another thread.
        Mutex::AutoLock lock(state.motionLock);
        state.accelerometerAvailable = false;
    }
    state.gyroAvailable = false;
    state.deviceMotionAvailable = false;
    state.hasGyroReading = false;
    state.hasDeviceMotionReading = false;
    state.locationServicesEnabled = false;
    state.headingAvailable = false;
    state.hasLocation = false;
    state.hasHeading = false;
}

void PlatformSensorSource::SetAccelerometerAvailable(bool available)
{
    Mutex::AutoLock lock(State().motionLock);
    State().accelerometerAvailable = available;
}

void PlatformSensorSource::SetGyroAvailable(bool available) { State().gyroAvailable = available; }
void PlatformSensorSource::SetDeviceMotionAvailable(bool available) { State().deviceMotionAvailable = available; }

void PlatformSensorSource::PostAccelerometerSample(double x, double y, double z, double timestamp)
{
    PlatformAccelerometerData sample;
    sample.acceleration.x = x;
    sample.acceleration.y = y;
    sample.acceleration.z = z;
    sample.timestamp = timestamp;

    SensorState& state = State();
    // Held while the handlers run, so another thread cannot clear a handler or remove a manager in
    // the middle of the walk. A handler that starts or stops accelerometer updates locks again on
    // the same thread, which depends on Mutex allowing that.
    Mutex::AutoLock lock(state.motionLock);
    if (!state.accelerometerAvailable)
        return;
    // Handlers get a pointer to the local sample, valid only during the call; one that needs the
    // values later must copy them.
    for (PlatformMotionManager* manager : state.motionManagers)
        if (manager->m_AccelerometerHandler != nullptr)
            manager->m_AccelerometerHandler(&sample);
}

void PlatformSensorSource::SetGyroReading(const PlatformGyroData* data)
{
    SensorState& state = State();
    // Null withdraws the reading: GetGyroData then returns false even for an active manager.
    state.hasGyroReading = data != nullptr;
    if (data != nullptr)
        state.gyroReading = *data;
}

void PlatformSensorSource::SetDeviceMotionReading(const PlatformDeviceMotion* motion)
{
    SensorState& state = State();
    state.hasDeviceMotionReading = motion != nullptr;
    if (motion != nullptr)
        state.deviceMotionReading = *motion;
}

void PlatformSensorSource::SetLocationServicesEnabled(bool enabled) { State().locationServicesEnabled = enabled; }
void PlatformSensorSource::SetHeadingAvailable(bool available) { State().headingAvailable = available; }

void PlatformSensorSource::PostLocation(const PlatformLocation& location)
{
    SensorState& state = State();
    // Stored before any delegate is called, so a manager passed over below, or started by one of
    // the callbacks, can still get this location from DeliverPending.
    state.hasLocation = true;
    state.location = location;
    // Delegates may start or stop managers; walk a copy.
    const std::vector<PlatformLocationManager*> managers = state.locationManagers;
    for (PlatformLocationManager* manager : managers)
    {
        if (!manager->m_UpdatingLocation || manager->m_Delegate == nullptr)
            continue;
        // Cleared before the call: a delegate that stops and restarts its manager sets the flag
        // anew, and clearing it afterwards would lose that delivery.
        manager->m_OwesLocation = false;
        manager->m_Delegate->DidUpdateToLocation(*manager, location);
    }
}

void PlatformSensorSource::PostHeading(const PlatformHeading& heading)
{
    SensorState& state = State();
    state.hasHeading = true;
    state.heading = heading;
    // A copy for the same reason as in PostLocation. It holds plain pointers, so the managers in
    // it must stay alive until the walk ends.
    const std::vector<PlatformLocationManager*> managers = state.locationManagers;
    for (PlatformLocationManager* manager : managers)
    {
        if (!manager->m_UpdatingHeading || manager->m_Delegate == nullptr)
            continue;
        // Only the heading debt is settled; a location still owed stays owed.
        manager->m_OwesHeading = false;
        manager->m_Delegate->DidUpdateHeading(*manager, heading);
    }
}

void PlatformSensorSource::PostLocationError(int errorCode)
{
    // Errors reach managers that update either kind. They are not stored and leave the debts
    // alone, so DeliverPending does not repeat them, and an owed location can still arrive later.
    const std::vector<PlatformLocationManager*> managers = State().locationManagers;
    for (PlatformLocationManager* manager : managers)
        if ((manager->m_UpdatingLocation || manager->m_UpdatingHeading) && manager->m_Delegate != nullptr)
            manager->m_Delegate->DidFailWithError(*manager, errorCode);
}

void PlatformSensorSource::DeliverPending()
{
    SensorState& state = State();
    const std::vector<PlatformLocationManager*> managers = state.locationManagers;
    for (PlatformLocationManager* manager : managers)
    {
        // A manager without a delegate keeps its debts, which are paid by a later call once it has
        // one.
        if (manager->m_Delegate == nullptr)
            continue;
        // If a location was posted and a manager then starts, the first call finds all three
        // conditions true and delivers it; the second finds the debt cleared and does nothing.
        if (manager->m_OwesLocation && manager->m_UpdatingLocation && state.hasLocation)
        {
            manager->m_OwesLocation = false;
            manager->m_Delegate->DidUpdateToLocation(*manager, state.location);
        }
        // The flags are read after the location callback, so a delegate that stopped heading
        // updates there gets no heading now.
        if (manager->m_OwesHeading && manager->m_UpdatingHeading && state.hasHeading)
        {
            manager->m_OwesHeading = false;
            manager->m_Delegate->DidUpdateHeading(*manager, state.heading);
        }
    }
}
