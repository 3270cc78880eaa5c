/*
 * Answers the script-side compass properties by asking the device input object afresh on each
 * call, and lists the functions under their managed names.
 */
#include "Runtime/ExportGenerated/CompassBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Input/DeviceInput.h"

// Each getter fetches the compass data for itself, so nothing here ties a heading and a timestamp
// read one after the other to the same sample.
float Compass_get_magneticHeading(MonoObject* self) { return GetDeviceInput().GetCompassData().magneticHeading; }
float Compass_get_trueHeading(MonoObject* self) { return GetDeviceInput().GetCompassData().trueHeading; }
Vector3f Compass_get_rawVector(MonoObject* self) { return GetDeviceInput().GetCompassData().raw; }
double Compass_get_timestamp(MonoObject* self) { return GetDeviceInput().GetCompassData().timestamp; }
ManagedBoolean Compass_get_enabled(MonoObject* self) { return GetDeviceInput().GetCompassEnabled(); }
void Compass_set_enabled(MonoObject* self, ManagedBoolean enabled) { GetDeviceInput().SetCompassEnabled(enabled != 0); }

namespace
{
// The text is the managed type and method that the function beside it implements, so renaming a
// managed member means changing its row too.
const InternalCallEntry kCompassCallEntries[] = {
    // VezerEngine.Compass
    {"VezerEngine.Compass::get_magneticHeading", VEZER_ICALL(Compass_get_magneticHeading)},
    {"VezerEngine.Compass::get_trueHeading", VEZER_ICALL(Compass_get_trueHeading)},
    {"VezerEngine.Compass::get_rawVector", VEZER_ICALL(Compass_get_rawVector)},
    {"VezerEngine.Compass::get_timestamp", VEZER_ICALL(Compass_get_timestamp)},
    {"VezerEngine.Compass::get_enabled", VEZER_ICALL(Compass_get_enabled)},
    {"VezerEngine.Compass::set_enabled", VEZER_ICALL(Compass_set_enabled)},
};
} // namespace

const InternalCallTable kCompassInternalCalls = kCompassCallEntries;
