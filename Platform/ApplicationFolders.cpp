/*
 * Builds the application's folder paths from the platform's answers: the data paths are only
 * joined text, while the user folders are also created on disk.
 */
#include "Platform/ApplicationFolders.h"

#include <cstdlib>

#include "Platform/DeviceInfo.h"
#include "Platform/PlatformFolders.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

std::string DataFolderPath()
{
    const char* overridden = std::getenv("VEZER_DATA_PATH");
    // A variable that is set but empty counts as unset.
    if (overridden != nullptr && overridden[0] != '\0')
        return PlatformAbsolutePath(overridden);
    std::string bundle;
    GetBundlePath(bundle);
    return JoinPath(bundle, "Data");
}

std::string StreamingAssetsPath()
{
    return JoinPath(DataFolderPath(), "Raw");
}

static std::string CreatedFolder(const std::string& folder)
{
    // Both failures give an empty string, so callers have one value to test.
    if (folder.empty() || !MakeDirectories(folder))
        return std::string();
    return folder;
}

std::string GetPersistentDataPath()
{
    std::string documents;
    GetUserDocumentsPath(documents);
    return CreatedFolder(documents);
}

std::string GetTemporaryCachePath()
{
    std::string caches;
    GetUserCachesPath(caches);
    return CreatedFolder(caches);
}
