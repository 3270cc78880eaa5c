#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Gyroscope: the device's gyroscope and device motion
// (DeviceInput). Every call carries the managed object's gyroscope index, which is ignored.
Vector3f Gyroscope_rotationRate_Internal(int index);
Vector3f Gyroscope_rotationRateUnbiased_Internal(int index);
Vector3f Gyroscope_gravity_Internal(int index);
Vector3f Gyroscope_userAcceleration_Internal(int index);
Quaternionf Gyroscope_attitude_Internal(int index);
ManagedBoolean Gyroscope_getEnabled_Internal(int index);
void Gyroscope_setEnabled_Internal(int index, ManagedBoolean enabled);
float Gyroscope_getUpdateInterval_Internal(int index);
// Clamped to [1/60, 1] seconds; ignored while there is no motion manager.
void Gyroscope_setUpdateInterval_Internal(int index, float seconds);
