#include "Classes/ShellInternalCallNatives.h"

#include "Classes/VezerAppController.h"
#include "Classes/iPhoneSensors.h"
#include "Runtime/Scripting/ManagedStrings.h"

MonoString* iPhoneGetVendorIdentifier()
{
    const char* identifier = GetVendorIdentifier();
    return identifier != nullptr ? NewManagedString(identifier) : nullptr;
}

MonoString* iPhoneGetAdvertisingIdentifier()
{
    const char* identifier = GetAdvertisingIdentifier();
    return identifier != nullptr ? NewManagedString(identifier) : nullptr;
}

bool iPhoneGetAdvertisingTrackingEnabled() { return IsAdvertisingTrackingEnabled(); }

bool InputGetCompensateSensors() { return GetCompensateSensors(); }

void InputSetCompensateSensors(bool compensate) { SetCompensateSensors(compensate); }
