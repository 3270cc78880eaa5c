#pragma once

// Internal-call natives whose work is in the shell (the managed member each serves in quotes). The
// bindings register their own natives for these members (Runtime/ExportGenerated/iPhoneBindings and
// InputBindings), which reach the same work through ApplicationShell and DeviceInput; these are the
// shell's direct forms. Main thread only.

#include "Runtime/Scripting/ScriptingTypes.h"

// "VezerEngine.iPhone::get_vendorIdentifier": a new managed string, null without an identifier.
MonoString* iPhoneGetVendorIdentifier();
// "VezerEngine.iPhone::get_advertisingIdentifier": likewise.
MonoString* iPhoneGetAdvertisingIdentifier();
// "VezerEngine.iPhone::get_advertisingTrackingEnabled".
bool iPhoneGetAdvertisingTrackingEnabled();
// "VezerEngine.Input::get_compensateSensors" and "VezerEngine.Input::set_compensateSensors": the
// flag the sensors read (true at start).
bool InputGetCompensateSensors();
void InputSetCompensateSensors(bool compensate);
