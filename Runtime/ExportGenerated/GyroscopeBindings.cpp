/*
 * Forwards script gyroscope calls to the single DeviceInput object and keeps no state of its own.
 * Getters and setters are one-line calls that hand the index through unchanged. The table at the
 * end pairs each managed name with its function, and InternalCalls.cpp registers that table with
 * the runtime, so a function added here cannot be reached from scripts until it has an entry.
 */
#include "Runtime/ExportGenerated/GyroscopeBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Input/DeviceInput.h"

Vector3f Gyroscope_rotationRate_Internal(int index) { return GetDeviceInput().GetGyroRotationRate(index); }
Vector3f Gyroscope_rotationRateUnbiased_Internal(int index) { return GetDeviceInput().GetGyroRotationRateUnbiased(index); }
Vector3f Gyroscope_gravity_Internal(int index) { return GetDeviceInput().GetGyroGravity(index); }
Vector3f Gyroscope_userAcceleration_Internal(int index) { return GetDeviceInput().GetGyroUserAcceleration(index); }
Quaternionf Gyroscope_attitude_Internal(int index) { return GetDeviceInput().GetGyroAttitude(index); }
ManagedBoolean Gyroscope_getEnabled_Internal(int index) { return GetDeviceInput().GetGyroEnabled(index); }
// The managed boolean is compared with zero, so any non-zero value enables the gyroscope.
void Gyroscope_setEnabled_Internal(int index, ManagedBoolean enabled) { GetDeviceInput().SetGyroEnabled(index, enabled != 0); }
float Gyroscope_getUpdateInterval_Internal(int index) { return GetDeviceInput().GetGyroUpdateInterval(index); }
void Gyroscope_setUpdateInterval_Internal(int index, float seconds) { GetDeviceInput().SetGyroUpdateInterval(index, seconds); }

namespace
{
// Each string must match the managed namespace, class and method exactly, since the runtime finds
// the function by that text alone.
const InternalCallEntry kGyroscopeCallEntries[] = {
    // VezerEngine.Gyroscope
    {"VezerEngine.Gyroscope::rotationRate_Internal", VEZER_ICALL(Gyroscope_rotationRate_Internal)},
    {"VezerEngine.Gyroscope::rotationRateUnbiased_Internal", VEZER_ICALL(Gyroscope_rotationRateUnbiased_Internal)},
    {"VezerEngine.Gyroscope::gravity_Internal", VEZER_ICALL(Gyroscope_gravity_Internal)},
    {"VezerEngine.Gyroscope::userAcceleration_Internal", VEZER_ICALL(Gyroscope_userAcceleration_Internal)},
    {"VezerEngine.Gyroscope::attitude_Internal", VEZER_ICALL(Gyroscope_attitude_Internal)},
    {"VezerEngine.Gyroscope::getEnabled_Internal", VEZER_ICALL(Gyroscope_getEnabled_Internal)},
    {"VezerEngine.Gyroscope::setEnabled_Internal", VEZER_ICALL(Gyroscope_setEnabled_Internal)},
    {"VezerEngine.Gyroscope::getUpdateInterval_Internal", VEZER_ICALL(Gyroscope_getUpdateInterval_Internal)},
    {"VezerEngine.Gyroscope::setUpdateInterval_Internal", VEZER_ICALL(Gyroscope_setUpdateInterval_Internal)},
};
} // namespace

// The kept-table list in InternalCalls.cpp refers to this name, which gives the file-local entries
// their way out.
const InternalCallTable kGyroscopeInternalCalls = kGyroscopeCallEntries;
