#include "Runtime/ExportGenerated/iPhoneBindings.h"

#include <cstdio>
#include <string>

#include "Platform/ApplicationFolders.h"
#include "Platform/DeviceInfo.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// A script's path reaches the file only from inside the application's folders.
bool AcceptBackupPath(const char* member, const std::string& path)
{
    if (IsInsideApplicationFolders(path))
        return true;
    char text[1200];
    std::snprintf(text, sizeof(text), "iPhone.%s: \"%.1024s\" is outside the application's folders; nothing changed", member, path.c_str());
    ErrorString(text);
    return false;
}

MonoString* ManagedStringOrNull(const char* text) { return text != nullptr ? NewManagedString(text) : nullptr; }
} // namespace

bool IsInsideApplicationFolders(const std::string& path)
{
    std::string bundle, documents, library, caches;
    GetBundlePath(bundle);
    GetUserDocumentsPath(documents);
    GetUserLibraryPath(library);
    GetUserCachesPath(caches);
    for (const std::string& folder : {bundle, DataFolderPath(), documents, library, caches})
        if (!folder.empty() && PathResolvesInside(path, folder, true))
            return true;
    return false;
}

int iPhone_get_generation() { return GetDeviceGeneration(); }

void iPhone_SetNoBackupFlag(MonoString* path)
{
    const std::string text = ManagedStringToStdString(path);
    if (AcceptBackupPath("SetNoBackupFlag", text))
        SetNoBackupFlag(text.c_str());
}

void iPhone_ResetNoBackupFlag(MonoString* path)
{
    const std::string text = ManagedStringToStdString(path);
    if (AcceptBackupPath("ResetNoBackupFlag", text))
        ResetNoBackupFlag(text.c_str());
}

MonoString* iPhone_get_vendorIdentifier()
{
    ApplicationShell* shell = GetApplicationShell();
    return ManagedStringOrNull(shell != nullptr ? shell->GetVendorIdentifier() : nullptr);
}

MonoString* iPhone_get_advertisingIdentifier()
{
    ApplicationShell* shell = GetApplicationShell();
    return ManagedStringOrNull(shell != nullptr ? shell->GetAdvertisingIdentifier() : nullptr);
}

ManagedBoolean iPhone_get_advertisingTrackingEnabled()
{
    ApplicationShell* shell = GetApplicationShell();
    return shell != nullptr && shell->IsAdvertisingTrackingEnabled();
}

namespace
{
const InternalCallEntry kiPhoneCallEntries[] = {
    // VezerEngine.iPhone
    {"VezerEngine.iPhone::get_generation", VEZER_ICALL(iPhone_get_generation)},
    {"VezerEngine.iPhone::SetNoBackupFlag", VEZER_ICALL(iPhone_SetNoBackupFlag)},
    {"VezerEngine.iPhone::ResetNoBackupFlag", VEZER_ICALL(iPhone_ResetNoBackupFlag)},
    {"VezerEngine.iPhone::get_vendorIdentifier", VEZER_ICALL(iPhone_get_vendorIdentifier)},
    {"VezerEngine.iPhone::get_advertisingIdentifier", VEZER_ICALL(iPhone_get_advertisingIdentifier)},
    {"VezerEngine.iPhone::get_advertisingTrackingEnabled", VEZER_ICALL(iPhone_get_advertisingTrackingEnabled)},
};
} // namespace

const InternalCallTable kiPhoneInternalCalls = kiPhoneCallEntries;
