#include "Runtime/ExportGenerated/GyroscopeBindings.h"

#include "Runtime/Input/DeviceInput.h"

Vector3f Gyroscope_rotationRate_Internal(int index) { return GetDeviceInput().GetGyroRotationRate(index); }
Vector3f Gyroscope_rotationRateUnbiased_Internal(int index) { return GetDeviceInput().GetGyroRotationRateUnbiased(index); }
Vector3f Gyroscope_gravity_Internal(int index) { return GetDeviceInput().GetGyroGravity(index); }
Vector3f Gyroscope_userAcceleration_Internal(int index) { return GetDeviceInput().GetGyroUserAcceleration(index); }
Quaternionf Gyroscope_attitude_Internal(int index) { return GetDeviceInput().GetGyroAttitude(index); }
ManagedBoolean Gyroscope_getEnabled_Internal(int index) { return GetDeviceInput().GetGyroEnabled(index); }
void Gyroscope_setEnabled_Internal(int index, ManagedBoolean enabled) { GetDeviceInput().SetGyroEnabled(index, enabled != 0); }
float Gyroscope_getUpdateInterval_Internal(int index) { return GetDeviceInput().GetGyroUpdateInterval(index); }
void Gyroscope_setUpdateInterval_Internal(int index, float seconds) { GetDeviceInput().SetGyroUpdateInterval(index, seconds); }
