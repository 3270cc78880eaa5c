#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The natives of VezerEngine.iPhoneSettings, the older names of screen, device and system facts.
// Main thread.

// The screen manager's current orientation (1 portrait without a screen manager); the setter
// stores the requested orientation, which the shell applies.
int iPhoneSettings_get_screenOrientation();
void iPhoneSettings_set_screenOrientation(int orientation);
// The current orientation is portrait; the setter requests portrait (1) or landscape left (3).
ManagedBoolean iPhoneSettings_get_verticalOrientation();
void iPhoneSettings_set_verticalOrientation(ManagedBoolean vertical);
ManagedBoolean iPhoneSettings_get_screenCanDarken();
void iPhoneSettings_set_screenCanDarken(ManagedBoolean canDarken);
MonoString* iPhoneSettings_get_uniqueIdentifier();
MonoString* iPhoneSettings_get_name();
MonoString* iPhoneSettings_get_model();
MonoString* iPhoneSettings_get_systemName();
MonoString* iPhoneSettings_get_systemVersion();
int iPhoneSettings_get_internetReachability();
// The location service, as LocationService's members (which ignore their object).
int iPhoneSettings_get_locationServiceStatus();
ManagedBoolean iPhoneSettings_get_locationServiceEnabledByUser();
void iPhoneSettings_StartLocationServiceUpdates(float desiredAccuracyInMeters, float updateDistanceInMeters);
void iPhoneSettings_StopLocationServiceUpdates();
