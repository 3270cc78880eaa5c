#include <gtest/gtest.h>

#include <thread>

#include "Classes/UI/OrientationSupport.h"
#include "Classes/iPhoneInput.h"
#include "Classes/iPhoneSensors.h"
#include "Platform/InputFeed.h"
#include "Platform/InputScript.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformSensors.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/PlayerSettings.h"

namespace
{
// The shell turns to the orientation, as a forced orientation does.
void SetShellOrientation(int orientation) { ForceOrientation(orientation); }

// Each test starts with no sensors, a fresh touch table and the motion and location services
// stopped; the shell's orientation and the accelerometer frequency are the test's.
class SensorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetShellOrientation(1);
        // Loaded player settings, whose accelerometer frequency the test sets.
        m_Settings = static_cast<PlayerSettings*>(ProduceObject<PlayerSettings>(kMemDefault, kCreateObjectDefault));
        SetManagerInSlot(kPlayerSettingsSlot, m_Settings);
        PlatformSensorSource::Reset();
        SetCompensateSensors(true);
        SetGyroscopeEnabledAtStart(false);
        ResetInputFeed();
        InitTouches();
    }
    void TearDown() override
    {
        StopMotionUpdates();
        ReleaseLocationService();
        StopDeviceOrientationNotifications();
        PlatformSensorSource::Reset();
        SetManagerInSlot(kPlayerSettingsSlot, nullptr);
        DeleteObjectWithLabel(m_Settings);
        ResetOrientationState();
        SetCompensateSensors(true);
        SetGyroscopeEnabledAtStart(false);
        ResetInputFeed();
        InitTouches();
    }

    static AccelerationEvent Event(int index)
    {
        AccelerationEvent event;
        InputGetAccelerationEvent(index, event);
        return event;
    }

    PlayerSettings* m_Settings = nullptr;
};

TEST_F(SensorTest, WithoutSensorsEveryValueReadsNoData)
{
    StartMotionUpdates();
    UpdateMotionSensors();
    PlatformSensorSource::PostAccelerometerSample(1.0, 1.0, 1.0, 5.0);

    EXPECT_EQ(GetAccelerationEventCount(), 0);
    EXPECT_EQ(InputGetAcceleration(), Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(GyroscopeRotationRate(0), Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(GyroscopeGravity(0), Vector3f(0.0f, 0.0f, 0.0f));
    const Quaternionf attitude = GyroscopeAttitude(0);
    EXPECT_EQ(attitude.w, 1.0f);
    EXPECT_EQ(attitude.x, 0.0f);
    EXPECT_FALSE(GyroscopeGetEnabled(0));
    EXPECT_FALSE(SystemInfoGetSupportsGyroscope());
    EXPECT_FALSE(LocationServiceGetIsEnabledByUser());
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceStopped);
    CompassSetEnabled(true);  // no compass: stays off
    EXPECT_FALSE(CompassGetEnabled());
    EXPECT_EQ(GetCompassData().trueHeading, 0.0f);
}

TEST_F(SensorTest, AccelerometerFrequencyDecidesWhetherSamplesArrive)
{
    PlatformSensorSource::SetAccelerometerAvailable(true);
    m_Settings->m_AccelerometerFrequency = 0;
    StartMotionUpdates();
    PlatformSensorSource::PostAccelerometerSample(0.1, 0.2, 0.3, 1.0);
    EXPECT_EQ(GetAccelerationEventCount(), 0);
    EXPECT_EQ(InputGetAcceleration(), Vector3f(0.0f, 0.0f, 0.0f));
    StopMotionUpdates();

    m_Settings->m_AccelerometerFrequency = 60;
    StartMotionUpdates();
    PlatformSensorSource::PostAccelerometerSample(0.1, 0.2, 0.3, 1.0);
    EXPECT_EQ(GetAccelerationEventCount(), 1);
    EXPECT_EQ(InputGetAcceleration(), Vector3f(0.1f, 0.2f, 0.3f));
}

TEST_F(SensorTest, QueueHoldsTheSamplesOfOneInputFrame)
{
    PlatformSensorSource::SetAccelerometerAvailable(true);
    StartMotionUpdates();

    // Two samples from the motion queue's thread within the open input frame.
    std::thread producer([] {
        PlatformSensorSource::PostAccelerometerSample(0.0, 0.0, -1.0, 10.0);
        PlatformSensorSource::PostAccelerometerSample(0.0, 0.5, -1.0, 10.02);
    });
    producer.join();
    ASSERT_EQ(GetAccelerationEventCount(), 2);
    EXPECT_EQ(Event(0).deltaTime, 0.0f);  // the first sample after start
    EXPECT_NEAR(Event(1).deltaTime, 0.02f, 1e-6f);

    // A frame without samples keeps them.
    UpdateTouchFrame();
    EXPECT_EQ(GetAccelerationEventCount(), 2);
    UpdateTouchFrame();
    EXPECT_EQ(GetAccelerationEventCount(), 2);

    // The first sample of a later frame empties the queue first: an index read against the old
    // count copies nothing.
    PlatformSensorSource::PostAccelerometerSample(1.0, 0.0, 0.0, 10.1);
    ASSERT_EQ(GetAccelerationEventCount(), 1);
    EXPECT_EQ(Event(0).acceleration, Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(Event(0).deltaTime, 0.08f, 1e-6f);
    AccelerationEvent untouched = {Vector3f(7.0f, 7.0f, 7.0f), 7.0f};
    for (int index : {1, -1})
    {
        EXPECT_FALSE(InputGetAccelerationEvent(index, untouched)) << index;
        EXPECT_EQ(untouched.deltaTime, 7.0f) << index;
    }
}

TEST_F(SensorTest, ConcurrentSamplesAreAllQueued)
{
    PlatformSensorSource::SetAccelerometerAvailable(true);
    StartMotionUpdates();
    std::thread producer([] {
        for (int i = 1; i <= 500; ++i)
            PlatformSensorSource::PostAccelerometerSample(0.0, 0.0, double(i), double(i));
    });
    // The main thread reads while the samples arrive; within one input frame the count only grows.
    int seen = 0;
    while (seen < 500)
    {
        const int count = GetAccelerationEventCount();
        ASSERT_GE(count, seen);
        seen = count;
    }
    producer.join();
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(Event(i).acceleration.z, float(i + 1));
    EXPECT_EQ(Event(499).deltaTime, 1.0f);
}

TEST_F(SensorTest, PlanarValuesTurnWithTheShellOrientation)
{
    PlatformSensorSource::SetAccelerometerAvailable(true);
    StartMotionUpdates();
    const struct
    {
        int orientation;
        bool compensate;
        Vector3f expected;
    } cases[] = {
        {1, true, Vector3f(0.5f, -1.0f, 0.25f)},
        {2, true, Vector3f(-0.5f, 1.0f, 0.25f)},
        {3, true, Vector3f(1.0f, 0.5f, 0.25f)},
        {4, true, Vector3f(-1.0f, -0.5f, 0.25f)},
        {3, false, Vector3f(0.5f, -1.0f, 0.25f)},
    };
    for (const auto& test : cases)
    {
        SetShellOrientation(test.orientation);
        SetCompensateSensors(test.compensate);
        PlatformSensorSource::PostAccelerometerSample(0.5, -1.0, 0.25, 1.0);
        EXPECT_EQ(InputGetAcceleration(), test.expected) << "orientation " << test.orientation << " compensate " << test.compensate;
    }
}

TEST_F(SensorTest, CompassHeadingsTurnWithTheShellOrientation)
{
    PlatformSensorSource::SetHeadingAvailable(true);
    CompassSetEnabled(true);
    const struct
    {
        int orientation;
        bool compensate;
        float magnetic;
        Vector3f raw;
    } cases[] = {
        {1, true, 10.0f, Vector3f(3.0f, 4.0f, 5.0f)},   {2, true, 190.0f, Vector3f(-3.0f, -4.0f, 5.0f)},
        {3, true, 100.0f, Vector3f(-4.0f, 3.0f, 5.0f)}, {4, true, 280.0f, Vector3f(4.0f, -3.0f, 5.0f)},
        {4, false, 10.0f, Vector3f(3.0f, 4.0f, 5.0f)},
    };
    for (const auto& test : cases)
    {
        SetShellOrientation(test.orientation);
        SetCompensateSensors(test.compensate);
        PlatformHeading heading;
        heading.magneticHeading = 10.0;
        heading.trueHeading = 12.0;
        heading.x = 3.0;
        heading.y = 4.0;
        heading.z = 5.0;
        heading.timestamp = 1.5e9;
        PlatformSensorSource::PostHeading(heading);
        const CompassInfo compass = GetCompassData();
        EXPECT_FLOAT_EQ(compass.magneticHeading, test.magnetic) << "orientation " << test.orientation;
        EXPECT_FLOAT_EQ(compass.trueHeading, test.magnetic + 2.0f) << "orientation " << test.orientation;
        EXPECT_EQ(compass.raw, test.raw) << "orientation " << test.orientation;
        EXPECT_EQ(compass.timestamp, 1.5e9);
    }
    EXPECT_TRUE(CompassGetEnabled());
    CompassSetEnabled(false);
    EXPECT_FALSE(CompassGetEnabled());
}

TEST_F(SensorTest, DeviceMotionIsReadOncePerFrameAndCompensated)
{
    PlatformSensorSource::SetGyroAvailable(true);
    PlatformSensorSource::SetDeviceMotionAvailable(true);
    PlatformGyroData gyro;
    gyro.rotationRate = {1.0, 2.0, 3.0};
    PlatformSensorSource::SetGyroReading(&gyro);
    PlatformDeviceMotion motion;
    motion.attitude = {0.1, 0.2, 0.3, 0.9};
    motion.gravity = {0.0, -1.0, 0.0};
    PlatformSensorSource::SetDeviceMotionReading(&motion);

    // Not enabled at start: nothing starts.
    StartMotionUpdates();
    UpdateMotionSensors();
    EXPECT_FALSE(GyroscopeGetEnabled(0));
    EXPECT_EQ(GyroscopeRotationRate(0), Vector3f(0.0f, 0.0f, 0.0f));
    StopMotionUpdates();

    SetGyroscopeEnabledAtStart(true);
    StartMotionUpdates();
    EXPECT_TRUE(GyroscopeGetEnabled(0));
    EXPECT_TRUE(SystemInfoGetSupportsGyroscope());
    SetShellOrientation(3);
    UpdateMotionSensors();
    EXPECT_EQ(GyroscopeRotationRate(0), Vector3f(-2.0f, 1.0f, 3.0f));
    EXPECT_EQ(GyroscopeGravity(0), Vector3f(1.0f, 0.0f, 0.0f));
    // p x r with r = (0, 0, 0.70710677, -0.70710677).
    const float s = 0.70710677f;
    const Quaternionf attitude = GyroscopeAttitude(0);
    EXPECT_NEAR(attitude.x, 0.9f * 0.0f + 0.1f * -s + 0.2f * s - 0.3f * 0.0f, 1e-6f);
    EXPECT_NEAR(attitude.y, 0.9f * 0.0f - 0.1f * s + 0.2f * -s + 0.3f * 0.0f, 1e-6f);
    EXPECT_NEAR(attitude.z, 0.9f * s + 0.1f * 0.0f - 0.2f * 0.0f + 0.3f * -s, 1e-6f);
    EXPECT_NEAR(attitude.w, 0.9f * -s - 0.3f * s, 1e-6f);

    // A motion without attitude reads as no rotation.
    motion.hasAttitude = false;
    PlatformSensorSource::SetDeviceMotionReading(&motion);
    SetShellOrientation(1);
    UpdateMotionSensors();
    EXPECT_EQ(GyroscopeAttitude(0).w, 1.0f);

    GyroscopeSetEnabled(0, false);
    UpdateMotionSensors();
    EXPECT_FALSE(GyroscopeGetEnabled(0));
    EXPECT_EQ(GyroscopeRotationRate(0), Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(SensorTest, GyroscopeIntervalIsClampedAndNeedsTheMotionManager)
{
    const float before = GyroscopeGetUpdateInterval(0);
    GyroscopeSetUpdateInterval(0, before == 0.5f ? 0.25f : 0.5f);
    EXPECT_EQ(GyroscopeGetUpdateInterval(0), before);
    StartMotionUpdates();
    const struct
    {
        float requested, stored;
    } cases[] = {{0.001f, 0.016666668f}, {5.0f, 1.0f}, {0.1f, 0.1f}};
    for (const auto& test : cases)
    {
        GyroscopeSetUpdateInterval(0, test.requested);
        EXPECT_EQ(GyroscopeGetUpdateInterval(0), test.stored);
    }
}

TEST_F(SensorTest, LocationServiceStatesFollowStartsFixesStopsAndErrors)
{
    PlatformSensorSource::SetLocationServicesEnabled(true);
    PlatformLocation fix;
    fix.latitude = 47.5;
    fix.longitude = 19.05;
    fix.altitude = 120.0;
    fix.horizontalAccuracy = 5.0;
    fix.verticalAccuracy = 8.0;
    fix.timestamp = 1.7e9;
    PlatformSensorSource::PostLocation(fix);  // known before anyone asks

    EXPECT_TRUE(LocationServiceGetIsEnabledByUser());
    LocationServiceStop();  // stopped: nothing
    LocationServiceStart();
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceInitializing);
    LocationServiceStop();  // initialising is not stopped
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceInitializing);

    PlatformSensorSource::DeliverPending();
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceRunning);
    const LocationInfo info = LocationServiceGetLastData();
    EXPECT_EQ(info.latitude, 47.5f);
    EXPECT_EQ(info.longitude, 19.05f);
    EXPECT_EQ(info.verticalAccuracy, 8.0f);
    EXPECT_EQ(info.timestamp, 1.7e9);

    LocationServiceStart();  // running: nothing
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceRunning);
    LocationServiceStop();
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceStopped);

    LocationServiceSetDesiredAccuracy(10.0f);
    LocationServiceStart();
    PlatformSensorSource::PostLocationError(0);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceFailed);
    LocationServiceStart();  // a failed service starts again
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceInitializing);
}

TEST_F(SensorTest, ScriptedSensorsReachTheShellFrameByFrame)
{
    InputScript script;
    ASSERT_EQ(script.Parse("frame 1 accel 0.5 -1 0 time 3.0\n"
                           "frame 1 orientation 4\n"
                           "frame 2 accel 0 0 -1 time 3.5\n"
                           "frame 2 location 1 2 3 4 5 time 100\n"),
              0);
    SetInputScript(script);
    StartMotionUpdates();
    LocationServiceStart();
    SetShellOrientation(3);

    InputFeedBeginFrame();
    UpdateTouchFrame();
    EXPECT_EQ(InputGetAcceleration(), Vector3f(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(InputGetDeviceOrientation(), 4);
    PlatformApplication::Shared().SimulateDeviceOrientation(1);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceInitializing);

    InputFeedBeginFrame();
    UpdateTouchFrame();
    ASSERT_EQ(GetAccelerationEventCount(), 1);
    EXPECT_EQ(Event(0).deltaTime, 0.5f);
    EXPECT_EQ(GetLocationServiceStatus(), kLocationServiceRunning);
    EXPECT_EQ(LocationServiceGetLastData().altitude, 3.0f);
}

TEST_F(SensorTest, EngineQuitStopsOrientationReports)
{
    PlatformApplication& application = PlatformApplication::Shared();
    application.SimulateDeviceOrientation(3);
    EXPECT_EQ(InputGetDeviceOrientation(), 3);
    EXPECT_TRUE(application.IsGeneratingDeviceOrientationNotifications());
    ResetTouchesAndAcceleration();
    EXPECT_FALSE(application.IsGeneratingDeviceOrientationNotifications());
    application.SimulateDeviceOrientation(1);
}
}
