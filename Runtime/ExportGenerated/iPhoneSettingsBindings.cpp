#include "Runtime/ExportGenerated/iPhoneSettingsBindings.h"

#include "Platform/DeviceInfo.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/LocationServiceBindings.h"
#include "Runtime/ExportGenerated/iPhoneBindings.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
constexpr int kPortrait = 1;
constexpr int kLandscapeLeft = 3;

void RequestOrientation(int orientation)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetRequestedOrientation(orientation);
}
} // namespace

int iPhoneSettings_get_screenOrientation()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetScreenOrientation() : kPortrait;
}

void iPhoneSettings_set_screenOrientation(int orientation) { RequestOrientation(orientation); }

ManagedBoolean iPhoneSettings_get_verticalOrientation() { return iPhoneSettings_get_screenOrientation() == kPortrait; }

void iPhoneSettings_set_verticalOrientation(ManagedBoolean vertical) { RequestOrientation(vertical != 0 ? kPortrait : kLandscapeLeft); }

ManagedBoolean iPhoneSettings_get_screenCanDarken() { return iPhoneSettingsGetScreenCanDarken(); }
void iPhoneSettings_set_screenCanDarken(ManagedBoolean canDarken) { iPhoneSettingsSetScreenCanDarken(canDarken != 0); }
MonoString* iPhoneSettings_get_uniqueIdentifier() { return NewManagedString(SystemInfoGetDeviceUniqueIdentifier()); }
MonoString* iPhoneSettings_get_name() { return NewManagedString(SystemInfoGetDeviceName()); }
MonoString* iPhoneSettings_get_model() { return NewManagedString(SystemInfoGetDeviceModel()); }
MonoString* iPhoneSettings_get_systemName() { return NewManagedString(iPhoneSettingsGetSystemName()); }
MonoString* iPhoneSettings_get_systemVersion() { return NewManagedString(iPhoneSettingsGetSystemVersion()); }
int iPhoneSettings_get_internetReachability() { return int(ApplicationGetInternetReachability()); }

int iPhoneSettings_get_locationServiceStatus() { return LocationService_get_status(nullptr); }
ManagedBoolean iPhoneSettings_get_locationServiceEnabledByUser() { return LocationService_get_isEnabledByUser(nullptr); }

void iPhoneSettings_StartLocationServiceUpdates(float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    LocationService_Start(nullptr, desiredAccuracyInMeters, updateDistanceInMeters);
}

void iPhoneSettings_StopLocationServiceUpdates() { LocationService_Stop(nullptr); }

namespace
{
const InternalCallEntry kiPhoneSettingsCallEntries[] = {
    // VezerEngine.iPhoneSettings
    {"VezerEngine.iPhoneSettings::get_screenOrientation", VEZER_ICALL(iPhoneSettings_get_screenOrientation)},
    {"VezerEngine.iPhoneSettings::set_screenOrientation", VEZER_ICALL(iPhoneSettings_set_screenOrientation)},
    {"VezerEngine.iPhoneSettings::get_verticalOrientation", VEZER_ICALL(iPhoneSettings_get_verticalOrientation)},
    {"VezerEngine.iPhoneSettings::set_verticalOrientation", VEZER_ICALL(iPhoneSettings_set_verticalOrientation)},
    {"VezerEngine.iPhoneSettings::get_screenCanDarken", VEZER_ICALL(iPhoneSettings_get_screenCanDarken)},
    {"VezerEngine.iPhoneSettings::set_screenCanDarken", VEZER_ICALL(iPhoneSettings_set_screenCanDarken)},
    {"VezerEngine.iPhoneSettings::get_uniqueIdentifier", VEZER_ICALL(iPhoneSettings_get_uniqueIdentifier)},
    {"VezerEngine.iPhoneSettings::get_name", VEZER_ICALL(iPhoneSettings_get_name)},
    {"VezerEngine.iPhoneSettings::get_model", VEZER_ICALL(iPhoneSettings_get_model)},
    {"VezerEngine.iPhoneSettings::get_systemName", VEZER_ICALL(iPhoneSettings_get_systemName)},
    {"VezerEngine.iPhoneSettings::get_systemVersion", VEZER_ICALL(iPhoneSettings_get_systemVersion)},
    {"VezerEngine.iPhoneSettings::get_internetReachability", VEZER_ICALL(iPhoneSettings_get_internetReachability)},
    {"VezerEngine.iPhoneSettings::get_generation", VEZER_ICALL(iPhone_get_generation)},
    {"VezerEngine.iPhoneSettings::get_locationServiceStatus", VEZER_ICALL(iPhoneSettings_get_locationServiceStatus)},
    {"VezerEngine.iPhoneSettings::get_locationServiceEnabledByUser", VEZER_ICALL(iPhoneSettings_get_locationServiceEnabledByUser)},
    {"VezerEngine.iPhoneSettings::StartLocationServiceUpdates", VEZER_ICALL(iPhoneSettings_StartLocationServiceUpdates)},
    {"VezerEngine.iPhoneSettings::StopLocationServiceUpdates", VEZER_ICALL(iPhoneSettings_StopLocationServiceUpdates)},
};
} // namespace

const InternalCallTable kiPhoneSettingsInternalCalls = kiPhoneSettingsCallEntries;
