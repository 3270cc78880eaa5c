#pragma once

// The shell's answers to the scripts' device input (DeviceInput): the touch table of iPhoneInput
// and the sensors of iPhoneSensors. Main thread only.

#include "Runtime/Input/DeviceInput.h"

class DeviceInputIPhone final : public DeviceInput
{
public:
    unsigned GetTouchCount() override;
    bool GetTouch(unsigned index, Touch& out) override;
    bool GetMultiTouchEnabled() override;
    void SetMultiTouchEnabled(bool enabled) override;

    Vector3f GetAcceleration() override;
    int GetAccelerationEventCount() override;
    bool GetAccelerationEvent(int index, AccelerationEvent& out) override;
    int GetDeviceOrientation() override;
    bool GetCompensateSensors() override;
    void SetCompensateSensors(bool compensate) override;

    bool IsGyroAvailable() override;
    int GetMainGyroIndex() override;
    Vector3f GetGyroRotationRate(int index) override;
    Vector3f GetGyroRotationRateUnbiased(int index) override;
    Vector3f GetGyroGravity(int index) override;
    Vector3f GetGyroUserAcceleration(int index) override;
    Quaternionf GetGyroAttitude(int index) override;
    bool GetGyroEnabled(int index) override;
    void SetGyroEnabled(int index, bool enabled) override;
    float GetGyroUpdateInterval(int index) override;
    void SetGyroUpdateInterval(int index, float seconds) override;

    CompassInfo GetCompassData() override;
    bool GetCompassEnabled() override;
    void SetCompassEnabled(bool enabled) override;

    bool GetLocationEnabledByUser() override;
    int GetLocationStatus() override;
    LocationInfo GetLastLocation() override;
    void StartLocation(float desiredAccuracy, float distanceFilter) override;
    void StopLocation() override;
};

// The shell's one instance, installed (InstallDeviceInput) at start-up and removed at shut-down.
DeviceInputIPhone& GetDeviceInputIPhone();
