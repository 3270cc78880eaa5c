/*
 * Forwards managed iPhone and Input members to the shell's identifier and sensor functions,
 * converting strings and booleans on the way, and lists the forwarders in a table for
 * registration.
 */
#include "Classes/ShellInternalCallNatives.h"

#include "Classes/VezerAppController.h"
#include "Classes/iPhoneSensors.h"
#include "Runtime/Scripting/ManagedStrings.h"

MonoString* iPhoneGetVendorIdentifier()
{
    // A missing identifier stays null, so a script can tell it from an empty string.
    const char* identifier = GetVendorIdentifier();
    return identifier != nullptr ? NewManagedString(identifier) : nullptr;
}

MonoString* iPhoneGetAdvertisingIdentifier()
{
    const char* identifier = GetAdvertisingIdentifier();
    return identifier != nullptr ? NewManagedString(identifier) : nullptr;
}

ManagedBoolean iPhoneGetAdvertisingTrackingEnabled() { return IsAdvertisingTrackingEnabled(); }

ManagedBoolean InputGetCompensateSensors() { return GetCompensateSensors(); }

// Any nonzero managed value counts as true.
void InputSetCompensateSensors(ManagedBoolean compensate) { SetCompensateSensors(compensate != 0); }

namespace
{
// Each name is the managed type, two colons and the method. Properties are bound by accessor, so a
// readable and writable one needs a get_ row and a set_ row.
const InternalCallEntry kInternalCalls[] = {
    // VezerEngine.iPhone
    {"VezerEngine.iPhone::get_vendorIdentifier", VEZER_ICALL(iPhoneGetVendorIdentifier)},
    {"VezerEngine.iPhone::get_advertisingIdentifier", VEZER_ICALL(iPhoneGetAdvertisingIdentifier)},
    {"VezerEngine.iPhone::get_advertisingTrackingEnabled", VEZER_ICALL(iPhoneGetAdvertisingTrackingEnabled)},
    // VezerEngine.Input
    {"VezerEngine.Input::get_compensateSensors", VEZER_ICALL(InputGetCompensateSensors)},
    {"VezerEngine.Input::set_compensateSensors", VEZER_ICALL(InputSetCompensateSensors)},
};
} // namespace

const InternalCallTable kShellInternalCalls = kInternalCalls;
