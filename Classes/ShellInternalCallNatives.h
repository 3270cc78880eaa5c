#pragma once

// Internal-call natives whose work is in the shell (the managed member each serves in quotes). The
// bindings register their own natives for these members (Runtime/ExportGenerated/iPhoneBindings and
// InputBindings), which reach the same work through ApplicationShell and DeviceInput, for programs
// without the shell; the player's start registers this file's table after the engine's, so that
// the shell's direct forms serve them there. Main thread only.

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The five members, managed name to the native below.
extern const InternalCallTable kShellInternalCalls;

// "VezerEngine.iPhone::get_vendorIdentifier": a new managed string, null without an identifier.
MonoString* iPhoneGetVendorIdentifier();
// "VezerEngine.iPhone::get_advertisingIdentifier": likewise.
MonoString* iPhoneGetAdvertisingIdentifier();
// "VezerEngine.iPhone::get_advertisingTrackingEnabled".
ManagedBoolean iPhoneGetAdvertisingTrackingEnabled();
// "VezerEngine.Input::get_compensateSensors" and "VezerEngine.Input::set_compensateSensors": the
// flag the sensors read (true at start).
ManagedBoolean InputGetCompensateSensors();
void InputSetCompensateSensors(ManagedBoolean compensate);
