#pragma once

#include <string>

#include "Runtime/Scripting/ScriptingTypes.h"

// The natives of VezerEngine.iPhone. Main thread.

int iPhone_get_generation();
// The backup mark of a file (Platform/DeviceInfo.h). A path that, once links and dot parts are
// resolved, lies outside the application's folders (the bundle, its data folder, and the user's
// documents, library and caches folders) is refused with a log line and left alone.
void iPhone_SetNoBackupFlag(MonoString* path);
void iPhone_ResetNoBackupFlag(MonoString* path);
// The shell's identifier texts (null without them) and tracking flag.
MonoString* iPhone_get_vendorIdentifier();
MonoString* iPhone_get_advertisingIdentifier();
ManagedBoolean iPhone_get_advertisingTrackingEnabled();

// Whether the path resolves inside one of the application's folders.
bool IsInsideApplicationFolders(const std::string& path);
